/*
 * Turns stored message data into what the message grids show, and edited text back into its stored
 * form. MsgListRow builds one list row from the document and VarListRows splits a variable list
 * into named rows. The bit message helpers filter text to three characters, pad it for storage and
 * trim it for display.
 */
#include "messages/MessageGrids.h"

#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "document/MsgCodec.h"
#include "document/VarCatalogue.h"
#include "document/c3318m200.h"
#include "messages/modScreens.h"
#include "widgets/FlexGrid.h"

#include <algorithm>

namespace km391 {

// A record that fails to decode still gives a row: a line already read is kept, otherwise "?" is
// shown, and the variable list is empty. Subscript errors are passed on, as is any error from
// MsgTextShown, which runs before the try.
MsgRow MsgListRow(const c3318m200& doc, const std::string& msgType, int msgNum)
{
    MsgRow row;
    row.text = MsgTextShown(doc, msgType, msgNum);
    try {
        row.line = MsgLineChar(MsgRecordOf(doc, msgType, msgNum));
        if (msgType == "LD" && row.line == "6")
            row.line = "P";
        row.varList = MsgVarList(doc, msgType, msgNum);
    } catch (const RuntimeError& error) {
        if (error.number() == ErrSubscriptOutOfRange)
            throw;
        if (row.line.empty())
            row.line = "?";
        row.varList.clear();
    }
    return row;
}

std::vector<VarRow> VarListRows(const std::string& varIDStr)
{
    std::vector<VarRow> rows;
    // A tail shorter than six characters is dropped: 14 characters give two rows.
    for (std::size_t at = 0; at + 6 <= varIDStr.size(); at += 6) {
        const std::string descriptor = varIDStr.substr(at, 6);
        const std::string marker = descriptor.substr(0, 2);
        rows.push_back({VarName(descriptor), marker == "01"   ? "Bit"
                                             : marker == "02" ? "View Only"
                                             : marker == "1B" ? "View/Edit"
                                                              : ""});
    }
    return rows;
}

std::string BitMsgShown(const std::string& stored)
{
    const auto last = stored.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : stored.substr(0, last + 1);
}

bool IsBitMsgChar(char32_t c)
{
    return IsPrintableAscii(c) && c != U'"';
}

std::string BitMsgChars(const std::string& text)
{
    std::string kept;
    for (char c : text) {
        if (IsBitMsgChar(static_cast<unsigned char>(c)))
            kept += c;
    }
    return kept;
}

std::string BitMsgText(const std::string& text)
{
    // Filtering comes before the cut so that refused characters use up no place: A"BCD gives ABC,
    // not AB.
    return BitMsgChars(text).substr(0, 3);
}

std::string BitMsgStored(const std::string& shown)
{
    std::string stored = shown;
    if (stored.size() < 3)
        stored.resize(3, ' ');
    return stored;
}

void sizeGridToContent(FlexGrid& grid, int columnsWidth, int minHeight)
{
    const int frame = 2 * grid.frameWidth();
    // The height only grows to minHeight; a taller grid keeps its own.
    grid.resize(columnsWidth + frame, std::max(minHeight, grid.height()));
}

} // namespace km391
