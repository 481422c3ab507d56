#include "editor/SummaryInfoPage.h"

#include "editor/SummaryInfoTab.h"
#include "editor/frm3318m200.h"

#include <QVBoxLayout>

namespace km391 {

SummaryInfoPage::SummaryInfoPage(frm3318m200& window, QWidget* parent) : DocumentPage(window, parent)
{
    setObjectName(QStringLiteral("SummaryInfoPage"));
    summary = new SummaryInfoTab(document(), tabHost(frm3318m200::TabSummary), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(summary);
}

void SummaryInfoPage::LoadSummary()
{
    summary->LoadSummary();
}

} // namespace km391
