#include "platform/MessageBox.h"

#include "platform/Ansi.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace km391 {
namespace {
std::vector<MsgResult> buttonsOf(int style)
{
    switch (style & 0x0F) {
    case MsgOkCancel: return {MsgResult::Ok, MsgResult::Cancel};
    case MsgAbortRetryIgnore: return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    case MsgYesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgYesNo: return {MsgResult::Yes, MsgResult::No};
    case MsgRetryCancel: return {MsgResult::Retry, MsgResult::Cancel};
    default: return {MsgResult::Ok};
    }
}

QMessageBox::StandardButton qtButton(MsgResult r)
{
    switch (r) {
    case MsgResult::Ok: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Abort: return QMessageBox::Abort;
    case MsgResult::Retry: return QMessageBox::Retry;
    case MsgResult::Ignore: return QMessageBox::Ignore;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

std::shared_ptr<MessageBoxes>& installedBoxes()
{
    static std::shared_ptr<MessageBoxes> boxes;
    return boxes;
}
} // namespace

MsgResult EscapeAnswer(int style)
{
    const auto buttons = buttonsOf(style);
    for (const MsgResult r : buttons)
        if (r == MsgResult::Cancel)
            return r;
    if ((style & 0x0F) == MsgYesNo)
        return MsgResult::No;
    if ((style & 0x0F) == MsgAbortRetryIgnore)
        return MsgResult::Abort;
    return buttons.front();
}

MsgResult DefaultAnswer(int style)
{
    const auto buttons = buttonsOf(style);
    const auto index = static_cast<std::size_t>((style & 0xF00) >> 8);
    return index < buttons.size() ? buttons[index] : buttons.front();
}

MsgResult QtMessageBoxes::show(const MsgBoxRequest& request)
{
    QString text = FromAnsi(request.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(FromAnsi(request.title));
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    switch (request.icon()) {
    case MsgCritical: box.setIcon(QMessageBox::Critical); break;
    case MsgQuestion: box.setIcon(QMessageBox::Question); break;
    case MsgExclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const auto buttons = buttonsOf(request.style);
    QMessageBox::StandardButtons all;
    for (const MsgResult r : buttons)
        all |= qtButton(r);
    box.setStandardButtons(all);
    box.setDefaultButton(qtButton(DefaultAnswer(request.style)));
    box.setEscapeButton(qtButton(EscapeAnswer(request.style)));
    const int pressed = box.exec();
    for (const MsgResult r : buttons)
        if (pressed == qtButton(r))
            return r;
    return EscapeAnswer(request.style);
}

void SetMessageBoxes(std::shared_ptr<MessageBoxes> boxes)
{
    installedBoxes() = std::move(boxes);
}

namespace {
MsgResult ShowBox(MsgBoxRequest request)
{
    if (!installedBoxes())
        installedBoxes() = std::make_shared<QtMessageBoxes>();
    return installedBoxes()->show(request);
}
} // namespace

MsgResult MsgBox(const std::string& text, int style, const std::string& title)
{
    return ShowBox({text, title.empty() ? std::string(DefaultBoxTitle) : title, style});
}

MsgResult MsgBoxUntitled(const std::string& text, int style)
{
    return ShowBox({text, std::string(), style});
}

} // namespace km391
