#include "widgets/SelectOnEntry.h"

#include "platform/PrimarySelection.h"
#include "widgets/FocusHelp.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <optional>
#include <utility>

namespace km391 {

bool SelectOnEntry::wholeTextNow(QLineEdit* box, const QEvent* event)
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
        m_middlePaste = false;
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
    case QEvent::MouseButtonPress: {
        if (!m_clickFocus)
            return false;
        const Qt::MouseButton button = static_cast<const QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton)
            return false;  // the press places the caret; its release selects the text
        // The right button's edit menu, and the middle button's paste, act on the whole text.
        m_clickFocus = false;
        m_middlePaste = button == Qt::MiddleButton;
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!m_clickFocus || static_cast<const QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        m_clickFocus = false;
        return !box->hasSelectedText();
    case QEvent::FocusOut:
        m_clickFocus = false;
        m_middlePaste = false;
        return false;
    default:
        return false;
    }
}

bool SelectOnEntry::filter(QLineEdit* box, QEvent* event, CaretAt caret)
{
    if (wholeTextNow(box, event)) {
        const int length = static_cast<int>(box->text().size());
        if (caret == CaretAt::End)
            box->selectAll();
        else
            box->setSelection(length, -length);
    }
    const auto* mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                            ? static_cast<const QMouseEvent*>(event)
                            : nullptr;
    if (mouse == nullptr || mouse->button() != Qt::MiddleButton || !m_middlePaste)
        return false;
    if (event->type() == QEvent::MouseButtonRelease) {
        // The line edit would drop the selection and paste at the caret; the paste replaces the whole text
        // instead, as the box's Paste does.
        m_middlePaste = false;
        if (const QString pasted = PrimarySelectionText(); !box->isReadOnly() && !pasted.isEmpty())
            box->insert(pasted);
    }
    return true;  // the press would put the caret under the mouse and drop the selection
}

void SelectOnEntry::focusTakenByTheBox()
{
    m_clickFocus = false;
    m_middlePaste = false;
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
