// The desktop's selection (X's primary selection, what a middle click pastes) stays what the user selected last:
// the whole text a field selects as the user comes into it is the program's, for the typing, and never replaces
// it; a selection the user makes in a field does (the line edit hands it over itself, once). Only X keeps such a selection: offscreen these tests skip, and
// ctest runs them again on a virtual X server (the test "app_x11"), where they fail rather than skip and at
// least one must pass.
#include "editor/DocumentWindowFixture.h"
#include "editor/GeneralPage.h"
#include "messages/frmMsgEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QApplication>
#include <QLineEdit>

#include <memory>
#include <string>

namespace km391 {
namespace {

class DesktopSelection : public test::DocumentWindowFixture {
protected:
    void SetUp() override
    {
        if (!QGuiApplication::clipboard()->supportsSelection()) {
            // Under X a selection is always there: its absence is a fault, not a platform without one.
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                GTEST_FAIL() << "under X, and the clipboard keeps no desktop selection";
            GTEST_SKIP() << "no desktop selection on this platform (run under X: the ctest test app_x11)";
        }
        DocumentWindowFixture::SetUp();
        SetPrimarySelection(nullptr);  // the window system's own, in place of the sandbox's
        New();
        ASSERT_TRUE(WindowOpen());
        test::settle();
    }
    void TearDown() override
    {
        if (!QGuiApplication::clipboard()->supportsSelection())
            return;
        DocumentWindowFixture::TearDown();
    }

    static std::string desktopSelection() { return QGuiApplication::clipboard()->text(QClipboard::Selection).toStdString(); }
};

TEST_F(DesktopSelection, EnteringAFieldLeavesTheUsersSelectionASelectionOfTheUsersReplacesIt)
{
    SummaryInfoPage& summary = *Window()->pageSummary;
    Window()->document().Application = "Quick";
    Window()->document().By = "Anna Berg";
    summary.LoadSummary();
    ClickTab(frm3318m200::TabSummary);
    QLineEdit* application = summary.txtSummary[0];
    QLineEdit* by = summary.txtSummary[1];
    test::ClickThroughWindow(by);
    test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, by);  // out of By, by Tab
    test::settle();

    // Selected in another program.
    QGuiApplication::clipboard()->setText(QStringLiteral("FromSheet"), QClipboard::Selection);
    test::settle();
    ASSERT_EQ(desktopSelection(), "FromSheet");

    const auto entered = [&](const char* how) {
        SCOPED_TRACE(how);
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), application);
        EXPECT_EQ(application->selectedText().toStdString(), "Quick");
        EXPECT_EQ(desktopSelection(), "FromSheet");
    };
    test::ClickThroughWindow(application);
    entered("a left click");
    test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, application);
    test::KeyThroughWindow(Qt::Key_Backtab, Qt::ShiftModifier, by);
    entered("Shift+Tab");
    ClickTab(frm3318m200::TabGeneral);
    ClickTab(frm3318m200::TabSummary);
    entered("the page turned away and back");
    test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, application);
    test::ClickThroughWindow(application, {}, Qt::RightButton);
    test::settle();
    test::KeyThroughWindow(Qt::Key_Escape, Qt::NoModifier, application);
    entered("a right click, its edit menu left by Esc");

    // A middle click at the end of the text pastes what the other program selected, not the field's own text.
    test::ClickThroughWindow(application, {application->width() - 4, application->height() / 2}, Qt::MiddleButton);
    test::settle();
    EXPECT_EQ(application->text().toStdString(), "QuickFromSheet");

    // The user's own selections become the desktop's: a double click on a word, and Shift with an arrow.
    test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, application);
    test::settle();
    ASSERT_EQ(QApplication::focusWidget(), by);
    test::DoubleClickThroughWindow(by, {6, by->height() / 2});
    test::settle();
    EXPECT_EQ(desktopSelection(), "Anna");
    test::KeyThroughWindow(Qt::Key_End, Qt::NoModifier, by);
    test::KeyThroughWindow(Qt::Key_Left, Qt::ShiftModifier, by);
    test::KeyThroughWindow(Qt::Key_Left, Qt::ShiftModifier, by);
    test::settle();
    EXPECT_EQ(desktopSelection(), "rg");
    // From where entering left the caret: a summary line's stands at the start of its selection.
    test::KeyThroughWindow(Qt::Key_Backtab, Qt::ShiftModifier, by);
    test::settle();
    ASSERT_EQ(QApplication::focusWidget(), application);
    EXPECT_EQ(desktopSelection(), "rg");
    test::KeyThroughWindow(Qt::Key_Right, Qt::ShiftModifier, application);
    test::settle();
    EXPECT_EQ(desktopSelection(), "uickFromSheet");

    // In an entry field (a number), whose key filter sees the keys first, as in a text.
    Window()->document().RS485RTUAddr = "123";
    Window()->pageGeneral->LoadGeneral();
    ClickTab(frm3318m200::TabGeneral);
    QLineEdit* address = Window()->pageGeneral->txtRTUAddr;
    test::ClickThroughWindow(address);
    test::settle();
    ASSERT_EQ(QApplication::focusWidget(), address);
    EXPECT_EQ(address->selectedText().toStdString(), "123");
    EXPECT_EQ(desktopSelection(), "uickFromSheet");
    test::KeyThroughWindow(Qt::Key_End, Qt::NoModifier, address);
    test::KeyThroughWindow(Qt::Key_Left, Qt::ShiftModifier, address);
    test::KeyThroughWindow(Qt::Key_Left, Qt::ShiftModifier, address);
    test::settle();
    EXPECT_EQ(desktopSelection(), "23");
    test::KeyThroughWindow(Qt::Key_Home, Qt::ShiftModifier, address);
    test::settle();
    EXPECT_EQ(desktopSelection(), "123");
    EXPECT_EQ(address->text().toStdString(), "123");
}

// Nothing selected anywhere (the program that held the selection has closed): a middle click into a field brings
// nothing, and the value stays, in the field and in the document, as Ctrl+V with an empty clipboard keeps it.
TEST_F(DesktopSelection, AMiddleClickWithNothingSelectedAnywhereKeepsTheValue)
{
    SummaryInfoPage& summary = *Window()->pageSummary;
    Window()->document().Application = "KeepMe";
    summary.LoadSummary();
    ClickTab(frm3318m200::TabSummary);
    QLineEdit* application = summary.txtSummary[0];
    // A selection held by the program, then given up: no window owns the desktop's selection any more.
    QGuiApplication::clipboard()->setText(QStringLiteral("Gone"), QClipboard::Selection);
    test::settle();
    QGuiApplication::clipboard()->clear(QClipboard::Selection);
    test::settle();
    ASSERT_EQ(desktopSelection(), "");

    test::ClickThroughWindow(application, {}, Qt::MiddleButton);
    test::settle();
    ASSERT_EQ(QApplication::focusWidget(), application);
    EXPECT_EQ(application->text().toStdString(), "KeepMe");
    test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, application);
    test::settle();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Window()->document().Application, "KeepMe");
}

// Ctrl+Shift+Insert pastes the desktop's selection and Ctrl+V the clipboard, in a line edit that pastes by the rule
// and in the message editor, which takes its paste keys itself.
TEST_F(DesktopSelection, CtrlShiftInsertPastesTheDesktopsSelectionCtrlVTheClipboard)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Clip"), QClipboard::Clipboard);
    QGuiApplication::clipboard()->setText(QStringLiteral("Sel"), QClipboard::Selection);
    test::settle();
    ASSERT_EQ(desktopSelection(), "Sel");

    SummaryInfoPage& summary = *Window()->pageSummary;
    ClickTab(frm3318m200::TabSummary);
    QLineEdit* application = summary.txtSummary[0];
    test::ClickThroughWindow(application);
    test::KeyThroughWindow(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier, application);
    test::KeyThroughWindow(Qt::Key_V, Qt::ControlModifier, application);
    test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, application);
    test::settle();
    EXPECT_EQ(Window()->document().Application, "SelClip");

    std::unique_ptr<frmMsgEdit> editor(new frmMsgEdit(Window()->document(), 0, 0, Window()));
    ASSERT_TRUE(test::ShowActive(editor.get()));
    ASSERT_EQ(QApplication::focusWidget(), editor->txtMsg);
    test::KeyThroughWindow(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier, editor.get());
    test::KeyThroughWindow(Qt::Key_V, Qt::ControlModifier, editor.get());
    test::settle();
    EXPECT_EQ(editor->txtMsg->text().left(7).toStdString(), "SelClip");
    editor.reset();
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
} // namespace km391
