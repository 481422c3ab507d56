#include "widgets/MainFrame.h"

#include "widgets/DialogPlacement.h"
#include "widgets/Globals.h"

#include <QEvent>

namespace km391 {

bool Workspace::eventFilter(QObject* watched, QEvent* event)
{
    // The area's own filter takes Ctrl, Ctrl+Tab and Ctrl+Shift+Tab of every control to cycle its windows.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return QAbstractScrollArea::eventFilter(watched, event);
    return QMdiArea::eventFilter(watched, event);
}

void MainFrame::PlaceDialog(QWidget* dialog, int topTwips, int rightTwips) const
{
    PlaceDialogOver(*this, *dialog, topTwips, rightTwips);
}

FileDialogRequest& CommonDialog()
{
    static FileDialogRequest spare;
    return MDIForm ? MDIForm->cdlCommon : spare;
}

} // namespace km391
