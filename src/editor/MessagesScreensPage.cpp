#include "editor/MessagesScreensPage.h"

#include "messages/MessagesScreensTab.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace km391 {

MessagesScreensPage::MessagesScreensPage(c3318m200& document, TabHost host, QWidget* parent)
    : DocumentPage(document, std::move(host), parent)
{
    setObjectName(QStringLiteral("MessagesScreensPage"));
    messages = new MessagesScreensTab(document, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(messages);
    messages->seams().storesAllowed = [this] { return storesAllowed(); };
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
