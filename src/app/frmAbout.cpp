/*
 * Supplies the version caption and the legal notice, and builds the About dialog around them. The
 * constructor creates the controls at fixed positions and fills in the title and the version. The
 * large text box stays empty until the caller sets its text, which the main window does with
 * LegalNotice before it runs the dialog.
 */
#include "app/frmAbout.h"

#include "base/Strings.h"
#include "platform/Ansi.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace km391 {

std::string VersionCaption(int major, int minor, int revision, const std::string& comments)
{
    // No dot stands between minor and revision, so 2, 3 and 0 read "2.30". The comments follow
    // without a space; a caller that wants one includes it.
    return "Version: " + std::to_string(major) + "." + std::to_string(minor) + std::to_string(revision) + comments;
}

std::string LegalNotice()
{
    // Lines end in CrLf here; the main window turns them into plain line feeds for the text box.
    return "KM391 Configuration Program, version " + std::string(VersionText) + "." + CrLf +
           "Copyright (C) the KM391 developers." + CrLf + CrLf +
           "This program is provided to configure the 3318M-200 controller. You may install and use it on any "
           "number of computers for that purpose, and make copies for your own backup." +
           CrLf + CrLf +
           "The program is provided \"as is\", without warranty of any kind, express or implied, including "
           "but not limited to the warranties of merchantability, fitness for a particular purpose and "
           "non-infringement. Always check a configuration on the controller before the machine it "
           "controls is put into service. In no event shall the authors be liable for any claim, damages or "
           "other liability arising from the use of this program or of a configuration made with it.";
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About KM391"));
    // Fixed single border, no minimise, maximise or system menu.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // No layout manager is used: the positions below are in twips and fit only this fixed size.
    setFixedSize(Twips(6720), Twips(4635));

    lblAppTitle = new QLabel(this);
    lblAppTitle->setObjectName(QStringLiteral("lblAppTitle"));
    lblAppTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(12);
    titleFont.setBold(true);
    lblAppTitle->setFont(titleFont);
    lblAppTitle->setGeometry(Twips(60), Twips(240), Twips(6555), Twips(375));

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->setGeometry(Twips(1680), Twips(660), Twips(3375), Twips(255));

    txtAboutMessage = new QPlainTextEdit(this);
    txtAboutMessage->setObjectName(QStringLiteral("txtAboutMessage"));
    txtAboutMessage->setReadOnly(true);
    // Set after setReadOnly, which chooses interaction flags of its own. Keyboard selection lets
    // the user move through the text and copy it without a mouse.
    txtAboutMessage->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtAboutMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The left edge of 0 is provisional; the box is centred once its width in pixels is known.
    txtAboutMessage->setGeometry(0, Twips(1020), Twips(5895), Twips(2835));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips(2640), Twips(4020), Twips(1215), Twips(375));
    cmdOK->setDefault(true);
    // The dialog has no system menu, so this button is its visible way out; as the default button
    // it also answers Enter.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // Load: title, the text box centred, the version.
    lblAppTitle->setText(QString::fromLatin1(AboutTitleText));
    // 6720 less 5895 twips leaves 825, about 412 on each side. Only x changes.
    txtAboutMessage->move((width() - txtAboutMessage->width()) / 2, txtAboutMessage->y());
    // Called without arguments, it takes the numbers of base/Version.h.
    lblVersion->setText(FromAnsi(VersionCaption()));
}

} // namespace km391
