#include "platform/Timing.h"

#include "base/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace km391 {
namespace {
TimerIntervals& current()
{
    static TimerIntervals intervals;
    return intervals;
}
} // namespace

const TimerIntervals& Intervals()
{
    return current();
}

void SetIntervals(const TimerIntervals& intervals)
{
    current() = intervals;
}

void ResetIntervals()
{
    current() = TimerIntervals{};
}

void WaitWithEvents(int ms)
{
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void InstallQtEventPump()
{
    SetEventPump([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
}

} // namespace km391
