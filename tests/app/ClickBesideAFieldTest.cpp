// A click on what cannot take the focus (a page, a frame, a label, a window's background) leaves the focus,
// the caret and the selection where they were, in every window: the text a Tab selected is still selected,
// so what the user types next replaces it, and the control never loses the focus for a moment.
#include "editor/DocumentWindowFixture.h"
#include "editor/GeneralPage.h"
#include "editor/HscConfigurationPage.h"
#include "editor/LadderDiagramPage.h"
#include "editor/MessagesScreensPage.h"
#include "editor/ParameterSetsPage.h"
#include "editor/SummaryInfoPage.h"
#include "app/frmSetupOptions.h"
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "hsc/frmCntScaleCalc.h"
#include "hsc/frmHSCInputs.h"
#include "hsc/frmHSCMainCnt.h"
#include "hsc/frmHSCMainPresets.h"
#include "hsc/frmHSCOutputs.h"
#include "hsc/frmHSCRate.h"
#include "hsc/frmHSCTotBatch.h"
#include "hsc/frmRateScaleCalc.h"
#include "ladder/ElementPanels.h"
#include "ladder/LDFuncPanel.h"
#include "ladder/LadderEditor.h"
#include "ladder/LadderWidgets.h"
#include "messages/MessagesScreensTab.h"
#include "messages/frmMsgEdit.h"
#include "monitor/frmDataDebug.h"
#include "serial/CommLink.h"
#include "serial/frmCommManual.h"
#include "serial/frmCommReceive.h"
#include "serial/frmCommSend.h"
#include "serial/frmCommSetup.h"
#include "support/SerialPortFake.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km391 {
namespace {

// Counts the times a control loses the focus.
class FocusLosses : public QObject {
public:
    // The control does not own the counter. Qt drops an event filter when the filter object is
    // destroyed, so either of the two may go first.
    explicit FocusLosses(QWidget* control) { control->installEventFilter(this); }
    int count = 0;

protected:
    // A loss followed at once by a return of the focus still sends FocusOut, so it raises the
    // count, although QApplication::focusWidget() names the same control before and after.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            ++count;
        // The event goes on to the control, which behaves as it would without the counter.
        return false;
    }
};

// A point where a click falls on widget itself and on none of its children or of the controls over it,
// searched from the bottom up (below the last control of a page, the empty part of a frame or a dialog).
std::optional<QPoint> emptyPointOf(QWidget* widget)
{
    const QWidget* window = widget->window();
    // The window is asked rather than the widget's own children, so that a sibling lying over
    // widget is noticed too. childAt never returns the window it is called on; for a window,
    // nullptr therefore means that the click falls on its background.
    const auto fallsOnWidget = [&](QPoint at) {
        return window == widget ? widget->childAt(at) == nullptr : window->childAt(widget->mapTo(window, at)) == widget;
    };
    // The centre needs no room around it: a label less than 8 pixels high would give the scan
    // below no row at all.
    if (qobject_cast<QLabel*>(widget) != nullptr && fallsOnWidget(widget->rect().center()))
        return widget->rect().center();
    // The scan keeps 4 pixels off the edges and goes in steps of 3. In a widget 100 high and 50
    // wide, the rows are 96, 93 and so on up to 6, and the columns 4 to 43. A gap narrower than a
    // step can be missed.
    for (int y = widget->height() - 4; y >= 4; y -= 3)
        for (int x = 4; x < widget->width() - 4; x += 3)
            if (fallsOnWidget({x, y}))
                return QPoint(x, y);
    // The caller asserts on the result, so a widget covered all over ends the test instead of
    // having one of its children clicked.
    return std::nullopt;
}

class ClickBesideAField : public test::DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        New();
        // A fatal failure here keeps the test body from running, which uses Window() without a
        // check of its own.
        ASSERT_TRUE(WindowOpen());
    }
    void TearDown() override
    {
        // The dialogs are made with the document and the main window as arguments, so the open one
        // is destroyed before the base fixture takes anything down.
        dialog.reset();
        DocumentWindowFixture::TearDown();
    }

    c3318m200& doc() const { return Window()->document(); }

    // The cases call this before they hand out a control, because a widget on a page that is not
    // shown does not get the focus at once.
    QWidget* showTab(int tab)
    {
        Window()->sstDocTabs->setCurrentIndex(tab);
        test::settle();
        return Window()->sstDocTabs->currentWidget();
    }

    // Returns the window as its own type, so that a case can name the control it wants in the same
    // expression. Inside this template, the name Window means the type and hides the fixture's
    // Window().
    template <class Window>
    Window& show(Window* window)
    {
        // Takes ownership before anything can fail, and deletes the window held until now.
        dialog.reset(window);
        window->show();
        QApplication::setActiveWindow(window);
        // QApplication::focusWidget() is tied to the active window, so the wait comes before a
        // case looks at the focus. EXPECT is used because a function that returns a value cannot
        // hold an ASSERT.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return *window;
    }

    // A serial dialog on a link whose port cannot be opened; the dialog owns the port and the link.
    template <class Dialog>
    Dialog& showOnLinkWithoutPort()
    {
        auto* port = new FakeSerialPort;
        // Set before the link and the dialog exist, so that an attempt to open the port while they
        // are being made fails as well.
        port->failOpen(CommErrInvalidPort, "no such port");
        auto* link = new CommLink(*port, nullptr, port);
        auto* created = new Dialog(*link, mdi.get());
        // The parent comes last because the dialog's constructor needs the link, and the link
        // needs the port. Children are deleted by the base class destructor, so the port is still
        // there while the dialog's own destructor runs.
        port->setParent(created);
        return show(created);
    }

    // A timer coil T1 in column 7 of rung 1, selected with the pointer: its preset box shows.
    QLineEdit* timerPreset()
    {
        showTab(frm3318m200::TabLadder);
        LadderDiagramPage& page = *Window()->pageLadder;
        SetCell(doc(), 7, 1, {"T", "1", "4B", EncodeElement("T", "Coil NO", 2), EncodeElement("1", "Coil NO", 2),
                              "Coil NO", FindElementLetter("T")->typeName, "", ""});
        FillRungSpaces(doc(), 1);
        // The document was changed behind the editor's back, so the ladder is drawn again before
        // the pointer is used on it.
        page.RedrawLadder();
        page.editor().ToolButtonClick(BarEdit, EditToolPointer);
        // Press and release share one point, 600 * 7 + 24 = 4224 across and 300 down, so this is a
        // plain click and not a drag.
        page.editor().MouseDown(MouseLeft, 600 * 7 + 24, 300);
        page.editor().MouseUp(MouseLeft, 600 * 7 + 24, 300);
        test::settle();
        return page.panels->ldFunc->txtLDFunc[2];
    }

    // The window of the running case, one at a time; null while a case works on a tab of the
    // document window.
    std::unique_ptr<QWidget> dialog;
};

// Runs one table of cases through the same steps: open, give the focus by Tab, note selection and
// caret, click beside, compare, type, leave by Tab. The cases share one document and run in the
// order of the table.
TEST_F(ClickBesideAField, LeavesTheFocusTheCaretAndTheSelectionAlone)
{
    // The controls are given as functions because they do not exist when the table is built: open
    // must run first, and beside may then read them from dialog.
    struct Case {
        std::string name;
        // Opens the window and returns the control the user is in (given the focus by Tab).
        std::function<QWidget*()> open;
        // What the click falls on.
        std::function<QWidget*()> beside;
        // What the user types then (nothing where the control takes no text): it replaces the selection.
        QString typed;
        // What the document (or the window) holds once Tab has left the field; not checked when empty.
        std::function<std::string()> kept;
        // The value in the form it takes after the field is left, which can differ from what was
        // typed: "15" becomes "000015".
        std::string expected;
    };
    SummaryInfoPage& summary = *Window()->pageSummary;
    // Both Summary Info cases start here. The text is set anew each time, since the first case
    // leaves "ZZ" behind; focus by Tab then selects all of "Carl".
    const auto preparedBy = [&] {
        showTab(frm3318m200::TabSummary);
        summary.txtSummary[1]->setText(QStringLiteral("Carl"));
        return summary.txtSummary[1];
    };
    // An empty typed skips the typing, and an empty kept skips the Tab and the check after it.
    // Buttons, combo boxes and options use both, so for them the focus alone is checked.
    const std::vector<Case> cases = {
        {"Summary Info: the page below Comments", preparedBy, [&] { return static_cast<QWidget*>(&summary); },
         "ZZ", [&] { return doc().By; }, "ZZ"},
        {"Summary Info: the Prepared for label", preparedBy, [&] { return static_cast<QWidget*>(summary.lblSummary[2]); },
         "ZZ", [&] { return doc().By; }, "ZZ"},
        {"HSC Configuration: the page",
         [&] {
             showTab(frm3318m200::TabHSC);
             return Window()->pageHSC->cmdHSC[3];
         },
         [&] { return static_cast<QWidget*>(Window()->pageHSC); }, "", {}, ""},
        {"Messages/Screens: the Bit On/Off frame",
         [&] {
             showTab(frm3318m200::TabMessages);
             return Window()->pageMessages->messages->txtBitMsg[0];
         },
         [&] { return static_cast<QWidget*>(Window()->pageMessages->messages->fraBitOnOffMsg); }, "YES",
         [&] { return doc().BitOnMsg; }, "YES"},
        {"HSC Parameter Sets: a caption",
         [&] {
             showTab(frm3318m200::TabParaSets);
             return Window()->pageParaSets->txtPS[0];
         },
         [&] { return static_cast<QWidget*>(Window()->pageParaSets->lblPS[0]); }, "15",
         [&] { return doc().Preset1(1); }, "000015"},
        {"Ladder Diagram: the special-function frame", [&] { return timerPreset(); },
         [&] { return static_cast<QWidget*>(Window()->pageLadder->panels->ldFunc->fraLDFunc); }, "5",
         [&] { return doc().LD_Timer(1, 3); }, "0500"},
        {"General: the RS-485 frame",
         [&] {
             // The field is typed as "12" and the document holds "012" once Tab has left it.
             showTab(frm3318m200::TabGeneral);
             return Window()->pageGeneral->txtRTUAddr;
         },
         [&] { return Window()->pageGeneral->txtRTUAddr->parentWidget(); }, "12",
         [&] { return doc().RS485RTUAddr; }, "012"},
        {"Main Counter: the dialog", [&] { return show(new frmHSCMainCnt(doc(), mdi.get())).txtCntScale; },
         [&] { return dialog.get(); }, "2", [&] { return doc().CountScale; }, "200000"},
        {"Main Presets: a caption", [&] { return show(new frmHSCMainPresets(doc(), mdi.get())).txtMaxPreset; },
         [&] { return static_cast<QWidget*>(static_cast<frmHSCMainPresets&>(*dialog).lblPSChange); }, "7",
         [&] { return doc().PresetMax; }, "000007"},
        {"Totalizer and Batch: the dialog", [&] { return show(new frmHSCTotBatch(doc(), mdi.get())).cboTotBat[0]; },
         [&] { return dialog.get(); }, "", {}, ""},
        {"Rate: a caption", [&] { return show(new frmHSCRate(doc(), mdi.get())).txtRate[1]; },
         [&] { return static_cast<QWidget*>(static_cast<frmHSCRate&>(*dialog).lblRate[0]); }, "5",
         [&] { return doc().RateUpdate; }, "050"},
        {"Output Mode: the control outputs' frame",
         [&] {
             auto& outputs = show(new frmHSCOutputs(doc(), mdi.get()));
             // The mode is chosen by keys before the box beside it is handed out as the control.
             // With no kept function, the case ends at the text in the box.
             EXPECT_TRUE(test::ChooseByKeys(outputs.cboOut[0], "Enabled"));
             return outputs.txtOut[0];
         },
         [&] { return static_cast<QWidget*>(static_cast<frmHSCOutputs&>(*dialog).fraCtrlOutEdit); }, "5", {}, ""},
        {"Inputs: the dialog", [&] { return show(new frmHSCInputs(doc(), mdi.get())).cboIn[0]; },
         [&] { return dialog.get(); }, "", {}, ""},
        {"count scale calculator: the input frame",
         [&] { return show(new frmCntScaleCalc(doc(), nullptr, mdi.get())).txtPPI; },
         [&] { return static_cast<QWidget*>(static_cast<frmCntScaleCalc&>(*dialog).fraInput); }, "25", {}, ""},
        {"rate scale calculator: the formula",
         [&] { return show(new frmRateScaleCalc(doc(), nullptr, mdi.get())).txtPPI; },
         [&] { return static_cast<QWidget*>(static_cast<frmRateScaleCalc&>(*dialog).lblFormula); }, "25", {}, ""},
        {"message editor: the dialog",
         [&] {
             QLineEdit* text = show(new frmMsgEdit(doc(), 0, 0, mdi.get())).txtMsg;
             text->setFocus(Qt::TabFocusReason);
             QTest::keyClick(text, Qt::Key_Home);
             QTest::keyClicks(text, "ABC");
             // Home puts the caret before any text there is, "ABC" goes in front of it, and
             // Shift+Home selects back to the start. The selection is thus "ABC" with the caret at
             // 0, so a click that moved the caret to the end of the selection would show.
             QTest::keyClick(text, Qt::Key_Home, Qt::ShiftModifier);
             return text;
         },
         [&] { return dialog.get(); }, "ZZ", {}, ""},
        {"Setup Options: the backup frame",
         [&] { return show(new frmSetupOptions(Window()->tmrBackup, mdi.get())).cboBackup[0]; },
         [&] { return static_cast<QWidget*>(static_cast<frmSetupOptions&>(*dialog).fraBackup); }, "", {}, ""},
        {"Comm Setup: the baud frame",
         [&] {
             showOnLinkWithoutPort<frmCommSetup>();
             test::settle();
             // Asked for after the events have settled, when the dialog has placed its own focus;
             // the loop then finds the focus already there.
             return QApplication::focusWidget();  // the option the dialog starts on
         },
         [&] { return static_cast<QWidget*>(static_cast<frmCommSetup&>(*dialog).fraBaud); }, "", {}, ""},
        {"Send: the dialog", [&] { return showOnLinkWithoutPort<frmCommSend>().chkHSC; },
         [&] { return dialog.get(); }, "", {}, ""},
        {"Receive: the port caption", [&] { return showOnLinkWithoutPort<frmCommReceive>().chkHSC; },
         [&] { return static_cast<QWidget*>(static_cast<frmCommReceive&>(*dialog).lblPortCaption); }, "", {}, ""},
        {"Manual Comm: the port caption",
         [&] {
             QLineEdit* command = showOnLinkWithoutPort<frmCommManual>().txtSerialCmd;
             command->setFocus(Qt::TabFocusReason);
             // The box needs a selection for the checks, so text is typed first and then selected
             // backwards, leaving the caret at 0.
             QTest::keyClicks(command, "ST");
             QTest::keyClick(command, Qt::Key_Home, Qt::ShiftModifier);
             return command;
         },
         [&] { return static_cast<QWidget*>(static_cast<frmCommManual&>(*dialog).lblSendPort); }, "RS", {}, ""},
        {"Data Debug: the caption between the rungs",
         [&] { return show(new frmDataDebug(mdi.get())).txtRung[0]; },
         [&] { return static_cast<QWidget*>(static_cast<frmDataDebug&>(*dialog).lblTo); }, "7",
         [&] { return static_cast<frmDataDebug&>(*dialog).txtRung[0]->text().toStdString(); }, "007"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the message box check at the end speaks of this case
        // alone.
        sandbox.boxes->shown.clear();
        QWidget* control = c.open();
        // A failed ASSERT leaves the whole test, so the cases after it do not run; a failed EXPECT
        // lets the loop go on.
        ASSERT_NE(control, nullptr);
        // A line edit selects its whole text when it gets the focus by Tab. A control that open
        // has already focused is left alone and keeps the selection made there.
        if (QApplication::focusWidget() != control)
            control->setFocus(Qt::TabFocusReason);
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), control);
        // Null for buttons, check boxes, options and combo boxes, which have no caret or selection
        // to compare.
        auto* box = qobject_cast<QLineEdit*>(control);
        const QString selected = box != nullptr ? box->selectedText() : QString();
        const int caret = box != nullptr ? box->cursorPosition() : 0;
        // Without a selection to lose, the comparison after the click would prove little. It also
        // ensures that selectionStart() below is not -1.
        ASSERT_TRUE(box == nullptr || !selected.isEmpty());
        QString replaced = box != nullptr ? box->text() : QString();
        // Worked out before the click, from the selection as it stands: "Carl" selected from 0
        // over 4 characters becomes "ZZ", while in the message editor whatever follows "ABC"
        // stays.
        if (box != nullptr)
            replaced.replace(box->selectionStart(), box->selectionLength(), c.typed);

        QWidget* beside = c.beside();
        ASSERT_NE(beside, nullptr);
        const std::optional<QPoint> at = emptyPointOf(beside);
        ASSERT_TRUE(at.has_value());
        // Installed once the focus has settled, so that changes made while the window opened are
        // not counted.
        const FocusLosses losses(control);
        QTest::mouseClick(beside, Qt::LeftButton, {}, *at);
        test::settle();

        EXPECT_EQ(QApplication::focusWidget(), control);
        // Checked before the Tab further down, which takes the focus away on purpose.
        EXPECT_EQ(losses.count, 0);
        if (box != nullptr) {
            EXPECT_EQ(box->selectedText(), selected);
            EXPECT_EQ(box->cursorPosition(), caret);
        }
        // A case with text to type must have a line edit as its control, since box is used here
        // without a check.
        if (!c.typed.isEmpty()) {
            QTest::keyClicks(control, c.typed);
            // The field still has the focus, so this is the text as typed, before leaving it
            // brings the value into its final form.
            EXPECT_EQ(box->text(), replaced);
        }
        if (c.kept) {
            // Leaving the field is what hands the value over: in the Main Counter case "2" is
            // typed and CountScale then reads "200000".
            QTest::keyClick(control, Qt::Key_Tab);
            test::settle();
            EXPECT_EQ(c.kept(), c.expected);
        }
        EXPECT_TRUE(Boxes().empty());
        // Ends the life of control and beside where they belong to the dialog; neither is used
        // after this. On a document tab there is no dialog and this does nothing.
        dialog.reset();
        test::settle();
    }
}

} // namespace
} // namespace km391
