#include "base/Clock.h"
#include "base/Zintar.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

using namespace km391;
using namespace std::chrono_literals;

TEST(FixedWidthDigits, ZeroMaskAndInsertDecimalPoint)
{
    EXPECT_EQ(ZeroMask(2, 6), "0000.00");
    EXPECT_EQ(ZeroMask(0, 3), "000");
    EXPECT_EQ(ZeroMask(5, 5), ".00000");
    EXPECT_EQ(ZeroMask(7, 5), ".00000");  // clamped to the digits
    EXPECT_EQ(ZeroMask(1, -2), "");
    EXPECT_EQ(InsertDecimalPoint(2, "999999"), "9999.99");
    EXPECT_EQ(InsertDecimalPoint(3, "00100"), "00.100");
    EXPECT_EQ(InsertDecimalPoint(0, "123"), "123");
    EXPECT_EQ(InsertDecimalPoint(3, "123"), ".123");
    EXPECT_EQ(InsertDecimalPoint(5, "12"), ".12");
    EXPECT_EQ(InsertDecimalPoint(-1, "12"), "12");
}

TEST(CharacterRoutines, CaseFreeCountingAndSearchingFromTheEnd)
{
    EXPECT_EQ(CountChar("Banana", 'a'), 3);
    EXPECT_EQ(CountChar("BANANA", 'a'), 3);
    EXPECT_EQ(CountChar("", '\\'), 0);
    const std::string path = "/home/KM391/Docs/Press.ztr";
    EXPECT_EQ(FindCharFromEnd(path, '/', 1), 17);
    EXPECT_EQ(FindCharFromEnd(path, '/', 2), 12);
    EXPECT_EQ(FindCharFromEnd(path, '/', 3), 6);
    EXPECT_EQ(FindCharFromEnd(path, '/', 4), 1);
    EXPECT_EQ(FindCharFromEnd(path, '/', 5), 0);
    EXPECT_EQ(FindCharFromEnd("", '/', 1), 0);
    EXPECT_EQ(FindCharFromEnd("aXa", 'x', 1), 2);
    EXPECT_EQ(FindCharFromEnd(path, '/', 0), 0);
}

TEST(CharacterRoutines, RemoveKeepReplace)
{
    EXPECT_EQ(RemoveChar("12.50", '.'), "1250");
    EXPECT_EQ(RemoveChar("XaxB", 'x'), "aB");
    EXPECT_EQ(RemoveChar("", 'x'), "");
    EXPECT_EQ(DigitsOnly("1 2,a5b"), "125");
    EXPECT_EQ(DigitsOnly(""), "");
    EXPECT_EQ(DigitsOnly("\xB9\xB2"), "");  // superscript one and two of Windows-1252 are no digits
    EXPECT_EQ(ReplaceChar("F-f-", 'f', "C"), "C-C-");
    EXPECT_EQ(ReplaceChar("1.5", '.', ","), "1,5");
    EXPECT_EQ(ReplaceChar("a.b.", '.', ""), "ab");
    EXPECT_EQ(ReplaceChar("a.b", '.', "::"), "a::b");
    EXPECT_EQ(ReplaceChar("", '.', ","), "");
    EXPECT_EQ(ReplaceCharAt("abcdef", "XY", 3), "abXYdef");
    EXPECT_EQ(ReplaceCharAt("abcdef", "", 1), "bcdef");
    EXPECT_EQ(ReplaceCharAt("abcdef", "Z", 6), "abcdeZ");
    EXPECT_EQ(ReplaceCharAt("abc", "Z", 0), "abc");
    EXPECT_EQ(ReplaceCharAt("abc", "Z", 4), "abc");
}

TEST(DayValidForMonth, DaysOfEachMonth)
{
    struct Case {
        int month;
        int day;
        bool valid;
    };
    const Case cases[] = {
        {4, 31, false}, {2, 30, false}, {1, 31, true},  {4, 30, true},   {12, 31, true}, {0, 5, false},
        {5, 0, false},  {2, 29, true},  {2, 28, true},  {6, 31, false},  {9, 31, false}, {11, 31, false},
        {7, 31, true},  {8, 31, true},  {1, 32, false}, {13, 1, false},  {-1, 1, false}, {3, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        EXPECT_EQ(DayValidForMonth(c.month, c.day), c.valid);
    }
}

TEST(TimeForms, TwelveToTwentyFourHours)
{
    struct Case {
        const char* time;
        int pm;
        const char* result;
    };
    const Case cases[] = {
        {"1200", 0, "0000"}, {"0130", 1, "1330"}, {"1230", 1, "1230"}, {"1300", 0, ""}, {"1300", 1, ""},
        {"0930", 0, "0930"}, {"0000", 0, "0000"}, {"1159", 1, "2359"}, {"0930", 2, ""}, {"0930", -1, ""},
        {"09:30", 1, "2130"}, {"", 0, "00"},  // a garbled time gives an odd text, no crash
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.time) + " pm " + std::to_string(c.pm));
        EXPECT_EQ(To24HourTime(c.time, c.pm), c.result);
    }
}

TEST(TimeForms, TwentyFourHoursToTwelveHourText)
{
    struct Case {
        const char* time;
        const char* text;
    };
    const Case cases[] = {
        {"0000", "12:00A"}, {"0005", "12:05A"}, {"0930", "09:30A"}, {"1200", "12:00P"},
        {"1745", "05:45P"}, {"2359", "11:59P"}, {"1300", "01:00P"}, {"22:10", "10:10P"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(To12HourText(c.time), c.text);
    }
}

TEST(SelectedOptionIndex, FirstChosenOptionOr9999)
{
    EXPECT_EQ(SelectedOptionIndex(std::vector<bool>{false, true, true}), 1);
    EXPECT_EQ(SelectedOptionIndex(std::vector<bool>{false, false}), 9999);
    EXPECT_EQ(SelectedOptionIndex(std::vector<bool>{}), 9999);
    EXPECT_EQ(SelectedOptionIndex(std::array<bool, 3>{false, false, true}), 2);

    struct Option {
        bool on = false;
        bool isChecked() const { return on; }
    };
    std::array<Option, 4> buttons{};
    EXPECT_EQ(SelectedOptionIndex(buttons), NoOptionSelected);
    buttons[3].on = true;
    EXPECT_EQ(SelectedOptionIndex(buttons), 3);
    buttons[0].on = true;
    EXPECT_EQ(SelectedOptionIndex(buttons), 0);

    const std::array<const Option*, 3> pointers{nullptr, &buttons[1], &buttons[3]};
    EXPECT_EQ(SelectedOptionIndex(pointers), 2);  // a missing button counts as not chosen

    std::vector<std::unique_ptr<Option>> owned;
    owned.push_back(std::make_unique<Option>());
    owned.push_back(std::make_unique<Option>(Option{true}));
    EXPECT_EQ(SelectedOptionIndex(owned), 1);
}

// Delay with a fake monotonic clock: idling advances it, so no test really waits.
class DelayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMonotonicClock({[this] { return m_now; },
                           [this](MonotonicDuration d) {
                               ++m_idles;
                               m_longestIdle = std::max(m_longestIdle, d);
                               m_now += d;
                           }});
        SetEventPump([this] { ++m_pumps; });
    }
    void TearDown() override
    {
        SetMonotonicClock({});
        SetEventPump({});
    }

    MonotonicTime m_now{};
    int m_pumps = 0;
    int m_idles = 0;
    MonotonicDuration m_longestIdle{};
};

TEST_F(DelayTest, WaitsTheGivenTimeWhileThePumpRuns)
{
    m_now = MonotonicTime(100s);
    const MonotonicTime start = m_now;
    Delay(2);
    EXPECT_GE(m_now - start, 2s);
    EXPECT_LT(m_now - start, 2s + 10ms);
    EXPECT_GE(m_pumps, 200);  // the interface keeps answering every 10 ms at the most
    EXPECT_LE(m_longestIdle, MonotonicDuration(10ms));
}

TEST_F(DelayTest, AWaitAcrossMidnightEndsAfterTheGivenTime)
{
    // The monotonic clock has no day boundary; a start one second before a wall-clock midnight ends
    // two seconds later just the same.
    m_now = MonotonicTime(24h - 1s);
    Delay(2);
    EXPECT_EQ(m_now, MonotonicTime(24h + 1s));
}

TEST_F(DelayTest, ZeroOrLessRunsThePumpOnce)
{
    for (const double seconds : {0.0, -5.0}) {
        m_pumps = 0;
        m_idles = 0;
        Delay(seconds);
        EXPECT_EQ(m_pumps, 1);
        EXPECT_EQ(m_idles, 0);
    }
}

TEST_F(DelayTest, EventsRunInsideTheWait)
{
    // A handler run by the pump sees the wait still going on: here it moves the clock itself.
    SetEventPump([this] {
        ++m_pumps;
        m_now += 700ms;
    });
    Delay(1);
    EXPECT_EQ(m_pumps, 2);
    EXPECT_EQ(m_idles, 1);
}
