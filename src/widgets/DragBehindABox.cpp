#include "widgets/DragBehindABox.h"

#include "platform/OneForTheApplication.h"
#include "widgets/DragRelease.h"

#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QWindow>

namespace km391 {
namespace {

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

// A box (a modal window) that comes while a drag runs ends the drag as cancelled: nothing drops into the windows it
// blocks, and the text stays where it was. The box asks for the user first; and whether the release would still
// reach Qt's drag behind it depends on the Qt (a newer one keeps it from the blocked window, so that the drag would
// wait for Esc).
void CancelForABox(QObject* receiver)
{
    const auto* window = qobject_cast<QWindow*>(receiver);
    if (DragRuns() && window != nullptr && window->modality() != Qt::NonModal)
        QDrag::cancel();
}

class DragBehindABox : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            CancelForABox(receiver);
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return RefusedBehindABox(receiver, event);
        default:
            return false;
        }
    }
};

} // namespace

QObject* DragBehindABoxFilter()
{
    return OneForTheApplication<DragBehindABox>();
}

} // namespace km391
