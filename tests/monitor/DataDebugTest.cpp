// The data debug window: its dumps, the rung range checks, the log limit, the resize rule and the
// hidden menu item.
#include "base/Zintar.h"
#include "document/MsgCodec.h"
#include "document/VarCatalogue.h"
#include "editor/DocumentWindowFixture.h"
#include "editor/MessagesScreensPage.h"
#include "messages/MessagesScreensTab.h"
#include "monitor/LadderTestCells.h"
#include "monitor/frmDataDebug.h"
#include "widgets/Twips.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace km391 {
namespace {

// Only the window tests derive from DocumentWindowFixture, so this wrapper gives the plain dump
// tests the same line splitter. A text that ends in a line break yields no empty last entry, which
// is why lines.back() can be compared with the closing dashes.
std::vector<std::string> LinesOf(const std::string& text)
{
    return test::DocumentWindowFixture::Lines(text);
}

// The window's log is a QString; converting it to std::string first sends it through the same
// splitter as the dumps, so both kinds of text can be compared line by line.
std::vector<std::string> LinesOf(const QString& text)
{
    return LinesOf(text.toStdString());
}

// ---- The dumps, on a factory document ----

class DataDebugDumps : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so values one test sets in doc never reach
    // the next. Expected texts below rely on the factory values wherever a test sets nothing.
    void SetUp() override { doc.DefaultAll(); }
    c3318m200 doc;
};

// Twelve lines are the heading, ten inputs and the closing dashes. Input 10 gets one leading space
// where the others get two, so "  Input 1:" and " Input 10:" both end at column 10.
TEST_F(DataDebugDumps, InputsLineUpTheirColons)
{
    // An action is 13 characters, the same length as the all-dash factory value, and has to come
    // back unchanged in the line of its own input.
    doc.SetInputAction(10, "I-R-UL-------");
    const auto lines = LinesOf(DumpInputs(doc));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "HSC Inputs:");
    EXPECT_EQ(lines[1], "  Input 1: -------------");
    EXPECT_EQ(lines[9], "  Input 9: -------------");
    EXPECT_EQ(lines[10], " Input 10: I-R-UL-------");
    EXPECT_EQ(lines[11], "----------");
}

// The password must not be readable anywhere in the dump, so the whole text is searched before the
// single masked line is compared.
TEST_F(DataDebugDumps, GeneralMasksThePassword)
{
    doc.Password = "482913";
    const std::string dump = DumpGeneral(doc);
    EXPECT_EQ(dump.find("482913"), std::string::npos);
    const auto lines = LinesOf(dump);
    // The count fixes the layout as well: entry 11 is an empty line, and the dashes follow as
    // entry 12.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "General:");
    EXPECT_EQ(lines[1], "                Power Up: 0");
    EXPECT_EQ(lines[2], "       Retain LL Counter: 4");
    EXPECT_EQ(lines[7], "                Password: ******");
    EXPECT_EQ(lines[8], "        Reset Key Action: -------------");
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[12], "----------");
}

// One table covers six dumps. Each case lists lines from the top and may stop early, so a long
// dump needs only its opening lines here; the closing dashes are checked separately for each one.
TEST_F(DataDebugDumps, FixedLineDumps)
{
    struct Case {
        std::string dump;
        std::vector<std::string> expected; // lines checked from the first
    };
    // The dumps are made while this array is initialised, so a change to doc has to come before it
    // to show up. Several expected values are read from doc itself, which pins the layout of those
    // lines and not the factory number.
    const Case cases[] = {
        {DumpMainCounter(doc),
         {"HSC Main Counter:", "        Count Input Mode: 1", "              Resolution: 0",
          "  Main/Total/Batch Reset: " + std::to_string(doc.CntResetInput), "                Count DP: 0",
          "             Count Scale: 100000"}},
        {DumpMainPresets(doc),
         {"HSC Main Presets:", "                     Preset Max: " + doc.PresetMax,
          "                   Final Preset: " + std::to_string(doc.FinalPreset),
          "      Preset Active After Reset: " + std::to_string(doc.PresetAfterReset),
          "  Preset After Para. Set Change: " + std::to_string(doc.PresetOnPSChange),
          "  Main Preset Action 1: 000---------", "  Main Preset Action 2: 000---------",
          "  Main Preset Action 3: 000---------", "  Main Preset Action 4: 000---------",
          "  Main Preset Action 5: 000---------", "        Prewarn Action: ---------", "----------"}},
        {DumpTotalBatch(doc), {"HSC Total and Batch:", "           Total Mode: 0", "  Total Preset Enable: " +
                                                                                   std::to_string(doc.TotalPresetEnab)}},
        {DumpRate(doc), {"HSC Rate:", "           Rate Mode: 1", "  Rate Preset Enable: 0",
                         "             Rate DP: " + std::to_string(doc.RateDP), "          Rate Scale: 60.00",
                         "         Rate Update: 010", "           Rate Zero: 0050", "    RH Preset Action: ---------",
                         "    RL Preset Action: ---------", "----------"}},
        {DumpOutputs(doc),
         {"HSC Outputs:", "  Control Outputs:",
          "    1:  Enable: " + std::to_string(doc.OutputEnab(1)) + "  Timeout: 0100"}},
        {DumpLadderFunctions(doc),
         {"LD Functions:", "  LD Comparators:",
          "    1: Source 1: 0    Comparison: 0    Source 2: 0    Constant: 00"}},
    };
    for (const Case& c : cases) {
        const auto lines = LinesOf(c.dump);
        // Stops the test before the loop can index past the end of a dump that came out too short.
        ASSERT_GE(lines.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(lines[i], c.expected[i]) << c.expected[0] << " line " << i;
        EXPECT_EQ(lines.back(), "----------");
    }
    const auto outs = LinesOf(DumpOutputs(doc));
    // Output 8 needs three lines, entries 10 to 12, where output 1 fits on one; the total catches
    // a line lost or added in the part not compared.
    ASSERT_EQ(outs.size(), 17u);
    EXPECT_EQ(outs[10], "    8:         Mode: 0              Time: 0100             On Value: 100");
    EXPECT_EQ(outs[11], "          Off Value: 000        PW Value: 050          Ramp Up Time: 0000");
    EXPECT_EQ(outs[12], "     Ramp Down Time: 0000         Offset: 00000000       Full Scale: 99999999");
    const auto functions = LinesOf(DumpLadderFunctions(doc));
    // Four groups of one heading and eight functions, plus the title and the dashes: 4 * 9 + 2 =
    // 38. The group headings therefore stand nine apart, at 1, 10, 19 and 28.
    ASSERT_EQ(functions.size(), 38u);
    EXPECT_EQ(functions[10], "  LD Counters:");
    EXPECT_EQ(functions[11], "    1: Preset: 0000");
    EXPECT_EQ(functions[19], "  LD RTC's:");
    EXPECT_EQ(functions[20], "    1: Range Type: 3    On Day: 7    On Time: 0000    Off Day: 7    Off Time: 0000");
    EXPECT_EQ(functions[28], "  LD Timers:");
    EXPECT_EQ(functions[29], "    1: Mode: 0    Units: 0      Preset: 0000");
}

// The set argument counts from 0, so 2 prints as "Parameter Set 3". The 17 lines are four lines of
// headings, twelve values and the dashes.
TEST_F(DataDebugDumps, ParameterSetValuesStandInOneColumn)
{
    // Selection 8 belongs to the eighth value line. The values start at entry 4, so it shows at 4
    // + 8 - 1 = 11, the Total Preset, while the other lines compared keep 0.
    doc.SetParaSetSel(8, "1");
    const auto lines = LinesOf(DumpParameterSet(doc, 2));
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[2], "   Parameter Set 3:");
    EXPECT_EQ(lines[3], "                     Value     PS Select ");
    EXPECT_EQ(lines[4], "           Preset 1: 000000        0");
    EXPECT_EQ(lines[11], "       Total Preset: 00000000      1");
    EXPECT_EQ(lines[14], "      Rate High Alm: 99999         0");
    // Values are five to eight characters wide in the lines above, yet the PS Select digit comes
    // last in each; equal line lengths therefore mean that the digits stand in one column.
    for (std::size_t i = 4; i <= 15; ++i)
        EXPECT_EQ(lines[i].size(), lines[4].size()) << lines[i];
    // No set chosen: only the count.
    EXPECT_EQ(LinesOf(DumpParameterSet(doc, NoOptionSelected)).size(), 3u);
}

// Range and row both count from 0. Ranges 0 to 2 are the run messages, 3 and 4 the LD messages and
// 5 the password, so range 4, row 3 is LD message (4 - 3) * 8 + 3 + 1 = 12.
TEST_F(DataDebugDumps, CurrentMessageByRange)
{
    // Run message 10 (range 1, row 1) with two variables; LD message 3 none; a damaged LD 12.
    const std::string withVars = MsgRecordOf(doc, "Run", 1);
    // The record is 24 characters before the hex conversion: "100", then 21 of text. The literal
    // ends right after \x7F because a hex escape would otherwise take in following hex digits.
    doc.SetLD_Display(12, 1, TextToHex(std::string("100") + "AB\x7F" + std::string(18, ' ')));

    const auto none = LinesOf(DumpCurrentMessage(doc, 3, 2));
    EXPECT_EQ(none[2], "  LD Msg 3: ");
    EXPECT_EQ(none[4], "      Line No.: " + MsgLineChar(doc.LD_Display(3, 1)));
    EXPECT_EQ(none[5], "       Msg Hex: " + doc.LD_Display(3, 1));
    EXPECT_EQ(none[6].size(), std::string("     Msg ASCII:       ").size() + 42);
    EXPECT_EQ(none[7], "     Variables: None");
    EXPECT_EQ(none.back(), "----------");

    // The password message has no line number of its own, so no line of its dump may mention one,
    // and the hex text moves up to entry 4.
    const auto password = LinesOf(DumpCurrentMessage(doc, 5, 0));
    EXPECT_EQ(password[2], "  Password:");
    for (const std::string& line : password)
        EXPECT_EQ(line.find("Line No."), std::string::npos);
    EXPECT_EQ(password[4], "       Msg Hex: " + doc.PasswordMsg);

    const auto damaged = LinesOf(DumpCurrentMessage(doc, 4, 3));
    EXPECT_EQ(damaged[2], "  LD Msg 12: ");
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // "starts with". The rest of the fault text is left open.
    EXPECT_EQ(damaged[3].rfind("      Msg Text: ?", 0), 0u) << damaged[3];

    // With nothing selected the dump still has its frame: an empty message heading, an empty text
    // and "Variables: None", which stands at entry 5 here and at entry 7 for an LD message.
    const auto nothing = LinesOf(DumpCurrentMessage(doc, NoOptionSelected, NoOptionSelected));
    EXPECT_EQ(nothing[2], "");
    EXPECT_EQ(nothing[3], "      Msg Text: ");
    EXPECT_EQ(nothing[5], "     Variables: None");
    static_cast<void>(withVars);
}

TEST_F(DataDebugDumps, MessageVariablesAreListed)
{
    // Find a run message of the factory set with variables; make one if none has two.
    int withTwo = 0;
    // The variable list is a run of six-character IDs without separators, so length 12 means
    // exactly two. The loop condition ends the search at the first match.
    for (int n = 1; n <= 24 && withTwo == 0; ++n)
        if (MsgVarList(doc, "Run", n).size() == 12)
            withTwo = n;
    // Without a match the arithmetic below would start from -1, and -1 % 8 gives row -1, so the
    // test has to stop here.
    ASSERT_NE(withTwo, 0) << "the factory messages hold no message with two variables";
    // Turns the message number, counted from 1, into range and row counted from 0: message 10
    // gives 9 / 8 = 1 and 9 % 8 = 1.
    const int range = (withTwo - 1) / 8;
    const auto lines = LinesOf(DumpCurrentMessage(doc, range, (withTwo - 1) % 8));
    const std::string vars = MsgVarList(doc, "Run", withTwo);
    EXPECT_EQ(lines[2], "  Run Msg " + std::to_string(withTwo) + ": ");
    EXPECT_EQ(lines[7], "    Variable 1:");
    EXPECT_EQ(lines[8], "          ID: " + vars.substr(0, 6));
    EXPECT_EQ(lines[9], "      Length: " + std::to_string(VarWidth(vars.substr(0, 6))));
    EXPECT_EQ(lines[10], "        Name: " + VarName(vars.substr(0, 6)));
    EXPECT_EQ(lines[11], "    Variable 2:");
    // Each variable takes four lines, a heading with ID, length and name. Seven lines before them
    // and the closing dashes make 7 + 2 * 4 + 1 = 16.
    EXPECT_EQ(lines.size(), 16u);
}

TEST_F(DataDebugDumps, LadderRungs)
{
    // Mind the argument order: PutContact takes the position and then the rung, while PutCoil
    // takes only the rung, because the coil goes to position 7.
    test::PutContact(doc, 1, 1, 'M', 12);
    test::PutCoil(doc, 100, 'K', 3, "4E");
    doc.SetElements(7, 100, AttrWireName, "Mod: Set");
    const auto one = LinesOf(LadderDumpHeading(1, 1) + DumpLadderRungs(doc, 1, 1));
    // LadderDumpHeading gives the title line; DumpLadderRungs adds two heading lines, seven
    // positions for each rung and the dashes.
    ASSERT_EQ(one.size(), 1u + 2u + 7u + 1u);
    EXPECT_EQ(one[0], "Ladder Diagram (Rungs 1 to 1):");
    EXPECT_EQ(one[1], std::string(52, ' ') + "       -LET-  -NUM-   -WIRE/-- ---WIRE---");
    EXPECT_EQ(one[3], " 1   1    Contact NO   Memory                        M12    48     6C        20    WireSpace");
    // A position without an element still gets its line, with its text columns blank and its codes
    // printed as zeros, so a rung is seven lines long however little it holds.
    EXPECT_EQ(one[4], " 2   1    " + std::string(13 + 16 + 14 + 7, ' ') + "00     00        00    ");
    // No title is put in front this time, so position p stands at entry p + 1 and the coil of
    // position 7 at entry 8.
    const auto last = LinesOf(DumpLadderRungs(doc, 100, 100));
    ASSERT_EQ(last.size(), 2u + 7u + 1u);
    EXPECT_EQ(last[8], " 7   100  Coil NO      Output                        K3     46     63        4E    Mod: Set");
}

// ---- The window ----

class DataDebugWindow : public test::DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        New();
    }
    // Shows the hidden item directly instead of double-clicking the frame, then opens the window
    // through the item's own action. The check is EXPECT_NE because gtest's fatal ASSERT forms
    // work only in functions that return void.
    frmDataDebug& OpenWindow()
    {
        mdi->mnuDataDebug->setVisible(true);
        mdi->mnuDataDebug->trigger();
        frmDataDebug* window = OpenDataDebug();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // The index picks the dump: 0 is the selected message, 1 the ladder rungs, 3 the main counter
    // and 8 the inputs. An index outside cmdDispVar is not checked here.
    void ClickButton(frmDataDebug& window, int index)
    {
        QTest::mouseClick(window.cmdDispVar[static_cast<std::size_t>(index)], Qt::LeftButton);
    }
};

TEST_F(DataDebugWindow, FrameDoubleClickTogglesTheMenuItem)
{
    QGroupBox* frame = Window()->pageMessages->messages->fraBitOnOffMsg;
    // The frame lies on the Messages tab, so that tab has to be in front and laid out before a
    // point inside the frame can be double-clicked.
    Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabMessages);
    test::settle();  // the page laid out
    EXPECT_FALSE(mdi->mnuDataDebug->isVisible());
    test::DoubleClickThroughWindow(frame, QPoint(5, 5));
    EXPECT_TRUE(mdi->mnuDataDebug->isVisible());
    EXPECT_TRUE(mdi->mnuDataDebug->isEnabled());
    // The same gesture works as a switch: the second double click has to hide the item again.
    test::DoubleClickThroughWindow(frame, QPoint(5, 5));
    EXPECT_FALSE(mdi->mnuDataDebug->isVisible());
}

TEST_F(DataDebugWindow, OpensWithoutBlockingAndDumpsTheSelection)
{
    frmDataDebug& window = OpenWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Data Debug"));
    EXPECT_EQ(window.LogText(), QString());
    // The document's selections: message range LD 9-16 row 3, parameter set 4.
    MessagesScreensTab& messages = *Window()->pageMessages->messages;
    // Range index 4 and row index 2 give LD message (4 - 3) * 8 + 2 + 1 = 11, the heading looked
    // for in the log.
    messages.optMsgRange[4]->setChecked(true);
    messages.optMsgSel[2]->setChecked(true);
    ClickButton(window, 0);
    EXPECT_NE(window.LogText().indexOf(QStringLiteral("  LD Msg 11: ")), -1) << window.LogText().toStdString();
    ClickButton(window, 8);
    const auto lines = LinesOf(window.LogText());
    EXPECT_EQ(lines.back(), "----------");
    // The input dump is 12 lines long and was appended last, so its title stands 12 lines from the
    // end, whatever the message dump before it holds.
    EXPECT_EQ(lines[lines.size() - 12], "HSC Inputs:");
    // The caret is at the end.
    EXPECT_TRUE(window.txtData->textCursor().atEnd());

    // Clearing has to empty both the log the window reports and the text box that shows it, hence
    // the two checks.
    QTest::mouseClick(window.cmdClear, Qt::LeftButton);
    EXPECT_EQ(window.LogText(), QString());
    EXPECT_EQ(window.txtData->toPlainText(), QString());
}

// A rung box selects its whole text when Tab or a click brings the focus to it, so the first digit typed
// replaces the rung.
TEST_F(DataDebugWindow, RungBoxesSelectTheirWholeTextOnGettingTheFocus)
{
    frmDataDebug& window = OpenWindow();
    ASSERT_TRUE(test::ShowActive(&window));
    for (QLineEdit* box : window.txtRung) {
        box->setText(QStringLiteral("012"));
        // The focus is taken away first, so that the click really brings it to the box; a click on
        // a box that already has it would not test the rule.
        window.cmdClear->setFocus(Qt::OtherFocusReason);
        // The click lands near the left edge, where an ordinary click only sets the caret and
        // selects nothing.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), QStringLiteral("012"));
        // Leaves with Shift+Tab and comes back with Tab to test the keyboard route as well. The
        // Tab key goes to whichever widget now has the focus, as the box itself has lost it.
        QTest::keyClick(box, Qt::Key_Backtab);
        ASSERT_FALSE(box->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), QStringLiteral("012"));
    }
}

TEST_F(DataDebugWindow, RungRangeChecks)
{
    frmDataDebug& window = OpenWindow();
    window.txtRung[0]->setText(QStringLiteral("005"));
    window.txtRung[1]->setText(QStringLiteral("003"));
    // The answer has to be queued before the click that raises the box. Boxes() keeps collecting
    // through the test, so the second message is found at index 1.
    Answer(MsgResult::Ok);
    ClickButton(window, 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, "Rung Range Error");
    EXPECT_EQ(Boxes()[0].text, "Beginning Rung # is greater than ending Rung #");
    EXPECT_EQ(window.LogText(), QString());

    // Equal numbers are a valid range of one rung: title, two heading lines, seven positions and
    // dashes make 11 lines. The count also shows that the refused range left nothing in the log.
    window.txtRung[1]->setText(QStringLiteral("005"));
    ClickButton(window, 1);
    const auto lines = LinesOf(window.LogText());
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "Ladder Diagram (Rungs 5 to 5):");

    // A rung outside 001-100 is refused on Enter and the focus stays.
    ASSERT_TRUE(test::ShowActive(&window));
    TypeInto(window.txtRung[0], QStringLiteral("101"));
    Answer(MsgResult::Ok);
    QTest::keyClick(window.txtRung[0], Qt::Key_Return);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].title, "Entry Error");
    EXPECT_NE(Boxes()[1].text.find("001"), std::string::npos);
    EXPECT_TRUE(window.txtRung[0]->hasFocus());
    // Enter accepts the entry and pads it to three digits. The other box below shows a plain "9"
    // because Enter is not pressed there.
    TypeInto(window.txtRung[0], QStringLiteral("7"));
    QTest::keyClick(window.txtRung[0], Qt::Key_Return);
    EXPECT_EQ(window.txtRung[0]->text(), QStringLiteral("007"));
    // Letters never reach the box.
    TypeInto(window.txtRung[1], QStringLiteral("a9"));
    EXPECT_EQ(window.txtRung[1]->text(), QStringLiteral("9"));
}

TEST_F(DataDebugWindow, LogLimitDropsTheOldestLines)
{
    frmDataDebug& window = OpenWindow();
    // Fill the log close to its limit with numbered lines.
    std::string fill;
    // Stops at the first size not below LogLimit - 100. A line is 47 characters plus its number,
    // so the last one cannot carry the text over the limit, and the next dump is what crosses it.
    for (int i = 0; fill.size() < static_cast<std::size_t>(frmDataDebug::LogLimit) - 100; ++i)
        fill += "line " + std::to_string(i) + std::string(40, '.') + "\r\n";
    window.AppendLog(fill);
    EXPECT_TRUE(Boxes().empty());
    Answer(MsgResult::Ok);
    ClickButton(window, 3);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, "Data Debug Log");
    const QString log = window.LogText();
    EXPECT_LE(log.size(), frmDataDebug::LogLimit);
    EXPECT_TRUE(log.startsWith(QStringLiteral("line "))) << "cut inside a line";
    EXPECT_FALSE(log.startsWith(QStringLiteral("line 0.")));
    EXPECT_TRUE(log.endsWith(QString::fromStdString(DumpMainCounter(*CurrentDocument))));
    // The box comes once; the next dump only drops more lines.
    ClickButton(window, 9);
    // No answer is queued for this click, and the count stays at one: the notice belongs to the
    // first overflow only.
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_LE(window.LogText().size(), frmDataDebug::LogLimit);

    // A ladder dump longer than the whole log keeps its end.
    window.txtRung[0]->setText(QStringLiteral("001"));
    window.txtRung[1]->setText(QStringLiteral("100"));
    // One hundred rungs make 700 position lines. Older text and the start of the dump itself are
    // dropped, so the checks look for the last position of rung 100 and the closing dashes.
    ClickButton(window, 1);
    EXPECT_LE(window.LogText().size(), frmDataDebug::LogLimit);
    EXPECT_TRUE(window.LogText().endsWith(QStringLiteral("----------\r\n")));
    EXPECT_NE(window.LogText().indexOf(QStringLiteral(" 7   100  ")), -1);
}

TEST_F(DataDebugWindow, ResizeGrowsTheLogOnlyPastItsThresholds)
{
    frmDataDebug& window = OpenWindow();
    const QRect design = window.txtData->geometry();
    // Below the thresholds the log keeps its design size instead of shrinking with the window.
    window.resize(Twips(10500), Twips(1400));
    test::settle();
    EXPECT_EQ(window.txtData->size(), design.size());
    window.resize(Twips(12000), Twips(6000));
    test::settle();
    // Past the thresholds the log follows the window less a fixed margin: 12000 - 300 = 11700
    // twips wide and 6000 - 800 = 5200 high.
    EXPECT_EQ(window.txtData->width(), Twips(12000) - Twips(300));
    EXPECT_EQ(window.txtData->height(), Twips(6000) - Twips(800));
}

TEST_F(DataDebugWindow, StaysOpenWhenTheDocumentCloses)
{
    frmDataDebug& window = OpenWindow();
    // The answer is queued before Close(), so that a question raised while closing does not wait
    // for a user.
    Answer(MsgResult::No);
    Close();
    ASSERT_FALSE(WindowOpen());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(mdi->mnuDataDebug->isEnabled());
    // The last document stays current; its dumps still work.
    ClickButton(window, 2);
    // Button 0 dumps the message selected in the document window, which is gone by now, so this
    // click must manage without it. The check after it looks for the parameter set dump.
    ClickButton(window, 0);
    EXPECT_NE(window.LogText().indexOf(QStringLiteral("Parameter Sets:")), -1);
}

} // namespace
} // namespace km391
