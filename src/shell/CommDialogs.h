#pragma once
// Connects the main window's serial commands (Send, Receive, Manual Comm, Comm Setup) to their dialogs
// on the program's link.
namespace km391 {

class frmMDI;

void InstallCommDialogs(frmMDI& mainWindow);

} // namespace km391
