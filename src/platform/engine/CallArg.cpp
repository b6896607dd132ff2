/*
 * Reads a stored argument as the type its receiver wants, with asInt going through asDouble, so
 * text reaches an int by the same parser as a double.
 */
#include "platform/engine/CallArg.h"

#include "platform/engine/NumberParser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace engine {

double CallArg::asDouble() const {
    if (auto* n = std::get_if<double>(&value_))
        return *n;
    if (auto* s = std::get_if<std::string>(&value_)) {
        std::string_view text = *s;
        // Text of spaces only finds npos, which min turns into the full length.
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
        return parseDouble(text).value_or(0.0);
    }
    return 0.0;
}

int CallArg::asInt() const {
    double v = std::trunc(asDouble());
    if (std::isnan(v))
        return 0;
    // Clamped before the cast, since converting a double outside the range of int is undefined:
    // 3e9 gives 2147483647.
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::string CallArg::asString() const {
    if (auto* s = std::get_if<std::string>(&value_))
        return *s;
    if (auto* n = std::get_if<double>(&value_)) {
        std::ostringstream out;
        out << *n;
        return out.str();
    }
    return {};
}

} // namespace engine
