#pragma once
// Byte-string helpers with 1-based positions that never throw on positions past the end.
#include <string>
#include <string_view>

namespace km391 {

// The line break of the texts this program makes: its boxes, labels and logs, and the lines of the
// document files it writes (frames to the unit end with a lone CR). A "\r\n" spelled out elsewhere
// converts such a text to or from Qt's "\n", or finds the lines in one.
inline const std::string CrLf = "\r\n";

// The printable ASCII characters, codes 32 to 126: the characters a text of the program takes (a name, a summary
// line, a message, a bit message, a command to the unit). Any other code is dropped where it is typed or pasted.
constexpr bool IsPrintableAscii(unsigned int code)
{
    return code >= 32 && code <= 126;
}

// A decimal digit, 0 to 9.
constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A blank inside a line: a space or a tab.
constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Characters from 1-based position start; length npos means to the end.
std::string Mid(std::string_view s, long start, long length = -1);
std::string Left(std::string_view s, long length);
std::string Right(std::string_view s, long length);
// 1-based position of needle in s at or after start, 0 when absent.
long InStr(std::string_view s, std::string_view needle, long start = 1);
// Case-free (ASCII letters) comparisons.
char AsciiUpper(char c);
std::string UCase(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool CharEqualsNoCase(char a, char b);
long InStrNoCase(std::string_view s, std::string_view needle, long start = 1);
std::string Trim(std::string_view s);
std::string Repeat(char c, long count);

} // namespace km391
