// The report's counter sections and the I/O overview, line by line.
#include "report/Report.h"
#include "support/ReportTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace km391 {
namespace {

using Lines = std::vector<std::string>;
using test::RepeatText;
using test::SectionLines;

// Each test gets its own fixture and so a fresh default document. Within a test the changes add
// up, and later expectations build on earlier settings.
class ReportHsc : public ::testing::Test {
protected:
    void SetUp() override { doc.DefaultAll(); }
    c3318m200 doc;
};

TEST_F(ReportHsc, MainCounterOfANewDocument)
{
    EXPECT_EQ(SectionLines(doc, AppendMainCounter),
              (Lines{"Main Counter:", "  Count Input Mode: Add/Subtract", "  Resolution: X1", "  Reset Input: Disabled",
                     "  Count DP: 000000", "  Count Scale: 1.00000", "  Auto-Recycle: Resets Scaler Remainder", ""}));
    doc.CountInputMode = 6;
    doc.CntResolution = 2;
    doc.CntResetInput = 7;
    doc.CountDP = 3;
    // The scale is stored as six digits without a point, and the report sets the point after the
    // first: "012345" prints as 0.12345.
    doc.CountScale = "012345";
    doc.AutoRecycle = 1;
    EXPECT_EQ(SectionLines(doc, AppendMainCounter),
              (Lines{"Main Counter:", "  Count Input Mode: Quadrature", "  Resolution: X4",
                     "  Reset Input: Reset Main/Total/Batch", "  Count DP: 000.000", "  Count Scale: 0.12345",
                     "  Auto-Recycle: Saves Scaler Remainder", ""}));
    // A code without a text leaves the label alone.
    doc.CountInputMode = 7;
    // The line itself stays, with its label and closing blank, so the lines after it keep their
    // indexes.
    EXPECT_EQ(SectionLines(doc, AppendMainCounter).at(1), "  Count Input Mode: ");
}

TEST_F(ReportHsc, MainPresetsOfANewDocument)
{
    // Nine cells of five characters, one for each output. The blanks after the last dash are part
    // of the expected row.
    const std::string dashes = RepeatText("-    ", 9);
    // The prewarn row has no cells for Warn, ARC and Bat. Blanks fill their place, so its first
    // output cell starts at column 28 like those of the presets.
    EXPECT_EQ(SectionLines(doc, AppendMainPresets),
              (Lines{"Main Presets:", "  Max Preset: 999999", "  Final Preset: Presets Disabled",
                     "  Preset Active After Reset: P1", "  Preset Active After Increment Para. Set: P1",
                     "  Preset Action: ", "              Pre-     Incr",
                     "              Warn ARC Bat  Out1 Out2 Out3 Out4 Out5 Out6 Out7 Out8 Out9",
                     "    Preset 1: 0    0   0    " + dashes, "    Preset 2: 0    0   0    " + dashes,
                     "    Preset 3: 0    0   0    " + dashes, "    Preset 4: 0    0   0    " + dashes,
                     "    Preset 5: 0    0   0    " + dashes, "    Prewarn :               " + dashes,
                     "      (Key: - = No Action, 0 = Off, 1 = On, P = Prewarn)", ""}));
}

TEST_F(ReportHsc, MaxPresetWithItsDecimalsAndFinalPresetDisabledKeepsTheRows)
{
    // The decimals count from the right of the six digits: 2 gives 9999.99 and 5 gives 9.99999.
    for (const auto& [dp, text] : std::vector<std::pair<int, std::string>>{{0, "999999"}, {2, "9999.99"}, {5, "9.99999"}}) {
        doc.CountDP = static_cast<std::uint8_t>(dp);
        EXPECT_EQ(SectionLines(doc, AppendMainPresets).at(1), "  Max Preset: " + text);
    }
    doc.FinalPreset = 0;
    const Lines lines = SectionLines(doc, AppendMainPresets);
    EXPECT_EQ(lines.at(2), "  Final Preset: Presets Disabled");
    // A disabled final preset changes only its own line; the action table is still printed in
    // full, which keeps the section at 16 lines.
    EXPECT_EQ(lines.size(), 16u);
    doc.FinalPreset = 3;
    EXPECT_EQ(SectionLines(doc, AppendMainPresets).at(2), "  Final Preset: P3");
    doc.PresetAfterReset = 1;
    doc.PresetOnPSChange = 1;
    EXPECT_EQ(SectionLines(doc, AppendMainPresets).at(3), "  Preset Active After Reset: Unchanged");
    EXPECT_EQ(SectionLines(doc, AppendMainPresets).at(4), "  Preset Active After Increment Para. Set: Unchanged");
}

TEST_F(ReportHsc, ActionCellsStandUnderTheirTitlesAndAnUnknownCharacterKeepsItsPlace)
{
    // The twelve characters are Warn, ARC and Bat, then outputs 1 to 9. The P in second place is
    // the ARC cell and prints as "?", while the P for outputs 4 and 8 is valid and prints as
    // itself.
    doc.SetMainPresetAction(1, "1P1-01P-01P-");  // "P" is no prewarn/recycle/batch value
    // Number 6 is the prewarn row, and its string holds only the nine outputs. The P for output 9
    // is accepted there.
    doc.SetMainPresetAction(6, "01-01-01P");
    const Lines lines = SectionLines(doc, AppendMainPresets);
    const std::string& titles = lines.at(7);
    EXPECT_EQ(lines.at(8), "    Preset 1: 1    ?   1    -    0    1    P    -    0    1    P    -    ");
    // The first dash in the row is the cell of output 1 and the last P that of output 8, so these
    // two searches check the alignment at both ends of the table. Searching from the right also
    // passes over the P of "Preset".
    EXPECT_EQ(lines.at(8).find('-'), titles.find("Out1"));
    EXPECT_EQ(lines.at(8).rfind('P'), titles.find("Out8"));
    EXPECT_EQ(lines.at(13), "    Prewarn :               0    1    -    0    1    -    0    1    P    ");
    // "P" is no value for the prewarn's outputs 1 to 7.
    doc.SetMainPresetAction(6, "P--------");
    EXPECT_EQ(SectionLines(doc, AppendMainPresets).at(13), "    Prewarn :               ?    " + RepeatText("-    ", 8));
}

TEST_F(ReportHsc, TotalAndBatch)
{
    const std::string dashes = RepeatText("-    ", 9);
    // The two tables differ in shape and in values: the total action has nine cells and knows C
    // for Compare, the batch action has an ARC cell in front and knows P for Prewarn.
    EXPECT_EQ(SectionLines(doc, AppendTotalAndBatch),
              (Lines{"Total & Batch: ", "  Total Mode: Disabled", "  Total Preset Enable: Disabled",
                     "  Total Preset Action: ", "    Out1 Out2 Out3 Out4 Out5 Out6 Out7 Out8 Out9", "    " + dashes,
                     "      (Key: - = No Action, 0 = Off, 1 = On, C = Compare)", "  Batch Mode: Disabled",
                     "  Batch Preset Enable: Disabled", "  Batch Preset Action: ",
                     "    ARC Out1 Out2 Out3 Out4 Out5 Out6 Out7 Out8 Out9", "    0   " + dashes,
                     "      (Key: - = No Action, 0 = Off, 1 = On, P = Prewarn)", ""}));
    doc.TotalMode = 3;
    doc.TotalPresetEnab = 1;
    // Each string ends with the letter that belongs to the other table, P here and C in the batch
    // action. Both must print as "?" in the cell of output 9.
    doc.TotalPresetAction = "C10-----P";
    doc.BatchMode = 1;
    doc.BatchPresetAction = "1P-------C";
    const Lines lines = SectionLines(doc, AppendTotalAndBatch);
    EXPECT_EQ(lines.at(1), "  Total Mode: Follows Batch");
    EXPECT_EQ(lines.at(2), "  Total Preset Enable: Enabled");
    EXPECT_EQ(lines.at(5), "    C    1    0    -    -    -    -    -    ?    ");
    EXPECT_EQ(lines.at(7), "  Batch Mode: Enabled");
    EXPECT_EQ(lines.at(11), "    1   P    -    -    -    -    -    -    -    ?    ");
}

TEST_F(ReportHsc, RateOfANewDocumentAndItsPresetEnableTexts)
{
    const std::string dashes = RepeatText("-    ", 9);
    EXPECT_EQ(SectionLines(doc, AppendRate),
              (Lines{"Rate: ", "  Rate Mode: Enabled", "  Rate Preset Enable: Presets Disabled", "  Rate DP: 00000",
                     "  Rate Scale: 60.00", "  Rate Update: 01.0", "  Rate Zero: 005.0", "  Rate High/Low Preset Action:",
                     "               Out1 Out2 Out3 Out4 Out5 Out6 Out7 Out8 Out9", "    Rate High: " + dashes,
                     "    Rate Low : " + dashes, "      (Key: - = No Action, 0 = Off, 1 = On, C = Compare)", ""}));
    // Codes 3 and 4 share one text, so the printed line does not tell them apart.
    const std::vector<std::string> enable = {"Presets Disabled", "RL Enabled", "RH Enabled", "RL/RH Enabled",
                                             "RL/RH Enabled"};
    for (int code = 0; code < 5; ++code) {
        doc.RatePresetEnab = static_cast<std::uint8_t>(code);
        EXPECT_EQ(SectionLines(doc, AppendRate).at(2), "  Rate Preset Enable: " + enable[static_cast<std::size_t>(code)]);
    }
    doc.RateMode = 0;
    doc.RateDP = 4;
    doc.RHPresetAction = "1--------";
    const Lines lines = SectionLines(doc, AppendRate);
    // With the rate disabled the section still has its 13 lines; only the mode text changes.
    EXPECT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines.at(1), "  Rate Mode: Disabled");
    // The rate has five digits, one fewer than the count, so four decimals leave a single digit
    // before the point.
    EXPECT_EQ(lines.at(3), "  Rate DP: 0.0000");
    EXPECT_EQ(lines.at(9).find('1'), lines.at(8).find("Out1"));
}

TEST_F(ReportHsc, OutputModeOfANewDocument)
{
    const Lines lines = SectionLines(doc, AppendOutputMode);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], "Output Mode:");
    EXPECT_EQ(lines[1], "  Control Outputs (Out 1-5 = K1-K5 Relay, Out 6-7 = K6-K7 Transistor):");
    EXPECT_EQ(lines[2], "       Timer      Timeout");
    // Output n stands at index 2 + n, after the heading, the subheading and the titles.
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(lines[static_cast<std::size_t>(2 + n)], "    " + std::to_string(n) + ": Disabled   01.00");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "  Analog Outputs (Out 8 = K8 4-20mA, Out 9 = K9 0-10V):");
    EXPECT_EQ(lines[12], "                                              Ramp  Ramp");
    EXPECT_EQ(lines[15], "    8: Setpt/No Timer 01.00   100  000   050  00.00 00.00 00000000  99999999");
    EXPECT_EQ(lines[16], "    9: Setpt/No Timer 01.00   100  000   050  00.00 00.00 00000000  99999999");
    EXPECT_EQ(lines[17], "");
    // The columns of the rows match their titles.
    EXPECT_EQ(lines[15].find("01.00"), lines[14].find("Timeout"));
    EXPECT_EQ(lines[15].find("100"), lines[14].find("Val"));
    EXPECT_EQ(lines[15].find("00000000"), lines[14].find("Offset"));
    EXPECT_EQ(lines[15].find("99999999"), lines[14].find("Scale"));
    doc.SetOutputEnab(3, 1.0);
    // The time is four digits with two decimals, so "1234" prints as 12.34. Output 3 is found at
    // index 2 + 3 = 5.
    doc.SetOutputTime(3, "1234");
    EXPECT_EQ(SectionLines(doc, AppendOutputMode).at(5), "    3: Enabled    12.34");
}

TEST_F(ReportHsc, AnalogScalesTakeTheDigitsAndDecimalsOfWhatTheOutputFollows)
{
    // Analog output 1 is the row of output 8, at index 15. Different digits in each place show
    // which of them are kept.
    doc.SetAOOffset(1, "12345678");
    doc.SetAOFullScale(1, "87654321");
    struct Case {
        int mode, countDP, totalMode, rateDP;
        const char* offsetField;
        const char* fullScale;
        const char* modeText;
    };
    // Modes 0 and 1 print eight digits without a point. Main keeps the last six with the count
    // decimals: 12345678 with 2 gives 3456.78. Total keeps eight with the count decimals, but none
    // when the total mode is 3. Batch keeps six and ignores the count decimals. Rate keeps the
    // last five with the rate decimals: 45678 with 3 gives 45.678.
    for (const Case& c : {Case{0, 2, 0, 0, "12345678  ", "87654321", "Setpt/No Timer "},
                          Case{1, 0, 0, 0, "12345678  ", "87654321", "Setpt/Timed    "},
                          Case{2, 2, 0, 0, "3456.78   ", "6543.21", "Follows Main   "},
                          Case{3, 1, 0, 0, "1234567.8 ", "8765432.1", "Follows Total  "},
                          Case{3, 2, 3, 0, "12345678  ", "87654321", "Follows Total  "},
                          Case{4, 3, 0, 0, "345678    ", "654321", "Follows Batch  "},
                          Case{5, 0, 0, 3, "45.678    ", "54.321", "Follows Rate   "}}) {
        // The document is shared by the cases, so each one sets the mode and the three values it
        // depends on; otherwise a setting from the case before would leak in.
        doc.SetAOMode(1, c.mode);
        doc.CountDP = static_cast<std::uint8_t>(c.countDP);
        doc.TotalMode = static_cast<std::uint8_t>(c.totalMode);
        doc.RateDP = static_cast<std::uint8_t>(c.rateDP);
        const std::string row = SectionLines(doc, AppendOutputMode).at(15);
        // The label takes columns 0 to 6, the mode text 15 columns from 7 and the offset 10 from
        // 58. The full scale starts at 68 and runs to the end of the row without padding.
        EXPECT_EQ(row.substr(7, 15), c.modeText) << c.mode;
        EXPECT_EQ(row.substr(58, 10), c.offsetField) << c.mode;
        EXPECT_EQ(row.substr(68), c.fullScale) << c.mode;
    }
    // A mode without a text keeps the columns after it in place.
    doc.SetAOMode(1, 9);
    const std::string row = SectionLines(doc, AppendOutputMode).at(15);
    EXPECT_EQ(row.substr(7, 15), "?              ");
    EXPECT_EQ(row.substr(58, 10), "12345678  ");
}

TEST_F(ReportHsc, InputsOfANewDocumentAndAnUnknownCharacter)
{
    const Lines lines = SectionLines(doc, AppendInputs);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[2], "       PS   Main Totl Btch Out1 Out2 Out3 Out4 Out5 Out6 Out7 Out8 Out9");
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(lines[static_cast<std::size_t>(2 + n)], "    " + std::to_string(n) + ": " + RepeatText("-    ", 13));
    // Input 10 has one blank less in front, so its cells start in the same column as those of
    // inputs 1 to 9.
    EXPECT_EQ(lines[12], "   10: " + RepeatText("-    ", 13));
    EXPECT_EQ(lines[13], "      (Key:");
    EXPECT_EQ(lines[16], "                Out1-9: - = No Action, U = Unlatch, L = Latch)");
    EXPECT_EQ(lines[17], "");
    // The characters stand for PS, Main, Totl, Btch and then outputs 1 to 9. The lower-case l for
    // output 1 is not the L of Latch and prints as "?"; the real L follows at output 3.
    doc.SetInputAction(10, "IRIBlUL------");
    const std::string row = SectionLines(doc, AppendInputs).at(12);
    EXPECT_EQ(row, "   10: I    R    I    B    ?    U    L    " + RepeatText("-    ", 6));
    EXPECT_EQ(row.find('U'), lines[2].find("Out2"));
}

TEST_F(ReportHsc, IOOverviewOfANewDocument)
{
    const Lines lines = SectionLines(doc, AppendIOOverview);
    ASSERT_EQ(lines.size(), 28u);
    EXPECT_EQ(lines[0], "I/O Overview:");
    EXPECT_EQ(lines[2], "  Name  1 2 3 4 5 6 7 8 9 10 Rst Run P1 P2 P3 P4 P5 PW PT PB RH RL");
    // Inputs 1 to 9 take two columns each, input 10 three, Rst and Run four each: 29 columns.
    // After the eight of the row name, P1 therefore starts at column 37, and ten cells of three
    // more give the 67 of an output row.
    const std::string sources = RepeatText("- ", 9) + "-  " + "-   -   ";
    for (int i = 1; i <= 9; ++i) {
        const std::string& row = lines[static_cast<std::size_t>(2 + i)];
        EXPECT_EQ(row, "  Out" + std::to_string(i) + "  " + sources + RepeatText("-  ", 10));
        EXPECT_EQ(row.size(), 67u);
    }
    EXPECT_EQ(lines[12], "  PS    " + sources);
    // Main and Batch keep 15 blanks for the markers of P1 to P5, three columns each, even when no
    // marker is set. The rows of PS and Total end after the source columns.
    EXPECT_EQ(lines[13], "  Main  " + sources + std::string(15, ' '));
    EXPECT_EQ(lines[14], "  Total " + sources);
    EXPECT_EQ(lines[15], "  Batch " + sources + std::string(15, ' '));
    EXPECT_EQ(lines[16], "    (Key:");
    EXPECT_EQ(lines[26], "       Main/Total/Batch: - = No Action, R = Reset, I = Inhibit, B = Rst&Inh)");
    EXPECT_EQ(lines[27], "");
}

TEST_F(ReportHsc, IOOverviewCellsAndMarkersStandUnderTheirSources)
{
    doc.SetInputAction(3, "I---L--------");
    doc.SetInputAction(10, "----U--------");
    doc.ResetKeyAction = "-R-----------";
    // The second character is the auto-recycle and the third the batch count. P1 therefore
    // recycles, P2 does both and P5 only counts the batch.
    doc.SetMainPresetAction(1, "010---------");
    doc.SetMainPresetAction(2, "011---------");
    doc.SetMainPresetAction(5, "001---------");
    doc.BatchPresetAction = "1---------";
    doc.RLPresetAction = "C--------";
    const Lines lines = SectionLines(doc, AppendIOOverview);
    const std::string& titles = lines[2];
    const std::string& out1 = lines[3];
    // The search finds the column of input 1; input 3 stands two cells of two columns further,
    // hence the 4.
    EXPECT_EQ(out1[titles.find("1 2 3") + 4], 'L');   // input 3
    EXPECT_EQ(lines[12][titles.find("1 2 3") + 4], 'I');
    EXPECT_EQ(out1[titles.find("10")], 'U');           // under the first digit of 10
    EXPECT_EQ(lines[13][titles.find("Rst")], 'R');
    EXPECT_EQ(out1[titles.find("RL")], 'C');
    EXPECT_EQ(out1.size(), 67u);
    // Auto-recycle of P1 and P2 touching, under P1 and P2.
    EXPECT_EQ(lines[13].substr(37, 6), "ARCARC");
    EXPECT_EQ(lines[13].find("ARC"), titles.find("P1"));
    // Batch increments of P2 and P5, and the batch preset's own auto-recycle under PB.
    EXPECT_EQ(lines[15].substr(37), "   Inc      Inc      ARC");
    EXPECT_EQ(lines[15].rfind("ARC"), titles.find("PB"));
    // A marker character other than 0 or 1 keeps the markers after it in place.
    doc.SetMainPresetAction(1, "0x0---------");
    EXPECT_EQ(SectionLines(doc, AppendIOOverview)[13].substr(37, 6), "?  ARC");
    // A short action string: the missing cell is a placeholder, the row keeps its length.
    doc.RHPresetAction = "--";
    EXPECT_EQ(SectionLines(doc, AppendIOOverview)[5].size(), 67u);
}

TEST(ReportBuilder, SectionsInTheirOrderEachEndingWithAnEmptyLine)
{
    c3318m200 doc;
    doc.DefaultAll();
    const auto lines = BuildReport(doc, PrintSections::All(), {});
    std::vector<std::string> headings;
    // A heading is a line that does not start with a blank and follows an empty line. The loop
    // starts at 1 because it looks at the line before, which also leaves out the file line.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty() && lines[i][0] != ' ' && lines[i - 1].empty())
            headings.push_back(lines[i]);
    const std::vector<std::string> expected = {"Model: 3318M-200", "HSC Configuration:", "Main Counter:",
                                               "Main Presets:", "Total & Batch: ", "Rate: ", "Output Mode:",
                                               "Inputs:", "I/O Overview:"};
    // The report may have more headings than the nine listed, since other sections follow. The
    // ASSERT makes sure that the range of nine taken below exists.
    ASSERT_GE(headings.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(headings.begin(), headings.begin() + 9), expected);
    EXPECT_EQ(lines.back(), "");
}

} // namespace
} // namespace km391
