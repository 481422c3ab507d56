#include "editor/SummaryInfoPage.h"

#include "editor/frm3318m200.h"

namespace km391 {

SummaryInfoPage::SummaryInfoPage(frm3318m200& window, QWidget* parent) : DocumentPage(window, parent)
{
    setObjectName(QStringLiteral("SummaryInfoPage"));
}

void SummaryInfoPage::LoadSummary()
{
}

} // namespace km391
