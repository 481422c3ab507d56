#pragma once
// Timed backup copies of the open document, written by the document window's tmrBackup into the
// "Docs/Backup" folder.
namespace km391 {

class frm3318m200;

// The window's load, after every tab was filled and the "Docs" folder was made sure of: reads the
// backup settings, purges or keeps the old copies and arms tmrBackup.
void PrepareBackupCopies(frm3318m200& window);
// A tick of the window's tmrBackup.
void BackupTimerTick(frm3318m200& window);

} // namespace km391
