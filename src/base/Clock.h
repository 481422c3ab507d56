#pragma once
// Today's date and the event pump come through here, so tests can fix the date and run Delay without
// a window system.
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

} // namespace km391
