#include "widgets/DragRelease.h"

#include "platform/OneForTheApplication.h"
#include "widgets/DragButtons.h"
#include "widgets/DragImageWindow.h"
#include "widgets/KeptSelection.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace km391 {
namespace {

class DragRelease : public QObject {
public:
    using QObject::QObject;

    bool dragRuns() const { return m_dragRuns; }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            pressed(receiver, static_cast<const QMouseEvent*>(event));
            return false;
        case QEvent::MouseButtonRelease:
            return released(receiver, static_cast<const QMouseEvent*>(event));
        case QEvent::Show:
            dragImage(receiver, true);
            return false;
        case QEvent::Hide:
            dragImage(receiver, false);
            return false;
        case QEvent::Drop:
            m_press.ontoItself = m_press.ontoItself || (m_press.control && receiver == m_press.control);
            return false;
        case QEvent::Timer:
            return tick(receiver);
        default:
            return false;
        }
    }

private:
    // The press the window system gave last, and what became of it.
    struct Press {
        QPointer<QWidget> control;  // the control Qt handed the press to
        Qt::MouseButton button = Qt::NoButton;
        bool dragging = false;  // a drag started from it: Qt's drag image has shown
        bool dragOver = false;  // the drag image has gone: dropped or cancelled
        bool released = false;  // the control has heard its button let go
        bool ontoItself = false;  // dropped onto the control it came from: moved inside one box
    };

    void pressed(QObject* receiver, const QMouseEvent* press)
    {
        // Another button pressed while the one followed is held is no new press: the press followed goes on. So after
        // Esc, its button still held, the control still hears that button let go whatever other buttons come first.
        if (m_press.control && press->button() != m_press.button && (press->buttons() & m_press.button) != 0)
            return;
        if (receiver->isWindowType()) {
            m_press = {};  // a new press: whatever came of the one before is over
            return;
        }
        // The first control the press reaches is the one Qt follows it in; the copies its parents get come after.
        if (auto* control = qobject_cast<QWidget*>(receiver); control != nullptr && !m_press.control) {
            m_press.control = control;
            m_press.button = press->button();
        }
    }

    bool released(QObject* receiver, const QMouseEvent* release)
    {
        if (!m_press.control || release->button() != m_press.button)
            return false;
        if (!receiver->isWindowType()) {
            m_press.released = true;
            if (!m_press.dragOver)
                m_press = {};  // an ordinary click or selection: over
            return false;
        }
        // The release that ended the drag, handed back to the window after it, or the one after Esc: Qt would give
        // it to no control (a control holding the mouse gets it as ever). A box that took its own text keeps its
        // caret after what it took, as without the release: should it scroll after the pointer, its tick hears the
        // release.
        if (!m_press.dragOver || m_press.ontoItself || QWidget::mouseGrabber() != nullptr)
            return false;
        letGo(release->globalPosition());
        return true;
    }

    void dragImage(QObject* receiver, bool shown)
    {
        const auto* window = qobject_cast<QWindow*>(receiver);
        if (window == nullptr || IsWidgetsWindow(window))
            return;
        m_dragRuns = shown;
        if (shown)
            DragOfTheButtonsStarted();
        else
            DragOfTheButtonsEnded();
        if (!m_press.control)
            return;
        if (shown)
            m_press.dragging = true;
        else if (m_press.dragging)
            m_press.dragOver = true;
    }

    // A drag cancelled by Esc leaves the control no release at all: its first tick after the drag (a text box's
    // scrolling after the pointer, which would start the drag again) comes after the release, and is left out.
    bool tick(QObject* receiver)
    {
        if (!m_press.dragOver || m_press.released || !m_press.control)
            return false;
        const auto* area = qobject_cast<QAbstractScrollArea*>(receiver);
        if (receiver != m_press.control && (area == nullptr || area->viewport() != m_press.control))
            return false;
        letGo(QCursor::pos());
        return true;
    }

    // The release of the press's button, at global, to the control pressed, as Qt hands a release on.
    // A text box's caret and selection stay as the drag left them: as a click's release it would put the caret at
    // the pointer and lose the selection.
    void letGo(QPointF global)
    {
        QWidget* control = m_press.control;
        m_press.released = true;
        QMouseEvent release(QEvent::MouseButtonRelease, control->mapFromGlobal(global),
                            control->window()->mapFromGlobal(global), global, m_press.button,
                            QGuiApplication::mouseButtons() & ~m_press.button, QGuiApplication::keyboardModifiers());
        // The text box whose text control was pressed (its viewport).
        const QPointer<QPlainTextEdit> box = qobject_cast<QPlainTextEdit*>(control->parentWidget());
        std::optional<KeptSelection> kept;
        if (box)
            kept = KeptSelection::of(box);
        QApplication::sendEvent(control, &release);
        if (box && kept)
            kept->restore(box);
    }

    Press m_press;
    bool m_dragRuns = false;  // Qt's drag image shows
};

} // namespace

QObject* DragReleaseFilter()
{
    return OneForTheApplication<DragRelease>();
}

bool DragRuns()
{
    const auto* filter = static_cast<const DragRelease*>(DragReleaseFilter());
    return filter != nullptr && filter->dragRuns();
}

} // namespace km391
