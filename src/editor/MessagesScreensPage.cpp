#include "editor/MessagesScreensPage.h"

#include "editor/frm3318m200.h"

namespace km391 {

MessagesScreensPage::MessagesScreensPage(frm3318m200& window, QWidget* parent) : DocumentPage(window, parent)
{
    setObjectName(QStringLiteral("MessagesScreensPage"));
}

void MessagesScreensPage::LoadMessages()
{
}

void MessagesScreensPage::LoadScreens()
{
}

void MessagesScreensPage::TabSelected()
{
}

void MessagesScreensPage::RefreshHighlight()
{
}

} // namespace km391
