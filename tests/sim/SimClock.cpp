#include "sim/SimClock.h"

#include "base/Clock.h"
#include "serial/CommLink.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>

namespace km391::sim {
namespace {
// Turns of the event loop with nothing on the line before time moves: whatever the last thing run posted, or a
// zero timer it started, has run by then.
constexpr int QuietTurns = 2;
// How long a link may wait with its timer stopped and nothing due before its try counts as stuck (the machine's time:
// long enough for a busy machine's notices, short beside a test's hang limit).
constexpr int StuckWatchMs = 3000;
} // namespace

SimClock::SimClock(QObject* parent) : QObject(parent)
{
    // Any start will do; an hour in keeps every "time before" of the program's bookkeeping a real time.
    m_began = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    m_now = m_began;
    SetMonotonicClock({[this] { return m_now; }, [this](MonotonicDuration d) {
                           if (d > MonotonicDuration::zero())
                               m_now += d;
                       }});
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &SimClock::takeTurn);
    m_stuckWatch.setSingleShot(true);
    m_stuckWatch.setInterval(StuckWatchMs);
    connect(&m_stuckWatch, &QTimer::timeout, this, [this] {
        if (linkWaitsOnNothing())
            endStuckTry();
    });
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &SimClock::onAboutToBlock);
}

SimClock::~SimClock()
{
    if (m_timer)
        m_timer->removeEventFilter(this);
    SetMonotonicClock({});
}

void SimClock::callAt(TimePoint at, QObject* context, std::function<void()> call)
{
    m_due.push_back({at, m_order++, context, std::move(call)});
    postTurn();
}

void SimClock::tickAt(TimePoint at, unsigned start)
{
    callAt(at, m_timer, [this, start] {
        if (start != m_timerStart || !m_timer || !m_timer->isActive())
            return;
        ++m_ticks;
        emit ticking();
        m_ticking = true;
        QTimerEvent elapsed(m_timer->timerId());
        QCoreApplication::sendEvent(m_timer, &elapsed);
        m_ticking = false;
    });
    m_due.back().timerStart = start;
}

void SimClock::driveReplyTimer(CommLink& link, QTimer& replyTimer)
{
    disconnect(m_started);
    if (m_timer)
        m_timer->removeEventFilter(this);
    m_timer = &replyTimer;
    m_timer->installEventFilter(this);
    m_started = connect(&link, &CommLink::replyTimerStarted, this, &SimClock::replyTimerStarted);
    disconnect(m_waitBegan);
    m_waitBegan = connect(&link, &CommLink::waitBegan, this, [this] {
        m_tryRunning = true;
        m_tryBegan = m_now;
    });
    ++m_timerStart;
    m_link = &link;
    m_tryRunning = false;
}

bool SimClock::linkWaitsOnNothing() const
{
    return m_link && !m_link->state().ResponseDone && !m_link->replyTimerActive() && m_due.empty() && !busy();
}

void SimClock::watchTheTry()
{
    m_tryRunning = m_tryRunning && m_link && !m_link->state().ResponseDone;
    if (m_tryRunning && m_now - m_tryBegan > StuckAfter)
        endStuckTry();
}

void SimClock::endStuckTry()
{
    if (!m_link)
        return;
    m_link->ResetComm();
    m_tryRunning = false;
    if (!m_stuckSeen) {
        m_stuckSeen = true;
        // The test has failed: every stuck try after this one ends at once, so that it ends well within its limit.
        m_stuckWatch.setInterval(0);
        emit stuck();
    }
}

void SimClock::replyTimerStarted()
{
    if (m_timer)
        tickAt(m_now + std::chrono::milliseconds(m_timer->interval()), ++m_timerStart);
}

// The timer's expiries on the machine's clock never reach it: its ticks are this clock's.
bool SimClock::eventFilter(QObject* watched, QEvent* event)
{
    return watched == m_timer && event->type() == QEvent::Timer && !m_ticking &&
           static_cast<QTimerEvent*>(event)->timerId() == m_timer->timerId();
}

bool SimClock::busy() const
{
    return std::any_of(m_holds.begin(), m_holds.end(), [](const auto& busy) { return busy(); });
}

void SimClock::forgetStale()
{
    std::erase_if(m_due, [this](const Due& due) {
        if (!due.context)
            return true;
        // A tick of a timer stopped or started again since.
        return due.timerStart != 0 && (due.timerStart != m_timerStart || !m_timer || !m_timer->isActive());
    });
}

// A turn is a zero timer: it runs in whatever event loop runs next, a nested one included, after what the loop
// already holds.
void SimClock::postTurn()
{
    if (!m_turn.isActive())
        m_turn.start();
}

// The event loop is about to wait: if anything is due and the line is still, a turn is taken to see whether time
// may move. Nothing is posted while nothing is due, so an idle loop stays idle.
void SimClock::onAboutToBlock()
{
    if (m_turn.isActive())
        return;
    forgetStale();
    // The watch runs only while every wait of the loop finds the link waiting on nothing.
    if (linkWaitsOnNothing()) {
        if (!m_stuckWatch.isActive())
            m_stuckWatch.start();
        return;
    }
    m_stuckWatch.stop();
    if (m_due.empty() || busy())
        return;
    m_quietTurns = 0;
    postTurn();
}

void SimClock::takeTurn()
{
    forgetStale();
    if (m_due.empty())
        return;
    if (busy()) {
        m_quietTurns = 0;  // the line's notices wake the loop; its next wait looks again
        return;
    }
    if (++m_quietTurns < QuietTurns) {
        postTurn();
        return;
    }
    m_quietTurns = 0;
    moveOn();
}

void SimClock::moveOn()
{
    const auto earliest = [this] {
        return std::min_element(m_due.begin(), m_due.end(), [](const Due& a, const Due& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
    };
    if (m_due.empty())
        return;
    const TimePoint until = std::max(earliest()->at, m_now) + m_lag;
    do {
        const auto next = earliest();
        if (next->at > until)
            break;
        Due due = std::move(*next);
        m_due.erase(next);
        m_now = std::max(m_now, due.at);
        watchTheTry();
        if (due.context)
            due.call();
        forgetStale();
    } while (m_lag > Duration::zero() && !m_due.empty());
    if (!m_due.empty())
        postTurn();
}

} // namespace km391::sim
