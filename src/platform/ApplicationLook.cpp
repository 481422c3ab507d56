#include "platform/ApplicationLook.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QProxyStyle>

namespace km391 {
namespace {

// Fusion, with every drop-down list made tall enough for its entries when it is first polished.
class ApplicationStyle : public QProxyStyle {
public:
    ApplicationStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (auto* list = qobject_cast<QComboBox*>(widget); list && list->maxVisibleItems() < DropDownVisibleItems)
            list->setMaxVisibleItems(DropDownVisibleItems);
    }
    using QProxyStyle::polish;
};

} // namespace

QFont ApplicationFont()
{
    QFont font(QString::fromLatin1(ApplicationFontFamily), ApplicationFontPoints);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString InstallApplicationLook()
{
    QApplication::setStyle(new ApplicationStyle);
    const QFont font = ApplicationFont();
    QApplication::setFont(font);
    const QFontInfo got(font);
    if (got.family() != font.family())
        return QStringLiteral("The font \"%1\" is not installed; the windows use \"%2\" instead and some "
                              "captions may be cut (on Debian: apt-get install fonts-liberation).")
            .arg(font.family(), got.family());
    return {};
}

} // namespace km391
