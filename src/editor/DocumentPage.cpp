#include "editor/DocumentPage.h"

#include "editor/frm3318m200.h"

namespace km391 {

DocumentPage::DocumentPage(c3318m200& document, TabHost host, QWidget* parent)
    : QWidget(parent), m_document(document), m_host(std::move(host))
{
}

QList<QWidget*> DocumentPage::TabStopControls() const
{
    QList<QWidget*> controls;
    for (QWidget* child : findChildren<QWidget*>())
        if (frm3318m200::TakesTabFocus(child))
            controls << child;
    return controls;
}

} // namespace km391
