#include "platform/ApplicationLook.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>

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

    // Fusion shows a push button's keyboard focus by the outline it gives the default button as well, so
    // the default button shows nothing when the focus comes to it: there the focus frame goes around the
    // caption, as on a check box.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButton || button == nullptr || !(button->features & QStyleOptionButton::DefaultButton) ||
            !(button->state & State_HasFocus) || !(button->state & State_KeyboardFocusChange))
            return;
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*button);
        focus.rect = subElementRect(SE_PushButtonFocusRect, button, widget);
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }

    // A titled frame draws its border through the middle of its title, as the windows were laid
    // out for: the first row of a frame stands a line below its top, under the border. (Fusion
    // draws the border below the title, through that first row.) Fusion puts the border the
    // title's height plus a margin below the top of this rectangle, so the rectangle starts that
    // much higher.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control == CC_GroupBox && part == SC_GroupBoxFrame) {
            const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
            if (box && !box->text.isEmpty() && !(box->features & QStyleOptionFrame::Flat)) {
                constexpr int FusionTopMargin = 3;
                const int titleHeight = option->fontMetrics.height();
                const int below = std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), titleHeight) +
                                  FusionTopMargin;
                rect.setTop(rect.top() + titleHeight / 2 - below);
            }
        }
        return rect;
    }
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
