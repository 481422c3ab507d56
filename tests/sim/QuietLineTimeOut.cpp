#include "sim/QuietLineTimeOut.h"

#include "serial/CommLink.h"
#include "sim/SimLinkedPort.h"

#include <QCoreApplication>
#include <QTimerEvent>

namespace km391::sim {

QuietLineTimeOut::QuietLineTimeOut(CommLink& link, QTimer& replyTimer, SimLinkedPort& port, QObject* parent)
    : QObject(parent), m_link(link), m_timer(&replyTimer), m_port(port)
{
    m_link.setReplyInterval(test::HangLimitMs);
    connect(&m_port, &SimLinkedPort::lineActivity, this, &QuietLineTimeOut::schedule);
    // The link waits for the line to settle (before a frame, or after a time-out) with nothing on the line.
    connect(&m_link, &CommLink::replyTimerStarted, this, &QuietLineTimeOut::schedule);
}

// The line is looked at once control is back in the event loop: by then the program has dealt with what
// it read, and whatever the unit does about a frame it read has been queued.
void QuietLineTimeOut::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &QuietLineTimeOut::check, Qt::QueuedConnection);
}

void QuietLineTimeOut::check()
{
    m_scheduled = false;
    if (!m_timer || !m_timer->isActive() || m_link.state().ResponseDone || !m_port.unit().lineQuiet())
        return;
    ++m_count;
    QTimerEvent elapsed(m_timer->timerId());
    QCoreApplication::sendEvent(m_timer, &elapsed);
}

} // namespace km391::sim
