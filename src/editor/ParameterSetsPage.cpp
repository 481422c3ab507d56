#include "editor/ParameterSetsPage.h"

#include "editor/ParaSetsTab.h"
#include "editor/frm3318m200.h"

#include <QVBoxLayout>

namespace km391 {

ParameterSetsPage::ParameterSetsPage(frm3318m200& window, QWidget* parent) : DocumentPage(window, parent)
{
    setObjectName(QStringLiteral("ParameterSetsPage"));
    paraSets = new ParaSetsTab(document(), tabHost(frm3318m200::TabParaSets), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(paraSets);
}

void ParameterSetsPage::LoadParameterSets()
{
    paraSets->LoadParaSets();
}

void ParameterSetsPage::BeforeTabStops()
{
    paraSets->RefreshParaSets();
}

void ParameterSetsPage::RefreshHighlight()
{
    paraSets->RefreshHighlight();
}

} // namespace km391
