#include "widgets/DialogPlacement.h"

#include "widgets/Globals.h"
#include "widgets/MainFrame.h"

#include <QDialog>

namespace km391 {

int ExecOverMainWindow(QDialog& dialog, int topTwips)
{
    dialog.adjustSize();
    if (MDIForm)
        MDIForm->PlaceDialog(&dialog, topTwips);
    return dialog.exec();
}

void SetSerialDialogFrame(QDialog& dialog, const char* objectName, const char* caption)
{
    dialog.setObjectName(QString::fromLatin1(objectName));
    dialog.setWindowTitle(QString::fromLatin1(caption));
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setModal(true);
}

} // namespace km391
