/*
 * Points four of the main window's hooks at the serial dialogs, and holds the one set of hooks by
 * which those dialogs reach the document window.
 */
#include "serial/CommDialogs.h"

#include "serial/frmCommManual.h"
#include "serial/frmCommReceive.h"
#include "serial/frmCommSetup.h"
#include "serial/frmCommSend.h"
#include "widgets/MainFrame.h"
#include "serial/modComm.h"

namespace km391 {

namespace {
// A hook that opens a dialog on the program's link (nothing without one).
std::function<void()> OnProgramLink(void (*show)(CommLink&))
{
    // Only the function pointer is captured; the link is looked up at each call, so hooks may be
    // installed before it exists.
    return [show] {
        if (CommLink* link = ProgramCommLink())
            show(*link);
    };
}
} // namespace

TransferDocumentHooks& TransferDocument()
{
    // Entries start empty, and calling an empty std::function throws: test one before use.
    static TransferDocumentHooks hooks;
    return hooks;
}

void InstallCommDialogs(MainFrame& mainWindow)
{
    MainFrame::Hooks& hooks = mainWindow.hooks();
    hooks.ShowCommSend = OnProgramLink(ShowCommSend);
    hooks.ShowCommReceive = OnProgramLink(ShowCommReceive);
    hooks.ShowCommManual = OnProgramLink(ShowCommManual);
    hooks.ShowCommSetup = OnProgramLink(ShowCommSetup);
}

} // namespace km391
