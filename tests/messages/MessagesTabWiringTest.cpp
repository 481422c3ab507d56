// How the Messages/Screens tab meets the rest of the document window: the General tab's View key
// list and defaults, the screen coils of the ladder marked on tab selection, the status-line help.
#include "editor/GeneralPage.h"
#include "messages/MessagesTabFixture.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace km391 {
namespace {

using test::Rec;

using MessagesTabWiring = test::MessagesTabFixture;

using MessagesTabOpening = test::DocumentWindowFixture;

// Built on the plain window fixture, because MessagesTabFixture would open a new document and
// blank its messages. The settings are made in a factory document, written out as a file and read
// back through Open.
TEST_F(MessagesTabOpening, OpeningAFileShowsItsViewKeyRangeAndStoresNothing)
{
    auto document = FactoryDocument();
    document->ViewKeyScroll = 3;
    document->DispFormat = 4;
    const std::string path = FilePath("ViewKey.ztr");
    WriteRaw(path, document->FileText());
    Open(path);
    ASSERT_TRUE(WindowOpen());
    const MessagesScreensTab& tab = *Window()->pageMessages->messages;
    // A stored scroll of 3 means that the key reaches three screens beyond the first, shown as "1
    // to 4".
    EXPECT_EQ(tab.cboViewKey->currentText(), QStringLiteral("1 to 4"));
    EXPECT_EQ(tab.cboDispFormat->currentIndex(), 4);
    EXPECT_EQ(tab.DispFormatLines, 5);
    // Screen n stands in matrix column n + 3, so screen 4 is column 7 and screen 5 column 8. Gray
    // 210 marks a screen that the View key does not reach.
    EXPECT_NE(tab.grdScrMsgs->cellBackColor(2, 7), QColor(210, 210, 210));  // screen 4 is reached
    EXPECT_EQ(tab.grdScrMsgs->cellBackColor(2, 8), QColor(210, 210, 210));  // screen 5 is not
    // Filling the controls on opening must not write back into the document: CheckFile has to
    // answer false against the file just read, and no box may come up.
    EXPECT_FALSE(Window()->document().CheckFile(path));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MessagesTabWiring, GeneralDefaultsResetTheViewKeyAndAllDefaultsTheScreens)
{
    // Mask 0xFF puts the message on all eight screens, so the matrix has a message row whose cells
    // can be checked for graying.
    doc().SetRunMessage(1, Rec('1', 0xFF, "ALL"));
    reload();
    tab().SetViewKey(5);
    ASSERT_EQ(doc().ViewKeyScroll, 5);
    QTest::mouseClick(Window()->pageGeneral->cmdDefaults[10], Qt::LeftButton);  // "General"
    EXPECT_EQ(doc().ViewKeyScroll, 0);
    EXPECT_EQ(tab().cboViewKey->currentIndex(), 0);
    // Column 5 is screen 2, out of reach again once the scroll is back to 0.
    EXPECT_EQ(tab().grdScrMsgs->cellBackColor(2, 5), QColor(210, 210, 210));

    QTest::mouseClick(Window()->pageGeneral->cmdDefaults[0], Qt::LeftButton);  // "All"
    const std::vector<ScreenTableRow> rows = ScreenTableOf(*tab().grdScrMsgs);
    // The matrix on show is compared with the table computed from the document, so the test holds
    // whatever the default messages are.
    EXPECT_EQ(rows.size(), ScreenTable(doc()).size());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].text, MsgDisplayText(doc(), rows[0].type, rows[0].number));
}

TEST_F(MessagesTabWiring, SelectingTheTabMarksTheScreensThatCoilsDrive)
{
    QTabWidget* tabs = Window()->sstDocTabs;
    // The coils are looked up when the tab is selected. The fixture already has this tab in front,
    // and setting the same index again would signal no change, so the test goes to another tab and
    // back.
    tabs->setCurrentIndex(frm3318m200::TabSummary);
    tabs->setCurrentIndex(frm3318m200::TabMessages);
    EXPECT_EQ(tab().grdScrMsgs->textMatrix(1, 6), QStringLiteral("3"));
    EXPECT_EQ(tab().lblScreenCoils->text(),
              QStringLiteral("Grayed screens not accessible by View Key.  No Screen Coils in ladder."));
    // A coil takes two elements of a cell: its letter in element 1 and its number in element 2.
    // This one is S3, the next S12.
    doc().SetElements(7, 5, 1, "S");
    doc().SetElements(7, 5, 2, "3");
    doc().SetElements(7, 9, 1, "S");
    doc().SetElements(7, 9, 2, "12");  // no such screen
    tabs->setCurrentIndex(frm3318m200::TabSummary);
    tabs->setCurrentIndex(frm3318m200::TabMessages);
    // Only the heading of screen 3, in column 3 + 3 = 6, gets the star. Screen 1 stays plain, and
    // S12 must neither mark a column nor upset the others.
    EXPECT_EQ(tab().grdScrMsgs->textMatrix(1, 6), QStringLiteral("3*"));
    EXPECT_EQ(tab().grdScrMsgs->textMatrix(1, 4), QStringLiteral("1"));
    EXPECT_EQ(tab().lblScreenCoils->text(), QStringLiteral("* Screen Coil in ladder to activate Screen.  "
                                                           "Grayed screens not accessible by View Key."));
}

TEST_F(MessagesTabWiring, ControlsShowTheirStatusLineHelp)
{
    struct Case {
        QWidget* control;
        const char* help;
    };
    const Case cases[] = {
        {tab().optMsgRange[3], "Select Range of Messages to Display"},
        {tab().cmdMsgEdit[0], "Click to edit current message"},
        {tab().cmdMsgEdit[1], "Click to delete current message"},
        {tab().cmdMsgEdit[2], "Click to delete all Run and Ladder Messages"},
        {tab().cboDispFormat, "Select Display Format"},
        {tab().cboViewKey, "Select View/Enter Key Screen Scroll"},
        {tab().optScr[4], "Select Screen to Preview"},
        {tab().cmdScrLineEdit[1], "Click to Add/Remove Messsages from Line 2 of Current Screen"},
        {tab().txtBitMsg[0], "Enter 3 character message to display for bit-on"},
        {tab().txtBitMsg[1], "Enter 3 character message to display for bit-off"},
    };
    // The focus goes to the tab bar after each control, so the help must disappear again and a
    // text left over from the control before cannot pass for the next one's.
    for (const Case& c : cases) {
        c.control->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(mdi->txtStatus->text(), c.help) << c.control->objectName().toStdString();
        Window()->sstDocTabs->tabBar()->setFocus(Qt::TabFocusReason);
        EXPECT_NE(mdi->txtStatus->text(), c.help) << c.control->objectName().toStdString();
    }
}

} // namespace
} // namespace km391

namespace km391 {
namespace {

// A double click on the "Bit On/Off Messages" frame shows the main window's hidden "Data Debug" menu
// item, and another hides it again.
TEST_F(MessagesTabWiring, DoubleClickOnTheBitMessagesFrameTogglesTheDataDebugMenu)
{
    Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabMessages);
    test::settle();  // the page laid out
    QGroupBox* frame = tab().fraBitOnOffMsg;
    // Four pixels in from the lower right corner. The frame's size is final only after the layout,
    // which is why the page is settled first.
    const QPoint background(frame->width() - 4, frame->height() - 4);  // beside the boxes
    // If a child widget lay under this point, it would receive the double click instead of the
    // frame.
    ASSERT_EQ(frame->childAt(background), nullptr);
    ASSERT_FALSE(mdi->mnuDataDebug->isVisible());
    test::DoubleClickThroughWindow(frame, background);
    EXPECT_TRUE(mdi->mnuDataDebug->isVisible());
    test::DoubleClickThroughWindow(frame, background);
    EXPECT_FALSE(mdi->mnuDataDebug->isVisible());
}

} // namespace
} // namespace km391
