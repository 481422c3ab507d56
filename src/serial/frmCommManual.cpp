#include "serial/frmCommManual.h"

#include "base/MlString.h"
#include "base/Strings.h"
#include "base/Zintar.h"
#include "comm/CommFrame.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "serial/CommLink.h"
#include "widgets/DialogPlacement.h"
#include "widgets/FocusHelp.h"
#include "widgets/Globals.h"
#include "widgets/PasteRule.h"
#include "widgets/WaitCursor.h"
#include "widgets/StatusHelp.h"
#include "widgets/Twips.h"
#include "serial/frmCommChk.h"
#include "widgets/MainFrame.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

namespace km391 {
namespace {
constexpr int ManualTopTwips = 1330;

// What the command box takes, typed, pasted or from an input method alike: the printable characters 32-126. Anything
// else (a CR or another control character would cut or garble the frame; a character of another script) is dropped.
bool IsCommandChar(char32_t c)
{
    return IsPrintableAscii(c);
}

// The command box's text: what it takes, upper-cased while the box asks for it.
class CommandFilter : public QValidator {
public:
    CommandFilter(const QCheckBox* upper, QObject* parent) : QValidator(parent), m_upper(upper) {}

    State validate(QString& input, int& pos) const override
    {
        QString kept;
        kept.reserve(input.size());
        int newPos = pos;
        for (int i = 0; i < input.size(); ++i) {
            QChar c = input.at(i);
            if (!IsCommandChar(c.unicode())) {
                if (i < pos)
                    --newPos;
                continue;
            }
            if (m_upper->isChecked() && c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = c.toUpper();
            kept += c;
        }
        input = kept;
        pos = std::max(0, newPos);
        return Acceptable;
    }

private:
    const QCheckBox* m_upper;
};
} // namespace

frmCommManual::frmCommManual(CommLink& link, QWidget* parent) : QDialog(parent), m_link(link)
{
    SetSerialDialogFrame(*this, "frmCommManual", "Manual Comm");

    lblSendPort = new QLabel(QStringLiteral("Comm Port:"), this);
    lblCommPort = new QLabel(FromAnsi(PcPort), this);
    lblCommPort->setObjectName(QStringLiteral("lblCommPort"));
    lblSendSerID = new QLabel(QStringLiteral("Serial Address:"), this);
    txtSerialID = new QLineEdit(QLatin1String(UnitAddress), this);
    txtSerialID->setObjectName(QStringLiteral("txtSerialID"));
    txtSerialID->setMaxLength(2);
    txtSerialID->setAlignment(Qt::AlignCenter);
    spnSendSerID = new QSpinBox(this);
    for (QWidget* hidden : {static_cast<QWidget*>(lblSendSerID), static_cast<QWidget*>(txtSerialID),
                            static_cast<QWidget*>(spnSendSerID)})
        hidden->hide();
    lblSendSerID->setEnabled(false);
    txtSerialID->setEnabled(false);

    lblManCommand = new QLabel(QStringLiteral("Command:"), this);
    chkUpper = new QCheckBox(QStringLiteral("Force &Upper Case"), this);
    chkUpper->setObjectName(QStringLiteral("chkUpper"));
    chkUpper->setChecked(true);
    txtSerialCmd = new QLineEdit(this);
    txtSerialCmd->setObjectName(QStringLiteral("txtSerialCmd"));
    txtSerialCmd->setMaxLength(CommandMaxLength);
    txtSerialCmd->setValidator(new CommandFilter(chkUpper, txtSerialCmd));
    PastesByTheRule(txtSerialCmd, IsCommandChar);
    txtSerialCmd->setMinimumWidth(Twips(4200));
    cmdManSend = new QPushButton(QStringLiteral("&Send"), this);
    cmdManSend->setObjectName(QStringLiteral("cmdManSend"));
    lblLog = new QLabel(QStringLiteral("Command/Response Log:"), this);
    txtManResponse = new QPlainTextEdit(this);
    txtManResponse->setObjectName(QStringLiteral("txtManResponse"));
    txtManResponse->setReadOnly(true);
    txtManResponse->setEnabled(false);
    txtManResponse->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtManResponse->setMinimumSize(Twips(6000), Twips(3000));
    cmdClearLog = new QPushButton(QStringLiteral("Clear &Log"), this);
    cmdClearLog->setObjectName(QStringLiteral("cmdClearLog"));
    cmdManClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdManClose->setObjectName(QStringLiteral("cmdManClose"));

    auto* port = new QHBoxLayout;
    port->addWidget(lblSendPort);
    port->addWidget(lblCommPort);
    port->addStretch(1);
    auto* command = new QGridLayout;
    command->addWidget(lblManCommand, 0, 0);
    command->addWidget(chkUpper, 0, 1, Qt::AlignRight);
    command->addWidget(txtSerialCmd, 1, 0, 1, 2);
    command->addWidget(cmdManSend, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClearLog);
    buttons->addWidget(cmdManClose);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(port);
    layout->addLayout(command);
    layout->addWidget(lblLog);
    layout->addWidget(txtManResponse);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtSerialCmd, &QLineEdit::returnPressed, this, &frmCommManual::cmdManSend_Click);
    connect(cmdManSend, &QPushButton::clicked, this, &frmCommManual::cmdManSend_Click);
    connect(chkUpper, &QCheckBox::clicked, this, &frmCommManual::chkUpper_Click);
    connect(cmdClearLog, &QPushButton::clicked, this, &frmCommManual::cmdClearLog_Click);
    connect(cmdManClose, &QPushButton::clicked, this, &frmCommManual::cmdManClose_Click);

    WatchFocusHelp(txtSerialCmd, 3510);
    WatchFocusHelp(cmdManSend, 3511);
    WatchFocusHelp(cmdClearLog, 3512);
    WatchFocusHelp(chkUpper, 3513);
    WatchFocusHelp(cmdManClose, 5000);
    FocusOnRightPress(cmdManSend);
    FocusOnRightPress(cmdManClose);
}

void frmCommManual::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    txtSerialCmd->setFocus(Qt::OtherFocusReason);
}

void frmCommManual::appendLog(const std::string& line)
{
    m_log += line;
    // The log keeps CR LF line ends; the box shows them as line breaks.
    txtManResponse->setPlainText(FromAnsi(m_log).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    txtManResponse->verticalScrollBar()->setValue(txtManResponse->verticalScrollBar()->maximum());
}

std::string frmCommManual::LogText() const
{
    return m_log;
}

// A command entered while another is answered goes out in turn, after it, as entered; the box goes on taking
// typing meanwhile, and a command that goes out is selected so that what is typed next replaces it.
void frmCommManual::cmdManSend_Click()
{
    if (m_sending) {
        m_waiting.push_back(txtSerialCmd->text());
        txtSerialCmd->selectAll();
        return;
    }
    m_sending = true;
    cmdManSend->setEnabled(false);
    chkUpper_Click();  // the box as it is sent
    QString command = txtSerialCmd->text();
    for (;;) {
        if (txtSerialCmd->text() == command)
            txtSerialCmd->selectAll();  // what is typed next replaces it; typing done meanwhile stays as it is
        sendCommand(command);
        if (m_waiting.empty() || m_unloaded)
            break;
        command = asSent(m_waiting.front());
        m_waiting.pop_front();
    }
    cmdManSend->setEnabled(true);
    m_sending = false;
    txtSerialCmd->setFocus(Qt::OtherFocusReason);
    // The box still holds the command answered last: the next typing replaces it. Typing done meanwhile stays.
    if (txtSerialCmd->text() == command)
        txtSerialCmd->selectAll();
}

void frmCommManual::sendCommand(const QString& command)
{
    if (!CommChecked) {
        const std::string check = RunCommunicationCheck(m_link, PcSettingsText());
        if (check == CheckPortFailed)
            return;  // the port's box has said why
        if (check == CheckNoResponse) {
            MsgBox(GetText(1296, "Communication with the control was not successful.") + CrLf + CrLf +
                       GetText(1165, "Verify connections.") + CrLf +
                       GetText(1166, "Verify comm settings on the computer and the control.") + CrLf + CrLf +
                       GetText(1297, "Retry."),
                   MsgOkOnly | MsgExclamation, GetText(1298, "Communication Failure"));
            return;
        }
        CommChecked = true;
    }

    const WaitCursor hourglass;
    m_link.setCommMode(CommModes::Manual);
    // Another program may have taken the port since the window opened, or its device may have gone
    // while the port stood open: the port's own box.
    if (!m_link.OpenCommPort()) {
        CommChecked = false;
        return;
    }
    const std::string body = ToAnsi(command);
    const std::string frame = BuildCommFrame(ToAnsi(txtSerialID->text()), body);
    appendLog("Command:  " + ReplaceChar(frame, '\r', "(cr)") + CrLf);

    const std::string reply = m_link.SendAndWait(frame);
    if (body.find("LCM") != std::string::npos)
        CommChecked = false;  // the unit may now listen at other settings
    std::string line;
    if (!reply.empty() && reply.back() == '\r' && (reply.front() == 'A' || reply.front() == 'N')) {
        line = ReplaceChar(reply, '\r', "(cr)");
    } else {
        line = GetText(1299, "Communication Error");
        CommChecked = false;
    }
    appendLog(GetText(1300, "Response:  ") + line + CrLf);
}

QString frmCommManual::asSent(const QString& command) const
{
    return chkUpper->isChecked() ? command.toUpper() : command;
}

void frmCommManual::chkUpper_Click()
{
    if (chkUpper->isChecked())
        txtSerialCmd->setText(asSent(txtSerialCmd->text()));
}

void frmCommManual::cmdClearLog_Click()
{
    m_log.clear();
    txtManResponse->clear();
}

void frmCommManual::cmdManClose_Click()
{
    if (m_sending || m_unloaded)
        return;
    m_unloaded = true;
    m_link.ResetComm();
    ShowStatusHelp(0);
    done(QDialog::Accepted);
}

void frmCommManual::reject()
{
    cmdManClose_Click();
}

void frmCommManual::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded)
        event->ignore();
}

void ShowCommManual(CommLink& link)
{
    frmCommManual window(link, MDIForm);
    ExecOverMainWindow(window, ManualTopTwips);
}

} // namespace km391
