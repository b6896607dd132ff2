#pragma once
// Strict conversions between numbers and text, the same on every platform (no locale, no float
// from_chars): the script reader, the options, the prefs command and named calls all read
// numbers through here, so one text means one number everywhere.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A whole decimal integer ("42", "-7", "+3") that fits an int; nothing else.
std::optional<int> parseInt(std::string_view text);

/// A whole decimal integer that fits a long long.
std::optional<long long> parseLong(std::string_view text);

/// A whole decimal number ("1", "-0.5", "2.", ".25", "1e3") that is finite and fits a double
/// without underflowing to zero or a denormal; no spaces, hex, "inf" or "nan".
std::optional<double> parseDouble(std::string_view text);

/// As parseDouble, for a float: a value beyond the float range, or one that would round to zero
/// or a denormal, does not fit.
std::optional<float> parseFloat(std::string_view text);

/// The shortest decimal text that parseFloat reads back as exactly `value` ("0.1", "3", "1e+20").
std::string formatFloat(float value);

/// The shortest decimal text that parseDouble reads back as exactly `value`.
std::string formatDouble(double value);

} // namespace engine
