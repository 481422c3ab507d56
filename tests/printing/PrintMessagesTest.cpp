// The messages section takes its screens table from the document window's Messages/Screens tab.
#include "document/MsgCodec.h"
#include "editor/DocumentWindowFixture.h"
#include "editor/MessagesScreensPage.h"
#include "messages/MessagesScreensTab.h"
#include "printing/PrintData.h"

#include <QComboBox>

namespace km391 {
namespace {

// Checks that the messages report agrees with the Messages/Screens tab of an open document window.
// One test writes message records into the current document, lets the tab rebuild its grid, and
// follows the table through CurrentReportContext into AppendMessages, down to the printed columns.
// The other compares the printed display format with the tab's own combo box texts. Both need
// New() first, because the document and the window they use are the current ones it leaves behind.
class PrintScreensTable : public test::DocumentWindowFixture {};

TEST_F(PrintScreensTable, IsReadFromTheMessagesScreensTab)
{
    New();
    ASSERT_NE(CurrentDocWindow, nullptr);
    c3318m200& doc = *CurrentDocument;
    // Every run message and LD display is blanked first, so that only the three records set below
    // can give rows.
    for (int n = 1; n <= 24; ++n)
        doc.SetRunMessage(n, BlankMsgRecord());
    for (int n = 1; n <= 16; ++n)
        doc.SetLD_Display(n, 1, BlankMsgRecord());
    doc.DispFormat = 2;
    // Run 2 on line 1, on screens 1 and 3; LD 12 on line 4, on screen 8; LD 5 printed (no screen row).
    const auto record = [](const std::string& head, std::string text) {
        text.resize(MsgTextBytes, '\0');
        return TextToHex(head + text);
    };
    doc.SetRunMessage(2, record("105", "START"));
    doc.SetLD_Display(12, 1, record("480", "ALARM"));
    doc.SetLD_Display(5, 1, record("600", "LOG"));
    MessagesScreensTab& tab = *CurrentDocWindow->pageMessages->messages;
    // The records went straight into the document, so the grid has to be loaded again before the
    // context is taken from it.
    tab.LoadScrMsgsGrid();

    const ReportContext context = CurrentReportContext();
    ASSERT_EQ(context.screens.size(), 2u);
    EXPECT_EQ(context.screens[0].type, "Run");
    EXPECT_EQ(context.screens[0].number, 2);
    EXPECT_EQ(context.screens[0].line, 1);
    EXPECT_EQ(context.screens[1].type, "LD");
    EXPECT_EQ(context.screens[1].number, 12);

    ReportLines out;
    AppendMessages(out, doc, context.screens);
    const auto lines = out.take();
    const auto header = std::find(lines.begin(), lines.end(), "    Type  No.   Line  1 2 3 4 5 6 7 8");
    ASSERT_NE(header, lines.end());
    EXPECT_EQ(*(header + 1), "    Run   2     1     X   X           ");
    EXPECT_EQ(*(header + 2), "    LD    12    4                   X ");
    EXPECT_EQ(*(header + 3), "");
}

TEST_F(PrintScreensTable, TheDisplayFormatIsPrintedAsTheTabListsIt)
{
    New();
    ASSERT_NE(CurrentDocWindow, nullptr);
    c3318m200& doc = *CurrentDocument;
    const QComboBox& list = *CurrentDocWindow->pageMessages->messages->cboDispFormat;
    ASSERT_EQ(list.count(), 5);
    // The combo box index is the DispFormat value itself, so the order of the list entries matters
    // as much as their wording.
    for (int format = 0; format < list.count(); ++format) {
        SCOPED_TRACE(format);
        doc.DispFormat = static_cast<std::uint8_t>(format);
        ReportLines out;
        AppendMessages(out, doc, {});
        const auto lines = out.take();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(QString::fromLatin1(lines[1]), QStringLiteral("  Display Format: ") + list.itemText(format));
        // Heights are written without a blank inside the number.
        EXPECT_FALSE(list.itemText(format).contains(QLatin1String("0 .")));
    }
    // Five lines, the first two at 19 points.
    EXPECT_EQ(list.itemText(4), QStringLiteral("5 Lines: Lines 1-2=0.24\", Lines 3-5=0.12\""));
}

} // namespace
} // namespace km391
