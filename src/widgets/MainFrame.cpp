#include "widgets/MainFrame.h"

#include "widgets/Twips.h"

namespace km391 {

void MainFrame::PlaceDialog(QWidget* dialog, int topTwips, int rightTwips) const
{
    const QRect frame = frameGeometry();
    const int dialogWidth = dialog->frameGeometry().width();
    dialog->move(frame.left() + (frame.width() - dialogWidth) / 2 + Twips(rightTwips), frame.top() + Twips(topTwips));
}

} // namespace km391
