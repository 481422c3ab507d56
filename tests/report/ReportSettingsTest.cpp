// The report's parameter sets, general, special functions and element names sections.
#include "report/Report.h"
#include "support/ReportTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km391 {
namespace {

using Lines = std::vector<std::string>;
using test::RepeatText;
using test::SectionLines;

// Every test starts from a document at its defaults, changes a few settings and renders one
// section through SectionLines. The checks then pick out report lines by index, so a line added to
// or dropped from a section shifts the indexes of all checks below it.
class ReportSettings : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so a setting changed in one test
    // cannot reach the next.
    void SetUp() override { doc.DefaultAll(); }
    c3318m200 doc;
};

// ---- Parameter sets ----

TEST_F(ReportSettings, ParameterSetsOfANewDocument)
{
    const Lines lines = SectionLines(doc, AppendParameterSets);
    // The fatal check comes first because the lines below are indexed without bounds checks, up to
    // index 42.
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[0], "HSC Parameter Sets:");
    EXPECT_EQ(lines[1], "  Parameter Sets Max. Used: " + std::to_string(doc.ParaSetsMaxUsed));
    // The row label takes 8 characters and each of the first five cells 10, so the five-digit last
    // cell starts at 8 + 5 * 10 = 58.
    EXPECT_EQ(lines[4], "     1: " + RepeatText("000000    ", 5) + "00000    ");
    EXPECT_EQ(lines[13], "    10: " + RepeatText("000000    ", 5) + "00000    ");
    EXPECT_EQ(lines[17], "     1: 00000000  000000    000000    00000000  99999     00000");
    EXPECT_EQ(lines[26].substr(0, 8), "    10: ");
    EXPECT_EQ(lines[29], "                           Use Value From");
    // The twelve selection labels are right-aligned to 25 characters and followed by a colon and a
    // space, so each value starts at index 27.
    for (std::size_t i = 30; i < 42; ++i)
        EXPECT_EQ(lines[i].substr(27), "Parameter Set 1 Only") << i;
    EXPECT_EQ(lines[30], "                 Preset 1: Parameter Set 1 Only");
    EXPECT_EQ(lines[42], "");
    // The values stand under their titles.
    EXPECT_EQ(lines[17].find("99999"), lines[15].find("Rate H"));
    // The search runs from the end because runs of five zeros also occur in the earlier cells of
    // this row; only the last one is the low rate.
    EXPECT_EQ(lines[17].rfind("00000"), lines[15].find("Rate L"));
}

TEST_F(ReportSettings, ParameterSetValuesWithTheirDecimals)
{
    // Values are stored as bare digits and the point is put in on output: two count decimals turn
    // 123456 into 1234.56, one rate decimal turns 12345 into 1234.5. The batch preset is printed
    // without a point whatever these settings are.
    doc.CountDP = 2;
    doc.RateDP = 1;
    doc.SetPreset1(1, "123456");
    doc.SetBatchPreset(1, "654321");
    doc.SetTotalPreset(1, "12345678");
    doc.SetRHPreset(1, "12345");
    Lines lines = SectionLines(doc, AppendParameterSets);
    EXPECT_EQ(lines[4], "     1: 1234.56   0000.00   0000.00   0000.00   0000.00   000.00   ");
    EXPECT_EQ(lines[17], "     1: 123456.78 654321    0000.00   000000.00 1234.5    0000.0");
    // The columns after a value with a point start where they would without.
    EXPECT_EQ(lines[4].find("0000.00"), 18u);
    // With five decimals the five-digit cell at index 58 has no digit left before its point, and
    // no zero is added there.
    doc.CountDP = 5;
    EXPECT_EQ(SectionLines(doc, AppendParameterSets)[4].substr(58), ".00000   ");
    // A totalizer that follows the batch counter has no decimals; the presets of the row keep theirs.
    doc.CountDP = 2;
    // In this mode the total preset loses its point, 12345678 instead of 123456.78, although
    // CountDP is 2 again. The cell at 28 in the same row and the first table still follow CountDP.
    doc.TotalMode = 3;
    lines = SectionLines(doc, AppendParameterSets);
    EXPECT_EQ(lines[17].substr(8, 10), "12345678  ");
    EXPECT_EQ(lines[17].substr(28, 10), "0000.00   ");
    EXPECT_EQ(lines[4].substr(8, 10), "1234.56   ");
}

TEST_F(ReportSettings, SelectionLinesInTheirOrder)
{
    doc.SetParaSetSel(7, 1.0);  // batch preset
    doc.SetParaSetSel(12, 1.0); // rate low preset
    const Lines lines = SectionLines(doc, AppendParameterSets);
    EXPECT_EQ(lines[36], "         Totalizer Preset: Parameter Set 1 Only");
    EXPECT_EQ(lines[37], "             Batch Preset: Current Parameter Set");
    EXPECT_EQ(lines[41], "          Rate Low Preset: Current Parameter Set");
    // 5 matches neither selection text, so the label is printed with nothing after it; there is no
    // placeholder here, unlike in the tables.
    doc.SetParaSetSel(1, 5.0);
    EXPECT_EQ(SectionLines(doc, AppendParameterSets)[30], "                 Preset 1: ");
}

// ---- General ----

TEST_F(ReportSettings, GeneralOfANewDocumentWithThePasswordMasked)
{
    // A password is set so that the mask has real digits to hide.
    doc.Password = "418273";
    const Lines lines = SectionLines(doc, AppendGeneral);
    ASSERT_EQ(lines.size(), 29u);
    const Lines expected = {
        "General:",
        "  Power-Up: ",
        "    Power-Up Run Enabled/Disabled: Run Disabled",
        "    Power-Down Ladder Logic Retention: ",
        "      Counters: 1 to 4",
        "        Timers: 1 to 4",
        "        Memory: 1 to 8",
        "       Display: 1 to 16",
        "  Program Key:",
        "    Pgm Key Enable: Key Enabled",
        "    Password: ******",
        "  Reset/Run Key Action:",
        "           PS   Main Totl Btch Out1 Out2 Out3 Out4 Out5 Out6 Out7 Out8 Out9",
        "    Reset: " + RepeatText("-    ", 13),
        "    Run  : " + RepeatText("-    ", 13),
        "      (Key:",
        "         Parameter Set: - = No Action, I = Increment",
        "        Main/Totl/Btch: - = No Action, R = Reset",
        "                Out1-9: - = No Action, U = Unlatch, L = Latch)",
        "  RS-232/RS-485 Communication Settings:",
        "    RS-232 Baud: 19200",
        "    RS-232 Parity: Even",
        "    RS-232 Handshaking (Printing Only): None",
        "    RS-232 Terminating Character (Printing Only): CR",
        "    RS-485 Baud: 19200",
        "    RS-485 Parity: Even",
        "    RS-485 Modbus RTU Address: 000",
        "    RS-485 Modbus Register Edit: None",
        "",
    };
    // Comparing the whole section also pins the indentation, the order of the lines and the blank
    // line that ends it.
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(SectionLines(doc, AppendGeneral)[10].find("418273"), std::string::npos);
}

TEST_F(ReportSettings, GeneralRetentionKeysAndCodes)
{
    struct Case {
        int value;
        const char* text;
    };
    // The retention count has three forms: zero gives "None", one gives the single number, and
    // from two on it is a range starting at 1.
    for (const Case& c : {Case{0, "        Timers: None"}, Case{1, "        Timers: 1"}, Case{2, "        Timers: 1 to 2"},
                          Case{8, "        Timers: 1 to 8"}}) {
        doc.RetainLLTimer = static_cast<std::uint8_t>(c.value);
        EXPECT_EQ(SectionLines(doc, AppendGeneral)[5], c.text);
    }
    doc.RetainLLMemory = 16;
    // The action strings hold 13 characters, one for each title from PS to Out9. Cells are 5 wide
    // after an 11-character label, so the L at position 4 lands at 11 + 4 * 5 = 31.
    doc.ResetKeyAction = "----L--------";
    doc.RunKeyAction = "IRx--U-------";
    doc.RS485RTUAddr = "007";
    // Each field has its own code table: 2 means no parity for RS485Parity but XON/XOFF for
    // RS232Handshake.
    doc.RS232Baud = 4;
    doc.RS485Parity = 2;
    doc.RS232Handshake = 2;
    doc.RS232TermChar = 1;
    doc.RS485RTUWrite = 1;
    doc.PowerUp = 1;
    doc.RS485Baud = 7;  // no such code: the label alone
    const Lines lines = SectionLines(doc, AppendGeneral);
    EXPECT_EQ(lines[6], "        Memory: 1 to 16");
    EXPECT_EQ(lines[2], "    Power-Up Run Enabled/Disabled: Run Enabled");
    EXPECT_EQ(lines[13].find('L'), 31u);  // column 32, under "Out1"
    EXPECT_EQ(lines[13].find('L'), lines[12].find("Out1"));
    // "x" is no key action: a placeholder keeps the later cells under their titles.
    EXPECT_EQ(lines[14], "    Run  : I    R    ?    -    -    U    " + RepeatText("-    ", 7));
    EXPECT_EQ(lines[14].find('U'), lines[12].find("Out2"));
    EXPECT_EQ(lines[20], "    RS-232 Baud: 1200");
    EXPECT_EQ(lines[22], "    RS-232 Handshaking (Printing Only): XON/XOFF");
    EXPECT_EQ(lines[23], "    RS-232 Terminating Character (Printing Only): CR-LF");
    EXPECT_EQ(lines[24], "    RS-485 Baud: ");
    EXPECT_EQ(lines[25], "    RS-485 Parity: None");
    EXPECT_EQ(lines[26], "    RS-485 Modbus RTU Address: 007");
    EXPECT_EQ(lines[27], "    RS-485 Modbus Register Edit: RTC Only");
    // The unknown baud code leaves its line in place, so the section is as long as that of a new
    // document.
    EXPECT_EQ(lines.size(), 29u);
}

// ---- Ladder special functions ----

TEST_F(ReportSettings, SpecialFunctionsOfANewDocument)
{
    const Lines lines = SectionLines(doc, AppendLDSpecialFunctions);
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[0], "LD Special Functions:");
    EXPECT_EQ(lines[2], "       Source 1              Comparison  Source 2              Constant");
    // The four tables have eight rows each and repeat every 11 lines, so row n stands at 2 + n, 13
    // + n, 24 + n and 35 + n. Row 1, for instance, is at 3, 14, 25 and 36.
    for (int n = 1; n <= 8; ++n) {
        const std::string label = "    " + std::to_string(n) + ": ";
        // The row ends after Source 2: with an analog input there, no constant is printed.
        EXPECT_EQ(lines[static_cast<std::size_t>(2 + n)],
                  label + "Analog In 11 (4-20mA) " + "    >=      " + "Analog In 11 (4-20mA) ");
        EXPECT_EQ(lines[static_cast<std::size_t>(13 + n)], label + "0000");
        EXPECT_EQ(lines[static_cast<std::size_t>(24 + n)],
                  label + "Every Day        " + "  --    " + "12:00A   " + "  --     " + "12:00A   ");
        EXPECT_EQ(lines[static_cast<std::size_t>(35 + n)], label + "On Delay   " + "Seconds          " + "00.00");
    }
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[12], "  LD Counters:");
    EXPECT_EQ(lines[23], "  LD RTC's:");
    EXPECT_EQ(lines[34], "  LD Timers:");
    EXPECT_EQ(lines[44], "");
}

TEST_F(ReportSettings, SpecialFunctionValuesInTheirColumns)
{
    doc.SetLD_Comparator(1, 1, "3");
    doc.SetLD_Comparator(1, 2, "1");
    // Code 4 makes Source 2 the constant, which brings the fourth value into the row as "50%".
    doc.SetLD_Comparator(1, 3, "4");
    doc.SetLD_Comparator(1, 4, "50");
    // The second timer value is the time base and decides how the same digits 1234 are written:
    // 12.34 for seconds, 12:34 for minutes and seconds or for hours and minutes.
    doc.SetLD_Timer(1, 2, "0");
    doc.SetLD_Timer(1, 3, "1234");
    doc.SetLD_Timer(2, 1, "3");
    doc.SetLD_Timer(2, 2, "1");
    doc.SetLD_Timer(2, 3, "1234");
    doc.SetLD_Timer(3, 2, "2");
    doc.SetLD_Timer(3, 3, "1234");
    // Times are stored as 24-hour digits and printed on a 12-hour clock. Midnight and noon are the
    // edges, since both show hour 12; 1345 becomes 13 - 12 = 1, printed as 01:45P.
    const std::vector<std::pair<std::string, std::string>> times = {
        {"0000", "12:00A"}, {"0930", "09:30A"}, {"1200", "12:00P"}, {"1345", "01:45P"}, {"2359", "11:59P"}};
    for (std::size_t i = 0; i < times.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        doc.SetLD_RTC(n, 1, std::to_string(i));
        doc.SetLD_RTC(n, 2, times[i].first);
        // The second day runs from 6 down to 2 as i goes from 0 to 4, so the unsigned subtraction
        // stays above zero. Value 4 is left alone, which is why the second time keeps its default
        // 12:00A.
        doc.SetLD_RTC(n, 3, std::to_string(6 - i));
        // The remainder keeps the operation within codes 0 to 3; the fifth row uses 0 again.
        doc.SetLD_RTC(n, 5, std::to_string(i % 4));
    }
    const Lines lines = SectionLines(doc, AppendLDSpecialFunctions);
    const std::string& comparator = lines[3];
    EXPECT_EQ(comparator, "    1: Analog In 14 (0-10V)      <=      Constant                50%");
    EXPECT_EQ(comparator.find("50"), 65u);  // column 66
    EXPECT_EQ(comparator.find("<="), 33u);  // columns 34 and 35
    EXPECT_EQ(lines[36], "    1: On Delay   Seconds          12.34");
    EXPECT_EQ(lines[37], "    2: One Shot   Minutes:Seconds  12:34");
    EXPECT_EQ(lines[38], "    3: On Delay   Hours:Minutes    12:34");
    EXPECT_EQ(lines[36].find("12.34"), lines[35].find("Preset"));
    // The first time starts after the label (7), the operation (17) and the day (8), at index 32.
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_EQ(lines[25 + i].substr(32, 6), times[i].second) << i;
    EXPECT_EQ(lines[25], "    1: Daily Range        SU    12:00A     SA     12:00A   ");
    EXPECT_EQ(lines[26].substr(7, 25), "On and Off Days    MO    ");
}

TEST_F(ReportSettings, UnknownOrEmptyCodesKeepTheColumnsAndPrintTheRest)
{
    doc.SetLD_Comparator(2, 1, "");   // holds no number
    // A number beyond the known codes is treated like an empty text: both give "?".
    doc.SetLD_Comparator(2, 2, "7");
    doc.SetLD_RTC(2, 5, "9");
    doc.SetLD_RTC(2, 1, "x");
    doc.SetLD_Timer(2, 1, "5");
    doc.SetLD_Timer(2, 2, "4");
    const Lines lines = SectionLines(doc, AppendLDSpecialFunctions);
    ASSERT_EQ(lines.size(), 45u);
    // The placeholder is padded to the full width of its cell, 22 characters for the source and 12
    // for the comparison, so Source 2 still starts at 7 + 22 + 12 = 41.
    EXPECT_EQ(lines[4], "    2: ?                     ?           Analog In 11 (4-20mA) ");
    EXPECT_EQ(lines[26], "    2: ?                ?       12:00A     --     12:00A   ");
    // With an unknown time base the preset digits are left out altogether, and the row ends after
    // the padded cells.
    EXPECT_EQ(lines[37], "    2: ?          ?                ");
}

// ---- Element names ----

TEST_F(ReportSettings, NoElementNames)
{
    EXPECT_EQ(SectionLines(doc, AppendLDElementNames),
              (Lines{"LD Element Names:", "  Element Name", "  (No Element Names Assigned)", ""}));
    // Names outside the listed numbers are not listed.
    doc.SetLDName_I(12, "Hidden");
    // The name is stored but I12 is not among the listed numbers, so the section still counts as
    // having no names.
    EXPECT_EQ(SectionLines(doc, AppendLDElementNames).at(2), "  (No Element Names Assigned)");
}

TEST_F(ReportSettings, ElementNamesInListOrderStartingAtTheEleventhCharacter)
{
    // The names are set out of order on purpose: the list goes by letter and then by number as a
    // value, so I3 comes before I10.
    doc.SetLDName_M(12, "Pump On");
    doc.SetLDName_I(3, "Start");
    doc.SetLDName_I(10, "Stop");
    doc.SetLDName_I(15, "Guard");
    // I11 lies between two listed numbers, I10 and I15, yet is not listed itself, so this name
    // must be absent from the result.
    doc.SetLDName_I(11, "Never");
    doc.SetLDName_B(10, "Jog");
    doc.SetLDName_D(10, "Alarm");
    doc.SetLDName_P(10, "Recipe");
    // The character 0x11 inside a stored name is printed as a double quote.
    doc.SetLDName_A(1, "Level \x11" "high\x11");
    // A name of blanks counts as assigned: its row is kept, with six characters of padding and
    // then the three blanks.
    doc.SetLDName_X(4, "   ");
    EXPECT_EQ(SectionLines(doc, AppendLDElementNames),
              (Lines{"LD Element Names:", "  Element Name", "  A1      Level \"high\"", "  B10     Jog",
                     "  D10     Alarm", "  I3      Start", "  I10     Stop", "  I15     Guard", "  M12     Pump On",
                     "  P10     Recipe", "  X4         ", ""}));
}

} // namespace
} // namespace km391
