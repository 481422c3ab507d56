#include "editor/GeneralPage.h"

#include "editor/frm3318m200.h"

namespace km391 {

GeneralPage::GeneralPage(frm3318m200& window, QWidget* parent) : DocumentPage(window, parent)
{
    setObjectName(QStringLiteral("GeneralPage"));
}

void GeneralPage::LoadGeneral()
{
}

void GeneralPage::RefreshHighlight()
{
}

} // namespace km391
