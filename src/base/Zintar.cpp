/*
 * Collects helpers for entry and display texts: number masks, dates, clock times and single
 * characters, along with a wait that keeps events moving. The text functions build new strings and
 * leave their input alone. Character matching ignores ASCII case through CharEqualsNoCase.
 */
#include "base/Zintar.h"

#include "base/Clock.h"
#include "base/Numbers.h"
#include "base/Strings.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace km391 {
namespace {

// The hour in the first two characters of a time, as the entry checks and the document write it.
int hourOf(std::string_view time)
{
    // Val gives 0 for text that is no number and stops at the first foreign character, so "1:30"
    // yields 1. Two characters cannot exceed the Integer range.
    return ToInteger(Val(Left(time, 2)));
}

std::string twoDigits(int value)
{
    std::string text = std::to_string(value);
    if (value >= 0 && value < 10)
        text.insert(text.begin(), '0');
    return text;
}

} // namespace

std::string ZeroMask(int decimals, int digits)
{
    // digits counts the places on both sides of the point: 2 decimals of 5 digits give "000.00".
    // It is raised to 0 first because std::clamp needs an upper bound not below the lower one.
    digits = std::max(digits, 0);
    decimals = std::clamp(decimals, 0, digits);
    if (decimals == 0)
        return Repeat('0', digits);
    return Repeat('0', digits - decimals) + "." + Repeat('0', decimals);
}

std::string InsertDecimalPoint(int decimals, std::string_view text)
{
    if (decimals <= 0)
        return std::string(text);
    const auto length = static_cast<long>(text.size());
    // For 2 decimals, "12345" splits after 3 characters into "123.45"; a text shorter than
    // decimals gets the point in front.
    const long before = std::max(0L, length - decimals);
    return Left(text, before) + "." + Mid(text, before + 1);
}

int CountChar(std::string_view text, char ch)
{
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [ch](char c) { return CharEqualsNoCase(c, ch); }));
}

int FindCharFromEnd(std::string_view text, char ch, int n)
{
    if (n < 1)
        return 0;
    int found = 0;
    for (std::size_t i = text.size(); i > 0; --i) {
        // found rises only on a match, since the right side of && is skipped otherwise. For
        // "a.b.c" and n = 2 the result is 2, counted from the start.
        if (CharEqualsNoCase(text[i - 1], ch) && ++found == n)
            return static_cast<int>(i);
    }
    return 0;
}

bool DayValidForMonth(int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    if (day <= 29)
        return true;  // 29 February included: no year is known here
    if (month == 2)
        return false;
    if (day == 30)
        return true;
    return month != 4 && month != 6 && month != 9 && month != 11;
}

std::string To24HourTime(std::string_view time, int pm)
{
    const int hour = hourOf(time);
    const std::string minutes = Right(time, 2);
    if (hour < 0 || hour > 12)
        return {};
    // Twelve is the hour that breaks the plain addition: "1230" becomes "0030" in the morning and
    // stays "1230" in the afternoon, while "0130" becomes "1330".
    if (pm == 0)
        return (hour == 12 ? std::string("00") : twoDigits(hour)) + minutes;
    if (pm == 1)
        return hour == 12 ? Left(time, 2) + minutes : twoDigits(hour + 12) + minutes;
    return {};
}

std::string To12HourText(std::string_view time)
{
    const int hour = hourOf(time);
    const std::string minutes = Right(time, 2);
    if (hour < 0)
        return {};
    // Midnight is written as 12: "0030" gives "12:30A", and "1330" gives "01:30P" further down.
    if (hour == 0)
        return std::string("12:") + minutes + "A";
    if (hour < 12)
        return Left(time, 2) + ":" + minutes + "A";
    if (hour == 12)
        return Left(time, 2) + ":" + minutes + "P";
    return twoDigits(hour - 12) + ":" + minutes + "P";
}

void Delay(double seconds)
{
    using namespace std::chrono;
    constexpr MonotonicDuration longestIdle = duration_cast<MonotonicDuration>(milliseconds(10));
    // A NaN or a huge wait must not make the duration arithmetic overflow: a day is the longest wait.
    const double clamped = std::isnan(seconds) ? 0.0 : std::min(seconds, 86400.0);
    const MonotonicTime end = MonotonicNow() + duration_cast<MonotonicDuration>(duration<double>(clamped));
    for (;;) {
        // Runs before the time check, so events are pumped once even for a zero or negative wait.
        PumpEvents();
        const MonotonicTime now = MonotonicNow();
        if (now >= end)
            return;
        // Idles at most 10 ms so that events are pumped regularly, and no longer than the time
        // left so that the last idle aims at the end.
        IdleFor(std::min(longestIdle, end - now));
    }
}

std::string RemoveChar(std::string_view text, char ch)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (!CharEqualsNoCase(c, ch))
            out.push_back(c);
    return out;
}

std::string DigitsOnly(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            out.push_back(c);
    return out;
}

std::string ReplaceChar(std::string_view text, char ch, std::string_view replacement)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The inserted replacement is not scanned again, so it may contain ch itself.
        if (CharEqualsNoCase(c, ch))
            out.append(replacement);
        else
            out.push_back(c);
    }
    return out;
}

std::string ReplaceCharAt(std::string_view text, std::string_view replacement, int pos)
{
    if (pos < 1 || pos > static_cast<int>(text.size()))
        return std::string(text);
    // The replacement may have any length: "abc" with "XY" at 2 gives "aXYc", and an empty one
    // deletes the character.
    return Left(text, pos - 1) + std::string(replacement) + Mid(text, pos + 1);
}

} // namespace km391
