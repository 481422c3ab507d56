// The conversions between numbers and number texts that read what users type and what files and
// settings hold: reading a text as a number, storing it into whole-number settings, writing it back,
// formatting with masks, the regional wrappers and the fixed-width digit and time forms.
//
// Input: lines (LF). Line 1 is the number text; line 2, when present, a format mask; line 3 a second
// number text (bound or divisor). Findings: a crash, an exception other than RuntimeError, or a broken
// agreement between the routines (a text read one way and another, a number that does not read back
// from its own text, a formatted value that moved by more than its rounding).
#include "FuzzSupport.h"
#include "base/Numbers.h"
#include "base/Regional.h"
#include "base/RuntimeError.h"
#include "base/Zintar.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace km391;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The value of f(), or the number of the RuntimeError it raised.
struct Outcome {
    std::optional<double> value;
    int error = 0;
    bool operator==(const Outcome&) const = default;
};

template <class F>
Outcome outcomeOf(F f)
{
    try {
        return Outcome{static_cast<double>(f()), 0};
    } catch (const RuntimeError& e) {
        return Outcome{std::nullopt, e.number()};
    }
}

// A mask of "0", "#" and at most one "." whose decimals a double can carry.
bool usableMask(std::string_view mask, int& decimals)
{
    decimals = 0;
    bool point = false;
    for (const char c : mask) {
        if (c == '.') {
            if (point)
                return false;
            point = true;
        } else if (c != '0' && c != '#') {
            return false;
        } else if (point) {
            ++decimals;
        }
    }
    return decimals <= 12;
}

void readAndWrite(std::string_view text)
{
    const Outcome read = outcomeOf([&] { return NumberFromText(text); });
    check(IsNumberText(text) == (read.error != ErrTypeMismatch));
    check(read.value || read.error == ErrTypeMismatch || read.error == ErrOverflow);
    // The user's separator changes nothing: ".", "," or anything else.
    for (const char* separator : {".", ",", "'"}) {
        SetLocaleInfoSource([separator](std::int32_t) { return std::string(separator); });
        check(outcomeOf([&] { return LocaleToNumber(text); }) == read);
    }
    SetLocaleInfoSource({});
    // A number text without "," reads the same as a setting (Val), which ignores what follows.
    if (read.value && text.find(',') == std::string_view::npos)
        check(outcomeOf([&] { return Val(text); }) == read);
    else
        check(outcomeOf([&] { return Val(text); }).error != ErrTypeMismatch);

    // Storing into whole-number settings: the number rounded, or refused as no number or overflow.
    const auto stored = [&](auto store, double lo, double hi) {
        const Outcome s = outcomeOf([&] { return store(text); });
        if (!read.value) {
            check(s.error == read.error);
            return;
        }
        if (s.value)
            check(*s.value >= lo && *s.value <= hi && std::fabs(*s.value - *read.value) <= 0.5);
        else
            check(s.error == ErrOverflow && (*read.value <= lo - 0.5 || *read.value >= hi + 0.5));
    };
    stored([](std::string_view t) { return ToByte(t); }, 0, 255);
    stored([](std::string_view t) { return ToInteger(t); }, -32768, 32767);
    stored([](std::string_view t) { return ToLong(t); }, -2147483648.0, 2147483647.0);

    // A number's own text reads back as the same number.
    if (read.value) {
        const std::string written = NumberText(*read.value);
        check(IsNumberText(written));
        check(NumberFromText(written) == *read.value);
        check(written.find_first_of("eE,") == std::string::npos);
    }
}

void format(std::string_view text, std::string_view mask)
{
    std::string shown;
    try {
        shown = FormatWithMask(text, mask);
    } catch (const RuntimeError& e) {
        check(e.number() == ErrTypeMismatch || e.number() == ErrOverflow || e.number() == ErrInvalidArgument);
        return;
    }
    check(LocaleFormat(text, mask) == shown);
    const double value = NumberFromText(text);
    check(FormatWithMask(value, mask) == FormatWithMask(NumberText(value), mask));
    int decimals = 0;
    if (mask.empty() || !usableMask(mask, decimals) || !IsNumberText(shown))
        return;
    // Formatting again changes nothing, and the value moved by half a unit of the last place at most.
    check(FormatWithMask(shown, mask) == shown);
    const double back = NumberFromText(shown);
    const double unit = std::pow(10.0, -decimals);
    check(std::fabs(back - value) <= unit / 2 * (1 + 1e-9) + std::fabs(value) * 1e-15);
}

void fixedWidthAndTimes(std::string_view text, std::string_view second)
{
    // A fixed-width digit string with its point put in reads through its own mask unchanged.
    const std::string digits = DigitsOnly(text).substr(0, 12);
    if (!digits.empty()) {
        const int decimals = static_cast<int>(second.size() % (digits.size() + 1));
        const std::string withPoint = InsertDecimalPoint(decimals, digits);
        const std::string mask = ZeroMask(decimals, static_cast<int>(digits.size()));
        check(mask.size() == withPoint.size());
        check(FormatWithMask(withPoint, mask) == withPoint);
        check(RemoveChar(withPoint, '.') == digits);
    }
    // Times: any text is taken without a crash; a 24-hour time goes to the 12-hour text and back.
    for (int pm = -1; pm <= 2; ++pm)
        (void)To24HourTime(text, pm);
    (void)To12HourText(text);
    if (digits.size() >= 4) {
        const std::string time = digits.substr(0, 4);
        const int hour = std::stoi(time.substr(0, 2));
        if (hour <= 23 && time[2] <= '5') {
            const std::string twelve = To12HourText(time);
            check(twelve.size() == 6 && twelve[2] == ':' && (twelve[5] == 'A' || twelve[5] == 'P'));
            check(To24HourTime(twelve.substr(0, 5), twelve[5] == 'P' ? 1 : 0) == time);
        }
    }
}

void pairs(std::string_view a, std::string_view b)
{
    const Outcome va = outcomeOf([&] { return NumberFromText(a); });
    const Outcome vb = outcomeOf([&] { return NumberFromText(b); });
    const Outcome quotient = outcomeOf([&] { return LocaleDivide(a, b); });
    if (va.value && vb.value) {
        if (quotient.value)
            check(std::isfinite(*quotient.value) && *vb.value != 0);
        else
            check(quotient.error == ErrOverflow || quotient.error == 11);
        check(LocaleInRange(*va.value, b, b) == (*va.value == *vb.value));
    } else {
        check(!quotient.value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string_view> in = fuzz::Lines(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string_view text = in[0];
    const std::string_view mask = in.size() > 1 ? in[1] : std::string_view("0.00");
    const std::string_view second = in.size() > 2 ? in[2] : std::string_view();
    readAndWrite(text);
    format(text, mask);
    fixedWidthAndTimes(text, second);
    pairs(text, second);
    return 0;
}
