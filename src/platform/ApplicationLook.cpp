#include "platform/ApplicationLook.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>

#include <algorithm>

namespace km391 {
namespace {

// Swallows a turn of the wheel over a list that has no focus.
class WheelOnlyWithFocus : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* widget = qobject_cast<QWidget*>(watched);
        return event->type() == QEvent::Wheel && widget != nullptr && !widget->hasFocus();
    }
};

// Fusion, with every drop-down list made tall enough for its entries when it is first polished.
class ApplicationStyle : public QProxyStyle {
public:
    ApplicationStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (auto* list = qobject_cast<QComboBox*>(widget); list && list->maxVisibleItems() < DropDownVisibleItems)
            list->setMaxVisibleItems(DropDownVisibleItems);
        // No button becomes a dialog's default button by being first (a window names its own with setDefault);
        // the button with the focus takes Enter through the filter below.
        if (auto* button = qobject_cast<QPushButton*>(widget))
            button->setAutoDefault(false);
        // A list (or a spin box) takes the wheel only while it has the focus: a turn over another one changes
        // nothing and takes no focus.
        if (qobject_cast<QComboBox*>(widget) != nullptr || qobject_cast<QAbstractSpinBox*>(widget) != nullptr) {
            if ((widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                widget->setFocusPolicy(Qt::StrongFocus);
            widget->installEventFilter(&m_wheelOnlyWithFocus);
        }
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

private:
    WheelOnlyWithFocus m_wheelOnlyWithFocus;
};

constexpr const char* EnterPressesNoButtonProperty = "km391EnterPressesNoButton";

// Enter on a push button that has the focus presses it, where its window lets Enter press a button.
class EnterOnFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* button = qobject_cast<QPushButton*>(receiver);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (button == nullptr || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return false;
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::NoModifier || !button->hasFocus() || !button->isEnabled() || button->isDefault() ||
            button->window()->property(EnterPressesNoButtonProperty).toBool())
            return false;  // a default button presses itself; a window that takes Enter on no button sees it
        button->click();
        return true;
    }
};

} // namespace

void EnterPressesNoButton(QWidget* window)
{
    if (window != nullptr)
        window->setProperty(EnterPressesNoButtonProperty, true);
}

QFont ApplicationFont()
{
    QFont font(QString::fromLatin1(ApplicationFontFamily), ApplicationFontPoints);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString InstallApplicationLook()
{
    QApplication::setStyle(new ApplicationStyle);
    static QObject* enterOnFocusedButton = nullptr;
    if (enterOnFocusedButton == nullptr) {
        enterOnFocusedButton = new EnterOnFocusedButton(qApp);
        qApp->installEventFilter(enterOnFocusedButton);
    }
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
