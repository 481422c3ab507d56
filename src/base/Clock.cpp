/*
 * Serves the date, the event pump and the monotonic clock from an installed replacement, or from
 * the system when none is set (the pump then does nothing). Each setter writes a function-local
 * static that the readers test on every call, so a replacement acts from the next call on.
 */
#include "base/Clock.h"

#include <ctime>
#include <thread>

namespace km391 {
namespace {
std::function<CivilDate()>& todaySource()
{
    static std::function<CivilDate()> source;
    return source;
}
std::function<void()>& eventPump()
{
    static std::function<void()> pump;
    return pump;
}
MonotonicClock& monotonicClock()
{
    static MonotonicClock clock;
    return clock;
}
} // namespace

CivilDate Today()
{
    if (todaySource())
        return todaySource()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 2 mean March 2024.
    return CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetTodaySource(std::function<CivilDate()> source)
{
    todaySource() = std::move(source);
}

void PumpEvents()
{
    if (eventPump())
        eventPump()();
}

void SetEventPump(std::function<void()> pump)
{
    eventPump() = std::move(pump);
}

MonotonicTime MonotonicNow()
{
    if (monotonicClock().now)
        return monotonicClock().now();
    return std::chrono::steady_clock::now();
}

void IdleFor(MonotonicDuration duration)
{
    if (monotonicClock().idle) {
        monotonicClock().idle(duration);
        return;
    }
    if (duration > MonotonicDuration::zero())
        std::this_thread::sleep_for(duration);
}

void SetMonotonicClock(MonotonicClock clock)
{
    // Replaces both functions together, so one left empty returns to its default.
    monotonicClock() = std::move(clock);
}

} // namespace km391
