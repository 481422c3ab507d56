// The screen side of the Messages/Screens tab: the matrix of messages against screens (grdScrMsgs).
#include "base/MlString.h"
#include "document/MsgCodec.h"
#include "document/c3318m200.h"
#include "messages/MessageGrids.h"
#include "messages/MessagesScreensTab.h"
#include "messages/frmScrLineEdit.h"
#include "platform/Ansi.h"
#include "widgets/FlexGrid.h"
#include "widgets/SpinButton.h"
#include "widgets/Globals.h"
#include "widgets/Twips.h"
#include "widgets/MainFrame.h"
#include "widgets/CellLook.h"
#include "platform/ProgramColor.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace km391 {
namespace {

constexpr int kScrMsgsCols = 12;
// Two heading rows and nine message rows; the tenth message is the first to make the grid grow.
constexpr int kScrMsgsMinRows = 11;
// Column widths in twips: type, number, text, line, then eight screens.
constexpr int kScrMsgsWidths[4] = {550, 550, 2350, 500};
constexpr int kScreenColWidth = 300;
// The grid's height as laid out: the headings and rows 2-10.
constexpr int kScrMsgsHeight = 2680;

} // namespace

// The order matters: the layout shades the rows that exist, and the matrix must be filled before
// the preview, because LoadScreenLine looks up each message's matrix row and decides from the
// matrix whether the line needs its spin button. The preview starts on screen 1 with the first
// message of each line.
void MessagesScreensTab::LoadScreens()
{
    LayoutScreenGrid();
    LayoutScrMsgsGrid();
    LoadScrMsgsGrid();
    for (int line = 1; line <= DisplayLineCount(m_doc.DispFormat); ++line)
        LoadScreenLine(1, line, 1);
}

// ---- The preview ----

void MessagesScreensTab::LayoutScreenGrid()
{
    grdScreen->setColAlignment(0, Qt::AlignCenter);
    grdScreen->setColWidth(0, Twips(500));
    grdScreen->setCellText(0, 0, FromAnsi(GetText(1869, "Line")));
    grdScreen->setColAlignment(1, Qt::AlignCenter);
    grdScreen->setColWidth(1, Twips(2400));
    grdScreen->setCellText(0, 1, FromAnsi(GetText(1278, "Screen 1 (Click to Select Msg)")));
    // The grid's width and the height of row 0 are settled before the loop, since LayoutScreenLine
    // places the line's controls from both.
    sizeGridToContent(*grdScreen, grdScreen->columnsWidth());
    grdScreen->setRowHeight(0, Twips(270));
    // Rows are laid out from the top down: the controls of a line are placed by adding up the grid
    // heights of the rows above it.
    for (int row = 1; row <= Lines; ++row) {
        grdScreen->setCellText(row, 0, QString::number(row));
        LayoutScreenLine(row);
        grdScreen->setCellAlignment(row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Every format's lines add up to the same height.
    grdScreen->resize(grdScreen->width(), grdScreen->rowsHeight() + 2 * grdScreen->frameWidth());
}

void MessagesScreensTab::LayoutScreenLine(int Line)
{
    if (Line < 1 || Line > Lines)
        return;
    // A row's height by its line's font: 27 points 750 twips, 19 points 500, 8 points 250; none for a
    // line the format does not show. The rows end where their running total in twips ends, so
    // every format's rows add up to the same pixels and the preview never needs a scroll bar.
    const auto lineTwips = [this](int line) {
        // Height 0 hides the row, and with it the line's two controls below. The -1 for an
        // unlisted font size leaves the row's height as it is and counts as nothing in the running
        // total.
        if (line > DisplayLineCount(m_doc.DispFormat))
            return 0;
        switch (LineFontSize(m_doc, line)) {
        case 8: return 250;
        case 19: return 500;
        case 27: return 750;
        default: return -1;
        }
    };
    if (lineTwips(Line) >= 0) {
        int above = 0;
        for (int line = 1; line < Line; ++line)
            above += std::max(lineTwips(line), 0);
        // With a 750 and a 250 twip line above, a third line of 250 gets Twips(1250) -
        // Twips(1000), so rounding errors do not add up from row to row.
        grdScreen->setRowHeight(Line, Twips(above + lineTwips(Line)) - Twips(above));
    }
    SpinButton* spin = spnMsg[static_cast<std::size_t>(Line - 1)];
    QPushButton* button = cmdScrLineEdit[static_cast<std::size_t>(Line - 1)];
    // The line's button and spin button stand centred on its row, no higher than the row, so the
    // controls of neighbouring small lines do not lie over each other.
    const int rowHeight = grdScreen->rowHeight(Line);
    const int buttonHeight = std::min(Twips(250), rowHeight);
    const int spinHeight = std::min(Twips(255), rowHeight);
    int top = grdScreen->y() + grdScreen->frameWidth();
    for (int row = 0; row < Line; ++row)
        top += grdScreen->rowHeight(row);
    const bool shown = rowHeight != 0;
    if (shown) {
        spin->setGeometry(grdScreen->x() + grdScreen->width() + Twips(50), top + (rowHeight - spinHeight) / 2,
                          spin->width(), spinHeight);
        button->setGeometry(grdScreen->x() - cmdScrLineEdit[0]->width() - Twips(30),
                            top + (rowHeight - buttonHeight) / 2, button->width(), buttonHeight);
    }
    // This shows the spin button for a visible row even when the line has a single message;
    // LoadScreenLine decides that afterwards, so it has to run after the layout.
    spin->setVisible(shown);
    button->setVisible(shown);
}

void MessagesScreensTab::ShowPreviewLine(int Line, const std::string& Text, int MatrixRow)
{
    grdScreen->setCurrentCell(Line, 1);
    // An emptied line keeps its former font, as there is nothing to fit. A known message with an
    // empty text still gets its size set.
    if (!Text.empty() || MatrixRow > 0) {
        grdScreen->setCellFontSize(Line, 1, FitLineFontSize(m_doc, Line, Text));
        grdScreen->setCellFontName(Line, 1, QString::fromLatin1(MsgTextFont));
    }
    grdScreen->setCellText(Line, 1, FromAnsi(Text));
    grdScreen->setRowData(Line, MatrixRow);
}

// A number of 0 or less from NthScreenLineMsg means there is no such message, and the line is
// emptied. The matrix must be up to date before the call, as both the recorded row and the spin
// button's visibility are taken from it.
void MessagesScreensTab::LoadScreenLine(int Screen, int Line, int N)
{
    std::string type;
    const int number = NthScreenLineMsg(m_doc, Screen, Line, N, type);
    if (number > 0) {
        const std::string listed = type == "Run" ? "Run" : "LD";
        ShowPreviewLine(Line, ScreenMsgText(m_doc, listed, number), FindScrMsgsRow(*grdScrMsgs, listed, number));
    } else {
        ShowPreviewLine(Line, {}, 0);
    }
    spnMsg[static_cast<std::size_t>(Line - 1)]->setVisible(HasSeveralLineMsgs(m_doc, *grdScrMsgs, Line, Screen));
}

// Writes headings, widths and shading but no messages. Row 1 gets plain screen numbers, so stars
// set by MarkScreenCoils are lost until that runs again.
void MessagesScreensTab::LayoutScrMsgsGrid()
{
    for (int row = ScrMsgsFirstRow; row < grdScrMsgs->rows(); ++row)
        for (int col = ScrMsgsScreenCol + 1; col < kScrMsgsCols; ++col)
            ShadeScrMsgsCell(row, col);
    const QString groups[2] = {FromAnsi(GetText(1279, "Message (Click to Select)")),
                               FromAnsi(GetText(1280, "Msg's by Screen (Click On/Off)"))};
    const QString headings[4] = {FromAnsi(GetText(1282, "Type")), FromAnsi(GetText(1256, "No.")),
                                 FromAnsi(GetText(1281, "Message Text")), FromAnsi(GetText(1257, "Line"))};
    int width = 0;
    grdScrMsgs->setRowHeight(0, Twips(270));
    grdScrMsgs->setWordWrap(true);
    for (int col = 0; col < kScrMsgsCols; ++col) {
        const bool screen = col >= ScrMsgsScreenCol;
        grdScrMsgs->setColAlignment(col, Qt::AlignCenter);
        // Each column of a group carries the same text, so that the merged row 0 shows one heading
        // per group.
        grdScrMsgs->setCellText(0, col, groups[screen ? 1 : 0]);
        grdScrMsgs->setCellText(1, col, screen ? QString::number(col - 3) : headings[col]);
        const int colWidth = Twips(screen ? kScreenColWidth : kScrMsgsWidths[col]);
        grdScrMsgs->setColWidth(col, colWidth);
        width += colWidth;
    }
    for (int row = ScrMsgsFirstRow; row < grdScrMsgs->rows(); ++row) {
        grdScrMsgs->setCellFontName(row, 2, QString::fromLatin1(MsgTextFont));
        grdScrMsgs->setCellAlignment(row, 2, Qt::AlignLeft | Qt::AlignVCenter);
    }
    grdScrMsgs->setMergeRow(0, true);
    grdScrMsgs->setMergeRow(1, true);
    // Room for the headings and rows 2-10, and for a scroll bar once more messages are listed.
    int height = 2 * grdScrMsgs->frameWidth();
    for (int row = 0; row < kScrMsgsMinRows; ++row)
        height += grdScrMsgs->rowHeight(row);
    grdScrMsgs->resize(width + Twips(250), std::max(height, Twips(kScrMsgsHeight)));
}

// Rebuilds the rows from the document's screen table. Old texts are cleared first because
// LoadScrMsgsMarks writes marks but does not erase any, so a row used again would keep those of
// its former message.
void MessagesScreensTab::LoadScrMsgsGrid()
{
    for (int row = ScrMsgsFirstRow; row < grdScrMsgs->rows(); ++row)
        for (int col = 0; col < kScrMsgsCols; ++col)
            grdScrMsgs->setCellText(row, col, {});
    grdScrMsgs->setRows(kScrMsgsMinRows);
    int row = ScrMsgsFirstRow;
    for (const ScreenTableRow& message : ScreenTable(m_doc)) {
        // A row added here was not there when LayoutScrMsgsGrid ran, so it needs its own shading,
        // and its alignment and font below. The tenth message goes to row 11 and raises the row
        // count to 12.
        if (row >= grdScrMsgs->rows()) {
            grdScrMsgs->setRows(row + 1);
            for (int col = ScrMsgsScreenCol + 1; col < kScrMsgsCols; ++col)
                ShadeScrMsgsCell(row, col);
        }
        grdScrMsgs->setCellText(row, 0, FromAnsi(message.type));
        grdScrMsgs->setCellText(row, 1, QString::number(message.number));
        grdScrMsgs->setCellAlignment(row, 2, Qt::AlignLeft | Qt::AlignVCenter);
        grdScrMsgs->setCellFontName(row, 2, QString::fromLatin1(MsgTextFont));
        grdScrMsgs->setCellText(row, 2, FromAnsi(message.text));
        grdScrMsgs->setCellText(row, 3, QString::number(message.line));
        LoadScrMsgsMarks(message.type, message.number, row);
        ++row;
    }
}

void MessagesScreensTab::LoadScrMsgsMarks(const std::string& MsgType, int MsgNum, int Row)
{
    const int screens = RecordScreens(MsgRecordOf(m_doc, MsgType, MsgNum));
    // Bit s stands for screen s + 1: a mask of 5 has bits 0 and 2 set and marks screens 1 and 3.
    for (int s = 0; s < ScreenCount; ++s)
        if (screens & (1 << s))
            grdScrMsgs->setCellText(Row, ScrMsgsScreenCol + s, QStringLiteral("X"));
}

// Greys the screens above ViewKeyScroll + 1: with a value of 2, columns from 7 on are grey, which
// are screens 4 to 8. A cell that is not grey gets an unset colour, which takes off earlier
// shading. The grid's current cell is left on the shaded cell.
void MessagesScreensTab::ShadeScrMsgsCell(int Row, int Col)
{
    const bool grey = Col >= m_doc.ViewKeyScroll + 5;
    grdScrMsgs->setCurrentCell(Row, Col);
    grdScrMsgs->setCellForeColor(Row, Col, grey ? ColorFromRGB(GrayCellForeColor) : QColor());
    grdScrMsgs->setCellBackColor(Row, Col, grey ? ColorFromRGB(GrayCellBackColor) : QColor());
}

// The whole mask is replaced by what the matrix row shows, so that row must already hold this
// message's marks; a screen without an exact "X" is taken off the record. LoadScrMsgsMarks is the
// reverse step.
void MessagesScreensTab::StoreMsgScreenChars(const std::string& MsgTypeStr, int MsgNum, int grdScrMsgsRow)
{
    if (MsgTypeStr != "Run" && MsgTypeStr != "LD")
        return;
    int screens = 0;
    for (int s = 0; s < ScreenCount; ++s)
        if (grdScrMsgs->textMatrix(grdScrMsgsRow, ScrMsgsScreenCol + s) == QStringLiteral("X"))
            screens |= 1 << s;
    const std::string updated = RecordWithScreens(MsgRecordOf(m_doc, MsgTypeStr, MsgNum), screens);
    if (MsgTypeStr == "Run")
        m_doc.SetRunMessage(MsgNum, updated);
    else
        m_doc.SetLD_Display(MsgNum, 1, updated);
}

void MessagesScreensTab::MarkScreenCoils()
{
    // Plain numbers are written back first, so that a star goes away once its coil is no longer in
    // the ladder.
    for (int col = ScrMsgsScreenCol; col < kScrMsgsCols; ++col)
        grdScrMsgs->setCellText(1, col, QString::number(col - 3));
    bool found = false;
    grdScrMsgs->setRedraw(false);
    for (int rung = 1; rung <= 100; ++rung) {
        if (m_doc.Elements(7, rung, 1) != "S")
            continue;
        const std::string number = m_doc.Elements(7, rung, 2);
        // A coil number outside 1-8 (a damaged file) marks no screen.
        if (number.size() != 1 || number[0] < '1' || number[0] > '8')
            continue;
        found = true;
        // Screen n has its heading in column n + 3: a coil "4" puts "4*" into column 7. Several
        // coils for one screen just write the same text again.
        grdScrMsgs->setCellText(1, number[0] - '0' + 3, FromAnsi(number + "*"));
    }
    // Drawing was held off during the scan; a way out of the loop that skips this line would leave
    // it off.
    grdScrMsgs->setRedraw(true);
    lblScreenCoils->setText(FromAnsi(found ? GetText(1197, "* Screen Coil in ladder to activate Screen.  ") +
                                                   GetText(1198, "Grayed screens not accessible by View Key.")
                                             : GetText(1199, "Grayed screens not accessible by View Key.  ") +
                                                   GetText(1200, "No Screen Coils in ladder.")));
}

// Starts each line again at its first message on the new screen, so a message reached with the
// spin buttons is no longer the one shown.
void MessagesScreensTab::optScr_Click(int Index)
{
    if (Index < 0 || Index >= ScreenCount)
        return;
    grdScreen->setCellText(0, 1, QStringLiteral("Screen %1").arg(Index + 1) +
                                     FromAnsi(GetText(1196, " (Click to Select Msg)")));
    for (int line = 1; line <= DisplayLineCount(m_doc.DispFormat); ++line)
        LoadScreenLine(Index + 1, line, 1);
}

} // namespace km391

namespace km391 {

// ---- Clicks on the matrix and the preview ----

void MessagesScreensTab::SetScreenMark(int Row, int Screen, bool On)
{
    if (Row < ScrMsgsFirstRow || Row >= grdScrMsgs->rows() || Screen < 1 || Screen > ScreenCount)
        return;
    const std::string type = GetScrMsgsType(*grdScrMsgs, Row);
    if (type != "Run" && type != "LD")
        return;
    const int number = GetScrMsgsNumber(*grdScrMsgs, Row);
    const int line = GetScrMsgsLine(*grdScrMsgs, Row);
    grdScrMsgs->setCellText(Row, ScrMsgsScreenCol + Screen - 1, On ? QStringLiteral("X") : QString());
    // The record is built from the matrix cells, so the cell has to be changed before this call.
    StoreMsgScreenChars(type, number, Row);
    if (On) {
        ShowPreviewLine(line, ScreenMsgText(m_doc, type, number), Row);
        return;
    }
    // The mark is already gone from the matrix here, so the search for another message of the line
    // works on the state after the removal.
    const int next = NextLineMsgRow(*grdScrMsgs, line, Screen, Row);
    if (next > 0)
        ShowPreviewLine(line, ScreenMsgText(m_doc, GetScrMsgsType(*grdScrMsgs, next), GetScrMsgsNumber(*grdScrMsgs, next)),
                        next);
    else
        ShowPreviewLine(line, {}, 0);
}

// The matrix comes first because the preview looks up its rows. The screen handler is called
// directly: the checked option does not change, so setChecked would not run it.
void MessagesScreensTab::RefreshScreens()
{
    LoadScrMsgsGrid();
    optScr_Click(SelectedScreen() - 1);
}

void MessagesScreensTab::grdScrMsgs_MouseUp()
{
    const int row = grdScrMsgs->row();
    const int col = grdScrMsgs->col();
    if (row < ScrMsgsFirstRow)
        return;
    const std::string type = GetScrMsgsType(*grdScrMsgs, row);
    if (type != "Run" && type != "LD")
        return;
    // The four left columns select the message; a click on a screen column toggles the mark and
    // leaves the selected message alone.
    if (col < ScrMsgsScreenCol) {
        SelectMessage(type, GetScrMsgsNumber(*grdScrMsgs, row));
        return;
    }
    const int screen = col - 3;
    const int line = GetScrMsgsLine(*grdScrMsgs, row);
    // An empty cell means the mark is to be set, any text that it is to be removed.
    SetScreenMark(row, screen, grdScrMsgs->textMatrix(row, col).isEmpty());
    // The preview always shows the clicked screen.
    if (screen != SelectedScreen())
        optScr[static_cast<std::size_t>(screen - 1)]->setChecked(true);
    // The click may have changed how many messages share the line, and without a change of screen
    // nothing else updates the spin button. The range check keeps the index inside spnMsg.
    if (line >= 1 && line <= Lines)
        spnMsg[static_cast<std::size_t>(line - 1)]->setVisible(HasSeveralLineMsgs(m_doc, *grdScrMsgs, line, screen));
}

void MessagesScreensTab::grdScreen_Click()
{
    const int line = grdScreen->row();
    // The heading row, the line number column and an empty line have no message to select.
    if (line < 1 || grdScreen->col() != 1 || grdScreen->text().isEmpty())
        return;
    const int row = PreviewLineMsgRow(*grdScrMsgs, *grdScreen, line, SelectedScreen());
    if (row > 0)
        SelectMessage(GetScrMsgsType(*grdScrMsgs, row), GetScrMsgsNumber(*grdScrMsgs, row));
}

// Steps from the matrix row now shown to the next (Up) or previous message of the same line on
// this screen. With none found the preview stays as it is; the document is not changed.
void MessagesScreensTab::spnMsg_Spin(int Index, bool Up)
{
    const int line = Index + 1;
    const int screen = SelectedScreen();
    const int shown = PreviewLineMsgRow(*grdScrMsgs, *grdScreen, line, screen);
    const int row = Up ? NextLineMsgRow(*grdScrMsgs, line, screen, shown) : PrevLineMsgRow(*grdScrMsgs, line, screen, shown);
    if (row <= 0)
        return;
    ShowPreviewLine(line, ScreenMsgText(m_doc, GetScrMsgsType(*grdScrMsgs, row), GetScrMsgsNumber(*grdScrMsgs, row)), row);
}

void MessagesScreensTab::cmdScrLineEdit_Click(int Index)
{
    frmScrLineEdit editor(*this, this);
    // Tag tells the editor its screen line, counted from 1, and is set before exec, which returns
    // only when the dialog is closed.
    editor.Tag = QString::number(Index + 1);
    // Without a main frame the tab's own window is the reference for the position.
    const QPoint main = MDIForm ? MDIForm->frameGeometry().topLeft() : window()->frameGeometry().topLeft();
    editor.move(main.x() + grdScreen->x() + fraScreens->x() - Twips(300),
                main.y() + grdScreen->y() + fraScreens->y() + Twips(250));
    editor.exec();
}

} // namespace km391
