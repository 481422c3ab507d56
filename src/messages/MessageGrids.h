#pragma once
// What the message and screen grids show of the document's messages, and the helpers they share.
// (How their cells show message texts and colours: widgets/CellLook.h.)
#include <string>
#include <vector>

namespace km391 {

class c3318m200;
class FlexGrid;

// One message as the message list shows it: its display text, its line ("P" for an LD message
// on the print line) and its variable list. A record that cannot be decoded (a damaged file)
// shows "?" and the fault as its text and "?" as its line, and lists no variables.
struct MsgRow {
    std::string text;
    std::string line;
    std::string varList;
};
MsgRow MsgListRow(const c3318m200& doc, const std::string& msgType, int msgNum);

// The variables of a variable list as the variable grid lists them: name and "Bit", "View Only"
// or "View/Edit" by the descriptor's marker (empty for another marker).
struct VarRow {
    std::string name;
    std::string kind;
};
std::vector<VarRow> VarListRows(const std::string& varIDStr);

// A bit message as its box shows it: the stored text without the blanks that pad it to three
// characters; leading blanks stay, so storing what is shown gives back what was stored.
std::string BitMsgShown(const std::string& stored);
// A character a bit message may hold, typed, pasted or read: codes 32-126 without the double quote.
bool IsBitMsgChar(char32_t c);
// The characters of a text that a bit message may hold.
std::string BitMsgChars(const std::string& text);
// Those characters, at most three: the bit message the text gives.
std::string BitMsgText(const std::string& text);
// What a bit message box stores: its text, blanks added to three characters.
std::string BitMsgStored(const std::string& shown);

// Sizes a grid to its columns (plus its frame) and to at least minHeight pixels.
void sizeGridToContent(FlexGrid& grid, int columnsWidth, int minHeight = 0);

} // namespace km391
