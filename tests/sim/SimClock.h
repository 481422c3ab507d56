#pragma once
// The clock the link's tests drive. The link's reply timer (its time-outs and its waits for the line to settle) and
// the simulated unit's reply delays and pace run on it, and so does the program's monotonic time (MonotonicNow)
// while it lives. Time moves only when nothing else is left to run: the event loop has nothing more to hand over
// (two turns of it have passed with nothing on the line), and no character is on its way between the program and
// the unit. It then moves straight to the next thing due and runs it. So "a reply 1.5 intervals late" comes
// exactly then, on any machine however busy, and a test of a minute of the link's time takes a moment.
//
// Things due at the same time run in the order they were asked for, each on a turn of its own. With a notice lag
// (setNoticeLag), everything due within the lag of the first runs in one go, each at its own time, before the event
// loop hands over what they brought: the port's notice of a reply comes after a tick that is due a little later, as
// on a machine that runs a timer before the port's notice.
//
// The program's other timers (the monitor's poll, the check's close) keep the machine's time, shortened by the tests.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <vector>

namespace km391 {
class CommLink;
}

namespace km391::sim {

class SimClock : public QObject {
    Q_OBJECT
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    // Becomes the program's monotonic clock until it goes.
    explicit SimClock(QObject* parent = nullptr);
    ~SimClock() override;
    SimClock(const SimClock&) = delete;
    SimClock& operator=(const SimClock&) = delete;

    TimePoint now() const { return m_now; }
    // The time since the clock was made.
    Duration elapsed() const { return m_now - m_began; }

    // Runs call once at `at` (at the next move of time when `at` has passed). Nothing once context is gone.
    void callAt(TimePoint at, QObject* context, std::function<void()> call);
    // Time stands still while this says something is on its way (characters written and not yet read).
    void holdWhile(std::function<bool()> busy) { m_holds.push_back(std::move(busy)); }
    // Something happened on the line: the turns with nothing on it count afresh.
    void lineMoved() { m_quietTurns = 0; }
    // The link's reply timer runs on this clock from now on: each start is due its interval later on this clock,
    // and the timer's own (machine-time) expiries are swallowed. A later call moves it to another link or timer.
    void driveReplyTimer(CommLink& link, QTimer& replyTimer);
    // The reply timer's ticks so far (time-outs, the ends of waits for the line to settle and of a reply let
    // finish).
    int ticks() const { return m_ticks; }
    void setNoticeLag(Duration lag) { m_lag = lag; }

    // A stuck exchange of the driven link: one wait that nothing can end (the link waits, its timer stopped, and nothing
    // is due for a moment of the machine's time), or one that has gone on for StuckAfter on this clock (a wait that
    // starts itself again for ever). The clock resets the link, so that the test goes on to its failure, and says
    // so once with stuck(); after that, every stuck wait ends at once.
    static constexpr std::chrono::minutes StuckAfter{10};
    bool stuckSeen() const { return m_stuckSeen; }

signals:
    // The reply timer is about to tick.
    void ticking();
    // A stuck exchange was ended (stuckSeen).
    void stuck();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Due {
        TimePoint at;
        unsigned long long order;
        QPointer<QObject> context;
        std::function<void()> call;
        unsigned timerStart = 0;  // a tick of the reply timer's start so numbered; 0 for anything else
    };
    void onAboutToBlock();
    void postTurn();
    void takeTurn();
    bool busy() const;
    // Drops what nobody waits for any more.
    void forgetStale();
    // Time moves to the next thing due, which runs (with those within the lag).
    void moveOn();
    void replyTimerStarted();
    void tickAt(TimePoint at, unsigned start);

    TimePoint m_began;
    TimePoint m_now;
    Duration m_lag{};
    std::vector<Due> m_due;
    unsigned long long m_order = 0;
    std::vector<std::function<bool()>> m_holds;
    QTimer m_turn;
    int m_quietTurns = 0;
    QPointer<QTimer> m_timer;
    QMetaObject::Connection m_started;
    QMetaObject::Connection m_waitBegan;
    unsigned m_timerStart = 0;  // counts the reply timer's starts: a tick is due only for the last
    bool m_ticking = false;
    int m_ticks = 0;
    QPointer<CommLink> m_link;
    bool m_tryRunning = false;   // a wait of the link runs, as last seen
    TimePoint m_tryBegan{};
    QTimer m_stuckWatch;         // the machine's time: a moment with nothing due while the link waits
    bool m_stuckSeen = false;
    // Looks at the link's try: ends it when it is stuck.
    void watchTheTry();
    bool linkWaitsOnNothing() const;
    void endStuckTry();
};

} // namespace km391::sim
