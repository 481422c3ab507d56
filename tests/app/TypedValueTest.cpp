// A field takes what the user typed, in the running program: a double click into a number, time or date field
// selects the whole value (the point, the colon and the slashes are no ends of a word), so the value typed
// replaces it; a field the focus comes back to as its page is turned to selects its text, as after Tab, while a
// visit of a menu keeps the typing where it stopped; the Save dialogs open a folder whose name is typed and take
// the next name alone.
#include "editor/DocumentWindowFixture.h"
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "editor/GeneralPage.h"
#include "editor/MessagesScreensPage.h"
#include "editor/LadderDiagramPage.h"
#include "editor/ParameterSetsPage.h"
#include "editor/SummaryInfoPage.h"
#include "hsc/frmHSCMainCnt.h"
#include "hsc/frmHSCRate.h"
#include "hsc/frmRateScaleCalc.h"
#include "messages/MessagesScreensTab.h"
#include "messages/frmMsgEdit.h"
#include "document/MsgCodec.h"
#include "ladder/ElementPanels.h"
#include "ladder/frmElemNames.h"
#include "ladder/modElements.h"
#include "ladder/LDFuncPanel.h"
#include "ladder/LadderEditor.h"
#include "ladder/LadderWidgets.h"
#include "monitor/frmDataDebug.h"
#include "platform/FileDialogs.h"
#include "widgets/DocumentFiles.h"
#include "support/ModalDialogs.h"
#include "widgets/FlexGrid.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QDropEvent>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTextCursor>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km391 {
namespace {

// The middle of the character at index of box, where a click on it lands.
QPoint characterAt(QLineEdit* box, int index)
{
    box->repaint();  // the offset of a right-aligned text comes with the painting
    const int caret = box->cursorPosition();
    const auto caretX = [box] { return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(); };
    box->setCursorPosition(index);
    const int left = caretX();
    box->setCursorPosition(index + 1);
    const int right = caretX();
    box->setCursorPosition(caret);
    return {(left + right) / 2, box->height() / 2};
}

// The Paste of a field's edit menu.
QAction* EditMenuPaste(const QMenu* menu)
{
    for (QAction* action : menu->actions())
        if (action->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste")))
            return action;
    return nullptr;
}

class TypedValue : public test::DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        New();
        ASSERT_TRUE(WindowOpen());
        test::settle();
    }
    void TearDown() override
    {
        dialog.reset();
        DocumentWindowFixture::TearDown();
    }

    c3318m200& doc() const { return Window()->document(); }
    QTabWidget* tabs() const { return Window()->sstDocTabs; }


    // Shows a window over the document window (not modal, so the test goes on) and makes it the active one.
    template <class Shown>
    Shown& show(Shown* created)
    {
        dialog.reset(created);
        EXPECT_TRUE(test::ShowActive(created));
        return *created;
    }

    // The field of each kind that several tables use, shown with the focus elsewhere.
    QLineEdit* countScale()  // a number with a point, in an HSC dialog
    {
        auto& counter = show(new frmHSCMainCnt(doc(), Window()));
        test::settle();
        return counter.txtCntScale;
    }
    QLineEdit* rtuAddress(const std::string& value)  // a whole number
    {
        doc().RS485RTUAddr = value;
        Window()->pageGeneral->LoadGeneral();
        ClickTab(frm3318m200::TabGeneral);
        return Window()->pageGeneral->txtRTUAddr;
    }
    QLineEdit* password(const std::string& value)  // a whole number of six digits
    {
        doc().Password = value;
        doc().PgmKeyEnab = 1;  // the password box is greyed while the key is disabled
        Window()->pageGeneral->LoadGeneral();
        ClickTab(frm3318m200::TabGeneral);
        return Window()->pageGeneral->txtPassword;
    }
    QLineEdit* application(const std::string& value)  // a text
    {
        doc().Application = value;
        Window()->pageSummary->LoadSummary();
        ClickTab(frm3318m200::TabSummary);
        test::ClickThroughWindow(Window()->pageSummary->txtSummary[1]);
        return Window()->pageSummary->txtSummary[0];
    }
    QLineEdit* bitOn(const std::string& value)  // three characters
    {
        doc().BitOnMsg = value;
        Window()->pageMessages->LoadMessages();
        ClickTab(frm3318m200::TabMessages);
        return Window()->pageMessages->messages->txtBitMsg[0];
    }
    QLineEdit* summaryDate(const std::string& value)  // a date
    {
        doc().MakeDate = value;
        Window()->pageSummary->LoadSummary();
        ClickTab(frm3318m200::TabSummary);
        return Window()->pageSummary->txtDate;
    }

    QLineEdit* presetOneDecimal(const std::string& value)  // a number with one decimal, in a grid's field
    {
        doc().CountDP = 1;
        doc().SetPreset1(1, value);
        Window()->pageParaSets->LoadParaSets();
        ClickTab(frm3318m200::TabParaSets);
        return Window()->pageParaSets->txtPS[0];
    }
    QLineEdit* pulsesPerItem()  // a number above zero, in a scale calculator
    {
        auto& calculator = show(new frmRateScaleCalc(doc(), nullptr, Window()));
        test::settle();
        if (QApplication::focusWidget() == calculator.txtPPI)
            test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, &calculator);
        return calculator.txtPPI;
    }
    // Element Names' name of T1, with the focus on the next control; the dialog modal as the program shows it, or not.
    QLineEdit* elementName(const std::string& value, bool modal = false)
    {
        EXPECT_TRUE(SetElemNameText(doc(), "T", 1, value));
        auto* created = new frmElemNames(doc(), QStringLiteral("T"), Window());
        if (modal)
            created->setWindowModality(Qt::ApplicationModal);
        auto& names = show(created);
        test::settle();
        test::ClickThroughWindow(names.grdName->viewport(), names.grdName->cellRect(1, 1).center());
        test::settle();
        EXPECT_EQ(QApplication::focusWidget(), names.txtName);
        test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, &names);
        test::settle();
        return names.txtName;
    }

    // Data Debug's first rung, shown in its own window, which is the active one.
    QLineEdit* firstRung(const QString& value)  // a rung number, of no document
    {
        frmDataDebug* debug = ShowDataDebug(*mdi);
        dialog.reset(debug);
        EXPECT_TRUE(test::ShowActive(debug));
        debug->txtRung[0]->setText(value);
        return debug->txtRung[0];
    }

    // A timer coil T1 counting minutes and seconds, preset 12:30, in column 7 of rung 1, selected with the
    // pointer: the special-function panel shows its preset box.
    QLineEdit* timerPreset()
    {
        ClickTab(frm3318m200::TabLadder);
        LadderDiagramPage& page = *Window()->pageLadder;
        SetCell(doc(), 7, 1, {"T", "1", "4B", EncodeElement("T", "Coil NO", 2), EncodeElement("1", "Coil NO", 2),
                              "Coil NO", FindElementLetter("T")->typeName, "", ""});
        FillRungSpaces(doc(), 1);
        doc().SetLD_Timer(1, 2, "1");
        doc().SetLD_Timer(1, 3, "1230");
        page.RedrawLadder();
        page.editor().ToolButtonClick(BarEdit, EditToolPointer);
        page.editor().MouseDown(MouseLeft, 600 * 7 + 24, 300);
        page.editor().MouseUp(MouseLeft, 600 * 7 + 24, 300);
        test::settle();
        QLineEdit* box = page.panels->ldFunc->txtLDFunc[2];
        EXPECT_TRUE(box->isVisible());
        return box;
    }

    std::unique_ptr<QWidget> dialog;
};

// One field of each kind of entry, in the document window, an HSC dialog and Data Debug: a double click at the
// point (the colon, a slash), at the first character and at the last selects the whole value, and what is
// typed then, with Tab, is what the field shows and stores. Each double click comes into a field the focus is
// not in, as after Tab took the user on.
TEST_F(TypedValue, ADoubleClickSelectsTheWholeValueSoTheValueTypedIsStored)
{
    enum class At { Point, First, Middle, Last };
    struct Step {
        At at;
        std::string typed;
        std::string shown;
        std::string stored;
    };
    struct Case {
        std::string name;
        std::function<QLineEdit*()> open;  // shows the field, with the focus elsewhere
        std::string before;
        std::vector<Step> steps;
        std::function<std::string()> stored;
    };
    const std::vector<Case> cases = {
        {"HSC Parameter Sets, Preset 1 with two count decimals (a number with a point)",
         [this] {
             doc().CountDP = 2;
             doc().SetPreset1(1, "001400");
             Window()->pageParaSets->LoadParaSets();
             ClickTab(frm3318m200::TabParaSets);
             return Window()->pageParaSets->txtPS[0];
         },
         "0014.00",
         {{At::Point, "8.00", "0008.00", "000800"}, {At::First, "12.5", "0012.50", "001250"},
          {At::Last, "3", "0003.00", "000300"}},
         [this] { return doc().Preset1(1); }},
        {"HSC Main Counter, Count Scale (a number with a point, in an HSC dialog)",
         [this] { return countScale(); },
         "1.00000",
         {{At::Point, "2.5", "2.50000", "250000"}, {At::First, "3", "3.00000", "300000"},
          {At::Last, "0.5", "0.50000", "050000"}},
         [this] { return doc().CountScale; }},
        {"General, Modbus RTU Address (a whole number)",
         [this] { return rtuAddress("123"); },
         "123",
         {{At::First, "24", "024", "024"}, {At::Middle, "7", "007", "007"}, {At::Last, "200", "200", "200"}},
         [this] { return doc().RS485RTUAddr; }},
        {"Summary Info, Date (a date)",
         [this] { return summaryDate("04/07/07"); },
         "04/07/07",
         {{At::Point, "12/25/07", "12/25/07", "12/25/07"}, {At::First, "1/2/3", "01/02/03", "01/02/03"},
          {At::Last, "6/30/09", "06/30/09", "06/30/09"}},
         [this] { return doc().MakeDate; }},
        {"Ladder Diagram, timer T1's preset in minutes and seconds (a time)", [this] { return timerPreset(); },
         "12:30",
         {{At::Point, "5:45", "05:45", "0545"}, {At::First, "830", "08:30", "0830"}, {At::Last, "1", "01:00", "0100"}},
         [this] { return doc().LD_Timer(1, 3); }},
        {"Data Debug, the first rung (a rung number)", [this] { return firstRung(QStringLiteral("015")); }, "015",
         {{At::First, "42", "042", "042"}, {At::Middle, "7", "007", "007"}, {At::Last, "100", "100", "100"}},
         [this] { return static_cast<frmDataDebug&>(*dialog).txtRung[0]->text().toStdString(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = c.open();
        test::settle();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        ASSERT_EQ(box->text().toStdString(), c.before);
        for (const Step& step : c.steps) {
            const QString text = box->text();
            int index = 0;
            switch (step.at) {
            case At::Point:
                while (index < text.size() && text.at(index).isDigit())
                    ++index;
                ASSERT_LT(index, text.size());
                break;
            case At::First:
                break;
            case At::Middle:
                index = static_cast<int>(text.size()) / 2;
                break;
            case At::Last:
                index = static_cast<int>(text.size()) - 1;
                break;
            }
            SCOPED_TRACE("a double click on \"" + text.toStdString() + "\" at " + std::to_string(index) +
                         ", then \"" + step.typed + "\"");
            ASSERT_NE(QApplication::focusWidget(), box);
            test::DoubleClickThroughWindow(box, characterAt(box, index));
            test::settle();
            ASSERT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->selectedText().toStdString(), text.toStdString());
            test::TypeThroughWindow(QString::fromStdString(step.typed), box);
            test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, box);
            test::settle();
            EXPECT_TRUE(Boxes().empty()) << Boxes().back().text;
            EXPECT_EQ(box->text().toStdString(), step.shown);
            EXPECT_EQ(c.stored(), step.stored);
            if (HasFailure())
                return;
        }
        dialog.reset();
        test::settle();
    }
}

// What the window system delivers for the left button at `at` of window, at `time`: a second press within the
// double-click time is a double click.
void leftButtonAt(QWindow* window, QEvent::Type type, QPoint at, int time)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    qt_handleMouseEvent(window, at, window->mapToGlobal(at), held, button, type, {}, time);
    QApplication::processEvents();
}

// A triple click, or the hand moving while the button of a double click is still down, keeps the whole value
// selected: what is typed replaces it.
TEST_F(TypedValue, ATripleClickOrAShakyDoubleClickKeepsTheWholeValue)
{
    doc().CountDP = 2;
    doc().SetPreset1(1, "001400");
    Window()->pageParaSets->LoadParaSets();
    ClickTab(frm3318m200::TabParaSets);
    QLineEdit* box = Window()->pageParaSets->txtPS[0];
    QWindow* window = box->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint point = box->mapTo(box->window(), characterAt(box, 4));
    int time = QTest::lastMouseTimestamp + 10000;
    const auto press = [&](int after) { leftButtonAt(window, QEvent::MouseButtonPress, point, time += after); };
    const auto release = [&](int after, QPoint by = {}) {
        leftButtonAt(window, QEvent::MouseButtonRelease, point + by, time += after);
    };

    press(0);
    release(40);
    press(40);
    release(40);
    press(40);
    release(40);
    test::settle();
    EXPECT_EQ(box->selectedText().toStdString(), "0014.00") << "a triple click";
    test::TypeThroughWindow(QStringLiteral("9"), box);
    test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, box);
    test::settle();
    EXPECT_EQ(doc().Preset1(1), "000900");

    time += 10000;
    press(0);
    release(40);
    press(40);
    leftButtonAt(window, QEvent::MouseMove, point + QPoint(2, 0), time += 10);
    leftButtonAt(window, QEvent::MouseMove, point - QPoint(3, 0), time += 10);
    release(20, -QPoint(3, 0));
    test::settle();
    EXPECT_EQ(box->selectedText().toStdString(), "0009.00") << "a double click with the mouse moving";
    test::TypeThroughWindow(QStringLiteral("5"), box);
    test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, box);
    test::settle();
    EXPECT_EQ(doc().Preset1(1), "000500");
    QTest::lastMouseTimestamp = time + 10000;
}

// One field of each kind, entered by the right or the middle button while the focus is elsewhere: its whole text
// is selected as the button goes down, so the edit menu acts on it (Esc leaves it, Paste replaces it) and a middle
// click's paste of the desktop's selection replaces it. The value typed or pasted, with Tab, is the value the
// field shows and stores: nothing is dropped for a full field and nothing is added to the old text.
TEST_F(TypedValue, ARightOrMiddleClickEntersAFieldAsAClickDoes)
{
    struct Field {
        std::string name;
        std::function<QLineEdit*()> open;  // shows the field, with the focus elsewhere
        std::vector<std::string> values;   // typed or pasted, one for each gesture
        std::vector<std::string> shown;    // what the field shows once left
        std::function<std::string()> stored;
        std::vector<std::string> expectedStored;
    };
    enum class Gesture { RightClickEscThenType, RightClickPaste, MiddleClick };
    const std::vector<std::pair<Gesture, std::string>> gestures = {
        {Gesture::RightClickEscThenType, "a right click, Esc, the value typed"},
        {Gesture::RightClickPaste, "a right click, the edit menu's Paste"},
        {Gesture::MiddleClick, "a middle click with the value selected in another program"},
    };
    std::unique_ptr<frmHSCRate> rate;
    const std::vector<Field> fields = {
        {"Summary Info, Application (a text)",
         [this] { return application("Quick"); },
         {"Slow", "Fast", "Even"}, {"Slow", "Fast", "Even"}, [this] { return doc().Application; },
         {"Slow", "Fast", "Even"}},
        {"HSC Main Counter, Count Scale (a number with a point)",
         [this] { return countScale(); },
         {"2.5", "8.00", "0.75"}, {"2.50000", "8.00000", "0.75000"}, [this] { return doc().CountScale; },
         {"250000", "800000", "075000"}},
        {"General, Modbus RTU Address (a whole number)",
         [this] { return rtuAddress("123"); },
         {"24", "7", "200"}, {"024", "007", "200"}, [this] { return doc().RS485RTUAddr; }, {"024", "007", "200"}},
        {"Summary Info, Date (a date)",
         [this] { return summaryDate("04/07/07"); },
         {"1/2/3", "12/25/07", "6/30/09"}, {"01/02/03", "12/25/07", "06/30/09"}, [this] { return doc().MakeDate; },
         {"01/02/03", "12/25/07", "06/30/09"}},
        {"Ladder Diagram, timer T1's preset (a time in a ladder panel)", [this] { return timerPreset(); },
         {"5:45", "830", "1"}, {"05:45", "08:30", "01:00"}, [this] { return doc().LD_Timer(1, 3); },
         {"0545", "0830", "0100"}},
        {"Messages/Screens, Bit On (three characters)",
         [this] { return bitOn("Up"); },
         {"Z", "Yes", "ON"}, {"Z", "Yes", "ON"}, [this] { return doc().BitOnMsg; }, {"Z  ", "Yes", "ON "}},
        {"Rate Scale Calculator, Pulses per Item (a calculator's box)",
         [this, &rate] {
             rate = std::make_unique<frmHSCRate>(doc(), Window());
             auto& calculator = show(new frmRateScaleCalc(doc(), rate.get(), Window()));
             calculator.txtPPI->setText(QStringLiteral("3"));
             test::settle();
             return calculator.txtPPI;
         },
         {"7", "12", "9"}, {"7", "12", "9"}, {}, {}},
    };
    for (const Field& field : fields) {
        SCOPED_TRACE(field.name);
        QLineEdit* box = field.open();
        test::settle();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        for (std::size_t i = 0; i < gestures.size(); ++i) {
            const auto& [gesture, gestureName] = gestures[i];
            const QString value = QString::fromStdString(field.values[i]);
            SCOPED_TRACE(gestureName + ", \"" + field.values[i] + "\" into \"" + box->text().toStdString() + "\"");
            ASSERT_NE(QApplication::focusWidget(), box);
            const QString before = box->text();
            if (gesture == Gesture::MiddleClick) {
                sandbox.selection->selected = value;
                test::ClickThroughWindow(box, {}, Qt::MiddleButton);
                test::settle();
                ASSERT_EQ(QApplication::focusWidget(), box);
            } else {
                QApplication::clipboard()->setText(value);
                test::ClickThroughWindow(box, {}, Qt::RightButton);
                test::settle();
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr) << "no edit menu";
                EXPECT_EQ(box->selectedText(), before) << "the edit menu does not act on the whole text";
                if (gesture == Gesture::RightClickEscThenType) {
                    test::KeyThroughWindow(Qt::Key_Escape, Qt::NoModifier, box);
                    test::settle();
                    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
                    ASSERT_EQ(QApplication::focusWidget(), box);
                    EXPECT_EQ(box->selectedText(), before) << "Esc from the edit menu dropped the selection";
                    test::TypeThroughWindow(value, box);
                } else {
                    QAction* paste = EditMenuPaste(menu);
                    ASSERT_NE(paste, nullptr);
                    ASSERT_TRUE(paste->isEnabled());
                    ASSERT_TRUE(test::ChooseFromMenu(menu, paste));
                    test::settle();
                    ASSERT_EQ(QApplication::focusWidget(), box);
                }
            }
            test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, box);
            test::settle();
            EXPECT_TRUE(Boxes().empty()) << Boxes().back().text;
            EXPECT_EQ(box->text().toStdString(), field.shown[i]);
            if (field.stored) {
                EXPECT_EQ(field.stored(), field.expectedStored[i]);
            }
            if (HasFailure())
                return;
        }
        dialog.reset();
        test::settle();
    }
}

// A paste, by every way there is, is the user's whole value or nothing. Into a number, time or date field the blanks
// and line ends around it go, and the rest goes in whole when the field's keys could have typed it and it fits the
// field's length; otherwise one box says what the field takes, and the value stays: a filter run over the pasted
// text would make "2.5 m" into 25 and "a2b4c7" into 247 without a word. Into a text the pasted text is composed, what
// the box cannot hold is dropped (never made into "?"), and the rest cut to the length: "\"ON\"" pasted into Bit On
// keeps ON, where a cut made first kept "ON. A paste that brings nothing, or nothing the box can hold, changes
// nothing. One field of each kind, entered as the user does (a left
// click, or the right or middle click that pastes), the value pasted over the whole text and the field left by
// Tab: what it shows and stores, and the boxes.
TEST_F(TypedValue, APasteIsTheUsersWholeValueOrNothing)
{
    struct Paste {
        QString pasted;
        std::string shown;   // UTF-8
        std::string stored;  // Windows-1252
        int boxes = 0;
    };
    struct Field {
        std::string name;
        std::function<QLineEdit*()> open;  // shows the field, with the focus elsewhere
        std::string refusal;               // what a refused paste's box says
        std::vector<Paste> pastes;         // the first sets the value each way of pasting starts from
        std::function<std::string()> stored;
        std::string refusalTitle = "Entry Error";
        // How the user comes to the box with its whole text selected, where that is no click into it (Element Names'
        // name is entered by a click on its row; a click in the box places the caret): then pasted by the keys only.
        std::function<void()> enter = nullptr;
    };
    enum class Way { CtrlV, ShiftInsert, EditMenu, MiddleClick };
    const std::vector<std::pair<Way, std::string>> ways = {
        {Way::CtrlV, "a click, Ctrl+V"},
        {Way::ShiftInsert, "a click, Shift+Insert"},
        {Way::EditMenu, "a right click, the edit menu's Paste"},
        {Way::MiddleClick, "a middle click with the value selected in another program"},
    };
    const QString arabicIndic = QString::fromUtf16(u"\u0661\u0662\u0663");
    const QString fullWidth = QString::fromUtf16(u"\uFF11\uFF12\uFF13");
    const QString decomposedE = QString::fromUtf16(u"e\u0301");  // "e" and a combining acute
    const std::vector<Field> fields = {
        {"General, Password (a whole number of six digits)",
         [this] { return password("418273"); },
         "{Password MUST be in range\r\nof 000000 to 999999.",
         {{" 123456", "123456", "123456"},  // the blank around it goes, and only then counts the length
          {"12 34 56 78", "123456", "123456", 1},
          {"1234567", "123456", "123456", 1},
          {"12a34", "123456", "123456", 1},
          {"4,5", "123456", "123456", 1},  // no point in a whole number
          {"1,250\r\n", "123456", "123456", 1},  // nor a thousands' comma
          {"555555\t", "555555", "555555"},
          {"", "555555", "555555"},
          {"42", "000042", "000042"}},
         [this] { return doc().Password; }},
        {"General, Modbus RTU Addr. (a whole number of three digits)",
         [this] { return rtuAddress("012"); },
         "Modbus RTU Address MUST be in range\r\nof 000 to 247.",
         {{"247", "247", "247"},
          {"a2b4c7", "247", "247", 1},
          {"2,5", "247", "247", 1},
          {"2.5 m", "247", "247", 1},
          {"abc", "247", "247", 1},
          {arabicIndic, "247", "247", 1},
          {fullWidth, "247", "247", 1},
          {"\\", "247", "247", 1},
          {"\n", "247", "247"},  // only a line end: nothing to paste
          {" 12\r\n", "012", "012"}},
         [this] { return doc().RS485RTUAddr; }},
        {"HSC Main Counter, Count Scale (a number with a point, seven characters)",
         [this] { return countScale(); },
         "Count Scale MUST be in range\r\nof 0.00001 to 9.99999.",
         {{" 1.23456", "1.23456", "123456"},
          {"2.5", "2.50000", "250000"},
          {"1,250", "2.50000", "250000", 1},  // a thousand and more to the sheet: a comma is a point only typed
          {"2,5", "2.50000", "250000", 1},
          {"1.2.3", "2.50000", "250000", 1},
          {"1.234567", "2.50000", "250000", 1},
          {"x2.5", "2.50000", "250000", 1},
          {"0.5 in", "2.50000", "250000", 1},
          {".5\n", "0.50000", "050000"}},
         [this] { return doc().CountScale; }},
        {"HSC Parameter Sets, Preset 1 with one count decimal (a grid's field, seven characters)",
         [this] { return presetOneDecimal("000140"); },
         "Preset 1 MUST be in range\r\nof 00000.0 to 99999.9.",
         {{"\t1250.5", "01250.5", "012505"},
          {"1,250\n", "01250.5", "012505", 1},  // a cell of an English sheet, a thousand two hundred and fifty
          {"1,245.0", "01250.5", "012505", 1},
          {"1 250", "01250.5", "012505", 1},
          {"3.5\r\n", "00003.5", "000035"}},
         [this] { return doc().Preset1(1); }},
        {"Rate Scale Calculator, Pulses per Item (a number above zero)",
         [this] { return pulsesPerItem(); },
         "Pulses per Item (PPI) must be > 0.",
         {{" 250\n", "250", "250"},
          {"1,000", "250", "250", 1},  // a datasheet's thousand, never a PPI of 1
          {"2,5", "250", "250", 1},
          {"1.2.3", "250", "250", 1},
          {"12.5", "12.5", "12.5"}},
         [this] { return static_cast<ScaleCalculator&>(*dialog).txtPPI->text().toStdString(); },
         "Data Entry Error"},
        {"Ladder Diagram, timer T1's preset (a time, five characters)",
         [this] { return timerPreset(); },
         "Invalid entry for Timer Preset.\r\n\r\nFormat MM:SS",
         {{" 5:45", "05:45", "0545"},
          {"5:45 min", "05:45", "0545", 1},
          {"\t12:345", "05:45", "0545", 1},
          {"1:2:3", "05:45", "0545", 1},
          {"12:34\n", "12:34", "1234"}},
         [this] { return doc().LD_Timer(1, 3); }},
        {"Summary Info, Date (a date, eight characters)",
         [this] { return summaryDate("04/07/07"); },
         "Date Entry Error",
         {{" 12/25/07", "12/25/07", "12/25/07"},
          {QString::fromUtf16(u"\uFF10\u0033/04/25"), "12/25/07", "12/25/07", 1},  // full-width digits
          {"12/25/2007", "12/25/07", "12/25/07", 1},
          {"Dec 25", "12/25/07", "12/25/07", 1},
          {"12-24-07\n", "12/24/07", "12/24/07"}},
         [this] { return doc().MakeDate; }},
        {"Summary Info, Application (a text of forty characters; the double quote and control characters dropped)",
         [this] { return application("Quick"); },
         "",
         {{" Slow", " Slow", " Slow"},
          {"\"Even\"\n", "Even", "Even"},
          {"\"" + QString(40, u'x') + "\"", std::string(40, 'x'), std::string(40, 'x')},
          {"\t" + QString(41, u'y'), std::string(40, 'y'), std::string(40, 'y')},
          {QString::fromUtf16(u"Fran\u00E7ois"), "Fran\xC3\xA7ois", "Fran\xE7ois"},  // a Windows-1252 letter stays
          {arabicIndic, "Fran\xC3\xA7ois", "Fran\xE7ois"},  // nothing of it can be held
          {QString::fromUtf16(u"\U0001F600"), "Fran\xC3\xA7ois", "Fran\xE7ois"},
          {"", "Fran\xC3\xA7ois", "Fran\xE7ois"},
          {"Caf" + decomposedE, "Caf\xC3\xA9", "Caf\xE9"}},  // composed, then held
         [this] { return doc().Application; }},
        {"Messages/Screens, Bit On (three characters; the double quote dropped)",
         [this] { return bitOn("Up"); },
         "",
         {{"\tYes", "Yes", "Yes"},
          {"\"ON\"", "ON", "ON "},
          {" On!", " On", " On"},
          {arabicIndic, " On", " On"},
          {fullWidth, " On", " On"},
          {QString::fromUtf16(u"1\U0001F600 2"), "1 2", "1 2"},  // never a "?" for what the box cannot hold
          {"1" + decomposedE, "1", "1  "}},                      // composed to "é", dropped as a typed "é" is
         [this] { return doc().BitOnMsg; }},
        {"Element Names, T1's name (24 characters of the file's character set; typed keys give 32-126 only)",
         [this] { return elementName("Mixer"); },
         "",
         {{QString::fromUtf16(u"Bobineuse \u00E9"), "Bobineuse \xC3\xA9", "Bobineuse \xE9"},
          {QString::fromUtf16(u"\u20AC 5 \u03B1\U0001F600\n"), "\xE2\x82\xAC 5 ", "\x80 5 "},  // other scripts dropped
          {arabicIndic, "\xE2\x82\xAC 5 ", "\x80 5 "},
          {QString(30, u'n'), std::string(24, 'n'), std::string(24, 'n')},
          {"Caf" + decomposedE, "Caf\xC3\xA9", "Caf\xE9"}},
         [this] { return ElemNameText(doc(), "T", 1); },
         "",
         [this] {
             const FlexGrid* grid = static_cast<frmElemNames&>(*dialog).grdName;
             test::ClickThroughWindow(grid->viewport(), grid->cellRect(1, 1).center());
         }},
    };
    for (const Field& field : fields) {
        SCOPED_TRACE(field.name);
        QLineEdit* box = field.open();
        test::settle();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        for (const auto& [way, wayName] : ways) {
            for (const Paste& paste : field.pastes) {
                SCOPED_TRACE(wayName + ", \"" + paste.pasted.toStdString() + "\" over \"" + box->text().toStdString() +
                             "\"");
                ASSERT_NE(QApplication::focusWidget(), box);
                QApplication::clipboard()->setText(paste.pasted);
                sandbox.selection->selected = paste.pasted;
                if (field.enter && way != Way::CtrlV && way != Way::ShiftInsert)
                    continue;
                switch (way) {
                case Way::CtrlV:
                case Way::ShiftInsert:
                    if (field.enter)
                        field.enter();
                    else
                        test::ClickThroughWindow(box);
                    test::settle();
                    ASSERT_EQ(box->selectedText(), box->text());
                    if (way == Way::CtrlV)
                        test::KeyThroughWindow(Qt::Key_V, Qt::ControlModifier, box);
                    else
                        test::KeyThroughWindow(Qt::Key_Insert, Qt::ShiftModifier, box);
                    break;
                case Way::EditMenu: {
                    test::ClickThroughWindow(box, {}, Qt::RightButton);
                    test::settle();
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    ASSERT_NE(menu, nullptr) << "no edit menu";
                    QAction* action = EditMenuPaste(menu);
                    ASSERT_NE(action, nullptr);
                    if (paste.pasted.isEmpty()) {
                        EXPECT_FALSE(action->isEnabled());  // nothing to paste
                        test::KeyThroughWindow(Qt::Key_Escape, Qt::NoModifier, menu);
                        break;
                    }
                    ASSERT_TRUE(action->isEnabled());
                    ASSERT_TRUE(test::ChooseFromMenu(menu, action));
                    break;
                }
                case Way::MiddleClick:
                    test::ClickThroughWindow(box, {}, Qt::MiddleButton);
                    break;
                }
                test::settle();
                ASSERT_EQ(QApplication::focusWidget(), box);
                if (paste.boxes > 0) {
                    // The value and its selection stay as they were.
                    EXPECT_EQ(box->text().toStdString(), paste.shown);
                    EXPECT_EQ(box->selectedText(), box->text());
                }
                test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, box);
                test::settle();
                EXPECT_EQ(static_cast<int>(Boxes().size()), paste.boxes);
                for (const MsgBoxRequest& shown : Boxes()) {
                    EXPECT_EQ(shown.text, field.refusal);
                    EXPECT_EQ(shown.title, field.refusalTitle);
                }
                EXPECT_EQ(box->text().toStdString(), paste.shown);
                EXPECT_EQ(field.stored(), paste.stored);
                sandbox.boxes->shown.clear();
                if (HasFailure())
                    return;
            }
        }
        dialog.reset();
        test::settle();
    }
}

// A paste goes in as what the field's keys make of it, in one edit of the line edit: Ctrl+Z takes it back whole, also
// where the keys rewrote it (a date's dashes made slashes, a point first made "0."), and the value before it is
// what the field keeps.
TEST_F(TypedValue, CtrlZTakesAPasteBackWhole)
{
    struct Case {
        std::string name;
        std::function<QLineEdit*()> open;  // shows the field, with the focus elsewhere
        QString pasted;
        std::string pastedShown;
        std::string before;
        std::function<std::string()> stored;
        std::string storedBefore;
    };
    const std::vector<Case> cases = {
        {"Summary Info, Date", [this] { return summaryDate("04/07/07"); }, "12-24-07\n", "12/24/07", "04/07/07",
         [this] { return doc().MakeDate; }, "04/07/07"},
        {"HSC Main Counter, Count Scale", [this] { return countScale(); }, " .5", "0.5", "1.00000",
         [this] { return doc().CountScale; }, "100000"},
        {"General, Modbus RTU Addr.", [this] { return rtuAddress("012"); }, "247", "247", "012",
         [this] { return doc().RS485RTUAddr; }, "012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = c.open();
        test::settle();
        test::ClickThroughWindow(box);
        test::settle();
        ASSERT_EQ(box->text().toStdString(), c.before);
        QApplication::clipboard()->setText(c.pasted);
        test::KeyThroughWindow(Qt::Key_V, Qt::ControlModifier, box);
        test::settle();
        EXPECT_EQ(box->text().toStdString(), c.pastedShown);
        test::KeyThroughWindow(Qt::Key_Z, Qt::ControlModifier, box);
        test::settle();
        EXPECT_EQ(box->text().toStdString(), c.before);
        test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, box);
        test::settle();
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(c.stored(), c.storedBefore);
        dialog.reset();
        test::settle();
    }
}

// A refused paste leaves the caret and selection as they were, a part of the text selected too (the box's one box
// comes and goes, and the focus comes back to the field without selecting it whole).
TEST_F(TypedValue, ARefusedPasteKeepsThePartOfTheTextSelected)
{
    QLineEdit* box = summaryDate("04/07/07");
    test::settle();
    test::ClickThroughWindow(box);
    test::settle();
    test::KeyThroughWindow(Qt::Key_End, Qt::NoModifier, box);
    test::KeyThroughWindow(Qt::Key_Left, Qt::ShiftModifier, box);
    test::KeyThroughWindow(Qt::Key_Left, Qt::ShiftModifier, box);
    test::settle();
    ASSERT_EQ(box->selectedText(), "07");
    QApplication::clipboard()->setText("Dec 25");
    test::KeyThroughWindow(Qt::Key_V, Qt::ControlModifier, box);
    test::settle();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().front().text, "Date Entry Error");
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), "04/07/07");
    EXPECT_EQ(box->selectedText(), "07");
    EXPECT_EQ(box->selectionStart(), 6);
    EXPECT_EQ(box->cursorPosition(), 6);
}

// A middle click into the field the user is already in pastes at the pointer, as a whole the field's keys could type
// (the blanks and line end around it gone) and within its length; the text selected before is kept.
TEST_F(TypedValue, AMiddleClickInTheFieldItselfPastesAtThePointerThroughItsRule)
{
    QLineEdit* box = rtuAddress("200");
    test::ClickThroughWindow(box);  // in the field, its text selected
    test::TypeThroughWindow(QStringLiteral("2"), box);
    sandbox.selection->selected = QStringLiteral(" 47\n");
    const QPoint afterTheTwo = characterAt(box, 0) + QPoint(4, 0);
    test::ClickThroughWindow(box, afterTheTwo);  // the caret placed, the text no longer selected
    test::ClickThroughWindow(box, afterTheTwo, Qt::MiddleButton);
    test::settle();
    EXPECT_EQ(box->text().toStdString(), "247");
    test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, box);
    test::settle();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(doc().RS485RTUAddr, "247");
}

// Text dropped goes in where it is dropped, as a paste there, and the drop takes from its source only what the
// field kept: a move of a text the field took whole, a copy of a text it took in part (the selection dragged out of
// Summary Info's comments stays whole there), and no drop at all of a text it refused or could hold nothing of, so
// that a move leaves the dragged text where it was.
TEST_F(TypedValue, ADropTakesFromItsSourceOnlyWhatTheFieldKept)
{
    struct Case {
        std::string name;
        std::function<QLineEdit*()> open;  // shows the field, with the focus elsewhere
        QString dropped;
        std::string shown;
        Qt::DropAction action;  // Qt::IgnoreAction: the drop refused
        int boxes;
    };
    const std::vector<Case> cases = {
        {"Bit On, taken whole", [this] { return bitOn(""); }, "Yes", "Yes", Qt::MoveAction, 0},
        {"Bit On, taken in part", [this] { return bitOn(""); }, "\t\"Yes\"!", "Yes", Qt::CopyAction, 0},
        {"Bit On, nothing it can hold", [this] { return bitOn("Up"); }, QString::fromUtf16(u"\u0661\u0662"), "Up",
         Qt::IgnoreAction, 0},
        {"Modbus RTU Addr., a text its keys could not type", [this] { return rtuAddress("012"); },
         "Comments: 2 sets", "012", Qt::IgnoreAction, 1},
        {"Password, full: no room for another digit", [this] { return password("418273"); }, "5", "418273",
         Qt::IgnoreAction, 1},
        {"Modbus RTU Addr., empty, a number", [this] { return rtuAddress(""); }, "247", "247", Qt::MoveAction, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = c.open();
        test::settle();
        QMimeData dropped;
        dropped.setText(c.dropped);
        // As the window system's drag hands it over, a move proposed (Shift held): the box is entered, then the text
        // dropped.
        QDragEnterEvent enter(box->rect().center(), Qt::CopyAction | Qt::MoveAction, &dropped, Qt::LeftButton,
                              Qt::ShiftModifier);
        QApplication::sendEvent(box, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(box->rect().center()), Qt::CopyAction | Qt::MoveAction, &dropped, Qt::LeftButton,
                        Qt::ShiftModifier);
        ASSERT_EQ(drop.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(box, &drop);
        test::settle();
        EXPECT_EQ(drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction, c.action);
        EXPECT_EQ(box->text().toStdString(), c.shown);
        EXPECT_EQ(static_cast<int>(Boxes().size()), c.boxes);
        sandbox.boxes->shown.clear();
    }
}

// A drop into a box the user is not in is that box's edit, entered and left at once: the document holds at once what
// the box shows after it, so that a close asks about it and Save writes it, and the box checks the value as it checks
// one typed and left ("1" dropped after Modbus RTU Addr.'s "000" is 001, "9" before it is 9000, refused with the
// range's one box). A drop refused changes nothing: the box, the document and the file stay as they were. Each drop
// comes from another program that proposes a move, through the window as Qt hands it over; as the drag moves over the
// box it is told a move only where the box takes the text whole, else a copy, since another program acts on that
// answer alone: what a box takes in part or refuses stays where it came from.
TEST_F(TypedValue, ADropIntoABoxTheUserIsNotInIsItsEditHeldByTheDocumentAtOnce)
{
    struct Case {
        std::string name;
        std::function<QWidget*()> open;  // shows the box, with the user in another control
        QString dropped;
        bool atTheEnd;  // else at the start
        std::string shown;
        std::function<std::string()> stored;  // the document's value; none for a box of no document value
        Qt::DropAction action;  // a move: taken whole; a copy: in part; none: refused with one box
        bool silent = false;    // refused without a box: nothing of the text fits
    };
    const auto comments = [this](const std::string& value) {
        doc().AppComments = value;
        application("");  // Summary Info's page, the user in Prepared by
        return Window()->pageSummary->txtComments;
    };
    const std::string nearlyFull(c3318m200::CommentsMaxLength - 2, 'c');
    const std::string full(c3318m200::CommentsMaxLength, 'c');
    const auto bitOff = [this](const std::string& value) {
        doc().BitOffMsg = value;
        Window()->pageMessages->LoadMessages();
        ClickTab(frm3318m200::TabMessages);
        return Window()->pageMessages->messages->txtBitMsg[1];
    };
    const std::vector<Case> cases = {
        {"Summary Info's Application", [this] { return application("App"); }, "HELLO", true, "AppHELLO",
         [this] { return doc().Application; }, Qt::MoveAction},
        {"Summary Info's Comments", [&] { return comments("Notes"); }, "HELLO", true, "NotesHELLO",
         [this] { return doc().AppComments; }, Qt::MoveAction},
        {"Summary Info's Comments, room for a part", [&] { return comments(nearlyFull); }, "HELLO", false,
         "HE" + nearlyFull, [this] { return doc().AppComments; }, Qt::CopyAction},
        {"Summary Info's Comments, full", [&] { return comments(full); }, "HELLO", false, full,
         [this] { return doc().AppComments; }, Qt::IgnoreAction, true},
        {"Bit On", [this] { return bitOn("ON"); }, "H", true, "ONH", [this] { return doc().BitOnMsg; },
         Qt::MoveAction},
        {"Bit Off, room for a part", [&] { return bitOff("OF"); }, "FF", true, "OFF",
         [this] { return doc().BitOffMsg; }, Qt::CopyAction},
        {"Element Names' name", [this] { return elementName("Pump"); }, "2", true, "Pump2",
         [this] { return ElemNameText(doc(), "T", 1); }, Qt::MoveAction},
        {"Modbus RTU Addr., a digit after 000", [this] { return rtuAddress("000"); }, "1", true, "001",
         [this] { return doc().RS485RTUAddr; }, Qt::MoveAction},
        {"Modbus RTU Addr., a digit before 000: out of range", [this] { return rtuAddress("000"); }, "9", false, "000",
         [this] { return doc().RS485RTUAddr; }, Qt::IgnoreAction},
        {"Password", [this] { return password("0012"); }, "3", true, "000123", [this] { return doc().Password; },
         Qt::MoveAction},
        {"HSC Main Counter's Count Scale, full", [this] { return countScale(); }, "5", true, "1.00000",
         [this] { return doc().CountScale; }, Qt::IgnoreAction},
        {"Ladder Diagram, timer T1's preset, full", [this] { return timerPreset(); }, "5", false, "12:30",
         [this] { return doc().LD_Timer(1, 3); }, Qt::IgnoreAction},
        {"Data Debug's rung, a digit before 15", [this] { return firstRung(QStringLiteral("15")); }, "0", false, "015",
         nullptr, Qt::MoveAction},
        {"Data Debug's rung, a digit after 15: out of range", [this] { return firstRung(QStringLiteral("15")); }, "0",
         true, "15", nullptr, Qt::IgnoreAction},
    };
    // The drop as another program's drag brings it, and as the program's own drag does (another box, Data Debug's
    // log), with no key held and with Alt held (as a window manager's Alt+Tab leaves it).
    struct Drag {
        const char* how;
        std::optional<Qt::KeyboardModifiers> ownDragKeys;
    };
    const Drag drags[] = {{"another program's drag", std::nullopt},
                          {"the program's own drag", Qt::ShiftModifier},
                          {"the program's own drag, Alt held", Qt::AltModifier}};
    const std::string path = FilePath("dropped.ztr");
    for (const Drag& drag : drags) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(drag.how);
            dialog.reset();
            QWidget* box = c.open();
            test::settle();
            ASSERT_TRUE(box->isVisible());
            ASSERT_NE(box->window()->focusWidget(), box);
            auto* text = qobject_cast<QPlainTextEdit*>(box);
            QWidget* target = text != nullptr ? text->viewport() : box;
            const auto shown = [box, text] {
                return ToAnsi(text != nullptr ? text->toPlainText() : static_cast<QLineEdit*>(box)->text());
            };
            SaveAs(path);
            sandbox.boxes->shown.clear();
            ASSERT_FALSE(doc().CheckFile(path));
            const std::string before = c.stored ? c.stored() : std::string();

            const QPoint at =
                c.atTheEnd ? QPoint(target->width() - 2, target->height() - 4) : QPoint(2, 4);
            const test::DropHeard heard = test::DropThroughWindow(target, c.dropped, at, drag.ownDragKeys);
            test::settle();
            EXPECT_EQ(shown(), c.shown);
            if (!drag.ownDragKeys) {
                EXPECT_EQ(heard.moving, c.action == Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction)
                    << "a move only of what is taken whole";
            }
            EXPECT_EQ(heard.dropped, c.action);
            const bool taken = c.action != Qt::IgnoreAction;
            EXPECT_EQ(Boxes().size(), taken || c.silent ? 0U : 1U);
            EXPECT_NE(box->window()->focusWidget(), box) << "the focus stays where it was";
            if (!c.stored)
                continue;
            EXPECT_EQ(c.stored(), taken ? c.shown : before) << "the document holds what the box shows";
            EXPECT_EQ(doc().CheckFile(path), taken) << "a close asks about the drop taken, and only about it";
            Save();
            EXPECT_FALSE(doc().CheckFile(path)) << "the file holds what the document holds";
            EXPECT_EQ(shown(), c.shown);
        }
    }
}

// While a box or a dialog is up, the windows it blocks take no drop, from another program either: a drop onto
// Application or Modbus RTU Addr. behind a message box, or onto Application behind Element Names (a dialog, up as the
// program shows it), is refused as the drag moves there (so that the other program keeps its text) and at its release;
// the box and the document stay as they were, and no box of the program's comes. The dialog's own boxes take drops as
// ever: "2" dropped after Element Names' "Pump" moves in.
TEST_F(TypedValue, AWindowABoxBlocksTakesNoDropFromAnotherProgram)
{
    struct Case {
        std::string name;
        std::function<QLineEdit*()> open;  // the box dropped onto, with the user in another control
        bool messageBox;  // a message box comes up over it (the dialog, if any, is up already)
        QString dropped;  // at the end of the box
        std::string shown;  // and stored
        std::function<std::string()> stored;
        Qt::DropAction action;
    };
    const auto nameOfT1 = [this] { return ElemNameText(doc(), "T", 1); };
    const std::vector<Case> cases = {
        {"Application, behind a message box", [this] { return application("App"); }, true, "HELLO", "App",
         [this] { return doc().Application; }, Qt::IgnoreAction},
        {"Modbus RTU Addr., behind a message box", [this] { return rtuAddress("000"); }, true, "1", "000",
         [this] { return doc().RS485RTUAddr; }, Qt::IgnoreAction},
        {"Application, behind Element Names",
         [this] {
             QLineEdit* box = application("App");
             elementName("Pump", true);
             return box;
         },
         false, "HELLO", "App", [this] { return doc().Application; }, Qt::IgnoreAction},
        {"Element Names' own name", [this] { return elementName("Pump", true); }, false, "2", "Pump2", nameOfT1,
         Qt::MoveAction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.reset();
        QLineEdit* box = c.open();
        QMessageBox message(QMessageBox::Warning, QStringLiteral("KM391"), QStringLiteral("Data has not been saved"),
                            QMessageBox::Ok);
        message.setWindowModality(Qt::ApplicationModal);
        if (c.messageBox)
            message.show();
        test::settle();
        ASSERT_TRUE(box->isVisible());
        ASSERT_NE(QGuiApplication::modalWindow(), nullptr);
        ASSERT_NE(box->window()->focusWidget(), box);
        sandbox.boxes->shown.clear();

        const test::DropHeard heard =
            test::DropThroughWindow(box, c.dropped, QPoint(box->width() - 2, box->height() - 4));
        test::settle();
        EXPECT_EQ(heard.moving, c.action) << "the other program is told what the drop would do";
        EXPECT_EQ(heard.dropped, c.action);
        EXPECT_EQ(box->text().toStdString(), c.shown);
        EXPECT_EQ(c.stored(), c.shown);
        EXPECT_TRUE(Boxes().empty());
    }
}

// Text an input method commits at once (a compose tool, an on-screen keyboard) is typed text: each character goes
// through the field's filter, and only what the filter lets through counts against the length. " 123456" into the
// six-digit Password is 123456; cut first, it kept " 12345" and stored 012345.
TEST_F(TypedValue, AnInputMethodsTextIsFilteredAsTypedKeysBeforeTheLengthCounts)
{
    struct Case {
        std::string typedFirst;
        QString committed;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"", " 123456", "123456"},
        {"12", "3a4 56 7", "123456"},
    };
    QLineEdit* box = password("418273");
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.typedFirst + "\", then \"" + c.committed.toStdString() + "\" committed");
        test::ClickThroughWindow(box);  // in the field, its text selected
        test::TypeThroughWindow(QString::fromStdString(c.typedFirst), box);
        test::CommitFromInputMethod(c.committed);
        test::settle();
        EXPECT_EQ(box->text().toStdString(), c.stored);
        test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, box);
        test::settle();
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(doc().Password, c.stored);
        sandbox.boxes->shown.clear();
    }
}

// A press of any mouse button brings the user into a field as a click does: its whole text selected, so what is
// typed next replaces it. The back and forward buttons (X's buttons 8 and 9) have no use of their own in a field.
// Shift+click extends the selection from the caret, as in every desktop program.
TEST_F(TypedValue, EveryMouseButtonEntersAFieldSoTheValueTypedReplacesIt)
{
    struct Case {
        std::string name;
        std::function<QLineEdit*()> open;  // shows the field, with the focus elsewhere
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        std::string typed;
        std::string shown;
        std::function<std::string()> stored;
    };
    const std::vector<Case> cases = {
        {"General, Password, full, the back button", [this] { return password("418273"); }, Qt::BackButton, {},
         "555555", "555555", [this] { return doc().Password; }},
        {"General, Modbus RTU Addr., the forward button", [this] { return rtuAddress("000"); }, Qt::ForwardButton, {},
         "247", "247", [this] { return doc().RS485RTUAddr; }},
        {"Summary Info, Application, the back button", [this] { return application("Before"); }, Qt::BackButton, {},
         "New", "New", [this] { return doc().Application; }},
        {"Messages/Screens, Bit On, the forward button", [this] { return bitOn("Up"); }, Qt::ForwardButton, {}, "Z",
         "Z", [this] { return doc().BitOnMsg.substr(0, 1); }},
        {"General, Password, Shift+click in the middle: from the caret (at the end) to the click",
         [this] { return password("418273"); }, Qt::LeftButton, Qt::ShiftModifier, "555555", "418555",
         [this] { return doc().Password; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = c.open();
        test::settle();
        ASSERT_NE(QApplication::focusWidget(), box);
        box->setCursorPosition(static_cast<int>(box->text().size()));
        test::ClickThroughWindow(box, characterAt(box, 2) + QPoint(characterAt(box, 3).x() - characterAt(box, 2).x(), 0) / 2,
                                 c.button, c.modifiers);
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), box);
        test::TypeThroughWindow(QString::fromStdString(c.typed), box);
        test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, box);
        test::settle();
        EXPECT_TRUE(Boxes().empty()) << Boxes().back().text;
        EXPECT_EQ(box->text().toStdString(), c.shown);
        EXPECT_EQ(c.stored(), c.shown);
        sandbox.boxes->shown.clear();
    }
}

// Summary Info's lines and comments, and Element Names' name, drop Ctrl+A, Ctrl+Z and every other Ctrl letter but
// copy, paste and cut ("abc", Ctrl+A, "Q1" gives "abcQ1"), so their edit menu shows no such shortcut: "Select All",
// "Undo" and "Redo" stand there without one, while Cut, Copy and Paste keep theirs. Select All from the menu still
// selects the whole text.
TEST_F(TypedValue, EditMenusShowNoShortcutTheirBoxesDrop)
{
    ClickTab(frm3318m200::TabSummary);
    SummaryInfoPage* page = Window()->pageSummary;
    struct Box {
        const char* name;
        QWidget* box;
        std::function<QString()> text;
        std::function<QString()> selected;
    };
    std::vector<Box> boxes;
    for (QLineEdit* line : page->txtSummary)
        boxes.push_back({"a line", line, [line] { return line->text(); }, [line] { return line->selectedText(); }});
    QPlainTextEdit* comments = page->txtComments;
    boxes.push_back({"the comments", comments, [comments] { return comments->toPlainText(); },
                     [comments] { return comments->textCursor().selectedText(); }});
    const auto check = [&](const Box& b) {
        SCOPED_TRACE(std::string(b.name) + " " + b.box->objectName().toStdString());
        test::ClickThroughWindow(b.box);
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), b.box);
        test::TypeThroughWindow(QStringLiteral("abc"), b.box);
        test::KeyThroughWindow(Qt::Key_A, Qt::ControlModifier, b.box);
        test::TypeThroughWindow(QStringLiteral("Q1"), b.box);
        EXPECT_EQ(b.text().toStdString(), "abcQ1");

        // Where the caret stands, so that Select All has something to select.
        test::KeyThroughWindow(Qt::Key_Left, Qt::NoModifier, b.box);
        test::ClickThroughWindow(b.box, {}, Qt::RightButton);
        test::settle();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no edit menu";
        QAction* selectAll = nullptr;
        QStringList shortcuts;
        for (QAction* entry : menu->actions()) {
            const QString caption = entry->text().remove(QLatin1Char('&'));
            if (caption.startsWith(QLatin1String("Select All")))
                selectAll = entry;
            if (const qsizetype tab = caption.indexOf(QLatin1Char('\t')); tab >= 0)
                shortcuts << caption.mid(tab + 1);
            EXPECT_TRUE(entry->shortcut().isEmpty()) << caption.toStdString();
        }
        EXPECT_EQ(shortcuts.join(QLatin1Char(' ')).toStdString(), "Ctrl+X Ctrl+C Ctrl+V");
        ASSERT_NE(selectAll, nullptr);
        EXPECT_EQ(selectAll->text().remove(QLatin1Char('&')).toStdString(), "Select All");
        if (!selectAll->isEnabled()) {
            // The right click selected the whole line already, as it does in a field.
            EXPECT_EQ(b.selected().toStdString(), b.text().toStdString());
            test::KeyThroughWindow(Qt::Key_Escape, Qt::NoModifier, menu);
        } else {
            EXPECT_TRUE(test::ChooseFromMenu(menu, selectAll));
        }
        test::settle();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(b.selected().toStdString(), "abcQ1");
    };
    for (const Box& b : boxes)
        check(b);

    QLineEdit* name = elementName("");  // a click into the name box places the caret, selecting nothing
    ASSERT_NE(QApplication::focusWidget(), name);
    check({"Element Names' name", name, [name] { return name->text(); }, [name] { return name->selectedText(); }});
    EXPECT_EQ(ElemNameText(doc(), "T", 1), "abcQ1");
    EXPECT_TRUE(Boxes().empty());
}

// Summary Info's comments are the one box whose text is not selected as the user moves in: Tab from the Date and
// Shift+Tab from the control after them put the caret at the start, a click where it lands, nothing selected, so that
// what is typed goes in there and the old comment stays whole.
TEST_F(TypedValue, TheCommentsSelectNothingAsTheUserMovesIn)
{
    ClickTab(frm3318m200::TabSummary);
    SummaryInfoPage* page = Window()->pageSummary;
    QPlainTextEdit* comments = page->txtComments;
    struct Case {
        const char* name;
        std::function<void()> moveIn;
        const char* expected;  // the comments once "new " is typed
    };
    const Case cases[] = {
        {"Tab from the Date",
         [&] {
             test::ClickThroughWindow(page->txtDate);
             test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, page->txtDate);
         },
         "new old comment"},
        {"Shift+Tab from the control after them, left with the caret at the end",
         [&] {
             test::ClickThroughWindow(page->txtDate);
             test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, page->txtDate);
             test::KeyThroughWindow(Qt::Key_End, Qt::ControlModifier, comments);
             test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, comments);
             ASSERT_NE(QApplication::focusWidget(), comments);
             test::KeyThroughWindow(Qt::Key_Backtab, Qt::ShiftModifier, QApplication::focusWidget());
         },
         "new old comment"},
        {"a click after \"old\"",
         [&] {
             test::ClickThroughWindow(page->txtDate);
             QTextCursor at(comments->document());
             at.setPosition(3);
             const QPoint afterOld = comments->cursorRect(at).center();
             test::ClickThroughWindow(comments->viewport(), afterOld);
         },
         "oldnew  comment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        comments->setPlainText(QStringLiteral("old comment"));
        test::settle();
        c.moveIn();
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), comments);
        EXPECT_FALSE(comments->textCursor().hasSelection());
        test::TypeThroughWindow(QStringLiteral("new "), comments);
        EXPECT_EQ(comments->toPlainText().toStdString(), c.expected);
        EXPECT_EQ(doc().AppComments, c.expected);
    }
}

// The message editor keeps its message itself: a middle click pastes the desktop's selection as the editor's Paste
// does, at the caret the click placed, what a message cannot hold dropped, and the message is stored with it.
TEST_F(TypedValue, AMiddleClickInTheMessageEditorPastesAsItsPasteDoes)
{
    auto& editor = show(new frmMsgEdit(doc(), 0, 0, Window()));
    ASSERT_EQ(QApplication::focusWidget(), editor.txtMsg);
    test::TypeThroughWindow(QStringLiteral("AB"), &editor);
    sandbox.selection->selected = QStringLiteral("C") + QChar(0xE9) + QStringLiteral("D");
    // Between "B" and the blanks after it.
    editor.txtMsg->repaint();
    const int caret = editor.txtMsg->cursorPosition();
    editor.txtMsg->setCursorPosition(2);
    const QPoint afterB = editor.txtMsg->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    editor.txtMsg->setCursorPosition(caret);
    test::ClickThroughWindow(editor.txtMsg, afterB, Qt::MiddleButton);
    test::settle();
    EXPECT_TRUE(editor.txtMsg->text().startsWith(QLatin1String("ABCD"))) << editor.txtMsg->text().toStdString();
    test::ClickThroughWindow(editor.cmdDone);
    test::settle();
    EXPECT_EQ(MsgDisplayText(doc(), "Run", 1).substr(0, 4), "ABCD");
}

// The page of a field turned away and back (by each pair of page keys, and by clicks on the tabs) gives the
// focus back to the field as Tab would: its whole text is selected, and a digit typed replaces it. A visit of a
// menu keeps the caret where it was: "1", File, Esc, "2" gives "000012".
TEST_F(TypedValue, AFieldItsPageIsTurnedBackToSelectsItsText)
{
    struct Turn {
        std::string name;
        std::function<void()> awayAndBack;
        bool selects;
    };
    const auto key = [this](Qt::Key pressed, Qt::KeyboardModifiers modifiers) {
        test::KeyThroughWindow(pressed, modifiers, mdi.get());
        test::settle();
    };
    const std::vector<Turn> turns = {
        {"Ctrl+Tab, Ctrl+Shift+Tab",
         [&] {
             key(Qt::Key_Tab, Qt::ControlModifier);
             key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
         },
         true},
        {"Ctrl+Shift+Tab, Ctrl+Tab",
         [&] {
             key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
             key(Qt::Key_Tab, Qt::ControlModifier);
         },
         true},
        {"Ctrl+PageDown, Ctrl+PageUp",
         [&] {
             key(Qt::Key_PageDown, Qt::ControlModifier);
             key(Qt::Key_PageUp, Qt::ControlModifier);
         },
         true},
        {"Ctrl+PageUp, Ctrl+PageDown",
         [&] {
             key(Qt::Key_PageUp, Qt::ControlModifier);
             key(Qt::Key_PageDown, Qt::ControlModifier);
         },
         true},
        {"a click on the next tab and one back",
         [&] {
             const int page = tabs()->currentIndex();
             ClickTab((page + 1) % tabs()->count());
             ClickTab(page);
         },
         true},
        {"the File menu opened with Alt+F and closed with Esc (a visit)",
         [&] {
             key(Qt::Key_F, Qt::AltModifier);
             EXPECT_NE(QApplication::activePopupWidget(), nullptr);
             key(Qt::Key_Escape, Qt::NoModifier);
         },
         false},
    };
    // A field, and how the value stored reads the digits typed ("12" is 000012, 012, the 12th of this month or
    // the name "12").
    struct Field {
        std::string name;
        int tab;
        std::function<QLineEdit*()> box;
        std::function<bool(const std::string& typed)> storedIs;
    };
    const auto number = [](const std::string& stored, const std::string& typed) {
        return !stored.empty() && std::stoi(stored) == std::stoi(typed);
    };
    const std::vector<Field> fields = {
        {"HSC Parameter Sets, Preset 1", frm3318m200::TabParaSets, [this] { return Window()->pageParaSets->txtPS[0]; },
         [this, number](const std::string& typed) { return number(doc().Preset1(1), typed); }},
        {"General, Modbus RTU Address", frm3318m200::TabGeneral, [this] { return Window()->pageGeneral->txtRTUAddr; },
         [this, number](const std::string& typed) { return number(doc().RS485RTUAddr, typed); }},
        {"Summary Info, Date", frm3318m200::TabSummary, [this] { return Window()->pageSummary->txtDate; },
         [this, number](const std::string& typed) {
             return doc().MakeDate.size() == 8 && number(doc().MakeDate.substr(3, 2), typed);
         }},
        {"Summary Info, Application (a text box)", frm3318m200::TabSummary,
         [this] { return Window()->pageSummary->txtSummary[0]; },
         [this](const std::string& typed) { return doc().Application == typed; }},
    };
    for (const Field& field : fields) {
        for (const Turn& turn : turns) {
            SCOPED_TRACE(field.name + ", " + turn.name);
            ClickTab(field.tab);
            QLineEdit* box = field.box();
            test::ClickThroughWindow(box);
            test::settle();
            ASSERT_EQ(QApplication::focusWidget(), box);
            ASSERT_EQ(box->selectedText().toStdString(), box->text().toStdString());
            test::TypeThroughWindow(QStringLiteral("1"), box);
            turn.awayAndBack();
            ASSERT_EQ(tabs()->currentIndex(), field.tab);
            ASSERT_EQ(QApplication::focusWidget(), box);
            EXPECT_TRUE(Boxes().empty());
            if (turn.selects) {
                EXPECT_EQ(box->selectedText().toStdString(), box->text().toStdString());
                test::TypeThroughWindow(QStringLiteral("7"), box);
            } else {
                EXPECT_EQ(box->selectedText().toStdString(), "");
                EXPECT_EQ(box->text().toStdString(), "1");
                test::TypeThroughWindow(QStringLiteral("2"), box);
            }
            test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, mdi.get());
            test::settle();
            EXPECT_TRUE(field.storedIs(turn.selects ? "7" : "12")) << box->text().toStdString();
            EXPECT_TRUE(Boxes().empty());
            if (HasFailure())
                return;
        }
    }
}

// The document's Save dialog (Qt's own): a folder's name typed and Enter opens that folder and empties the name
// box; nothing is written, and the next name typed is taken alone, also one that climbs out of the folder.
TEST_F(TypedValue, TheSaveDialogOpensAFolderTypedAndTakesTheNextNameAlone)
{
    const QString docs = QDir::cleanPath(FromPath(DocsPath()));
    ASSERT_TRUE(QDir().mkpath(docs + QStringLiteral("/sub")));
    ASSERT_TRUE(QDir().mkpath(docs + QStringLiteral("/Backup")));
    SetFileDialogs(std::make_shared<QtFileDialogs>());
    struct Run {
        std::vector<std::string> folders;  // typed, each opening a folder
        QString opened;                    // the folder then shown
        std::string name;                  // typed last
        QString written;
    };
    const std::vector<Run> runs = {
        {{"sub"}, docs + QStringLiteral("/sub"), "x1.ztr", docs + QStringLiteral("/sub/x1.ztr")},
        {{"..", "Backup"}, docs + QStringLiteral("/Backup"), "../x2.ztr", docs + QStringLiteral("/x2.ztr")},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        const QStringList before = QDir(docs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        bool driven = false;
        // Qt's own Save dialog, as the user meets it once it has opened: each name typed over what the name box holds
        // and taken with Enter, through the dialog's window.
        test::WhileFileDialogIsOpen([this] { mdi->mnuFileSaveAs->trigger(); }, [&](QFileDialog& dialog) {
            const QLineEdit* name = test::FileNameBox(&dialog);
            for (const std::string& folder : run.folders) {
                test::EnterFileName(&dialog, QString::fromStdString(folder));
                ASSERT_TRUE(dialog.isVisible()) << folder << " was taken as a file's name";
                EXPECT_EQ(name->text().toStdString(), "") << "the name box still holds " << folder;
            }
            EXPECT_EQ(QDir::cleanPath(dialog.directory().absolutePath()).toStdString(), run.opened.toStdString());
            EXPECT_EQ(QDir(docs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before)
                << "something was written";
            test::EnterFileName(&dialog, QString::fromStdString(run.name));
            EXPECT_FALSE(dialog.isVisible());
            driven = true;
        });
        test::settle();
        EXPECT_TRUE(driven);
        EXPECT_TRUE(Boxes().empty()) << Boxes().back().text;
        EXPECT_TRUE(QFileInfo(run.written).isFile()) << run.written.toStdString();
        if (HasFailure())
            break;
    }
    SetFileDialogs(sandbox.dialogs);
}

} // namespace
} // namespace km391
