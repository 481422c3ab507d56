#include "widgets/DragEnd.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace km391 {
namespace {

// A window of one of the program's own top-level widgets, as against the window Qt shows its drag image in.
bool IsWidgetsWindow(const QWindow* window)
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    return std::any_of(tops.begin(), tops.end(), [window](const QWidget* top) { return top->windowHandle() == window; });
}

// Whether a box (a modal window) keeps the user out of window: the box, its own windows and, for a box modal to its
// window alone, the windows not under it are not kept out.
bool BlockedByABox(const QWindow* window)
{
    const QWindow* box = QGuiApplication::modalWindow();
    if (box == nullptr || box == window || box->isAncestorOf(window, QWindow::IncludeTransients))
        return false;
    return box->modality() != Qt::WindowModal || window->isAncestorOf(box, QWindow::IncludeTransients);
}

// A drag over a window a box keeps the user out of, or let go there: nothing there takes it, and what took the drag
// before the box came hears it leave (so that a box drops the caret it showed at the pointer).
bool RefusedBehindABox(QObject* receiver, QEvent* event)
{
    auto* window = qobject_cast<QWindow*>(receiver);
    if (window == nullptr || !BlockedByABox(window))
        return false;
    auto* drag = static_cast<QDropEvent*>(event);
    drag->setDropAction(Qt::IgnoreAction);
    drag->ignore();
    if (event->type() == QEvent::Drop) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
    }
    return true;
}

// The buttons of a drag: Qt's drag loop ends at the release of any button, so every press, double click and release
// of a button that was not held as the drag started is taken here, ahead of Qt's own filter, from the drag's start
// until its end; so is the release of such a press when it comes after the end, for as long as the mouse's events show
// the button held. What is kept follows those events, never a memory of its own: once the drag is over nothing holds
// the mouse for the program, and a button let go off its windows is let go where it hears nothing of it. The next event
// of the mouse shows the button up (a move into a window, a press or release of any button, the button pressed anew),
// and from there its press and release are the user's again. A drag started with no button held keeps Qt's own end:
// nothing else would end it.
class DragButtons : public QObject {
public:
    using QObject::QObject;

    // A drag has started with these buttons held.
    void started(Qt::MouseButtons held) { m_drag = held & ~m_taken; }
    void ended() { m_drag = Qt::NoButton; }

    bool eventFilter(QObject* /*receiver*/, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
            m_taken &= static_cast<const QMouseEvent*>(event)->buttons();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* press = static_cast<const QMouseEvent*>(event);
            // A button goes down only once it was up: a press of a button taken is a new press of it.
            m_taken &= press->buttons() & ~press->button();
            if (m_drag == Qt::NoButton || (m_drag & press->button()) != 0)
                return false;
            m_taken |= press->button();
            event->accept();  // taken: no context menu made of it
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* release = static_cast<const QMouseEvent*>(event);
            const bool taken = (m_taken & release->button()) != 0;
            m_taken &= release->buttons();
            if (!taken)
                return false;
            event->accept();
            return true;
        }
        default:
            return false;
        }
    }

private:
    Qt::MouseButtons m_drag;   // held as the drag started, while it runs
    Qt::MouseButtons m_taken;  // pressed during a drag, and held as the last event of the mouse showed
};

// Called once a drag has started, to put the drag's button filter before Qt's.
std::function<void(QObject*)>& PutAhead()
{
    static std::function<void(QObject*)> putAhead;
    return putAhead;
}

DragButtons* ButtonsOfADrag()
{
    static QPointer<DragButtons> filter;
    if (!filter && qApp)
        filter = new DragButtons(qApp);
    return filter;
}

class DragEnd : public QObject {
public:
    using QObject::QObject;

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
            cancelForABox(receiver);
            dragImage(receiver, true);
            return false;
        case QEvent::Hide:
            dragImage(receiver, false);
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove:
            return RefusedBehindABox(receiver, event);
        case QEvent::Drop:
            if (RefusedBehindABox(receiver, event))
                return true;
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
        m_dragRunning = shown;
        buttonsOfTheDrag(shown);
        if (!m_press.control)
            return;
        if (shown)
            m_press.dragging = true;
        else if (m_press.dragging)
            m_press.dragOver = true;
    }

    // A box (a modal window) that comes while a drag runs ends the drag as cancelled: nothing drops into the windows
    // it blocks, and the text stays where it was. The box asks for the user first; and whether the release would
    // still reach Qt's drag behind it depends on the Qt (a newer one keeps it from the blocked window, so that the
    // drag would wait for Esc).
    void cancelForABox(QObject* receiver) const
    {
        const auto* window = qobject_cast<QWindow*>(receiver);
        if (m_dragRunning && window != nullptr && window->modality() != Qt::NonModal)
            QDrag::cancel();
    }

    // From the drag's start to its end, the buttons pressed besides the drag's own reach nothing. Qt puts its drag's
    // filter first just after its image has shown: the buttons' filter goes before it at the first turn of the drag's
    // loop (no filter is being run then, so the order of the application's filters may change).
    static void buttonsOfTheDrag(bool started)
    {
        DragButtons* buttons = ButtonsOfADrag();
        if (buttons == nullptr)
            return;
        if (!started) {
            buttons->ended();
            return;
        }
        buttons->started(QGuiApplication::mouseButtons());
        if (PutAhead())
            QMetaObject::invokeMethod(
                buttons, [buttons] { PutAhead()(buttons); }, Qt::QueuedConnection);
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
        const KeptCursor kept(control);
        QApplication::sendEvent(control, &release);
        kept.restore();
    }

    // The caret and selection of the text box whose text control was pressed, kept.
    class KeptCursor {
    public:
        explicit KeptCursor(QWidget* control) : m_box(qobject_cast<QPlainTextEdit*>(control->parentWidget()))
        {
            if (m_box)
                m_cursor = m_box->textCursor();
        }
        void restore() const
        {
            if (m_box)
                m_box->setTextCursor(m_cursor);
        }

    private:
        QPointer<QPlainTextEdit> m_box;
        QTextCursor m_cursor;
    };

    Press m_press;
    bool m_dragRunning = false;  // Qt's drag image shows
};

} // namespace

void KeepDragsToTheirButton(std::function<void(QObject*)> putAhead)
{
    PutAhead() = std::move(putAhead);
}

QObject* DragEndFilter()
{
    static QPointer<DragEnd> filter;
    if (!filter && qApp)
        filter = new DragEnd(qApp);
    return filter;
}

} // namespace km391
