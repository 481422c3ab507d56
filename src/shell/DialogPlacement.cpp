/*
 * Fits a dialog to its contents before the main window places it, then runs it modally until it
 * closes.
 */
#include "shell/DialogPlacement.h"

#include "shell/Globals.h"
#include "shell/frmMDI.h"

#include <QDialog>

namespace km391 {

int ExecOverMainWindow(QDialog& dialog, int topTwips)
{
    dialog.adjustSize();
    if (MDIForm)
        MDIForm->PlaceDialog(&dialog, topTwips);
    return dialog.exec();
}

} // namespace km391
