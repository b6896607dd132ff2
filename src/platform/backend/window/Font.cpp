/*
 * Bakes a TrueType file into a single glyph atlas with stb_truetype and lays out text from it.
 * load rasterises the ranges of kRanges at kBakeSize; after that, measuring and layout only scale
 * the stored metrics by pixelSize / kBakeSize, and the file's bytes are no longer needed. width
 * and layoutLine decode and look up glyphs the same way, so measured and drawn text agree. wrap
 * relies on width, and fit on both.
 */
#include "platform/backend/window/Font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine::window {

// Must stay without members of its own: glyph casts elements of an stbtt_packedchar array to this
// type, so the layouts have to match.
struct PackedGlyph : stbtt_packedchar {};

namespace {

const char* const kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Printable ASCII, Latin-1, dashes and bullets, arrows, a star.
constexpr std::pair<char32_t, int> kRanges[] = {{32, 95},    {160, 96},   {0x2013, 2},
                                                {0x2022, 1}, {0x2190, 4}, {0x2605, 2}};

/// The next code point of UTF-8 text; malformed bytes read as '?'.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i++);
    if (b < 0x80)
        return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    // A stray continuation byte, or a sequence cut off by the end of the text, consumes only its
    // first byte. The index still advances, so the callers' loops end.
    if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size())
        return U'?';
    // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1 and the mask 0x1F,
    // leaving 3; shifted by six and joined with 0x29 that is 0xE9, é.
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k)
        c = (c << 6) | (byte(i++) & 0x3F);
    return c;
}

} // namespace

std::unique_ptr<Font> Font::loadDefault() {
    return load(kDefaultFont);
}

std::unique_ptr<Font> Font::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return nullptr;

    std::unique_ptr<Font> font(new Font());
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Dividing by kBakeSize leaves the metrics as fractions of the text's pixel size. stb's
    // descent is normally negative, so subtracting it below makes the line taller.
    float unit = stbtt_ScaleForPixelHeight(&info, kBakeSize) / kBakeSize;
    font->ascent_ = static_cast<float>(ascent) * unit;
    font->lineGap_ = static_cast<float>(ascent - descent + gap) * unit;

    font->atlas_.assign(static_cast<std::size_t>(font->atlasSize_ * font->atlasSize_), 0);
    int total = 0;
    for (auto [first, count] : kRanges)
        total += count;
    // Raw bytes for the records of all ranges back to back: 95 + 96 + 2 + 1 + 4 + 2 = 200 glyphs.
    font->packed_.assign(static_cast<std::size_t>(total) * sizeof(stbtt_packedchar), 0);
    auto* packed = reinterpret_cast<stbtt_packedchar*>(font->packed_.data());

    stbtt_pack_context pack;
    // The two pixels of padding keep neighbouring glyphs from bleeding into each other when the
    // atlas is sampled with filtering.
    if (!stbtt_PackBegin(&pack, font->atlas_.data(), font->atlasSize_, font->atlasSize_, 0, 2, nullptr))
        return nullptr;
    stbtt_PackSetOversampling(&pack, 2, 2);
    int at = 0;
    bool ok = true;
    for (auto [first, count] : kRanges) {
        // The call stands left of `&& ok` so that it runs for each range even after one has
        // failed. A single failure still makes load return null, after the packer is closed.
        ok = stbtt_PackFontRange(&pack, ttf.data(), 0, kBakeSize, static_cast<int>(first), count,
                                 packed + at) &&
             ok;
        font->rangeStarts_.emplace_back(first, count);
        at += count;
    }
    stbtt_PackEnd(&pack);
    return ok ? std::move(font) : nullptr;
}

const PackedGlyph* Font::glyph(char32_t c) const {
    const auto* packed = reinterpret_cast<const stbtt_packedchar*>(packed_.data());
    int at = 0;
    // `at` is the index of the range's first record, so the ranges must be walked in the order
    // they were packed: U+2013 comes after 95 + 96 records and is record 191.
    for (auto [first, count] : rangeStarts_) {
        if (c >= first && c < first + static_cast<char32_t>(count))
            return static_cast<const PackedGlyph*>(packed + at + static_cast<int>(c - first));
        at += count;
    }
    // Characters outside the ranges are drawn as '?'. Returning null for '?' itself ends the
    // recursion should it be absent.
    return c == U'?' ? nullptr : glyph(U'?');
}

float Font::width(std::string_view text, float pixelSize) const {
    float w = 0;
    for (std::size_t i = 0; i < text.size();)
        if (const PackedGlyph* g = glyph(nextCodePoint(text, i)))
            w += g->xadvance;
    return w * pixelSize / kBakeSize;
}

void Font::layoutLine(std::string_view text, float pixelSize, Vec2 origin,
                      std::vector<GlyphQuad>& out) const {
    float s = pixelSize / kBakeSize;
    float pen = 0;
    // Turns atlas pixels into texture coordinates from 0 to 1. Atlas rows count downwards, so a
    // quad's bottom edge is paired with y1 and its top edge with y0.
    float texel = 1.0f / static_cast<float>(atlasSize_);
    for (std::size_t i = 0; i < text.size();) {
        const PackedGlyph* g = glyph(nextCodePoint(text, i));
        if (!g)
            continue;
        // stb's offsets point down from the baseline; the screen's y points up.
        out.push_back({origin.x + (pen + g->xoff) * s, origin.y - g->yoff2 * s,
                       origin.x + (pen + g->xoff2) * s, origin.y - g->yoff * s, g->x0 * texel, g->y1 * texel,
                       g->x1 * texel, g->y0 * texel});
        pen += g->xadvance;
    }
}

std::vector<std::string> Font::wrap(std::string_view text, float pixelSize, float maxWidth) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // `<=` lets an empty remainder through: empty text gives one empty line, and "a\n" gives "a"
    // and an empty line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        std::string line;
        std::size_t i = 0;
        while (i <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', i);
            std::string_view word = paragraph.substr(i, space == std::string_view::npos ? space : space - i);
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            // A word that is too wide by itself still gets a line, unbroken, so a returned line
            // can exceed maxWidth; fit checks widths again for this reason.
            if (!line.empty() && width(candidate, pixelSize) > maxWidth) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = std::move(candidate);
            }
            if (space == std::string_view::npos)
                break;
            i = space + 1;
        }
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

FittedText Font::fit(std::string_view text, Vec2 box, float pixelSize) const {
    FittedText out{pixelSize, wrap(text, pixelSize, box.x)};
    auto fits = [&] {
        if (static_cast<float>(out.lines.size()) * lineHeight(out.pixelSize) > box.y)
            return false;
        return std::all_of(out.lines.begin(), out.lines.end(),
                           [&](const std::string& line) { return width(line, out.pixelSize) <= box.x; });
    };
    // Each step takes off 12 percent, down to half the requested size: 40 goes to 35.2, 31.0,
    // 27.3, 24.0, 21.1 and then 20. Lines are wrapped afresh each time, since smaller text breaks
    // at other words. Text that does not fit even then is returned at the last size tried.
    for (int i = 0; i < 6 && !fits() && out.pixelSize > pixelSize * 0.5f; ++i) {
        out.pixelSize = std::max(pixelSize * 0.5f, out.pixelSize * 0.88f);
        out.lines = wrap(text, out.pixelSize, box.x);
    }
    return out;
}

} // namespace engine::window
