// The monitor's value cells from the live status reply and its settings readers ("QLT", "QLC", "QLA",
// "QLR").
#include "comm/MonitorSettings.h"
#include "support/StatusRecord.h"

#include <gtest/gtest.h>

namespace km391 {
namespace {

using test::AckReply;
using test::StatusRecord;

TEST(MonitorValues, AnalogPercentCounterTimerAndDayTime)
{
    const struct {
        const char* raw;
        const char* shown;
    } percents[] = {{"000", "00"}, {"009", "09"}, {"050", "50"}, {"005", "05"}, {"100", "100"}};
    for (const auto& p : percents)
        EXPECT_EQ(MonitorAnalogPercent(StatusRecord().analog(3, p.raw).reply(), 3), p.shown) << p.raw;

    const std::string reply = StatusRecord().counter(4, "0123").timer(2, "0130").timer(5, "0950").reply();
    EXPECT_EQ(MonitorCounterValue(reply, 4), "0123");
    EXPECT_EQ(MonitorTimerValue(reply, 2, 2), "01:30");
    EXPECT_EQ(MonitorTimerValue(reply, 2, 1), "01:30");
    EXPECT_EQ(MonitorTimerValue(reply, 5, 0), "09.50");
    EXPECT_EQ(MonitorTimerValue(reply, 5, 3), std::nullopt);
    EXPECT_EQ(MonitorTimerValue(reply, 5, -1), std::nullopt);

    const struct {
        char day;
        const char* time;
        const char* shown;
    } days[] = {{'1', "0000", "Current Day/Time: SU 12:00A"},
                {'7', "1305", "Current Day/Time: SA 01:05P"},
                {'2', "0930", "Current Day/Time: MO 09:30A"},
                {'9', "0930", "Current Day/Time: 09:30A"},
                {'X', "0930", "Current Day/Time: 09:30A"},
                {'3', "0A30", "Current Day/Time: TU "}};
    for (const auto& d : days)
        EXPECT_EQ(MonitorDayTime(StatusRecord().day(d.day).time(d.time).reply()), d.shown) << d.day;

    // A reply that ends early: empty cells, the timer shows only its separator.
    const std::string cut = reply.substr(0, 60);
    EXPECT_EQ(MonitorCounterValue(cut, 4), "");
    EXPECT_EQ(MonitorTimerValue(cut, 2, 0), ".");
    EXPECT_EQ(MonitorAnalogPercent(cut.substr(0, 50), 1), "");
    EXPECT_EQ(MonitorDayTime("A\r"), "Current Day/Time: ");
}

TEST(MonitorValues, OneDecodingHoldsEveryValueCellByItsNumber)
{
    // Each input, counter and timer its own value; each timer in its own units.
    const std::string reply = StatusRecord()
                                  .analog(1, "011").analog(2, "022").analog(3, "100").analog(4, "044")
                                  .counter(1, "0001").counter(8, "0808")
                                  .timer(1, "0101").timer(2, "0202").timer(7, "0707").timer(8, "0808")
                                  .day('2').time("0930")
                                  .reply();
    MonitorSettings settings;
    settings.MonTimerUnits = {-1, 0, 1, 2, 2, 2, 2, 3, -1};
    const MonitorValues values = DecodeMonitorValues(reply, settings);
    EXPECT_EQ(values.dayTime, "Current Day/Time: MO 09:30A");
    EXPECT_EQ(values.analogPercent, (std::array<std::string, 5>{"", "11", "22", "100", "44"}));
    EXPECT_EQ(values.counterValue[1], "0001");
    EXPECT_EQ(values.counterValue[8], "0808");
    EXPECT_EQ(values.timerValue[1], "01.01");
    EXPECT_EQ(values.timerValue[2], "02:02");
    EXPECT_EQ(values.timerValue[7], std::nullopt);  // units 3 show nothing
    EXPECT_EQ(values.timerValue[8], std::nullopt);  // no settings read
    for (int i = 1; i <= 8; ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(values.counterValue[at], MonitorCounterValue(reply, i)) << i;
        EXPECT_EQ(values.timerValue[at], MonitorTimerValue(reply, i, settings.MonTimerUnits[at])) << i;
    }
    EXPECT_EQ(values.counterValue[0], "");
    EXPECT_EQ(values.timerValue[0], std::nullopt);
}

std::string Clocks(const std::string& first)
{
    return AckReply(first + std::string(80 - first.size(), '0'));
}

TEST(MonitorSettingsReaders, ClockDaysAndRangeTypes)
{
    const struct {
        const char* rec;
        const char* range;
        const char* on;
        const char* off;
    } cases[] = {{"1908301745", "Daily Range", "SU", "SU"},     {"0000000000", "Every Day", "-", "-"},
                 {"3008301745", "Single Day", "TU", "-"},       {"2608301745", "On and Off Days", "MO", "FR"},
                 {"0C08301745", "Daily Range", "-", "WE"}};
    for (const auto& c : cases) {
        MonitorSettings s;
        ASSERT_TRUE(ReadMonitorClocks(Clocks(c.rec), s)) << c.rec;
        EXPECT_EQ(s.MonRTCData[1][1], c.range) << c.rec;
        EXPECT_EQ(s.MonRTCData[1][2], c.on) << c.rec;
        EXPECT_EQ(s.MonRTCData[1][4], c.off) << c.rec;
    }
    MonitorSettings s;
    ASSERT_TRUE(ReadMonitorClocks(Clocks("1908301745"), s));
    EXPECT_EQ(s.MonRTCData[1][3], "08:30A");
    EXPECT_EQ(s.MonRTCData[1][5], "05:45P");
    EXPECT_EQ(s.MonRTCData[2][1], "Every Day");
}

TEST(MonitorSettingsReaders, ComparatorsTimersCounters)
{
    MonitorSettings s;
    ASSERT_TRUE(ReadMonitorComparators(AckReply("5475" "0100" + std::string(24, '0')), s));
    EXPECT_EQ(s.MonCompData[1][1], "% (In12)");
    EXPECT_EQ(s.MonCompData[1][2], "<=");
    EXPECT_EQ(s.MonCompData[1][3], "% (Constant)");
    EXPECT_EQ(s.MonCompData[1][4], "75");
    EXPECT_EQ(s.MonCompData[2][1], "% (In11)");
    EXPECT_EQ(s.MonCompData[2][3], "% (In12)");
    EXPECT_EQ(s.MonCompData[2][4], "");
    // Codes outside the tables keep what the last taken reply gave.
    ASSERT_TRUE(ReadMonitorComparators(AckReply("9975" + std::string(28, '0')), s));
    EXPECT_EQ(s.MonCompData[1][1], "% (In12)");
    EXPECT_EQ(s.MonCompData[1][2], "<=");
    EXPECT_EQ(s.MonCompData[1][3], "% (Constant)");

    ASSERT_TRUE(ReadMonitorTimers(AckReply("120130" "500042" + std::string(36, '0')), s));
    EXPECT_EQ(s.MonTimerUnits[1], 1);
    EXPECT_EQ(s.MonTimerData[1][1], "0130");
    EXPECT_EQ(TimerModeText(s.MonTimerData[1][2]), "Flash");
    EXPECT_EQ(s.MonTimerUnits[2], 5);
    EXPECT_EQ(TimerPresetText(s.MonTimerData[2][1], s.MonTimerUnits[2]), std::nullopt);
    EXPECT_EQ(TimerUnitsText(s.MonTimerUnits[2]), "");

    ASSERT_TRUE(ReadMonitorCounters(AckReply("0001002200333444" + std::string(16, '9')), s));
    EXPECT_EQ(s.MonCounterPresets[1], "0001");
    EXPECT_EQ(s.MonCounterPresets[4], "3444");
    EXPECT_EQ(s.MonCounterPresets[8], "9999");
}

TEST(MonitorSettingsReaders, BadRepliesLeaveTheFamilyBlank)
{
    MonitorSettings s;
    ASSERT_TRUE(ReadMonitorCounters(AckReply(std::string(32, '1')), s));
    ASSERT_TRUE(ReadMonitorTimers(AckReply(std::string(48, '1')), s));
    const std::string bad[] = {
        "\r",                                           // time-out or reset
        "N05\r",                                        // refusal
        AckReply(std::string(20, '1')),                 // shorter than the record
        AckReply(std::string(31, '1') + "X"),           // a non-digit
        "A" + std::string(32, '1'),                     // no CR
    };
    for (const std::string& reply : bad) {
        MonitorSettings copy = s;
        EXPECT_FALSE(ReadMonitorCounters(reply, copy));
        EXPECT_EQ(copy.MonCounterPresets[1], "");
        EXPECT_EQ(copy.MonCounterPresets[8], "");
        EXPECT_EQ(copy.MonTimerData[1][1], "1111");  // other families untouched
    }
    MonitorSettings copy = s;
    EXPECT_FALSE(ReadMonitorTimers(AckReply(std::string(47, '1') + "A"), copy));
    EXPECT_EQ(copy.MonTimerUnits[1], -1);
    EXPECT_EQ(copy.MonTimerData[8][1], "");
    EXPECT_FALSE(ReadMonitorClocks(Clocks("1G08301745"), copy));
    EXPECT_FALSE(ReadMonitorClocks(Clocks("19083017A5"), copy));
    EXPECT_FALSE(ReadMonitorComparators(AckReply(std::string(31, '0') + " "), copy));
    EXPECT_EQ(copy.MonCompData[1][1], "");
}

} // namespace
} // namespace km391
