#include "editor/MessagesScreensPage.h"

#include "editor/frm3318m200.h"
#include "base/MlString.h"
#include "messages/MessagesScreensTab.h"
#include "messages/frmMsgEdit.h"
#include "platform/Ansi.h"
#include "widgets/FlexGrid.h"
#include "platform/MessageBox.h"
#include "widgets/Globals.h"
#include "widgets/MainFrame.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace km391 {

MessagesScreensPage::MessagesScreensPage(frm3318m200& window, QWidget* parent)
    : DocumentPage(window.document(), window.tabHost(frm3318m200::TabMessages), parent), m_window(window)
{
    setObjectName(QStringLiteral("MessagesScreensPage"));
    messages = new MessagesScreensTab(window.document(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(messages);
    messages->seams().storesAllowed = [&window] { return window.isVisible() && !window.loading(); };
    messages->seams().editMessage = [this](const QPoint& where) { EditMessage(where); };
    messages->seams().bitMessagesDoubleClicked = [] {
        if (MDIForm != nullptr)
            MDIForm->ToggleDataDebugMenu();
    };
}

void MessagesScreensPage::EditMessage(const QPoint& where)
{
    MessagesScreensTab* tab = messages;
    const int range = tab->SelectedRange();
    const int row = tab->SelectedRow();
    if (const std::string why = frmMsgEdit::CannotEdit(tab->document(), range, row); !why.empty()) {
        MsgBox(GetText(1458, "A message editor error has occurred.") + "\r\n\r\n" + why + "\r\n\r\n"
                   + "The stored message is left as it is.",
               MsgOkOnly + MsgExclamation, GetText(1461, "Message Editing Error"));
        return;
    }
    // The editor writes the edited row of the message list and the variable list after every edit.
    frmMsgEdit::ListHooks hooks;
    hooks.msgText = [tab](int gridRow, const std::string& text, const std::string& varList) {
        tab->grdMsg->setCellText(gridRow, 1, FromAnsi(text));
        tab->grdMsg->setCellText(gridRow, 3, FromAnsi(varList));
    };
    hooks.msgLine = [tab](int gridRow, const std::string& line) { tab->grdMsg->setCellText(gridRow, 2, FromAnsi(line)); };
    hooks.varList = [tab](const std::string& varList) { tab->FillVarGrid(varList); };
    frmMsgEdit editor(tab->document(), range, row, QWidget::window(), std::move(hooks));
    editor.move(where);
    editor.exec();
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
