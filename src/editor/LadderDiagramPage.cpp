#include "editor/LadderDiagramPage.h"

#include "editor/frm3318m200.h"

namespace km391 {

LadderDiagramPage::LadderDiagramPage(frm3318m200& window, QWidget* parent) : DocumentPage(window, parent)
{
    setObjectName(QStringLiteral("LadderDiagramPage"));
}

void LadderDiagramPage::InitLadderEditor()
{
}

void LadderDiagramPage::InitMonitorGrids()
{
}

void LadderDiagramPage::RedrawLadder()
{
}

void LadderDiagramPage::BeforeTabStops()
{
}

void LadderDiagramPage::TabSelected()
{
}

void LadderDiagramPage::UnloadPage()
{
}

} // namespace km391
