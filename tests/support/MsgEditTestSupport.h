#pragma once
// Edit buffers for the message editor tests, written as pictures: '#' stands for a variable cell
// (character 127), everything else for itself.
#include "document/MsgCodec.h"
#include "document/MsgEditBuffer.h"

#include <algorithm>
#include <string>

namespace km391::test {

inline std::string Marks(std::string picture)
{
    std::replace(picture.begin(), picture.end(), '#', VarMarkChar);
    return picture;
}

inline std::string Picture(std::string text)
{
    std::replace(text.begin(), text.end(), VarMarkChar, '#');
    return text;
}

inline MsgEditBuffer EditBox(const std::string& picture, std::string tag, int selStart = 0, int selLength = 0)
{
    MsgEditBuffer b;
    b.text = Marks(picture);
    b.tag = std::move(tag);
    b.selStart = selStart;
    b.selLength = selLength;
    return b;
}

} // namespace km391::test
