#pragma once
// The link's reply timer as a test runs it in real time, at its own interval (shortened for the test), against
// the simulated unit: on a wire characters take no time, so a tick of the timer that comes while characters are
// on their way through the terminal pair (written by one end, not yet read by the other), or while a reply whose
// time has come waits for the unit's own timer to run (SimulatedUnit::outputOverdue), is passed over, and the
// timer's next tick counts. Whether a reply comes in time is then the time the program's timer runs out against
// the time the unit answers, however busy the machine is and whichever of the two timers the event loop runs
// first: a unit that answers before the interval has run out from the program's write of the frame
// (SimulatedUnit::setReplyDelay) answers before a timer that never runs out early, while a timer that runs out
// early meets a line with nothing on it and no reply due yet.
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace km391::sim {

class SimLinkedPort;

class RealTimeReplyTimer : public QObject {
    Q_OBJECT
public:
    // replyTimer: the link's reply timer, whose interval stays what the link was given.
    RealTimeReplyTimer(QTimer& replyTimer, SimLinkedPort& port, QObject* parent = nullptr);
    ~RealTimeReplyTimer() override;

    // Ticks that ran the link's reply timer out; ticks passed over while characters were on their way.
    int timeOuts() const { return m_timeOuts; }
    int passedOver() const { return m_passedOver; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QTimer> m_timer;
    SimLinkedPort& m_port;
    int m_timeOuts = 0;
    int m_passedOver = 0;
};

} // namespace km391::sim
