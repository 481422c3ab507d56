// Keys as a desktop user presses them, in the running program: the main window as it starts, the document
// inside its workspace, keys delivered through the window (offered as a shortcut first, then to the focus).
// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp turn the document's pages from any control of it;
// a key with Alt that no menu title, caption's letter or shortcut takes types nothing, in the main window and
// in every dialog.
#include "document/LadderCodec.h"
#include "document/MsgCodec.h"
#include "editor/GeneralPage.h"
#include "editor/MessagesScreensPage.h"
#include "editor/frm3318m200.h"
#include "editor/SummaryInfoPage.h"
#include "hsc/frmCntScaleCalc.h"
#include "hsc/frmHSCInputs.h"
#include "hsc/frmHSCMainCnt.h"
#include "hsc/frmHSCMainPresets.h"
#include "hsc/frmHSCOutputs.h"
#include "hsc/frmHSCRate.h"
#include "hsc/frmHSCTotBatch.h"
#include "hsc/frmHSC_IO.h"
#include "hsc/frmRateScaleCalc.h"
#include "ladder/frmElemNames.h"
#include "messages/MessagesScreensTab.h"
#include "messages/frmMsgEdit.h"
#include "monitor/frmDataDebug.h"
#include "printing/frmPrintSetup.h"
#include "serial/CommDialogFixture.h"
#include "platform/Ansi.h"
#include "platform/Printers.h"
#include "serial/frmCommManual.h"
#include "support/ListKeys.h"
#include "support/ModalDialogs.h"
#include "widgets/FlexGrid.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km391 {
namespace {

class DesktopKeys : public test::CommDialogFixture {
protected:
    void SetUp() override
    {
        CommDialogFixture::SetUp();
        New();
        ASSERT_TRUE(WindowOpen());
        test::settle();
    }
    void TearDown() override
    {
        dialog.reset();
        CommDialogFixture::TearDown();
    }

    QTabWidget* tabs() const { return Window()->sstDocTabs; }
    c3318m200& doc() const { return Window()->document(); }

    // Messages/Screens' Bit On (0) or Bit Off (1) box, holding stored.
    QLineEdit* bitMessage(int index, const std::string& stored)
    {
        (index == 0 ? doc().BitOnMsg : doc().BitOffMsg) = stored;
        Window()->pageMessages->LoadMessages();
        ClickTab(frm3318m200::TabMessages);
        return Window()->pageMessages->messages->txtBitMsg[static_cast<std::size_t>(index)];
    }

    // Shows a dialog over the document window (not modal, so the test goes on) and makes it the active window.
    template <class Dialog>
    Dialog& show(Dialog* created)
    {
        dialog.reset(created);
        EXPECT_TRUE(test::ShowActive(created));
        return *created;
    }

    std::unique_ptr<QWidget> dialog;
};

// Every control of every page, reached by Tab as the user reaches it, and the tab strip, reached by Shift+Tab:
// each page key turns the page, and its opposite turns it back with the focus where it was. No value changes
// (a list does not take Ctrl+PageDown as a move of its own).
TEST_F(DesktopKeys, PageKeysTurnTheDocumentsPagesFromEveryControlOfIt)
{
    struct PageKey {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const PageKey ctrlTab{"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier};
    const PageKey ctrlShiftTab{"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier};
    const PageKey ctrlPageDown{"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier};
    const PageKey ctrlPageUp{"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier};
    const std::vector<std::pair<PageKey, PageKey>> pairs = {{ctrlTab, ctrlShiftTab}, {ctrlPageDown, ctrlPageUp},
                                                            {ctrlShiftTab, ctrlTab}, {ctrlPageUp, ctrlPageDown}};
    const int count = tabs()->count();
    ASSERT_EQ(count, frm3318m200::TabCount);
    const std::string document = Window()->document().FileText();
    const auto press = [this](const PageKey& key) {
        test::KeyThroughWindow(key.key, key.modifiers, mdi.get());
        test::settle();
    };
    // From the focus on page: each pair turns away and back.
    const auto tryPairs = [&](int page) {
        QWidget* control = QApplication::focusWidget();
        ASSERT_NE(control, nullptr);
        for (const auto& [away, back] : pairs) {
            SCOPED_TRACE(std::string(away.name) + " then " + back.name + " on page " + std::to_string(page) +
                         " from " + control->metaObject()->className() + " " + control->objectName().toStdString());
            press(away);
            const int step = away.key == Qt::Key_Tab || away.key == Qt::Key_PageDown ? 1 : -1;
            EXPECT_EQ(tabs()->currentIndex(), (page + step + count) % count);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(focus->isVisible());
            EXPECT_TRUE(tabs()->isAncestorOf(focus)) << "the focus left the document";
            press(back);
            ASSERT_EQ(tabs()->currentIndex(), page);
            ASSERT_EQ(QApplication::focusWidget(), control) << "turned back, the focus is not where it was";
        }
    };

    test::ClickThroughWindow(Window()->pageSummary->txtSummary[0]);
    test::settle();
    int controlsTried = 0;
    for (int page = 0; page < count; ++page) {
        ASSERT_EQ(tabs()->currentIndex(), page);
        QWidget* first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr);
        std::vector<QWidget*> seen;
        for (QWidget* control = first; std::find(seen.begin(), seen.end(), control) == seen.end() && seen.size() < 300;
             control = QApplication::focusWidget()) {
            seen.push_back(control);
            tryPairs(page);
            if (HasFailure())
                return;
            ++controlsTried;
            test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, mdi.get());
            test::settle();
        }
        // The tab strip, a Shift+Tab before the page's first control.
        test::KeyThroughWindow(Qt::Key_Backtab, Qt::ShiftModifier, mdi.get());
        test::settle();
        if (QApplication::focusWidget() == tabs()->tabBar())
            tryPairs(page);
        press(ctrlTab);
    }
    EXPECT_GT(controlsTried, 50) << "Tab reached few controls";
    EXPECT_EQ(Window()->document().FileText(), document) << "a page key changed a value";
}

// In the running program, a list of the document takes the wheel under the focus the user gave it and keeps it
// through a visit of a menu; a page turned away and back gives the focus back from the program, and the wheel
// moves nothing until the user chooses the list again.
TEST_F(DesktopKeys, TheWheelMovesAListOnlyUnderTheFocusTheUserGave)
{
    struct Case {
        std::string name;
        std::function<void()> steps;
        bool moves;
    };
    QComboBox* list = Window()->pageGeneral->cboPowerUp;
    const auto key = [this](Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        test::KeyThroughWindow(pressed, modifiers, mdi.get());
        test::settle();
    };
    const std::vector<Case> cases = {
        {"a click on the list", [] {}, true},
        {"the File menu opened with Alt+F and closed with Esc",
         [&] {
             key(Qt::Key_F, Qt::AltModifier);
             ASSERT_NE(QApplication::activePopupWidget(), nullptr);
             key(Qt::Key_Escape);
         },
         true},
        {"Alt alone, then Esc", [&] { key(Qt::Key_Alt); key(Qt::Key_Escape); }, true},
        {"the page turned away and back (Ctrl+Tab, Ctrl+Shift+Tab)",
         [&] {
             key(Qt::Key_Tab, Qt::ControlModifier);
             key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
         },
         false},
        {"Tab away, Shift+Tab back", [&] { key(Qt::Key_Tab); key(Qt::Key_Backtab, Qt::ShiftModifier); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tabs()->setCurrentIndex(frm3318m200::TabGeneral);
        test::settle();
        test::ClickThroughWindow(list);
        test::settle();
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), list);
        c.steps();
        ASSERT_EQ(tabs()->currentIndex(), frm3318m200::TabGeneral);
        ASSERT_EQ(QApplication::focusWidget(), list);
        const int before = list->currentIndex();
        const int notch = before + 1 < list->count() ? -1 : 1;
        test::WheelThroughWindow(list, notch);
        test::settle();
        EXPECT_EQ(list->currentIndex() != before, c.moves);
    }
}

// A value typed and not yet left goes with the page turned (stored, shown as stored); a refused one keeps the
// page, with one box.
TEST_F(DesktopKeys, PageKeysCheckTheFieldFirst)
{
    GeneralPage& general = *Window()->pageGeneral;
    tabs()->setCurrentIndex(frm3318m200::TabGeneral);
    test::ClickThroughWindow(general.txtRTUAddr);
    test::settle();
    ASSERT_EQ(QApplication::focusWidget(), general.txtRTUAddr);
    general.txtRTUAddr->selectAll();
    QTest::keyClicks(general.txtRTUAddr, "24");
    test::KeyThroughWindow(Qt::Key_Tab, Qt::ControlModifier, mdi.get());
    test::settle();
    EXPECT_EQ(tabs()->currentIndex(), frm3318m200::TabSummary);
    EXPECT_EQ(Window()->document().RS485RTUAddr, "024");
    EXPECT_EQ(general.txtRTUAddr->text(), "024");
    EXPECT_TRUE(Boxes().empty());

    tabs()->setCurrentIndex(frm3318m200::TabGeneral);
    test::ClickThroughWindow(general.txtRTUAddr);
    general.txtRTUAddr->selectAll();
    QTest::keyClicks(general.txtRTUAddr, "300");
    for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_Tab, Qt::ControlModifier},
             {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
             {Qt::Key_PageUp, Qt::ControlModifier}}) {
        const std::size_t before = Boxes().size();
        test::KeyThroughWindow(key, modifiers, mdi.get());
        test::settle();
        EXPECT_EQ(Boxes().size(), before + 1) << "one box for the refused value";
        EXPECT_EQ(tabs()->currentIndex(), frm3318m200::TabGeneral);
        EXPECT_EQ(QApplication::focusWidget(), general.txtRTUAddr);
        EXPECT_EQ(Window()->document().RS485RTUAddr, "024");
    }
}

// A key that presses a button (Enter, the keypad's Enter, Space), typed straight after Tab before the program has
// run the check Tab made due, presses no button past a refused value: Data Debug's second rung "300", Tab (to a
// button) and the key at once bring one box each time and the focus back in the field, and no button acts.
TEST_F(DesktopKeys, EnterStraightAfterTabPressesNoButtonPastARefusedValue)
{
    frmDataDebug* debug = ShowDataDebug(*mdi);
    ASSERT_NE(debug, nullptr);
    dialog.reset(debug);
    ASSERT_TRUE(test::ShowActive(debug));
    QLineEdit* rung = debug->txtRung[1];
    // Where Tab goes from the field: a button.
    test::ClickThroughWindow(rung);
    test::TypeThroughWindow(QStringLiteral("50"), debug);
    test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, debug);
    test::settle();
    ASSERT_NE(qobject_cast<QPushButton*>(QApplication::focusWidget()), nullptr) << "Tab reached no button";
    ASSERT_EQ(rung->text(), "050");

    debug->txtData->setPlainText(QStringLiteral("what the log held"));
    test::ClickThroughWindow(rung);
    test::settle();
    ASSERT_EQ(QApplication::focusWidget(), rung);
    test::TypeThroughWindow(QStringLiteral("300"), debug);
    const std::vector<std::pair<Qt::Key, QString>> pressing = {
        {Qt::Key_Return, QStringLiteral("\r")}, {Qt::Key_Enter, QStringLiteral("\r")}, {Qt::Key_Space, QStringLiteral(" ")}};
    for (std::size_t i = 0; i < pressing.size(); ++i) {
        SCOPED_TRACE(QKeySequence(pressing[i].first).toString().toStdString());
        // The field still holds its refused "300": each Tab makes its check due again.
        test::QueueKeysToWindow({{Qt::Key_Tab, QStringLiteral("\t")}, pressing[i]}, debug);
        test::settle();
        EXPECT_EQ(Boxes().size(), i + 1);
        EXPECT_EQ(QApplication::focusWidget(), rung);
        EXPECT_EQ(rung->text(), "300");
        EXPECT_EQ(debug->txtData->toPlainText(), "what the log held") << "a button acted past the refused value";
    }
}

// A key with Alt: a title's letter opens its menu, a caption's letter acts on its control, any other letter or
// digit types nothing; the field goes on with what it held. Shift and AltGr letters type.
TEST_F(DesktopKeys, AnAltChordThatNothingTakesTypesNothing)
{
    struct Chord {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::AltModifier;
    };
    struct Case {
        std::string name;
        std::function<QLineEdit*()> open;  // shows the window and returns its field, with the focus in it
        QString typedBefore;
        std::vector<Chord> chords;
        QString typedAfter;
        QString expected;  // what the field holds
        std::function<std::string()> stored = {};  // what the document holds once the field is left
        std::string expectedStored = {};
    };
    const std::vector<Case> cases = {
        {"main window, Summary Info's Application",
         [this] {
             QLineEdit* box = Window()->pageSummary->txtSummary[0];
             test::ClickThroughWindow(box);
             return box;
         },
         "AB", {{Qt::Key_Q}, {Qt::Key_Z}, {Qt::Key_5}, {Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier}}, "C", "ABC",
         [this] { return Window()->document().Application; }, "ABC"},
        {"an HSC dialog (Main Counter), a number field",
         [this] {
             auto& d = show(new frmHSCMainCnt(Window()->document(), Window()));
             test::ClickThroughWindow(d.txtCntScale);
             d.txtCntScale->selectAll();
             return d.txtCntScale;
         },
         "1", {{Qt::Key_2}, {Qt::Key_F}, {Qt::Key_X}}, "3", "13"},
        {"Element Names",
         [this] {
             auto& d = show(new frmElemNames(Window()->document(), QStringLiteral("T"), Window()));
             const QRect cell = d.grdName->cellRect(1, 1);
             QTest::mouseClick(d.grdName->viewport(), Qt::LeftButton, {}, cell.center());
             return d.txtName;
         },
         "Ab", {{Qt::Key_F}, {Qt::Key_X}}, "", "Ab",
         [this] { return Window()->document().LDName_T(1); }, "Ab"},
        {"Manual Comm",
         [this] {
             auto& d = show(new frmCommManual(*link, mdi.get()));
             return d.txtSerialCmd;
         },
         "qdv", {{Qt::Key_F}, {Qt::Key_1}}, "", "QDV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = c.open();
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(box, c.typedBefore);
        for (const Chord& chord : c.chords) {
            test::KeyThroughWindow(chord.key, chord.modifiers, box);
            test::settle();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
            ASSERT_EQ(QApplication::focusWidget(), box);
        }
        QTest::keyClicks(box, c.typedAfter);
        EXPECT_EQ(box->text(), c.expected);
        if (c.stored) {
            QTest::keyClick(box, Qt::Key_Tab);
            test::settle();
            EXPECT_EQ(c.stored(), c.expectedStored);
        }
        dialog.reset();
        test::settle();
    }
}

// A drop-down list opens and closes by Alt+Down and by Alt+Up alike, whichever opened it, and neither key changes
// its entry: in an HSC dialog (Main Counter's first list, where the dialog opens) and on a page of the document
// (General's power-up list, reached by a click).
TEST_F(DesktopKeys, AltDownAndAltUpOpenAndCloseAList)
{
    struct Case {
        std::string name;
        std::function<QComboBox*()> open;  // shows the list, with the focus on it
    };
    const std::vector<Case> cases = {
        {"Main Counter's first list",
         [this] { return show(new frmHSCMainCnt(Window()->document(), Window())).cboMainCnt[0]; }},
        {"General's power-up list",
         [this] {
             ClickTab(frm3318m200::TabGeneral);
             QComboBox* list = Window()->pageGeneral->cboPowerUp;
             test::ClickThroughWindow(list);
             test::settle();
             if (QWidget* popup = QApplication::activePopupWidget())  // the click opened it
                 test::KeyThroughWindow(Qt::Key_Escape, Qt::NoModifier, popup);
             return list;
         }},
    };
    const std::vector<std::pair<Qt::Key, Qt::Key>> openThenClose = {
        {Qt::Key_Down, Qt::Key_Up}, {Qt::Key_Up, Qt::Key_Down}, {Qt::Key_Down, Qt::Key_Down}, {Qt::Key_Up, Qt::Key_Up}};
    const auto name = [](Qt::Key key) { return key == Qt::Key_Down ? "Alt+Down" : "Alt+Up"; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox* list = c.open();
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), list);
        const int index = list->currentIndex();
        for (const auto& [opening, closing] : openThenClose) {
            SCOPED_TRACE(std::string(name(opening)) + " then " + name(closing));
            test::KeyThroughWindow(opening, Qt::AltModifier, list);
            test::settle();
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr) << "the list did not open";
            EXPECT_TRUE(list->view()->isVisible());
            test::KeyThroughWindow(closing, Qt::AltModifier, popup);
            test::settle();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list stayed open";
            if (QWidget* still = QApplication::activePopupWidget())
                test::KeyThroughWindow(Qt::Key_Escape, Qt::NoModifier, still);
            test::settle();
            EXPECT_EQ(QApplication::focusWidget(), list);
            EXPECT_EQ(list->currentIndex(), index);
        }
        dialog.reset();
        test::settle();
    }
    EXPECT_TRUE(Boxes().empty());
}

// What Alt keeps: a title's letter in the main window opens its menu and the field goes on afterwards; a
// caption's letter in a dialog acts on its control; an AltGr letter of the keymap types.
TEST_F(DesktopKeys, AltStillReachesTitlesCaptionsAndTheKeymapsThirdLetters)
{
    QLineEdit* application = Window()->pageSummary->txtSummary[0];
    test::ClickThroughWindow(application);
    test::settle();
    QTest::keyClicks(application, "AB");
    test::KeyThroughWindow(Qt::Key_F, Qt::AltModifier, mdi.get());
    test::settle();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "Alt+F opened no menu";
    EXPECT_EQ(menu, mdi->mnuFile);
    QTest::keyClick(menu, Qt::Key_Escape);
    test::settle();
    ASSERT_EQ(QApplication::focusWidget(), application);
    // AltGr+Q of a keymap that puts "@" there.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_At, Qt::GroupSwitchModifier, QStringLiteral("@"));
    QApplication::sendEvent(application, &press);
    QTest::keyClicks(application, "C");
    EXPECT_EQ(application->text(), "AB@C");

    auto& manual = show(new frmCommManual(*link, mdi.get()));
    ASSERT_EQ(QApplication::focusWidget(), manual.txtSerialCmd);
    ASSERT_TRUE(manual.chkUpper->isChecked());
    QTest::keyClicks(manual.txtSerialCmd, "qdv");
    test::KeyThroughWindow(Qt::Key_U, Qt::AltModifier, &manual);
    // A button's letter presses it and clicks it a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !manual.chkUpper->isChecked(); }, test::HangLimitMs))
        << "Alt+U is Force Upper Case's letter";
    EXPECT_EQ(manual.txtSerialCmd->text(), "QDV");
}


// Every class of key in every kind of control, each key sent through the window as the window system sends it:
// an Alt chord that nothing takes does nothing, whatever the key (the message editor's Alt+1 excepted), and so does
// Ctrl+Alt with any key, whatever text it carries; AltGr (the level-3 shift) types as the field's rules allow; text
// an input method commits follows the field's character rule as a typed key does.
TEST_F(DesktopKeys, EveryKindOfKeyInEveryKindOfControl)
{
    struct Control {
        std::string name;
        std::function<QWidget*()> open;  // shows the control's window and gives the control the focus
        QString before, after;           // typed before and after the key
        QString altGr;                   // a character typed with AltGr that the control takes
        std::function<QString()> shown;  // what the control holds
        bool takesAltOne = false;        // the message editor's block character
    };
    struct KeyCase {
        std::string name;
        std::function<void(QWidget* in, const QString& altGr)> press;
        bool typesAltGr = false;
        bool typesBlock = false;
    };
    const auto chord = [](Qt::Key pressed, const QString& text, Qt::KeyboardModifiers modifiers) {
        return [=](QWidget* in, const QString&) { test::KeyThroughWindow(pressed, text, modifiers, in); };
    };
    frmCommManual* manual = nullptr;
    const auto editorText = [this] { return static_cast<frmMsgEdit*>(dialog.get())->txtMsg->text().trimmed(); };
    const std::vector<Control> controls = {
        {"Summary Info's Application",
         [this] {
             tabs()->setCurrentIndex(frm3318m200::TabSummary);
             test::ClickThroughWindow(Window()->pageSummary->txtSummary[0]);
             return Window()->pageSummary->txtSummary[0];
         },
         "X1", "Y2", "@", [this] { return Window()->pageSummary->txtSummary[0]->text(); }},
        {"Summary Info's Comments",
         [this] {
             tabs()->setCurrentIndex(frm3318m200::TabSummary);
             test::ClickThroughWindow(Window()->pageSummary->txtComments);
             return Window()->pageSummary->txtComments;
         },
         "X1", "Y2", "@", [this] { return Window()->pageSummary->txtComments->toPlainText(); }},
        {"General's Modbus address, a number field",
         [this] {
             tabs()->setCurrentIndex(frm3318m200::TabGeneral);
             test::ClickThroughWindow(Window()->pageGeneral->txtRTUAddr);
             return Window()->pageGeneral->txtRTUAddr;
         },
         "1", "2", "5", [this] { return Window()->pageGeneral->txtRTUAddr->text(); }},
        {"the message editor",
         [this] { return show(new frmMsgEdit(Window()->document(), 0, 0, Window())).txtMsg; },
         "A", "B", "@", editorText, true},
        {"Manual Comm",
         [this, &manual] {
             manual = &show(new frmCommManual(*link, mdi.get()));
             return manual->txtSerialCmd;
         },
         "X1", "Y2", "@", [&manual] { return manual->txtSerialCmd->text(); }},
        {"Element Names",
         [this] {
             auto& names = show(new frmElemNames(Window()->document(), QStringLiteral("T"), Window()));
             QTest::mouseClick(names.grdName->viewport(), Qt::LeftButton, {}, names.grdName->cellRect(1, 1).center());
             return names.txtName;
         },
         "X1", "Y2", "@", [this] { return static_cast<frmElemNames*>(dialog.get())->txtName->text(); }},
    };
    const std::vector<KeyCase> keys = {
        {"Alt+Backspace", chord(Qt::Key_Backspace, {}, Qt::AltModifier)},
        {"Alt+Delete on the last character",
         [](QWidget* in, const QString&) {
             test::KeyThroughWindow(Qt::Key_Left, Qt::NoModifier, in);
             test::KeyThroughWindow(Qt::Key_Delete, Qt::AltModifier, in);
             test::KeyThroughWindow(Qt::Key_Right, Qt::NoModifier, in);
         }},
        {"Alt+Enter", chord(Qt::Key_Return, QStringLiteral("\r"), Qt::AltModifier)},
        {"Alt+1", chord(Qt::Key_1, QStringLiteral("1"), Qt::AltModifier), false, true},
        {"Alt+Q, no title's letter", chord(Qt::Key_Q, QStringLiteral("q"), Qt::AltModifier)},
        {"AltGr as the group switch",
         [](QWidget* in, const QString& altGr) {
             const Qt::Key key = altGr == QLatin1String("@") ? Qt::Key_At : Qt::Key_5;
             test::KeyThroughWindow(key, altGr, Qt::GroupSwitchModifier, in);
         },
         true},
        // Ctrl+Alt with a key, as X delivers it: with the key's plain character (a digit, punctuation, a keypad
        // digit) or a control character (a letter), never an AltGr character.
        {"Ctrl+Alt+1", chord(Qt::Key_1, QStringLiteral("1"), Qt::ControlModifier | Qt::AltModifier)},
        {"Ctrl+Alt+9", chord(Qt::Key_9, QStringLiteral("9"), Qt::ControlModifier | Qt::AltModifier)},
        {"Ctrl+Alt+0", chord(Qt::Key_0, QStringLiteral("0"), Qt::ControlModifier | Qt::AltModifier)},
        {"Ctrl+Alt+period", chord(Qt::Key_Period, QStringLiteral("."), Qt::ControlModifier | Qt::AltModifier)},
        {"Ctrl+Alt+comma", chord(Qt::Key_Comma, QStringLiteral(","), Qt::ControlModifier | Qt::AltModifier)},
        {"Ctrl+Alt+minus", chord(Qt::Key_Minus, QStringLiteral("-"), Qt::ControlModifier | Qt::AltModifier)},
        {"Ctrl+Alt+keypad 1",
         chord(Qt::Key_1, QStringLiteral("1"), Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier)},
        {"Ctrl+Alt+Q", chord(Qt::Key_Q, QString(QChar(0x11)), Qt::ControlModifier | Qt::AltModifier)},
        {"an accented letter from the input method",
         [](QWidget*, const QString&) { test::CommitFromInputMethod(QString(QChar(0xE9))); }},
        {"the AltGr character from the input method",
         [](QWidget*, const QString& altGr) { test::CommitFromInputMethod(altGr); }, true},
    };
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        QWidget* box = control.open();
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), box);
        const Qt::KeyboardModifiers whole = qobject_cast<QPlainTextEdit*>(box) ? Qt::ControlModifier : Qt::NoModifier;
        for (const KeyCase& keyCase : keys) {
            SCOPED_TRACE(keyCase.name);
            // The control emptied: everything selected and deleted.
            test::KeyThroughWindow(Qt::Key_Home, whole, box);
            test::KeyThroughWindow(Qt::Key_End, whole | Qt::ShiftModifier, box);
            test::KeyThroughWindow(Qt::Key_Delete, Qt::NoModifier, box);
            test::TypeThroughWindow(control.before, box);
            keyCase.press(box, control.altGr);
            test::settle();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
            ASSERT_EQ(QApplication::focusWidget(), box);
            test::TypeThroughWindow(control.after, box);
            QString expected = control.before;
            if (keyCase.typesAltGr)
                expected += control.altGr;
            if (keyCase.typesBlock && control.takesAltOne)
                expected += QChar(frmMsgEdit::BlockGlyph);
            EXPECT_EQ(control.shown(), expected + control.after);
        }
        test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, box);  // the field left: its value stored
        test::settle();
        dialog.reset();
        manual = nullptr;
        test::settle();
    }
    EXPECT_TRUE(Boxes().empty()) << "a key checked a field";
    EXPECT_EQ(Window()->document().Application, "X1@Y2");
    EXPECT_EQ(Window()->document().AppComments, "X1@Y2");
    EXPECT_EQ(Window()->document().RS485RTUAddr, "152") << "the last value typed, stored as the field was left";
}

// A character that comes but by a key of the box's own keymap (a key of a Greek keymap, an emoji key, an input
// method's commit of a letter, an emoji or an accented letter) is typed text: every box of the program decides it by
// its rule for typed keys, and none holds a "?" for what it cannot hold, nor loses the text selected to it. Each box
// entered by a click and emptied, a key typed and selected (not for a composition, which takes the selection as it
// starts), the character, the selection left by Right, another key typed, the box left by Tab: what it shows and
// stores.
TEST_F(DesktopKeys, AKeyOfAnotherKeymapOrAnInputMethodsTextIsTypedNeverAQuestionMark)
{
    struct Box {
        std::string name;
        std::function<QWidget*()> open;  // shows the box
        QString before, after;           // typed before and after the character
        std::string shown;               // what the box shows then
        std::function<std::string()> stored;
        std::string expected;  // stored (Windows-1252)
    };
    struct Gesture {
        std::string name;
        std::function<void(QWidget* in)> give;
        // What an input method composes takes the selection as it starts, as in any line edit: this one is given at
        // the caret, nothing selected.
        bool composesFirst = false;
    };
    const QString alpha = QString::fromUtf16(u"\u03B1");
    const QString smiley = QString::fromUtf16(u"\U0001F600");
    const QString eAcute = QString::fromUtf16(u"\u00E9");
    // A key whose keysym is a character of its own, as X delivers it: its Qt key the upper case of the character.
    const auto key = [](char32_t code, const QString& text) {
        return [code, text](QWidget* in) {
            test::KeyThroughWindow(static_cast<Qt::Key>(QChar::toUpper(code)), text, Qt::NoModifier, in);
        };
    };
    const auto committed = [](const QString& text) { return [text](QWidget*) { test::CommitFromInputMethod(text); }; };
    const std::vector<Gesture> gestures = {
        {"the alpha key of a Greek keymap", key(0x03B1, alpha)},
        {"an emoji key", key(0x1F600, smiley)},
        {"the e acute key of a French keymap", key(0xE9, eAcute)},
        {"an input method's alpha", committed(alpha)},
        {"an input method's emoji", committed(smiley)},
        {"an input method's e acute (a dead key and a letter)", committed(eAcute)},
        {"an input method's text of all three", committed(alpha + smiley + eAcute)},
        {"a dead key's accent composed, then the letter committed",
         [eAcute](QWidget*) {
             QInputMethodEvent accent(QString(QChar(0xB4)), {});
             QCoreApplication::sendEvent(QGuiApplication::focusObject(), &accent);
             test::CommitFromInputMethod(eAcute);
         },
         true},
    };
    frmCommManual* manual = nullptr;
    const auto line = [](QWidget* box) { return qobject_cast<QLineEdit*>(box); };
    const std::vector<Box> boxes = {
        {"Messages/Screens, Bit On", [this] { return bitMessage(0, "Up "); }, "K", "7", "K7",
         [this] { return doc().BitOnMsg; }, "K7 "},
        {"Messages/Screens, Bit Off", [this] { return bitMessage(1, "Dn "); }, "K", "7", "K7",
         [this] { return doc().BitOffMsg; }, "K7 "},
        {"Element Names, T1's name",
         [this] {
             auto& names = show(new frmElemNames(doc(), QStringLiteral("T"), Window()));
             test::ClickThroughWindow(names.grdName->viewport(), names.grdName->cellRect(1, 1).center());
             return names.txtName;
         },
         "K", "7", "K7", [this] { return ElemNameText(doc(), "T", 1); }, "K7"},
        {"Manual Comm's command",
         [this, &manual] {
             manual = &show(new frmCommManual(*link, mdi.get()));
             return manual->txtSerialCmd;
         },
         "K", "7", "K7", [&manual] { return ToAnsi(manual->txtSerialCmd->text()); }, "K7"},
        {"the message editor", [this] { return show(new frmMsgEdit(doc(), 0, 0, Window())).txtMsg; }, "K", "7", "K7",
         [this] { return MsgDisplayText(doc(), "Run", 1).substr(0, 2); }, "K7"},
        {"Summary Info, Application",
         [this] {
             ClickTab(frm3318m200::TabSummary);
             return Window()->pageSummary->txtSummary[0];
         },
         "K", "7", "K7", [this] { return doc().Application; }, "K7"},
        {"Summary Info, Comments",
         [this] {
             ClickTab(frm3318m200::TabSummary);
             return Window()->pageSummary->txtComments;
         },
         "K", "7", "K7", [this] { return doc().AppComments; }, "K7"},
        {"General, Modbus RTU Addr. (a number field)",
         [this] {
             ClickTab(frm3318m200::TabGeneral);
             return Window()->pageGeneral->txtRTUAddr;
         },
         "1", "7", "017", [this] { return doc().RS485RTUAddr; }, "017"},
        {"HSC Main Counter, Count Scale (a number with a point)",
         [this] { return show(new frmHSCMainCnt(doc(), Window())).txtCntScale; }, ".", "5", "0.50000",
         [this] { return doc().CountScale; }, "050000"},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        for (const Gesture& gesture : gestures) {
            SCOPED_TRACE(gesture.name);
            QWidget* box = b.open();
            test::settle();
            ASSERT_NE(box, nullptr);
            test::ClickThroughWindow(box);
            test::settle();
            ASSERT_EQ(QApplication::focusWidget(), box);
            // The box emptied: everything selected and deleted.
            const Qt::KeyboardModifiers whole = line(box) != nullptr ? Qt::NoModifier : Qt::ControlModifier;
            test::KeyThroughWindow(Qt::Key_Home, whole, box);
            test::KeyThroughWindow(Qt::Key_End, whole | Qt::ShiftModifier, box);
            test::KeyThroughWindow(Qt::Key_Delete, Qt::NoModifier, box);
            test::TypeThroughWindow(b.before, box);
            if (!gesture.composesFirst)
                test::KeyThroughWindow(Qt::Key_Left, Qt::ShiftModifier, box);
            const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            gesture.give(box);
            test::settle();
            ASSERT_EQ(QApplication::focusWidget(), box);
            // Nothing went in, the key typed is still selected, and nothing the input method composed is left
            // showing at the caret.
            EXPECT_EQ(box->inputMethodQuery(Qt::ImCursorRectangle).toRect(), caret);
            const QString selected = line(box) != nullptr ? line(box)->selectedText()
                                                          : static_cast<QPlainTextEdit*>(box)->textCursor().selectedText();
            if (!gesture.composesFirst) {
                EXPECT_EQ(selected.toStdString(), b.before.right(1).toStdString());
                test::KeyThroughWindow(Qt::Key_Right, Qt::NoModifier, box);
            }
            test::TypeThroughWindow(b.after, box);
            test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, box);
            test::settle();
            const QString shown =
                line(box) != nullptr ? line(box)->text() : static_cast<QPlainTextEdit*>(box)->toPlainText();
            EXPECT_EQ(shown.toStdString(), b.shown);
            EXPECT_EQ(b.stored(), b.expected);
            EXPECT_TRUE(Boxes().empty());
            sandbox.boxes->shown.clear();
            dialog.reset();
            manual = nullptr;
            test::settle();
            if (HasFailure())
                return;
        }
    }
}

// The message editor's Alt+1 puts the block character into the message, typed through the window as a user
// types it, and the message is stored with it.
TEST_F(DesktopKeys, AltOneTypesTheBlockCharacterInTheMessageEditor)
{
    auto& editor = show(new frmMsgEdit(Window()->document(), 0, 0, Window()));
    ASSERT_EQ(QApplication::focusWidget(), editor.txtMsg);
    test::TypeThroughWindow(QStringLiteral("A"), &editor);
    test::KeyThroughWindow(Qt::Key_1, QStringLiteral("1"), Qt::AltModifier, &editor);
    test::TypeThroughWindow(QStringLiteral("B"), &editor);
    test::ClickThroughWindow(editor.cmdDone);
    test::settle();
    EXPECT_EQ(MsgDisplayText(Window()->document(), "Run", 1).substr(0, 3), std::string("A") + MsgBlockChar + "B");
}

// Data Debug beside the main window: a key the window system hands to the window Qt does not count as the active
// one (a focus-follows-mouse window manager, a remote desktop) is judged at that window's focus. An Alt chord types
// nothing in either window's field, and a page key turns the document's page without moving the list the focus is
// on.
TEST_F(DesktopKeys, KeyRulesHoldInTheWindowTheKeyArrivesAt)
{
    QLineEdit* application = Window()->pageSummary->txtSummary[0];
    test::ClickThroughWindow(application);
    test::TypeThroughWindow(QStringLiteral("AB"), mdi.get());
    frmDataDebug* debug = ShowDataDebug(*mdi);
    ASSERT_NE(debug, nullptr);
    dialog.reset(debug);
    ASSERT_TRUE(test::ShowActive(debug));
    test::ClickThroughWindow(debug->txtRung[0]);
    test::settle();
    ASSERT_EQ(QApplication::focusWidget(), debug->txtRung[0]);
    const QString rung = debug->txtRung[0]->text();

    // Into the main window while Data Debug is the active one.
    for (const auto& [key, text] : {std::pair{Qt::Key_Q, QStringLiteral("q")}, std::pair{Qt::Key_1, QStringLiteral("1")}})
        test::KeyThroughWindow(key, text, Qt::AltModifier, mdi.get());
    test::settle();
    EXPECT_EQ(application->text(), "AB") << "an Alt chord typed in the window Qt does not count as active";
    ASSERT_EQ(QApplication::activeWindow(), debug);

    // Into Data Debug while the main window is the active one.
    ASSERT_TRUE(test::ShowActive(mdi.get()));
    test::KeyThroughWindow(Qt::Key_1, QStringLiteral("1"), Qt::AltModifier, debug);
    test::KeyThroughWindow(Qt::Key_1, QStringLiteral("1"), Qt::ControlModifier | Qt::AltModifier, debug);
    test::settle();
    EXPECT_EQ(debug->txtRung[0]->text(), rung) << "an Alt chord typed in the window Qt does not count as active";

    // A page key into the main window, its focus on a list, while Data Debug is the active one.
    tabs()->setCurrentIndex(frm3318m200::TabGeneral);
    test::settle();
    QComboBox* list = Window()->pageGeneral->cboPowerUp;
    test::ClickThroughWindow(list);
    test::settle();
    if (QWidget* popup = QApplication::activePopupWidget())
        test::KeyThroughWindow(Qt::Key_Escape, Qt::NoModifier, popup);
    test::settle();
    ASSERT_EQ(QApplication::focusWidget(), list);
    ASSERT_TRUE(test::ShowActive(debug));
    const int index = list->currentIndex();
    const std::string document = Window()->document().FileText();
    test::KeyThroughWindow(Qt::Key_PageDown, Qt::ControlModifier, mdi.get());
    test::settle();
    EXPECT_EQ(list->currentIndex(), index) << "a page key moved a list";
    EXPECT_EQ(tabs()->currentIndex(), frm3318m200::TabSummary) << "the page key did not turn the page";
    EXPECT_TRUE(Window()->document().FileText() == document) << "a value changed";
    EXPECT_TRUE(Boxes().empty());
}

// The page keys never change a value in a window without pages: with the focus on each dialog's first list,
// Ctrl+PageUp, Ctrl+PageDown, Ctrl+Tab and Ctrl+Shift+Tab leave the list, the focus and the document as they
// were.
TEST_F(DesktopKeys, PageKeysDoNothingInAWindowWithoutPages)
{
    c3318m200& doc = Window()->document();
    auto mainCounter = std::make_unique<frmHSCMainCnt>(doc, Window());
    auto rate = std::make_unique<frmHSCRate>(doc, Window());
    const std::vector<std::pair<std::string, std::function<QWidget*()>>> dialogs = {
        {"Main Counter", [&] { return new frmHSCMainCnt(doc, Window()); }},
        {"Main Presets", [&] { return new frmHSCMainPresets(doc, Window()); }},
        {"Total and Batch", [&] { return new frmHSCTotBatch(doc, Window()); }},
        {"Rate", [&] { return new frmHSCRate(doc, Window()); }},
        {"Output Mode", [&] { return new frmHSCOutputs(doc, Window()); }},
        {"Inputs", [&] { return new frmHSCInputs(doc, Window()); }},
        {"I/O Overview", [&] { return new frmHSC_IO(doc, {}, Window()); }},
        {"Count Scale Calculator", [&] { return new frmCntScaleCalc(doc, mainCounter.get(), Window()); }},
        {"Rate Scale Calculator", [&] { return new frmRateScaleCalc(doc, rate.get(), Window()); }},
    };
    const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> pageKeys = {
        {Qt::Key_PageUp, Qt::ControlModifier},
        {Qt::Key_PageDown, Qt::ControlModifier},
        {Qt::Key_Tab, Qt::ControlModifier},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
    };
    const std::string document = doc.FileText();
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        QWidget& window = show(make());
        test::settle();
        // Tab to the first list, as the user reaches it.
        QComboBox* list = nullptr;
        for (int tab = 0; tab < 40 && list == nullptr; ++tab) {
            list = qobject_cast<QComboBox*>(QApplication::focusWidget());
            if (list == nullptr) {
                test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, &window);
                test::settle();
            }
        }
        ASSERT_NE(list, nullptr) << "Tab reached no list";
        const int index = list->currentIndex();
        for (const auto& [pressed, modifiers] : pageKeys) {
            test::KeyThroughWindow(pressed, modifiers, &window);
            test::settle();
            EXPECT_EQ(list->currentIndex(), index) << QKeySequence(pressed | modifiers).toString().toStdString();
            EXPECT_EQ(QApplication::focusWidget(), list);
        }
        dialog.reset();
        test::settle();
    }
    EXPECT_EQ(doc.FileText(), document);
    EXPECT_TRUE(Boxes().empty());
}

// The Print dialog names no default button: Enter on its list (or Esc) leaves it open, while Enter on the button
// that Tab reached presses that button, as in every window. Print, with the PDF writer chosen, asks for the PDF's
// file (cancelled here, so nothing is written) and closes; Cancel closes with no file asked for.
TEST_F(DesktopKeys, EnterInPrintPressesTheButtonWithTheFocusOnly)
{
    struct EnterCase {
        const char* button;
        std::size_t filesAskedFor;
    };
    for (const EnterCase& c : {EnterCase{"cmdPrint", 1}, EnterCase{"cmdCancel", 0}}) {
        SCOPED_TRACE(c.button);
        const std::size_t dialogsBefore = Dialogs().size();
        bool openAfterEnterOnTheList = false;
        bool reached = false;
        bool closedByEnter = false;
        const bool shown = test::WhileModalIsOpen<frmPrintSetup>(
            [this] { test::KeyThroughWindow(Qt::Key_P, Qt::ControlModifier, mdi.get()); },
            [&](frmPrintSetup& print) {
                if (!test::ChooseByKeys(print.cboPrinterName, PrintToPdfName)) {
                    print.reject();
                    return;
                }
                test::KeyThroughWindow(Qt::Key_Return, Qt::NoModifier, &print);
                test::KeyThroughWindow(Qt::Key_Escape, Qt::NoModifier, &print);
                test::settle();
                openAfterEnterOnTheList = print.isVisible() && Dialogs().size() == dialogsBefore;
                auto* button = print.findChild<QPushButton*>(QString::fromLatin1(c.button));
                for (int step = 0; step < 40 && QApplication::focusWidget() != button; ++step) {
                    test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, &print);
                    test::settle();
                }
                reached = button != nullptr && QApplication::focusWidget() == button;
                if (reached) {
                    test::KeyThroughWindow(Qt::Key_Return, Qt::NoModifier, &print);
                    test::settle();
                    closedByEnter = !print.isVisible();
                }
                if (print.isVisible())
                    print.reject();  // a step failed: the dialog goes, so that the test ends
            });
        test::settle();
        ASSERT_TRUE(shown);
        EXPECT_TRUE(openAfterEnterOnTheList);
        ASSERT_TRUE(reached) << "Tab never reached the button";
        EXPECT_TRUE(closedByEnter);
        EXPECT_EQ(Dialogs().size(), dialogsBefore + c.filesAskedFor);
    }
    EXPECT_TRUE(Boxes().empty());
}

// Print, opened by Ctrl+P: while it is open the window system hands its input focus to the main window (the
// pointer passes over it under a focus-follows-mouse window manager or bare X), which the program does not hear
// of as an activation (Print blocks the main window); Cancel closes Print, and the activation the program asks
// for changes nothing, the input focus being there already. The keys the window system then hands to the main
// window still reach the shortcuts and the menu bar: Ctrl+S opens the Save dialog and Alt+F the File menu.
// (Here a plain window that is no window of the program's holds Qt's focus meanwhile, as the window system's
// focus outside Qt's knowledge.)
TEST_F(DesktopKeys, ShortcutsAndMenuLettersWorkAfterPrintWhateverWindowHeldTheFocus)
{
    QLineEdit* application = Window()->pageSummary->txtSummary[0];
    test::ClickThroughWindow(application);
    test::settle();
    QWindow elsewhere;
    elsewhere.resize(40, 40);
    const auto focusElsewhere = [&] {
        elsewhere.show();
        elsewhere.requestActivate();
        test::settle();
    };
    const bool printShown = test::WhileModalIsOpen<frmPrintSetup>(
        [this] { test::KeyThroughWindow(Qt::Key_P, Qt::ControlModifier, mdi.get()); },
        [&](frmPrintSetup& print) {
            focusElsewhere();
            test::ClickThroughWindow(print.cmdCancel);
        });
    test::settle();
    ASSERT_TRUE(printShown);
    focusElsewhere();  // the program's request to activate its window has no effect
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    const std::size_t saves = Dialogs().size();
    test::KeyThroughWindow(Qt::Key_S, Qt::ControlModifier, mdi.get());
    test::settle();
    ASSERT_EQ(Dialogs().size(), saves + 1) << "Ctrl+S opened no Save dialog";
    EXPECT_TRUE(Dialogs().back().saving);
    test::KeyThroughWindow(Qt::Key_F, Qt::AltModifier, mdi.get());
    test::settle();
    EXPECT_EQ(QApplication::activePopupWidget(), mdi->mnuFile) << "Alt+F opened no menu";
    if (QWidget* popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    test::settle();
    EXPECT_EQ(QApplication::focusWidget(), application);
}

} // namespace
} // namespace km391
