/*
 * Checks the one-line help shown for a control, from the sentence chosen by id and Text to the
 * moment it is shown and cleared. One table of samples feeds three tests: each row's sentence, the
 * independence of the fixed sentences from Text, and the set of known ids. The remaining tests
 * catch the status line in a local string through a StatusLineFrame, or record focus callbacks in
 * a vector, and then move the focus between real widgets. A test that moves focus must first have
 * its window shown and active, because Qt gives keyboard focus only within the active window.
 */
#include "widgets/StatusHelp.h"

#include "widgets/FocusHelp.h"
#include "support/StatusLineFrame.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace km391 {
namespace {

// One expectation: StatusHelpText called with id and text must return sentence, compared character
// for character, including double spaces and full stops.
struct HelpCase {
    int id;
    // Several ids pack more than one value into this string by position. For 505, "310" is output
    // 3 and input 10: the first character is the output, the rest the input. Names are padded to a
    // fixed width: in 3003 the number starts after 13 characters ("Main Counter 7", "Totalizer
    // 10"), in 3004 and 3006 the second part starts after 9 ("Run Key  6", "Reset KeyTotalizer
    // "). The padding must not show up in the sentence, so keep the spaces exactly when editing a
    // sample.
    const char* text;
    // An empty sentence is a real expectation: the id is known, but its Text selects nothing, as
    // with 30 and "4Week" or 505 and "5". The text "Not Defined!: Case Else" has a second role,
    // marking a row whose id does not count as known in the coverage test.
    const char* sentence;
};

// Every id of the help table with a sample Text and the sentence the line must show.
const std::vector<HelpCase>& helpCases()
{
    // Built once on the first call and then shared, so the returned reference stays valid for
    // every test that loops over it. An id may have several rows when its sentence depends on
    // Text; the coverage test counts such an id once. A new id needs a row here and a higher count
    // in that test.
    static const std::vector<HelpCase> cases = {
        {0, "anything", ""},
        {5, "", "Enter application comments.  Limit 16384 characters."},
        {30, "1Minute", "Click to set Rate Time Units for 1 Minute (60 Seconds)"},
        {30, "2Hour", "Click to set Rate Time Units for 1 Hour (3600 Seconds)"},
        {30, "3Day", "Click to set Rate Time Units for 1 Day (86400 Seconds)"},
        {30, "4Week", ""},
        {30, "", ""},
        {412, "Enter Analog Output 8 Offset.  Range: 0 to 100.", "Enter Analog Output 8 Offset.  Range: 0 to 100."},
        {413, "Enter Analog Output 9 Full Scale.  Range: 0 to 9.", "Enter Analog Output 9 Full Scale.  Range: 0 to 9."},
        {505, "310", "Set Output 3 State for Input 10.  Selections: - = No Action, U = Unlatch, L = Latch"},
        {505, "52", "Set Output 5 State for Input 2.  Selections: - = No Action, U = Unlatch, L = Latch"},
        {505, "5", ""},
        {505, "5101", ""},
        {906, "Copy", "Click to Copy selected Parameter Set Data"},
        {906, "Paste", "Click to Paste data to this Parameter Set"},
        {906, "paste", ""},
        {906, "COPY", ""},
        {47, "31", "Set Output 3 State at Preset 1.  Selections: - = No Action, 0 = Off, 1 = On"},
        {48, "85", "Set Output 8 State at Preset 5.  Selections: - = No Action, 0 = Off, 1 = On, P=Prewarn"},
        {711, "2Reset Key",
         "Set Output 2 State for Reset Key.  Selections: - = No Action, U = Unlatch, L = Latch"},
        {3001, "410",
         "Select Output 4 State when Input 10 is activated.  Selections: - = No Action, U = Unlatch, L = Latch"},
        {3003, "Main Counter 7",
         "Select the effect of Input 7 on Main Counter.  Selections: - = No Action, R = Reset, I = Inhibit, "
         "R = Reset & Inhibit"},
        {3003, "Totalizer    10",
         "Select the effect of Input 10 on Totalizer.  Selections: - = No Action, R = Reset, I = Inhibit, "
         "R = Reset & Inhibit"},
        {3004, "Run Key  6",
         "Select the effect of the Run Key on Output 6.  Selections: - = No Action, U = Unlatch, L = Latch"},
        {3005, "Reset Key",
         "Select the effect of the Reset Key on the Parameter Set.  Selections: - = No Action, I = Increment"},
        {3006, "Run Key  Batch Counter",
         "Select the effect of the Run Key on the Batch Counter.  Selections: - = No Action, R = Reset, "
         "I = Inhibit, B = Reset & Inhibit"},
        {3006, "Reset KeyTotalizer    ",
         "Select the effect of the Reset Key on the Totalizer.  Selections: - = No Action, R = Reset, "
         "I = Inhibit, B = Reset & Inhibit"},
        {3007, "1Preset 3",
         "Select Output 1 State when Preset 3 coincidence occurs.  Selections: - = No Action, 0 = Off, 1 = On"},
        {3008, "9Prewarn",
         "Select Output 9 State when Prewarn coincidence occurs.  Selections: - = No Action, 0 = Off, 1 = On, "
         "P = Prewarn"},
        {3009, "2Rate High",
         "Select Output 2 State when Rate High coincidence occurs.  Selections: - = No Action, 0 = Off, 1 = On, "
         "C = Compare"},
        // Ids outside the table.
        {7, "", "Not Defined!: Case Else"},
        {-1, "", "Not Defined!: Case Else"},
        {3604, "", "Check to select all HSC and General."},
        {32767, "", "Not Defined!: Case Else"},
        // Fixed sentences ignore Text; the others build it in as it stands.
        {1, "", "Enter/Edit summary information about this program configuration"},
        {2, "", "Enter name of the application.  Limit  40 characters."},
        {3, "", "Enter your name.  Limit 30 characters."},
        {4, "", "Enter name.  Limit 30 characters."},
        {6, "", "Enter date prepared.  Format: MM/DD/YY."},
        {10, "", "Enter/Edit High Speed Counter Configuration data parameters"},
        {20, "", "Enter/Edit HSC Main Counter data parameters"},
        {21, "", "Select Count Input Mode"},
        {22, "", "Select Resolution"},
        {23, "", "Select Reset Input"},
        {25, "", "Select Count Decimal Point"},
        {26, "", "Enter Count Scale.  Range 0.00001 to 9.99999"},
        {27, "", "Select Auto-Recycle"},
        {28, "", "Enter Pulses per Item (PPI)"},
        {29, "", "Click to set Rate Time Units for 1 Second"},
        {40, "", "Enter/Edit HSC Main Presets data parameters"},
        {41, "T7", "Enter Max Preset.  T7"},
        {42, "", "Select Final Preset"},
        {43, "", "Select Preset Active After Reset"},
        {44, "T7", "Set Prewarn On/Off for Preset T7.  Selections: 0 = Off, 1 = On"},
        {45, "T7", "Set Auto-Recycle On/Off for Preset T7.  Selections: 0 = Off, 1 = On"},
        {46, "T7", "Set Increment Batch Counter On/Off for Preset T7.  Selections: 0 = Off, 1 = On"},
        {49, "T7", "Set Output T7 State at Prewarn.  Selections: - = No Action, 0 = Off, 1 = On"},
        {50, "T7", "Set Output T7 State at Prewarn.  Selections: - = No Action, 0 = Off, 1 = On, P=Prewarn"},
        {51, "", "Select Preset/Prewarn to modify"},
        {52, "", "Select Preset Active After Increment Parameter Set"},
        {200, "", "Enter/Edit HSC Total and Batch data parameters"},
        {201, "", "Select Totalizer Mode"},
        {202, "", "Select Totalizer Preset"},
        {203, "T7", "Set Output T7 State at Totalizer Preset.  Selections: - = No Action, 0 = Off, 1 = On, C = Compare"},
        {204, "", "Select Batch Mode"},
        {205, "", "Select Batch Preset"},
        {206, "", "Set Auto-Recycle On/Off for Batch Preset "},
        {207, "T7", "Set Output T7 State at Batch Preset.  Selections: - = No Action, 0 = Off, 1 = On"},
        {208, "T7", "Set Output T7 State at Batch Preset.  Selections: - = No Action, 0 = Off, 1 = On, P = Prewarn"},
        {209, "", "Select Totalizer or Batch Preset to modify"},
        {300, "", "Enter/Edit HSC Rate data parameters"},
        {301, "", "Select Rate Mode"},
        {302, "", "Select Rate Preset"},
        {303, "", "Select Rate Decimal Point"},
        {304, "", "Enter Rate Scale.  Range 0.001 to 9999."},
        {305, "", "Enter Rate Update.  Range 00.1 to 99.9 Seconds"},
        {306, "", "Enter Rate Zero.  Range 000.1 to 999.9 Seconds"},
        {307, "T7", "Set Output T7 State at Rate High Preset.  Selections: - = No Action, 0 = Off, 1 = On, C = Compare"},
        {308, "T7", "Set Output T7 State at Rate Low Preset.  Selections: - = No Action, 0 = Off, 1 = On, C = Compare"},
        {309, "", "Select Rate High/Low Preset to modify"},
        {310, "", "Enter Rate Time Units"},
        {400, "", "Enter/Edit HSC Output Mode data parameters"},
        {401, "T7", "Select Control Output T7 Timer Enable"},
        {403, "T7", "Select Mode for Analog Output T7"},
        {404, "T7", "Enter Control Output T7 Timeout.  Range: 00.01 to 99.99 Seconds"},
        {406, "T7", "Enter Analog Output T7 Timeout.  Range: 00.01 to 99.99 Seconds"},
        {407, "T7", "Enter Analog Output T7 On Value.  Range: 0 to 100%"},
        {408, "T7", "Enter Analog Output T7 Off Value.  Range: 0 to 100%"},
        {409, "T7", "Enter Analog Output T7 Prewarn Value.  Range: 0 to 100%"},
        {410, "T7", "Enter Analog Output T7 Ramp Up Time.  Range: 00.00 to 99.99 Seconds"},
        {411, "T7", "Enter Analog Output T7 Ramp Down Time.  Range: 00.00 to 99.99 Seconds"},
        {414, "", "Select Control Output to modify"},
        {415, "", "Select Analog Output to modify"},
        {500, "", "Enter/Edit HSC Inputs data parameters"},
        {501, "T7", "Select Parameter Set Setting for Input T7.  Selections: - = No Action, I = Increment"},
        {502, "T7", "Select Main Counter Setting for Input T7.  Selections: - = No Action, R = Reset, I = Inhibit, B = Reset and Inhibit"},
        {503, "T7", "Select Totalizer Setting for Input T7.  Selections: - = No Action, R = Reset, I = Inhibit, B = Reset and Inhibit"},
        {504, "T7", "Select Batch Counter Setting for Input T7.  Selections: - = No Action, R = Reset, I = Inhibit, B = Reset and Inhibit"},
        {506, "", "Select Input to modify"},
        {700, "", "Enter/Edit General data parameters"},
        {701, "", "Select Program Key Enabled/Disabled"},
        {702, "T7", "Enter Password.  Range: 000000 to 999999"},
        {703, "T7", "Select Ladder Logic T7 to Retain"},
        {704, "", "Select Power-Up Run Enabled/Disabled"},
        {705, "", "Select View/Enter Key Screen Scroll"},
        {707, "T7", "Select Parameter Set Setting for T7.  Selections: - = No Action, I = Increment"},
        {708, "T7", "Select Main Counter Setting for T7.  Selections: - = No Action, R = Reset"},
        {709, "T7", "Select Totalizer Setting for T7.  Selections: - = No Action, R = Reset"},
        {710, "T7", "Select Batch Counter Setting for T7.  Selections: - = No Action, R = Reset"},
        {716, "", "Select Key to modify"},
        {717, "T7", "Click to Set T7 to Default Values"},
        {800, "", "Create/Edit Messages and Screens"},
        {801, "", "Select Display Format"},
        {802, "", "Select Range of Messages to Display"},
        {803, "", "Select Message to Edit"},
        {804, "T7", "Edit Message. To add variable, position cursor and click Add Variable. To delete/change variable, click to select it and click Delete/Change Variable."},
        {805, "", "Select Variable Group"},
        {806, "", "Select Variable"},
        {807, "", "Select Variable Number"},
        {808, "", "Select Variable View Only or View/Edit"},
        {809, "T7", "Click button to T7"},
        {810, "", "Select Line Number"},
        {811, "", "Click to edit current message"},
        {812, "", "Click to delete current message"},
        {813, "", "Select Screen to Preview"},
        {814, "T7", "Click to Add/Remove Messsages from Line T7 of Current Screen"},
        {815, "T7", "Enter 3 character message to display for bit-T7"},
        {816, "", "Click to delete all Run and Ladder Messages"},
        {900, "", "Enter/Edit Parameter Set data"},
        {901, "", "Select Parameter Set to View/Edit"},
        {902, "T7", "Enter T7"},
        {903, "", "Select Maximum Parameter Sets Used."},
        {905, "T7", "Select Parameter Set for T7"},
        {1000, "T7", "To add to the ladder choose an add tool and click on grid to place. To modify the ladder diagram choose an edit tool and click on item."},
        {1101, "", "Add NO Contact Mode.  Click in contact position to add."},
        {1102, "", "Add NC Contact Mode.  Click in contact position to add."},
        {1103, "", "Add NO Coil Mode.  Click in coil position to add."},
        {1201, "", "Add Wire Mode.  Click in wire position to add."},
        {1202, "", "Add Wire (Horizontal) Mode.  Click in wire or contact position to add."},
        {1301, "", "Edit Element Mode.  Click on contact or coil to edit data."},
        {1302, "", "Delete Element Mode.  Click on contact, coil, or wire to delete."},
        {1303, "T7", "Clear Rung Mode.  Click on rung to clear all data.Note: Higher number rungs maintain their position."},
        {1304, "T7", "Delete Rung Mode.  Click on rung to delete.  Note: Higher number rungs move to next lower rung number."},
        {1305, "T7", "Insert Rung Mode.  Click on rung insertion position.  Note: Higher number rungs move to next higher rung number."},
        {1402, "", "Select Element Symbol Type"},
        {1501, "T7", "Select T7"},
        {1601, "T7", "Select T7"},
        {1701, "", "Click for Ladder Diagram Data Display"},
        {1702, "", "Click for View/Edit Element Names"},
        {1703, "", "Click to Select/Unselect Automatic Fill of Horizontal Wires"},
        {1704, "", "Click to Start/Stop Ladder Diagram Monitor Mode"},
        {1800, "T7", "Select Coil Modifier for T7"},
        {1801, "T7", "Select Pin Type for T7"},
        {2000, "T7", "Select Comparator Source 1 for T7"},
        {2001, "T7", "Select Comparision Type for T7"},
        {2002, "T7", "Select Comparator Source 2 for T7"},
        {2013, "T7", "Enter Constant for T7"},
        {2110, "T7", "Enter Counter Preset for T7"},
        {2200, "T7", "Select On Day for T7"},
        {2201, "T7", "Select On Time AM/PM for T7"},
        {2202, "T7", "Select Off Day for T7"},
        {2203, "T7", "Select Off Time AM/PM for T7"},
        {2204, "T7", "Select Range Type for T7"},
        {2211, "T7", "Enter On Time for T7"},
        {2213, "T7", "Enter Off Time for T7"},
        {2300, "T7", "Select Timer Mode for T7"},
        {2301, "T7", "Select Time Units for T7"},
        {2312, "T7", "Enter Preset for T7"},
        {2400, "", "Select Ladder Diagram Data Type"},
        {2500, "T7", "Select Element Type to View/Edit Names.  Click on Element Name in Grid to Select."},
        {2501, "", "Enter Element Name"},
        {2502, "", "Click on Element Name in Grid to Edit"},
        {3000, "", "Select I/O Type"},
        {3002, "T7", "Select the effect of Input T7 on the Parameter Set.  Selections: - = No Action, I = Increment"},
        {3010, "", "Enter/Edit I/O data parameters"},
        {3500, "", "Select Comm Port"},
        {3501, "", "Select Baud Rate"},
        {3502, "", "Select Parity"},
        {3503, "", "Select Data Length"},
        {3504, "", "Click to save Comm Settings"},
        {3510, "", "Enter Serial Command"},
        {3511, "", "Click to Send Serial Command"},
        {3512, "", "Click to clear all text from Command/Response Log"},
        {3513, "", "Set to force all text in Command text box to upper case"},
        {3600, "", "Click to unselect all sections"},
        {3601, "", "Click to select all sections"},
        {3602, "", "Click to send selected data to control"},
        {3603, "", "Enter Serial ID.  Range: 00 to 99"},
        {3604, "", "Check to select all HSC and General."},
        {3605, "", "Check to select all LD sections. Uncheck to allow selection of LD sections."},
        {3606, "", "Click to select/unselect"},
        {3607, "", "Click to receive selected program data from control"},
        {5000, "", "Click this button to close this dialog box"},
        {5002, "T7", "Select data display format.  Checked = Device display format, Unchecked = Configuration program format."},
        {5003, "", "Click this button to save settings and close this dialog box"},
        {5004, "", "Click this button to close this dialog box without saving changes"},
        {19999, "", "Not Defined!: Case 19999"},
    };
    return cases;
}

// Covers both exact results and refusals: 906 answers "Copy" and "Paste" but gives an empty
// sentence for "paste" and "COPY", so the match on Text is case-sensitive.
TEST(StatusHelp, EveryIdGivesItsSentence)
{
    // The loop uses EXPECT rather than ASSERT, so one wrong sentence does not hide the others. The
    // id and Text are added to the message because the failing line is the same for every row.
    for (const HelpCase& c : helpCases())
        EXPECT_EQ(StatusHelpText(c.id, c.text), c.sentence) << "id " << c.id << " text '" << c.text << "'";
}

// Asks again for the rows with an empty Text, this time passing "whatever", and expects the same
// sentence. Were a fixed sentence changed to build Text in, its ordinary row with "" could still
// look right; this second call would show the stray word.
TEST(StatusHelp, FixedSentencesIgnoreText)
{
    for (const HelpCase& c : helpCases()) {
        // Rows with a sample Text such as "T7" are skipped, since their sentences contain it or
        // are already tested with a Text that must be ignored. Ids 5 and 30 also have rows with an
        // empty Text but are composed in code; for 30 the Text decides the result, "1Minute"
        // giving a sentence and "" giving none.
        if (std::string(c.text).empty() && c.id != 5 && c.id != 30) {
            EXPECT_EQ(StatusHelpText(c.id, "whatever"), c.sentence) << "id " << c.id;
        }
    }
}

// Guards the table from both sides: the count fails if a row is dropped or an id added without
// adjusting it, and the sweep fails if the help answers an id that has no row here.
TEST(StatusHelp, TableCoversEveryIdOfTheHelp)
{
    // 174 ids of the sentence table and the seven composed in code (0, 5, 30, 412, 413, 505, 906).
    std::set<int> ids;
    // The sentence is wrapped in std::string because comparing two const char pointers would
    // compare addresses, not text. Rows 7, -1 and 32767 are left out by this test. Row 19999 stays
    // in, since its "Not Defined!: Case 19999" is a different sentence, and so does 0, whose
    // sentence is empty.
    for (const HelpCase& c : helpCases())
        if (std::string(c.sentence) != "Not Defined!: Case Else")
            ids.insert(c.id);
    // The set removes repeats, so the five rows of 30 add one id and the two rows of 3604 add one.
    // The sum is 174 + 7 = 181.
    EXPECT_EQ(ids.size(), 181u);
    // The range ends at 19999, the highest known id, so all 181 known ids lie inside it and the
    // other 20000 - 181 = 19819 are checked. Ids outside the range are sampled by the rows -1 and
    // 32767.
    for (int id = 0; id < 20000; ++id) {
        if (ids.count(id) == 0) {
            // The Text "1x" is not empty, so an unknown id must give the default sentence even
            // when there is something to build in.
            EXPECT_EQ(StatusHelpText(id, "1x"), "Not Defined!: Case Else") << id;
        }
    }
}

// Follows a sentence from ShowStatusHelp to the place where it is displayed, which the tests of
// StatusHelpText alone do not touch.
TEST(StatusHelp, ShowWritesTheLineAndZeroClearsIt)
{
    std::string line = "old";
    // The lambda holds line by reference, so line is declared first and outlives the frame. The
    // frame needs a name: an unnamed temporary would be gone before the first ShowStatusHelp call.
    const test::StatusLineFrame frame([&](const std::string& s) { line = s; });
    ShowStatusHelp(3500);
    EXPECT_EQ(line, "Select Comm Port");
    ShowStatusHelp(814, "3");
    EXPECT_EQ(line, "Click to Add/Remove Messsages from Line 3 of Current Screen");
    // Called without Text, id 5 must show the same sentence as its table row with an empty Text.
    ShowStatusHelp(5);
    EXPECT_EQ(line, "Enter application comments.  Limit 16384 characters.");
    // The line still holds the sentence of id 5 here, so finding it empty afterwards proves that
    // id 0 wrote an empty text and did not merely leave the line alone.
    ShowStatusHelp(0, "ignored");
    EXPECT_EQ(line, "");
}

// The focus watch runs got-focus once per arrival, whatever brought the focus, and lost-focus only when
// the focus really leaves: a box or another window taking it for a while changes nothing.
TEST(StatusHelp, FocusWatchSeesArrivalsAndRealLeavingsOnly)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    std::vector<std::string> calls;
    // Both callbacks append to one shared vector, so the checks cover the order between the two
    // controls as well as the number of calls.
    WatchFocus(first, [&] { calls.push_back("first in"); }, [&] { calls.push_back("first out"); });
    WatchFocus(second, [&] { calls.push_back("second in"); }, [&] { calls.push_back("second out"); });
    ASSERT_TRUE(test::ShowActive(&window));

    // Showing the window may already have given first the focus; setting it again on the focused
    // widget is then no new arrival. Either way exactly one "first in" is expected.
    first->setFocus(Qt::MouseFocusReason);
    // A box takes the focus for a while and gives it back.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // sendEvent delivers the event at once and leaves QApplication's focus widget unchanged, so
    // first sees the out and in events of a window change while still being the focused control.
    // As it does not take ownership, the events can live on the stack.
    QApplication::sendEvent(first, &away);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(first, &back);
    QFocusEvent popupAway(QEvent::FocusOut, Qt::PopupFocusReason);
    // The same round trip with the popup reason, as when a context menu or a drop-down opens. Each
    // reason needs its own pair, because the watch could treat one as temporary and the other as a
    // leaving.
    QApplication::sendEvent(first, &popupAway);
    QFocusEvent popupBack(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(first, &popupBack);
    EXPECT_EQ(calls, (std::vector<std::string>{"first in"}));

    // From here the focus really moves. The leaving control's callback must run before the
    // arriving one's, so two moves add four entries: "first out", "second in", "second out",
    // "first in". The last shows that a control left for real counts as newly arrived when the
    // focus returns.
    second->setFocus(Qt::TabFocusReason);
    first->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(calls, (std::vector<std::string>{"first in", "first out", "second in", "second out", "first in"}));

    // The menu bar (Alt) holds the focus for a while: back from it nothing runs; going on from it to another
    // control, watched or not, leaves the control first.
    QMainWindow main;
    auto* central = new QWidget(&main);
    auto* mainLayout = new QVBoxLayout(central);
    auto* third = new QLineEdit(central);
    auto* plain = new QLineEdit(central);
    mainLayout->addWidget(third);
    mainLayout->addWidget(plain);
    main.setCentralWidget(central);
    main.menuBar()->addMenu(QStringLiteral("&File"));
    WatchFocus(third, [&] { calls.push_back("third in"); }, [&] { calls.push_back("third out"); });
    // Cleared before main is shown, so whatever the change of window causes is still recorded. The
    // expected list has no "first out": the focus passing to a control in another window does not
    // count as leaving first.
    calls.clear();
    ASSERT_TRUE(test::ShowActive(&main));
    third->setFocus(Qt::MouseFocusReason);
    // Unlike the sent events above, this moves the real focus to the menu bar and back, so a watch
    // that looked only at whether the focus widget changed would wrongly report a leaving.
    main.menuBar()->setFocus(Qt::MenuBarFocusReason);
    third->setFocus(Qt::MenuBarFocusReason);
    EXPECT_EQ(calls, (std::vector<std::string>{"third in"}));
    // Here the callback has to come late. third receives its focus-out when the menu bar takes
    // over, and that must stay silent; when plain then takes the focus, Qt sends the focus-out to
    // the menu bar, not to third. The watch therefore has to remember the pending leaving and
    // finish it on this later move. plain has no watch of its own, so the news cannot come from
    // there.
    main.menuBar()->setFocus(Qt::MenuBarFocusReason);
    plain->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(calls, (std::vector<std::string>{"third in", "third out"}));
}

// The help pair shows the sentence while the control has the focus and clears the line when it leaves;
// a control watched twice (help and its own entry actions) runs both; a right press gives the focus
// without clicking.
TEST(StatusHelp, FocusHelpShowsWhileFocusedAndRunsEveryWatch)
{
    std::string line = "untouched";
    // Declared before the window, so the frame and line are still there while the window and its
    // controls are destroyed.
    const test::StatusLineFrame frame([&](const std::string& text) { line = text; });
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("Done"), &window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(field);
    layout->addWidget(button);
    layout->addWidget(other);
    std::vector<std::string> calls;
    // The help is given here as a function to run on arrival, and for the button below as a plain
    // id; the same sentence is expected from both forms.
    WatchFocusHelp(field, [&] { ShowStatusHelp(5000); });
    // A second watch on the same control must add to the help watch, not replace it. The checks on
    // line and calls after each move would catch either one being lost.
    WatchFocus(field, [&] { calls.push_back("field in"); }, [&] { calls.push_back("field out"); });
    WatchFocusHelp(button, 5000);
    FocusOnRightPress(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    ASSERT_TRUE(test::ShowActive(&window));

    // Puts the focus on a control without help first, so that the later move to field is a true
    // arrival. What was recorded or shown while the window opened is then wiped; the "untouched"
    // marker makes a missing write visible.
    other->setFocus(Qt::OtherFocusReason);
    calls.clear();
    line = "untouched";
    field->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(line, StatusHelpText(5000));
    EXPECT_EQ(calls, (std::vector<std::string>{"field in"}));
    // other shows no help of its own, so an empty line can only come from field's leaving.
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(line, "");
    EXPECT_EQ(calls, (std::vector<std::string>{"field in", "field out"}));

    // The line is empty at this point, so finding the sentence of 5000 afterwards proves a new
    // write, although field used the same id. QPushButton emits clicked for the left button only,
    // and clicks must stay 0: the right press may bring focus and help but must not set off the
    // button.
    QTest::mouseClick(button, Qt::RightButton);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(line, StatusHelpText(5000));
    EXPECT_EQ(clicks, 0);
}

// A dialog opened over the window shows the help of the control that gets its focus, and closing it
// shows the help of the control the focus returns to: the focus arrived there again.
TEST(StatusHelp, FocusHelpFollowsTheFocusIntoADialogAndBack)
{
    // Starts empty, so the first check already needs a write from the button's arrival.
    std::string line;
    const test::StatusLineFrame frame([&](const std::string& text) { line = text; });
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("Open"), &window);
    layout->addWidget(button);
    WatchFocusHelp(button, 5000);
    ASSERT_TRUE(test::ShowActive(&window));
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(line, StatusHelpText(5000));

    // The Qt::Dialog flag makes this a window of its own although it has a parent. The unique_ptr
    // lets the test destroy it midway; a deleted child removes itself from its parent, so window
    // does not delete it again.
    auto dialog = std::make_unique<QWidget>(&window, Qt::Dialog);
    auto* dialogLayout = new QVBoxLayout(dialog.get());
    auto* check = new QLineEdit(dialog.get());
    dialogLayout->addWidget(check);
    WatchFocusHelp(check, 5002);
    // Set before the dialog is shown: Qt remembers the choice and hands over the focus when the
    // window becomes active, which is when the help has to appear.
    check->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(test::ShowActive(dialog.get()));
    EXPECT_TRUE(check->hasFocus());
    // A different id from the button's, so a line left over from the window behind cannot pass.
    EXPECT_EQ(line, StatusHelpText(5002));

    // Destroys the dialog together with check, the focused control, and so also covers a watched
    // control that disappears while it holds the focus.
    dialog.reset();
    ASSERT_TRUE(test::ShowActive(&window));
    EXPECT_TRUE(button->hasFocus());
    // The line last held the dialog's sentence, so this needs the button's help to be written
    // again. Nothing in the test calls setFocus on the button a second time; reactivating the
    // window alone has to bring the focus and the sentence back.
    EXPECT_EQ(line, StatusHelpText(5000));
}

} // namespace
} // namespace km391
