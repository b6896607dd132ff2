#pragma once
// The one optional argument of a named operation or a button binding.

#include <string>
#include <variant>

namespace engine {

/// Nothing, a number or a text. Conversions follow the receiving parameter's type, by value:
/// a number given to an int parameter is truncated towards zero, text parses as a number where
/// it can (else 0), and no argument reads as 0 or "".
class CallArg {
public:
    CallArg() = default;
    CallArg(double number) : value_(number) {}
    CallArg(int number) : value_(static_cast<double>(number)) {}
    CallArg(float number) : value_(static_cast<double>(number)) {}
    CallArg(std::string text) : value_(std::move(text)) {}
    CallArg(const char* text) : value_(std::string(text)) {}

    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    bool isNumber() const { return std::holds_alternative<double>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }

    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    int asInt() const;
    bool asBool() const { return asDouble() != 0.0; }
    std::string asString() const;

    friend bool operator==(const CallArg&, const CallArg&) = default;

private:
    std::variant<std::monostate, double, std::string> value_;
};

} // namespace engine
