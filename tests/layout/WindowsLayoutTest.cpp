// Every window of the program, each tab brought to the front in turn: every caption, list entry and
// grid heading is shown whole and nothing needs a scroll bar. Screenshots of each go to
// <build>/screenshots/layout/.
//
// A new window joins by one line in Windows() below: a name and how to open it, with the main window
// started and a new document open (CurrentDocument, CurrentDocWindow). Open the window without
// exec() (show it, or leave it to the check to show); a window the line creates is deleted after the
// check, the main window and the document window stay. Fill it as its own command would first, so
// that the texts checked are those the user sees.
#include "editor/DocumentWindowFixture.h"
#include "editor/LadderDiagramPage.h"
#include "editor/MessagesScreensPage.h"
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "ladder/frmElemNames.h"
#include "messages/MessagesScreensTab.h"
#include "messages/frmScrLineEdit.h"
#include "monitor/frmData.h"
#include "monitor/frmDataDebug.h"
#include "hsc/frmCntScaleCalc.h"
#include "hsc/frmHSCInputs.h"
#include "hsc/frmHSC_IO.h"
#include "hsc/frmRateScaleCalc.h"
#include "hsc/frmHSCMainCnt.h"
#include "hsc/frmHSCOutputs.h"
#include "hsc/frmHSCRate.h"
#include "hsc/frmHSCMainPresets.h"
#include "hsc/frmHSCTotBatch.h"
#include "messages/VarSelectionPanel.h"
#include "messages/frmMsgEdit.h"
#include "monitor/frmMonLDDialog.h"
#include "monitor/MonitorGrids.h"
#include "comm/MonitorSettings.h"
#include "widgets/FlexGrid.h"
#include "platform/ApplicationLook.h"
#include "platform/Printers.h"
#include "printing/frmPrintSetup.h"
#include "support/SerialPortFake.h"
#include "platform/Timing.h"
#include "serial/CommLink.h"
#include "app/frmAbout.h"
#include "serial/frmCommChk.h"
#include "serial/frmCommManual.h"
#include "serial/frmCommReceive.h"
#include "serial/frmCommSend.h"
#include "serial/frmCommSetup.h"
#include "app/frmSetupOptions.h"
#include "app/frmSplashZintar.h"
#include "support/LayoutCheck.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QFontInfo>
#include <QLabel>
#include <QListView>
#include <QScrollBar>

#include <functional>
#include <ostream>

namespace km391 {
namespace {

using test::DocumentWindowFixture;

struct WindowEntry {
    const char* name;
    std::function<QWidget*(frmMDI& mdi)> open;
    // Controls the window lays over each other on purpose.
    test::DesignedOverlaps designed = {};
};

void PrintTo(const WindowEntry& entry, std::ostream* out)
{
    *out << entry.name;
}

// The message editor's rulers above and below the message box share its edge lines.
const test::DesignedOverlaps MessageRulers = {{QStringLiteral("picMsgLength"), QStringLiteral("txtMsg")},
                                              {QStringLiteral("txtMsg"), QStringLiteral("picMsgEdit")}};

// The message editor on a ladder message printed on line P, changing a variable to the choice
// descriptor names, the variable panel shown.
QWidget* MessageEditorChoosing(frmMDI& mdi, const char* descriptor)
{
    CurrentDocument->SetLD_Display(1, 1, "363031" "023030" + std::string(36, '0'));
    auto* editor = new frmMsgEdit(*CurrentDocument, 3, 0, &mdi);
    editor->show();
    editor->fraVarCurr->SetVarSelection(descriptor);
    editor->fraVarCurr->ShowVarFrame(editor->fraVarCurr->Group());
    editor->SetMsgVarButtons(1, 2);
    return editor;
}

// A serial dialog on a link whose port cannot be opened; the dialog owns the port and the link.
template <class Dialog, class... Args>
QWidget* OnLinkWithoutPort(frmMDI& mdi, Args... args)
{
    auto* port = new FakeSerialPort;
    port->failOpen(CommErrInvalidPort, "no such port");
    auto* link = new CommLink(*port, nullptr, port);
    auto* dialog = new Dialog(*link, args..., &mdi);
    port->setParent(dialog);
    return dialog;
}

// The communication check as it looks while it searches (its longest text); it stays open.
QWidget* SearchingCommCheck(frmMDI& mdi)
{
    TimerIntervals intervals = Intervals();
    intervals.commCheckCloseMs = 600000;
    SetIntervals(intervals);
    auto* check = static_cast<frmCommChk*>(OnLinkWithoutPort<frmCommChk>(mdi, static_cast<const c3318m200*>(nullptr)));
    check->Tag = QStringLiteral("19200,E,7,1");
    check->show();
    test::settle();
    return check;
}

// The Ladder Diagram tab on its own with the element panels showing one element: a contact in column 1
// or a coil in column 7 of rung 1, selected with the Pointer.
QWidget* LadderPanelsFor(const std::string& letter, const std::string& number, bool coil)
{
    c3318m200& doc = *CurrentDocument;
    const int col = coil ? 7 : 1;
    const std::string symbol = coil ? "Coil NO" : "Contact NO";
    SetCell(doc, col, 1, {letter, number, coil ? "34" : "25", EncodeElement(letter, symbol, coil ? 2 : 1),
                          EncodeElement(number, symbol, coil ? 2 : 1), symbol, "", "", ""});
    FillRungSpaces(doc, 1);
    auto* page = new LadderDiagramPage(CurrentDocWindow->document(), CurrentDocWindow->tabHost(frm3318m200::TabLadder));
    CurrentDocWindow->sstDocTabs->setCurrentIndex(frm3318m200::TabLadder);
    test::settle();
    page->resize(CurrentDocWindow->pageLadder->size());
    page->InitLadderEditor();
    page->RedrawLadder();
    const float x = static_cast<float>(600 * col + 24);
    page->editor().MouseDown(1, x, 300);
    page->editor().MouseUp(1, x, 300);
    return page;
}

// The Ladder Diagram tab while the monitor runs: the value grids filled as the start fills them from
// the unit's settings, with the longest texts each column takes, and shown.
QWidget* LadderMonitorGrids()
{
    auto* page = new LadderDiagramPage(CurrentDocWindow->document(), CurrentDocWindow->tabHost(frm3318m200::TabLadder));
    CurrentDocWindow->sstDocTabs->setCurrentIndex(frm3318m200::TabLadder);
    test::settle();
    page->resize(CurrentDocWindow->pageLadder->size());
    page->InitLadderEditor();
    page->InitMonitorGrids();
    page->RedrawLadder();
    MonitorSettings settings;
    for (std::size_t i = 1; i <= 8; ++i) {
        settings.MonTimerUnits[i] = 2;
        settings.MonTimerData[i] = {"", "9959", "3"};
        settings.MonCounterPresets[i] = "9999";
        settings.MonCompData[i] = {"", "% (In14)", "<=", "% (Constant)", "99"};
        settings.MonRTCData[i] = {"", "On and Off Days", "WE", "12:59P", "WE", "12:59P"};
    }
    MonitorGrids& grids = page->grids();
    grids.writeTimers(settings);
    grids.writeCounters(settings);
    grids.writeComparators(settings);
    grids.writeClocks(settings);
    for (FlexGrid* grid : {grids.grdMonLD_A, grids.grdMonLD_C, grids.grdMonLD_T, grids.grdMonLD_R})
        grid->show();
    return page;
}

const std::vector<WindowEntry>& Windows()
{
    static const std::vector<WindowEntry> windows = {
        {"MainWindow", [](frmMDI& mdi) -> QWidget* { return &mdi; }},
        {"Document", [](frmMDI&) -> QWidget* { return CurrentDocWindow; }},
        {"SetupOptions", [](frmMDI& mdi) -> QWidget* { return new frmSetupOptions(CurrentDocWindow->tmrBackup, &mdi); }},
        {"About", [](frmMDI& mdi) -> QWidget* { return new frmAbout(&mdi); }},
        {"Splash", [](frmMDI&) -> QWidget* { return new frmSplashZintar; }},
        {"Print", [](frmMDI& mdi) -> QWidget* { return new frmPrintSetup(Printers(), &mdi); }},
        {"LadderDataDisplay", [](frmMDI&) -> QWidget* { return new frmData(CurrentDocWindow); }},
        {"DataDebug", [](frmMDI& mdi) -> QWidget* {
             auto* window = new frmDataDebug(&mdi);
             window->setAttribute(Qt::WA_DeleteOnClose, false);  // the check deletes it
             return window;
         }},
        {"ScreenLineEditor", [](frmMDI& mdi) -> QWidget* {
             MessagesScreensTab& tab = *CurrentDocWindow->pageMessages->messages;
             auto* editor = new frmScrLineEdit(tab, &mdi);
             editor->Tag = QStringLiteral("4");  // the factory messages: three on line 4 of screen 1
             return editor;
         }},
        {"CommSend", [](frmMDI& mdi) { return OnLinkWithoutPort<frmCommSend>(mdi); }},
        {"CommReceive", [](frmMDI& mdi) { return OnLinkWithoutPort<frmCommReceive>(mdi); }},
        {"CommCheck", SearchingCommCheck},
        {"CommManual", [](frmMDI& mdi) { return OnLinkWithoutPort<frmCommManual>(mdi); }},
        {"CommSetup", [](frmMDI& mdi) { return OnLinkWithoutPort<frmCommSetup>(mdi); }},
        {"HscMainCounter", [](frmMDI& mdi) -> QWidget* { return new frmHSCMainCnt(*CurrentDocument, &mdi); }},
        {"HscRate", [](frmMDI& mdi) -> QWidget* { return new frmHSCRate(*CurrentDocument, &mdi); }},
        {"HscOutputs", [](frmMDI& mdi) -> QWidget* { return new frmHSCOutputs(*CurrentDocument, &mdi); }},
        {"HscIOOverview", [](frmMDI& mdi) -> QWidget* { return new frmHSC_IO(*CurrentDocument, nullptr, &mdi); }},
        {"CountScaleCalculator", [](frmMDI& mdi) -> QWidget* { return new frmCntScaleCalc(*CurrentDocument, nullptr, &mdi); }},
        {"RateScaleCalculator", [](frmMDI& mdi) -> QWidget* { return new frmRateScaleCalc(*CurrentDocument, nullptr, &mdi); }},
        {"HscMainPresets", [](frmMDI& mdi) -> QWidget* { return new frmHSCMainPresets(*CurrentDocument, &mdi); }},
        {"HscTotalizerBatch", [](frmMDI& mdi) -> QWidget* { return new frmHSCTotBatch(*CurrentDocument, &mdi); }},
        {"HscInputs", [](frmMDI& mdi) -> QWidget* { return new frmHSCInputs(*CurrentDocument, &mdi); }},
        {"ElementNames", [](frmMDI& mdi) -> QWidget* { return new frmElemNames(*CurrentDocument, QStringLiteral("I"), &mdi); }},
        {"ElementNamesPara", [](frmMDI& mdi) -> QWidget* { return new frmElemNames(*CurrentDocument, QStringLiteral("P"), &mdi); }},
        {"LadderPanelsInput", [](frmMDI&) { return LadderPanelsFor("I", "15", false); }},
        {"LadderPanelsButton", [](frmMDI&) { return LadderPanelsFor("B", "10", false); }},
        {"LadderPanelsOutputCoil", [](frmMDI&) { return LadderPanelsFor("K", "8", true); }},
        {"LadderPanelsHscCoil", [](frmMDI&) { return LadderPanelsFor("H", "7", true); }},
        {"LadderPanelsCounterCoil", [](frmMDI&) { return LadderPanelsFor("C", "8", true); }},
        {"LadderPanelsMemory", [](frmMDI&) { return LadderPanelsFor("M", "16", false); }},
        {"LadderFunctionComparator", [](frmMDI&) { return LadderPanelsFor("A", "1", false); }},
        {"LadderFunctionClock", [](frmMDI&) { return LadderPanelsFor("R", "1", false); }},
        {"LadderFunctionTimerCoil", [](frmMDI&) { return LadderPanelsFor("T", "1", true); }},
        {"LadderFunctionDisplayCoil", [](frmMDI&) { return LadderPanelsFor("D", "1", true); }},
        {"LadderFunctionCounter", [](frmMDI&) { return LadderPanelsFor("C", "1", false); }},
        {"LadderMonitorGrids", [](frmMDI&) { return LadderMonitorGrids(); }},
        {"MessageEditor", [](frmMDI& mdi) -> QWidget* { return new frmMsgEdit(*CurrentDocument, 0, 0, &mdi); }, MessageRulers},
        // The variable panel with its widest choices: the main counter's 17 subgroups, the outputs'
        // and the HSC coils' numbers with their texts, and the inputs in four columns.
        // A message longer than its line: the note on the smaller font shows.
        {"MessageEditorTooLong", [](frmMDI& mdi) -> QWidget* {
             auto* editor = new frmMsgEdit(*CurrentDocument, 0, 0, &mdi);
             editor->show();
             editor->lblMsgTooLong->show();
             return editor;
         }, MessageRulers},
        {"MessageEditorMainCounter", [](frmMDI& mdi) { return MessageEditorChoosing(mdi, "1B3741"); }, MessageRulers},
        {"MessageEditorOutputs", [](frmMDI& mdi) { return MessageEditorChoosing(mdi, "1B3137"); }, MessageRulers},
        {"MessageEditorCoilH", [](frmMDI& mdi) { return MessageEditorChoosing(mdi, "014338"); }, MessageRulers},
        {"MessageEditorInputs", [](frmMDI& mdi) { return MessageEditorChoosing(mdi, "014531"); }, MessageRulers},
        {"MessageEditorClocks", [](frmMDI& mdi) { return MessageEditorChoosing(mdi, "1B3932"); }, MessageRulers},
        {"MonitorStart", [](frmMDI& mdi) -> QWidget* { return new frmMonLDDialog(CurrentDocWindow, &mdi); }},
    };
    return windows;
}

class WindowLayout : public DocumentWindowFixture, public ::testing::WithParamInterface<WindowEntry> {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        mdi->resize(Twips(11450), Twips(8750));
        New();
        ASSERT_NE(CurrentDocWindow, nullptr);
    }
};

TEST_P(WindowLayout, ShowsEveryCaptionWholeWithoutScrolling)
{
    QWidget* window = GetParam().open(*mdi);
    ASSERT_NE(window, nullptr);
    test::expectLayoutWhole(window, QString::fromLatin1(GetParam().name), GetParam().designed);
    if (window != mdi.get() && window != CurrentDocWindow)
        delete window;
}

INSTANTIATE_TEST_SUITE_P(AllWindows, WindowLayout, ::testing::ValuesIn(Windows()),
                         [](const ::testing::TestParamInfo<WindowEntry>& info) { return std::string(info.param.name); });

// The check measures with the program's own font, whatever the platform plugin.
TEST(LayoutFont, IsTheApplicationFont)
{
    const QFontInfo info(QApplication::font());
    EXPECT_EQ(info.family(), QString::fromLatin1(ApplicationFontFamily));
    EXPECT_EQ(info.pointSize(), ApplicationFontPoints);
}

// The check itself finds what it is meant to find.
TEST(LayoutCheck, FindsCutCaptionsCutListsAndScrolling)
{
    QWidget window;
    window.setFixedSize(200, 100);
    auto* label = new QLabel(QStringLiteral("Terminating Character"), &window);
    label->setGeometry(0, 0, 40, 20);
    auto* list = new QComboBox(&window);
    list->addItems({QStringLiteral("Para. Set 1 Only"), QStringLiteral("Current Para. Set")});
    list->setGeometry(0, 30, 60, 22);
    auto* edge = new QLabel(QStringLiteral("Out 9 (K9)"), &window);
    edge->setGeometry(180, 60, 80, 20);
    window.show();
    test::settle();
    const QStringList problems = test::LayoutProblems(&window);
    EXPECT_EQ(problems.filter(QStringLiteral("Terminating Character")).size(), 1) << problems.join('\n').toStdString();
    EXPECT_EQ(problems.filter(QStringLiteral("list entry cut")).size(), 2) << problems.join('\n').toStdString();
    EXPECT_EQ(problems.filter(QStringLiteral("cut by the edge")).size(), 1) << problems.join('\n').toStdString();

    label->setGeometry(0, 0, 150, 20);
    list->setGeometry(0, 30, 150, 22);
    edge->setGeometry(100, 60, 80, 20);
    EXPECT_EQ(test::LayoutProblems(&window), QStringList());
}

// Controls side by side must not lie over each other (a frame included) unless the window names the
// pair, and an option stays inside its frame, under the border and clear of the title.
TEST(LayoutCheck, FindsControlsOverEachOtherAndOptionsOnTheirFrame)
{
    QWidget window;
    window.setFixedSize(320, 160);
    auto* frame = new QGroupBox(QStringLiteral("Screen Preview"), &window);
    frame->setObjectName(QStringLiteral("fraPreview"));
    frame->setGeometry(0, 0, 200, 80);
    auto* onTitle = new QRadioButton(QStringLiteral("1"), frame);
    onTitle->setGeometry(4, 0, 40, 14);
    auto* onBorder = new QRadioButton(QStringLiteral("2"), frame);
    onBorder->setGeometry(150, 66, 40, 14);  // on the bottom border, inside the box
    auto* inside = new QRadioButton(QStringLiteral("3"), frame);
    inside->setGeometry(60, 30, 40, 14);
    auto* button = new QPushButton(QStringLiteral("Start"), &window);
    button->setObjectName(QStringLiteral("cmdStart"));
    button->setGeometry(180, 10, 100, 30);
    window.show();
    test::settle();
    const QStringList problems = test::LayoutProblems(&window);
    const auto count = [&](const QString& text) { return problems.filter(text).size(); };
    EXPECT_EQ(count(QStringLiteral("\"1\": lies over the title of QGroupBox fraPreview")), 1) << problems.join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("\"2\": crosses the border of QGroupBox fraPreview")), 1) << problems.join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("\"3\"")), 0) << problems.join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("QGroupBox fraPreview: lies over QPushButton cmdStart")), 1)
        << problems.join('\n').toStdString();
    // Named as designed, the pair passes; the options do not.
    const QStringList designed =
        test::LayoutProblems(&window, {{QStringLiteral("cmdStart"), QStringLiteral("fraPreview")}});
    EXPECT_EQ(designed.filter(QStringLiteral("lies over QPushButton")).size(), 0) << designed.join('\n').toStdString();
    EXPECT_EQ(designed.size(), 2) << designed.join('\n').toStdString();

    onTitle->move(4, 24);
    onBorder->move(150, 50);
    button->move(210, 10);
    EXPECT_EQ(test::LayoutProblems(&window), QStringList());
}

// A drop-down list of up to 13 entries opens with all of them in view.
TEST(LayoutCheck, DropDownListsOpenWithThirteenEntriesInView)
{
    QWidget window;
    auto* list = new QComboBox(&window);
    for (int i = 0; i < DropDownVisibleItems; ++i)
        list->addItem(QStringLiteral("Entry %1").arg(i + 1));
    window.show();
    test::settle();
    EXPECT_GE(list->maxVisibleItems(), DropDownVisibleItems);
    list->showPopup();
    test::settle();
    EXPECT_FALSE(list->view()->verticalScrollBar()->isVisible());
    list->hidePopup();
}

} // namespace
} // namespace km391
