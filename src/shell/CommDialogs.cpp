#include "shell/CommDialogs.h"

#include "shell/frmCommReceive.h"
#include "shell/frmCommSend.h"
#include "shell/frmMDI.h"
#include "shell/modComm.h"

namespace km391 {

void InstallCommDialogs(frmMDI& mainWindow)
{
    frmMDI::Hooks& hooks = mainWindow.hooks();
    hooks.ShowCommSend = [] {
        if (CommLink* link = ProgramCommLink())
            ShowCommSend(*link);
    };
    hooks.ShowCommReceive = [] {
        if (CommLink* link = ProgramCommLink())
            ShowCommReceive(*link);
    };
}

} // namespace km391
