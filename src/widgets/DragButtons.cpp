#include "widgets/DragButtons.h"

#include "platform/OneForTheApplication.h"
#include "widgets/DragImageWindow.h"

#include <QGuiApplication>
#include <QMouseEvent>

#include <utility>

namespace km391 {
namespace {

// Every press, double click and release of a button that was not held as the drag started is taken here, ahead of
// Qt's own filter, from the drag's start until its end; so is the release of such a press when it comes after the
// end. Once the drag is over nothing holds the mouse for the program, and a button let go off its windows is let go
// where it hears nothing of it: what is taken is what came of the button's last press, and a press of a button is a
// new press of it, the user's again. That is the one rule needed: a button taken matters only at its own release,
// which comes only after its press, and at the start of a drag while it is held, which it is only once pressed
// again. A drag started with no button held keeps Qt's own end: nothing else would end it.
class DragButtons : public QObject {
public:
    using QObject::QObject;

    // A drag has started with these buttons held.
    void started(Qt::MouseButtons held) { m_drag = held & ~m_taken; }
    void ended() { m_drag = Qt::NoButton; }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (HandOnFromAGoneDragImage(receiver, event))
            return true;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* press = static_cast<const QMouseEvent*>(event);
            m_taken &= ~press->button();  // a new press of the button: whatever came of the one before is over
            if (m_drag == Qt::NoButton || (m_drag & press->button()) != 0)
                return false;
            m_taken |= press->button();
            event->accept();  // taken: no context menu made of it
            return true;
        }
        case QEvent::MouseButtonRelease:
            if ((m_taken & static_cast<const QMouseEvent*>(event)->button()) == 0)
                return false;
            event->accept();
            return true;
        default:
            return false;
        }
    }

private:
    Qt::MouseButtons m_drag;   // held as the drag started, while it runs
    Qt::MouseButtons m_taken;  // whose last press came during a drag
};

// Called once a drag has started, to put the drag's button filter before Qt's.
std::function<void(QObject*)>& PutAhead()
{
    static std::function<void(QObject*)> putAhead;
    return putAhead;
}

DragButtons* ButtonsOfADrag()
{
    return OneForTheApplication<DragButtons>();
}

} // namespace

void KeepDragsToTheirButton(std::function<void(QObject*)> putAhead)
{
    PutAhead() = std::move(putAhead);
}

// Qt puts its drag's filter first just after its image has shown: the buttons' filter goes before it at the first
// turn of the drag's loop (no filter is being run then, so the order of the application's filters may change).
void DragOfTheButtonsStarted()
{
    DragButtons* buttons = ButtonsOfADrag();
    if (buttons == nullptr)
        return;
    buttons->started(QGuiApplication::mouseButtons());
    if (PutAhead())
        QMetaObject::invokeMethod(
            buttons, [buttons] { PutAhead()(buttons); }, Qt::QueuedConnection);
}

void DragOfTheButtonsEnded()
{
    if (DragButtons* buttons = ButtonsOfADrag())
        buttons->ended();
}

} // namespace km391
