#include "monitor/frmMonLDDialog.h"

#include "base/MlString.h"
#include "base/Strings.h"
#include "monitor/DocumentWindowHost.h"
#include "platform/Ansi.h"
#include "widgets/Globals.h"
#include "widgets/Twips.h"
#include "widgets/MainFrame.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace km391 {

namespace {

QString Text(int id, const char* text)
{
    return FromAnsi(GetText(id, text));
}

} // namespace

frmMonLDDialog::frmMonLDDialog(DocumentWindowHost* documentWindow, QWidget* parent) : QDialog(parent), m_window(documentWindow)
{
    setObjectName(QStringLiteral("frmMonLDDialog"));
    setWindowTitle(QStringLiteral("Ladder Diagram Monitor Mode"));
    // A fixed frame with a title bar only: no control box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // The message needs five lines in the application font: its label is kTaller twips taller than four
    // lines would need, and everything below it moves down by as much.
    constexpr int kTaller = 240;
    setFixedSize(Twips(4680), Twips(2925 + kTaller + 300));

    auto label = [this](int left, int top, int width, int height) {
        auto* l = new QLabel(this);
        PlaceTwips(l, left, top, width, height);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    lblMonLD[0] = label(120, 120, 4455, 975 + kTaller);
    lblMonLD[1] = label(240, 2460 + kTaller, 4395, 420);
    lblMonLD[0]->setObjectName(QStringLiteral("lblMonLD0"));
    lblMonLD[1]->setObjectName(QStringLiteral("lblMonLD1"));

    struct ButtonPlace {
        int left, top, width, height;
        const char* caption;
    };
    constexpr ButtonPlace kButtons[3] = {
        {360, 1260, 1935, 495, "Start LD Monitor Mode"},
        {360, 1860, 3975, 495, "Send Program and Start Monitor Mode *"},
        {2400, 1260, 1935, 495, "Cancel"},
    };
    for (int i = 0; i < 3; ++i) {
        const ButtonPlace& b = kButtons[i];
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QStringLiteral("cmdMonLD%1").arg(i));
        PlaceTwips(button, b.left, b.top + kTaller, b.width, b.height);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdMonLD_Click(i); });
        cmdMonLD[static_cast<std::size_t>(i)] = button;
    }

    // Load.
    if (m_window)
        m_window->dialogTag().clear();
    lblMonLD[0]->setText(Text(1431, "For the Ladder Diagram Monitor Mode to operate properly the ") +
                         Text(1432, "configuration program currently loaded on the PC ") +
                         Text(1433, "and the program in the Zintar unit that is connected ") +
                         Text(1434, "to the PC must match!") + FromAnsi(CrLf + CrLf) +
                         Text(1435, "Choose the appropriate button."));
    lblMonLD[1]->setText(Text(1436, "* When send is complete, verify that the unit is in Run Mode."));
}

void frmMonLDDialog::cmdMonLD_Click(int index)
{
    static constexpr MonitorStartChoice kAnswers[3] = {MonitorStartChoice::Start, MonitorStartChoice::SendFirst,
                                                       MonitorStartChoice::Cancel};
    if (m_window && index >= 0 && index < 3)
        m_window->dialogTag() = QString::number(static_cast<int>(kAnswers[index]));
    close();
}

void frmMonLDDialog::Form_Unload()
{
    if (m_window && m_window->dialogTag().isEmpty())
        m_window->dialogTag() = QString::number(static_cast<int>(MonitorStartChoice::Cancel));
}

void frmMonLDDialog::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

void frmMonLDDialog::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button; Esc closes the dialog as any other way of closing it does.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

MonitorStartChoice ShowMonitorStartDialog(DocumentWindowHost& documentWindow)
{
    frmMonLDDialog dialog(&documentWindow, documentWindow.dialogParent());
    // Centred over the document window.
    const QWidget& window = documentWindow.hostWidget();
    const QRect doc = window.frameGeometry();
    const QPoint topLeft = window.parentWidget() ? window.parentWidget()->mapToGlobal(doc.topLeft()) : doc.topLeft();
    dialog.move(topLeft.x() + (doc.width() - dialog.width()) / 2, topLeft.y() + (doc.height() - dialog.height()) / 2);
    dialog.exec();
    // What the dialog's code did not write (a Tag set elsewhere in the meantime) counts as a start, as the
    // program always took it.
    bool ok = false;
    const int answer = documentWindow.dialogTag().toInt(&ok);
    if (ok && (answer == static_cast<int>(MonitorStartChoice::SendFirst) ||
               answer == static_cast<int>(MonitorStartChoice::Cancel)))
        return static_cast<MonitorStartChoice>(answer);
    return MonitorStartChoice::Start;
}

} // namespace km391
