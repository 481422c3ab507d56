/*
 * Keeps one process-wide set of timer intervals, and lets Qt handle events while the caller waits
 * or whenever the installed pump runs.
 */
#include "platform/Timing.h"

#include "base/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace km391 {
namespace {
TimerIntervals& currentIntervals()
{
    static TimerIntervals intervals;
    return intervals;
}
} // namespace

const TimerIntervals& Intervals()
{
    return currentIntervals();
}

void SetIntervals(const TimerIntervals& intervals)
{
    currentIntervals() = intervals;
}

void ResetIntervals()
{
    currentIntervals() = TimerIntervals{};
}

void WaitWithEvents(int ms)
{
    // Zero or less still handles what is pending, once.
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    // Started before exec(), which blocks here until this timer quits the loop.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void InstallQtEventPump()
{
    SetEventPump([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
}

} // namespace km391
