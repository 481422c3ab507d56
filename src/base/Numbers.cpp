/*
 * Converts between texts, doubles and whole numbers by way of one exact decimal form, so that
 * display rounding acts on written digits and not on binary fractions. A text is parsed into a
 * Decimal, makeDecimal normalises it, and from there it becomes a double, a plain text or a masked
 * text. A double going to text is first printed in its shortest form and then parsed by the same
 * grammar. Whole-number conversions take a double, read from the text if need be, and end in
 * storeWhole. Nothing is kept between calls, and failures leave as RuntimeError.
 */
#include "base/Numbers.h"

#include "base/RuntimeError.h"
#include "base/Strings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace km391 {
namespace {

// An exact decimal number: value = (negative ? -1 : 1) x 0.digits x 10^pointPos.
// digits has no leading and no trailing zeros; empty digits mean zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // May be negative or exceed the digit count: 0.05 is "5" with -1, and 1200 is "12" with 4.
    long pointPos = 0;
};

constexpr long ExponentLimit = 100000;  // far beyond any double; keeps the arithmetic small

// Reads an optional sign from s at i; true for a minus.
bool readSign(std::string_view s, std::size_t& i)
{
    // The index moves past either sign, so the caller goes on at the first digit.
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        return s[i++] == '-';
    return false;
}

// Reads a run of digits from s at i (possibly none).
std::string_view readDigits(std::string_view s, std::size_t& i)
{
    const std::size_t start = i;
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    return s.substr(start, i - start);
}

// Builds a Decimal from the digits before and after the point and a decimal exponent.
Decimal makeDecimal(bool negative, std::string_view intDigits, std::string_view fracDigits, long exponent)
{
    Decimal d;
    d.negative = negative;
    d.digits.reserve(intDigits.size() + fracDigits.size());
    d.digits.append(intDigits);
    d.digits.append(fracDigits);
    d.pointPos = static_cast<long>(intDigits.size()) + exponent;
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.erase(0, lead);
    // Each leading zero dropped moves the point one place left relative to the digits. For "0.05"
    // the digits are "005" with pointPos 1; two zeros go, leaving "5" with -1.
    d.pointPos -= static_cast<long>(lead);
    // Trailing zeros add nothing to 0.digits, so pointPos needs no correction here.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    // Zero gets a single form without a sign, so "-0.00" is later written as "0".
    if (d.digits.empty()) {
        d.negative = false;
        d.pointPos = 0;
    }
    return d;
}

// Reads exponent digits from s at i; saturates far beyond the range of a double.
long readExponentDigits(std::string_view s, std::size_t& i)
{
    long value = 0;
    while (i < s.size() && IsDigit(s[i])) {
        // From the limit on, further digits are consumed but not added. The value stays below
        // 1000000 and cannot overflow, while the caller's end-of-text check still sees the whole
        // exponent as read.
        if (value < ExponentLimit)
            value = value * 10 + (s[i] - '0');
        ++i;
    }
    return value;
}

// The whole-text grammar of IsNumberText.
std::optional<Decimal> parseNumberText(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    const bool negative = readSign(s, i);
    const std::string_view intDigits = readDigits(s, i);
    std::string_view fracDigits;
    // Only one point is taken. In "1,234.5" the comma is that point, so ".5" stays unread and the
    // end check refuses the text.
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        ++i;
        fracDigits = readDigits(s, i);
    }
    if (intDigits.empty() && fracDigits.empty())
        return std::nullopt;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        const bool expNegative = readSign(s, i);
        // An "E" without digits makes the whole text invalid, whereas Val ignores such a tail.
        if (i >= s.size() || !IsDigit(s[i]))
            return std::nullopt;
        exponent = readExponentDigits(s, i);
        if (expNegative)
            exponent = -exponent;
    }
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    if (i != s.size())
        return std::nullopt;
    return makeDecimal(negative, intDigits, fracDigits, exponent);
}

Decimal parseOrThrow(std::string_view text)
{
    auto d = parseNumberText(text);
    if (!d)
        throw RuntimeError(ErrTypeMismatch);
    return std::move(*d);
}

double toDouble(const Decimal& d)
{
    if (d.digits.empty())
        return 0.0;
    // The sign is left out and applied to the result; 12.5 is handed to from_chars as "0.125e2".
    std::string text = "0.";
    text += d.digits;
    text += 'e';
    text += std::to_string(d.pointPos);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports too large and too small with the same code. As the first digit is not
    // zero, 0.digits lies between 0.1 and 1, so the sign of pointPos tells the two apart.
    if (ec == std::errc::result_out_of_range) {
        if (d.pointPos > 0)
            throw RuntimeError(ErrOverflow);
        value = 0.0;  // too small for a double
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        throw RuntimeError(ErrTypeMismatch);
    }
    return d.negative ? -value : value;
}

Decimal fromDouble(double value)
{
    if (!std::isfinite(value))
        throw RuntimeError(ErrOverflow);
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same double:
    // 0.1 gives "1e-01", which parses to "1" with pointPos 0.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc())
        throw RuntimeError(ErrOverflow);
    auto d = parseNumberText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    if (!d)
        throw RuntimeError(ErrOverflow);
    return std::move(*d);
}

// Rounds to the given number of decimals, a value exactly halfway going away from zero.
Decimal roundDecimals(Decimal d, long decimals)
{
    if (d.digits.empty())
        return d;
    const long keep = d.pointPos + decimals;  // digits that stay
    // With no digit beyond the last place kept, the value is already exact. This also guarantees
    // that digits[keep] exists below.
    if (keep >= static_cast<long>(d.digits.size()))
        return d;
    // The first digit stands at least one place after the rounding digit, so the value is under a
    // tenth of the last unit and cannot round up: 0.05 to no decimals is 0.
    if (keep < 0)
        return Decimal{};
    // The first dropped digit alone decides. For 2.675 to two decimals, keep is 3 and the dropped
    // "5" turns "267" into "268".
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        long i = keep - 1;
        // Carries through nines. 9.995 to two decimals keeps "999", which becomes "000" with i at
        // -1; the inserted "1" and the raised pointPos then give 10. With keep at 0 the loop is
        // skipped, so 0.6 becomes 1 the same way.
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    // The carry can leave zeros at the end, and the Decimal rule allows none.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        return Decimal{};
    return d;
}

// The digits before the point, without leading zeros ("" for a value below 1).
std::string integerDigits(const Decimal& d)
{
    if (d.pointPos <= 0)
        return {};
    const auto n = static_cast<long>(d.digits.size());
    std::string out = d.digits.substr(0, static_cast<std::size_t>(std::min(d.pointPos, n)));
    // Zeros dropped by makeDecimal come back here: "12" with pointPos 4 gives "1200".
    if (d.pointPos > n)
        out.append(static_cast<std::size_t>(d.pointPos - n), '0');
    return out;
}

// The digits after the point, exactly count of them (cut or filled with zeros).
std::string fractionDigits(const Decimal& d, long count)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(count));
    // A negative position stands for a zero between the point and the first digit: "5" with
    // pointPos -1 and a count of 2 gives "05".
    for (long position = d.pointPos; static_cast<long>(out.size()) < count; ++position) {
        const bool inDigits = position >= 0 && position < static_cast<long>(d.digits.size());
        out.push_back(inDigits ? d.digits[static_cast<std::size_t>(position)] : '0');
    }
    return out;
}

std::string plainText(const Decimal& d)
{
    if (d.digits.empty())
        return "0";
    std::string out = d.negative ? "-" : "";
    const std::string whole = integerDigits(d);
    out += whole.empty() ? "0" : whole;
    // The digits that lie behind the point; zero or less means a whole number, written without a
    // point.
    const long decimals = static_cast<long>(d.digits.size()) - d.pointPos;
    if (decimals > 0) {
        out += '.';
        out += fractionDigits(d, decimals);
    }
    return out;
}

std::string formatDecimal(const Decimal& value, std::string_view mask)
{
    if (mask.empty())
        return plainText(value);
    long intPlaces = 0;
    long minIntDigits = 0;
    long fracPlaces = 0;
    long minFracDigits = 0;
    bool hasPoint = false;
    for (const char c : mask) {
        if (c == '.') {
            if (hasPoint)
                throw RuntimeError(ErrInvalidArgument);
            hasPoint = true;
        } else if (c == '0' || c == '#') {
            if (hasPoint) {
                ++fracPlaces;
                if (c == '0')
                    minFracDigits = fracPlaces;  // every place up to the last "0" is shown
            } else {
                ++intPlaces;
                // Stored negative because the total of integer places is not known yet. In "#00"
                // the first "0" is place 2 of 3, so -2 becomes 3 - 2 + 1 = 2 digits.
                if (c == '0' && minIntDigits == 0)
                    minIntDigits = -intPlaces;  // from the first "0" on; fixed up below
            }
        } else {
            throw RuntimeError(ErrInvalidArgument);
        }
    }
    if (minIntDigits < 0)
        minIntDigits = intPlaces + minIntDigits + 1;

    // Rounding comes before the split into whole and fraction, because a carry may cross the
    // point: 9.99 with "0.0" must show "10.0".
    const Decimal rounded = roundDecimals(value, fracPlaces);
    std::string whole = integerDigits(rounded);
    if (static_cast<long>(whole.size()) < minIntDigits)
        whole.insert(0, static_cast<std::size_t>(minIntDigits - static_cast<long>(whole.size())), '0');
    std::string fraction = fractionDigits(rounded, fracPlaces);
    // Only places filled by a trailing "#" can be dropped: 1.5 with "0.00#" is first "500" and
    // ends as "50".
    while (static_cast<long>(fraction.size()) > minFracDigits && fraction.back() == '0')
        fraction.pop_back();

    std::string out = rounded.negative && !rounded.digits.empty() ? "-" : "";
    out += whole;
    if (hasPoint) {
        out += '.';
        out += fraction;
    }
    return out;
}

// floor keeps diff between 0 and 1 for negative values too: -2.5 has lower -3 and diff 0.5, and as
// -3 is odd the result is -2.
double roundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

template <typename Int>
Int storeWhole(double value)
{
    if (!std::isfinite(value))
        throw RuntimeError(ErrOverflow);
    const double r = roundHalfEven(value);
    // The range is tested after rounding, so 255.4 fits a Byte, and before the cast, because
    // converting an out-of-range double to an integer is undefined. The limits of the types used
    // here are exact as doubles.
    if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
        r > static_cast<double>(std::numeric_limits<Int>::max()))
        throw RuntimeError(ErrOverflow);
    return static_cast<Int>(r);
}

} // namespace

bool IsNumberText(std::string_view text)
{
    return parseNumberText(text).has_value();
}

double NumberFromText(std::string_view text)
{
    return toDouble(parseOrThrow(text));
}

double Val(std::string_view text)
{
    // Blanks are removed first, so digits on either side of one join into a single number.
    std::string s;
    s.reserve(text.size());
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            s.push_back(c);
    const std::string_view all(s);
    std::size_t i = 0;
    const bool negative = readSign(all, i);
    const std::string_view intDigits = readDigits(all, i);
    std::string_view fracDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        fracDigits = readDigits(all, i);
    }
    if (intDigits.empty() && fracDigits.empty())
        return 0.0;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // A separate index tries the exponent. When no digit follows, as in "1E+", the exponent
        // stays 0 and the number before it still counts.
        std::size_t j = i + 1;
        const bool expNegative = readSign(all, j);
        if (j < s.size() && IsDigit(s[j])) {
            exponent = readExponentDigits(all, j);
            if (expNegative)
                exponent = -exponent;
        }
    }
    return toDouble(makeDecimal(negative, intDigits, fracDigits, exponent));
}

std::uint8_t ToByte(double value)
{
    return storeWhole<std::uint8_t>(value);
}

std::uint8_t ToByte(std::string_view text)
{
    return ToByte(NumberFromText(text));
}

std::int16_t ToInteger(double value)
{
    return storeWhole<std::int16_t>(value);
}

std::int16_t ToInteger(std::string_view text)
{
    return ToInteger(NumberFromText(text));
}

std::int32_t ToLong(double value)
{
    return storeWhole<std::int32_t>(value);
}

std::int32_t ToLong(std::string_view text)
{
    return ToLong(NumberFromText(text));
}

std::string NumberText(double value)
{
    return plainText(fromDouble(value));
}

std::string FormatWithMask(std::string_view numberText, std::string_view mask)
{
    // The digits of the text are formatted directly, so decimals that a double could not hold
    // still take part in the rounding.
    const Decimal d = parseOrThrow(numberText);
    toDouble(d);  // refuses values beyond the range of a double, as every other conversion does
    return formatDecimal(d, mask);
}

std::string FormatWithMask(double value, std::string_view mask)
{
    return formatDecimal(fromDouble(value), mask);
}

} // namespace km391
