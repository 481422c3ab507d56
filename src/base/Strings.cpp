/*
 * Cuts, searches and compares byte strings by 1-based position, turning out-of-range arguments
 * into empty or shortened results. Case folding covers ASCII letters only and does not depend on
 * the locale.
 */
#include "base/Strings.h"

#include <algorithm>

namespace km391 {

std::string Mid(std::string_view s, long start, long length)
{
    // A start below 1 is raised without shortening length: Mid("abc", 0, 2) is "ab".
    if (start < 1)
        start = 1;
    const auto from = static_cast<std::size_t>(start - 1);
    if (from >= s.size() || length == 0)
        return {};
    const std::size_t count = length < 0 ? std::string_view::npos : static_cast<std::size_t>(length);
    return std::string(s.substr(from, count));
}

std::string Left(std::string_view s, long length)
{
    if (length <= 0)
        return {};
    return std::string(s.substr(0, static_cast<std::size_t>(length)));
}

std::string Right(std::string_view s, long length)
{
    if (length <= 0)
        return {};
    const auto n = std::min<std::size_t>(s.size(), static_cast<std::size_t>(length));
    return std::string(s.substr(s.size() - n));
}

long InStr(std::string_view s, std::string_view needle, long start)
{
    if (start < 1)
        start = 1;
    const auto from = static_cast<std::size_t>(start - 1);
    // A start just past the last character is still searched, so an empty needle is found there:
    // InStr("abc", "", 4) is 4.
    if (from > s.size())
        return 0;
    const auto pos = s.find(needle, from);
    return pos == std::string_view::npos ? 0 : static_cast<long>(pos) + 1;
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UCase(std::string_view s)
{
    std::string out(s);
    for (auto& c : out)
        c = AsciiUpper(c);
    return out;
}

bool CharEqualsNoCase(char a, char b)
{
    return AsciiUpper(a) == AsciiUpper(b);
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal would otherwise read past the end of a
    // shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), CharEqualsNoCase);
}

long InStrNoCase(std::string_view s, std::string_view needle, long start)
{
    // UCase keeps the length, so a position in the folded copy is also right for s.
    return InStr(UCase(s), UCase(needle), start);
}

std::string Trim(std::string_view s)
{
    // Only spaces are trimmed; tabs and line ends stay.
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    const auto e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

std::string Repeat(char c, long count)
{
    return count > 0 ? std::string(static_cast<std::size_t>(count), c) : std::string();
}

} // namespace km391
