#pragma once
// Texts travel as Windows-1252 byte strings; widgets want QString. These convert between the two.
#include <QString>

#include <string>
#include <string_view>

namespace km391 {

QString FromAnsi(std::string_view text);
// Characters without a Windows-1252 code become "?".
std::string ToAnsi(const QString& text);
// A printable character (not a control character) that has a Windows-1252 code: what a text of the file may hold
// beyond the printable ASCII characters ("é", "ß", "€"). Other scripts and emoji have none.
bool IsAnsiPrintable(char32_t c);

// File paths are not such texts: a path keeps the file system's own bytes (UTF-8 here) from the dialog
// or the command line to every file call, and is converted only to reach Qt or to be shown (a box that
// names a path takes it as it is: MsgBoxWithPaths).
QString FromPath(std::string_view path);
std::string ToPath(const QString& path);

} // namespace km391
