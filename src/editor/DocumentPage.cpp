#include "editor/DocumentPage.h"

#include "editor/frm3318m200.h"

namespace km391 {

DocumentPage::DocumentPage(frm3318m200& window, QWidget* parent) : QWidget(parent), m_window(window) {}

c3318m200& DocumentPage::document() const
{
    return m_window.document();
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
