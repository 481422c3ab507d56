/*
 * Drives the variable selection panel with mouse clicks and checks what it shows and reports. The
 * fixture puts a hidden panel into a shown host; a test opens it with ShowVarFrame and then clicks
 * group, subgroup and number in that order, since a change higher up can reset what stands below
 * it. Results are read from button states, from frame places in twips and from Descriptor(), the
 * six-digit hex name of the chosen variable. The opposite path is tested as well: SetVarSelection
 * takes a descriptor and ShowVarFrame(Group()) shows it.
 */
#include "messages/VarSelectionPanel.h"

#include "document/VarCatalogue.h"
#include "widgets/StatusHelp.h"
#include "support/StatusLineFrame.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace km391;

namespace {

class VarSelectionPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(460, 520);
        // The host is the Qt parent and deletes the panel, so this stays a plain pointer that must
        // not be deleted here or used once the host is gone.
        panel = new VarSelectionPanel(host.get());
        host->show();
        panel->ShowVarFrame(VarSelectionPanel::HidePanel);
    }

    // Clicks 6 pixels from the left edge because a radio button ignores clicks on the empty area
    // beside its caption. A failed ASSERT leaves only this helper; the calling test goes on.
    void click(QRadioButton* button)
    {
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        ASSERT_TRUE(button->isChecked()) << button->objectName().toStdString();
    }
    void group(int g) { click(panel->optVarGrp[static_cast<std::size_t>(g)]); }
    void subgroup(int s) { click(panel->optVarGrpSub[static_cast<std::size_t>(s)]); }
    void number(int n) { click(panel->optVarNum[static_cast<std::size_t>(n)]); }

    // Asks isVisibleTo(panel) and not isVisible(), so the count depends on what the panel itself
    // hides and not on whether the panel or its host is on screen.
    int visibleCount(const auto& buttons) const
    {
        int n = 0;
        for (auto* b : buttons)
            n += b->isVisibleTo(panel) ? 1 : 0;
        return n;
    }

    std::unique_ptr<QWidget> host;
    VarSelectionPanel* panel = nullptr;
};

} // namespace

TEST_F(VarSelectionPanelTest, AddingInARunMessageStartsOnParameterSet)
{
    panel->ShowVarFrame(VarSelectionPanel::ShowForAdding);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->Group(), 0);
    EXPECT_EQ(visibleCount(panel->optVarGrpSub), 2);
    EXPECT_EQ(panel->fraVarGrpSub->title(), "Parameter Set");
    EXPECT_EQ(panel->optVarGrpSub[0]->text(), "Current Parameter Set #");
    EXPECT_EQ(panel->optVarGrpSub[1]->text(), "Display Parameter Set #");
    EXPECT_FALSE(panel->optVarGrp[7]->isEnabled());
    EXPECT_TRUE(panel->optVarGrp[14]->isEnabled());
    EXPECT_FALSE(panel->fraVarNum->isVisibleTo(panel));

    // Going to another group and back fills the subgroup captions anew; they then carry the
    // abbreviations that the first showing leaves out.
    group(1);
    group(0);
    EXPECT_EQ(panel->optVarGrpSub[0]->text(), "Current Parameter Set # (CPS)");
    EXPECT_EQ(panel->optVarGrpSub[1]->text(), "Display Parameter Set # (DPS)");

    panel->ShowVarFrame(VarSelectionPanel::HidePanel);
    EXPECT_FALSE(panel->isVisibleTo(host.get()));
    EXPECT_EQ(panel->Group(), 0); // hiding keeps the choice
}

TEST_F(VarSelectionPanelTest, PasswordMessageOffersOnlyMiscellaneous)
{
    // Set before the panel is shown, so that ShowVarFrame already starts on the one enabled group
    // instead of group 0.
    panel->setPasswordMessage(true);
    panel->ShowVarFrame(VarSelectionPanel::ShowForAdding);
    EXPECT_EQ(panel->Group(), VarGroupMiscellaneous);
    EXPECT_EQ(panel->fraVarGrpSub->title(), "Variables: Miscellaneous");
    EXPECT_EQ(panel->optVarGrpSub[0]->text(), "Password");
    EXPECT_EQ(visibleCount(panel->optVarGrpSub), 1);
    for (int g = 0; g < VarGroupCount; ++g)
        EXPECT_EQ(panel->optVarGrp[static_cast<std::size_t>(g)]->isEnabled(), g == VarGroupMiscellaneous) << g;
    EXPECT_TRUE(panel->optVarEdit[0]->isEnabled());
    EXPECT_TRUE(panel->optVarEdit[1]->isEnabled());
    EXPECT_EQ(panel->Descriptor(), "1B3632");
}

// Places (twips) of the frames and the OK/Cancel buttons for the group and subgroup chosen.
TEST_F(VarSelectionPanelTest, FramesFollowTheChoice)
{
    // The frames are stacked, so a place follows from the one above: for group 5 the Number frame
    // ends at 2580 + 1455 = 4035, the View/Edit frame starts 75 lower at 4110 and the buttons 120
    // below that top, at 4230. Bits hide the View/Edit frame, so there the buttons move up to 15
    // below its place: 4350 + 15 = 4365.
    const struct {
        int group, subgroup;
        int numTop, numHeight; // 0: Number frame hidden
        int editTop, commandTop, panelHeight;
    } cases[] = {
        {0, 0, 0, 0, 2100, 2220, 2730},
        {1, 0, 0, 0, 3420, 3540, 4050},
        {5, 0, 2580, 1455, 4110, 4230, 4740},
        {9, 0, 2100, 495, 2670, 2790, 3300},
        {14, 3, 2820, 1455, 4350, 4365, 4780},
    };
    panel->ShowVarFrame(VarSelectionPanel::ShowForAdding);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.subgroup));
        group(c.group);
        subgroup(c.subgroup);
        EXPECT_EQ(panel->twips(panel->fraVarGrpSub).top(), 1530);
        EXPECT_EQ(panel->fraVarNum->isVisibleTo(panel), c.numHeight != 0);
        if (c.numHeight != 0) {
            EXPECT_EQ(panel->twips(panel->fraVarNum).top(), c.numTop);
            EXPECT_EQ(panel->twips(panel->fraVarNum).height(), c.numHeight);
        }
        EXPECT_EQ(panel->twips(panel->fraVarEdit).top(), c.editTop);
        EXPECT_EQ(panel->twips(panel->cmdMsgVar3).top(), c.commandTop);
        EXPECT_EQ(panel->twips(panel->cmdMsgVar4).top(), c.commandTop);
        EXPECT_EQ(panel->twips(panel).height(), c.panelHeight);
        // A pixel is 15 twips, and adding 7 rounds to the nearest one: 2100 twips give 2107 / 15 =
        // 140.
        EXPECT_EQ(panel->fraVarEdit->y(), (c.editTop + 7) / 15);
        EXPECT_EQ(panel->fraVarEdit->isVisibleTo(panel), c.group != VarGroupBits);
    }
    // "Count DP" of the main counter: third column, fifth row.
    group(1);
    // Rows are 240 twips apart, six to a column: index 16 = 2 * 6 + 4, and the fifth row starts at
    // 5 * 240 = 1200.
    EXPECT_EQ(panel->twips(panel->optVarGrpSub[16]), QRect(4060, 1200, 1990, 195));
    EXPECT_EQ(panel->optVarGrpSub[16]->text(), "Count DP");
    EXPECT_EQ(visibleCount(panel->optVarGrpSub), 17);
}

TEST_F(VarSelectionPanelTest, NumbersOfOutputsAndLadderBits)
{
    panel->ShowVarFrame(VarSelectionPanel::ShowForAdding);
    group(5);
    subgroup(2); // Analog Output On Value
    // Number 0 is greyed for this subgroup, so the choice moves to the first enabled button.
    // Indexes count from 0 but captions from 1, hence the 8 in the caption of index 7.
    EXPECT_EQ(panel->Number(), 7);
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(panel->optVarNum[static_cast<std::size_t>(n)]->isEnabled(), n >= 7) << n;
    EXPECT_EQ(panel->optVarNum[7]->text(), "8 Analog Out (4-20mA)");
    number(8);
    EXPECT_EQ(panel->Descriptor(), "023137"); // View Only forced by the timer value stays chosen
    subgroup(0); // Output Timer Value
    EXPECT_EQ(panel->Number(), 0);
    for (int n = 0; n < 9; ++n)
        EXPECT_TRUE(panel->optVarNum[static_cast<std::size_t>(n)]->isEnabled()) << n;

    group(14);
    subgroup(3); // Contact Type I: 17 numbers in four columns of five, I11-I14 greyed
    EXPECT_EQ(visibleCount(panel->optVarNum), 17);
    for (int n = 0; n < 17; ++n)
        EXPECT_EQ(panel->optVarNum[static_cast<std::size_t>(n)]->isEnabled(), n < 10 || n > 13) << n;
    // Number 17 in the fourth column, second row; the columns as wide as their captions need.
    EXPECT_EQ(panel->twips(panel->optVarNum[16]).top(), 480);
    // Index 15 = 3 * 5 opens the fourth column and 16 stands below it, so the two share a left
    // edge, while 14 still closes the third column.
    EXPECT_EQ(panel->twips(panel->optVarNum[16]).left(), panel->twips(panel->optVarNum[15]).left());
    EXPECT_GT(panel->twips(panel->optVarNum[15]).left(), panel->twips(panel->optVarNum[14]).left());
    EXPECT_EQ(panel->optVarNum[14]->text(), "15 Count In A");
    number(14);
    EXPECT_EQ(panel->Descriptor(), "014531");

    subgroup(6); // Contact Type X: four numbers in one column
    EXPECT_EQ(visibleCount(panel->optVarNum), 4);
    EXPECT_EQ(panel->twips(panel->optVarNum[3]), QRect(60, 960, 3200, 195));
    EXPECT_EQ(panel->optVarNum[0]->text(), "1 Total >= Total Preset");
}

TEST_F(VarSelectionPanelTest, ViewModeForcedOrHidden)
{
    panel->ShowVarFrame(VarSelectionPanel::ShowForAdding);
    group(1);
    subgroup(0); // Main Count Value
    EXPECT_TRUE(panel->optVarEdit[0]->isChecked());
    EXPECT_FALSE(panel->optVarEdit[1]->isEnabled());
    // Leaving the forced case gives back the View/Edit button but not the choice: View Only stays
    // until the user clicks, so the descriptor starts with 02 and not 1B.
    subgroup(1); // CPS Preset 1
    EXPECT_TRUE(panel->optVarEdit[1]->isEnabled());
    EXPECT_TRUE(panel->optVarEdit[0]->isChecked());
    EXPECT_EQ(panel->Descriptor(), "023731");
    click(panel->optVarEdit[1]);
    EXPECT_EQ(panel->Descriptor(), "1B3731");

    group(14);
    EXPECT_FALSE(panel->fraVarEdit->isVisibleTo(panel));
    group(11);
    EXPECT_TRUE(panel->fraVarEdit->isVisibleTo(panel));
}

TEST_F(VarSelectionPanelTest, ShowingExistingVariables)
{
    // The first byte decides viewMode: 1B is 1, 02 is 0, and 01, used by the bits, has none.
    // viewEditEnabled is a separate matter: 023937 is View Only although View/Edit could be
    // chosen, while 023630 allows no other mode.
    const struct {
        const char* descriptor;
        int group, subgroup, number; // number -1: not checked
        int viewMode;                // -1: View/Edit frame hidden
        bool viewEditEnabled;
    } cases[] = {
        {"1B3741", 1, 11, -1, 1, true},
        {"023630", 4, 0, -1, 0, false},
        {"023937", 4, 5, -1, 0, true},
        {"013432", 14, 4, 1, -1, false},
        {"014531", 14, 3, 14, -1, false},
        {"023135", 5, 3, 7, 0, true},
        {"1B3346", 10, 1, 7, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descriptor);
        panel->SetVarSelection(c.descriptor);
        // ShowVarFrame takes a group number as well as ShowForAdding and HidePanel; passing the
        // group just set keeps the selection read from the descriptor.
        panel->ShowVarFrame(panel->Group());
        EXPECT_EQ(panel->Group(), c.group);
        EXPECT_EQ(panel->Subgroup(), c.subgroup);
        if (c.number >= 0) {
            EXPECT_EQ(panel->Number(), c.number);
        }
        EXPECT_EQ(panel->fraVarEdit->isVisibleTo(panel), c.viewMode >= 0);
        if (c.viewMode >= 0) {
            EXPECT_EQ(panel->ViewMode(), c.viewMode);
            EXPECT_EQ(panel->optVarEdit[1]->isEnabled(), c.viewEditEnabled);
        }
        EXPECT_EQ(panel->Descriptor(), c.descriptor);
    }
    // An unknown marker leaves the choice as it was.
    panel->SetVarSelection("FF3030");
    EXPECT_EQ(panel->Descriptor(), "1B3346");
}

// Showing every variable the panel offers and reading the choice back gives the same descriptor.
TEST_F(VarSelectionPanelTest, EveryOfferedVariableRoundTrips)
{
    int shown = 0;
    for (int g = 0; g < VarGroupCount; ++g) {
        // The Miscellaneous group goes with the password message, so the panel is switched over
        // before a variable of that group is shown, and back for the others.
        panel->setPasswordMessage(g == VarGroupMiscellaneous);
        for (int s = 0; s < VarSubgroupCount(g); ++s) {
            // A subgroup without numbers still has its one variable, so the inner loop has to run
            // once with n = 0.
            const int numbers = std::max(VarNumberCount(g, s), 1);
            for (int n = 0; n < numbers; ++n) {
                for (int view = 0; view <= 1; ++view) {
                    const std::string d = MakeVarDescriptor(view, g, s, n);
                    // Empty means that this mix of mode, group, subgroup and number names no
                    // variable.
                    if (d.empty())
                        continue;
                    panel->SetVarSelection(d);
                    panel->ShowVarFrame(panel->Group());
                    EXPECT_EQ(panel->Descriptor(), d);
                    ++shown;
                }
            }
        }
    }
    // Without this floor of 253 the test would pass even if nearly all descriptors came back empty
    // and were skipped.
    EXPECT_GT(shown, 126 + 127);
}

// A group or subgroup change never leaves the number on a hidden or greyed button: the choice
// always names a variable with a six-digit descriptor.
TEST_F(VarSelectionPanelTest, NumberNeverStaysOnAHiddenOrGreyedButton)
{
    panel->ShowVarFrame(VarSelectionPanel::ShowForAdding);
    group(5);
    number(8); // K9
    group(10); // LL Timers: eight numbers
    // Index 8 does not exist among eight numbers; the choice falls back to 0, not to the nearest
    // valid index 7.
    EXPECT_EQ(panel->Number(), 0);
    EXPECT_EQ(panel->Descriptor(), "023330");

    group(14);
    subgroup(1);
    number(10); // B11
    subgroup(3); // Contact Type I: number 11 greyed
    EXPECT_EQ(panel->Number(), 0);
    EXPECT_EQ(panel->Descriptor(), "014431");

    // From the last number of every numbered family to every subgroup of every group.
    for (int g1 : {5, 9, 10, 14}) {
        for (int s1 = 0; s1 < VarSubgroupCount(g1); ++s1) {
            for (int g2 = 0; g2 < VarGroupCount; ++g2) {
                if (g2 == VarGroupMiscellaneous)
                    continue;
                for (int s2 = 0; s2 < VarSubgroupCount(g2); ++s2) {
                    group(g1);
                    subgroup(s1);
                    // The highest index is the one most likely to be out of range in the next
                    // subgroup. This needs at least one number in g1/s1, or the index would be -1,
                    // and the last button must be enabled for click() to accept it.
                    number(VarNumberCount(g1, s1) - 1);
                    group(g2);
                    subgroup(s2);
                    const std::string d = panel->Descriptor();
                    ASSERT_EQ(d.size(), 6u) << g1 << "/" << s1 << " -> " << g2 << "/" << s2;
                    ASSERT_GT(VarWidth(d), 0) << d;
                    if (panel->fraVarNum->isVisibleTo(panel)) {
                        // Checked only while the Number frame shows, since a variable without
                        // numbers has no number button to be on.
                        const QRadioButton* chosen = panel->optVarNum[static_cast<std::size_t>(panel->Number())];
                        ASSERT_TRUE(chosen->isVisibleTo(panel) && chosen->isEnabled());
                    }
                }
            }
        }
    }
}

TEST_F(VarSelectionPanelTest, StatusHelpWhileAButtonHasTheFocus)
{
    // Declared before frame, whose callback writes to it by reference, so that it lives longer.
    // The starting text tells a callback that never ran from one that sent an empty line.
    std::string line = "untouched";
    const test::StatusLineFrame frame([&line](const std::string& text) { line = text; });
    panel->ShowVarFrame(VarSelectionPanel::ShowForAdding);
    ASSERT_TRUE(test::ShowActive(host.get()));
    panel->optVarGrp[0]->setFocus();
    EXPECT_EQ(line, "Select Variable Group");
    panel->optVarEdit[1]->setFocus();
    EXPECT_EQ(line, "Select Variable View Only or View/Edit");
    panel->cmdMsgVar3->show();
    // This button brings no help text, so taking the focus has to clear the line instead of
    // leaving the previous text there.
    panel->cmdMsgVar3->setFocus();
    EXPECT_EQ(line, "");
}

// Writes one picture per state for people to look at; the test itself checks only that the files
// could be saved.
TEST_F(VarSelectionPanelTest, Screenshots)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    // Saving a picture does not create directories, so the folder has to exist first.
    QDir().mkpath(folder);
    panel->ShowVarFrame(VarSelectionPanel::ShowForAdding);
    const struct {
        int group, subgroup;
        const char* name;
    } states[] = {{1, 16, "main-counter"}, {5, 2, "outputs"}, {14, 3, "bits-contact-i"}, {14, 7, "bits-coil-h"},
                  {11, 1, "rtc"}, {14, 6, "bits-contact-x"}};
    for (const auto& s : states) {
        group(s.group);
        subgroup(s.subgroup);
        EXPECT_TRUE(panel->grab().save(folder + QStringLiteral("/var-panel-%1.png").arg(QLatin1String(s.name))));
    }
}
