#pragma once
// Conversions between numbers and number texts that give the same results whatever decimal separator the
// user has chosen.
//
// Every number text of the program uses "." as the decimal point; a "," is read as the point as well.
// These routines never go through the C library's locale-dependent parsing or printing: they read and
// write the texts themselves (base/Numbers.h), so a user separator of ".", "," or anything else changes
// nothing. GetLocaleSetting still reports the user's separator, for display and diagnosis.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace km391 {

// Locale information codes that GetLocaleSetting answers.
inline constexpr std::int32_t LOCALE_SDECIMAL = 0x0000000E;   // decimal separator
inline constexpr std::int32_t LOCALE_STHOUSAND = 0x0000000F;  // thousands separator

// The user's setting for a locale information code, as text; empty for a code that is not answered or
// when the setting cannot be read. At most 255 characters. Read afresh at every call.
// By default the setting comes from the C library's current locale (localeconv()): the user's own
// separators once the program has called setlocale(LC_ALL, "") (QCoreApplication does so on start-up),
// "." and "" in the plain "C" locale. Tests install their own source.
std::string GetLocaleSetting(std::int32_t lcType);
using LocaleInfoSource = std::function<std::string(std::int32_t lcType)>;
void SetLocaleInfoSource(LocaleInfoSource source);  // an empty function restores the C library's locale

// The user's decimal separator: GetLocaleSetting(LOCALE_SDECIMAL).
std::string UserDecimalSeparator();

// A divided by B, both number texts. A text that is no number: RuntimeError 13. B zero: RuntimeError 11
// ("Division by zero"), or RuntimeError 6 when A is zero too; a quotient beyond a double's range:
// RuntimeError 6.
double LocaleDivide(std::string_view a, std::string_view b);
double LocaleDivide(double a, double b);

// True when Lo <= value <= Hi, both bounds included; Lo and Hi are number texts (RuntimeError 13 when
// either is no number). A value that is not a number is in no range.
bool LocaleInRange(double value, std::string_view lo, std::string_view hi);

// The value of a number text. A text that is no number (the empty text included): RuntimeError 13.
double LocaleToNumber(std::string_view text);

// A number text (or a number) formatted with a mask of "0", "#" and "." (see FormatWithMask), always with
// "." as the point. A value exactly halfway between two results is rounded away from zero, as a reader
// of the display expects (0.125 with "0.00" is "0.13"). A text that is no number: RuntimeError 13.
std::string LocaleFormat(std::string_view text, std::string_view mask);
std::string LocaleFormat(double value, std::string_view mask);

} // namespace km391
