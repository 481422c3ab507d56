#pragma once
// Texts travel as Windows-1252 byte strings; widgets want QString. These convert between the two.
#include <QString>

#include <string>
#include <string_view>

namespace km391 {

QString FromAnsi(std::string_view text);
// Characters without a Windows-1252 code become "?".
std::string ToAnsi(const QString& text);

} // namespace km391
