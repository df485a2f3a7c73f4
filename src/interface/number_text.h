#pragma once
// Numbers as the settings panel shows them, and the text of the control that shows them.
#include <string>
#include <string_view>

namespace ka {

class Object;

/// Plain decimal text without trailing zeros and without an exponent: 100 as "100", 0.1 as "0.1".
std::string plainDecimal(double value);
/// The same for a float, as short as the float allows (0.1f as "0.1").
std::string plainDecimal(float value);
/// A slider's number as its field shows it: plain decimal text cut to its first four characters.
std::string fieldNumber(float value);
/// A value brought to the nearest hundredth (halves to the even neighbour), as plain decimal text.
std::string hundredths(float value);

/// The text a field or label on this object shows (a text field's text, else its text label's).
std::string textOf(const Object& holder);
/// Sets that text, without raising the field's events.
void setTextOf(Object& holder, std::string_view text);

}  // namespace ka
