#include "widgets/MainFrame.h"

#include "widgets/DialogPlacement.h"

namespace km391 {

void MainFrame::PlaceDialog(QWidget* dialog, int topTwips, int rightTwips) const
{
    PlaceDialogOver(*this, *dialog, topTwips, rightTwips);
}

} // namespace km391
