// Alt pressed and released alone puts the menu bar in its keyboard mode, and the mode shows: the title that
// holds the keys is drawn highlighted. The menu bar's own keys (a title's letter, Enter, Esc) act on it; any
// other key or gesture (Tab, a shortcut, a letter that is no title's, the wheel) ends the mode, gives the focus
// back to the field as it was and then does what it does without Alt. A turn of the wheel over the document's
// tab strip turns no page, so the keys typed next still reach the field.
#include "editor/DocumentWindowFixture.h"
#include "editor/GeneralPage.h"
#include "editor/MessagesScreensPage.h"
#include "messages/MessagesScreensTab.h"
#include "support/TestSupport.h"
#include "editor/SummaryInfoPage.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

#include <functional>
#include <string>
#include <vector>

namespace km391 {
namespace {

class KeyboardMenu : public test::DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        New();
        ASSERT_TRUE(WindowOpen());
        test::settle();  // the pages show
    }

    QMenuBar* menus() const { return mdi->menuBar(); }
    QTabBar* tabs() const { return Window()->sstDocTabs->tabBar(); }

    void altAlone()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
        test::settle();
    }

    // Whether the File title is drawn in the highlight colour, as a title whose menu is open is.
    bool fileTitleHighlighted() const
    {
        QAction* file = mdi->mnuFile->menuAction();
        const QImage drawn = menus()->grab().toImage();
        const QRgb highlight = menus()->palette().color(QPalette::Highlight).rgb();
        const QRect title = menus()->actionGeometry(file);
        int count = 0;
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x <= title.right(); ++x)
                if (drawn.rect().contains(x, y) && drawn.pixel(x, y) == highlight)
                    ++count;
        return count > title.width() * title.height() / 4;
    }
};

TEST_F(KeyboardMenu, AltAloneShowsTheTitleThatHoldsTheKeys)
{
    QLineEdit* application = Window()->pageSummary->txtSummary[0];
    test::ClickThroughWindow(application);
    test::settle();
    ASSERT_EQ(QApplication::focusWidget(), application);
    EXPECT_FALSE(fileTitleHighlighted());
    altAlone();
    ASSERT_EQ(QApplication::focusWidget(), menus());
    EXPECT_TRUE(fileTitleHighlighted());
    QTest::keyClick(menus(), Qt::Key_Escape);
    test::settle();
    EXPECT_EQ(QApplication::focusWidget(), application);
    EXPECT_FALSE(fileTitleHighlighted());
}

// With no document open there is no field to go back to, yet a click, the wheel or a key that is not the menu
// bar's own ends the keyboard mode all the same: the title is no longer highlighted and the menu bar no longer
// holds the keys.
TEST(KeyboardMenuWithoutDocument, AClickTheWheelOrAKeyEndsTheMode)
{
    class Fixture : public test::DocumentWindowFixture {
    public:
        void TestBody() override {}
        using DocumentWindowFixture::mdi;
        using DocumentWindowFixture::SetUp;
        using DocumentWindowFixture::TearDown;
    };
    const std::vector<std::pair<std::string, std::function<void(QWidget*)>>> gestures = {
        {"a click on the background", [](QWidget* area) { test::ClickThroughWindow(area); }},
        {"a turn of the wheel", [](QWidget* area) { test::WheelThroughWindow(area, -1); }},
        {"a letter that is no title's", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q); }},
        // The menu bar's own keys end the mode too.
        {"Esc", [](QWidget* area) { test::KeyThroughWindow(Qt::Key_Escape, Qt::NoModifier, area); }},
        {"Alt again", [](QWidget* area) { test::KeyThroughWindow(Qt::Key_Alt, Qt::NoModifier, area); }},
        // A title's letter typed at once, before the events the end queued have run (the window system hands
        // over keys typed quickly in one go).
        {"Esc, then a title's letter at once", [](QWidget* area) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : area->window(), Qt::Key_S);
         }},
        {"Alt again, then a title's letter at once", [](QWidget* area) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
             QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : area->window(), Qt::Key_F);
         }},
    };
    for (const auto& [name, gesture] : gestures) {
        SCOPED_TRACE(name);
        Fixture fixture;
        fixture.SetUp();
        QMenuBar* menus = fixture.mdi->menuBar();
        QWidget* area = fixture.mdi->centralWidget();
        ASSERT_NE(area, nullptr);
        QTest::keyClick(fixture.mdi.get(), Qt::Key_Alt);
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), menus) << "Alt alone did not reach the menu bar";
        gesture(area);
        test::settle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
        EXPECT_NE(QApplication::focusWidget(), menus) << "the menu bar kept the keys";
        // A title's letter typed now opens no menu.
        test::KeyThroughWindow(Qt::Key_S, Qt::NoModifier, area);
        test::settle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : fixture.mdi.get(), Qt::Key_F);
        test::settle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        fixture.TearDown();
    }
}

// In a number field and a Bit box, a value typed and not left; then a gesture. Where the typing goes on, the
// next key typed joins what was typed; where it moves on (Tab), the value typed so far is stored.
TEST_F(KeyboardMenu, AnyKeyThatIsNotTheMenuBarsEndsItsModeAndActsAsWithoutAlt)
{
    struct Field {
        std::string name;
        int tab;
        std::function<QLineEdit*()> box;
        QString typed;
        QString next;  // no title's letter
        std::function<std::string()> stored;
        std::string storedTyped;   // the value typed, stored as the field is left
        std::string storedWhole;   // typed + next, stored as the field is left
    };
    const std::vector<Field> fields = {
        {"Modbus RTU Addr.", frm3318m200::TabGeneral, [this] { return Window()->pageGeneral->txtRTUAddr; }, "24", "7",
         [this] { return Window()->document().RS485RTUAddr; }, "024", "247"},
        {"Bit On", frm3318m200::TabMessages, [this] { return Window()->pageMessages->messages->txtBitMsg[0]; }, "W", "Q",
         [this] { return Window()->document().BitOnMsg; }, "W  ", "WQ "},
    };
    enum class After { TypingGoesOn, NextTyped, MovedOn };
    struct Gesture {
        std::string name;
        bool altFirst;
        std::function<void(const Field&)> work;
        After after = After::TypingGoesOn;
        bool saves = false;
    };
    const std::string path = FilePath("keys.ztr");
    const auto key = [](Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [pressed, modifiers](const Field&) { QTest::keyClick(QApplication::focusWidget(), pressed, modifiers); };
    };
    // A menu the key opened, closed with Esc.
    const auto thenEsc = [](std::function<void(const Field&)> work) {
        return [work](const Field& field) {
            work(field);
            test::settle();
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "no menu opened";
            QTest::keyClick(menu, Qt::Key_Escape);
        };
    };
    const std::vector<Gesture> gestures = {
        {"Tab", true, key(Qt::Key_Tab), After::MovedOn},
        {"Ctrl+S", true, [&](const Field&) {
             if (CurrentFilePath.empty())
                 ChooseFile(path);  // the first save asks where
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
         }, After::TypingGoesOn, true},
        {"a letter that is no title's", true, [](const Field& field) {
             QTest::keyClicks(QApplication::focusWidget(), field.next);
         }, After::NextTyped},
        {"a turn of the wheel over the tab strip", true, [this](const Field&) {
             test::WheelThroughWindow(tabs(), -1, tabs()->tabRect(frm3318m200::TabSummary).center());
         }},
        {"Esc", true, key(Qt::Key_Escape)},
        {"a title's letter (F), then Esc", true, thenEsc(key(Qt::Key_F))},
        {"Enter, then Esc", true, thenEsc(key(Qt::Key_Return))},
        {"without Alt, a turn of the wheel over the tab strip", false, [this](const Field&) {
             test::WheelThroughWindow(tabs(), -1, tabs()->tabRect(frm3318m200::TabGeneral).center());
             test::WheelThroughWindow(tabs(), 1, tabs()->tabRect(frm3318m200::TabGeneral).center());
         }},
    };
    for (const Field& field : fields) {
        for (const Gesture& gesture : gestures) {
            SCOPED_TRACE(field.name + ": " + gesture.name);
            QFile::remove(FromPath(path));
            test::ClickThroughWindow(tabs(), tabs()->tabRect(field.tab).center());
            test::settle();
            ASSERT_EQ(tabs()->currentIndex(), field.tab);
            QLineEdit* box = field.box();
            test::ClickThroughWindow(box);
            test::settle();
            ASSERT_EQ(QApplication::focusWidget(), box);
            box->selectAll();
            QTest::keyClicks(box, field.typed);
            ASSERT_EQ(box->text(), field.typed);
            if (gesture.altFirst) {
                altAlone();
                ASSERT_EQ(QApplication::focusWidget(), menus());
            }
            gesture.work(field);
            test::settle();

            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_NE(QApplication::focusWidget(), menus()) << "the menu bar kept the keys";
            EXPECT_EQ(tabs()->currentIndex(), field.tab) << "the page turned";
            EXPECT_TRUE(Boxes().empty());
            if (gesture.saves) {
                EXPECT_FALSE(ReadRaw(path).empty()) << "Ctrl+S saved nothing";
            }
            if (gesture.after == After::MovedOn) {
                EXPECT_NE(QApplication::focusWidget(), box);
                EXPECT_EQ(field.stored(), field.storedTyped);
                continue;
            }
            ASSERT_EQ(QApplication::focusWidget(), box);
            if (gesture.after == After::TypingGoesOn) {
                EXPECT_EQ(box->text(), field.typed) << "the field was rewritten";
                QTest::keyClicks(box, field.next);
            }
            EXPECT_EQ(box->text(), field.typed + field.next);
            QTest::keyClick(box, Qt::Key_Tab);
            test::settle();
            EXPECT_EQ(field.stored(), field.storedWhole);
        }
    }
}

} // namespace
} // namespace km391
