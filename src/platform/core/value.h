#pragma once
// A dynamic value: what a declared field reads from a template, answers to the driver and is stored as. Objects keep
// their keys in order, because stored records are written in declaration order.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ka {

class Value {
public:
    using Array = std::vector<Value>;
    using Members = std::vector<std::pair<std::string, Value>>;
    enum class Kind { Null, Bool, Int, Float, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(int64_t(i)) {}
    Value(int64_t i) : v_(i) {}
    Value(uint64_t i) : v_(int64_t(i)) {}
    Value(float f) : v_(double(f)) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(Array a) : v_(std::move(a)) {}
    static Value object() {
        Value v;
        v.v_ = Members{};
        return v;
    }
    static Value array() { return Value(Array{}); }

    Kind kind() const { return Kind(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    bool asBool() const { return isBool() ? std::get<bool>(v_) : false; }
    double asDouble() const;
    float asFloat() const { return float(asDouble()); }
    int64_t asInt() const;
    const std::string& asString() const;
    const Array& items() const;
    Array& items();
    const Members& members() const;

    /// The member of an object with this key, or nullptr.
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    /// Sets (or appends) a member of an object; turns a null value into an object first.
    Value& set(std::string key, Value v);
    void push(Value v);
    size_t size() const;
    const Value& operator[](size_t i) const { return items()[i]; }

    /// Where the value came from in a text file (1-based line), or 0.
    int line = 0;

    friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Members> v_;
};

/// Compact JSON text of a value (for the driver and logs). Floats print the shortest text that reads back as the same
/// 32-bit value when `floats32` is set, else the same double.
std::string toJson(const Value& v, bool floats32 = false);
/// Parses JSON text. Depth and size are limited; on failure returns false and sets `error`.
bool parseJson(std::string_view text, Value& out, std::string* error, int maxDepth = 64);

/// Locale-independent number text: the shortest decimal that reads back as the same float.
std::string formatFloat(float f);
std::string formatDouble(double d);
/// Locale-independent parsing of a whole string as a number; false when the text is no number.
bool parseFloat(std::string_view text, float& out);
bool parseInt(std::string_view text, int& out);

}  // namespace ka
