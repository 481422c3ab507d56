#pragma once
// Texts shown by id. Every call site passes the text id and the text to show;
// this edition shows the default text unchanged, spaces included, and does not look the id up.
#include <string>
#include <string_view>

namespace km391 {

inline std::string GetText(long textId, std::string_view defaultText)
{
    static_cast<void>(textId);
    return std::string(defaultText);
}

} // namespace km391
