#pragma once
// How GoogleTest shows the program's texts when a check fails: a QString as its characters in quotes, "café\n", and a
// QChar as 'é', where GoogleTest would show the bytes of each character. A quote, a backslash, a line end or a tab is
// written as in C++, any other character that does not print (a control character, a surrogate alone) as \u{hex}.
// A type's printer must be the same in every file GoogleTest prints it from: every file of the window tests and of
// their support gets this header first (tests/CMakeLists.txt), through the tests' precompiled headers or, where they
// are off, as a forced include.
#include <QChar>
#include <QString>

#include <ostream>

namespace km391::test {

// One character of a text, as PrintTo shows it between the quotes given.
inline void PrintCharacter(char32_t c, char quote, std::ostream& os)
{
    switch (c) {
    case U'\\': os << "\\\\"; return;
    case U'\n': os << "\\n"; return;
    case U'\r': os << "\\r"; return;
    case U'\t': os << "\\t"; return;
    default: break;
    }
    if (c == static_cast<char32_t>(quote)) {
        os << '\\' << quote;
        return;
    }
    if (!QChar::isPrint(c)) {
        os << "\\u{" << std::hex << std::uppercase << static_cast<unsigned>(c) << std::dec << std::nouppercase << '}';
        return;
    }
    // UTF-8.
    if (c < 0x80) {
        os << static_cast<char>(c);
    } else if (c < 0x800) {
        os << static_cast<char>(0xC0 | (c >> 6)) << static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        os << static_cast<char>(0xE0 | (c >> 12)) << static_cast<char>(0x80 | ((c >> 6) & 0x3F))
           << static_cast<char>(0x80 | (c & 0x3F));
    } else {
        os << static_cast<char>(0xF0 | (c >> 18)) << static_cast<char>(0x80 | ((c >> 12) & 0x3F))
           << static_cast<char>(0x80 | ((c >> 6) & 0x3F)) << static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace km391::test

// Beside QString and QChar, where GoogleTest looks for them.
QT_BEGIN_NAMESPACE

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            km391::test::PrintCharacter(QChar::surrogateToUcs4(c, text.at(i + 1)), '"', *os);
            ++i;
        } else {
            km391::test::PrintCharacter(c.unicode(), '"', *os);
        }
    }
    *os << '"';
}

inline void PrintTo(QChar c, std::ostream* os)
{
    *os << '\'';
    km391::test::PrintCharacter(c.unicode(), '\'', *os);
    *os << '\'';
}

QT_END_NAMESPACE
