#include "editor/MessagesScreensPage.h"

#include "editor/frm3318m200.h"
#include "messages/MessagesScreensTab.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace km391 {

MessagesScreensPage::MessagesScreensPage(frm3318m200& window, QWidget* parent)
    : DocumentPage(window.document(), window.tabHost(frm3318m200::TabMessages), parent)
{
    setObjectName(QStringLiteral("MessagesScreensPage"));
    messages = new MessagesScreensTab(window.document(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(messages);
    messages->seams().storesAllowed = [&window] { return window.isVisible() && !window.loading(); };
}

void MessagesScreensPage::LoadMessages()
{
    messages->LoadMessages();
}

void MessagesScreensPage::LoadScreens()
{
    messages->LoadScreens();
}

void MessagesScreensPage::TabSelected()
{
    messages->MarkScreenCoils();
}

void MessagesScreensPage::RefreshHighlight()
{
    messages->RefreshHighlight();
}

QList<QWidget*> MessagesScreensPage::TabStopControls() const
{
    QList<QWidget*> controls;
    for (QWidget* control : messages->optMsgRange)
        controls << control;
    controls << messages->cboDispFormat;
    for (QWidget* control : messages->optScr)
        controls << control;
    for (QWidget* control : messages->cmdMsgEdit)
        controls << control;
    for (QWidget* control : messages->cmdScrLineEdit)
        controls << control;
    controls << messages->cboViewKey;
    for (QWidget* control : messages->txtBitMsg)
        controls << control;
    return controls;
}

} // namespace km391
