/*
 * Packs the preferences into one line of text and reads such a line back. Saving writes each entry
 * as a tab-separated line, encodes the lines together and appends a check sum of the unencoded
 * bytes. Restoring undoes this in reverse order and collects the entries in a list first, so the
 * store is written only after the last one has parsed. The writing and the reading helpers must
 * change together, or codes already handed out stop working.
 */
#include "core/SaveCode.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace core {

namespace {

constexpr std::string_view kPrefix = "PARK1-";
constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Three bytes become four digits; a shorter last group gives one digit more than its bytes and no
// padding. The single byte 'A' (0x41) is shifted to 0x410000, whose top two groups of six bits are
// both 16, so it becomes "QQ".
std::string base64(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16;
        std::size_t take = std::min<std::size_t>(3, bytes.size() - i);
        if (take > 1)
            n |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (take > 2)
            n |= static_cast<std::uint8_t>(bytes[i + 2]);
        for (std::size_t d = 0; d <= take; ++d)
            out += kDigits[(n >> (18 - 6 * d)) & 63];
    }
    return out;
}

std::optional<std::string> unbase64(std::string_view text) {
    // One digit left over carries 6 bits, too few for a byte, so no encoded text has this length.
    if (text.size() % 4 == 1)
        return std::nullopt;
    std::string out;
    std::uint32_t n = 0;
    int bits = 0;
    for (char c : text) {
        std::size_t d = kDigits.find(c);
        if (d == std::string_view::npos)
            return std::nullopt;
        n = (n << 6) | static_cast<std::uint32_t>(d);
        bits += 6;
        // "QQ" brings 12 bits: the upper 8 give 'A' back and the 4 fill bits are dropped.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((n >> bits) & 0xff);
        }
    }
    return out;
}

/// FNV-1a, 32 bits, as 8 hex digits.
std::string check(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (char c : bytes)
        h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    char out[9];
    std::snprintf(out, sizeof out, "%08x", h);
    return out;
}

// An entry is "<key>\t<i|f|t>\t<value>\n"; keys and the game's texts hold no tab or line end.
std::string entryText(const engine::PrefEntry& e) {
    struct Text {
        std::string operator()(std::int32_t v) const { return "i\t" + std::to_string(v); }
        std::string operator()(float v) const {
            char out[32];
            // Nine significant digits are enough to read the same float back.
            std::snprintf(out, sizeof out, "%.9g", static_cast<double>(v));
            return std::string("f\t") + out;
        }
        std::string operator()(const std::string& v) const { return "t\t" + v; }
    };
    return e.key + "\t" + std::visit(Text{}, e.value) + "\n";
}

std::optional<engine::PrefValue> valueOf(char type, const std::string& text) {
    if (type == 't')
        return engine::PrefValue(text);
    if (type == 'i') {
        std::int32_t v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The number must take up the whole text, so "12x" is refused as well as a value beyond 32
        // bits.
        if (ec != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return engine::PrefValue(v);
    }
    if (type == 'f') {
        char* end = nullptr;
        float v = std::strtof(text.c_str(), &end);
        // The last test catches NaN, the one value that differs from itself.
        if (text.empty() || end != text.c_str() + text.size() || v != v)
            return std::nullopt;
        return engine::PrefValue(v);
    }
    return std::nullopt;
}

bool plain(const std::string& s) {
    return s.find_first_of("\t\n") == std::string::npos;
}

} // namespace

std::string saveCode(const engine::PreferenceStore& prefs) {
    std::string entries;
    for (const engine::PrefEntry& e : prefs.entries()) {
        auto* text = std::get_if<std::string>(&e.value);
        // A tab or line end would break the line format, so an entry holding one is left out.
        if (plain(e.key) && (!text || plain(*text)))
            entries += entryText(e);
    }
    return std::string(kPrefix) + base64(entries) + "-" + check(entries);
}

std::optional<std::string> restoreSaveCode(engine::PreferenceStore& prefs, std::string_view code) {
    const std::string refused = "That code is not a whole save code; nothing was changed.";
    while (!code.empty() && (code.front() == ' ' || code.front() == '\n' || code.front() == '\r'))
        code.remove_prefix(1);
    while (!code.empty() && (code.back() == ' ' || code.back() == '\n' || code.back() == '\r'))
        code.remove_suffix(1);
    // The encoded entries may hold '-' themselves, but the hex check sum never does, so the last
    // dash is the separator. An empty store gives "PARK1--811c9dc5", with that dash at 6, the
    // prefix's length; a bare "PARK1-" has it at 5 and is refused.
    std::size_t dash = code.rfind('-');
    if (code.substr(0, kPrefix.size()) != kPrefix || dash < kPrefix.size())
        return refused;
    std::optional<std::string> entries = unbase64(code.substr(kPrefix.size(), dash - kPrefix.size()));
    if (!entries || check(*entries) != code.substr(dash + 1))
        return refused;
    std::vector<engine::PrefEntry> read;
    for (std::size_t at = 0; at < entries->size();) {
        std::size_t end = entries->find('\n', at);
        if (end == std::string::npos)
            return refused;
        std::string line = entries->substr(at, end - at);
        at = end + 1;
        std::size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
        // The type is one character, so the second tab stands two places after the first: in
        // "Coin\ti\t2000" they are at 4 and 6. An empty key is refused too.
        if (b == std::string::npos || b != a + 2 || a == 0)
            return refused;
        std::optional<engine::PrefValue> value = valueOf(line[a + 1], line.substr(b + 1));
        if (!value)
            return refused;
        read.push_back({line.substr(0, a), *value});
    }
    // Keys that the code does not name keep their present values.
    for (const engine::PrefEntry& e : read)
        prefs.set(e.key, e.value);
    return std::nullopt;
}

} // namespace core
