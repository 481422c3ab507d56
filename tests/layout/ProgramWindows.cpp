/*
 * Builds a table that pairs a name with a function opening one window, dialog or prepared ladder
 * page, and supplies the fixture that tests open them through. The helpers first put the shared
 * document, the serial link or the monitor settings into the state wanted and then create the
 * widget, so what is shown depends on that order. They read CurrentDocument and CurrentDocWindow
 * when an entry is opened, which is why ProgramWindowFixture::SetUp() has to run before any entry
 * does. openShown() looks a name up, opens and activates the window and lets pending events run;
 * closeOpened() deletes it afterwards, sparing the main and document windows.
 */
#include "layout/ProgramWindows.h"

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
#include "widgets/Twips.h"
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

#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <string>

namespace km391::test {

// GoogleTest finds this overload through the namespace of WindowEntry, so it has to stay beside
// the struct. Without it, a failing parameterized test would print the entry as raw bytes.
void PrintTo(const WindowEntry& entry, std::ostream* out)
{
    *out << entry.name;
}

namespace {

// The message editor's rulers above and below the message box share its edge lines.
const DesignedOverlaps MessageRulers = {{QStringLiteral("picMsgLength"), QStringLiteral("txtMsg")},
                                        {QStringLiteral("txtMsg"), QStringLiteral("picMsgEdit")}};

// The message editor on a ladder message printed on line P, changing a variable to the choice
// descriptor names, the variable panel shown.
QWidget* MessageEditorChoosing(frmMDI& mdi, const char* descriptor)
{
    // The two literals join before the + applies, so the text is 12 characters followed by 36
    // zeros, 48 in all. It is stored before the editor is constructed on the document.
    CurrentDocument->SetLD_Display(1, 1, "363031" "023030" + std::string(36, '0'));
    auto* editor = new frmMsgEdit(*CurrentDocument, 3, 0, &mdi);
    editor->show();
    // The descriptor goes in first, because the next line asks the panel for its group and opens
    // the frame belonging to it. Called the other way round, the frame shown would be that of the
    // group chosen earlier.
    editor->fraVarCurr->SetVarSelection(descriptor);
    editor->fraVarCurr->ShowVarFrame(editor->fraVarCurr->Group());
    editor->SetMsgVarButtons(1, 2);
    return editor;
}

// A serial dialog on a link whose port cannot be opened; the dialog owns the port and the link.
template <class Dialog, class... Args>
QWidget* OnLinkWithoutPort(frmMDI& mdi, Args... args)
{
    // The port starts without a parent because the dialog needs the link, and the link needs the
    // port, before the dialog exists. The failure is set before the link is built, so no attempt
    // to open can succeed. Handing the port to the dialog at the end completes the chain: deleting
    // the dialog deletes the port, and with it the link. Qt deletes children after the dialog's
    // own destructor body has run, so the link is still there during it.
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
    // Starts from a copy of the current intervals, so that only the closing delay changes. 600000
    // ms is ten minutes, far longer than a test looks at the dialog, and it has to be in force
    // before the dialog is shown.
    TimerIntervals intervals = Intervals();
    intervals.commCheckCloseMs = 600000;
    SetIntervals(intervals);
    auto* check = static_cast<frmCommChk*>(OnLinkWithoutPort<frmCommChk>(mdi, static_cast<const c3318m200*>(nullptr)));
    check->Tag = QStringLiteral("19200,E,7,1");
    check->show();
    settle();
    return check;
}

// A Ladder Diagram page of its own, of the tab's size, its editor started.
LadderDiagramPage* NewLadderPage()
{
    auto* page = new LadderDiagramPage(CurrentDocWindow->document(), CurrentDocWindow->tabHost(frm3318m200::TabLadder));
    // The tab is made current and events are run before the size is read, since Qt may not lay out
    // a page until its tab is shown. The editor is started after the resize, so it begins at the
    // final size.
    CurrentDocWindow->sstDocTabs->setCurrentIndex(frm3318m200::TabLadder);
    settle();
    page->resize(CurrentDocWindow->pageLadder->size());
    page->InitLadderEditor();
    return page;
}

// The Ladder Diagram tab on its own with the element panels showing one element: a contact in column 1
// or a coil in column 7 of rung 1, selected with the Pointer.
QWidget* LadderPanelsFor(const std::string& letter, const std::string& number, bool coil)
{
    c3318m200& doc = *CurrentDocument;
    const int col = coil ? 7 : 1;
    const std::string symbol = coil ? "Coil NO" : "Contact NO";
    // The cell and the rest of its rung are written to the document before the page is created and
    // drawn. For a coil the cell lies in column 7 and is encoded with 2 as the last argument; for
    // a contact, in column 1 with 1.
    SetCell(doc, col, 1, {letter, number, coil ? "34" : "25", EncodeElement(letter, symbol, coil ? 2 : 1),
                          EncodeElement(number, symbol, coil ? 2 : 1), symbol, "", "", ""});
    FillRungSpaces(doc, 1);
    auto* page = NewLadderPage();
    page->RedrawLadder();
    // The click must land in the cell just filled: column 1 gives x = 624 and column 7 gives x =
    // 4224. Press and release use the same point, so the editor sees a click and not a drag.
    const float x = static_cast<float>(600 * col + 24);
    page->editor().MouseDown(1, x, 300);
    page->editor().MouseUp(1, x, 300);
    return page;
}

// The Ladder Diagram tab while the monitor runs: the value grids filled as the start fills them from
// the unit's settings, with the longest texts each column takes, and shown.
QWidget* LadderMonitorGrids()
{
    auto* page = NewLadderPage();
    // The grids are set up before they are filled below, and the ladder is redrawn in between.
    page->InitMonitorGrids();
    page->RedrawLadder();
    MonitorSettings settings;
    // Entries 1 to 8 are filled, counting from 1; index 0 keeps its default. The text lists follow
    // the same habit, with an empty string in place 0 and the column texts from place 1 on.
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
    // Filling the grids is not relied on to make them visible, so each of the four is shown here.
    // A grid added to the page needs its own line here as well to be seen by the layout check.
    for (FlexGrid* grid : {grids.grdMonLD_A, grids.grdMonLD_C, grids.grdMonLD_T, grids.grdMonLD_R})
        grid->show();
    return page;
}

} // namespace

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
             // With the attribute on, closing the window would already delete it, and
             // closeOpened() would then delete it a second time.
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
             // The message in the document is left as it is; only the note is made visible, after
             // the editor itself has been shown.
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

void ProgramWindowFixture::SetUp()
{
    // The base fixture comes first, as the next line already uses the main window. The size is set
    // before New(), so the document window opens inside a main window of the final size. If the
    // assertion fails, GoogleTest does not run the test body, so tests can use CurrentDocWindow
    // without checking it.
    DocumentWindowFixture::SetUp();
    mdi->resize(Twips(11450), Twips(8750));
    New();
    ASSERT_NE(CurrentDocWindow, nullptr);
}

void ProgramWindowFixture::closeOpened(QWidget* window)
{
    // The window is deleted at once, not through the event loop, so the caller must not use the
    // pointer afterwards. Qt takes a deleted child off its parent's list, so the main window will
    // not delete it again. A null pointer does no harm.
    if (window != mdi.get() && window != CurrentDocWindow)
        delete window;
}

QWidget* ProgramWindowFixture::openShown(const char* name)
{
    const auto& windows = Windows();
    // Compares the text of the names, not the pointers, since the caller's literal and the one in
    // the list may lie at different addresses. The first match wins.
    const auto entry = std::find_if(windows.begin(), windows.end(),
                                    [name](const WindowEntry& window) { return std::string(window.name) == name; });
    // An unknown name marks the test as failed but does not end it, because the function has to
    // return a value. Callers therefore check for null before they go on.
    if (entry == windows.end()) {
        ADD_FAILURE() << "no window " << name;
        return nullptr;
    }
    QWidget* window = entry->open(*mdi);
    if (window == nullptr)
        return nullptr;
    // A window that does not become active is recorded as a failure, yet it is still returned, so
    // that the caller can go on to close it.
    EXPECT_TRUE(ShowActive(window));
    settle();
    return window;
}

} // namespace km391::test
