// The message editor opened by "Edit Msg" of the Messages/Screens tab in the document window: what
// it edits is stored in the document and shown in the tab's message and variable lists.
#include "editor/DocumentWindowFixture.h"
#include "editor/MessagesScreensPage.h"
#include "messages/MessageTestSupport.h"
#include "messages/MessagesScreensTab.h"
#include "messages/MessagesTabFixture.h"
#include "messages/VarSelectionPanel.h"
#include "messages/frmMsgEdit.h"
#include "support/ModalDialogs.h"
#include "widgets/FlexGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace km391 {
namespace {

using test::Rec;

class MessageEditorWindow : public test::MessagesTabFixture {
protected:

    // Clicks "Edit Msg"; while the editor is open, work runs on it (nullptr when none opened).
    void editMessage(const std::function<void(frmMsgEdit*)>& work)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<frmMsgEdit*>(QApplication::activeModalWidget());
            ran = true;
            work(editor);
            if (editor && editor->isVisible())
                QTest::mouseClick(editor->cmdDone, Qt::LeftButton);
        });
        QTest::mouseClick(tab().cmdMsgEdit[0], Qt::LeftButton);
        if (!ran)
            test::settle();
        EXPECT_TRUE(ran);
    }
};

TEST_F(MessageEditorWindow, EditMsgEditsTheSelectedMessageAndItsRows)
{
    doc().SetLD_Display(12, 1, Rec('1', 0x01, "TWELVE"));
    tab().LoadMessages();
    tab().SelectMessage("LD", 12);
    editMessage([](frmMsgEdit* editor) {
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->fraMsgVarModify->title(), "Modify Message/Variables: Ladder Diagram Message D12");
        EXPECT_EQ(editor->txtMsg->text(), "TWELVE");
        QTest::keyClick(editor->txtMsg, Qt::Key_End);
        QTest::keyClick(editor->txtMsg, Qt::Key_Space);
        QTest::mouseClick(editor->cmdMsgVar[0], Qt::LeftButton);
        QTest::mouseClick(editor->cmdMsgVar[3], Qt::LeftButton);
        EXPECT_EQ(editor->buffer().tag, "1B3030");
    });
    EXPECT_EQ(MsgDisplayText(doc(), "LD", 12), "TWELVE \x7F\x7F\x7F           ");
    EXPECT_EQ(MsgVarList(doc(), "LD", 12), "1B3030");
    EXPECT_EQ(tab().grdMsg->textMatrix(4, 1).toStdString().substr(0, 10), "TWELVE \x7F\x7F\x7F");
    EXPECT_EQ(tab().grdMsg->textMatrix(4, 3), "1B3030");
    EXPECT_EQ(tab().grdVar->textMatrix(1, 1), "Current Parameter Set #");
    EXPECT_EQ(tab().grdVar->textMatrix(1, 2), "View/Edit");
    EXPECT_FALSE(tab().grdScrMsgs->isHidden());
}

TEST_F(MessageEditorWindow, LineChosenInTheEditorReachesTheListAndTheScreens)
{
    doc().SetRunMessage(3, Rec('2', 0x00, "THREE"));
    tab().LoadMessages();
    tab().SelectMessage("Run", 3);
    editMessage([](frmMsgEdit* editor) {
        ASSERT_NE(editor, nullptr);
        editor->cboMsgLine->setFocus();
        QTest::keyClick(editor->cboMsgLine, Qt::Key_Down);
    });
    EXPECT_EQ(MsgLineChar(doc().RunMessage(3)), "3");
    EXPECT_EQ(tab().grdMsg->textMatrix(3, 2), "3");
}

TEST_F(MessageEditorWindow, AnUnreadableMessageIsNotOpened)
{
    doc().SetRunMessage(2, "313031" + std::string(2, '7') + "F" + std::string(39, '0'));
    tab().LoadMessages();
    tab().SelectMessage("Run", 2);
    const std::string before = doc().RunMessage(2);
    editMessage([](frmMsgEdit* editor) { EXPECT_EQ(editor, nullptr); });
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes->shown[0].title, "Message Editing Error");
    EXPECT_EQ(doc().RunMessage(2), before);
}


// Tab in the editor goes the way the window reads from its message: the message, its line (the character count
// before it on line P), the variable buttons that can act, the variable panel while it is open, Done, and round;
// Shift+Tab the same way back. So Enter after two Tabs from the message presses Add Variable, and the focus goes on
// from it, greyed, into the variable panel it shows: Done comes last.
TEST_F(MessageEditorWindow, TabGoesFromTheMessageToItsLineTheVariableButtonsAndDoneLast)
{
    struct Case {
        const char* name;
        const char* type;
        int number;
        std::string record;
        QStringList order;      // from the message, round to it
        QStringList withPanel;  // the same, once Add Variable has shown the variable panel
    };
    const Case cases[] = {
        {"a run message", "Run", 3, Rec('2', 0x00, "THREE"), {"txtMsg", "cboMsgLine", "cmdMsgVar0", "cmdDone"},
         {"txtMsg", "cboMsgLine", "optVarGrp0", "optVarGrpSub0", "optVarEdit1", "cmdMsgVar3", "cmdMsgVar4", "cmdDone"}},
        {"a ladder message printed", "LD", 12, Rec('6', 0x00, "PRINTED"),
         {"txtMsg", "cboNumChars", "cboMsgLine", "cmdMsgVar0", "cmdDone"},
         {"txtMsg", "cboNumChars", "cboMsgLine", "optVarGrp0", "optVarGrpSub0", "optVarEdit1", "cmdMsgVar3",
          "cmdMsgVar4", "cmdDone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.type) == "Run")
            doc().SetRunMessage(c.number, c.record);
        else
            doc().SetLD_Display(c.number, 1, c.record);
        tab().LoadMessages();
        tab().SelectMessage(c.type, c.number);
        QStringList forward;
        QStringList back;
        QStringList withPanel;
        bool openAfterEnter = false;
        bool panelShown = false;
        const auto focusName = [] {
            const QWidget* focus = QApplication::focusWidget();
            return focus != nullptr ? focus->objectName() : QStringLiteral("(nothing)");
        };
        test::settle();  // the tab laid out, as the user sees it
        const bool shown = test::WhileModalIsOpen<frmMsgEdit>(
            [this] { test::ClickThroughWindow(tab().cmdMsgEdit[0]); },
            [&](frmMsgEdit& editor) {
                test::settle();
                const auto walk = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
                    QStringList reached{focusName()};
                    for (int step = 0; step < 40; ++step) {
                        test::KeyThroughWindow(key, modifiers, &editor);
                        if (focusName() == reached.front())
                            break;
                        reached << focusName();
                    }
                    return reached;
                };
                forward = walk(Qt::Key_Tab, Qt::NoModifier);
                back = walk(Qt::Key_Backtab, Qt::ShiftModifier);
                test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, &editor);
                test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, &editor);
                if (std::string(c.type) == "LD")
                    test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, &editor);
                test::KeyThroughWindow(Qt::Key_Return, Qt::NoModifier, &editor);
                test::settle();
                openAfterEnter = editor.isVisible();
                panelShown = editor.fraVarCurr->isVisible();
                if (panelShown)
                    withPanel = walk(Qt::Key_Tab, Qt::NoModifier);
                if (editor.isVisible())
                    test::ClickThroughWindow(editor.cmdDone);
            });
        ASSERT_TRUE(shown);
        EXPECT_EQ(forward.join(QLatin1Char(' ')).toStdString(), c.order.join(QLatin1Char(' ')).toStdString());
        QStringList expectedBack = c.order;
        std::reverse(expectedBack.begin() + 1, expectedBack.end());
        EXPECT_EQ(back.join(QLatin1Char(' ')).toStdString(), expectedBack.join(QLatin1Char(' ')).toStdString());
        EXPECT_TRUE(openAfterEnter) << "Enter on the way to Add Variable closed the editor";
        EXPECT_TRUE(panelShown) << "Enter on Add Variable showed no variable panel";
        // From where the focus went on, the panel's first stop.
        QStringList expectedWithPanel = c.withPanel;
        const auto panelFirst = expectedWithPanel.indexOf(QStringLiteral("optVarGrp0"));
        std::rotate(expectedWithPanel.begin(), expectedWithPanel.begin() + panelFirst, expectedWithPanel.end());
        EXPECT_EQ(withPanel.join(QLatin1Char(' ')).toStdString(), expectedWithPanel.join(QLatin1Char(' ')).toStdString());
    }
}

} // namespace
} // namespace km391
