#pragma once
// The screen side of the display model: which messages stand on which line of which of the unit's
// eight screens, and where they stand in the Messages/Screens tab's screen matrix (grdScrMsgs), its
// preview (grdScreen) and the screen line editor's list (grdLineMsgs).
//
// The routines keep no state: each reads the document and the grids it is given at the moment of the
// call. Routines that read a grid leave its current cell on the last cell they read.
//
// The screen matrix rows, as every reader relies on them: rows 0-1 are headings; from row 2 the
// listed messages follow without gaps (run messages 1-24, then LD messages 1-16, each only when its
// display line lies in the current display format); column 0 the type "Run" or "LD", column 1 the
// number, column 2 the text, column 3 the line, columns 4-11 "X" for screens 1-8. The first row
// whose line cell is empty ends the list.
#include "report/Report.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace km391 {

class c3318m200;
class FlexGrid;

inline constexpr int ScreenCount = 8;
static_assert(sizeof(ScreenTableRow::screens) == ScreenCount * sizeof(bool));
// First matrix row that holds a message, and the matrix column of screen 1 (screen s: s + 3).
inline constexpr int ScrMsgsFirstRow = 2;
inline constexpr int ScrMsgsScreenCol = 4;
// Font of the message texts in every grid of messages and screens.
inline constexpr const char* MsgTextFont = "Courier New";

// ---- Records ----
// The screens of a record as bits: bit 0 screen 1 ... bit 7 screen 8. A mask character that is not a
// hexadecimal digit counts as no screen; a record too short to hold the masks is on no screen.
int RecordScreens(std::string_view record);
// The record's display line 0-6, or -1 when its line character is not a digit "0"-"6" (a damaged
// record, which no screen shows).
int RecordLine(std::string_view record);
// The record with its screen masks replaced by the bits of screens (bit 0 screen 1); line and text
// are kept.
std::string RecordWithScreens(std::string_view record, int screens);
// (What the grids show of a message, a damaged one included: MsgTextShown, document/MsgCodec.h.)

// ---- Display lines and fonts ----
// Lines of display format 0-4 (3, 4, 4, 5, 5); 0 for any other format.
int DisplayLineCount(int Format);
// Nominal preview font size in points of line 0-5 in the document's display format (27, 19 or 8;
// 0 for a line the format lacks).
int LineFontSize(const c3318m200& doc, int Line);
// Font size at which Text is drawn on that preview line: the nominal size, reduced for a longer text.
int FitLineFontSize(const c3318m200& doc, int Line, std::string_view Text);

// ---- Messages and screens from the document ----
// The screens a message is on, ascending, joined by ", " ("" when none). MsgType "Run", "LD" or
// "Password" exactly; any other type gives "".
std::string MsgScreensText(const c3318m200& doc, std::string_view MsgType, int MsgNum);
// Number of the N-th message (run 1-24, then LD 1-16) on that line of that screen; MsgType becomes
// "Run" or "LD " (with a blank). Fewer than N: the last found; none: 0 and MsgType unchanged.
int NthScreenLineMsg(const c3318m200& doc, int Screen, int Line, int N, std::string& MsgType);
// Display text of a run ("Run") or LD ("LD " or "LD") message; "" for any other type.
std::string ScreenMsgText(const c3318m200& doc, std::string_view MsgType, int MsgNum);

// ---- The screen matrix ----
std::string GetScrMsgsType(FlexGrid& grdScrMsgs, int Row);
int GetScrMsgsNumber(FlexGrid& grdScrMsgs, int Row);
int GetScrMsgsLine(FlexGrid& grdScrMsgs, int Row);
// Row of the message whose type cell is exactly MsgType and number MsgNum; 0 when none.
int FindScrMsgsRow(FlexGrid& grdScrMsgs, std::string_view MsgType, int MsgNum);
// Rows on that line and marked for that screen.
int CountLineMsgs(FlexGrid& grdScrMsgs, int Line, int Screen);
// True when the line exists in the document's format and holds more than one message on the screen.
bool HasSeveralLineMsgs(const c3318m200& doc, FlexGrid& grdScrMsgs, int Line, int Screen);
// Matrix row of the message that preview line Line shows: the row the preview recorded for the
// line (grdScreen's rowData) while that row still holds the shown text on that line and screen;
// otherwise the first such row found by the shown text. 0 when none.
int PreviewLineMsgRow(FlexGrid& grdScrMsgs, FlexGrid& grdScreen, int Line, int Screen);
// Next row after StartRow on that line and screen, wrapping to the top; previous row before it,
// wrapping to the bottom. StartRow itself is never returned; 0 when there is no other row.
int NextLineMsgRow(FlexGrid& grdScrMsgs, int Line, int Screen, int StartRow);
int PrevLineMsgRow(FlexGrid& grdScrMsgs, int Line, int Screen, int StartRow);

// ---- The screen line editor's list ----
std::string GetLineMsgsType(FlexGrid& grdLineMsgs, int Row);
int GetLineMsgsNumber(FlexGrid& grdLineMsgs, int Row);

// ---- The screen table as a whole (the matrix's rows, for the printed report) ----
// (ScreenTableRow, report/Report.h)
// The rows the matrix lists for the document, in matrix order.
std::vector<ScreenTableRow> ScreenTable(const c3318m200& doc);
// The rows a filled matrix grid holds, read back from the grid (rows 2 to the first row without a
// message).
std::vector<ScreenTableRow> ScreenTableOf(FlexGrid& grdScrMsgs);

// ---- The message list's ranges ----
// The range (0-4) and row option (0-7) that show a "Run" (1-24) or "LD" (1-16) message in the
// message list; false for any other type or number.
bool MsgListPlace(std::string_view MsgType, int MsgNum, int& Range, int& Option);

} // namespace km391
