#include "editor/BackupCopies.h"

#include "editor/frm3318m200.h"

#include <QTimer>

namespace km391 {

void PrepareBackupCopies(frm3318m200& window)
{
    // Until the timed copies are in place the timer stays off.
    window.tmrBackup->stop();
}

void BackupTimerTick(frm3318m200& window)
{
    static_cast<void>(window);
}

} // namespace km391
