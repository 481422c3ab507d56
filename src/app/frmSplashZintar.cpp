/*
 * Builds a borderless window of fixed size holding a title, a logo box, a version line and two
 * notices, laid out in twips. The constructor does all the setup, including the attempt to load a
 * picture file into m_picture. The window then filters the logo box's events and paints its
 * content itself: the picture if one was loaded, else the drawn logo.
 */
#include "app/frmSplashZintar.h"

#include "platform/Ansi.h"
#include "platform/ProgramFolders.h"
#include "app/Logo.h"
#include "app/frmAbout.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace km391 {

frmSplashZintar::frmSplashZintar(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplashZintar"));
    setFixedSize(Twips(5670), Twips(5160));
    setCursor(Qt::WaitCursor);
    setAttribute(Qt::WA_StyledBackground, true);

    // The fixed dialog border.
    auto* border = new QFrame(this);
    border->setFrameStyle(QFrame::Box | QFrame::Raised);
    border->setLineWidth(2);
    // rect() already has the fixed size set above. The border is the first child, so the labels
    // and the logo made after it are stacked over it.
    border->setGeometry(rect());

    lblSplash2 = new QLabel(this);
    lblSplash2->setObjectName(QStringLiteral("lblSplash2"));
    lblSplash2->setAlignment(Qt::AlignCenter);
    lblSplash2->setWordWrap(true);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(9.75);
    titleFont.setBold(true);
    lblSplash2->setFont(titleFont);
    lblSplash2->setGeometry(Twips(60), Twips(120), Twips(5535), Twips(315));

    imgLogo = new QFrame(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    static_cast<QFrame*>(imgLogo)->setFrameStyle(QFrame::Box | QFrame::Plain);
    imgLogo->setGeometry(0, Twips(600), Twips(4320), Twips(3240));
    // Routes the logo box's events through eventFilter first; without this the box would show only
    // its plain frame.
    imgLogo->installEventFilter(this);

    lblSplashVer = new QLabel(this);
    lblSplashVer->setObjectName(QStringLiteral("lblSplashVer"));
    lblSplashVer->setAlignment(Qt::AlignCenter);
    lblSplashVer->setGeometry(Twips(60), Twips(4080), Twips(5535), Twips(195));

    const int noticeTops[2] = {4440, 4800};
    for (int i = 0; i < 2; ++i) {
        lblNotice[i] = new QLabel(this);
        lblNotice[i]->setObjectName(QStringLiteral("lblNotice%1").arg(i));
        lblNotice[i]->setAlignment(Qt::AlignCenter);
        lblNotice[i]->setGeometry(Twips(60), Twips(noticeTops[i]), Twips(5535), Twips(195) + 2);
    }

    // Load: the logo centred (50 twips to the left), the texts, the picture.
    imgLogo->move((width() - imgLogo->width()) / 2 - Twips(50), imgLogo->y());
    lblSplashVer->setText(FromAnsi(VersionCaption()));
    lblSplash2->setText(QString::fromLatin1(AboutTitleText));
    lblNotice[0]->setText(QStringLiteral("Copyright (C) the KM391 developers"));
    lblNotice[1]->setText(QStringLiteral("Licence and warranty terms: Help > About"));
    // An empty path skips the load, so m_picture stays null and the box shows the drawn logo.
    const QString picture = FindResource(QStringLiteral("Icons/KM391 Image.jpg"));
    if (!picture.isEmpty())
        m_picture.load(picture);  // an unreadable picture leaves the drawn logo in place
}

bool frmSplashZintar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgLogo && event->type() == QEvent::Paint) {
        QPainter painter(imgLogo);
        const QRectF inside = QRectF(imgLogo->rect()).adjusted(1, 1, -1, -1);
        if (!m_picture.isNull())
            painter.drawImage(inside, m_picture);  // stretched to the box
        else
            DrawKM391Logo(painter, inside);
        painter.setPen(palette().color(QPalette::WindowText));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so both
        // are pulled in to stay inside the box.
        painter.drawRect(QRectF(imgLogo->rect()).adjusted(0, 0, -1, -1));
        // Ends the event here, so QFrame's own painting does not run over the result.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace km391
