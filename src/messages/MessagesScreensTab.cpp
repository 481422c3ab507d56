#include "messages/MessagesScreensTab.h"

#include "base/MlString.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "base/Zintar.h"
#include "document/MsgCodec.h"
#include "document/VarCatalogue.h"
#include "document/c3318m200.h"
#include "messages/MessageGrids.h"
#include "messages/frmMsgEdit.h"
#include "platform/Ansi.h"
#include "widgets/BoldFrame.h"
#include "widgets/FlexGrid.h"
#include "platform/MessageBox.h"
#include "widgets/SpinButton.h"
#include "widgets/StatusHelp.h"
#include "widgets/Globals.h"
#include "widgets/ListIndex.h"
#include "widgets/Twips.h"
#include "widgets/MainFrame.h"
#include "widgets/FocusHelp.h"
#include "widgets/CellLook.h"
#include "widgets/EntryField.h"
#include "widgets/PasteRule.h"
#include "widgets/SelectOnEntry.h"
#include "platform/ProgramColor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace km391 {
namespace {

// The frames of the left column stand 60 twips further left and are as much wider than they were
// measured (120, 4035), so the range captions fit in the program's font; their right edge is kept.
constexpr int LeftFramesLeft = 60;
constexpr int LeftFramesWidth = 4095;

struct RangeInfo {
    const char* caption;
    const char* msgType;
    int base;
    int dataRows;
    long headingId;
    const char* heading;
};

constexpr RangeInfo kRanges[MessagesScreensTab::Ranges] = {
    {"Run Message 1-8", "Run", 0, 8, 1254, "Run Msg (Click to Select)"},
    {"Run Message 9-16", "Run", 8, 8, 1254, "Run Msg (Click to Select)"},
    {"Run Message 17-24", "Run", 16, 8, 1254, "Run Msg (Click to Select)"},
    {"Ladder Diagram D1-8", "LD", 0, 8, 1255, "LD Msg (Click to Select)"},
    {"Ladder Diagram D9-16", "LD", 8, 8, 1255, "LD Msg (Click to Select)"},
    {"Password", "Password", 0, 1, 0, "Password Message"},
};

// grdMsg and grdVar columns, twips.
constexpr int kMsgNoWidth = 450;
constexpr int kMsgTextWidth = 2350;
constexpr int kMsgLineWidth = 450;
constexpr int kVarSeqWidth = 450;
constexpr int kVarKindWidth = 900;

// Selects option index of a group from code; the handler runs through the group's toggled signal
// when the selection changes.
template <std::size_t N>
void checkOption(const std::array<QRadioButton*, N>& options, int index)
{
    if (index >= 0 && index < static_cast<int>(N))
        options[static_cast<std::size_t>(index)]->setChecked(true);
}

// Runs its action at each double click on the widget it watches.
class DoubleClickAction : public QObject {
public:
    DoubleClickAction(QObject* watched, std::function<void()> action) : QObject(watched), m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            m_action();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

// A frame of the tab, its caption bold, at where in its parent.
QGroupBox* boldFrame(QWidget* parent, const char* name, const char* caption, QRect where)
{
    QGroupBox* box = MakeBoldFontFrame(parent, QString::fromLatin1(caption), QString::fromLatin1(name));
    box->setGeometry(where);
    return box;
}

// A control of a bold frame, named name: it takes the tab's type, not the caption's weight.
void plain(QWidget* control, const QString& name)
{
    control->setObjectName(name);
    control->setFont(FrameContentFont(control->parentWidget()));
}

// One option of each group is checked, also while the group is hidden.
template <std::size_t N>
void exclusive(QObject* owner, const std::array<QRadioButton*, N>& options)
{
    auto* group = new QButtonGroup(owner);
    for (QRadioButton* option : options)
        group->addButton(option);
}

} // namespace

MessagesScreensTab::MessagesScreensTab(c3318m200& document, QWidget* parent) : QWidget(parent), m_doc(document)
{
    setObjectName(QStringLiteral("MessagesScreensTab"));
    m_seams.storesAllowed = [this] { return isVisible(); };
    buildControls();
    connectHandlers();
}

MessagesScreensTab::~MessagesScreensTab() = default;

bool MessagesScreensTab::storesAllowed() const
{
    return m_seams.storesAllowed ? m_seams.storesAllowed() : isVisible();
}

// ---- Building ----

void MessagesScreensTab::buildControls()
{
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    buildRangeFrame();
    buildCurrentFrame();
    buildBitMsgFrame();
    buildDisplayFormatFrame();
    buildScreensFrame();
}

void MessagesScreensTab::buildRangeFrame()
{
    fraMsgRange = boldFrame(this, "fraMsgRange", "Message Type and Range", TabPageRect(LeftFramesLeft, 360, LeftFramesWidth, 1035));
    // Two columns of three options; a caption wider than the place measured for it widens its option
    // and moves the second column right, within the frame.
    const int rangeWidths[Ranges] = {1635, 1695, 1755, 1935, 1935, 1455};
    const int firstLeft = Twips(45);
    int firstColumnRight = Twips(1920);
    for (int i = 0; i < Ranges; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(kRanges[i].caption), fraMsgRange);
        plain(option, QStringLiteral("optMsgRange%1").arg(i));
        optMsgRange[static_cast<std::size_t>(i)] = option;
        if (i < 3)
            firstColumnRight = std::max(firstColumnRight, firstLeft + option->sizeHint().width());
    }
    const int secondLeft = std::max(Twips(1920), firstColumnRight);
    for (int i = 0; i < Ranges; ++i) {
        QRadioButton* option = optMsgRange[static_cast<std::size_t>(i)];
        const int left = i < 3 ? firstLeft : secondLeft;
        const int width = std::max(Twips(rangeWidths[i]), option->sizeHint().width());
        option->setGeometry(left, Twips(240 + 240 * (i % 3)) - 1, std::min(width, fraMsgRange->width() - left),
                            Twips(240));
    }
    exclusive(this, optMsgRange);
    optMsgRange[0]->setChecked(true);
}

void MessagesScreensTab::buildCurrentFrame()
{
    fraMsgCurr = boldFrame(this, "fraMsgCurr", "Current Messages/Variables", TabPageRect(LeftFramesLeft, 1440, LeftFramesWidth, 5115));
    const char* editCaptions[3] = {"Edit Msg", "Delete Msg", "Delete Run/LD Msg's"};
    const QRect editPlaces[3] = {TwipsRect(60, 240, 915, 315), TwipsRect(1020, 240, 1035, 315),
                                 TwipsRect(2100, 240, 1875, 315)};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(editCaptions[i]), fraMsgCurr);
        plain(button, QStringLiteral("cmdMsgEdit%1").arg(i));
        button->setGeometry(editPlaces[i]);
        cmdMsgEdit[static_cast<std::size_t>(i)] = button;
    }
    for (int i = 0; i < RangeRows; ++i) {
        auto* option = new QRadioButton(QString::number(i + 1), fraMsgCurr);
        plain(option, QStringLiteral("optMsgSel%1").arg(i));
        PlaceTwips(option, 60, 840 + 240 * i, 450, 195);
        option->setFocusPolicy(Qt::NoFocus);
        option->hide();
        optMsgSel[static_cast<std::size_t>(i)] = option;
    }
    exclusive(this, optMsgSel);
    optMsgSel[0]->setChecked(true);
    grdMsg = new FlexGrid(9, 4, fraMsgCurr);
    plain(grdMsg, QStringLiteral("grdMsg"));
    grdMsg->setTextShown(MessageTextShown);
    grdMsg->setActsOnClick(true);
    PlaceTwips(grdMsg, 405, 600, 3315, 2235);
    grdVar = new FlexGrid(VarRows + 1, 3, fraMsgCurr);
    plain(grdVar, QStringLiteral("grdVar"));
    grdVar->setActsOnClick(true);
    PlaceTwips(grdVar, 180, 2880, 3810, 2175);
}

void MessagesScreensTab::buildBitMsgFrame()
{
    fraBitOnOffMsg = boldFrame(this, "fraBitOnOffMsg", "Bit On/Off Messages", TabPageRect(LeftFramesLeft, 6600, LeftFramesWidth, 615));
    // A double click on the frame shows or hides the main window's "Data Debug" menu item.
    new DoubleClickAction(fraBitOnOffMsg, [] {
        if (MDIForm)
            MDIForm->ToggleDataDebugMenu();
    });
    const char* bitCaptions[2] = {"Bit On:", "Bit Off:"};
    const QRect bitLabels[2] = {TwipsRect(420, 300, 675, 195), TwipsRect(2100, 300, 615, 195)};
    const QRect bitBoxes[2] = {TwipsRect(1140, 240, 495, 315), TwipsRect(2760, 240, 495, 315)};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromLatin1(bitCaptions[i]), fraBitOnOffMsg);
        plain(label, QStringLiteral("lblBitMsg%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(bitLabels[i].adjusted(0, -Twips(60), 0, Twips(60)));
        lblBitMsg[static_cast<std::size_t>(i)] = label;
        auto* box = new QLineEdit(fraBitOnOffMsg);
        plain(box, QStringLiteral("txtBitMsg%1").arg(i));
        box->setAlignment(Qt::AlignCenter);
        box->setMaxLength(3);
        box->setGeometry(bitBoxes[i]);
        PastesByTheRule(box, IsBitMsgChar);
        // Before the focus watch below, so that the blanks are trimmed before the text is selected.
        SelectWholeTextOnEntry(box);
        txtBitMsg[static_cast<std::size_t>(i)] = box;
    }
}

void MessagesScreensTab::buildDisplayFormatFrame()
{
    fraDisplayFormat = boldFrame(this, "fraDisplayFormat", "Display Format", TabPageRect(4200, 6600, 6855, 615));
    cboDispFormat = MakeDropDownList(fraDisplayFormat, QStringLiteral("cboDispFormat"),
                                     {"3 Lines: Lines 1-2=0.35\", Line 3=0.12\"",
                                      "4 Lines: Lines 1-3=0.24\", Line 4=0.12\"",
                                      "4 Lines: Line 1=0.35\", Line 2=0.24\", Lines 3-4=0.12\"",
                                      "5 Lines: Line 1=0.35\", Lines 2-5=0.12\"",
                                      "5 Lines: Lines 1-2=0.24\", Lines 3-5=0.12\""});
    cboDispFormat->setFont(FrameContentFont(fraDisplayFormat));
    PlaceTwips(cboDispFormat, 1500, 240, 4695, 315);
}

void MessagesScreensTab::buildScreensFrame()
{
    fraScreens = boldFrame(this, "fraScreens", "Screen Configuration", TabPageRect(4200, 360, 6855, 6195));
    lblMaxScreenSel1 = new QLabel(QStringLiteral("View Key Screen Scroll"), fraScreens);
    plain(lblMaxScreenSel1, QStringLiteral("lblMaxScreenSel1"));
    lblMaxScreenSel1->setAlignment(Qt::AlignCenter);
    lblMaxScreenSel1->setWordWrap(true);
    // Two lines of the caption: wider than the place measured for it, within the frame.
    PlaceTwips(lblMaxScreenSel1, 180, 240, 1560, 435);
    QStringList scrolls{QStringLiteral("1")};
    for (int n = 2; n <= ScreenCount; ++n)
        scrolls << QStringLiteral("1 to %1").arg(n);
    cboViewKey = MakeDropDownList(fraScreens, QStringLiteral("cboViewKey"), scrolls);
    cboViewKey->setFont(FrameContentFont(fraScreens));
    PlaceTwips(cboViewKey, 420, 720, 915, 315);
    fraScreenNum = boldFrame(fraScreens, "fraScreenNum", "Screen Preview", TwipsRect(1800, 240, 4395, 555));
    for (int i = 0; i < ScreenCount; ++i) {
        auto* option = new QRadioButton(QString::number(i + 1), fraScreenNum);
        plain(option, QStringLiteral("optScr%1").arg(i));
        PlaceTwips(option, 120 + 540 * i, 180, 435, 315);
        optScr[static_cast<std::size_t>(i)] = option;
    }
    exclusive(this, optScr);
    optScr[0]->setChecked(true);
    grdScreen = new FlexGrid(Lines + 1, 2, fraScreens);
    plain(grdScreen, QStringLiteral("grdScreen"));
    grdScreen->setTextShown(MessageTextShown);
    grdScreen->setActsOnClick(true);
    PlaceTwips(grdScreen, 2520, 900, 1980, 2235);
    for (int i = 0; i < Lines; ++i) {
        auto* button = new QPushButton(QStringLiteral("Add/Rem Msg's"), fraScreens);
        plain(button, QStringLiteral("cmdScrLineEdit%1").arg(i));
        PlaceTwips(button, 960, 1140 + 240 * i, 1515, 250);
        cmdScrLineEdit[static_cast<std::size_t>(i)] = button;
        auto* spin = new SpinButton(fraScreens);
        plain(spin, QStringLiteral("spnMsg%1").arg(i));
        PlaceTwips(spin, 4620, 1140 + 240 * i, 315, 255);
        spnMsg[static_cast<std::size_t>(i)] = spin;
    }
    grdScrMsgs = new FlexGrid(11, 12, fraScreens);
    plain(grdScrMsgs, QStringLiteral("grdScrMsgs"));
    grdScrMsgs->setTextShown(MessageTextShown);
    grdScrMsgs->setFixedRows(2);
    grdScrMsgs->setFixedCols(0);
    grdScrMsgs->setActsOnClick(true);
    PlaceTwips(grdScrMsgs, 120, 3180, 6615, 2680);
    lblScreenCoils = new QLabel(fraScreens);
    plain(lblScreenCoils, QStringLiteral("lblScreenCoils"));
    PlaceTwips(lblScreenCoils, 120, 5880, 6615, 255);
}

void MessagesScreensTab::connectHandlers()
{
    for (int i = 0; i < Ranges; ++i)
        connect(optMsgRange[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optMsgRange_Click(i);
        });
    for (int i = 0; i < RangeRows; ++i)
        connect(optMsgSel[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optMsgSel_Click(i);
        });
    for (int i = 0; i < ScreenCount; ++i)
        connect(optScr[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optScr_Click(i);
        });
    connect(grdMsg, &FlexGrid::Click, this, [this] { grdMsg_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(cmdMsgEdit[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdMsgEdit_Click(i); });
    connect(cboDispFormat, &QComboBox::currentIndexChanged, this, [this] { cboDispFormat_Click(); });
    connect(cboViewKey, &QComboBox::currentIndexChanged, this, [this] { cboViewKey_Click(); });
    for (int i = 0; i < ScreenCount; ++i)
        WatchFocusHelp(optScr[static_cast<std::size_t>(i)], 813);
    for (int i = 0; i < Lines; ++i) {
        QPushButton* button = cmdScrLineEdit[static_cast<std::size_t>(i)];
        connect(button, &QPushButton::clicked, this, [this, i] { cmdScrLineEdit_Click(i); });
        WatchFocusHelp(button, 814, [i] { return std::to_string(i + 1); });
        SpinButton* spin = spnMsg[static_cast<std::size_t>(i)];
        connect(spin, &SpinButton::SpinUp, this, [this, i] { spnMsg_Spin(i, true); });
        connect(spin, &SpinButton::SpinDown, this, [this, i] { spnMsg_Spin(i, false); });
    }
    WatchFocusHelp(cboViewKey, 705);
    connect(grdScrMsgs, &FlexGrid::MouseUp, this, [this] { grdScrMsgs_MouseUp(); });
    connect(grdScreen, &FlexGrid::Click, this, [this] { grdScreen_Click(); });
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = txtBitMsg[static_cast<std::size_t>(i)];
        WatchFocus(box, [this, i] { txtBitMsg_GotFocus(i); }, [] { ShowStatusHelp(0); });
        // Leaving the box, or a drop into it while the user is elsewhere, stores its text and shows it as stored; a
        // command or a close box while the user is in the box (Save, a shortcut) stores the text as typed.
        EntryField::StoresAsTyped(box, [this, i] { storeBitMsg(i); }, [this, i] { showBitMsgStored(i); });
        // Typed text, a key of any keymap and an input method's text alike keep only the characters a bit message may
        // hold, each judged as itself (what the file's character set lacks is dropped, never made into "?"); the
        // box's length cuts what is pasted (widgets/PasteRule.h).
        connect(box, &QLineEdit::textEdited, this, [box](const QString& text) {
            const QString allowed = TextKeptOfPaste(text, IsBitMsgChar);
            if (allowed != text) {
                const int cursor = box->cursorPosition() - static_cast<int>(text.size() - allowed.size());
                box->setText(allowed);
                box->setModified(true);
                box->setCursorPosition(std::max(cursor, 0));
            }
        });
    }

    // Status-line help.
    for (QRadioButton* option : optMsgRange)
        WatchFocusHelp(option, 802);
    WatchFocusHelp(cmdMsgEdit[0], 811);
    WatchFocusHelp(cmdMsgEdit[1], 812);
    WatchFocusHelp(cmdMsgEdit[2], 816);
    WatchFocusHelp(cboDispFormat, 801);
}

// ---- The selection ----

int MessagesScreensTab::SelectedRange() const
{
    const int index = SelectedOptionIndex(optMsgRange);
    return index == NoOptionSelected ? 0 : index;
}

int MessagesScreensTab::SelectedRow() const
{
    const int index = SelectedOptionIndex(optMsgSel);
    return index == NoOptionSelected ? 0 : index;
}

int MessagesScreensTab::SelectedScreen() const
{
    const int index = SelectedOptionIndex(optScr);
    return index == NoOptionSelected ? 1 : index + 1;
}

std::string MessagesScreensTab::RangeMsgType(int Range)
{
    return Range >= 0 && Range < Ranges ? kRanges[Range].msgType : "";
}

int MessagesScreensTab::RangeBase(int Range)
{
    return Range >= 0 && Range < Ranges ? kRanges[Range].base : 0;
}

std::string MessagesScreensTab::SelectedMsgType() const
{
    return RangeMsgType(SelectedRange());
}

int MessagesScreensTab::SelectedMsgNum() const
{
    const int range = SelectedRange();
    return range == PasswordRange ? 1 : RangeBase(range) + SelectedRow() + 1;
}

void MessagesScreensTab::SelectMessage(int Range, int Option)
{
    checkOption(optMsgRange, Range);
    checkOption(optMsgSel, Option);
}

bool MessagesScreensTab::SelectMessage(const std::string& MsgType, int MsgNum)
{
    int range = 0;
    int option = 0;
    if (!MsgListPlace(MsgType, MsgNum, range, option))
        return false;
    SelectMessage(range, option);
    return true;
}

// ---- Message list ----

void MessagesScreensTab::LayoutMsgGrid(int RangeIndex)
{
    const RangeInfo& range = kRanges[RangeIndex];
    grdMsg->setRows(RangeIndex == PasswordRange ? 2 : RangeRows + 1);
    const int widths[4] = {kMsgNoWidth, kMsgTextWidth, kMsgLineWidth, 0};
    const std::string headings[4] = {"No.", range.headingId ? GetText(range.headingId, range.heading) : range.heading,
                                     GetText(1868, "Line"), "VarIDStr"};
    int width = 0;
    for (int col = 0; col < 4; ++col) {
        grdMsg->setColAlignment(col, Qt::AlignCenter);
        grdMsg->setCellAlignment(0, col, Qt::AlignCenter);
        grdMsg->setCellText(0, col, FromAnsi(headings[col]));
        grdMsg->setColWidth(col, Twips(widths[col]));
        width += Twips(widths[col]);
    }
    grdMsg->setRowHeight(0, Twips(270));
    grdMsg->setWordWrap(true);
    for (int row = 1; row <= range.dataRows; ++row)
        grdMsg->setCellText(row, 0, QString::number(range.base + row));
    for (int row = 1; row < grdMsg->rows(); ++row) {
        grdMsg->setCellAlignment(row, 1, Qt::AlignLeft | Qt::AlignVCenter);
        grdMsg->setCellFontName(row, 1, QString::fromLatin1(MsgTextFont));
    }
    sizeGridToContent(*grdMsg, width);
}

void MessagesScreensTab::FillMsgGrid(int RangeIndex)
{
    const RangeInfo& range = kRanges[RangeIndex];
    const std::string type = range.msgType;
    const auto fillRow = [&](int row, int n) {
        const MsgRow shown = MsgListRow(m_doc, type, n);
        grdMsg->setCellText(row, 1, FromAnsi(shown.text));
        grdMsg->setCellText(row, 2, FromAnsi(shown.line));
        grdMsg->setCellText(row, 3, FromAnsi(shown.varList));
    };
    if (RangeIndex == PasswordRange) {
        fillRow(1, 1);
        return;
    }
    for (int n = range.base + 1; n <= range.base + RangeRows; ++n)
        fillRow(n - range.base, n);
}

void MessagesScreensTab::SetMsgSelCaptions(int RangeIndex)
{
    const int lineWidth = Twips(RangeIndex == PasswordRange ? 0 : kMsgLineWidth);
    if (grdMsg->colWidth(2) != lineWidth) {
        grdMsg->setColWidth(2, lineWidth);
        sizeGridToContent(*grdMsg, grdMsg->columnsWidth());
    }
    for (int i = 1; i <= RangeRows; ++i)
        optMsgSel[static_cast<std::size_t>(i - 1)]->setText(QString::number(kRanges[RangeIndex].base + i));
    optMsgSel[0]->setChecked(true);
}

void MessagesScreensTab::LayoutVarGrid()
{
    const int nameWidth = grdMsg->colWidth(1) + grdMsg->colWidth(0) + grdMsg->colWidth(2) - Twips(kVarKindWidth);
    grdVar->move(grdMsg->x() - grdMsg->colWidth(0) / 2, grdVar->y());
    const int widths[3] = {Twips(kVarSeqWidth), nameWidth, Twips(kVarKindWidth)};
    const std::string headings[3] = {GetText(1870, "Seq."), GetText(1871, "Variable Name"),
                                     GetText(1872, "View/Edit or Bit")};
    const Qt::Alignment aligns[3] = {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter};
    int width = 0;
    for (int col = 0; col < 3; ++col) {
        grdVar->setColAlignment(col, aligns[col]);
        grdVar->setCellAlignment(0, col, Qt::AlignCenter);
        grdVar->setCellText(0, col, FromAnsi(headings[col]));
        grdVar->setColWidth(col, widths[col]);
        width += widths[col];
    }
    grdVar->setRowHeight(0, Twips(400));
    grdVar->setWordWrap(true);
    for (int row = 1; row <= VarRows; ++row)
        grdVar->setCellText(row, 0, QString::number(row));
    sizeGridToContent(*grdVar, width);
}

void MessagesScreensTab::FillVarGrid(const std::string& VarIDStr)
{
    const std::vector<VarRow> rows = VarListRows(VarIDStr);
    const int n = static_cast<int>(rows.size());
    for (int row = n + 1; row < grdVar->rows(); ++row) {
        grdVar->setCellText(row, 1, {});
        grdVar->setCellText(row, 2, {});
    }
    for (int j = 1; j <= n && j < grdVar->rows(); ++j) {
        const VarRow& var = rows[static_cast<std::size_t>(j - 1)];
        grdVar->setCellText(j, 1, FromAnsi(var.name));
        if (!var.kind.empty())
            grdVar->setCellText(j, 2, FromAnsi(var.kind));
    }
}

void MessagesScreensTab::LoadMessages()
{
    const int range = SelectedRange();
    LayoutMsgGrid(range);
    FillMsgGrid(range);
    // Row 1 becomes the selected message; its handler runs once, below, whatever was selected.
    for (QRadioButton* option : optMsgSel)
        option->blockSignals(true);
    optMsgSel[0]->setChecked(true);
    for (QRadioButton* option : optMsgSel)
        option->blockSignals(false);
    optMsgSel_Click(0);
    fraMsgCurr->setTitle(FromAnsi(GetText(1253, "Current Msg/Var's: ")) + optMsgRange[static_cast<std::size_t>(range)]->text());
    LayoutVarGrid();
    {
        // The display-format handler runs once for the document's format, also when the list showed
        // it already.
        const QSignalBlocker block(cboDispFormat);
        cboDispFormat->setCurrentIndex(m_doc.DispFormat < cboDispFormat->count() ? m_doc.DispFormat : -1);
    }
    // The format is the document's own: there is no change to confirm.
    m_formatFromDocument = true;
    cboDispFormat_Click();
    m_formatFromDocument = false;
    const std::array<const std::string*, 2> bits = {&m_doc.BitOnMsg, &m_doc.BitOffMsg};
    for (std::size_t i = 0; i < 2; ++i)
        txtBitMsg[i]->setText(FromAnsi(BitMsgShown(*bits[i])));
    FillVarGrid(ToAnsi(grdMsg->textMatrix(1, 3)));
}

void MessagesScreensTab::highlightRow(int row, bool on)
{
    for (int col = 0; col <= 2; ++col) {
        grdMsg->setCellFontBold(row, col, on);
        grdMsg->setCellForeColor(row, col, on ? ColorFromRGB(HighlightColor) : QColor());
    }
}

void MessagesScreensTab::RefreshHighlight()
{
    optMsgSel_Click(SelectedRow());
}

// ---- Event handlers ----

void MessagesScreensTab::optMsgRange_Click(int Index)
{
    if (Index < 0 || Index >= Ranges)
        return;
    LayoutMsgGrid(Index);
    FillMsgGrid(Index);
    SetMsgSelCaptions(Index);
    fraMsgCurr->setTitle(FromAnsi(GetText(1194, "Current Msg/Var's: ")) + optMsgRange[static_cast<std::size_t>(Index)]->text());
    optMsgSel_Click(0);
}

void MessagesScreensTab::optMsgSel_Click(int Index)
{
    if (Index < 0 || Index >= RangeRows)
        return;
    if (SelectedRange() == PasswordRange) {
        HighlightedMsgSel = 0;
        // The password grid has one data row.
        Index = 0;
    }
    FillVarGrid(ToAnsi(grdMsg->textMatrix(Index + 1, 3)));
    highlightRow(HighlightedMsgSel + 1, false);
    highlightRow(Index + 1, true);
    HighlightedMsgSel = Index;
}

void MessagesScreensTab::grdMsg_Click()
{
    const int row = grdMsg->row();
    if (row >= 1 && row <= RangeRows && row < grdMsg->rows())
        checkOption(optMsgSel, row - 1);
}

void MessagesScreensTab::EditMessage(const QPoint& where)
{
    const int range = SelectedRange();
    const int row = SelectedRow();
    if (const std::string why = frmMsgEdit::CannotEdit(m_doc, range, row); !why.empty()) {
        MsgBox(GetText(1458, "A message editor error has occurred.") + CrLf + CrLf + why + CrLf + CrLf +
                   "The stored message is left as it is.",
               MsgOkOnly | MsgExclamation, GetText(1461, "Message Editing Error"));
        return;
    }
    // The editor writes the edited row of the message list and the variable list after every edit.
    frmMsgEdit::ListHooks hooks;
    hooks.msgText = [this](int gridRow, const std::string& text, const std::string& varList) {
        grdMsg->setCellText(gridRow, 1, FromAnsi(text));
        grdMsg->setCellText(gridRow, 3, FromAnsi(varList));
    };
    hooks.msgLine = [this](int gridRow, const std::string& line) { grdMsg->setCellText(gridRow, 2, FromAnsi(line)); };
    hooks.varList = [this](const std::string& varList) { FillVarGrid(varList); };
    frmMsgEdit editor(m_doc, range, row, window(), std::move(hooks));
    editor.move(where);
    editor.exec();
}

void MessagesScreensTab::cmdMsgEdit_Click(int Index)
{
    switch (Index) {
    case 0: {
        grdScrMsgs->hide();
        grdScreen->hide();
        const QPoint main = MDIForm ? MDIForm->frameGeometry().topLeft() : window()->frameGeometry().topLeft();
        EditMessage(QPoint(fraMsgCurr->width() + main.x() + Twips(160), main.y() + Twips(200)));
        LoadScrMsgsGrid();
        optScr_Click(SelectedScreen() - 1);
        grdScrMsgs->show();
        grdScreen->show();
        break;
    }
    case 1: {
        const int range = SelectedRange();
        const int row = SelectedRow() + 1;
        const std::string type = RangeMsgType(range);
        const int number = range == PasswordRange ? 1 : RangeBase(range) + row;
        if (range != PasswordRange) {
            const std::string list = MsgScreensText(m_doc, type, number);
            std::string text;
            if (!list.empty()) {
                text = (list.find(',') != std::string::npos ? GetText(1169, "This message is used on screens ")
                                                             : GetText(1172, "This message is used on screen ")) +
                       list + "." + CrLf + CrLf + GetText(1170, "Delete message?");
            } else {
                text = GetText(1173, "This message is not used on screens.") + CrLf + CrLf +
                       GetText(1174, "Proceed with message delete?");
            }
            if (MsgBox(text, MsgYesNo | MsgExclamation, GetText(1171, "Message Delete")) != MsgResult::Yes)
                return;
        }
        m_doc.DeleteMessage(type, number);
        const int gridRow = range == PasswordRange ? 1 : row;
        grdMsg->setCellText(gridRow, 1, {});
        grdMsg->setCellText(gridRow, 2, QStringLiteral("0"));
        grdMsg->setCellText(gridRow, 3, {});
        for (int r = 1; r < grdVar->rows(); ++r) {
            grdVar->setCellText(r, 1, {});
            grdVar->setCellText(r, 2, {});
        }
        LoadScrMsgsGrid();
        optScr_Click(SelectedScreen() - 1);
        break;
    }
    case 2: {
        const std::string text = GetText(1175, "This command will delete all Run") + CrLf +
                                 GetText(1176, "and Ladder Diagram Messages.") + CrLf + CrLf +
                                 GetText(1177, "Proceed with Delete All Messages?");
        if (MsgBox(text, MsgYesNo | MsgExclamation, GetText(1178, "Delete Run and Ladder Messages")) != MsgResult::Yes)
            return;
        for (int i = 1; i <= 24; ++i)
            m_doc.SetRunMessage(i, BlankMsgRecord());
        for (int i = 1; i <= 16; ++i)
            m_doc.SetLD_Display(i, 1, BlankMsgRecord());
        FillMsgGrid(SelectedRange());
        LoadScrMsgsGrid();
        optScr_Click(SelectedScreen() - 1);
        if (SelectedRange() != PasswordRange)
            FillVarGrid({});
        break;
    }
    default: break;
    }
}

void MessagesScreensTab::cboDispFormat_Click()
{
    const int index = cboDispFormat->currentIndex();
    if (storesAllowed() && index >= 0) {
        const int newLines = DisplayLineCount(index);
        if (newLines != DispFormatLines && !m_formatFromDocument) {
            const int oldFormat = m_doc.DispFormat;
            std::string list;
            for (int i = 1; i <= 24; ++i)
                if (RecordLine(m_doc.RunMessage(i)) > newLines)
                    list += GetText(1150, "  Run Message ") + std::to_string(i) + CrLf;
            for (int i = 1; i <= 16; ++i)
                if (RecordLine(m_doc.LD_Display(i, 1)) > newLines)
                    list += GetText(1151, "  LD Message ") + std::to_string(i) + CrLf;
            if (!list.empty()) {
                const std::string text = GetText(1152, "The following messages are on a line number") + CrLf +
                                         GetText(1153, "that will not display in the selected display format:") +
                                         CrLf + list + CrLf + GetText(1154, "Save display format change?");
                if (MsgBox(text, MsgYesNo | MsgExclamation, GetText(1155, "Display Format Warning")) != MsgResult::Yes) {
                    // Back to the old format: the handler runs again for it and asks nothing.
                    cboDispFormat->setCurrentIndex(oldFormat < cboDispFormat->count() ? oldFormat : -1);
                    return;
                }
            }
        }
        m_doc.DispFormat = static_cast<std::uint8_t>(index);
        const int screen = SelectedScreen();
        for (int row = 0; row < grdScreen->rows(); ++row) {
            grdScreen->setCurrentCell(row, 0);
            if (row == 0) {
                grdScreen->setRowHeight(0, Twips(270));
                continue;
            }
            LoadScreenLine(screen, row, 1);
            LayoutScreenLine(row);
        }
        RefreshScreens();
    }
    DispFormatLines = DisplayLineCount(m_doc.DispFormat);
}

void MessagesScreensTab::cboViewKey_Click()
{
    const int index = cboViewKey->currentIndex();
    if (!storesAllowed() || index < 0)
        return;
    m_doc.ViewKeyScroll = static_cast<std::uint8_t>(index);
    for (int row = ScrMsgsFirstRow; row < grdScrMsgs->rows(); ++row)
        for (int col = ScrMsgsScreenCol + 1; col < grdScrMsgs->cols(); ++col)
            ShadeScrMsgsCell(row, col);
}

void MessagesScreensTab::SetViewKey(int ViewKeyScroll)
{
    cboViewKey->setCurrentIndex(ViewKeyScroll >= 0 && ViewKeyScroll < cboViewKey->count() ? ViewKeyScroll : -1);
}

// ---- Bit messages ----

void MessagesScreensTab::txtBitMsg_GotFocus(int Index)
{
    QLineEdit* box = txtBitMsg[static_cast<std::size_t>(Index)];
    // The whole text is selected by the select-on-entry rule, as the user moves into the box.
    if (const QString shown = FromAnsi(BitMsgShown(ToAnsi(box->text()))); shown != box->text())
        box->setText(shown);
    ShowStatusHelp(815, Index == 0 ? "on" : "off");
}

// The text of the box into the document, the box left as it is. A box merely entered stores nothing: the
// document keeps its text as it was.
void MessagesScreensTab::storeBitMsg(int Index)
{
    const QLineEdit* box = txtBitMsg[static_cast<std::size_t>(Index)];
    std::string& member = Index == 0 ? m_doc.BitOnMsg : m_doc.BitOffMsg;
    if (box->isModified())
        member = BitMsgStored(BitMsgText(ToAnsi(box->text())));
}

// The box's text has been stored (the box left, or a drop into it): it shows what is stored, so that leaving it
// again stores the same text.
void MessagesScreensTab::showBitMsgStored(int Index)
{
    QLineEdit* box = txtBitMsg[static_cast<std::size_t>(Index)];
    const std::string& stored = Index == 0 ? m_doc.BitOnMsg : m_doc.BitOffMsg;
    if (const QString shown = FromAnsi(BitMsgShown(stored)); shown != box->text())
        box->setText(shown);
    box->setModified(false);
}

} // namespace km391
