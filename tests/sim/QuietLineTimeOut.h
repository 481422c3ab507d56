#pragma once
// The link's reply time-out as the tests play it against the simulated unit. The reply timer times out
// as soon as nothing more can come for the frame the link waits on: the unit has read the frame and
// has nothing (more) to send, and the program has read all the unit sent (SimulatedUnit::lineQuiet). So does
// the wait for the line to settle (the same timer, before a frame goes out or after a time-out): the line is
// at rest.
// A reply the unit gives is never "too late", however busy the machine is, and a frame the unit leaves
// unanswered, or answers only in part, times out at once, with every resend and box the program's
// rules bring.
//
// The time-out is the timer's own: its timeout signal reaches every receiver, as when it elapses.
// Meanwhile the timer runs at test::HangLimitMs, which only ends a wait that would otherwise hang (a
// frame that went to a device the unit does not hear).
#include "support/TestSupport.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace km391 {
class CommLink;
}

namespace km391::sim {

class SimLinkedPort;

class QuietLineTimeOut : public QObject {
    Q_OBJECT
public:
    // replyTimer: the link's reply timer, whose interval becomes test::HangLimitMs.
    QuietLineTimeOut(CommLink& link, QTimer& replyTimer, SimLinkedPort& port, QObject* parent = nullptr);

    // The ticks brought so far (each unanswered write takes two: its time-out and the settle after it).
    int count() const { return m_count; }

private:
    void schedule();
    void check();

    CommLink& m_link;
    QPointer<QTimer> m_timer;
    SimLinkedPort& m_port;
    bool m_scheduled = false;
    int m_count = 0;
};

} // namespace km391::sim
