#pragma once
// Numbers as the program stores, reads and shows them.
//
// Number texts always use "." as the decimal point: in the document, in every entry field and wherever a
// value is shown. Nothing here looks at the C library's or the user's locale: texts are read and written
// by hand (and std::from_chars), so the results are the same whatever the regional settings are.
#include <cstdint>
#include <string>
#include <string_view>

namespace km391 {

// ---- Reading a whole text as a number ----
//
// A number text is: optional blanks, an optional sign, digits with at most one decimal point, at least one
// digit, an optional exponent ("E" or "e", optional sign, digits), optional blanks. Both "." and "," count
// as the decimal point (a "," typed into a decimal field means "."). There are no thousands separators.
// So "12", "0.5", ".5", "5.", "2,5", "-3", "1E-05" are numbers; "", ".", "1.2.3", "1,234.5", "12a" are not.

// True when text is a number text as above. Never throws.
bool IsNumberText(std::string_view text);

// The value of a number text. Throws RuntimeError 13 (type mismatch) when text is no number text, and
// RuntimeError 6 (overflow) when its value lies beyond the range of a double. A value too small for a
// double reads as 0.
double NumberFromText(std::string_view text);

// ---- Reading a setting: the number at the start of a text ----
//
// Takes the longest number at the start of text and ignores the rest: blanks, tabs and line ends are
// skipped wherever they stand, then an optional sign, digits, an optional "." and digits, and an optional
// exponent ("E", "e", "D" or "d", optional sign, at least one digit). Only "." is a decimal point here.
// A text that does not start with a number gives 0 ("", "abc", "-", ",5"); "12abc" gives 12, "1.5.2"
// gives 1.5, " 1 2 " gives 12. Hexadecimal and octal prefixes ("&H", "&O") are not read: they give 0.
// The one failure is a number beyond the range of a double: RuntimeError 6.
double Val(std::string_view text);

// ---- Storing a number into a whole-number setting ----
//
// The value is rounded to the nearest whole number, a value exactly halfway going to the even one
// (2.5 -> 2, 3.5 -> 4, 254.5 -> 254, 255.5 -> overflow). A result outside the type's range, and a value
// that is not finite, throws RuntimeError 6 (overflow). The text forms read the text with NumberFromText
// first, so a text that is no number throws RuntimeError 13.
std::uint8_t ToByte(double value);             // Byte: 0 to 255
std::uint8_t ToByte(std::string_view text);
std::int16_t ToInteger(double value);          // Integer: -32768 to 32767
std::int16_t ToInteger(std::string_view text);
std::int32_t ToLong(double value);             // Long: -2147483648 to 2147483647
std::int32_t ToLong(std::string_view text);

// ---- Writing a number ----

// The shortest text that reads back as the same double, with "." as the point, never an exponent and no
// leading blank: 1.5 -> "1.5", 0.00001 -> "0.00001", -2 -> "-2", 0.5 -> "0.5". A value that is not finite
// throws RuntimeError 6.
std::string NumberText(double value);

// Formats a number with a mask of digit placeholders:
//   "0"  a digit that is always shown; zeros fill the places the value does not reach;
//   "#"  a digit shown only when significant;
//   "."  the decimal point (at most one). A mask with a point keeps it even when no decimal follows.
// The value is rounded to as many decimals as the mask has placeholders after the point, a value exactly
// halfway going away from zero (0.125 with "0.00" -> "0.13", -0.125 -> "-0.13"). Rounding works on the
// decimal digits of the text (for a double: of its shortest text), so 2.675 with "0.00" is "2.68" although
// the nearest double lies just below it. Integer digits beyond the placeholders before the point are all
// shown. A minus sign is written only when the shown digits are not all zero (-0.00001 with "0.0000" is
// "0.0000"). Examples: 12 with "000" -> "012"; 1.234567 with "0.00000" -> "1.23457"; 12345 with
// "00000.#####" -> "12345."; 0.5 with "#.##" -> ".5"; 0 with "#" -> "".
// An empty mask writes the number in full as NumberText does.
// A number text that is no number throws RuntimeError 13, a value beyond a double's range or not finite
// RuntimeError 6, a mask with any other character or a second point RuntimeError 5.
std::string FormatWithMask(std::string_view numberText, std::string_view mask);
std::string FormatWithMask(double value, std::string_view mask);

} // namespace km391
