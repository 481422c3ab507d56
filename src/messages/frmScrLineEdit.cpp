/*
 * Fills a modal grid with the messages that the tab's screen matrix holds for one display line,
 * and passes clicks on it back to the tab. Showing the dialog runs Form_Activate, which builds the
 * caption, lays the grid out and copies the matching matrix rows, so Tag must be set first. A
 * click is then handled from the grid's own cells: their type and number identify the message for
 * the tab, whose matrix and document hold the lasting state.
 */
#include "messages/frmScrLineEdit.h"

#include "base/MlString.h"
#include "document/c3318m200.h"
#include "messages/MessageGrids.h"
#include "messages/MessagesScreensTab.h"
#include "messages/modScreens.h"
#include "platform/Ansi.h"
#include "widgets/FlexGrid.h"
#include "widgets/SpinButton.h"
#include "widgets/StatusHelp.h"
#include "widgets/Twips.h"
#include "widgets/FocusHelp.h"
#include "widgets/CellLook.h"

#include <QPushButton>

namespace km391 {
namespace {

constexpr int kCols = 4;
constexpr int kMinRows = 6;
// Twips per column; they add up to 4450, and the 250 added in LayoutLineMsgsGrid makes the 4700 of
// the finished grid.
constexpr int kWidths[kCols] = {500, 500, 2350, 1100};
constexpr int kGridLeft = 60;

} // namespace

frmScrLineEdit::frmScrLineEdit(MessagesScreensTab& tab, QWidget* parent) : QDialog(parent), m_tab(tab)
{
    setObjectName(QStringLiteral("frmScrLineEdit"));
    setWindowTitle(QStringLiteral("Screen Line Editor"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    grdLineMsgs = new FlexGrid(kMinRows, kCols, this);
    grdLineMsgs->setObjectName(QStringLiteral("grdLineMsgs"));
    grdLineMsgs->setTextShown(MessageTextShown);
    grdLineMsgs->setFixedRows(2);
    grdLineMsgs->setFixedCols(0);
    grdLineMsgs->setActsOnClick(true);
    cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));

    // The grid as laid out (4700 twips with its border) decides the dialog's width.
    LayoutLineMsgsGrid();
    const int gridWidth = grdLineMsgs->width();
    grdLineMsgs->setGeometry(Twips(kGridLeft), Twips(60), gridWidth, Twips(2190));
    // The wider of two limits wins: the grid with its 60-twip margins comes to 120 + 4700 = 4820
    // twips, more than the 4785 minimum.
    const int clientWidth = std::max(Twips(4785) - 8, Twips(kGridLeft) * 2 + gridWidth);
    cmdDone->setGeometry(clientWidth - Twips(4785 - 3660) + 2, Twips(2340), Twips(1035), Twips(375));
    setFixedSize(clientWidth, Twips(2340 + 375 + 90));

    connect(cmdDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(grdLineMsgs, &FlexGrid::MouseUp, this, [this] { grdLineMsgs_MouseUp(); });
    WatchFocusHelp(cmdDone, 5000);
}

frmScrLineEdit::~frmScrLineEdit() = default;

int frmScrLineEdit::Line() const
{
    // An empty or non-numeric Tag gives 0, which the range check in grdLineMsgs_MouseUp keeps from
    // being used as an index.
    return Tag.toInt();
}

int frmScrLineEdit::Screen() const
{
    return m_tab.SelectedScreen();
}

void frmScrLineEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmScrLineEdit::done(int result)
{
    ShowStatusHelp(0);
    QDialog::done(result);
}

void frmScrLineEdit::Form_Activate()
{
    setWindowTitle(FromAnsi(GetText(1583, "Add/Remove Msg's:  Screen ") + std::to_string(Screen()) +
                            GetText(1584, "  Line ") + std::to_string(Line())));
    LayoutLineMsgsGrid();
    FillLineMsgsGrid();
}

void frmScrLineEdit::LayoutLineMsgsGrid()
{
    const QString groups[kCols] = {QStringLiteral("Message (Click to Select)"), QStringLiteral("Message (Click to Select)"),
                                   QStringLiteral("Message (Click to Select)"), QStringLiteral("Active Msg's")};
    const QString headings[kCols] = {FromAnsi(GetText(1282, "Type")), QStringLiteral("No."),
                                     QStringLiteral("Message Text"), QStringLiteral("(Click On/Off)")};
    int width = 0;
    grdLineMsgs->setWordWrap(true);
    grdLineMsgs->setRowHeight(0, Twips(270));
    for (int col = 0; col < kCols; ++col) {
        grdLineMsgs->setColAlignment(col, Qt::AlignCenter);
        grdLineMsgs->setCellText(0, col, groups[col]);
        grdLineMsgs->setColWidth(col, Twips(kWidths[col]));
        width += Twips(kWidths[col]);
        grdLineMsgs->setCellText(1, col, headings[col]);
    }
    // Comes after the column loop because it overrides that loop's centring for the message text.
    for (int row = 2; row < grdLineMsgs->rows(); ++row) {
        grdLineMsgs->setCellFontName(row, 2, QString::fromLatin1(MsgTextFont));
        grdLineMsgs->setCellAlignment(row, 2, Qt::AlignLeft | Qt::AlignVCenter);
    }
    grdLineMsgs->setMergeRow(0, true);
    grdLineMsgs->setMergeRow(1, true);
    sizeGridToContent(*grdLineMsgs, width + Twips(250) - 2 * grdLineMsgs->frameWidth());
}

void frmScrLineEdit::FillLineMsgsGrid()
{
    FlexGrid& matrix = *m_tab.grdScrMsgs;
    const int line = Line();
    const int screen = Screen();
    int next = 2;
    for (int r = ScrMsgsFirstRow; r < matrix.rows(); ++r) {
        const std::string type = GetScrMsgsType(matrix, r);
        // Has to precede the line lookup: reading the number of an empty line cell throws.
        if (type.empty())
            break;
        if (GetScrMsgsLine(matrix, r) != line)
            continue;
        // The fifth message has next = 6 and takes a six-row grid to seven; a row added here
        // missed the layout pass, hence the font and alignment set again below.
        if (next >= grdLineMsgs->rows())
            grdLineMsgs->setRows(next + 1);
        const int number = GetScrMsgsNumber(matrix, r);
        grdLineMsgs->setCellText(next, 0, FromAnsi(type));
        grdLineMsgs->setCellText(next, 1, QString::number(number));
        grdLineMsgs->setCellFontName(next, 2, QString::fromLatin1(MsgTextFont));
        grdLineMsgs->setCellAlignment(next, 2, Qt::AlignLeft | Qt::AlignVCenter);
        grdLineMsgs->setCellText(next, 2, FromAnsi(ScreenMsgText(m_tab.document(), type, number)));
        // Screen 3 is read from matrix column 4 + 3 - 1 = 6. Messages not on the screen are listed
        // too, with a blank mark, so that they can be switched on.
        grdLineMsgs->setCellText(next, 3, matrix.textMatrix(r, ScrMsgsScreenCol + screen - 1) == QStringLiteral("X")
                                              ? QStringLiteral("X")
                                              : QString());
        ++next;
    }
}

void frmScrLineEdit::grdLineMsgs_MouseUp()
{
    // Row and column are taken first because GetLineMsgsType and GetLineMsgsNumber move the grid's
    // current cell to columns 0 and 1.
    const int row = grdLineMsgs->row();
    const int col = grdLineMsgs->col();
    const int line = Line();
    const int screen = Screen();
    if (row >= 2) {
        const std::string type = GetLineMsgsType(*grdLineMsgs, row);
        if (type == "Run" || type == "LD") {
            const int number = GetLineMsgsNumber(*grdLineMsgs, row);
            if (col <= 2) {
                m_tab.SelectMessage(type, number);
            } else if (col == 3) {
                // Editor rows are filtered by line, so the matrix row has to be found by type and
                // number.
                const int matrixRow = FindScrMsgsRow(*m_tab.grdScrMsgs, type, number);
                const bool on = grdLineMsgs->textMatrix(row, col).isEmpty();
                grdLineMsgs->setCellText(row, col, on ? QStringLiteral("X") : QString());
                if (on)
                    grdLineMsgs->setCol(2);  // the message just put on the screen: its text
                m_tab.SetScreenMark(matrixRow, screen, on);
            }
        }
    }
    // Runs after the toggle because it counts marks in the matrix: a second message switched on
    // makes the count 2 and shows the line's spin button. spnMsg counts from 0, lines from 1.
    if (line >= 1 && line <= MessagesScreensTab::Lines)
        m_tab.spnMsg[static_cast<std::size_t>(line - 1)]->setVisible(
            HasSeveralLineMsgs(m_tab.document(), *m_tab.grdScrMsgs, line, screen));
}

} // namespace km391
