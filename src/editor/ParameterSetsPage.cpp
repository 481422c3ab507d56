#include "editor/ParameterSetsPage.h"

#include "editor/frm3318m200.h"

namespace km391 {

ParameterSetsPage::ParameterSetsPage(frm3318m200& window, QWidget* parent) : DocumentPage(window, parent)
{
    setObjectName(QStringLiteral("ParameterSetsPage"));
}

void ParameterSetsPage::LoadParameterSets()
{
}

void ParameterSetsPage::BeforeTabStops()
{
}

void ParameterSetsPage::RefreshHighlight()
{
}

} // namespace km391
