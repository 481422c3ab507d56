// The screen model routines: display lines and fonts, screens of a message, messages of a screen
// line, and the rows of the screen matrix as the tab builds it from the document.
#include "messages/MessageTestSupport.h"
#include "messages/MessagesScreensTab.h"
#include "messages/modScreens.h"
#include "widgets/FlexGrid.h"

#include <QString>

#include <gtest/gtest.h>

namespace km391 {
namespace {

using test::Rec;

TEST(ScreenModel, DisplayLinesAndFontSizes)
{
    const int lineCounts[] = {3, 4, 4, 5, 5, 0};
    for (int format = 0; format <= 5; ++format)
        EXPECT_EQ(DisplayLineCount(format), lineCounts[format]) << format;
    EXPECT_EQ(DisplayLineCount(-1), 0);

    // Indexed by format, then line minus 1; 0 marks a line the format lacks. The count of non-zero
    // sizes in a row has to agree with the line counts above: format 0 has three sizes and three
    // lines, format 3 has five of both.
    const int sizes[5][5] = {{27, 27, 8, 0, 0}, {19, 19, 19, 8, 0}, {27, 19, 8, 8, 0}, {27, 8, 8, 8, 8}, {19, 19, 8, 8, 8}};
    c3318m200 doc;
    for (int format = 0; format <= 4; ++format) {
        doc.DispFormat = static_cast<std::uint8_t>(format);
        EXPECT_EQ(LineFontSize(doc, 0), 0);
        for (int line = 1; line <= 5; ++line)
            EXPECT_EQ(LineFontSize(doc, line), sizes[format][line - 1]) << format << "/" << line;
    }
    // A format past the table gives 0 for all lines, just as its line count is 0, so callers can
    // treat 0 as "no such line".
    doc.DispFormat = 5;
    for (int line = 0; line <= 5; ++line)
        EXPECT_EQ(LineFontSize(doc, line), 0);
}

TEST(ScreenModel, FittedFontSizeShrinksWithTheText)
{
    struct Case {
        int format, line;
        std::string text;
        int size;
    };
    const Case cases[] = {
        {0, 4, "", 8},                       // a line the format lacks
        {2, 1, "1234567", 27},
        {2, 1, "12345678", 19},
        {2, 1, "1234567890", 19},
        {2, 1, "12345678901", 8},
        {2, 2, "1234567890", 19},
        {2, 2, "12345678901", 8},
        {2, 1, "ABC    ", 27},                // trailing blanks count
        {2, 1, "ABC     ", 19},
        {3, 1, std::string(21, ' '), 8},     // an LD text always has 21 characters
        {1, 1, std::string(21, 'x'), 8},
        {3, 5, "A", 8},
    };
    c3318m200 doc;
    for (const Case& c : cases) {
        doc.DispFormat = static_cast<std::uint8_t>(c.format);
        EXPECT_EQ(FitLineFontSize(doc, c.line, c.text), c.size) << c.format << "/" << c.line << " '" << c.text << "'";
    }
}

TEST(ScreenModel, ScreensOfAMessageAsText)
{
    c3318m200 doc;
    test::BlankAllMessages(doc);
    // Screens1to4 "5" (screens 1, 3) and Screens5to8 "A" (screens 6, 8).
    doc.SetRunMessage(1, "31" "41" "35" + std::string(42, '0'));
    doc.SetRunMessage(2, Rec('1', 0x10));   // screen 5 alone
    doc.SetRunMessage(3, Rec('1', 0x00));
    doc.SetRunMessage(4, Rec('2', 0x0B));   // mask B: 1, 2, 4
    doc.SetRunMessage(5, Rec('2', 0xF0));
    // The screens are bits counted from screen 1 at bit 0, so 0x04 is bit 2 and means screen 3;
    // 0x81 for the password below means screens 1 and 8.
    doc.SetLD_Display(1, 1, Rec('3', 0x04));
    doc.PasswordMsg = Rec('0', 0x81);
    // A mask character that is no hexadecimal digit counts as no screen.
    doc.SetRunMessage(6, "31" "47" "34" + std::string(42, '0'));

    EXPECT_EQ(MsgScreensText(doc, "Run", 1), "1, 3, 6, 8");
    EXPECT_EQ(MsgScreensText(doc, "Run", 2), "5");
    EXPECT_EQ(MsgScreensText(doc, "Run", 3), "");
    EXPECT_EQ(MsgScreensText(doc, "Run", 4), "1, 2, 4");
    EXPECT_EQ(MsgScreensText(doc, "Run", 5), "5, 6, 7, 8");
    // The "G" would hold screens 5 to 8 and is dropped, while the valid digit "4" beside it still
    // counts and gives screen 3.
    EXPECT_EQ(MsgScreensText(doc, "Run", 6), "3");
    EXPECT_EQ(MsgScreensText(doc, "LD", 1), "3");
    // There is a single password record, so the number 99 has no influence on the result.
    EXPECT_EQ(MsgScreensText(doc, "Password", 99), "1, 8");
    EXPECT_EQ(MsgScreensText(doc, "LD ", 1), "");  // the trailing blank is not accepted here
    EXPECT_EQ(MsgScreensText(doc, "run", 1), "");
}

// The arguments after the document are screen, line and N. Run messages are counted before LD
// messages, and the type comes back through the last parameter, with a trailing blank for "LD ".
// That form works for ScreenMsgText but not for MsgScreensText or FindScrMsgsRow.
TEST(ScreenModel, NthMessageOfAScreenLine)
{
    c3318m200 doc;
    test::BlankAllMessages(doc);
    doc.SetRunMessage(7, Rec('1', 0x02, "SEVEN"));
    doc.SetLD_Display(3, 1, Rec('1', 0x02, "LD3"));
    std::string type = "unchanged";
    EXPECT_EQ(NthScreenLineMsg(doc, 2, 1, 1, type), 7);
    EXPECT_EQ(type, "Run");
    EXPECT_EQ(NthScreenLineMsg(doc, 2, 1, 2, type), 3);
    EXPECT_EQ(type, "LD ");
    // Fewer than N: the last one found.
    EXPECT_EQ(NthScreenLineMsg(doc, 2, 1, 5, type), 3);

    // Blanking run message 7 takes it out of the count, so LD 3 moves up from second to first.
    doc.SetRunMessage(7, BlankMsgRecord());
    type = "unchanged";
    EXPECT_EQ(NthScreenLineMsg(doc, 2, 1, 1, type), 3);
    EXPECT_EQ(type, "LD ");

    // Line 0, the print line 6 and screens outside 1-8 are never found; the type is left alone.
    doc.SetRunMessage(1, Rec('0', 0xFF));
    // Mask 0xFF puts both records on all eight screens, so their line numbers 0 and 6 are the sole
    // reason they are not found.
    doc.SetLD_Display(1, 1, Rec('6', 0xFF));
    type = "unchanged";
    for (int line = 1; line <= 5; ++line)
        EXPECT_EQ(NthScreenLineMsg(doc, 1, line, 1, type), 0) << line;
    EXPECT_EQ(NthScreenLineMsg(doc, 0, 1, 1, type), 0);
    EXPECT_EQ(NthScreenLineMsg(doc, 9, 1, 1, type), 0);
    EXPECT_EQ(type, "unchanged");
}

// A run text loses its trailing blanks, whereas an LD text is filled up to 21 characters: "LD"
// comes back with 19 blanks behind it. Comparisons with an LD text must include that padding.
TEST(ScreenModel, ScreenMessageTextByType)
{
    c3318m200 doc;
    test::BlankAllMessages(doc);
    doc.SetRunMessage(4, Rec('1', 1, "RUN  "));
    doc.SetLD_Display(1, 1, Rec('1', 1, "LD"));
    EXPECT_EQ(ScreenMsgText(doc, "Run", 4), "RUN");
    EXPECT_EQ(ScreenMsgText(doc, "LD ", 1), "LD" + std::string(19, ' '));
    EXPECT_EQ(ScreenMsgText(doc, "LD", 1), "LD" + std::string(19, ' '));
    EXPECT_EQ(ScreenMsgText(doc, "Password", 1), "");
    EXPECT_EQ(ScreenMsgText(doc, "run", 4), "");
}

// The matrix as the tab builds it from a document.
class ScreenMatrix : public ::testing::Test {
protected:
    void SetUp() override { test::BlankAllMessages(doc); }
    // Fills the matrix from the current content of doc, so records have to be set before the call.
    // Another call replaces the tab, and the reference returned earlier must then be given up for
    // the new one.
    FlexGrid& build()
    {
        tab = std::make_unique<MessagesScreensTab>(doc);
        tab->LoadScreens();
        return *tab->grdScrMsgs;
    }
    // Declared ahead of tab, so it is destroyed after the tab that was built on it.
    c3318m200 doc;
    std::unique_ptr<MessagesScreensTab> tab;
};

TEST_F(ScreenMatrix, RowsReadBackAsTheReportReadsThem)
{
    doc.DispFormat = 3;
    doc.SetRunMessage(2, Rec('5', 0x81, "TWO"));
    doc.SetLD_Display(16, 1, Rec('1', 0x01, "LAST"));
    FlexGrid& grid = build();
    // Rows 0 and 1 are headings, so the first message is in row 2. The readers also move the
    // grid's current cell to what they read: column 0 for the type, 1 for the number and 3 for the
    // line. Code that relies on the current cell must allow for this.
    EXPECT_EQ(GetScrMsgsType(grid, 2), "Run");
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), 0);
    EXPECT_EQ(GetScrMsgsNumber(grid, 2), 2);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(GetScrMsgsLine(grid, 2), 5);
    EXPECT_EQ(grid.col(), 3);
    EXPECT_EQ(GetScrMsgsType(grid, 3), "LD");
    EXPECT_EQ(GetScrMsgsNumber(grid, 3), 16);
    EXPECT_EQ(GetScrMsgsType(grid, 4), "");

    const std::vector<ScreenTableRow> rows = ScreenTableOf(grid);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "TWO");
    // The array starts at 0, so screens[7] is screen 8. Mask 0x81 sets the first and last entries
    // and leaves the rest clear.
    EXPECT_TRUE(rows[0].screens[0]);
    EXPECT_TRUE(rows[0].screens[7]);
    EXPECT_FALSE(rows[0].screens[1]);
    EXPECT_EQ(rows[1].type, "LD");
    EXPECT_EQ(rows[1].text, "LAST" + std::string(17, ' '));
    // The table from the document is the one the grid shows.
    const std::vector<ScreenTableRow> fromDocument = ScreenTable(doc);
    ASSERT_EQ(fromDocument.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(fromDocument[i].type, rows[i].type);
        EXPECT_EQ(fromDocument[i].number, rows[i].number);
        EXPECT_EQ(fromDocument[i].text, rows[i].text);
        EXPECT_EQ(fromDocument[i].line, rows[i].line);
        EXPECT_EQ(fromDocument[i].screens, rows[i].screens);
    }
}

// The result is a grid row, and 0 stands for "not found", which cannot be confused with a message
// because row 0 is a heading.
TEST_F(ScreenMatrix, FindRowNeedsTheExactType)
{
    doc.SetRunMessage(3, Rec('1', 1, "R3"));
    doc.SetLD_Display(3, 1, Rec('2', 1, "L3"));
    FlexGrid& grid = build();
    EXPECT_EQ(FindScrMsgsRow(grid, "Run", 3), 2);
    EXPECT_EQ(FindScrMsgsRow(grid, "LD", 3), 3);
    EXPECT_EQ(FindScrMsgsRow(grid, "LD ", 3), 0);
    EXPECT_EQ(FindScrMsgsRow(grid, "LD", 4), 0);
    // An empty type with number 0 must not match one of the blank rows below the messages.
    EXPECT_EQ(FindScrMsgsRow(grid, "", 0), 0);
}

TEST_F(ScreenMatrix, NextAndPreviousWrapAroundTheLine)
{
    // Rows 2-8: line 2 of screen 4 holds the messages of rows 3, 5 and 8.
    const int lines[] = {1, 2, 1, 2, 1, 1, 2};
    for (int i = 0; i < 7; ++i)
        doc.SetRunMessage(i + 1, Rec(static_cast<char>('0' + lines[i]), lines[i] == 2 ? 0x08 : 0x0F, "M"));
    FlexGrid& grid = build();
    EXPECT_EQ(NextLineMsgRow(grid, 2, 4, 3), 5);
    EXPECT_EQ(NextLineMsgRow(grid, 2, 4, 5), 8);
    // From the last row the search starts again at the top and reaches row 3; the backward search
    // from row 3 likewise ends at row 8.
    EXPECT_EQ(NextLineMsgRow(grid, 2, 4, 8), 3);
    EXPECT_EQ(PrevLineMsgRow(grid, 2, 4, 3), 8);
    EXPECT_EQ(PrevLineMsgRow(grid, 2, 4, 8), 5);
    EXPECT_EQ(PrevLineMsgRow(grid, 2, 4, 5), 3);
    EXPECT_EQ(CountLineMsgs(grid, 2, 4), 3);
    EXPECT_TRUE(HasSeveralLineMsgs(doc, grid, 2, 4));
    EXPECT_EQ(CountLineMsgs(grid, 2, 3), 0);
    EXPECT_EQ(NextLineMsgRow(grid, 2, 3, 3), 0);

    // One message on the line: neither direction finds another.
    test::BlankAllMessages(doc);
    doc.SetRunMessage(1, Rec('1', 0x08));
    doc.SetRunMessage(2, Rec('1', 0x08));
    doc.SetRunMessage(3, Rec('1', 0x08));
    // This message gets row 5, the row the searches below start from. Coming back round to the
    // starting row counts as finding nothing, hence 0.
    doc.SetRunMessage(4, Rec('2', 0x08));
    FlexGrid& single = build();
    EXPECT_EQ(NextLineMsgRow(single, 2, 4, 5), 0);
    EXPECT_EQ(PrevLineMsgRow(single, 2, 4, 5), 0);
    EXPECT_FALSE(HasSeveralLineMsgs(doc, single, 2, 4));
}

TEST_F(ScreenMatrix, LineFiveNeverHasSeveralMessagesInAFourLineFormat)
{
    for (int i = 1; i <= 3; ++i)
        doc.SetRunMessage(i, Rec('5', 0xFF));
    doc.DispFormat = 3;
    FlexGrid& grid = build();
    EXPECT_TRUE(HasSeveralLineMsgs(doc, grid, 5, 1));
    for (int format : {0, 1, 2}) {
        doc.DispFormat = static_cast<std::uint8_t>(format);
        for (int screen = 1; screen <= 8; ++screen)
            EXPECT_FALSE(HasSeveralLineMsgs(doc, grid, 5, screen)) << format;
    }
}

TEST_F(ScreenMatrix, PreviewLineFindsItsRowByTheRecordedRowThenByText)
{
    doc.SetRunMessage(1, Rec('1', 0x01, "SAME"));
    doc.SetRunMessage(2, Rec('1', 0x01, "SAME"));
    doc.SetRunMessage(3, Rec('1', 0x01, "OTHER"));
    // The three messages take rows 2, 3 and 4. Rows 2 and 3 have equal texts, which the text alone
    // cannot tell apart.
    FlexGrid& grid = build();
    FlexGrid& preview = *tab->grdScreen;
    preview.setCellText(1, 1, QStringLiteral("SAME"));
    // The row data of a preview line holds the matrix row it shows, and 0 means none is recorded.
    preview.setRowData(1, 0);
    // Without a recorded row the text decides: the upper of two equal texts.
    EXPECT_EQ(PreviewLineMsgRow(grid, preview, 1, 1), 2);
    EXPECT_EQ(preview.row(), 1);
    EXPECT_EQ(preview.col(), 1);
    // The recorded row wins while it still shows that text.
    preview.setRowData(1, 3);
    EXPECT_EQ(PreviewLineMsgRow(grid, preview, 1, 1), 3);
    // A recorded row that no longer matches falls back to the text.
    preview.setRowData(1, 4);
    // Row 4 reads "OTHER" while the line shows "SAME", so the record is out of date and the search
    // by text returns row 2.
    EXPECT_EQ(PreviewLineMsgRow(grid, preview, 1, 1), 2);
    preview.setCellText(1, 1, QStringLiteral("NONE"));
    EXPECT_EQ(PreviewLineMsgRow(grid, preview, 1, 1), 0);
}

TEST(ScreenModel, LineEditorRowsAndListPlaces)
{
    FlexGrid grid(4, 4);
    grid.setCellText(2, 0, QStringLiteral("LD"));
    grid.setCellText(2, 1, QStringLiteral("12"));
    EXPECT_EQ(GetLineMsgsType(grid, 2), "LD");
    EXPECT_EQ(GetLineMsgsNumber(grid, 2), 12);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(GetLineMsgsType(grid, 3), "");

    // Lists hold eight messages: run messages fill ranges 0 to 2 and LD messages ranges 3 and 4.
    // LD 12 is in the second LD list, range 4, at option (12 - 1) % 8 = 3. Numbers outside 1-24
    // for Run or 1-16 for LD have no place.
    struct Place {
        const char* type;
        int number;
        bool found;
        int range, option;
    };
    const Place places[] = {{"Run", 1, true, 0, 0},  {"Run", 8, true, 0, 7},   {"Run", 9, true, 1, 0},
                            {"Run", 17, true, 2, 0}, {"Run", 24, true, 2, 7},  {"LD", 1, true, 3, 0},
                            {"LD", 12, true, 4, 3},  {"LD", 16, true, 4, 7},   {"Run", 25, false, 0, 0},
                            {"LD", 17, false, 0, 0}, {"LD ", 1, false, 0, 0},  {"Password", 1, false, 0, 0},
                            {"Run", 0, false, 0, 0}};
    for (const Place& p : places) {
        // Starting at -1 exposes a value that was never written, since 0 is a valid range and a
        // valid option.
        int range = -1;
        int option = -1;
        EXPECT_EQ(MsgListPlace(p.type, p.number, range, option), p.found) << p.type << p.number;
        if (p.found) {
            EXPECT_EQ(range, p.range) << p.type << p.number;
            EXPECT_EQ(option, p.option) << p.type << p.number;
        }
    }
}

// A record is a string of hexadecimal pairs, each standing for one character: the line in
// positions 0-1, the screen mask as two digits in positions 2-5, then the text. Changing the
// screens must leave the line and text as they were.
TEST(ScreenModel, RecordScreensRoundTrip)
{
    const std::string record = Rec('3', 0x00, "TEXT");
    for (int screens : {0x00, 0x01, 0x20, 0xA5, 0xFF}) {
        const std::string updated = RecordWithScreens(record, screens);
        EXPECT_EQ(RecordScreens(updated), screens);
        EXPECT_EQ(updated.substr(0, 2), record.substr(0, 2));
        EXPECT_EQ(updated.substr(6), record.substr(6));
    }
    // The mask is encoded twice: 0xFF becomes the digits "FF", and each "F" is stored as its
    // character code 46.
    EXPECT_EQ(RecordWithScreens(record, 0xFF).substr(2, 4), "4646");
    EXPECT_EQ(RecordWithScreens(record, 0x20).substr(2, 4), "3230");
    EXPECT_EQ(RecordLine(record), 3);
    // "41" is the letter A, which is no line digit, so the line is -1. Too short a record gives -1
    // for the line and 0 for the screens instead of failing.
    EXPECT_EQ(RecordLine("41" + record.substr(2)), -1);
    EXPECT_EQ(RecordLine("Z"), -1);
    EXPECT_EQ(RecordScreens("3"), 0);
}

} // namespace
} // namespace km391
