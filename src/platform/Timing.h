#pragma once
// Timer intervals of the program in one place, so tests can shorten them, and the Qt event pump
// that the core's PumpEvents runs.
namespace km391 {

struct TimerIntervals {
    int splashMs = 2000;          // how long the splash window stays at start-up
    int replyTimeoutMs = 1000;    // the serial link's reply time-out
    int backupFirstMs = 1000;     // backup timer until the first copy
    int backupTickMs = 60000;     // backup timer after a copy
    int ladderTipMs = 250;        // ladder tool-tip limiter
    int monitorPollMs = 500;      // ladder monitor poll
    int commCheckCloseMs = 1000;  // communication check's close delay
};

const TimerIntervals& Intervals();
void SetIntervals(const TimerIntervals& intervals);
void ResetIntervals();

// Runs the event loop for about ms milliseconds (returns at once for 0 or less).
void WaitWithEvents(int ms);

// Installs a pump that processes pending Qt events into the core (SetEventPump).
void InstallQtEventPump();

} // namespace km391
