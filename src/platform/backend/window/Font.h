#pragma once
// A TrueType font packed into one alpha atlas with stb_truetype, and the text layout on it.

#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::window {

/// A glyph's quad in screen pixels (origin bottom left) and its place in the atlas.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

struct PackedGlyph;

/// Text fitted into a box: the size it is drawn at and its lines.
struct FittedText {
    float pixelSize = 0;
    std::vector<std::string> lines;
};

class Font {
public:
    /// The game's font (DejaVu Sans Bold), or nullptr when the file is missing.
    static std::unique_ptr<Font> loadDefault();
    /// Loads a TrueType file and packs Latin-1 and a few symbols; nullptr when it cannot.
    static std::unique_ptr<Font> load(const std::string& path);

    /// Width in pixels of one line of UTF-8 text at `pixelSize`.
    float width(std::string_view text, float pixelSize) const;
    float lineHeight(float pixelSize) const { return pixelSize * lineGap_; }
    /// Distance from the top of a line to its baseline.
    float ascent(float pixelSize) const { return pixelSize * ascent_; }
    /// The quads of one line whose baseline starts at `origin`.
    void layoutLine(std::string_view text, float pixelSize, Vec2 origin, std::vector<GlyphQuad>& out) const;
    /// Breaks text into lines no wider than `maxWidth` at spaces (and at '\n').
    std::vector<std::string> wrap(std::string_view text, float pixelSize, float maxWidth) const;
    /// Wraps text to the box's width and shrinks it (to half at most) until its lines fit the
    /// box: a word longer than the width is shrunk too, not let run past the box.
    FittedText fit(std::string_view text, Vec2 box, float pixelSize) const;

    int atlasSize() const { return atlasSize_; }
    /// The atlas, one byte of coverage per pixel, rows from the top, handed over for its upload:
    /// laying text out needs only the glyphs' places, so the font keeps no copy (a megabyte).
    std::vector<std::uint8_t> takeAtlas() { return std::move(atlas_); }

private:
    Font() = default;
    const PackedGlyph* glyph(char32_t c) const;

    static constexpr float kBakeSize = 48;
    int atlasSize_ = 1024;
    float ascent_ = 0.8f, lineGap_ = 1.2f;
    std::vector<std::uint8_t> atlas_;
    std::vector<std::uint8_t> packed_;                  // stbtt_packedchar data of every range
    std::vector<std::pair<char32_t, int>> rangeStarts_; // first code point, glyph count
};

} // namespace engine::window
