#include "shell/CommDialogs.h"

#include "shell/frmCommManual.h"
#include "shell/frmCommReceive.h"
#include "shell/frmCommSetup.h"
#include "shell/frmCommSend.h"
#include "shell/frmMDI.h"
#include "shell/modComm.h"

namespace km391 {

namespace {
// A hook that opens a dialog on the program's link (nothing without one).
std::function<void()> OnProgramLink(void (*show)(CommLink&))
{
    return [show] {
        if (CommLink* link = ProgramCommLink())
            show(*link);
    };
}
} // namespace

void InstallCommDialogs(frmMDI& mainWindow)
{
    frmMDI::Hooks& hooks = mainWindow.hooks();
    hooks.ShowCommSend = OnProgramLink(ShowCommSend);
    hooks.ShowCommReceive = OnProgramLink(ShowCommReceive);
    hooks.ShowCommManual = OnProgramLink(ShowCommManual);
    hooks.ShowCommSetup = OnProgramLink(ShowCommSetup);
}

} // namespace km391
