#include "widgets/DialogPlacement.h"

#include "widgets/Globals.h"
#include "widgets/MainFrame.h"
#include "widgets/Twips.h"

#include <QDialog>
#include <QRect>

namespace km391 {

int ExecOverMainWindow(QDialog& dialog, int topTwips)
{
    dialog.adjustSize();
    if (MDIForm)
        MDIForm->PlaceDialog(&dialog, topTwips);
    return dialog.exec();
}

void PlaceDialogOver(const QWidget& window, QWidget& dialog, int topTwips, int rightTwips)
{
    const QRect frame = window.frameGeometry();
    const int dialogWidth = dialog.frameGeometry().width();
    dialog.move(frame.left() + (frame.width() - dialogWidth) / 2 + Twips(rightTwips), frame.top() + Twips(topTwips));
}

void SetSerialDialogFrame(QDialog& dialog, const char* objectName, const char* caption)
{
    dialog.setObjectName(QString::fromLatin1(objectName));
    dialog.setWindowTitle(QString::fromLatin1(caption));
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setModal(true);
}

} // namespace km391
