#pragma once
// What the ladder monitor shows beside the ladder: the value cells it cuts from the live status
// reply, and the unit's timer, counter, comparator and clock settings that it reads with "QLT",
// "QLC", "QLA" and "QLR", kept in caches for the grids.
//
// Replies are read by position in the whole reply (1 is the leading "A"). A settings reply is taken
// only when it is an acknowledgement ending in CR whose record is complete and made of the characters
// its fields allow; anything else leaves that family blank. A code outside its table in a taken reply
// keeps the entry's previous value.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace km391 {

// ---- Value cells of the live status reply ----
// The percentage of analog input In10 + index (1-4): three characters, a leading "0" dropped.
std::string MonitorAnalogPercent(std::string_view StatusReply, int index);
// The present value of counter 1-8, four characters as received.
std::string MonitorCounterValue(std::string_view StatusReply, int counter);
// The present value of timer 1-8 as "12.34" (units 0) or "12:34" (units 1, 2); nothing for other units.
std::optional<std::string> MonitorTimerValue(std::string_view StatusReply, int timer, int units);
// "Current Day/Time: MO 09:30A"; a day outside "1"-"7" shows the time alone.
std::string MonitorDayTime(std::string_view StatusReply);

// ---- Settings caches ----
struct MonitorSettings {
    std::array<int, 9> MonTimerUnits{};                   // 1-8: 0-2, -1 blank
    std::array<std::array<std::string, 3>, 9> MonTimerData{};  // (timer, 1) preset, (timer, 2) mode code
    std::array<std::string, 9> MonCounterPresets{};
    std::array<std::array<std::string, 5>, 9> MonCompData{};   // 1 source 1, 2 comparison, 3 source 2, 4 constant
    std::array<std::array<std::string, 6>, 9> MonRTCData{};    // 1 range type, 2 on day, 3 on time, 4 off day, 5 off time

    MonitorSettings() { clear(); }
    void clear();
    void clearTimers();
    void clearCounters();
    void clearComparators();
    void clearClocks();
};

// ---- The value cells of one live status reply, decoded once ----
// What the value grids show of one reply: the day and time, the percentages of In11-In14, the
// present values of counters 1-8 and of timers 1-8, each as the routine above gives it. A timer's
// value is read in the units of its settings (MonTimerUnits), nothing for units that show none.
struct MonitorValues {
    std::string dayTime;                                // MonitorDayTime
    std::array<std::string, 5> analogPercent{};         // 1-4: MonitorAnalogPercent
    std::array<std::string, 9> counterValue{};          // 1-8: MonitorCounterValue
    std::array<std::optional<std::string>, 9> timerValue{};  // 1-8: MonitorTimerValue
};
MonitorValues DecodeMonitorValues(std::string_view StatusReply, const MonitorSettings& settings);

// Each takes the whole reply of its query; false (and that family blank) when the reply is not taken.
bool ReadMonitorTimers(std::string_view reply, MonitorSettings& settings);
bool ReadMonitorCounters(std::string_view reply, MonitorSettings& settings);
bool ReadMonitorComparators(std::string_view reply, MonitorSettings& settings);
bool ReadMonitorClocks(std::string_view reply, MonitorSettings& settings);

// Texts of the codes.
std::string TimerModeText(std::string_view mode);    // "On Delay" .. "One-shot", "" otherwise
std::string TimerUnitsText(int units);               // "Seconds", "Min:Sec", "Hrs:Min", "" otherwise
// The preset "0130" as "01.30" / "01:30" for units 0 / 1-2; nothing for other units.
std::optional<std::string> TimerPresetText(std::string_view preset, int units);

} // namespace km391
