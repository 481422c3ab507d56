#pragma once
// Today's date and the event pump come through here, so tests can fix the date and run Delay without
// a window system.
#include <chrono>
#include <functional>

namespace km391 {

struct CivilDate {
    int year = 2000;  // four digits
    int month = 1;    // 1-12
    int day = 1;      // 1-31
};

// Today's local date; tests replace the source with SetTodaySource.
CivilDate Today();
void SetTodaySource(std::function<CivilDate()> source);  // empty function restores the system clock

// Lets pending user-interface events run once; the UI layer installs the real pump.
void PumpEvents();
void SetEventPump(std::function<void()> pump);

// Monotonic time for waits (it counts on across midnight and ignores changes of the wall clock), and a
// short idle step between two passes of the event pump. Tests install a fake that advances on idle,
// so nothing really waits.
using MonotonicTime = std::chrono::steady_clock::time_point;
using MonotonicDuration = std::chrono::steady_clock::duration;
struct MonotonicClock {
    std::function<MonotonicTime()> now;
    std::function<void(MonotonicDuration)> idle;
};
MonotonicTime MonotonicNow();
void IdleFor(MonotonicDuration duration);
void SetMonotonicClock(MonotonicClock clock);  // empty functions restore the steady clock and sleeping

} // namespace km391
