// The message editor opened by "Edit Msg" of the Messages/Screens tab in the document window: what
// it edits is stored in the document and shown in the tab's message and variable lists.
#include "editor/DocumentWindowFixture.h"
#include "editor/MessagesScreensPage.h"
#include "messages/MessageTestSupport.h"
#include "messages/MessagesScreensTab.h"
#include "messages/MessagesTabFixture.h"
#include "messages/VarSelectionPanel.h"
#include "messages/frmMsgEdit.h"
#include "widgets/FlexGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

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

} // namespace
} // namespace km391
