#pragma once
// Small message records for the messages and screens tests.
#include "document/MsgCodec.h"
#include "document/VarCatalogue.h"
#include "document/c3318m200.h"

#include <string>

namespace km391::test {

// A record on display line `line` ('0'-'6'), on the screens of the bit mask (bit 0 screen 1), with
// a plain text.
inline std::string Rec(char line, int screens, const std::string& text = {}, const std::string& varList = {})
{
    const char masks[2] = {"0123456789ABCDEF"[(screens >> 4) & 0xF], "0123456789ABCDEF"[screens & 0xF]};
    return TextToHex(std::string(1, line)) + TextToHex(std::string(masks, 2)) + EncodeMsgText(text, varList);
}

// A document whose run, LD and password messages are all blank (line 0, no screen).
inline void BlankAllMessages(c3318m200& doc)
{
    for (int i = 1; i <= 24; ++i)
        doc.SetRunMessage(i, BlankMsgRecord());
    for (int i = 1; i <= 16; ++i)
        doc.SetLD_Display(i, 1, BlankMsgRecord());
    doc.PasswordMsg = BlankMsgRecord();
}

// The descriptor of the first bit variable of the catalogue (three display cells).
inline std::string BitDescriptor()
{
    for (const VarCatalogueEntry& entry : VarCatalogue())
        if (entry.bit)
            return entry.descriptor();
    return {};
}

} // namespace km391::test
