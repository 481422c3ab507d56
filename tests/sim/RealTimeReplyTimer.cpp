/*
 * Stands as an event filter on the reply timer and swallows a tick that meets a busy line, so that
 * the link sees just the ticks let through here.
 */
#include "sim/RealTimeReplyTimer.h"

#include "sim/SimLinkedPort.h"

#include <QTimerEvent>

namespace km391::sim {

RealTimeReplyTimer::RealTimeReplyTimer(QTimer& replyTimer, SimLinkedPort& port, QObject* parent)
    : QObject(parent), m_timer(&replyTimer), m_port(port)
{
    m_timer->installEventFilter(this);
}

RealTimeReplyTimer::~RealTimeReplyTimer()
{
    // The pointer is null when the timer has gone before this object.
    if (m_timer)
        m_timer->removeEventFilter(this);
}

bool RealTimeReplyTimer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_timer || event->type() != QEvent::Timer ||
        static_cast<QTimerEvent*>(event)->timerId() != m_timer->timerId())
        return false;
    if (m_port.unit().charactersOnTheWay() || m_port.unit().outputOverdue()) {
        ++m_passedOver;
        return true;
    }
    ++m_timeOuts;
    return false;
}

} // namespace km391::sim
