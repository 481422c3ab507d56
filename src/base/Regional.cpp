/*
 * Applies number reading, arithmetic and formatting independently of the user's separators, while
 * still letting callers ask what those separators are. The conversions forward to the routines of
 * base/Numbers.h and never consult the locale source. That source is one replaceable function
 * shared by the whole process; when it is empty, the C library answers.
 */
#include "base/Regional.h"

#include "base/Numbers.h"
#include "base/RuntimeError.h"

#include <clocale>
#include <cmath>

namespace km391 {
namespace {

// Returned by reference so that SetLocaleInfoSource can replace it; being a local static, it is
// ready at first use.
LocaleInfoSource& localeInfoSource()
{
    static LocaleInfoSource source;
    return source;
}

std::string fromCLibrary(std::int32_t lcType)
{
    const std::lconv* conv = std::localeconv();
    if (conv == nullptr)
        return {};
    const char* value = nullptr;
    if (lcType == LOCALE_SDECIMAL)
        value = conv->decimal_point;
    else if (lcType == LOCALE_STHOUSAND)
        value = conv->thousands_sep;
    return value != nullptr ? std::string(value) : std::string();
}

// ErrorDescription has no text for this number, so LocaleDivide supplies its own.
constexpr int DivisionByZero = 11;

} // namespace

std::string GetLocaleSetting(std::int32_t lcType)
{
    constexpr std::size_t longest = 255;  // the platform's buffer held 256 characters with the terminator
    std::string value = localeInfoSource() ? localeInfoSource()(lcType) : fromCLibrary(lcType);
    if (value.size() > longest)
        value.resize(longest);
    return value;
}

void SetLocaleInfoSource(LocaleInfoSource source)
{
    localeInfoSource() = std::move(source);
}

std::string UserDecimalSeparator()
{
    return GetLocaleSetting(LOCALE_SDECIMAL);
}

double LocaleDivide(std::string_view a, std::string_view b)
{
    return LocaleDivide(NumberFromText(a), NumberFromText(b));
}

double LocaleDivide(double a, double b)
{
    // Tested before dividing, and true for -0.0 as well; otherwise a zero divisor would surface as
    // an infinite or NaN quotient and be reported as overflow.
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a))
            throw RuntimeError(ErrOverflow);
        throw RuntimeError(DivisionByZero, "Division by zero");
    }
    const double quotient = a / b;
    if (!std::isfinite(quotient))
        throw RuntimeError(ErrOverflow);
    return quotient;
}

bool LocaleInRange(double value, std::string_view lo, std::string_view hi)
{
    // Both bounds are read before comparing, so a bad one throws whatever the value is.
    const double low = NumberFromText(lo);
    const double high = NumberFromText(hi);
    return low <= value && value <= high;
}

double LocaleToNumber(std::string_view text)
{
    return NumberFromText(text);
}

std::string LocaleFormat(std::string_view text, std::string_view mask)
{
    return FormatWithMask(text, mask);
}

std::string LocaleFormat(double value, std::string_view mask)
{
    return FormatWithMask(value, mask);
}

} // namespace km391
