#include "editor/HscConfigurationPage.h"

#include "editor/frm3318m200.h"

namespace km391 {

HscConfigurationPage::HscConfigurationPage(frm3318m200& window, QWidget* parent) : DocumentPage(window, parent)
{
    setObjectName(QStringLiteral("HscConfigurationPage"));
}

} // namespace km391
