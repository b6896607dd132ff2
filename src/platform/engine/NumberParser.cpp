/*
 * Accepts text as a number only when all of it matches and the value fits, and writes reals as
 * short text that reads back the same. Integers go through from_chars; reals must pass a
 * hand-written grammar before the C conversion sees them. The formatting functions test each
 * candidate text with the matching parser, so a change to what the parsers accept also changes
 * what is written.
 */
#include "platform/engine/NumberParser.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

template <class T> std::optional<T> parseInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1); // from_chars takes a minus sign only
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow shows in ec; a stop before the end means trailing characters, as in "12x".
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal grammar itself, checked before strtod sees the text, because strtod also takes
// leading spaces, hex, "inf" and "nan". Returns whether any digit of the significand is non-zero.
std::optional<bool> scanDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    // Digits on either side of the point count, so "2." and ".25" pass while "." alone does not.
    bool digits = false, nonZero = false;
    for (; i < s.size() && isDigit(s[i]); ++i)
        digits = true, nonZero |= s[i] != '0';
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i)
            digits = true, nonZero |= s[i] != '0';
    if (!digits)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        // An exponent mark needs at least one digit after it: "1e" and "1e+" are refused.
        if (i == s.size() || !isDigit(s[i]))
            return std::nullopt;
        while (i < s.size() && isDigit(s[i]))
            ++i;
    }
    if (i != s.size())
        return std::nullopt;
    return nonZero;
}

// strtod and strtof round correctly and report overflow and underflow through errno.
template <class T, class Convert>
std::optional<T> parseReal(std::string_view text, T smallestNormal, Convert convert) {
    auto nonZero = scanDecimal(text);
    if (!nonZero)
        return std::nullopt;
    std::string copy(text); // the C conversions need a terminated string
    // The conversions set errno on a range error but do not clear it on success, so an old ERANGE
    // would look like a new one.
    errno = 0;
    T value = convert(copy.c_str(), nullptr);
    if (errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    // Whether ERANGE is set on underflow depends on the C library, so check the size as well. A
    // written zero such as "0.0" passes because none of its digits is non-zero.
    if (*nonZero && std::fabs(value) < smallestNormal)
        return std::nullopt;
    return value;
}

// Tries one significant digit more each time until the text parses back to `value`: 0.25 gives
// "0.2", which fails, then "0.25". The limit `maxDigits` also ends the loop for values the parser
// refuses, such as denormals.
template <class T, class Parse> std::string shortest(T value, int maxDigits, Parse parse) {
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    char buffer[40];
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        auto back = parse(buffer);
        if (digits >= maxDigits || (back && *back == value))
            return buffer;
    }
}

} // namespace

std::optional<int> parseInt(std::string_view text) {
    return parseInteger<int>(text);
}

std::optional<long long> parseLong(std::string_view text) {
    return parseInteger<long long>(text);
}

std::optional<double> parseDouble(std::string_view text) {
    return parseReal<double>(text, DBL_MIN, std::strtod);
}

std::optional<float> parseFloat(std::string_view text) {
    return parseReal<float>(text, FLT_MIN, std::strtof);
}

std::string formatFloat(float value) {
    // Nine significant digits are enough to tell any two floats apart.
    return shortest(value, 9, parseFloat);
}

std::string formatDouble(double value) {
    // Doubles need up to 17 significant digits.
    return shortest(value, 17, parseDouble);
}

} // namespace engine
