// Setup > Options with a document open: the dialog stops the window's backup timer while it is open,
// re-arms it when it closes, and gives the window back its tab.
#include "editor/DocumentWindowFixture.h"
#include "editor/GeneralPage.h"
#include "platform/Timing.h"
#include "app/frmSetupOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <functional>

namespace km391 {
namespace {

class SetupOptionsWindow : public test::DocumentWindowFixture {
protected:
    // Chooses Setup > Options and runs `inside` on the open dialog, then clicks its OK.
    void options(const std::function<void(frmSetupOptions&)>& inside)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmSetupOptions*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            inside(*dialog);
            QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        });
        mdi->mnuSetupOptions->trigger();
        EXPECT_TRUE(seen);
    }
};

TEST_F(SetupOptionsWindow, TheBackupTimerStopsWhileTheDialogIsOpenAndRestartsWithSecondTicks)
{
    TimerIntervals slow = Intervals();
    slow.backupFirstMs = 60000;  // no tick comes between the dialog and the checks
    SetIntervals(slow);
    New();
    ASSERT_TRUE(WindowOpen());
    Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabGeneral);
    Window()->tmrBackup->setInterval(Intervals().backupTickMs);  // as after a copy
    Window()->BackupTickCount = 3;
    QWidget* focus = Window()->pageGeneral->cboPowerUp;
    focus->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(mdi->focusWidget(), focus);
    bool runningInside = true;
    options([&](frmSetupOptions&) { runningInside = Window()->tmrBackup->isActive(); });
    EXPECT_FALSE(runningInside);
    EXPECT_TRUE(Window()->tmrBackup->isActive());
    EXPECT_EQ(Window()->tmrBackup->interval(), Intervals().backupFirstMs);
    EXPECT_EQ(Window()->BackupTickCount, 3) << "the count goes on where it was";
    EXPECT_EQ(Window()->sstDocTabs->currentIndex(), frm3318m200::TabGeneral);
    // The focus is back in the control that had it.
    EXPECT_EQ(mdi->focusWidget(), focus);
}

TEST_F(SetupOptionsWindow, TurningCopiesOffLeavesTheTimerStopped)
{
    New();
    options([&](frmSetupOptions& d) {
        QTest::mouseClick(d.chkBackup, Qt::LeftButton, {}, QPoint(6, d.chkBackup->height() / 2));
    });
    EXPECT_EQ(BackupEnabled, 0);
    EXPECT_FALSE(Window()->tmrBackup->isActive());
    EXPECT_EQ(sandbox.memory->get("KM391_Config", "Backup", "Enabled", ""), "0");
}

} // namespace
} // namespace km391
