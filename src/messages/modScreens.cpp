/*
 * Decodes message records into display line and screen bits, and finds messages by line and screen
 * either in the document or in the tab's matrix grid. A record starts with two hexadecimal digits
 * for the line character and two each for the masks of screens 5-8 and 1-4; the text follows.
 * ScreenTable turns records into rows, while ScreenTableOf reads such rows back from a grid. The
 * counting and stepping routines compare cell texts and rely on rows without gaps, as a blank line
 * cell ends the list.
 */
#include "messages/modScreens.h"

#include "base/Hex.h"
#include "base/RuntimeError.h"
#include "document/MsgCodec.h"
#include "document/c3318m200.h"
#include "platform/Ansi.h"
#include "widgets/FlexGrid.h"

#include <QString>

namespace km391 {
namespace {

// The type and number columns are shared with the screen line editor's list, so moving them here
// affects both grids.
constexpr int kTypeCol = 0;
constexpr int kNumberCol = 1;
constexpr int kTextCol = 2;
constexpr int kLineCol = 3;

// Value of the hexadecimal digit character written as the two record digits at pos; 0 (no screen)
// when they are missing or name no hexadecimal digit.
int maskAt(std::string_view record, std::size_t pos)
{
    if (record.size() < pos + 2)
        return 0;
    const int high = HexDigitValue(record[pos]);
    const int low = HexDigitValue(record[pos + 1]);
    if (high < 0 || low < 0)
        return 0;
    // The digits are decoded twice: "41" gives code 65, the character A, whose value is 10.
    const int value = HexDigitValue(static_cast<char>(high * 16 + low));
    return value < 0 ? 0 : value;
}

// The two record digits of a mask value 0-15: the code of its upper-case hexadecimal digit.
std::string maskDigits(int value)
{
    const char digit = HexDigitChar(value);
    return TextToHex(std::string_view(&digit, 1));
}

bool onScreen(std::string_view record, int screen)
{
    // The range test comes first because screen 0 would shift by a negative count. Screen 3 tests
    // bit value 4.
    return screen >= 1 && screen <= ScreenCount && (RecordScreens(record) & (1 << (screen - 1))) != 0;
}

// A grid cell's number; a cell that is not a number is a type mismatch.
int cellNumber(const QString& text, const char* what)
{
    bool ok = false;
    // Blanks around the number are accepted, but an empty cell fails, so callers test for the end
    // of the list before they ask for a number.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw RuntimeError(ErrTypeMismatch, std::string("The ") + what + " cell \"" + ToAnsi(text) + "\" is not a number.");
    return value;
}

// A cell's text or number, leaving the grid's current cell on it.
std::string cellTextAt(FlexGrid& grid, int row, int col)
{
    grid.setCurrentCell(row, col);
    return ToAnsi(grid.textMatrix(row, col));
}

int cellNumberAt(FlexGrid& grid, int row, int col, const char* what)
{
    grid.setCurrentCell(row, col);
    return cellNumber(grid.textMatrix(row, col), what);
}

QString lineText(int line)
{
    return QString::number(line);
}

bool qualifies(FlexGrid& grid, int row, const QString& line, int screen)
{
    // Text comparison against the exact line number and an exact "X"; the screen must be 1-8, as
    // it is turned into a column unchecked.
    return grid.textMatrix(row, kLineCol) == line &&
           grid.textMatrix(row, ScrMsgsScreenCol + screen - 1) == QStringLiteral("X");
}

// Screens of a mask value as "1, 2, 4" from the given first screen number.
std::string screenList(int mask, int firstScreen)
{
    std::string list;
    // Mask 11 has bits 0, 1 and 3 set, which from first screen 5 gives "5, 6, 8".
    for (int bit = 0; bit < 4; ++bit) {
        if ((mask & (1 << bit)) == 0)
            continue;
        if (!list.empty())
            list += ", ";
        list += std::to_string(firstScreen + bit);
    }
    return list;
}

} // namespace

// ---- Records ----

int RecordScreens(std::string_view record)
{
    // The later digits hold screens 1-4 and the earlier ones 5-8. A record starting "313234" has
    // masks 2 and 4, giving 4 + 32 = 36: screens 3 and 6.
    return maskAt(record, 4) | (maskAt(record, 2) << 4);
}

int RecordLine(std::string_view record)
{
    if (record.size() < 2 || HexDigitValue(record[0]) < 0 || HexDigitValue(record[1]) < 0)
        return -1;
    const int code = HexDigitValue(record[0]) * 16 + HexDigitValue(record[1]);
    return code >= '0' && code <= '6' ? code - '0' : -1;
}

std::string RecordWithScreens(std::string_view record, int screens)
{
    if (record.size() < 6)
        return std::string(record);
    // Writes the upper four bits first, matching RecordScreens: 36 gives "32" and "34". Bits above
    // the eighth are dropped.
    return std::string(record.substr(0, 2)) + maskDigits((screens >> 4) & 0xF) + maskDigits(screens & 0xF) +
           std::string(record.substr(6));
}

// ---- Display lines and fonts ----

int DisplayLineCount(int Format)
{
    switch (Format) {
    case 0: return 3;
    case 1:
    case 2: return 4;
    case 3:
    case 4: return 5;
    // Zero lines makes ScreenTable list nothing and HasSeveralLineMsgs answer false for lines from
    // 1.
    default: return 0;
    }
}

int LineFontSize(const c3318m200& doc, int Line)
{
    // Points by the characters a line holds: 7 -> 27, 10 -> 19, 21 -> 8.
    switch (LineCapacity(doc, Line)) {
    case 7: return 27;
    case 10: return 19;
    case 21: return 8;
    default: return 0;
    }
}

int FitLineFontSize(const c3318m200& doc, int Line, std::string_view Text)
{
    const auto length = Text.size();
    // On a 27-point line nine characters drop to 19 and eleven to 8. A line the format lacks has
    // nominal size 0 and still gets 8.
    switch (LineFontSize(doc, Line)) {
    case 27: return length <= 7 ? 27 : length <= 10 ? 19 : 8;
    case 19: return length <= 10 ? 19 : 8;
    default: return 8;
    }
}

// ---- Messages and screens from the document ----

std::string MsgScreensText(const c3318m200& doc, std::string_view MsgType, int MsgNum)
{
    if (MsgType != "Run" && MsgType != "LD" && MsgType != "Password")
        return {};
    const int screens = RecordScreens(MsgRecordOf(doc, MsgType, MsgNum));
    const std::string first = screenList(screens & 0xF, 1);
    const std::string second = screenList(screens >> 4, 5);
    // The separator is added only when both halves have screens, so none is left dangling.
    if (!first.empty() && !second.empty())
        return first + ", " + second;
    return first + second;
}

int NthScreenLineMsg(const c3318m200& doc, int Screen, int Line, int N, std::string& MsgType)
{
    int found = 0;
    int count = 0;
    // Stops once count reaches N, and count carries on into the LD loop: with two run matches, N =
    // 3 gives the first LD match. N below 1 finds nothing.
    for (int i = 1; i <= 24 && count < N; ++i) {
        const std::string record = doc.RunMessage(i);
        if (RecordLine(record) == Line && onScreen(record, Screen)) {
            found = i;
            ++count;
            MsgType = "Run";
        }
    }
    for (int i = 1; i <= 16 && count < N; ++i) {
        const std::string record = doc.LD_Display(i, 1);
        if (RecordLine(record) == Line && onScreen(record, Screen)) {
            found = i;
            ++count;
            // ScreenMsgText accepts this form with the blank; MsgScreensText and MsgListPlace do
            // not and need plain "LD".
            MsgType = "LD ";
        }
    }
    return found;
}

std::string ScreenMsgText(const c3318m200& doc, std::string_view MsgType, int MsgNum)
{
    if (MsgType == "Run")
        return MsgTextShown(doc, "Run", MsgNum);
    if (MsgType == "LD " || MsgType == "LD")
        return MsgTextShown(doc, "LD", MsgNum);
    return {};
}

// ---- The screen matrix ----

std::string GetScrMsgsType(FlexGrid& grdScrMsgs, int Row)
{
    return cellTextAt(grdScrMsgs, Row, kTypeCol);
}

int GetScrMsgsNumber(FlexGrid& grdScrMsgs, int Row)
{
    return cellNumberAt(grdScrMsgs, Row, kNumberCol, "message number");
}

int GetScrMsgsLine(FlexGrid& grdScrMsgs, int Row)
{
    return cellNumberAt(grdScrMsgs, Row, kLineCol, "line");
}

int FindScrMsgsRow(FlexGrid& grdScrMsgs, std::string_view MsgType, int MsgNum)
{
    const QString type = FromAnsi(MsgType);
    const QString number = QString::number(MsgNum);
    for (int row = ScrMsgsFirstRow; row < grdScrMsgs.rows(); ++row) {
        const QString cellType = grdScrMsgs.textMatrix(row, kTypeCol);
        if (!cellType.isEmpty() && cellType == type && grdScrMsgs.textMatrix(row, kNumberCol) == number)
            return row;
    }
    return 0;
}

int CountLineMsgs(FlexGrid& grdScrMsgs, int Line, int Screen)
{
    const QString line = lineText(Line);
    int count = 0;
    for (int row = ScrMsgsFirstRow; row < grdScrMsgs.rows(); ++row) {
        if (grdScrMsgs.textMatrix(row, kLineCol).isEmpty())
            break;
        if (qualifies(grdScrMsgs, row, line, Screen))
            ++count;
    }
    return count;
}

bool HasSeveralLineMsgs(const c3318m200& doc, FlexGrid& grdScrMsgs, int Line, int Screen)
{
    if (Line > DisplayLineCount(doc.DispFormat))
        return false;
    return CountLineMsgs(grdScrMsgs, Line, Screen) > 1;
}

int PreviewLineMsgRow(FlexGrid& grdScrMsgs, FlexGrid& grdScreen, int Line, int Screen)
{
    grdScreen.setCurrentCell(Line, 1);
    const QString shown = grdScreen.text();
    const QString line = lineText(Line);
    // Line, screen and text must all agree. Two messages may share a text, which is why the
    // recorded row is tried before the search.
    const auto matches = [&](int row) {
        return qualifies(grdScrMsgs, row, line, Screen) && grdScrMsgs.textMatrix(row, kTextCol) == shown;
    };
    // The row the preview recorded, while it still holds what the line shows.
    const long long kept = grdScreen.rowData(Line);
    if (kept >= ScrMsgsFirstRow && kept < grdScrMsgs.rows() && matches(static_cast<int>(kept)))
        return static_cast<int>(kept);
    for (int row = ScrMsgsFirstRow; row < grdScrMsgs.rows(); ++row) {
        if (grdScrMsgs.textMatrix(row, kLineCol).isEmpty())
            break;
        if (matches(row))
            return row;
    }
    return 0;
}

int NextLineMsgRow(FlexGrid& grdScrMsgs, int Line, int Screen, int StartRow)
{
    const QString line = lineText(Line);
    // With matches in rows 3, 5 and 9, a start at 5 gives 9 and a start at 9 wraps to 3.
    for (int row = StartRow + 1; row < grdScrMsgs.rows(); ++row) {
        if (grdScrMsgs.textMatrix(row, kLineCol).isEmpty())
            break;
        if (qualifies(grdScrMsgs, row, line, Screen))
            return row;
    }
    for (int row = ScrMsgsFirstRow; row < StartRow && row < grdScrMsgs.rows(); ++row) {
        if (grdScrMsgs.textMatrix(row, kLineCol).isEmpty())
            return 0;
        if (qualifies(grdScrMsgs, row, line, Screen))
            return row;
    }
    return 0;
}

int PrevLineMsgRow(FlexGrid& grdScrMsgs, int Line, int Screen, int StartRow)
{
    const QString line = lineText(Line);
    // A StartRow beyond the grid is pulled back to the last row.
    for (int row = std::min(StartRow - 1, grdScrMsgs.rows() - 1); row >= ScrMsgsFirstRow; --row) {
        if (grdScrMsgs.textMatrix(row, kLineCol).isEmpty())
            break;
        if (qualifies(grdScrMsgs, row, line, Screen))
            return row;
    }
    // Blank rows below the list are skipped rather than ending the search, since this pass comes
    // up from the bottom; a blank line cell never qualifies.
    for (int row = grdScrMsgs.rows() - 1; row > StartRow && row >= ScrMsgsFirstRow; --row) {
        if (qualifies(grdScrMsgs, row, line, Screen))
            return row;
    }
    return 0;
}

// ---- The screen line editor's list ----

std::string GetLineMsgsType(FlexGrid& grdLineMsgs, int Row)
{
    return cellTextAt(grdLineMsgs, Row, kTypeCol);
}

int GetLineMsgsNumber(FlexGrid& grdLineMsgs, int Row)
{
    return cellNumberAt(grdLineMsgs, Row, kNumberCol, "message number");
}

// ---- The screen table ----

std::vector<ScreenTableRow> ScreenTable(const c3318m200& doc)
{
    std::vector<ScreenTableRow> rows;
    const int lines = DisplayLineCount(doc.DispFormat);
    const auto add = [&](const char* type, int number, const std::string& record) {
        const int line = RecordLine(record);
        if (line < 1 || line > lines)
            return;
        ScreenTableRow row;
        row.type = type;
        row.number = number;
        row.text = ScreenMsgText(doc, type, number);
        row.line = line;
        const int screens = RecordScreens(record);
        for (int s = 0; s < ScreenCount; ++s)
            row.screens[static_cast<std::size_t>(s)] = (screens & (1 << s)) != 0;
        rows.push_back(std::move(row));
    };
    for (int n = 1; n <= 24; ++n)
        add("Run", n, doc.RunMessage(n));
    for (int n = 1; n <= 16; ++n)
        add("LD", n, doc.LD_Display(n, 1));
    return rows;
}

std::vector<ScreenTableRow> ScreenTableOf(FlexGrid& grdScrMsgs)
{
    std::vector<ScreenTableRow> rows;
    for (int r = ScrMsgsFirstRow; r < grdScrMsgs.rows(); ++r) {
        ScreenTableRow row;
        // The type is tested before number and line are read, because those throw on the blank row
        // that ends the list.
        row.type = GetScrMsgsType(grdScrMsgs, r);
        if (row.type.empty())
            break;
        row.number = GetScrMsgsNumber(grdScrMsgs, r);
        row.text = ToAnsi(grdScrMsgs.textMatrix(r, kTextCol));
        row.line = GetScrMsgsLine(grdScrMsgs, r);
        for (int s = 0; s < ScreenCount; ++s)
            row.screens[static_cast<std::size_t>(s)] =
                grdScrMsgs.textMatrix(r, ScrMsgsScreenCol + s) == QStringLiteral("X");
        rows.push_back(std::move(row));
    }
    return rows;
}

// ---- The message list's ranges ----

bool MsgListPlace(std::string_view MsgType, int MsgNum, int& Range, int& Option)
{
    if (MsgType == "Run" && MsgNum >= 1 && MsgNum <= 24) {
        // Ranges hold eight messages each: run 17 gives range 16 / 8 = 2 and option 0.
        Range = (MsgNum - 1) / 8;
        Option = (MsgNum - 1) % 8;
        return true;
    }
    if (MsgType == "LD" && MsgNum >= 1 && MsgNum <= 16) {
        // Ranges 0-2 are taken by the run messages: LD 10 gives 3 + 9 / 8 = 4, option 1.
        Range = 3 + (MsgNum - 1) / 8;
        Option = (MsgNum - 1) % 8;
        return true;
    }
    // Range and Option are left unchanged.
    return false;
}

} // namespace km391
