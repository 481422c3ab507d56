#pragma once
// Shared text, number and time routines of the program.
//
// Character comparisons of CountChar, FindCharFromEnd, RemoveChar and ReplaceChar ignore the case of
// ASCII letters ("a" matches "A"); texts are Windows-1252 byte strings and positions count from 1.
#include <string>
#include <string_view>
#include <type_traits>

namespace km391 {

// Mask of Digits zeros with a point before the last Decimals of them: ZeroMask(2, 6) is "0000.00",
// ZeroMask(0, 3) "000", ZeroMask(5, 5) ".00000". Decimals is clamped to 0..Digits, a negative Digits
// counts as 0.
std::string ZeroMask(int decimals, int digits);

// Text with "." before its last Decimals characters: InsertDecimalPoint(2, "999999") is "9999.99".
// Decimals 0 or less leaves the text as it is; more than the text's length puts the point first.
std::string InsertDecimalPoint(int decimals, std::string_view text);

// Number of characters of text equal to ch.
int CountChar(std::string_view text, char ch);

// 1-based position of the n-th ch counted from the end, or 0 when text has fewer than n of them
// (or n is below 1).
int FindCharFromEnd(std::string_view text, char ch, int n);

// True when the day exists in the month (1-12). The year is not known here, so 29 February is accepted:
// refusing a real leap day would be worse than accepting it in another year. A month outside 1-12, or a
// day below 1 or above 31, gives False.
bool DayValidForMonth(int month, int day);

// A 12-hour time "HHMM" (or "HH:MM"; the hour is the first two characters, the minutes the last two)
// with pm 0 (AM) or 1 (PM) as the four-character 24-hour time: ("1200", 0) -> "0000",
// ("0130", 1) -> "1330", ("1230", 1) -> "1230". An hour above 12 or below 0, or another pm value, gives "".
std::string To24HourTime(std::string_view time, int pm);

// A 24-hour time "HHMM" (or "HH:MM") as "hh:mm" followed by "A" or "P": "0000" -> "12:00A",
// "0930" -> "09:30A", "1200" -> "12:00P", "1745" -> "05:45P". A negative hour gives "".
std::string To12HourText(std::string_view time);

// Waits the given number of seconds while the event pump (PumpEvents) keeps the user interface alive.
// The wait is measured on the monotonic clock (MonotonicNow, so midnight and changes of the wall clock do
// not matter) and lasts at least the given time; between two passes of the pump it idles for at most
// 10 ms so it does not keep a processor busy. Seconds of 0 or less run the pump once and return.
// Event handlers (timers, serial input, user input) may run inside the wait.
void Delay(double seconds);

namespace detail {
template <typename T>
bool IsOptionChecked(const T& option)
{
    if constexpr (std::is_pointer_v<T>)
        return option != nullptr && IsOptionChecked(*option);
    else if constexpr (requires { option.isChecked(); })
        return static_cast<bool>(option.isChecked());
    else if constexpr (requires { option->isChecked(); })
        return static_cast<bool>(option) && static_cast<bool>(option->isChecked());
    else
        return static_cast<bool>(option);
}
} // namespace detail

// Index (from 0) of the first chosen option of a group, or 9999 when none is chosen. The group is any
// range of options: bools (std::vector<bool>, std::array<bool, N>), objects with isChecked() (option
// buttons), or pointers to them (a null pointer counts as not chosen).
inline constexpr int NoOptionSelected = 9999;

template <typename Options>
int SelectedOptionIndex(const Options& options)
{
    int index = 0;
    for (const auto& option : options) {
        if (detail::IsOptionChecked(option))
            return index;
        ++index;
    }
    return NoOptionSelected;
}

// Text without every character equal to ch: RemoveChar("12.50", '.') is "1250".
std::string RemoveChar(std::string_view text, char ch);

// The characters "0" to "9" of text, in order.
std::string DigitsOnly(std::string_view text);

// Text with every character equal to ch replaced by replacement (which may be empty or longer).
std::string ReplaceChar(std::string_view text, char ch, std::string_view replacement);

// Text with its character at 1-based position pos replaced by replacement:
// ReplaceCharAt("abcdef", "XY", 3) is "abXYdef". A pos outside 1..length leaves the text as it is.
std::string ReplaceCharAt(std::string_view text, std::string_view replacement, int pos);

} // namespace km391
