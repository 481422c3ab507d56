// While an entry field holds a refused entry, no other control of its window acts: a click (press and
// release together, as a quick click or a busy program delivers them), a double click, a right-click, the
// Menu key, a drop, a turn of the wheel over a list, a shortcut, a key the field passes on or one typed
// ahead, a window manager's close button. Each brings the field's box once; the document, the choices the
// window shows and the page in front stay as they were, and the focus is back in the field with the part
// at fault selected. The close boxes of the main window and of the document window, and a calculator's
// Cancel and title-bar close button, go past the check without a box. A click beside a field (a page, a
// frame, a label) changes nothing, and each window checks its own fields.
#include "editor/DocumentWindowFixture.h"
#include "app/FileCommands.h"
#include "app/Saving.h"
#include "app/frmSetupOptions.h"
#include "editor/GeneralPage.h"
#include "editor/HscConfigurationPage.h"
#include "editor/LadderDiagramPage.h"
#include "editor/ParameterSetsPage.h"
#include "editor/SummaryInfoPage.h"
#include "hsc/frmCntScaleCalc.h"
#include "hsc/frmHSCMainCnt.h"
#include "hsc/frmHSCMainPresets.h"
#include "hsc/frmHSCOutputs.h"
#include "hsc/frmHSCInputs.h"
#include "hsc/frmHSCRate.h"
#include "hsc/frmHSCTotBatch.h"
#include "hsc/frmRateScaleCalc.h"
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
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
#include "support/ListKeys.h"
#include "support/ModalDialogs.h"
#include "support/SerialPortFake.h"
#include "editor/MessagesScreensPage.h"
#include "widgets/EntryField.h"
#include "widgets/FlexGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace km391 {
namespace {

// ---- What a user does to another control ----

void click(QWidget* control, QPoint at = {})
{
    if (at.isNull())
        at = qobject_cast<QAbstractButton*>(control) && !qobject_cast<QPushButton*>(control)
                 ? QPoint(6, control->height() / 2)  // an option's or check box's mark
                 : control->rect().center();
    test::ClickThroughWindow(control, at);
}

void clickTab(QTabWidget* tabs, int index)
{
    click(tabs->tabBar(), tabs->tabBar()->tabRect(index).center());
}

void clickCell(FlexGrid* grid, int row, int col)
{
    click(grid->viewport(), grid->cellRect(row, col).center());
}

// Sends what the window system delivers for the mouse over control, with increasing times.
void sendMouse(QWidget* control, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               quint64 time)
{
    QMouseEvent event(type, QPointF(at), control->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    event.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(control, &event);
}

quint64 nextClickTime()
{
    static quint64 time = 100000000;
    return time += 10000;
}

// A right-click: the press, the context-menu request the window system sends straight after it, the
// release.
void rightClick(QWidget* control, QPoint at = {})
{
    if (at.isNull())
        at = control->rect().center();
    const quint64 time = nextClickTime();
    sendMouse(control, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton, time);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, control->mapToGlobal(at), Qt::NoModifier);
    request.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&request);
    QApplication::instance()->notify(control, &request);
    sendMouse(control, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton, time + 40);
}

// A click on a point of a window that draws its own title bar: the mouse comes over it first.
void clickAfterMove(QWidget* window, QPoint at)
{
    const quint64 time = nextClickTime();
    sendMouse(window, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, time);
    sendMouse(window, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, time + 20);
    sendMouse(window, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, time + 60);
}

void wheel(QWidget* control, QPoint at = {})
{
    test::WheelThroughWindow(control, -1, at);
}

// The Menu key: the window system asks the control that has the focus for its context menu.
void menuKey()
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    const QPoint at = focus->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at), Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(focus, &event);
}

// Text dragged from another program and dropped onto the control.
void drop(QWidget* control, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at = control->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    for (QEvent* event : std::initializer_list<QEvent*>{&enter, &move, &dropped}) {
        QSpontaneKeyEvent::setSpontaneous(event);
        QApplication::instance()->notify(control, event);
    }
}

// The close button a window manager draws on the title bar.
void closeButton(QWidget* window)
{
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(window, &event);
}

// The close box the document window draws on its own title bar, where its style puts it.
QPoint closeBoxOf(QMdiSubWindow* window)
{
    QStyleOptionTitleBar options;
    options.initFrom(window);
    options.subControls = QStyle::SC_All;
    options.titleBarFlags = window->windowFlags();
    options.titleBarState = window->windowState();
    const QStyle* style = window->style();
    const int border = style->styleHint(QStyle::SH_TitleBar_NoBorder, &options, window) ? 0 : 4;
    const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &options, window);
    options.rect = QRect(border, border, window->width() - 2 * border, height);
    const QRect box = style->subControlRect(QStyle::CC_TitleBar, &options, QStyle::SC_TitleBarCloseButton, window);
    EXPECT_FALSE(box.isEmpty());
    return box.center();
}

// The File menu's entry on the menu bar.
QAction* mdi_fileAction(QMenuBar* menus)
{
    for (QAction* action : menus->actions())
        if (action->text().remove('&') == QLatin1String("File"))
            return action;
    ADD_FAILURE() << "no File menu";
    return nullptr;
}

// What the windows show: every visible window with its options, check boxes, lists, tabs, fields, grid
// selections and frames, and an open popup.
std::string shownState()
{
    std::string state;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        state += "[" + top->objectName().toStdString() + " " + top->windowTitle().toStdString() + "]";
        for (const QAbstractButton* button : top->findChildren<QAbstractButton*>())
            state += button->isChecked() ? '1' : (button->isVisible() ? '0' : '-');
        for (const QComboBox* list : top->findChildren<QComboBox*>())
            state += " " + std::to_string(list->currentIndex());
        for (const QTabWidget* tabs : top->findChildren<QTabWidget*>())
            state += " tab" + std::to_string(tabs->currentIndex());
        for (const QLineEdit* field : top->findChildren<QLineEdit*>())
            state += " '" + field->text().toStdString() + "'";
        for (const FlexGrid* grid : top->findChildren<FlexGrid*>())
            state += " @" + std::to_string(grid->row()) + "," + std::to_string(grid->col());
        for (const QGroupBox* frame : top->findChildren<QGroupBox*>())
            state += frame->isVisible() ? 'v' : 'h';
    }
    if (QApplication::activePopupWidget())
        state += " popup";
    return state;
}

// Counts the times a control loses the focus (the menu bar reached with Alt holds it only for a while).
class FocusLosses : public QObject {
public:
    explicit FocusLosses(QWidget* control) { control->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::MenuBarFocusReason)
            ++count;
        return false;
    }
};

// A point where a click falls on widget itself and on none of its children or of the controls over it,
// searched from the bottom up (below the last control of a page, the empty part of a frame or a dialog).
std::optional<QPoint> emptyPointOf(QWidget* widget)
{
    const QWidget* window = widget->window();
    const auto fallsOnWidget = [&](QPoint at) {
        return window == widget ? widget->childAt(at) == nullptr : window->childAt(widget->mapTo(window, at)) == widget;
    };
    if (qobject_cast<QLabel*>(widget) != nullptr && fallsOnWidget(widget->rect().center()))
        return widget->rect().center();
    for (int y = widget->height() - 4; y >= 4; y -= 3)
        for (int x = 4; x < widget->width() - 4; x += 3)
            if (fallsOnWidget({x, y}))
                return QPoint(x, y);
    return std::nullopt;
}

struct Control {
    std::string name;
    std::function<void()> work;
};

// The gestures of the mouse at a place; Alt alone before a click is tried beside a field where the window has a
// menu bar.
enum Gesture : int { Click = 1, DoubleClick = 2, RightClick = 4, Wheel = 8, AltThenClick = 16, AllGestures = 31 };

// Each of the mouse's four gestures at a point of a widget, through the window system.
struct MouseGesture {
    Gesture kind;
    const char* name;
    void (*work)(QWidget* widget, QPoint at);
};
const std::vector<MouseGesture>& MouseGestures()
{
    static const std::vector<MouseGesture> gestures = {
        {Click, "a click", [](QWidget* widget, QPoint at) { test::ClickThroughWindow(widget, at); }},
        {DoubleClick, "a double click", [](QWidget* widget, QPoint at) { test::DoubleClickThroughWindow(widget, at); }},
        {RightClick, "a right-click", [](QWidget* widget, QPoint at) { test::ClickThroughWindow(widget, at, Qt::RightButton); }},
        {Wheel, "a turn of the wheel", [](QWidget* widget, QPoint at) { wheel(widget, at); }},
    };
    return gestures;
}

// The four gestures at a point that a control works out as the gesture comes, as controls of a table.
std::vector<Control> mouseGesturesOn(const std::string& what, const std::function<QWidget*()>& widget,
                                     const std::function<QPoint()>& at)
{
    std::vector<Control> controls;
    for (const MouseGesture& gesture : MouseGestures())
        controls.push_back({std::string(gesture.name) + " on " + what, [gesture, widget, at] { gesture.work(widget(), at()); }});
    return controls;
}

class RefusedEntry : public test::DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        New();
        ASSERT_TRUE(WindowOpen());
    }
    void TearDown() override
    {
        dialog.reset();
        DocumentWindowFixture::TearDown();
    }

    c3318m200& doc() const { return Window()->document(); }

    void showTab(int tab)
    {
        Window()->sstDocTabs->setCurrentIndex(tab);
        QApplication::processEvents();
    }

    template <class Dialog, class... Args>
    Dialog& openDialog(Args&&... args)
    {
        dialog.reset();
        auto* created = new Dialog(std::forward<Args>(args)...);
        dialog.reset(created);
        EXPECT_TRUE(test::ShowActive(created));
        return *created;
    }

    // Types text into field (its whole text replaced) and presses Enter: the box of the refusal.
    // Then works each control in turn: one more box each, the document and what the windows show as
    // they were, the focus in the field with `selected` selected.
    void expectEveryControlRefused(QLineEdit* field, const QString& typed, const QString& selected,
                                   const std::string& title, const std::vector<Control>& controls)
    {
        refuse(field, typed);
        ASSERT_EQ(Boxes().size(), 1u) << "Enter did not refuse " << typed.toStdString();
        EXPECT_EQ(Boxes()[0].title, title);
        const std::string document = doc().FileText();
        const std::string shown = shownState();
        const QString text = field->text();
        for (const Control& control : controls) {
            SCOPED_TRACE(control.name);
            const std::size_t before = Boxes().size();
            // A dialog that a control wrongly opens is closed again, so that the test goes on to fail.
            int dialogsOpened = 0;
            QTimer watchdog;
            QObject::connect(&watchdog, &QTimer::timeout, [this, &dialogsOpened] {
                auto* opened = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (opened && opened != dialog.get()) {
                    ++dialogsOpened;
                    opened->reject();
                }
            });
            watchdog.start(20);
            control.work();
            test::settle();
            watchdog.stop();
            EXPECT_EQ(dialogsOpened, 0);
            const std::string shownAfter = shownState();
            // A context menu that wrongly opened is closed again, likewise.
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            test::settle();
            ASSERT_EQ(Boxes().size(), before + 1) << "the box did not come once";
            EXPECT_EQ(Boxes().back().title, title);
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(field->text(), text);
            EXPECT_EQ(field->selectedText(), selected);
            EXPECT_EQ(doc().FileText(), document);
            EXPECT_EQ(shownAfter, shown);
        }
    }

    // Types text into field (its whole text replaced) and presses Enter.
    static void refuse(QLineEdit* field, const QString& typed)
    {
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(field->hasFocus());
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        test::settle();
    }

    // A serial dialog on a link whose port cannot be opened; the dialog owns the port and the link.
    template <class Dialog>
    Dialog& openOnLinkWithoutPort()
    {
        auto* port = new FakeSerialPort;
        port->failOpen(CommErrInvalidPort, "no such port");
        auto* link = new CommLink(*port, nullptr, port);
        auto& opened = openDialog<Dialog>(*link, mdi.get());
        port->setParent(&opened);
        return opened;
    }

    // A timer coil T1 in column 7 of rung 1 of the Ladder Diagram tab, selected with the pointer: the
    // special-function panel shows its preset box.
    QLineEdit* selectTimerCoil()
    {
        showTab(frm3318m200::TabLadder);
        LadderDiagramPage& page = *Window()->pageLadder;
        c3318m200& document = doc();
        SetCell(document, 7, 1, {"T", "1", "4B", EncodeElement("T", "Coil NO", 2), EncodeElement("1", "Coil NO", 2),
                                 "Coil NO", FindElementLetter("T")->typeName, "", ""});
        FillRungSpaces(document, 1);
        page.RedrawLadder();
        page.editor().ToolButtonClick(BarEdit, EditToolPointer);
        page.editor().MouseDown(MouseLeft, 600 * 7 + 24, 300);
        page.editor().MouseUp(MouseLeft, 600 * 7 + 24, 300);
        QApplication::processEvents();
        LDFuncPanel& func = *page.panels->ldFunc;
        EXPECT_TRUE(func.fraLDFunc->isVisible());
        EXPECT_TRUE(func.txtLDFunc[2]->isVisible());
        return func.txtLDFunc[2];
    }

    std::unique_ptr<QWidget> dialog;
};

TEST_F(RefusedEntry, DocumentTabs)
{
    frm3318m200& window = *Window();
    QTabWidget* tabs = window.sstDocTabs;
    QMenuBar* menus = mdi->menuBar();
    const auto menuClick = [menus](const char* caption) {
        for (QAction* action : menus->actions())
            if (action->text().remove('&') == QLatin1String(caption))
                return Control{std::string("menu ") + caption,
                               [menus, action] { click(menus, menus->actionGeometry(action).center()); }};
        ADD_FAILURE() << caption;
        return Control{};
    };
    const std::vector<Control> anywhere = {
        {"another tab", [tabs] { clickTab(tabs, frm3318m200::TabHSC); }},
        {"a double click on another tab", [tabs] { test::DoubleClickThroughWindow(tabs->tabBar(), tabs->tabBar()->tabRect(frm3318m200::TabHSC).center()); }},
        menuClick("Setup"),
        menuClick("File"),
        {"Alt+F", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier); }},
        {"Ctrl+Tab", [] { test::KeyThroughWindow(Qt::Key_Tab, Qt::ControlModifier); }},
        {"Ctrl+Shift+Tab", [] { test::KeyThroughWindow(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"Ctrl+PageDown", [] { test::KeyThroughWindow(Qt::Key_PageDown, Qt::ControlModifier); }},
        {"Alt, then Down on the menu bar", [menus] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
             QTest::keyClick(menus, Qt::Key_Down);
         }},
    };
    const auto with = [&anywhere](std::vector<Control> own) {
        own.insert(own.end(), anywhere.begin(), anywhere.end());
        return own;
    };

    {
        SCOPED_TRACE("Summary Info: a date with month 13");
        showTab(frm3318m200::TabSummary);
        SummaryInfoPage& summary = *window.pageSummary;
        expectEveryControlRefused(summary.txtDate, "13/5", "13", "Entry Error",
                                  with({{"another field", [&] { click(summary.txtSummary[0]); }},
                                        {"a right-click on another field", [&] { rightClick(summary.txtSummary[0]); }},
                                        {"Tab, then the Menu key straight after", [&] {
                                             QTest::keyClick(summary.txtDate, Qt::Key_Tab);
                                             menuKey();
                                         }},
                                        {"Tab, then a key typed straight after", [&] {
                                             QTest::keyClick(summary.txtDate, Qt::Key_Tab);
                                             QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
                                         }},
                                        {"the comments", [&] { click(summary.txtComments->viewport()); }},
                                        {"a right-click on the comments", [&] { rightClick(summary.txtComments->viewport()); }},
                                        {"a drop onto the comments", [&] { drop(summary.txtComments->viewport(), "dropped"); }}}));
        summary.txtDate->selectAll();
        QTest::keyClicks(summary.txtDate, "12/5");
        QTest::keyClick(summary.txtDate, Qt::Key_Return);
    }
    {
        SCOPED_TRACE("General: the password emptied");
        Boxes();
        sandbox.boxes->shown.clear();
        showTab(frm3318m200::TabGeneral);
        GeneralPage& general = *window.pageGeneral;
        general.cboPgmKey->setCurrentIndex(1);
        QApplication::processEvents();
        ASSERT_TRUE(general.txtPassword->isEnabled());
        std::vector<Control> controls;
        for (QPushButton* button : general.cmdDefaults)
            controls.push_back({"defaults " + button->text().toStdString(), [button] { click(button); }});
        controls.push_back({"a list", [&] { click(general.cboPowerUp); }});
        controls.push_back({"an option", [&] { click(general.optKeys[1]); }});
        controls.push_back({"the check box", [&] { click(general.chkDeviceDisplay); }});
        controls.push_back({"the keys grid", [&] { clickCell(general.grdKeys, 1, 1); }});
        expectEveryControlRefused(general.txtPassword, "", "", "Entry Error", with(controls));
        QTest::keyClicks(general.txtPassword, "123456");
        QTest::keyClick(general.txtPassword, Qt::Key_Return);
    }
    {
        SCOPED_TRACE("HSC Parameter Sets: a preset out of range");
        sandbox.boxes->shown.clear();
        showTab(frm3318m200::TabParaSets);
        ParameterSetsPage& sets = *window.pageParaSets;
        // All ten sets in use: the other sets' options can be used (a greyed one does nothing at all).
        ASSERT_TRUE(test::ChooseByKeys(sets.cboPSUsed, "10"));
        QApplication::processEvents();
        ASSERT_TRUE(sets.optParaSet[2]->isEnabled() && sets.optParaSet[3]->isEnabled());
        QLineEdit* field = sets.txtPS[0];
        ASSERT_TRUE(field->isEnabled());
        std::vector<Control> controls = {
            {"Copy", [&] { click(sets.cmdPSCopy[0]); }},
            {"another set", [&] { click(sets.optParaSet[2]); }},
            {"the number of sets", [&] { click(sets.cboPSUsed); }},
            {"a double click on another set", [&] { test::DoubleClickThroughWindow(sets.optParaSet[3], QPoint(6, sets.optParaSet[3]->height() / 2)); }},
        };
        expectEveryControlRefused(field, "", "", "Entry Error", with(controls));
    }
}

TEST_F(RefusedEntry, HscDialogsAndCalculators)
{
    c3318m200& document = doc();
    struct DialogCase {
        std::string name;
        std::function<QLineEdit*()> open;
        QString typed;
        std::function<std::vector<Control>()> controls;
    };
    const std::vector<DialogCase> cases = {
        {"Output Mode: a timeout of 100",
         [&] {
             auto& d = openDialog<frmHSCOutputs>(document);
             EXPECT_TRUE(test::ChooseByKeys(d.cboOut[0], "Enabled"));
             return d.txtOut[0];
         },
         "100",
         [&] {
             auto& d = static_cast<frmHSCOutputs&>(*dialog);
             return std::vector<Control>{
                 {"another output", [&d] { click(d.optCtrlOut[2]); }},
                 {"a double click on another output", [&d] { test::DoubleClickThroughWindow(d.optCtrlOut[3], QPoint(6, d.optCtrlOut[3]->height() / 2)); }},
                 {"an analog output", [&d] { click(d.optAnOut[1]); }},
                 {"the timer list", [&d] { click(d.cboOut[0]); }},
                 {"Done", [&d] { click(d.cmdDone); }},
                 {"Esc", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
                 {"the title-bar close button", [&d] { closeButton(&d); }},
             };
         }},
        {"Main Counter: a count scale of 0",
         [&] { return openDialog<frmHSCMainCnt>(document).txtCntScale; },
         "0",
         [&] {
             auto& d = static_cast<frmHSCMainCnt&>(*dialog);
             return std::vector<Control>{
                 {"the calculator button", [&d] { click(d.cmdScaleCalc); }},
                 {"a list", [&d] { click(d.cboMainCnt[0]); }},
                 {"Done", [&d] { click(d.cmdDone); }},
                 {"the title-bar close button", [&d] { closeButton(&d); }},
             };
         }},
        {"Main Presets: a maximum preset out of range",
         [&] { return openDialog<frmHSCMainPresets>(document).txtMaxPreset; },
         "",
         [&] {
             auto& d = static_cast<frmHSCMainPresets&>(*dialog);
             return std::vector<Control>{
                 {"a list", [&d] { click(d.cboFinalPreset[0]); }},
                 {"the check box", [&d] { click(d.chkDeviceDisplay); }},
                 {"Done", [&d] { click(d.cmdDone); }},
             };
         }},
        {"Rate: a rate scale of 0",
         [&] { return openDialog<frmHSCRate>(document).txtRate[0]; },
         "0",
         [&] {
             auto& d = static_cast<frmHSCRate&>(*dialog);
             return std::vector<Control>{
                 {"the calculator button", [&d] { click(d.cmdScaleCalc); }},
                 {"a list", [&d] { click(d.cboRate[0]); }},
                 {"another field", [&d] { click(d.txtRate[1]); }},
                 {"a right-click on another field", [&d] { rightClick(d.txtRate[1]); }},
             };
         }},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        sandbox.boxes->shown.clear();
        QLineEdit* field = c.open();
        expectEveryControlRefused(field, c.typed, field == nullptr ? QString() : c.typed, "Entry Error", c.controls());
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(RefusedEntry, ScaleCalculators)
{
    c3318m200& document = doc();
    {
        SCOPED_TRACE("count scale calculator");
        auto& calc = openDialog<frmCntScaleCalc>(document, nullptr, nullptr);
        expectEveryControlRefused(calc.txtPPI, "0", "0", "Data Entry Error",
                                  {{"the decimal point list", [&] { click(calc.cboDP); }},
                                   {"Tab to Cancel", [&] { QTest::keyClick(calc.txtPPI, Qt::Key_Tab); }}});
        // Cancel alone goes past the check: it discards what was typed.
        const std::string before = document.FileText();
        click(calc.cmdCancel);
        test::settle();
        EXPECT_FALSE(calc.isVisible());
        EXPECT_EQ(Boxes().size(), 3u);
        EXPECT_EQ(document.FileText(), before);
    }
    {
        SCOPED_TRACE("rate scale calculator");
        sandbox.boxes->shown.clear();
        auto& calc = openDialog<frmRateScaleCalc>(document, nullptr, nullptr);
        expectEveryControlRefused(calc.txtPPI, "0", "0", "Data Entry Error",
                                  {{"the decimal point list", [&] { click(calc.cboDP); }},
                                   {"a time unit", [&] { click(calc.cmdRTU[2]); }}});
        // The title-bar close button goes past it too, as the Cancel it is.
        const std::string before = document.FileText();
        closeButton(&calc);
        test::settle();
        EXPECT_FALSE(calc.isVisible());
        EXPECT_EQ(Boxes().size(), 3u);
        EXPECT_EQ(document.FileText(), before);
    }
}

TEST_F(RefusedEntry, LadderSpecialFunctionPanel)
{
    QLineEdit* preset = selectTimerCoil();
    ASSERT_TRUE(preset->isVisible());
    LadderDiagramPage& page = *Window()->pageLadder;
    LDFuncPanel& func = *page.panels->ldFunc;

    ElementPanels& elements = *page.panels;
    QRadioButton* counter = nullptr;
    for (QRadioButton* option : elements.optElemType)
        if (option && option->isVisible() && option->text().startsWith(QLatin1String("C ")))
            counter = option;
    ASSERT_NE(counter, nullptr);
    QTabBar* tabs = Window()->sstDocTabs->tabBar();
    LadderPicture* picture = page.picLD;
    expectEveryControlRefused(
        preset, "100", "100", "Entry Error",
        {{"the coil type C Counter", [&] { click(counter); }},
         {"Element Names", [&] { click(page.cmdNames); }},
         {"the Summary Info tab", [&] { click(tabs, tabs->tabRect(frm3318m200::TabSummary).center()); }},
         {"the timer mode list", [&] { click(func.cboLDFunc[0]); }},
         {"the ladder picture", [&] { click(picture, picture->toPixel(624, 300)); }},
         {"a double click on the ladder picture", [&] { test::DoubleClickThroughWindow(picture, picture->toPixel(624, 300)); }}});
    EXPECT_EQ(Window()->sstDocTabs->currentIndex(), frm3318m200::TabLadder);
}

// The ladder's scroll bar is a control that acts: its scroll hides the element panels, and with them the
// field being edited. A value typed into the timer's preset (no Enter) is checked before the ladder scrolls:
// a good one is stored and the ladder scrolls; a refused one brings one box, the ladder stays where it was,
// the focus is back in the field with the part at fault selected, and the tool bar is still refused
// afterwards.
TEST_F(RefusedEntry, TheLaddersScrollChecksTheFieldItWouldHide)
{
    const auto scrollBarPart = [](QScrollBar* bar, QStyle::SubControl part) {
        QStyleOptionSlider options;
        options.initFrom(bar);
        options.orientation = bar->orientation();
        options.minimum = bar->minimum();
        options.maximum = bar->maximum();
        options.sliderPosition = bar->sliderPosition();
        options.sliderValue = bar->value();
        options.singleStep = bar->singleStep();
        options.pageStep = bar->pageStep();
        options.upsideDown = bar->invertedAppearance();
        options.subControls = QStyle::SC_All;
        const QRect rect = bar->style()->subControlRect(QStyle::CC_ScrollBar, &options, part, bar);
        EXPECT_FALSE(rect.isEmpty());
        return rect.center();
    };
    struct Scroll {
        std::string name;
        std::function<void(QScrollBar*)> work;
    };
    const std::vector<Scroll> scrolls = {
        {"a turn of the wheel over the bar", [](QScrollBar* bar) { wheel(bar); }},
        {"a click on the bar's lower arrow",
         [&](QScrollBar* bar) { click(bar, scrollBarPart(bar, QStyle::SC_ScrollBarAddLine)); }},
        {"a click on the bar's track", [&](QScrollBar* bar) { click(bar, scrollBarPart(bar, QStyle::SC_ScrollBarAddPage)); }},
    };
    for (const Scroll& scroll : scrolls) {
        for (const bool good : {true, false}) {
            SCOPED_TRACE(scroll.name + (good ? ", a good value" : ", a refused value"));
            sandbox.boxes->shown.clear();
            LadderDiagramPage& page = *Window()->pageLadder;
            page.vsbLD->setValue(0);
            QLineEdit* preset = selectTimerCoil();
            doc().SetLD_Timer(1, 3, "0000");
            preset->setFocus(Qt::MouseFocusReason);
            preset->selectAll();
            QTest::keyClicks(preset, good ? "12.5" : "100");
            test::settle();
            ASSERT_TRUE(Boxes().empty());
            const std::string document = doc().FileText();

            scroll.work(page.vsbLD);
            test::settle();

            if (good) {
                EXPECT_TRUE(Boxes().empty());
                EXPECT_EQ(doc().LD_Timer(1, 3), "1250");
                EXPECT_GT(page.vsbLD->value(), 0);
                EXPECT_FALSE(preset->isVisible());
                EXPECT_TRUE(EntryField::commitFocused(Window()));
                continue;
            }
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].title, "Entry Error");
            EXPECT_EQ(page.vsbLD->value(), 0);
            EXPECT_TRUE(preset->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), preset);
            EXPECT_EQ(preset->selectedText(), "100");
            EXPECT_EQ(doc().FileText(), document);
            // The tool bar still refuses to act.
            QToolButton* tool = page.tlbElem->button(1);
            const bool pressed = tool->isChecked();
            click(tool);
            test::settle();
            EXPECT_EQ(Boxes().size(), 2u);
            EXPECT_EQ(tool->isChecked(), pressed);
            EXPECT_EQ(QApplication::focusWidget(), preset);
            EXPECT_EQ(doc().FileText(), document);
            // Mended, the value goes in and the ladder scrolls.
            preset->selectAll();
            QTest::keyClicks(preset, "12.5");
            scroll.work(page.vsbLD);
            test::settle();
            EXPECT_EQ(Boxes().size(), 2u);
            EXPECT_EQ(doc().LD_Timer(1, 3), "1250");
            EXPECT_GT(page.vsbLD->value(), 0);
        }
    }
}

// A menu opened and closed, a shortcut, and a close box whose save question is cancelled leave the user in the
// field: the value typed so far is stored, so Save and the question cover it, but the text stays as typed and
// what is typed next goes on where the typing stopped ("12", the gesture, "34", Tab: "001234"). A close box
// answered No leaves the file as it was. With a refused value, a menu or a shortcut brings the field's box
// once and does nothing else.
TEST_F(RefusedEntry, AMenuAShortcutOrACloseBoxLeavesTheTypingWhereItStopped)
{
    QMenuBar* menus = mdi->menuBar();
    const auto fileMenu = [menus] { return menus->actionGeometry(mdi_fileAction(menus)).center(); };
    // One Esc closes the menu and gives the focus back to the field.
    const auto closeMenus = [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        test::settle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    };
    QLineEdit* typingInto = nullptr;  // the field of the typing under way
    const auto altAlone = [menus] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
        test::settle();
        EXPECT_EQ(QApplication::focusWidget(), menus) << "Alt alone did not reach the menu bar";
    };
    // A click on File: its menu, or nullptr where the field's refusal kept it shut.
    const auto clickFile = [this, menus, fileMenu]() -> QMenu* {
        test::ClickThroughWindow(menus, fileMenu());
        test::settle();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            EXPECT_FALSE(Boxes().empty()) << "File did not open";
        }
        return menu;
    };
    const auto greyedNew = [this, clickFile, closeMenus] {
        QMenu* menu = clickFile();
        if (menu == nullptr)
            return;
        ASSERT_FALSE(mdi->mnuFileNew->isEnabled());
        test::ChooseFromMenu(menu, mdi->mnuFileNew);  // greyed: nothing is chosen
        test::settle();
        closeMenus();
    };
    struct Step {
        std::string name;
        std::function<void()> work;
        bool command = false;   // a command that uses the document: it stores every box's value
        bool closeBox = false;  // the save question comes, answered as given
        bool checks = true;     // something acts: a refused value brings its box
    };
    const std::vector<Step> gestures = {
        {"a click on File, then Esc", [&] {
             test::ClickThroughWindow(menus, fileMenu());
             test::settle();
             closeMenus();
         }},
        {"Alt+F, then Esc", [&] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
             test::settle();
             closeMenus();
         }},
        {"a click on a greyed item of File, then Esc", greyedNew},
        {"Ctrl+S", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }, true},
        {"the document window's close box", [this] { clickAfterMove(Window(), closeBoxOf(Window())); }, true, true},
        {"the main window's close button", [this] { closeButton(mdi.get()); }, true, true},
        // Alt pressed and released alone puts the menu bar in its keyboard mode, where the focus waits.
        {"Alt alone, Ctrl+S, then Esc", [&] {
             altAlone();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
             test::settle();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
         }, true},
        {"Alt alone, then File > Print (closed again)", [&] {
             altAlone();
             QMenu* menu = clickFile();
             if (menu == nullptr)
                 return;
             test::WhileModalIsOpen<QDialog>([&] { test::ChooseFromMenu(menu, mdi->mnuFilePrint); },
                                             [](QDialog& print) { print.reject(); });
         }, true},
        {"Alt alone, F, then X (Exit)", [&] {
             altAlone();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
             test::settle();
             ASSERT_NE(QApplication::activePopupWidget(), nullptr);
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X);
         }, true, true},
        {"Alt alone, then the document window's close box", [&] {
             altAlone();
             // Through the window system, where the press ends the menu bar's keyboard mode.
             QTest::mouseMove(mdi->windowHandle(), Window()->mapTo(mdi.get(), closeBoxOf(Window())));
             test::ClickThroughWindow(Window(), closeBoxOf(Window()));
         }, true, true},
        {"Alt alone, then the main window's close button", [&] {
             altAlone();
             closeButton(mdi.get());
         }, true, true},
        {"Alt alone, then a click into the field after its text", [&] {
             altAlone();
             test::ClickThroughWindow(typingInto, QPoint(typingInto->width() - 4, typingInto->height() / 2));
         }, false, false, false},
    };
    // What is typed, in two parts, into a number field (checked before any other control acts) and into a box
    // that is no entry field (stored by the commands).
    struct Typing {
        std::string name;
        bool entryField;
        int tab;
        std::function<QLineEdit*()> field;
        QString before;
        QString after;
        std::function<std::string()> stored;
        std::string storedHalf;
        std::string shownWhole;
        std::string storedWhole;
    };
    const std::vector<Typing> typings = {
        {"the program key password", true, frm3318m200::TabGeneral, [this] { return Window()->pageGeneral->txtPassword; }, "12",
         "34", [this] { return doc().Password; }, "000012", "001234", "001234"},
        {"Bit On, a blank typed last", false, frm3318m200::TabMessages,
         [this] { return Window()->pageMessages->messages->txtBitMsg[0]; }, "A ", "B", [this] { return doc().BitOnMsg; },
         "A  ", "A B", "A B"},
    };
    const std::string path = FilePath("typing.ztr");
    // A new document saved as path, its program key password enabled, on the General tab.
    const auto savedGeneralTab = [&] {
        if (WindowOpen()) {
            Answer(MsgResult::No);  // asked only when the document differs from its file
            Close();
            sandbox.boxes->answers.clear();
        }
        NewSavedDocument(path);
        showTab(frm3318m200::TabGeneral);
        Window()->pageGeneral->cboPgmKey->setCurrentIndex(1);
        QApplication::processEvents();
        Save();
        sandbox.boxes->shown.clear();
        return Window()->pageGeneral;
    };
    for (const Step& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        for (const Typing& typing : typings) {
            SCOPED_TRACE(typing.name + ": half typed, the gesture, the rest");
            savedGeneralTab();
            showTab(typing.tab);
            QLineEdit* field = typing.field();
            typingInto = field;
            test::ClickThroughWindow(field, field->rect().center());
            ASSERT_EQ(QApplication::focusWidget(), field);
            QTest::keyClicks(field, typing.before);
            if (gesture.closeBox)
                Answer(MsgResult::Cancel);
            gesture.work();
            test::settle();
            ASSERT_TRUE(WindowOpen());
            if ((typing.entryField && gesture.checks) || gesture.command) {
                EXPECT_EQ(typing.stored(), typing.storedHalf) << "stored as the gesture came";
            }
            if (gesture.closeBox) {
                ASSERT_EQ(Boxes().size(), 1u);
                EXPECT_EQ(Boxes()[0].text, "Data has changed.\rDo you want to save file?");
            } else {
                EXPECT_TRUE(Boxes().empty());
            }
            ASSERT_EQ(QApplication::focusWidget(), field)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
            EXPECT_EQ(field->text(), typing.before);
            EXPECT_EQ(field->cursorPosition(), typing.before.size());
            QTest::keyClicks(field, typing.after);
            QTest::keyClick(field, Qt::Key_Tab);
            test::settle();
            EXPECT_EQ(field->text().toStdString(), typing.shownWhole);
            Save();
            EXPECT_EQ(typing.stored(), typing.storedWhole);
            EXPECT_NE(ReadRaw(path).find('"' + typing.storedWhole + '"'), std::string::npos);
        }
        if (gesture.closeBox) {
            SCOPED_TRACE("half a value typed, the close box answered No");
            GeneralPage* general = savedGeneralTab();
            const std::string file = ReadRaw(path);
            QLineEdit* password = general->txtPassword;
            test::ClickThroughWindow(password, password->rect().center());
            QTest::keyClicks(password, "12");
            Answer(MsgResult::No);
            gesture.work();
            test::settle();
            EXPECT_EQ(Boxes().size(), 1u);
            EXPECT_FALSE(WindowOpen());
            EXPECT_EQ(ReadRaw(path), file);
            if (!mdi->isVisible())
                mdi->show();
            continue;
        }
        if (gesture.checks) {
            SCOPED_TRACE("a refused value, then the gesture");
            GeneralPage* general = savedGeneralTab();
            QLineEdit* address = general->txtRTUAddr;
            const std::string stored = doc().RS485RTUAddr;
            test::ClickThroughWindow(address, address->rect().center());
            QTest::keyClicks(address, "999");
            gesture.work();
            test::settle();
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].title, "Entry Error");
            EXPECT_NE(Boxes()[0].text.find("Modbus RTU Address"), std::string::npos) << Boxes()[0].text;
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget(), address);
            EXPECT_EQ(address->text(), "999");
            EXPECT_EQ(doc().RS485RTUAddr, stored);
            address->selectAll();
            QTest::keyClicks(address, "7");
            QTest::keyClick(address, Qt::Key_Return);
            EXPECT_EQ(doc().RS485RTUAddr, "007");
        }
    }
}

// A list takes the wheel only while it has the focus. A turn of the wheel over a list the user is not in changes
// nothing, takes no focus and checks nothing, whether the value being typed would be accepted or refused: the
// typing goes on. A list clicked into takes the wheel.
TEST_F(RefusedEntry, AListTakesTheWheelOnlyWhileItHasTheFocus)
{
    struct Case {
        std::string name;
        std::function<QLineEdit*()> open;  // the field, on its tab or in its dialog
        std::function<QComboBox*()> list;
        QString typed;                      // typed into the field before the turn of the wheel
        std::function<std::string()> listValue;  // what the document holds of the list
        QString typedAfter = {};            // typed after it, then Tab: the field shows whole
        std::string shownWhole = {};
        std::function<std::string()> stored = {};
    };
    const auto password = [this] {
        showTab(frm3318m200::TabGeneral);
        GeneralPage& general = *Window()->pageGeneral;
        general.cboPgmKey->setCurrentIndex(1);
        QApplication::processEvents();
        return general.txtPassword;
    };
    const auto countScale = [this] { return openDialog<frmHSCMainCnt>(doc(), mdi.get()).txtCntScale; };
    const auto countDP = [this] { return static_cast<frmHSCMainCnt&>(*dialog).cboMainCnt[3]; };
    const std::vector<Case> cases = {
        {"General: Power-Up, the password accepted", password, [this] { return Window()->pageGeneral->cboPowerUp; },
         "12", [this] { return std::to_string(doc().PowerUp); }, "34", "001234", [this] { return doc().Password; }},
        {"General: Power-Up, the password emptied", password, [this] { return Window()->pageGeneral->cboPowerUp; },
         "", [this] { return std::to_string(doc().PowerUp); }},
        {"Main Counter: Count DP", countScale, countDP, "2", [this] { return std::to_string(doc().CountDP); }},
        {"Main Counter: Count DP, a scale of 0", countScale, countDP, "0", [this] { return std::to_string(doc().CountDP); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sandbox.boxes->shown.clear();
        QLineEdit* field = c.open();
        test::ClickThroughWindow(field, field->rect().center());
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), field);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, c.typed);
        QComboBox* list = c.list();
        const int index = list->currentIndex();
        const std::string value = c.listValue();
        const FocusLosses losses(field);
        for (int turn = 0; turn < 2; ++turn) {
            wheel(list);
            test::settle();
        }
        EXPECT_EQ(list->currentIndex(), index);
        EXPECT_EQ(c.listValue(), value);
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(losses.count, 0);
        EXPECT_EQ(field->text(), c.typed);
        EXPECT_EQ(field->cursorPosition(), c.typed.size());
        EXPECT_TRUE(Boxes().empty());
        if (!c.typedAfter.isEmpty()) {
            QTest::keyClicks(field, c.typedAfter);
            QTest::keyClick(field, Qt::Key_Tab);
            test::settle();
            EXPECT_EQ(field->text().toStdString(), c.shownWhole);
            EXPECT_EQ(c.stored(), c.shownWhole);
        }
        dialog.reset();
        test::settle();
    }
    {
        SCOPED_TRACE("a list clicked into takes the wheel");
        QLineEdit* field = password();  // emptied by a case above: a value it accepts first
        test::ClickThroughWindow(field, field->rect().center());
        QTest::keyClicks(field, "5");
        QTest::keyClick(field, Qt::Key_Return);
        QComboBox* powerUp = Window()->pageGeneral->cboPowerUp;
        ASSERT_TRUE(test::ChooseByKeys(powerUp, "Run Disabled"));
        test::ClickThroughWindow(powerUp, powerUp->rect().center());
        test::settle();
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), powerUp);
        wheel(powerUp);
        test::settle();
        EXPECT_EQ(powerUp->currentText(), "Run Enabled");
        EXPECT_EQ(doc().PowerUp, 1);
    }
}

// Every command heeds the one commit of the field being edited, also when it is called directly (a script, a
// path the press guard does not see): a refused value brings its box once and the command does nothing. Save
// and Save As show no dialog, Print no Print dialog, Close and Exit leave the window open (the close commits
// once: one box, where Exit used to commit three times), and neither a recent file nor a file named on the
// command line replaces the document.
TEST_F(RefusedEntry, ARefusedValueStopsEveryCommandCalledDirectly)
{
    const std::string other = FilePath("other.ztr");
    WriteRaw(other, FactoryDocument()->FileText());
    const std::vector<Control> commands = {
        {"Save", [] { EXPECT_EQ(FileSave(), SaveResult::Cancelled); }},
        {"Save As", [] { EXPECT_EQ(FileSaveAs(), SaveResult::Cancelled); }},
        {"Print", [this] { mdi->mnuFilePrint->trigger(); }},
        {"Close", [this] { Close(); }},
        {"Exit", [this] { mdi->mnuFileExit->trigger(); }},
        {"a recent file", [&] { OpenRecentFile(1, other); }},
        {"a file named on the command line", [&] { OpenCommandLineFile(other); }},
    };
    for (const Control& command : commands) {
        SCOPED_TRACE(command.name);
        showTab(frm3318m200::TabGeneral);
        QLineEdit* address = Window()->pageGeneral->txtRTUAddr;
        test::ClickThroughWindow(address, address->rect().center());
        address->selectAll();
        QTest::keyClicks(address, "999");
        sandbox.boxes->shown.clear();
        const std::size_t dialogs = sandbox.dialogs->calls.size();
        const std::string document = doc().FileText();
        const std::string path = CurrentFilePath;
        int opened = 0;  // a modal window the command wrongly opened, closed again
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [&opened] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++opened;
                modal->reject();
            }
        });
        watchdog.start(20);
        command.work();
        test::settle();
        watchdog.stop();
        EXPECT_EQ(opened, 0);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].title, "Entry Error");
        EXPECT_EQ(sandbox.dialogs->calls.size(), dialogs) << "a file dialog came";
        ASSERT_TRUE(WindowOpen());
        EXPECT_TRUE(mdi->isVisible());
        EXPECT_EQ(CurrentFilePath, path);
        EXPECT_EQ(doc().FileText(), document);
        EXPECT_EQ(QApplication::focusWidget(), address);
        EXPECT_EQ(address->text(), "999");
        address->selectAll();
        QTest::keyClicks(address, "7");
        QTest::keyClick(address, Qt::Key_Return);
        EXPECT_EQ(doc().RS485RTUAddr, "007");
    }
}

// A close commits the field being edited once, whichever way it comes: File > Close, Exit, the main window's
// close button or the document window's own close box store the value typed one time before the save question
// (answered Cancel here, so the window stays).
TEST_F(RefusedEntry, ACloseCommitsTheFieldOnce)
{
    auto* edit = new QLineEdit(Window()->pageGeneral);
    edit->setGeometry(4, 4, 60, 20);
    int stores = 0;
    new EntryField(edit, NumberRule{"000000", "Test Value", "000000", "999999"}, [&stores](const std::string&) { ++stores; });
    showTab(frm3318m200::TabGeneral);
    edit->show();
    // A backup copy takes the field as typed too: no copy may come between the typing and the count, however
    // long the steps take on a busy machine (the sandbox's copies come every few milliseconds).
    Window()->tmrBackup->stop();
    const std::vector<Control> closes = {
        {"File > Close", [this] { Close(); }},
        {"Exit", [this] { mdi->mnuFileExit->trigger(); }},
        {"the main window's close button", [this] { closeButton(mdi.get()); }},
        {"the document window's close box", [this] { clickAfterMove(Window(), closeBoxOf(Window())); }},
    };
    int typed = 0;  // each close types one more digit: "1", "12", "123", "1234"
    for (const Control& close : closes) {
        SCOPED_TRACE(close.name);
        test::ClickThroughWindow(edit, edit->rect().center());
        ASSERT_EQ(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, QString::number(++typed));
        stores = 0;
        sandbox.boxes->shown.clear();
        Answer(MsgResult::Cancel);
        close.work();
        test::settle();
        ASSERT_TRUE(WindowOpen());
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].title, "Warning");
        EXPECT_EQ(stores, 1);
    }
}

// While an entry is refused, what only shows or moves nothing does nothing either: a turn of the wheel over the
// ladder picture (which does not scroll it), and a click, double click, right-click or turn of the wheel on a
// grid that only shows (Output Mode's, Main Presets'). No box comes again; the focus, the text and the part at
// fault stay as they were.
TEST_F(RefusedEntry, AWheelThatMovesNothingAndAGridThatOnlyShowsDoNothingWhileAnEntryIsRefused)
{
    const auto onGrid = [](const std::function<FlexGrid*()>& grid, int row, int col) {
        return mouseGesturesOn(
            "the grid", [grid] { return grid()->viewport(); }, [grid, row, col] { return grid()->cellRect(row, col).center(); });
    };
    struct Case {
        std::string name;
        std::function<QLineEdit*()> open;
        QString typed;
        std::vector<Control> controls;
    };
    const std::vector<Case> cases = {
        {"a timer preset under the ladder picture", [this] { return selectTimerCoil(); }, "100",
         {{"a turn of the wheel over the picture", [this] { wheel(Window()->pageLadder->picLD); }}}},
        {"Output Mode: a control output's timeout",
         [this] {
             auto& d = openDialog<frmHSCOutputs>(doc(), mdi.get());
             EXPECT_TRUE(test::ChooseByKeys(d.cboOut[0], "Enabled"));
             return d.txtOut[0];
         },
         "100", onGrid([this] { return static_cast<frmHSCOutputs&>(*dialog).grdCtrlOut; }, 2, 1)},
        {"Main Presets: the maximum preset",
         [this] { return openDialog<frmHSCMainPresets>(doc(), mdi.get()).txtMaxPreset; }, "",
         onGrid([this] { return static_cast<frmHSCMainPresets&>(*dialog).grdMP; }, frmHSCMainPresets::PrewarnRow, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sandbox.boxes->shown.clear();
        QLineEdit* field = c.open();
        refuse(field, c.typed);
        ASSERT_EQ(Boxes().size(), 1u);
        const std::string document = doc().FileText();
        for (const Control& control : c.controls) {
            SCOPED_TRACE(control.name);
            control.work();
            test::settle();
            EXPECT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(field->text(), c.typed);
            EXPECT_EQ(field->selectedText(), c.typed);
            EXPECT_EQ(doc().FileText(), document);
        }
        dialog.reset();
        test::settle();
    }
}

// A field hidden by its window with the user's change in it, without the check first, is checked as it
// goes: a good value is stored; a refused one brings its box, and no commit goes past it until the window
// shows a value in the field again.
TEST_F(RefusedEntry, AFieldHiddenWithAChangeIsCheckedAsItGoes)
{
    LadderDiagramPage& page = *Window()->pageLadder;
    for (const bool good : {true, false}) {
        SCOPED_TRACE(good ? "a good value" : "a refused value");
        sandbox.boxes->shown.clear();
        QLineEdit* preset = selectTimerCoil();
        doc().SetLD_Timer(1, 3, "0000");
        preset->setFocus(Qt::MouseFocusReason);
        preset->selectAll();
        QTest::keyClicks(preset, good ? "12.5" : "100");
        page.RedrawLadder();  // hides the panels without asking
        test::settle();
        EXPECT_FALSE(preset->isVisible());
        EXPECT_NE(QApplication::focusWidget(), preset);
        if (good) {
            EXPECT_TRUE(Boxes().empty());
            EXPECT_EQ(doc().LD_Timer(1, 3), "1250");
            EXPECT_TRUE(EntryField::commitFocused(Window()));
            continue;
        }
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(doc().LD_Timer(1, 3), "0000");
        EXPECT_FALSE(EntryField::commitFocused(Window()));
        EXPECT_EQ(Boxes().size(), 2u);
        EXPECT_FALSE(CommitActiveField());
        EXPECT_EQ(Boxes().size(), 3u);
        // Another window's commit is not held back by it.
        auto& other = openDialog<frmHSCMainCnt>(doc());
        EXPECT_TRUE(EntryField::commitFocused(&other));
        dialog.reset();
        test::settle();
        // The coil selected again shows the stored value: nothing is held back any more.
        selectTimerCoil();
        EXPECT_EQ(preset->text(), "00.00");
        EXPECT_TRUE(EntryField::commitFocused(Window()));
        EXPECT_EQ(Boxes().size(), 3u);
    }
}

// A window closing drops its fields' checks: no box comes after it has gone.
TEST_F(RefusedEntry, AClosingDialogDropsItsFieldsCheck)
{
    auto& d = openDialog<frmHSCOutputs>(doc());
    ASSERT_TRUE(test::ChooseByKeys(d.cboOut[0], "Enabled"));
    d.txtOut[0]->setFocus(Qt::MouseFocusReason);
    d.txtOut[0]->selectAll();
    QTest::keyClicks(d.txtOut[0], "100");
    d.txtOut[1]->setFocus(Qt::TabFocusReason);  // the check is due
    d.hide();
    test::settle();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(EntryField::commitFocused());
}

// Coming back to the window (another program was active for a while) leaves the caret and the selection as
// the user left them: the next key goes on with the name.
TEST_F(RefusedEntry, TheWindowActivatedAgainKeepsTheSelection)
{
    showTab(frm3318m200::TabSummary);
    SummaryInfoPage& summary = *Window()->pageSummary;
    QLineEdit* date = summary.txtDate;
    for (QLineEdit* box : {summary.txtSummary[0], date}) {
        SCOPED_TRACE(box->objectName().toStdString());
        click(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, box == date ? "12/5" : "Bob B X");
        const int caret = box->cursorPosition();
        QWidget other;
        ASSERT_TRUE(test::ShowActive(&other));
        test::settle();
        ASSERT_TRUE(test::ShowActive(mdi.get()));
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_FALSE(box->hasSelectedText());
        EXPECT_EQ(box->cursorPosition(), caret);
        QTest::keyClicks(box, box == date ? "/07" : "W");
        EXPECT_EQ(box->text().toStdString(), box == date ? "12/5/07" : "Bob B XW");
    }
    EXPECT_TRUE(Boxes().empty());
}

// A visit of the menu bar by the keyboard (Alt, then Esc) and the window activated again leave the part of the
// text the user selected as it was, in a name box, an entry field and Bit On alike.
TEST_F(RefusedEntry, TheMenuBarAndTheWindowActivatedAgainKeepTheSelection)
{
    struct Box {
        int tab;
        std::function<QLineEdit*()> box;
        QString typed;
    };
    const std::vector<Box> boxes = {
        {frm3318m200::TabSummary, [this] { return Window()->pageSummary->txtSummary[0]; }, "Bob B X"},
        {frm3318m200::TabSummary, [this] { return Window()->pageSummary->txtDate; }, "12/5/07"},
        {frm3318m200::TabMessages, [this] { return Window()->pageMessages->messages->txtBitMsg[0]; }, "YES"},
    };
    QMenuBar* menus = mdi->menuBar();
    for (const Box& b : boxes) {
        showTab(b.tab);
        QLineEdit* box = b.box();
        SCOPED_TRACE(box->objectName().toStdString());
        click(box);
        QTest::keyClicks(box, b.typed);
        box->setSelection(2, -2);
        const QString selected = box->selectedText();
        const std::vector<std::pair<std::string, std::function<void()>>> trips = {
            {"the menu bar", [&] {
                 menus->setFocus(Qt::MenuBarFocusReason);
                 test::settle();
                 box->setFocus(Qt::MenuBarFocusReason);
             }},
            {"another window", [&] {
                 QWidget other;
                 ASSERT_TRUE(test::ShowActive(&other));
                 test::settle();
                 ASSERT_TRUE(test::ShowActive(mdi.get()));
             }},
        };
        for (const auto& [name, trip] : trips) {
            SCOPED_TRACE(name);
            trip();
            test::settle();
            ASSERT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->text(), b.typed);
            EXPECT_EQ(box->selectedText(), selected);
            EXPECT_EQ(box->cursorPosition(), 0);
        }
    }
    EXPECT_TRUE(Boxes().empty());
}

// A click into Bit On selects its whole text, as Tab does: what is typed replaces it.
TEST_F(RefusedEntry, AClickIntoBitOnSelectsItsText)
{
    showTab(frm3318m200::TabMessages);
    MessagesScreensTab& messages = *Window()->pageMessages->messages;
    QLineEdit* bitOn = messages.txtBitMsg[0];
    QLineEdit* bitOff = messages.txtBitMsg[1];
    click(bitOff);
    const QString shown = bitOn->text();
    ASSERT_FALSE(shown.isEmpty());
    click(bitOn, QPoint(bitOn->width() - 3, bitOn->height() / 2));
    EXPECT_EQ(QApplication::focusWidget(), bitOn);
    EXPECT_EQ(bitOn->selectedText(), shown);
    QTest::keyClicks(bitOn, "YES");
    EXPECT_EQ(bitOn->text(), "YES");
    click(bitOff);
    EXPECT_EQ(doc().BitOnMsg, "YES");
    // A click into the box that has the focus only places the caret.
    click(bitOn);
    click(bitOn);
    EXPECT_FALSE(bitOn->hasSelectedText());
}

// After Setup Options closes (OK or Esc), the focus is back in the box the user was typing in, with the caret
// where it was: the next keys go on with the text.
TEST_F(RefusedEntry, TheFocusIsBackInTheFieldAfterSetupOptions)
{
    showTab(frm3318m200::TabSummary);
    QLineEdit* box = Window()->pageSummary->txtSummary[0];
    click(box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, "Mixer");
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Esc");
        bool seen = false;
        QTimer::singleShot(0, [&seen, ok] {
            auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(options, nullptr);
            seen = true;
            if (ok)
                options->accept();
            else
                QTest::keyClick(options, Qt::Key_Escape);
        });
        mdi->mnuSetupOptions->trigger();
        test::settle();
        EXPECT_TRUE(seen);
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_FALSE(box->hasSelectedText());
        QTest::keyClicks(box, ok ? " 1" : " 2");
    }
    EXPECT_EQ(box->text(), "Mixer 1 2");
    EXPECT_EQ(doc().Application, "Mixer 1 2");
}

// After either calculator closes, the focus is back on its button, which has no help: the status line is
// blank.
TEST_F(RefusedEntry, ACalculatorTakesItsHelpAlongWhenItCloses)
{
    c3318m200& document = doc();
    auto& rate = openDialog<frmHSCRate>(document);
    for (const char* how : {"Cancel", "Esc", "Save"}) {
        SCOPED_TRACE(how);
        QTimer::singleShot(0, [how] {
            auto* calc = qobject_cast<ScaleCalculator*>(QApplication::activeModalWidget());
            ASSERT_NE(calc, nullptr);
            calc->txtPPI->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (std::string(how) == "Cancel")
                click(calc->cmdCancel);
            else if (std::string(how) == "Esc")
                QTest::keyClick(calc->txtPPI, Qt::Key_Escape);
            else
                click(calc->cmdSave);
        });
        mdi->txtStatus->setText(QStringLiteral("untouched"));
        click(rate.cmdScaleCalc);
        test::settle();
        EXPECT_EQ(QApplication::activeModalWidget(), &rate);
        EXPECT_EQ(mdi->txtStatus->text(), "");
    }
}

// A click, a double click, a right-click or a turn of the wheel on what cannot take the focus (a page, a
// frame, a label, a window's background) or cannot be used (a greyed option, button or list, a greyed row
// of a grid) leaves the focus, the caret and the selection where they were, in every window: the text a Tab
// selected is still selected, so what the user types next replaces it, a value half typed goes on where it
// stopped, and the control never loses the focus for a moment.
TEST_F(RefusedEntry, AClickBesideAFieldLeavesTheFocusTheCaretAndTheSelectionAlone)
{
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
        std::string expected;
        // Where the click falls on it; empty: a point where nothing else is.
        std::function<QPoint()> at = {};
        // What the user has typed into the field before the click (it replaced the selection).
        QString typedBefore = {};
        // The gestures tried (a scroll bar's right-click opens its own menu; a click on the picture edits).
        int gestures = AllGestures;
    };
    // HSC Parameter Sets with one set in use: sets 2 to 10 are grey.
    ParameterSetsPage& sets = *Window()->pageParaSets;
    const auto oneSetInUse = [&] {
        showTab(frm3318m200::TabParaSets);
        EXPECT_TRUE(test::ChooseByKeys(sets.cboPSUsed, "1"));
        QApplication::processEvents();
        return sets.txtPS[0];
    };
    // The middle of a greyed control (an option's mark).
    const auto greyed = [](const std::function<QWidget*()>& control) {
        return [control] {
            QWidget* widget = control();
            EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
            return qobject_cast<QRadioButton*>(widget) ? QPoint(6, widget->height() / 2) : widget->rect().center();
        };
    };
    // The middle of the grid's first greyed row, in its viewport.
    const auto greyedRow = [](const std::function<FlexGrid*()>& grid) {
        return [grid] {
            const FlexGrid* shown = grid();
            for (int row = shown->fixedRows(); row < shown->rows(); ++row)
                if (!shown->rowEnabled(row))
                    return shown->cellRect(row, shown->fixedCols()).center();
            ADD_FAILURE() << "no greyed row in " << shown->objectName().toStdString();
            return QPoint();
        };
    };
    // A cell of a grid in a dialog, in its viewport.
    const auto cellOf = [this]<class Dialog>(FlexGrid* Dialog::*grid, int row, int col) {
        return [this, grid, row, col] { return (static_cast<Dialog&>(*dialog).*grid)->cellRect(row, col).center(); };
    };
    // Main Presets with Final Preset P4: the rows of presets 1 to 4 and the Prewarn row are in use.
    const auto maxPresetWithP4 = [this] {
        doc().FinalPreset = 4;
        auto& presets = openDialog<frmHSCMainPresets>(doc(), mdi.get());
        EXPECT_TRUE(presets.grdMP->rowEnabled(1));
        EXPECT_TRUE(presets.grdMP->rowEnabled(frmHSCMainPresets::PrewarnRow));
        return presets.txtMaxPreset;
    };
    const auto analogOnValue = [this] {
        auto& outputs = openDialog<frmHSCOutputs>(doc(), mdi.get());
        EXPECT_TRUE(outputs.txtOut[2]->isEnabled());
        return outputs.txtOut[2];
    };
    // The Data Debug window with a log longer than its box, scrolled to the top.
    const auto dataDebugRung = [this] {
        auto& debug = openDialog<frmDataDebug>(mdi.get());
        for (int line = 0; line < 200; ++line)
            debug.AppendLog("line " + std::to_string(line) + "\r\n");
        debug.txtData->verticalScrollBar()->setValue(0);
        return debug.txtRung[0];
    };
    const auto logBar = [this] { return static_cast<QWidget*>(static_cast<frmDataDebug&>(*dialog).txtData->verticalScrollBar()); };
    const auto rungAndLog = [this] {
        const frmDataDebug& debug = static_cast<frmDataDebug&>(*dialog);
        return debug.txtRung[0]->text().toStdString() +
               (debug.txtData->verticalScrollBar()->value() > 0 ? ", the log scrolled" : ", the log at the top");
    };
    // A point of the bar's track below its slider, and of its down arrow.
    const auto barTrack = [logBar] { return QPoint(logBar()->width() / 2, logBar()->height() * 3 / 4); };
    const auto barArrow = [logBar] { return QPoint(logBar()->width() / 2, logBar()->height() - 4); };
    SummaryInfoPage& summary = *Window()->pageSummary;
    const auto preparedBy = [&] {
        showTab(frm3318m200::TabSummary);
        summary.txtSummary[1]->setText(QStringLiteral("Carl"));
        return summary.txtSummary[1];
    };
    const std::vector<Case> cases = {
        {"Summary Info: the page below Comments", preparedBy, [&] { return static_cast<QWidget*>(&summary); },
         "ZZ", [&] { return doc().By; }, "ZZ"},
        {"Summary Info: the Prepared for label", preparedBy, [&] { return static_cast<QWidget*>(summary.lblSummary[2]); },
         "ZZ", [&] { return doc().By; }, "ZZ"},
        // "s" would open the Setup menu and "o" its Setup Options, were the menu bar still in its keyboard mode.
        {"Summary Info: the Prepared by label, from Application",
         [&] {
             showTab(frm3318m200::TabSummary);
             summary.txtSummary[0]->setText(QStringLiteral("Mixer"));
             return summary.txtSummary[0];
         },
         [&] { return static_cast<QWidget*>(summary.lblSummary[1]); }, "so", [&] { return doc().Application; },
         "Bobso", {}, "Bob"},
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
        {"HSC Parameter Sets: a greyed option", oneSetInUse, [&] { return static_cast<QWidget*>(sets.optParaSet[3]); },
         "3", [&] { return doc().Preset1(1); }, "000123", greyed([&] { return sets.optParaSet[3]; }), "12"},
        {"HSC Parameter Sets: a greyed Paste", oneSetInUse, [&] { return static_cast<QWidget*>(sets.cmdPSCopy[1]); },
         "6", [&] { return doc().Preset1(1); }, "000456", greyed([&] { return sets.cmdPSCopy[1]; }), "45"},
        {"HSC Parameter Sets: a greyed row of the grid", oneSetInUse, [&] { return sets.grdPS->viewport(); }, "9",
         [&] { return doc().Preset1(1); }, "000789", greyedRow([&] { return sets.grdPS; }), "78"},
        {"Ladder Diagram: the special-function frame", [&] { return selectTimerCoil(); },
         [&] { return static_cast<QWidget*>(Window()->pageLadder->panels->ldFunc->fraLDFunc); }, "5",
         [&] { return doc().LD_Timer(1, 3); }, "0500"},
        {"Ladder Diagram: a turn of the wheel over the picture, which does not scroll it", [&] { return selectTimerCoil(); },
         [&] { return static_cast<QWidget*>(Window()->pageLadder->picLD); }, ".5", [&] { return doc().LD_Timer(1, 3); },
         "3450", [&] { return Window()->pageLadder->picLD->rect().center(); }, "34", Wheel},
        {"General: the RS-485 frame",
         [&] {
             showTab(frm3318m200::TabGeneral);
             return Window()->pageGeneral->txtRTUAddr;
         },
         [&] { return Window()->pageGeneral->txtRTUAddr->parentWidget(); }, "12",
         [&] { return doc().RS485RTUAddr; }, "012"},
        {"Main Counter: the dialog", [&] { return openDialog<frmHSCMainCnt>(doc(), mdi.get()).txtCntScale; },
         [&] { return dialog.get(); }, "2", [&] { return doc().CountScale; }, "200000"},
        {"Main Presets: a caption", [&] { return openDialog<frmHSCMainPresets>(doc(), mdi.get()).txtMaxPreset; },
         [&] { return static_cast<QWidget*>(static_cast<frmHSCMainPresets&>(*dialog).lblPSChange); }, "7",
         [&] { return doc().PresetMax; }, "000007"},
        {"Main Presets: a greyed list", [&] { return openDialog<frmHSCMainPresets>(doc(), mdi.get()).txtMaxPreset; },
         [&] { return static_cast<QWidget*>(static_cast<frmHSCMainPresets&>(*dialog).cboFinalPreset[1]); }, "8",
         [&] { return doc().PresetMax; }, "000778",
         greyed([&] { return static_cast<frmHSCMainPresets&>(*dialog).cboFinalPreset[1]; }), "77"},
        {"Main Presets: a greyed row of the grid",
         [&] { return openDialog<frmHSCMainPresets>(doc(), mdi.get()).txtMaxPreset; },
         [&] { return static_cast<frmHSCMainPresets&>(*dialog).grdMP->viewport(); }, "8",
         [&] { return doc().PresetMax; }, "000778",
         greyedRow([&] { return static_cast<frmHSCMainPresets&>(*dialog).grdMP; }), "77"},
        {"Main Presets: a cell of Preset 1's row, in a grid that only shows", maxPresetWithP4,
         [&] { return static_cast<frmHSCMainPresets&>(*dialog).grdMP->viewport(); }, "8",
         [&] { return doc().PresetMax; }, "000078", cellOf(&frmHSCMainPresets::grdMP, 1, 2), "7"},
        {"Main Presets: a grey cell of the Prewarn row", maxPresetWithP4,
         [&] { return static_cast<frmHSCMainPresets&>(*dialog).grdMP->viewport(); }, "8",
         [&] { return doc().PresetMax; }, "000078", cellOf(&frmHSCMainPresets::grdMP, frmHSCMainPresets::PrewarnRow, 1),
         "7"},
        {"Output Mode: a cell of the control outputs' grid", analogOnValue,
         [&] { return static_cast<frmHSCOutputs&>(*dialog).grdCtrlOut->viewport(); }, "8",
         [&] { return doc().AOOnValue(1); }, "078", cellOf(&frmHSCOutputs::grdCtrlOut, 1, 1), "7"},
        {"Output Mode: a grey Timeout cell of the analog outputs' grid", analogOnValue,
         [&] { return static_cast<frmHSCOutputs&>(*dialog).grdAnOut->viewport(); }, "8",
         [&] { return doc().AOOnValue(1); }, "078", cellOf(&frmHSCOutputs::grdAnOut, 1, 2), "7"},
        {"Totalizer and Batch: the dialog", [&] { return openDialog<frmHSCTotBatch>(doc(), mdi.get()).cboTotBat[0]; },
         [&] { return dialog.get(); }, "", {}, ""},
        {"Rate: a caption", [&] { return openDialog<frmHSCRate>(doc(), mdi.get()).txtRate[1]; },
         [&] { return static_cast<QWidget*>(static_cast<frmHSCRate&>(*dialog).lblRate[0]); }, "5",
         [&] { return doc().RateUpdate; }, "050"},
        {"Rate: a greyed output list", [&] { return openDialog<frmHSCRate>(doc(), mdi.get()).txtRate[1]; },
         [&] { return static_cast<QWidget*>(static_cast<frmHSCRate&>(*dialog).cboRateOut[0]); }, ".5",
         [&] { return doc().RateUpdate; }, "025", greyed([&] { return static_cast<frmHSCRate&>(*dialog).cboRateOut[0]; }),
         "2"},
        {"Output Mode: the control outputs' frame",
         [&] {
             auto& outputs = openDialog<frmHSCOutputs>(doc(), mdi.get());
             EXPECT_TRUE(test::ChooseByKeys(outputs.cboOut[0], "Enabled"));
             return outputs.txtOut[0];
         },
         [&] { return static_cast<QWidget*>(static_cast<frmHSCOutputs&>(*dialog).fraCtrlOutEdit); }, "5", {}, ""},
        {"Inputs: the dialog", [&] { return openDialog<frmHSCInputs>(doc(), mdi.get()).cboIn[0]; },
         [&] { return dialog.get(); }, "", {}, ""},
        {"count scale calculator: the input frame",
         [&] { return openDialog<frmCntScaleCalc>(doc(), nullptr, mdi.get()).txtPPI; },
         [&] { return static_cast<QWidget*>(static_cast<frmCntScaleCalc&>(*dialog).fraInput); }, "25", {}, ""},
        {"rate scale calculator: the formula",
         [&] { return openDialog<frmRateScaleCalc>(doc(), nullptr, mdi.get()).txtPPI; },
         [&] { return static_cast<QWidget*>(static_cast<frmRateScaleCalc&>(*dialog).lblFormula); }, "25", {}, ""},
        {"message editor: the dialog",
         [&] {
             QLineEdit* text = openDialog<frmMsgEdit>(doc(), 0, 0, mdi.get()).txtMsg;
             text->setFocus(Qt::TabFocusReason);
             QTest::keyClick(text, Qt::Key_Home);
             QTest::keyClicks(text, "ABC");
             QTest::keyClick(text, Qt::Key_Home, Qt::ShiftModifier);
             return text;
         },
         [&] { return dialog.get(); }, "ZZ", {}, ""},
        {"Setup Options: the backup frame",
         [&] { return openDialog<frmSetupOptions>(Window()->tmrBackup, mdi.get()).cboBackup[0]; },
         [&] { return static_cast<QWidget*>(static_cast<frmSetupOptions&>(*dialog).fraBackup); }, "", {}, ""},
        {"Comm Setup: the baud frame",
         [&] {
             openOnLinkWithoutPort<frmCommSetup>();
             test::settle();
             return QApplication::focusWidget();  // the option the dialog starts on
         },
         [&] { return static_cast<QWidget*>(static_cast<frmCommSetup&>(*dialog).fraBaud); }, "", {}, ""},
        {"Send: the dialog", [&] { return openOnLinkWithoutPort<frmCommSend>().chkHSC; },
         [&] { return dialog.get(); }, "", {}, ""},
        {"Receive: the port caption", [&] { return openOnLinkWithoutPort<frmCommReceive>().chkHSC; },
         [&] { return static_cast<QWidget*>(static_cast<frmCommReceive&>(*dialog).lblPortCaption); }, "", {}, ""},
        {"Manual Comm: the port caption",
         [&] {
             QLineEdit* command = openOnLinkWithoutPort<frmCommManual>().txtSerialCmd;
             command->setFocus(Qt::TabFocusReason);
             QTest::keyClicks(command, "ST");
             QTest::keyClick(command, Qt::Key_Home, Qt::ShiftModifier);
             return command;
         },
         [&] { return static_cast<QWidget*>(static_cast<frmCommManual&>(*dialog).lblSendPort); }, "RS", {}, ""},
        {"Data Debug: the caption between the rungs",
         [&] { return openDialog<frmDataDebug>(mdi.get()).txtRung[0]; },
         [&] { return static_cast<QWidget*>(static_cast<frmDataDebug&>(*dialog).lblTo); }, "7",
         [&] { return static_cast<frmDataDebug&>(*dialog).txtRung[0]->text().toStdString(); }, "007"},
        {"Data Debug: the track of the log's scroll bar", dataDebugRung, logBar, "0", rungAndLog,
         "010, the log scrolled", barTrack, "01", Click | DoubleClick | Wheel},
        {"Data Debug: the down arrow of the log's scroll bar", dataDebugRung, logBar, "0", rungAndLog,
         "010, the log scrolled", barArrow, "01", Click | DoubleClick | Wheel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sandbox.boxes->shown.clear();
        QWidget* control = c.open();
        ASSERT_NE(control, nullptr);
        if (QApplication::focusWidget() != control)
            control->setFocus(Qt::TabFocusReason);
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), control);
        auto* box = qobject_cast<QLineEdit*>(control);
        ASSERT_TRUE(box == nullptr || !box->selectedText().isEmpty());
        if (!c.typedBefore.isEmpty()) {
            QTest::keyClicks(control, c.typedBefore);
            ASSERT_EQ(box->text(), c.typedBefore);
        }
        const QString selected = box != nullptr ? box->selectedText() : QString();
        const int caret = box != nullptr ? box->cursorPosition() : 0;
        QString replaced = box != nullptr ? box->text() : QString();
        if (box != nullptr)
            replaced.replace(box->hasSelectedText() ? box->selectionStart() : caret, box->selectionLength(), c.typed);

        QWidget* beside = c.beside();
        ASSERT_NE(beside, nullptr);
        const std::optional<QPoint> at = c.at ? std::optional<QPoint>(c.at()) : emptyPointOf(beside);
        ASSERT_TRUE(at.has_value());
        const FocusLosses losses(control);
        std::vector<std::pair<int, Control>> gestures;
        for (const MouseGesture& gesture : MouseGestures())
            gestures.push_back({gesture.kind, {gesture.name, [&, gesture] { gesture.work(beside, *at); }}});
        gestures.push_back({AltThenClick, {"Alt alone, then a click", [&] {
                                QTest::keyClick(control, Qt::Key_Alt);
                                test::settle();
                                ASSERT_EQ(QApplication::focusWidget(), mdi->menuBar());
                                test::ClickThroughWindow(beside, *at);
                            }}});
        for (const auto& [kind, gesture] : gestures) {
            if ((c.gestures & kind) == 0 || (kind == AltThenClick && control->window() != mdi.get()))
                continue;
            SCOPED_TRACE(gesture.name);
            gesture.work();
            test::settle();
            EXPECT_EQ(QApplication::focusWidget(), control);
            EXPECT_EQ(losses.count, 0);
            if (box != nullptr) {
                EXPECT_EQ(box->selectedText(), selected);
                EXPECT_EQ(box->cursorPosition(), caret);
            }
        }
        if (!c.typed.isEmpty()) {
            QTest::keyClicks(control, c.typed);
            EXPECT_EQ(box->text(), replaced);
        }
        if (c.kept) {
            QTest::keyClick(control, Qt::Key_Tab);
            test::settle();
            EXPECT_EQ(c.kept(), c.expected);
        }
        EXPECT_TRUE(Boxes().empty());
        dialog.reset();
        test::settle();
    }
}

// While a field holds a refused entry, a greyed control does nothing either: a click, a double click, a
// right-click or a turn of the wheel on a greyed option, a greyed Paste or the row of a set not in use brings
// no box again; the focus stays in the field with its text as it was.
TEST_F(RefusedEntry, AGreyedControlDoesNothingWhileAnEntryIsRefused)
{
    showTab(frm3318m200::TabParaSets);
    ParameterSetsPage& sets = *Window()->pageParaSets;
    ASSERT_TRUE(test::ChooseByKeys(sets.cboPSUsed, "1"));
    QApplication::processEvents();
    ASSERT_FALSE(sets.grdPS->rowEnabled(4));
    QLineEdit* field = sets.txtPS[0];
    refuse(field, "");
    ASSERT_EQ(Boxes().size(), 1u);
    const std::string document = doc().FileText();
    const std::string shown = shownState();
    struct Target {
        std::string name;
        QWidget* widget;
        QPoint at;
    };
    const std::vector<Target> targets = {
        {"the greyed option 4", sets.optParaSet[3], QPoint(6, sets.optParaSet[3]->height() / 2)},
        {"a greyed Paste", sets.cmdPSCopy[1], sets.cmdPSCopy[1]->rect().center()},
        {"the row of set 4", sets.grdPS->viewport(), sets.grdPS->cellRect(4, 2).center()},
    };
    for (const Target& target : targets) {
        ASSERT_TRUE(target.widget == sets.grdPS->viewport() || !target.widget->isEnabled()) << target.name;
        for (const Control& gesture : mouseGesturesOn(target.name, [&] { return target.widget; }, [&] { return target.at; })) {
            SCOPED_TRACE(gesture.name);
            gesture.work();
            test::settle();
            EXPECT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(field->text(), QString());
            EXPECT_EQ(doc().FileText(), document);
            EXPECT_EQ(shownState(), shown);
        }
    }
}

// A check that waits in one window (the main window's field left for the menu bar by Alt) leaves the checks
// of another window alone: in the Data Debug window, a click on LD or Tab out of the rung box refused there
// brings that box's own "Entry Error", and only once. The main window's field is checked as the user goes on
// there.
TEST_F(RefusedEntry, ACheckWaitingInOneWindowLeavesAnotherWindowsChecksAlone)
{
    const std::vector<Control> leavingTheRung = {
        {"a click on LD", [] { click(OpenDataDebug()->cmdDispVar[1]); }},
        {"Tab", [] { QTest::keyClick(OpenDataDebug()->txtRung[1], Qt::Key_Tab); }},
    };
    for (const Control& leave : leavingTheRung) {
        SCOPED_TRACE(leave.name);
        sandbox.boxes->shown.clear();
        showTab(frm3318m200::TabGeneral);
        GeneralPage& general = *Window()->pageGeneral;
        const std::string address = doc().RS485RTUAddr;
        general.txtRTUAddr->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(general.txtRTUAddr, "999");
        QTest::keyClick(general.txtRTUAddr, Qt::Key_Alt);
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), mdi->menuBar());
        ASSERT_TRUE(Boxes().empty());

        mdi->mnuDataDebug->setVisible(true);
        frmDataDebug& debug = *ShowDataDebug(*mdi);
        ASSERT_TRUE(test::ShowActive(&debug));
        QLineEdit* rung = debug.txtRung[1];
        click(rung);
        ASSERT_EQ(rung->selectedText(), rung->text());
        QTest::keyClicks(rung, "999");
        const QString log = debug.LogText();
        leave.work();
        test::settle();
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].title, "Entry Error");
        EXPECT_NE(Boxes()[0].text.find("Ladder Dump Rung"), std::string::npos) << Boxes()[0].text;
        EXPECT_EQ(QApplication::focusWidget(), rung);
        EXPECT_EQ(rung->selectedText(), "999");
        EXPECT_EQ(debug.LogText(), log);
        rung->selectAll();
        QTest::keyClicks(rung, "5");
        QTest::keyClick(rung, Qt::Key_Return);
        test::settle();
        EXPECT_EQ(Boxes().size(), 1u);

        // Back in the main window, the 999 typed there is checked before another tab shows.
        ASSERT_TRUE(test::ShowActive(mdi.get()));
        clickTab(Window()->sstDocTabs, frm3318m200::TabHSC);
        test::settle();
        ASSERT_EQ(Boxes().size(), 2u);
        EXPECT_NE(Boxes()[1].text.find("Modbus RTU Address"), std::string::npos) << Boxes()[1].text;
        EXPECT_EQ(Window()->sstDocTabs->currentIndex(), frm3318m200::TabGeneral);
        EXPECT_EQ(QApplication::focusWidget(), general.txtRTUAddr);
        EXPECT_EQ(doc().RS485RTUAddr, address);
        general.txtRTUAddr->selectAll();
        QTest::keyClicks(general.txtRTUAddr, "7");
        QTest::keyClick(general.txtRTUAddr, Qt::Key_Return);
        EXPECT_EQ(doc().RS485RTUAddr, "007");
        delete OpenDataDebug();
        test::settle();
    }
}

} // namespace
} // namespace km391

namespace km391 {
namespace {

class RefusedDate : public RefusedEntry {
protected:
    void SetUp() override
    {
        RefusedEntry::SetUp();
        showTab(frm3318m200::TabSummary);
        date = Window()->pageSummary->txtDate;
        date->setFocus(Qt::MouseFocusReason);
        date->selectAll();
        QTest::keyClicks(date, "13/5");
        QTest::keyClick(date, Qt::Key_Return);
        test::settle();
        ASSERT_EQ(Boxes().size(), 1u);
        ASSERT_EQ(date->selectedText(), "13");
    }
    QLineEdit* date = nullptr;
};

// The window system hands the focus back as it likes once the box has closed (a window manager activates
// the window again, the window selects what it selects on getting the focus): the part at fault is
// selected again, so that what the user types next replaces it.
TEST_F(RefusedDate, ThePartAtFaultStaysSelectedWhenTheWindowIsActivatedAgain)
{
    test::SetActiveWindow(nullptr);
    test::settle();
    date->selectAll();
    ASSERT_TRUE(test::ShowActive(mdi.get()));
    test::settle();
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->selectedText(), "13");
    QTest::keyClicks(date, "12");
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(doc().MakeDate, "12/05/" + date->text().right(2).toStdString());
    EXPECT_EQ(Boxes().size(), 1u);
}

// The box closed but the window has not been activated again (no window manager): a click on another tab
// still checks the field the window's focus is in.
TEST_F(RefusedDate, AClickWhileTheWindowIsNotActiveYetIsCheckedToo)
{
    {
        // The box's window had the focus, and closed.
        QWidget box;
        auto* ok = new QPushButton("OK", &box);
        ASSERT_TRUE(test::ShowActive(&box));
        ok->setFocus(Qt::ActiveWindowFocusReason);
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), ok);
    }
    test::SetActiveWindow(nullptr);
    test::settle();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    QTabBar* tabs = Window()->sstDocTabs->tabBar();
    click(tabs, tabs->tabRect(frm3318m200::TabGeneral).center());
    test::settle();
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Window()->sstDocTabs->currentIndex(), frm3318m200::TabSummary);
    EXPECT_EQ(mdi->focusWidget(), date);
}

// Keys typed straight after Tab reach the tab control before the check that Tab made due has run: the
// check runs first, and a refusal keeps the page.
TEST_F(RefusedDate, ArrowKeysOnTheTabsStraightAfterTabAreCheckedFirst)
{
    QTabBar* tabs = Window()->sstDocTabs->tabBar();
    tabs->setFocus(Qt::BacktabFocusReason);  // as Shift+Tab from the first control of the page does
    ASSERT_EQ(QApplication::focusWidget(), tabs);
    QTest::keyClick(tabs, Qt::Key_Right);
    test::settle();
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Window()->sstDocTabs->currentIndex(), frm3318m200::TabSummary);
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->selectedText(), "13");
}

// A turn of the wheel over the comments, or over their own scroll bar, scrolls them: no box, nothing else
// changes, the focus stays in the date.
TEST_F(RefusedDate, AWheelTurnOverTheCommentsScrollsThem)
{
    QPlainTextEdit* comments = Window()->pageSummary->txtComments;
    QString lines;
    for (int line = 1; line <= 60; ++line)
        lines += QStringLiteral("line %1\n").arg(line);
    comments->setPlainText(lines);
    test::settle();
    QScrollBar* bar = comments->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const std::string document = doc().FileText();
    const std::string shown = shownState();
    for (QWidget* over : {comments->viewport(), static_cast<QWidget*>(bar)}) {
        SCOPED_TRACE(over == bar ? "the scroll bar" : "the text");
        const int before = bar->value();
        wheel(over);
        test::settle();
        EXPECT_GT(bar->value(), before);
        EXPECT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(date->selectedText(), "13");
        EXPECT_EQ(doc().FileText(), document);
        EXPECT_EQ(shownState(), shown);
    }
}

// A key that no control acts on brings no box: Shift+F10 (no context menu here), Ctrl+F4 (the document
// window offers no close key), F9. The date stays as it is, with the focus and its part at fault.
TEST_F(RefusedDate, AKeyNoControlActsOnBringsNoBox)
{
    const std::string document = doc().FileText();
    for (const auto& [key, modifiers] : std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_F4, Qt::ControlModifier}, {Qt::Key_F9, Qt::NoModifier}}) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        QTest::keyClick(date, key, modifiers);
        test::settle();
        EXPECT_EQ(Boxes().size(), 1u);
        EXPECT_TRUE(WindowOpen());
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(date->selectedText(), "13");
        EXPECT_EQ(doc().FileText(), document);
    }
}

// The main window's close button closes as Exit does but without the commit: no box of the date, the
// save question comes (for a document never saved), and Cancel there keeps everything as it was.
TEST_F(RefusedDate, TheMainWindowsCloseButtonAsksToSaveWithoutCheckingTheField)
{
    Answer(MsgResult::Cancel);
    closeButton(mdi.get());
    test::settle();
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].title, "Warning");
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(date->text().left(2), "13");
    test::settle();
    EXPECT_EQ(Boxes().size(), 2u);
}

// The document window's own close box closes as the main window's does: without checking the field being
// edited and without its commit. No box of the field comes, before or after; the save question asks about
// what the document already holds. Cancel there keeps the window, the text typed and the focus in the
// field with the part at fault selected; No closes the window; a document equal to its file closes at once.
TEST_F(RefusedEntry, TheDocumentWindowsCloseBoxClosesWithoutCheckingTheField)
{
    struct Refusal {
        std::string name;
        std::function<QLineEdit*()> field;
        QString typed;
        QString selected;
    };
    const std::vector<Refusal> refusals = {
        {"a date with month 13",
         [this] {
             showTab(frm3318m200::TabSummary);
             return Window()->pageSummary->txtDate;
         },
         "13/5", "13"},
        {"a timer preset of 100", [this] { return selectTimerCoil(); }, "100", "100"},
    };
    enum class Then { Cancel, No, EqualToItsFile };
    for (const Refusal& refusal : refusals) {
        for (const Then then : {Then::Cancel, Then::No, Then::EqualToItsFile}) {
            SCOPED_TRACE(refusal.name + (then == Then::Cancel ? ", Cancel" : then == Then::No ? ", No" : ", saved"));
            if (!WindowOpen()) {
                if (then == Then::EqualToItsFile)
                    NewSavedDocument(FilePath("closebox.ztr"));
                else
                    New();
            }
            ASSERT_TRUE(WindowOpen());
            sandbox.boxes->shown.clear();
            QLineEdit* field = refusal.field();
            if (then == Then::EqualToItsFile)
                Save();  // with what the field's page set up
            refuse(field, refusal.typed);
            ASSERT_EQ(Boxes().size(), 1u);
            const std::string document = doc().FileText();
            const QString text = field->text();
            if (then != Then::EqualToItsFile)
                Answer(then == Then::Cancel ? MsgResult::Cancel : MsgResult::No);

            clickAfterMove(Window(), closeBoxOf(Window()));
            test::settle();

            if (then == Then::EqualToItsFile) {
                EXPECT_EQ(Boxes().size(), 1u);
                EXPECT_FALSE(WindowOpen());
                continue;
            }
            ASSERT_EQ(Boxes().size(), 2u);
            EXPECT_EQ(Boxes()[1].title, "Warning");
            EXPECT_EQ(Boxes()[1].text, "Data has not been saved.\rDo you want to save file?");
            if (then == Then::No) {
                EXPECT_FALSE(WindowOpen());
                continue;
            }
            EXPECT_TRUE(WindowOpen());
            EXPECT_EQ(doc().FileText(), document);
            EXPECT_EQ(field->text(), text);
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(field->selectedText(), refusal.selected);
        }
    }
}

} // namespace
} // namespace km391
