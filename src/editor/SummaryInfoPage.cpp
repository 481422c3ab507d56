#include "editor/SummaryInfoPage.h"

#include "editor/SummaryInfoTab.h"
#include "editor/frm3318m200.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace km391 {

SummaryInfoPage::SummaryInfoPage(frm3318m200& window, QWidget* parent) : DocumentPage(window, parent)
{
    setObjectName(QStringLiteral("SummaryInfoPage"));
    SummaryInfoTab::Host host;
    host.loading = [this] { return this->window().loading(); };
    host.bringToFront = [this] { this->window().sstDocTabs->setCurrentIndex(frm3318m200::TabSummary); };
    summary = new SummaryInfoTab(document(), host, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(summary);
}

void SummaryInfoPage::LoadSummary()
{
    summary->LoadSummary();
}

} // namespace km391
