#include "editor/DocumentPage.h"

#include "editor/frm3318m200.h"

#include <QTabWidget>

namespace km391 {

DocumentPage::DocumentPage(frm3318m200& window, QWidget* parent) : QWidget(parent), m_window(window) {}

c3318m200& DocumentPage::document() const
{
    return m_window.document();
}

TabHost DocumentPage::tabHost(int tabIndex)
{
    TabHost host;
    host.loading = [this] { return m_window.loading(); };
    host.bringToFront = [this, tabIndex] { m_window.sstDocTabs->setCurrentIndex(tabIndex); };
    return host;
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
