/*
 * Cuts fixed-position fields out of unit replies and turns them into display text for the monitor
 * grids. The four ReadMonitor functions each validate a whole settings reply with TakeRecord, then
 * either fill their part of MonitorSettings or clear it. DecodeMonitorValues does the same cutting
 * on a live status reply, without validating it first. The two paths meet in MonTimerUnits: timer
 * settings must have been read before a timer's present value can be formatted.
 */
#include "comm/MonitorSettings.h"

#include "base/Zintar.h"
#include "comm/LiveStatus.h"
#include "comm/RecordSupport.h"

namespace km391 {

namespace {

constexpr std::size_t kTimersLength = 48;
constexpr std::size_t kCountersLength = 32;
constexpr std::size_t kComparatorsLength = 32;
constexpr std::size_t kClocksLength = 80;

// The record of an acknowledgement ending in CR when it holds at least length characters of which
// allowed() accepts each; nothing otherwise.
template <typename Allowed>
std::optional<std::string_view> TakeRecord(std::string_view reply, std::size_t length, Allowed allowed)
{
    // The two extra characters are the leading "A" and the closing CR. A longer reply passes too,
    // and what stands between the record and the CR is not examined.
    if (reply.size() < length + 2 || reply.front() != 'A' || reply.back() != '\r')
        return std::nullopt;
    const std::string_view rec = reply.substr(1, length);
    for (std::size_t i = 0; i < rec.size(); ++i)
        if (!allowed(i, rec[i]))
            return std::nullopt;
    // The view points into the caller's reply. The readers below use it only as a yes or no and
    // cut their fields from the whole reply, where record offset 0 is position 2.
    return rec;
}

bool Digit(std::size_t, char c)
{
    return IsDigit(c);
}

std::string_view Field(std::string_view reply, int position, int length)
{
    // A start outside the reply gives an empty field, as substr would throw there; a field that
    // runs over the end comes back shortened.
    if (position < 1 || position > static_cast<int>(reply.size()))
        return {};
    return reply.substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(length));
}

const char* const kDays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

} // namespace

std::string MonitorAnalogPercent(std::string_view StatusReply, int index)
{
    // Index 1 starts at position 53 and index 4 ends at 64, just before counter 1 at 65. One zero
    // at most is dropped: "045" gives "45", "005" gives "05" and "100" stays.
    std::string_view text = Field(StatusReply, 3 * index + 50, 3);
    if (!text.empty() && text.front() == '0')
        text.remove_prefix(1);
    return std::string(text);
}

std::string MonitorCounterValue(std::string_view StatusReply, int counter)
{
    // Counter 1 takes positions 65 to 68 and counter 8 takes 93 to 96; the timers follow from 97.
    return std::string(Field(StatusReply, 4 * counter + 61, 4));
}

std::optional<std::string> MonitorTimerValue(std::string_view StatusReply, int timer, int units)
{
    return TimerPresetText(Field(StatusReply, 4 * timer + 93, 4), units);
}

std::string MonitorDayTime(std::string_view StatusReply)
{
    const char day = record::CharAt(StatusReply, StatusDayPos);
    std::string text = "Current Day/Time: ";
    // The codes start at 1 for Sunday, so "2" picks kDays[1], "MO". The range test keeps the index
    // inside the table.
    if (day >= '1' && day <= '7')
        text += std::string(kDays[day - '1']) + " ";
    // A short or non-numeric time is left out, and the caption then stands without it.
    const std::string_view time = Field(StatusReply, StatusTimePos, 4);
    if (time.size() == 4 && record::AllDigits(time))
        text += To12HourText(time);
    return text;
}

MonitorValues DecodeMonitorValues(std::string_view StatusReply, const MonitorSettings& settings)
{
    MonitorValues values;
    values.dayTime = MonitorDayTime(StatusReply);
    for (int k = 1; k <= 4; ++k)
        values.analogPercent[static_cast<std::size_t>(k)] = MonitorAnalogPercent(StatusReply, k);
    for (int i = 1; i <= 8; ++i) {
        const auto at = static_cast<std::size_t>(i);
        values.counterValue[at] = MonitorCounterValue(StatusReply, i);
        // Until timer settings are read the units are -1, so the value is nothing rather than text
        // with a guessed separator.
        values.timerValue[at] = MonitorTimerValue(StatusReply, i, settings.MonTimerUnits[at]);
    }
    return values;
}

std::string TimerModeText(std::string_view mode)
{
    static const char* const kModes[] = {"On Delay", "Off Delay", "Flash", "One-shot"};
    return mode.size() == 1 && mode[0] >= '0' && mode[0] <= '3' ? kModes[mode[0] - '0'] : "";
}

std::string TimerUnitsText(int units)
{
    static const char* const kUnits[] = {"Seconds", "Min:Sec", "Hrs:Min"};
    return units >= 0 && units <= 2 ? kUnits[units] : "";
}

std::optional<std::string> TimerPresetText(std::string_view preset, int units)
{
    if (units < 0 || units > 2)
        return std::nullopt;
    const std::string separator = units == 0 ? "." : ":";
    // The size test is needed because substr(2) throws on a text shorter than two characters.
    // "0130" splits into "01" and "30".
    return std::string(preset.substr(0, 2)) + separator + std::string(preset.size() > 2 ? preset.substr(2, 2) : "");
}

void MonitorSettings::clear()
{
    clearTimers();
    clearCounters();
    clearComparators();
    clearClocks();
}

void MonitorSettings::clearTimers()
{
    // -1 marks blank units, since 0 is a valid code (Seconds).
    MonTimerUnits.fill(-1);
    MonTimerData = {};
}

void MonitorSettings::clearCounters()
{
    MonCounterPresets = {};
}

void MonitorSettings::clearComparators()
{
    MonCompData = {};
}

void MonitorSettings::clearClocks()
{
    MonRTCData = {};
}

bool ReadMonitorTimers(std::string_view reply, MonitorSettings& s)
{
    const auto rec = TakeRecord(reply, kTimersLength, Digit);
    if (!rec) {
        // Clearing on failure keeps the grid from showing settings of an earlier reply.
        s.clearTimers();
        return false;
    }
    for (int i = 1; i <= 8; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Each timer takes six characters: units, mode, then four of preset. Timer 2 has them at
        // positions 8, 9 and 10 to 13. Units 3 to 9 pass the digit check and are stored, but the
        // text functions show nothing for them.
        const int units = record::CharAt(reply, 6 * i - 4) - '0';
        s.MonTimerUnits[at] = units;
        s.MonTimerData[at][1] = std::string(Field(reply, 6 * i - 2, 4));
        s.MonTimerData[at][2] = std::string(Field(reply, 6 * i - 3, 1));
    }
    return true;
}

bool ReadMonitorCounters(std::string_view reply, MonitorSettings& s)
{
    const auto rec = TakeRecord(reply, kCountersLength, Digit);
    if (!rec) {
        s.clearCounters();
        return false;
    }
    for (int i = 1; i <= 8; ++i)
        s.MonCounterPresets[static_cast<std::size_t>(i)] = std::string(Field(reply, 4 * i - 2, 4));
    return true;
}

bool ReadMonitorComparators(std::string_view reply, MonitorSettings& s)
{
    const auto rec = TakeRecord(reply, kComparatorsLength, Digit);
    if (!rec) {
        s.clearComparators();
        return false;
    }
    static const char* const kInputs[] = {"% (In11)", "% (In12)", "% (In13)", "% (In14)"};
    for (int i = 1; i <= 8; ++i) {
        auto& data = s.MonCompData[static_cast<std::size_t>(i)];
        // Each comparator takes four characters: source 1 with comparison, source 2, and a
        // two-digit constant. Codes 0 to 3 mean ">=" and 4 to 7 mean "<=" on the same four inputs,
        // so 6 gives 6 % 4 = 2, In13, with "<=".
        const int code1 = record::CharAt(reply, 4 * i - 2) - '0';
        if (code1 >= 0 && code1 <= 7) {
            data[1] = kInputs[code1 % 4];
            data[2] = code1 < 4 ? ">=" : "<=";
        }
        const int code2 = record::CharAt(reply, 4 * i - 1) - '0';
        if (code2 >= 0 && code2 <= 3) {
            data[3] = kInputs[code2];
            // An input as second source has no constant, so one left from an earlier reading must
            // go.
            data[4].clear();
        } else if (code2 == 4) {
            data[3] = "% (Constant)";
            data[4] = std::string(Field(reply, 4 * i, 2));
        }
    }
    return true;
}

bool ReadMonitorClocks(std::string_view reply, MonitorSettings& s)
{
    // Day codes are hexadecimal (an off day "9"-"F" names a daily range); times are digits.
    const auto rec = TakeRecord(reply, kClocksLength, [](std::size_t i, char c) {
        return i % 10 < 2 ? record::HexValue(c) >= 0 : IsDigit(c);
    });
    if (!rec) {
        s.clearClocks();
        return false;
    }
    for (int i = 1; i <= 8; ++i) {
        auto& data = s.MonRTCData[static_cast<std::size_t>(i)];
        // Each clock takes ten characters: on day, off day, on time, off time. Clock 1 has them at
        // positions 2, 3, 4 to 7 and 8 to 11.
        const int on = record::HexValue(record::CharAt(reply, 10 * i - 8));
        const int off = record::HexValue(record::CharAt(reply, 10 * i - 7));
        if (on == 0)
            data[2] = "-";
        else if (on >= 1 && on <= 7)
            data[2] = kDays[on - 1];
        // Off codes 9 to 15 carry both the daily flag and a day: "B" is 11, so the day is
        // kDays[2], "TU".
        const bool daily = off >= 9 && off <= 15;
        if (off == 0)
            data[4] = "-";
        else if (off >= 1 && off <= 7)
            data[4] = kDays[off - 1];
        else if (daily)
            data[4] = kDays[off - 9];
        // The range type is worked out from the day texts, so both must be set first. The daily
        // test leads because it wins even when the on day is "-". On 2 with off 0 gives "Single
        // Day".
        if (daily)
            data[1] = "Daily Range";
        else if (data[2] == "-")
            data[1] = "Every Day";
        else if (data[4] == "-")
            data[1] = "Single Day";
        else
            data[1] = "On and Off Days";
        data[3] = To12HourText(Field(reply, 10 * i - 6, 4));
        data[5] = To12HourText(Field(reply, 10 * i - 2, 4));
    }
    return true;
}

} // namespace km391
