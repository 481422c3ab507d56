#include "widgets/SelectOnEntry.h"

#include "widgets/FocusHelp.h"
#include "widgets/KeptSelection.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <optional>
#include <utility>

namespace km391 {

namespace {

// A button a one-line box has no use of its own for (the back and forward buttons, and any beyond).
bool ButtonOfNoUse(Qt::MouseButton button)
{
    return button != Qt::NoButton && button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton;
}

// Hands event to box's own handling now, past the filters still to come.
void HandNow(QLineEdit* box, QEvent* event)
{
    static_cast<QObject*>(box)->event(event);
}

} // namespace

bool SelectOnEntry::wholeTextOnFocus(QLineEdit* box, const QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // The box's page turned to (or its window opened): the focus that a page turn hands on comes next,
        // before any other event of the box.
        if (!event->spontaneous())
            m_shownAgain = true;
        return false;
    case QEvent::Hide:
        m_shownAgain = false;
        return false;
    case QEvent::FocusIn: {
        const bool pageTurnedTo = std::exchange(m_shownAgain, false);
        switch (static_cast<const QFocusEvent*>(event)->reason()) {
        case Qt::MenuBarFocusReason:
            // Back from the menu bar, which the line edit's own handling cleared the selection for.
            if (const std::optional<KeptSelection> kept = SelectionAtMenuBar(box))
                kept->restore(box);
            return false;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            return true;
        case Qt::MouseFocusReason:
            m_clickFocus = true;  // the press that gave the focus comes next: its button decides
            return false;
        case Qt::OtherFocusReason:
            // The page turned to hands the focus to the control that had it there: the user comes to the box
            // as by Tab. Given back by code with the page in view, the selection stays.
            return pageTurnedTo;
        default:
            return false;  // given back with the window, a box, a popup or the menu bar: the selection stays
        }
    }
    case QEvent::FocusOut:
        m_clickFocus = false;
        return false;
    default:
        return false;
    }
}

bool SelectOnEntry::filter(QLineEdit* box, QEvent* event, CaretAt caret)
{
    const auto selectWhole = [box, caret] {
        const int length = static_cast<int>(box->text().size());
        if (caret == CaretAt::End)
            box->selectAll();
        else
            box->setSelection(length, -length);
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const Qt::MouseButton button = static_cast<const QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton)
            return false;  // the press places the caret; its release selects the text
        // The right button's edit menu, and the middle button's paste, act on the whole text; the other buttons
        // only enter the box.
        const bool entering = std::exchange(m_clickFocus, false);
        if (entering)
            selectWhole();
        if (button == Qt::MiddleButton)
            return entering;  // the press would put the caret under the mouse and drop the selection
        return ButtonOfNoUse(button);
    }
    case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = static_cast<const QMouseEvent*>(event)->button();
        if (button != Qt::LeftButton || !std::exchange(m_clickFocus, false))
            return ButtonOfNoUse(button);
        if (box->hasSelectedText())
            return false;  // the press dragged a selection of the user's, which the release makes the desktop's
        // The line edit hands its selection to the desktop as the button is released: the release is handled
        // first, with nothing selected, and the whole text is selected after it, for the user's typing alone.
        HandNow(box, event);
        selectWhole();
        return true;
    }
    case QEvent::MouseButtonDblClick:
        return ButtonOfNoUse(static_cast<const QMouseEvent*>(event)->button());
    default:
        if (wholeTextOnFocus(box, event))
            selectWhole();
        return false;
    }
}

void SelectOnEntry::focusTakenByTheBox()
{
    m_clickFocus = false;
    m_shownAgain = false;
}

namespace {

class WholeTextOnEntry : public QObject {
public:
    explicit WholeTextOnEntry(QLineEdit* box) : QObject(box), m_box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A dying box is no QLineEdit any more when its destructor takes the focus away.
        return watched == m_box && qobject_cast<QLineEdit*>(watched) != nullptr && m_rule.filter(m_box, event);
    }

private:
    QLineEdit* m_box;
    SelectOnEntry m_rule;
};

} // namespace

void SelectWholeTextOnEntry(QLineEdit* box)
{
    if (box != nullptr)
        new WholeTextOnEntry(box);
}

} // namespace km391
