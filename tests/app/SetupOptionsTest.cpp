/*
 * Drives the options dialog with clicks and keys and compares three things after a step: the
 * global settings such as HighlightColor and BackupInterval, the settings store held in memory,
 * and a running timer passed to the dialog. The dialog reads the globals while it loads, so a test
 * sets them first and then calls open(). Loading stops the timer, and closing starts it again
 * while backups are enabled. Some choices reach the store at once, whereas a colour marked by Tab
 * is taken by OK alone.
 */
#include "app/frmSetupOptions.h"

#include "platform/Timing.h"
#include "widgets/Globals.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace km391 {
namespace {

// A colour is one number with red in the lowest byte, green in the next and blue in the third, so
// kGreen is 180 * 256 = 46080. The store holds it as decimal text, "240" for kRed.
constexpr std::int32_t kRed = 240;
constexpr std::int32_t kGreen = 180 * 256;
constexpr std::int32_t kBlue = 210 * 65536;

class SetupOptionsTest : public ::testing::Test {
protected:
    SetupOptionsTest()
    {
        // The settings are globals that outlive a test, so the constructor gives them known values
        // before the test body runs.
        HighlightColor = kRed;
        HighlightStyle = 0;
        BackupEnabled = 1;
        BackupFileLoaded = 0;
        BackupFiles = 5;
        BackupInterval = 5;
        TimerIntervals fast;
        fast.backupFirstMs = 7;  // recognisable, and never waited for
        // The intervals are shared by the whole program, which is why the destructor resets them.
        // 7 differs from the 60000 set below, so an interval of 7 after closing proves that the
        // dialog re-armed the timer.
        SetIntervals(fast);
        // The document window's timer, as it runs between copies.
        timer.setInterval(60000);
        // The timer has to run before the dialog loads; otherwise finding it inactive after open()
        // would prove nothing.
        timer.start();
    }
    ~SetupOptionsTest() override { ResetIntervals(); }

    // Loads the dialog and shows it the way the menu does (activated, so focus moves as a user sees).
    frmSetupOptions& open()
    {
        // The new dialog is built, and reads the globals, before the assignment destroys the
        // previous one. A reference returned by an earlier open() is dangling from then on.
        dialog = std::make_unique<frmSetupOptions>(&timer);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
        // return a reference.
        EXPECT_TRUE(test::ShowActive(dialog.get()));
        return *dialog;
    }
    // The point near the corner lies on a check box's or radio button's indicator. The default,
    // the widget's centre, can fall beyond the text of a wide one, where a click does nothing.
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
    std::string stored(const char* section, const char* key)
    {
        return sandbox.memory->get("KM391_Config", section, key, "<none>");
    }
    int markedSwatch() const
    {
        // Gives -1 when no swatch is marked. The loop goes on after a match so that a second mark
        // is reported as a failure.
        int marked = -1;
        for (int i = 0; i < frmSetupOptions::SwatchCount; ++i)
            if (dialog->picColor[i]->marked()) {
                EXPECT_EQ(marked, -1) << "two swatches marked";
                marked = i;
            }
        return marked;
    }

    // Members are destroyed in reverse order: the dialog goes before the timer it points to, and
    // the sandbox with its store goes last.
    test::PlatformSandbox sandbox{test::PlatformSandbox::Store::Memory};
    QTimer timer;
    std::unique_ptr<frmSetupOptions> dialog;
};

TEST_F(SetupOptionsTest, OpensWithTheCurrentChoicesStoresOnlyTheCheckBoxAndStopsTheBackupTimer)
{
    // These four values differ from the constructor's, so what the dialog shows must come from the
    // globals and not from its own defaults.
    HighlightColor = kBlue;
    HighlightStyle = 1;
    BackupInterval = 10;
    BackupFiles = 3;
    auto& d = open();

    EXPECT_EQ(d.windowTitle(), "Setup Options");
    EXPECT_EQ(d.RedClr, kRed);
    EXPECT_EQ(d.BlkClr, 0);
    EXPECT_EQ(d.OrgClr, 230 + 120 * 256);
    EXPECT_EQ(markedSwatch(), 2);
    EXPECT_EQ(QApplication::focusWidget(), d.picColor[2]);
    EXPECT_TRUE(d.optStyle[1]->isChecked());
    EXPECT_TRUE(d.optStyle[0]->isEnabled());
    EXPECT_TRUE(d.chkBackup->isChecked());
    EXPECT_TRUE(d.chkBackup->isEnabled());
    EXPECT_TRUE(d.cboBackup[0]->isEnabled());
    EXPECT_EQ(d.cboBackup[0]->currentText(), "10");
    EXPECT_EQ(d.cboBackup[1]->currentText(), "3");
    EXPECT_EQ(d.cboBackup[1]->count(), 10);
    // No backup may fall due while the dialog is open.
    EXPECT_FALSE(timer.isActive());

    // Only the check box's handler stores while loading; lists and style are not taken as choices.
    EXPECT_EQ(stored("Backup", "Enabled"), "1");
    EXPECT_EQ(stored("Backup", "Interval"), "<none>");
    EXPECT_EQ(stored("Backup", "Files"), "<none>");
    EXPECT_EQ(stored("Highlight", "Style"), "<none>");
    EXPECT_EQ(stored("Highlight", "Color"), "<none>");

    // OK stores the marked colour and the style even though the user changed neither. The timer
    // restarts with the first-backup interval of 7 ms, not with the 10 chosen in the list.
    click(d.cmdOK);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 7);
    EXPECT_EQ(stored("Highlight", "Color"), std::to_string(kBlue));
    EXPECT_EQ(stored("Highlight", "Style"), "1");
}

TEST_F(SetupOptionsTest, BlackSwatchForcesColorAndLinesAndAnotherSwatchFreesColorOnlyAgain)
{
    auto& d = open();
    ASSERT_TRUE(d.optStyle[0]->isChecked());

    // Swatch 6 is black. One click changes the colour and the style together, in the globals and
    // in the store, before OK.
    click(d.picColor[6]);
    EXPECT_EQ(HighlightColor, 0);
    EXPECT_EQ(HighlightStyle, 1);
    EXPECT_TRUE(d.optStyle[1]->isChecked());
    EXPECT_FALSE(d.optStyle[0]->isEnabled());
    EXPECT_EQ(stored("Highlight", "Color"), "0");
    EXPECT_EQ(stored("Highlight", "Style"), "1");
    EXPECT_EQ(markedSwatch(), 6);

    // Leaving black makes "Color Only" available again but does not return to it: the style stays
    // 1 until the user clicks the other button.
    click(d.picColor[1]);
    EXPECT_EQ(HighlightColor, kGreen);
    EXPECT_EQ(stored("Highlight", "Color"), std::to_string(kGreen));
    EXPECT_TRUE(d.optStyle[0]->isEnabled());
    EXPECT_TRUE(d.optStyle[1]->isChecked());
    EXPECT_EQ(HighlightStyle, 1);

    click(d.optStyle[0]);
    EXPECT_EQ(HighlightStyle, 0);
    EXPECT_EQ(stored("Highlight", "Style"), "0");
}

// The second click of a double click on a swatch is one more click on it: its colour is chosen, as by a click.
TEST_F(SetupOptionsTest, ADoubleClickOnASwatchChoosesItsColour)
{
    auto& d = open();
    test::DoubleClickThroughWindow(d.picColor[1], QPoint(5, 5));
    EXPECT_EQ(HighlightColor, kGreen);
    EXPECT_EQ(stored("Highlight", "Color"), std::to_string(kGreen));
    EXPECT_EQ(markedSwatch(), 1);
    EXPECT_EQ(QApplication::focusWidget(), d.picColor[1]);
}

// Black with "Color Only" would draw the highlight like everything else. A store can hold that pair from
// before OK took the lines with black: the dialog shows "Color and Lines", and OK stores it.
TEST_F(SetupOptionsTest, BlackAsTheStoredColourOpensWithColorAndLinesAndColorOnlyDisabled)
{
    // Both stored styles must end the same way, so the style shown follows from black and not from
    // the stored value.
    for (const std::uint8_t style : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(style);
        HighlightColor = 0;
        HighlightStyle = style;
        auto& d = open();
        EXPECT_FALSE(d.optStyle[0]->isEnabled());
        EXPECT_FALSE(d.optStyle[0]->isChecked());
        EXPECT_TRUE(d.optStyle[1]->isChecked());
        EXPECT_EQ(markedSwatch(), 6);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(HighlightStyle, 1);
        EXPECT_EQ(stored("Highlight", "Color"), "0");
        EXPECT_EQ(stored("Highlight", "Style"), "1");
    }
}

// The mark moved to black by the keyboard and taken by OK (Enter) goes with "Color and Lines", as a click on
// black does; a mark moved on from black to another colour takes that colour and keeps the style chosen.
TEST_F(SetupOptionsTest, TabToBlackThenEnterStoresColorAndLines)
{
    auto& d = open();
    ASSERT_EQ(QApplication::focusWidget(), d.picColor[0]);
    ASSERT_TRUE(d.optStyle[0]->isChecked());
    // The focus widget is looked up again for each key because Tab moves it on by one swatch: six
    // Tabs lead from swatch 0 to swatch 6.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d.picColor[6]);
    EXPECT_EQ(HighlightStyle, 0) << "moving the mark chooses nothing yet";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(HighlightColor, 0);
    EXPECT_EQ(HighlightStyle, 1);
    EXPECT_EQ(stored("Highlight", "Color"), "0");
    EXPECT_EQ(stored("Highlight", "Style"), "1");

    // Reopened: black shows with its lines.
    auto& again = open();
    EXPECT_TRUE(again.optStyle[1]->isChecked());
    EXPECT_FALSE(again.optStyle[0]->isEnabled());
}

TEST_F(SetupOptionsTest, TabMovesOnlyTheMarkAndOkTakesTheMarkedSwatch)
{
    HighlightColor = kGreen;
    auto& d = open();
    ASSERT_EQ(QApplication::focusWidget(), d.picColor[1]);

    QTest::keyClick(d.picColor[1], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.picColor[2]);
    EXPECT_EQ(markedSwatch(), 2);
    EXPECT_EQ(HighlightColor, kGreen) << "moving the mark chooses nothing yet";

    // The mark is on swatch 2 while the setting is still green, so OK has to read the mark to
    // arrive at blue.
    click(d.cmdOK);
    EXPECT_EQ(HighlightColor, kBlue);
    EXPECT_EQ(stored("Highlight", "Color"), std::to_string(kBlue));
}

// Esc and the title bar's close button close the dialog as OK does (the backup timer re-armed), but take no colour
// that Tab only marked; a colour clicked was taken at the click.
TEST_F(SetupOptionsTest, EscOrTheCloseButtonTakesNoColourTabOnlyMarked)
{
    const std::vector<std::pair<const char*, std::function<void(frmSetupOptions&)>>> closes = {
        {"Esc", [](frmSetupOptions& d) { test::KeyThroughWindow(Qt::Key_Escape, Qt::NoModifier, &d); }},
        {"close button", [](frmSetupOptions& d) { d.close(); }},
    };
    for (const auto& [how, closeDialog] : closes) {
        SCOPED_TRACE(how);
        HighlightColor = kGreen;
        sandbox.memory->data.clear();
        auto& d = open();
        ASSERT_EQ(QApplication::focusWidget(), d.picColor[1]);
        test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, &d);
        ASSERT_EQ(markedSwatch(), 2);
        closeDialog(d);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(HighlightColor, kGreen);
        EXPECT_EQ(stored("Highlight", "Color"), "<none>");
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(timer.interval(), 7);

        // The reopened dialog marks green again, since the mark moved by Tab was never written to
        // HighlightColor.
        auto& again = open();
        EXPECT_EQ(markedSwatch(), 1);
        click(again.picColor[2]);
        closeDialog(again);
        EXPECT_FALSE(again.isVisible());
        EXPECT_EQ(HighlightColor, kBlue);
        EXPECT_EQ(stored("Highlight", "Color"), std::to_string(kBlue));
    }
}

TEST_F(SetupOptionsTest, UnknownColourMarksRedSoOkMakesRedTheHighlight)
{
    // This colour matches no swatch, so the mark falls back to the first, red, and OK then
    // replaces the unknown colour although nothing was clicked.
    HighlightColor = RGBColor(1, 2, 3);
    auto& d = open();
    EXPECT_EQ(markedSwatch(), 0);
    click(d.cmdOK);
    EXPECT_EQ(HighlightColor, kRed);
    EXPECT_EQ(stored("Highlight", "Color"), "240");
}

TEST_F(SetupOptionsTest, CheckBoxStoresAtOnceAndDecidesWhetherClosingRearmsTheTimer)
{
    auto& d = open();
    click(d.chkBackup);
    EXPECT_FALSE(d.chkBackup->isChecked());
    EXPECT_EQ(stored("Backup", "Enabled"), "0");
    EXPECT_EQ(BackupEnabled, 0);
    EXPECT_FALSE(d.cboBackup[0]->isEnabled());
    EXPECT_FALSE(d.cboBackup[1]->isEnabled());
    EXPECT_FALSE(d.lblBackup[0]->isEnabled());
    EXPECT_FALSE(d.lblBackup[1]->isEnabled());
    // The third label stays enabled, unlike the two that are disabled together with the lists.
    EXPECT_TRUE(d.lblBackup[2]->isEnabled());

    // With backups switched off, closing leaves the timer stopped as loading left it.
    click(d.cmdOK);
    EXPECT_FALSE(timer.isActive());

    auto& again = open();
    EXPECT_FALSE(again.chkBackup->isChecked());
    click(again.chkBackup);
    EXPECT_EQ(stored("Backup", "Enabled"), "1");
    EXPECT_EQ(BackupEnabled, 1);
    EXPECT_TRUE(again.cboBackup[0]->isEnabled());
    click(again.cmdOK);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 7);
}

TEST_F(SetupOptionsTest, WithABackupCopyOpenTheBoxIsOffAndNothingIsStoredOrRearmed)
{
    // The box is off here although BackupEnabled was 1. Loading sets the global to 0 but writes
    // nothing, so the stored choice survives for a later start.
    BackupFileLoaded = -1;
    auto& d = open();
    EXPECT_FALSE(d.chkBackup->isChecked());
    EXPECT_FALSE(d.chkBackup->isEnabled());
    EXPECT_FALSE(d.cboBackup[0]->isEnabled());
    EXPECT_FALSE(d.cboBackup[1]->isEnabled());
    EXPECT_EQ(BackupEnabled, 0);
    EXPECT_EQ(stored("Backup", "Enabled"), "<none>");
    click(d.cmdOK);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(stored("Backup", "Enabled"), "<none>");
}

TEST_F(SetupOptionsTest, ListChoicesAreStoredBeforeOk)
{
    auto& d = open();
    // Selecting by program counts as a choice here: the global and the store change without OK.
    d.cboBackup[0]->setCurrentIndex(d.cboBackup[0]->findText("15"));
    EXPECT_EQ(BackupInterval, 15);
    EXPECT_EQ(stored("Backup", "Interval"), "15");

    QTest::keyClick(d.cboBackup[1], Qt::Key_Up);  // from "5" to "4", as the keyboard chooses
    EXPECT_EQ(BackupFiles, 4);
    EXPECT_EQ(stored("Backup", "Files"), "4");
}

TEST_F(SetupOptionsTest, StoredValuesOutsideTheListsSelectNothingAndStoreNothing)
{
    // Neither value is in its list, so the index is -1 and the box is blank. Unlike an unknown
    // colour, such a value is kept when OK closes the dialog.
    BackupInterval = 7;
    BackupFiles = 42;
    auto& d = open();
    EXPECT_EQ(d.cboBackup[0]->currentIndex(), -1);
    EXPECT_EQ(d.cboBackup[0]->currentText(), "");
    EXPECT_EQ(d.cboBackup[1]->currentIndex(), -1);
    click(d.cmdOK);
    EXPECT_EQ(BackupInterval, 7);
    EXPECT_EQ(BackupFiles, 42);
    EXPECT_EQ(stored("Backup", "Interval"), "<none>");
}

TEST_F(SetupOptionsTest, WorksWithoutADocumentWindowTimer)
{
    // BackupEnabled is 1 here, so closing reaches the case that would re-arm a timer and must cope
    // with having none.
    frmSetupOptions d(nullptr);
    d.show();
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
}

} // namespace
} // namespace km391
