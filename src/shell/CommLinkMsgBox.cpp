#include "shell/CommLinkMsgBox.h"

#include <QApplication>
#include <QMessageBox>

namespace km391 {

void QtCommMessageBox::show(const std::string& text, const std::string& title, CommBoxIcon icon)
{
    // Texts are Windows-1252 byte strings; the link's own texts are plain ASCII.
    QMessageBox box(icon == CommBoxIcon::Exclamation ? QMessageBox::Warning : QMessageBox::Information,
                    QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size())),
                    QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace km391
