/*
 * Turns numbers into the text that controls show, and reads or writes that text on an object.
 * fieldNumber and hundredths build on plainDecimal; textOf and setTextOf search in the same order,
 * text field before label, so they reach the same control.
 */
#include "interface/number_text.h"

#include <charconv>
#include <cmath>

#include "platform/scene/object.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_text.h"

namespace ka {

namespace {
constexpr size_t fieldCharacters = 4;
constexpr double hundred = 100;
}  // namespace

std::string plainDecimal(double value) {
    if (!std::isfinite(value)) return "0";
    if (value == 0) value = 0;  // no "-0"
    // The largest doubles take 309 digits in fixed notation and the smallest over 320 decimals, so
    // every finite value fits and the conversion cannot run out of room.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

// A separate overload, because 0.1f widened to double would print as 0.10000000149011612.
std::string plainDecimal(float value) {
    if (!std::isfinite(value)) return "0";
    if (value == 0) value = 0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string fieldNumber(float value) {
    std::string text = plainDecimal(value);
    // Cuts without rounding: 0.459 gives "0.45". A minus sign uses one of the four places.
    if (text.size() > fieldCharacters) text.resize(fieldCharacters);
    return text;
}

// 0.125 becomes 12.5, then 12 under the default rounding mode, and so "0.12".
std::string hundredths(float value) { return plainDecimal(float(std::nearbyint(double(value) * hundred) / hundred)); }

std::string textOf(const Object& holder) {
    if (auto field = holder.get<TextField>()) return field->text();
    if (auto label = holder.getInChildren<UiText>()) return label->text;
    return {};
}

void setTextOf(Object& holder, std::string_view text) {
    if (auto field = holder.get<TextField>()) return field->setTextWithoutNotify(std::string(text));
    if (auto label = holder.getInChildren<UiText>()) label->text = std::string(text);
}

}  // namespace ka
