// The report's messages section.
#include "document/MsgCodec.h"
#include "document/VarCatalogue.h"
#include "report/Report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km391 {
namespace {

using Lines = std::vector<std::string>;

// A message record on display line `line` ('0'-'6') with the given text bytes.
std::string record(char line, std::string bytes)
{
    // The text is padded with zero bytes to its full length; a longer text would be cut without
    // notice.
    bytes.resize(MsgTextBytes, '\0');
    return TextToHex(std::string(1, line) + "00" + bytes);
}

// The bytes of a variable in a message: its descriptor and blanks up to its width.
std::string variable(const VarCatalogueEntry& v, char marker = VarMarkerViewOnly)
{
    // The descriptor takes three bytes of the variable's width. The width must be at least 3,
    // because a negative difference would turn into a huge count in the cast.
    return HexToText(v.descriptor(marker)) + std::string(static_cast<std::size_t>(v.width - 3), ' ');
}

// Entries with a fixed view-only state are passed over, so that a test may also use the result
// with the view/edit marker. If nothing fits, the exception fails the test at once.
const VarCatalogueEntry& firstVariable(bool bit)
{
    for (const VarCatalogueEntry& v : VarCatalogue())
        if (v.bit == bit && !v.fixedViewOnly)
            return v;
    throw std::logic_error("no variable");
}

class ReportMessages : public ::testing::Test {
protected:
    // The messages are blanked after DefaultAll, so a section holds only what the test itself
    // sets, and the fixed line indexes used in the tests stay valid.
    void SetUp() override
    {
        doc.DefaultAll();
        for (int n = 1; n <= 24; ++n)
            doc.SetRunMessage(n, BlankMsgRecord());
        for (int n = 1; n <= 16; ++n)
            doc.SetLD_Display(n, 1, BlankMsgRecord());
        doc.PasswordMsg = deletedPasswordMsgRecord();
        doc.DispFormat = 2;
        doc.BitOnMsg = "ON ";
        doc.BitOffMsg = "OFF";
        doc.ViewKeyScroll = 0;
    }
    Lines section(const std::vector<ScreenTableRow>& screens = {}) const
    {
        ReportLines out;
        AppendMessages(out, doc, screens);
        return out.take();
    }
    c3318m200 doc;
};

TEST_F(ReportMessages, NoMessageOnALineGivesTheShortestSection)
{
    // These 18 lines are the base for the indexes in the other tests: run messages from 5,
    // password message at 10, screens from 12. The headings stay even when nothing stands under
    // them, and the password line is printed with an empty text.
    EXPECT_EQ(section(), (Lines{"Messages:",
                                "  Display Format: 4 Lines: Line 1=0.35\", Line 2=0.24\", Lines 3-4=0.12\"",
                                "  Bit-On  Message: ON ",
                                "  Bit-Off Message: OFF",
                                "",
                                "  Run Messages 1-24 (Line No. > 0):",
                                "",
                                "  Ladder Diagram Messages D1-16 (Line No. > 0):",
                                "",
                                "  Password Message:",
                                "    Message: ",
                                "",
                                "  Screens:",
                                "    Msg.  Msg.        ----Screens----",
                                "    Type  No.   Line  1 2 3 4 5 6 7 8",
                                "",
                                "  View Key Screen Scroll: 1",
                                ""}));
}

TEST_F(ReportMessages, DisplayFormatsAndViewKeyRanges)
{
    // The position in the array is the stored format code, 0 to 4.
    const char* formats[] = {"3 Lines: Lines 1-2=0.35\", Line 3=0.12\"", "4 Lines: Lines 1-3=0.24\", Line 4=0.12\"",
                             "4 Lines: Line 1=0.35\", Line 2=0.24\", Lines 3-4=0.12\"",
                             "5 Lines: Line 1=0.35\", Lines 2-5=0.12\"", "5 Lines: Lines 1-2=0.24\", Lines 3-5=0.12\""};
    for (int f = 0; f < 5; ++f) {
        doc.DispFormat = static_cast<std::uint8_t>(f);
        EXPECT_EQ(section().at(1), std::string("  Display Format: ") + formats[f]);
    }
    // The stored value counts from zero and the printed screen number from one: 7 prints "1 to 8",
    // and 0 prints the single screen "1" without a range.
    for (const auto& [scroll, text] : std::vector<std::pair<int, std::string>>{{0, "1"}, {1, "1 to 2"}, {7, "1 to 8"}}) {
        doc.ViewKeyScroll = static_cast<std::uint8_t>(scroll);
        EXPECT_EQ(section().at(16), "  View Key Screen Scroll: " + text);
    }
}

TEST_F(ReportMessages, MessagesOnALineWithTheirLabelsInTheirColumns)
{
    doc.SetRunMessage(3, record('1', "  HELLO  "));
    doc.SetRunMessage(5, record('2', ""));
    doc.SetRunMessage(7, record('0', "NOT SHOWN"));
    doc.SetRunMessage(12, record('3', "TWELVE"));
    doc.SetLD_Display(4, 1, record('6', "PRINTED"));
    doc.SetLD_Display(16, 1, record('1', "LAST"));
    const Lines lines = section();
    const Lines expected = {"  Run Messages 1-24 (Line No. > 0):",
                            "     3: HELLO",
                            "        Line No.: 1",
                            "     5: ",
                            "        Line No.: 2",
                            "    12: TWELVE",
                            "        Line No.: 3",
                            "",
                            "  Ladder Diagram Messages D1-16 (Line No. > 0):",
                            "    D4: PRINTED",
                            "        Line No.: P",
                            "   D16: LAST",
                            "        Line No.: 1",
                            ""};
    // The slice starts at the run messages heading and is as long as the expected list, which ends
    // with the empty line after the ladder messages.
    EXPECT_EQ(Lines(lines.begin() + 5, lines.begin() + 5 + static_cast<long>(expected.size())), expected);
}

TEST_F(ReportMessages, VariablesAndTheBlockCharacterPrintAsAVisibleMarkAndTheirVariablesAreListed)
{
    const VarCatalogueEntry& value = firstVariable(false);
    const VarCatalogueEntry& bit = firstVariable(true);
    doc.SetRunMessage(1, record('1', "N=" + variable(value, VarMarkerViewEdit) + variable(bit) + "\x81"));
    const Lines lines = section();
    // A variable prints one mark for each character of its width, not a single mark, and the block
    // character adds one more. The printed text so keeps the length it has on the display.
    const std::string marks = std::string(static_cast<std::size_t>(value.width + bit.width + 1), MessageVariableMark);
    EXPECT_EQ(lines.at(6), "     1: N=" + marks);
    EXPECT_EQ(lines.at(7), "        Line No.: 1");
    // Variables are numbered in the order they stand in the text. The marker decides between
    // View/Edit and View Only for a value, while a bit is listed as Bit although it carries the
    // view-only marker.
    EXPECT_EQ(lines.at(8), "        Variable 1: " + VarName(value.descriptor(VarMarkerViewEdit)) + " (View/Edit)");
    EXPECT_EQ(lines.at(9), "        Variable 2: " + VarName(bit.descriptor()) + " (Bit)");
    EXPECT_EQ(lines.at(8).find("(View/Edit)") != std::string::npos, true);
    EXPECT_FALSE(VarName(bit.descriptor()).empty());
    // The mark is a character a printer shows: no control character, no code 127 or 129.
    for (char c : lines.at(6))
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != '\x7F' && c != '\x81');
}

TEST_F(ReportMessages, EveryByteOfAMessagePrints)
{
    // Bytes the display has no character for (from a file or a unit) print as a mark; nothing fails.
    doc.SetRunMessage(2, record('1', std::string("A\xC4" "B\x7F" "C\x90" "D\xFF", 8)));
    const Lines lines = section();
    const std::string unshown(1, UnshownByteMark);
    EXPECT_EQ(lines.at(6), "     2: A" + unshown + "B" + unshown + "C" + unshown + "D" + unshown);
}

TEST_F(ReportMessages, ThePasswordMessageIsAlwaysListedWithItsVariables)
{
    const VarCatalogueEntry& value = firstVariable(false);
    doc.PasswordMsg = record('0', "PASS " + variable(value));
    const Lines lines = section();
    EXPECT_EQ(lines.at(10), "    Message: PASS " + std::string(static_cast<std::size_t>(value.width), MessageVariableMark));
    EXPECT_EQ(lines.at(11), "      Variable 1: " + VarName(value.descriptor()) + " (View Only)");
    EXPECT_EQ(lines.at(12), "");
}

TEST_F(ReportMessages, ScreenRowsFromTheScreensTable)
{
    ScreenTableRow run{"Run", 3, "HELLO", 1, {true, false, true, false, false, false, false, true}};
    ScreenTableRow ld{"LD", 12, "ALARM", 4, {}};
    // The screens count from zero in the array, so index 1 is the X under screen 2.
    ld.screens[1] = true;
    ScreenTableRow end;  // a row without a message ends the table
    // The second run row stands after the empty one and must not be printed; index 17 is already
    // the empty line that closes the table.
    const Lines lines = section({run, ld, end, run});
    EXPECT_EQ(lines.at(14), "    Type  No.   Line  1 2 3 4 5 6 7 8");
    EXPECT_EQ(lines.at(15), "    Run   3     1     X   X         X ");
    EXPECT_EQ(lines.at(16), "    LD    12    4       X             ");
    EXPECT_EQ(lines.at(17), "");
    // The marks stand under the screen numbers.
    EXPECT_EQ(lines.at(15).find('X'), lines.at(14).find('1', 20));
    EXPECT_EQ(lines.at(16).find('X'), lines.at(14).find('2', 20));
}

TEST_F(ReportMessages, AFullyUsedDocumentGivesTheLongestSection)
{
    // Seven three-character bit variables fill a message.
    const VarCatalogueEntry& bit = firstVariable(true);
    // The count at the end rests on this width: a wider variable would not fit seven times, and
    // fewer variable lines would be printed.
    ASSERT_EQ(bit.width, 3);
    std::string seven;
    for (int i = 0; i < 7; ++i)
        seven += variable(bit);
    std::vector<ScreenTableRow> screens;
    for (int n = 1; n <= 24; ++n) {
        doc.SetRunMessage(n, record('1', seven));
        // The message text of these rows is empty, yet they are counted below, so an empty text
        // alone does not end the table.
        screens.push_back({"Run", n, "", 1, {}});
    }
    for (int n = 1; n <= 16; ++n) {
        doc.SetLD_Display(n, 1, record('2', seven));
        screens.push_back({"LD", n, "", 2, {}});
    }
    doc.PasswordMsg = record('0', seven);
    // The 18 lines of the shortest section, 40 messages of 9 lines each (text, line number, seven
    // variables), seven variables of the password message and 40 screen rows: 18 + 360 + 7 + 40 =
    // 425.
    EXPECT_EQ(section(screens).size(), 425u);
}

} // namespace
} // namespace km391
