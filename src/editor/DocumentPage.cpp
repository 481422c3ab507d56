#include "editor/DocumentPage.h"

#include "widgets/OwnWindow.h"

#include "monitor/DocumentWindowHost.h"

#include <QDialog>
#include <QVariant>

namespace km391 {
namespace {
// The focus policy a control had before ClearTabStop took its tab stop away.
const char* const kOriginalFocus = "km391OriginalFocusPolicy";

Qt::FocusPolicy originalPolicy(const QWidget* control)
{
    const QVariant stored = control->property(kOriginalFocus);
    return stored.isValid() ? static_cast<Qt::FocusPolicy>(stored.toInt()) : control->focusPolicy();
}
} // namespace

DocumentPage::DocumentPage(c3318m200& document, TabHost host, QWidget* parent)
    : QWidget(parent), m_document(document), m_host(std::move(host))
{
}

bool DocumentPage::storesAllowed() const
{
    if (loading())
        return false;
    const QWidget* own = OwnWindowOf(this);
    return own != nullptr && own->isVisible();
}

QWidget* DocumentPage::dialogParent()
{
    return m_host.window ? &m_host.window->hostWidget() : this;
}

int DocumentPage::ShowDialogAt(QDialog* dialog, const std::string& position)
{
    return m_host.window ? m_host.window->ShowDialogAt(dialog, position) : dialog->exec();
}

QList<QWidget*> DocumentPage::TabStopControls() const
{
    QList<QWidget*> controls;
    for (QWidget* child : findChildren<QWidget*>())
        if (TakesTabFocus(child))
            controls << child;
    return controls;
}

bool DocumentPage::TakesTabFocus(const QWidget* control)
{
    return control && (originalPolicy(control) & Qt::TabFocus) != 0;
}

void DocumentPage::ClearTabStop(QWidget* control)
{
    const Qt::FocusPolicy policy = control->focusPolicy();
    if (!control->property(kOriginalFocus).isValid())
        control->setProperty(kOriginalFocus, static_cast<int>(policy));
    if (policy & Qt::TabFocus)
        control->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy & ~Qt::TabFocus));
}

void DocumentPage::SetTabStop(QWidget* control)
{
    control->setFocusPolicy(static_cast<Qt::FocusPolicy>(originalPolicy(control) | Qt::TabFocus));
}

} // namespace km391
