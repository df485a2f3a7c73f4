/*
 * Gives lenient access to a Value of any kind, turns numbers into text and back, and writes and
 * reads JSON. Reading accessors never fail on the wrong kind but give zero or something empty,
 * while the changing ones turn the value into the array or object they need. toJson() walks a
 * Value recursively; parseJson() runs a JsonReader, which builds the tree through set() and push()
 * and gives up at the first error with its offset.
 */
#include "platform/core/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace ka {

namespace {
// The accessors return references, so they need lasting empty objects to refer to when the kind
// does not match.
const std::string kEmptyString;
const Value::Array kEmptyArray;
const Value::Members kEmptyMembers;
}  // namespace

// Numbers and booleans convert; text does not, so a String holding 5 gives 0. Use parseFloat for
// text.
double Value::asDouble() const {
    if (kind() == Kind::Float) return std::get<double>(v_);
    if (kind() == Kind::Int) return double(std::get<int64_t>(v_));
    if (kind() == Kind::Bool) return std::get<bool>(v_) ? 1.0 : 0.0;
    return 0.0;
}

int64_t Value::asInt() const {
    if (kind() == Kind::Int) return std::get<int64_t>(v_);
    if (kind() == Kind::Float) {
        const double d = std::get<double>(v_);
        if (!std::isfinite(d)) return 0;
        // Casting a double outside the int64 range is undefined, so the ends saturate. The limit
        // lies a little under 2^63 (about 9.223e18), and values between the two saturate as well.
        if (d >= 9.2e18) return INT64_MAX;
        if (d <= -9.2e18) return INT64_MIN;
        // Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
        return int64_t(d);
    }
    if (kind() == Kind::Bool) return std::get<bool>(v_) ? 1 : 0;
    return 0;
}

const std::string& Value::asString() const { return isString() ? std::get<std::string>(v_) : kEmptyString; }
const Value::Array& Value::items() const { return isArray() ? std::get<Array>(v_) : kEmptyArray; }
Value::Array& Value::items() {
    // Asking a non-array for changeable items replaces what it held with an empty array. The const
    // overload leaves the value as it is.
    if (!isArray()) v_ = Array{};
    return std::get<Array>(v_);
}
const Value::Members& Value::members() const { return isObject() ? std::get<Members>(v_) : kEmptyMembers; }

// A linear search in member order. The pointer refers into this value, so don't keep it across a
// change to the members.
const Value* Value::find(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (const auto& [k, v] : std::get<Members>(v_))
        if (k == key) return &v;
    return nullptr;
}

Value* Value::find(std::string_view key) {
    if (!isObject()) return nullptr;
    for (auto& [k, v] : std::get<Members>(v_))
        if (k == key) return &v;
    return nullptr;
}

// Replaces the value of an existing key in its old place and adds a new key at the end, so members
// keep the order in which they first appeared. Anything that is not an object loses its content
// and becomes one. The reference returned is to the stored value.
Value& Value::set(std::string key, Value v) {
    if (!isObject()) v_ = Members{};
    auto& m = std::get<Members>(v_);
    for (auto& [k, existing] : m)
        if (k == key) return existing = std::move(v);
    m.emplace_back(std::move(key), std::move(v));
    return m.back().second;
}

// Through items(), this also turns a non-array into an array first.
void Value::push(Value v) { items().push_back(std::move(v)); }

// Counts elements or members only; a String gives 0 whatever its length.
size_t Value::size() const {
    if (isArray()) return std::get<Array>(v_).size();
    if (isObject()) return std::get<Members>(v_).size();
    return 0;
}

// Gives the shortest text that reads back as the same float: 0.1f gives 0.1, where the same value
// widened to double would give 0.10000000149011612. NaN and infinity become 0, as JSON has no way
// to write them.
std::string formatFloat(float f) {
    if (!std::isfinite(f)) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

// A whole number gets no decimal point: 2.0 is written as 2, which the JSON reader takes back as
// an Int.
std::string formatDouble(double d) {
    if (!std::isfinite(d)) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

// Reads the whole text as one finite number, ignoring spaces and tabs around it. On failure out
// keeps its old value, so a caller can put a default there first.
bool parseFloat(std::string_view text, float& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars does not accept a leading plus, so it is taken off here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    float v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // Refuses trailing characters as in 1.5x, values too large for a float, and the words inf and
    // nan, which from_chars would accept.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Trims like parseFloat and also leaves out alone on failure.
bool parseInt(std::string_view text, int& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // 2.0 is refused because parsing stops at the point, and 3000000000 because it does not fit an
    // int.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    out = v;
    return true;
}

namespace {

void escapeInto(std::string& out, const std::string& s) {
    out += '"';
    // Unsigned, so that the bytes of UTF-8 text, 0x80 and up, don't count as below 0x20 further
    // down; they are copied unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
}

void writeJson(std::string& out, const Value& v, bool floats32) {
    switch (v.kind()) {
        case Value::Kind::Null:
            out += "null";
            break;
        case Value::Kind::Bool:
            out += v.asBool() ? "true" : "false";
            break;
        case Value::Kind::Int:
            out += std::to_string(v.asInt());
            break;
        case Value::Kind::Float:
            // With floats32 a number that began as a float is written in its short form, 0.1 and
            // not 0.10000000149011612, at the price of rounding real doubles to float precision.
            out += floats32 ? formatFloat(v.asFloat()) : formatDouble(v.asDouble());
            break;
        case Value::Kind::String:
            escapeInto(out, v.asString());
            break;
        case Value::Kind::Array: {
            out += '[';
            bool first = true;
            for (const auto& e : v.items()) {
                if (!first) out += ',';
                first = false;
                writeJson(out, e, floats32);
            }
            out += ']';
            break;
        }
        case Value::Kind::Object: {
            out += '{';
            bool first = true;
            for (const auto& [k, e] : v.members()) {
                if (!first) out += ',';
                first = false;
                escapeInto(out, k);
                out += ':';
                writeJson(out, e, floats32);
            }
            out += '}';
            break;
        }
    }
}

// A small recursive-descent reader with an explicit depth limit: used for the driver's commands and tests.
struct JsonReader {
    std::string_view s;
    // Offset of the next unread character. Each reading method starts here and, on success, leaves
    // it just past what it read.
    size_t i = 0;
    int maxDepth;
    std::string error;

    void ws() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    }
    // Keeps only the first message, and returns false so that callers can fail and return in one
    // statement.
    bool fail(const char* what) {
        if (error.empty()) error = std::string(what) + " at offset " + std::to_string(i);
        return false;
    }
    // Writes one code point as one to four UTF-8 bytes: the lead byte holds the length and the top
    // bits, each later byte six more. 0x20AC takes the three-byte branch and gives E2 82 AC.
    static void appendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    bool hex4(uint32_t& cp) {
        if (i + 4 > s.size()) return fail("short escape");
        cp = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s[i++];
            cp <<= 4;
            if (c >= '0' && c <= '9')
                cp |= uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                cp |= uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                cp |= uint32_t(c - 'A' + 10);
            else
                return fail("bad escape");
        }
        return true;
    }
    // Expects to stand on the opening quote, appends the decoded text to out and ends past the
    // closing quote. Object keys and string values both come through here.
    bool str(std::string& out) {
        if (i >= s.size() || s[i] != '"') return fail("expected string");
        ++i;
        while (i < s.size()) {
            const char c = s[i++];
            if (c == '"') return true;
            if (c == '\\') {
                if (i >= s.size()) return fail("short escape");
                const char e = s[i++];
                switch (e) {
                    case '"':
                        out += '"';
                        break;
                    case '\\':
                        out += '\\';
                        break;
                    case '/':
                        out += '/';
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'u': {
                        uint32_t cp = 0;
                        if (!hex4(cp)) return false;
                        // Code points above 0xFFFF are written as two escapes, a high half and a
                        // low half. The six characters needed for the second one must be there
                        // before it is looked at.
                        if (cp >= 0xD800 && cp < 0xDC00 && i + 6 <= s.size() && s[i] == '\\' && s[i + 1] == 'u') {
                            i += 2;
                            uint32_t lo = 0;
                            if (!hex4(lo)) return false;
                            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D <<
                            // 10) + 0x200 = 0x1F600.
                            if (lo >= 0xDC00 && lo < 0xE000) cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                        }
                        appendUtf8(out, cp);
                        break;
                    }
                    default:
                        return fail("bad escape");
                }
            } else if (static_cast<unsigned char>(c) < 0x20) {
                return fail("control character in string");
            } else {
                out += c;
            }
        }
        return fail("unterminated string");
    }
    // Collects every character that could belong to a number and leaves the judging to from_chars.
    // 1-2 is collected whole, then refused because parsing stops at the second sign.
    bool number(Value& out) {
        const size_t start = i;
        if (i < s.size() && s[i] == '-') ++i;
        bool isFloat = false;
        while (i < s.size()) {
            const char c = s[i];
            if (c >= '0' && c <= '9') {
                ++i;
            } else if (c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-') {
                isFloat = true;
                ++i;
            } else {
                break;
            }
        }
        const std::string_view t = s.substr(start, i - start);
        // This is also where a value starting with an unknown character ends up, since nothing was
        // collected.
        if (t.empty() || t == "-") return fail("bad number");
        // Whole numbers stay exact as int64. One too large for that, such as 9223372036854775808,
        // falls through and becomes a Float.
        if (!isFloat) {
            int64_t v = 0;
            auto r = std::from_chars(t.data(), t.data() + t.size(), v);
            if (r.ec == std::errc() && r.ptr == t.data() + t.size()) {
                out = Value(v);
                return true;
            }
        }
        double d = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), d);
        // A number beyond the range of double, such as 1e999, is an error and not infinity.
        if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return fail("bad number");
        out = Value(d);
        return true;
    }
    // Reads one value of any kind and calls itself for members and items with depth one higher.
    // The outermost value has depth 0, so with maxDepth 1 the text [1] passes and [[1]] fails at
    // the inner 1.
    bool value(Value& out, int depth) {
        if (depth > maxDepth) return fail("nested too deep");
        ws();
        if (i >= s.size()) return fail("unexpected end");
        const char c = s[i];
        if (c == '{') {
            ++i;
            out = Value::object();
            ws();
            // The empty object is settled before the loop. Inside it a key must follow, so a comma
            // before the closing brace is refused.
            if (i < s.size() && s[i] == '}') {
                ++i;
                return true;
            }
            while (true) {
                ws();
                std::string key;
                if (!str(key)) return false;
                ws();
                if (i >= s.size() || s[i] != ':') return fail("expected ':'");
                ++i;
                Value member;
                if (!value(member, depth + 1)) return false;
                // A repeated key overwrites the earlier value but keeps its place: a 1, b 2, a 3
                // ends as a 3, b 2.
                out.set(std::move(key), std::move(member));
                ws();
                if (i < s.size() && s[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < s.size() && s[i] == '}') {
                    ++i;
                    return true;
                }
                return fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            ++i;
            out = Value::array();
            ws();
            // As with objects, only an empty array may close here; [1,] fails because a value must
            // follow the comma.
            if (i < s.size() && s[i] == ']') {
                ++i;
                return true;
            }
            while (true) {
                Value item;
                if (!value(item, depth + 1)) return false;
                out.push(std::move(item));
                ws();
                if (i < s.size() && s[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < s.size() && s[i] == ']') {
                    ++i;
                    return true;
                }
                return fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            std::string text;
            if (!str(text)) return false;
            out = Value(std::move(text));
            return true;
        }
        // substr shortens itself at the end of the text, so a cut-off word simply doesn't match.
        // Letters right after the word are left for the caller, which refuses them.
        if (s.substr(i, 4) == "true") {
            i += 4;
            out = Value(true);
            return true;
        }
        if (s.substr(i, 5) == "false") {
            i += 5;
            out = Value(false);
            return true;
        }
        if (s.substr(i, 4) == "null") {
            i += 4;
            out = Value();
            return true;
        }
        return number(out);
    }
};

}  // namespace

std::string toJson(const Value& v, bool floats32) {
    std::string out;
    writeJson(out, v, floats32);
    return out;
}

bool parseJson(std::string_view text, Value& out, std::string* error, int maxDepth) {
    JsonReader r{text, 0, maxDepth, {}};
    // Parsed into a local first, so out changes only when the whole text is good.
    Value v;
    if (!r.value(v, 0)) {
        if (error) *error = r.error;
        return false;
    }
    r.ws();
    // One value must fill the text apart from white space: 1 2 fails at offset 2.
    if (r.i != text.size()) {
        if (error) *error = "trailing text at offset " + std::to_string(r.i);
        return false;
    }
    out = std::move(v);
    return true;
}

}  // namespace ka
