#include "platform/ApplicationLook.h"

#include "platform/FocusMoves.h"
#include "platform/OneForTheApplication.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <QTabBar>
#include <QFocusEvent>

#include <algorithm>

namespace km391 {
namespace {

constexpr const char* UserFocusProperty = "km391UserFocus";
constexpr const char* NoWheelProperty = "km391TakesNoWheel";

// Follows whether the focus of a control that changes a value is one the user gave, and swallows the wheel over
// it while it is not.
class WheelOnlyWithUserFocus : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            // A dialog that shows sends its focus widget a focus event "as by Tab" of its own, while the focus
            // is still elsewhere (its window not yet active): no focus arrives with it.
            if (widget->hasFocus() && FocusGivenByTheUser(static_cast<const QFocusEvent*>(event)))
                widget->setProperty(UserFocusProperty, true);
            return false;  // the program's focus leaves it as it was: given back after a visit, or gone
        case QEvent::FocusOut:
            if (FocusMovesBetweenControls(static_cast<const QFocusEvent*>(event)))
                widget->setProperty(UserFocusProperty, false);  // gone on to another control
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A click on a control that already has the focus (the one a dialog opened on) gives no new focus,
            // but the user has chosen it all the same. (A spin box's text takes its presses.)
            if (QWidget* control = ChangesAValueByTheWheel(widget) ? widget : widget->parentWidget();
                control != nullptr && ChangesAValueByTheWheel(control) && event->spontaneous())
                control->setProperty(UserFocusProperty, true);
            return false;
        case QEvent::Shortcut:
            // A caption's Alt+letter gives its list the focus, or chooses the list that already has it.
            if (const auto* caption = qobject_cast<const QLabel*>(widget);
                caption != nullptr && caption->buddy() != nullptr && ChangesAValueByTheWheel(caption->buddy()))
                caption->buddy()->setProperty(UserFocusProperty, true);
            return false;
        case QEvent::Wheel:
            return !TakesTheWheel(widget);
        default:
            return false;
        }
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
        // The wheel rule: the wheel gives no focus, and moves the value only under a focus the user gave.
        if (ChangesAValueByTheWheel(widget)) {
            if ((widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                widget->setFocusPolicy(Qt::StrongFocus);
            widget->installEventFilter(&m_wheelOnlyWithUserFocus);
            if (auto* text = widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
                text->installEventFilter(&m_wheelOnlyWithUserFocus);
        }
        if (qobject_cast<QLabel*>(widget) != nullptr)
            widget->installEventFilter(&m_wheelOnlyWithUserFocus);
    }
    using QProxyStyle::polish;

    // Fusion shows a push button's keyboard focus by the outline it gives the default button as well, so
    // the default button shows nothing when the focus comes to it: there the focus frame goes around the
    // caption, as on a check box.
    //
    // The menu bar's keyboard mode (Alt alone) is a menu: the title that holds the keys is drawn as while its
    // menu is open. (Fusion highlights a title only while its menu is open, so the mode could not be seen.)
    // The menu bar holds the focus only in that mode.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            element == CE_MenuBarItem && item != nullptr && (item->state & State_Selected) && widget != nullptr &&
            widget->hasFocus()) {
            QStyleOptionMenuItem held = *item;
            held.state |= State_Sunken;
            QProxyStyle::drawControl(element, &held, painter, widget);
            return;
        }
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
    WheelOnlyWithUserFocus m_wheelOnlyWithUserFocus;
};

// Enter on a push button that has the focus presses it, in every window.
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
        if (modifiers != Qt::NoModifier || !button->hasFocus() || !button->isEnabled() || button->isDefault())
            return false;  // a default button presses itself
        button->click();
        return true;
    }
};

} // namespace

bool ChangesAValueByTheWheel(const QWidget* control)
{
    return qobject_cast<const QComboBox*>(control) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(control) != nullptr || qobject_cast<const QTabBar*>(control) != nullptr;
}

bool TakesTheWheel(const QWidget* control)
{
    if (control == nullptr || !ChangesAValueByTheWheel(control))
        return true;
    return !control->property(NoWheelProperty).toBool() && control->hasFocus() &&
           control->property(UserFocusProperty).toBool();
}

void TakesNoWheel(QWidget* control)
{
    if (control != nullptr)
        control->setProperty(NoWheelProperty, true);
}

QObject* EnterOnFocusedButtonFilter()
{
    return OneForTheApplication<EnterOnFocusedButton>();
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
