#include "base/Numbers.h"
#include "base/RuntimeError.h"

#include "support/ErrorNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace km391;

namespace {

using test::errorNumberOf;

} // namespace

TEST(NumberText, ReadsBothPointsAndRefusesWhatIsNoNumber)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case numbers[] = {
        {"12", 12},      {"0.5", 0.5},     {".5", 0.5},     {"5.", 5},       {"2,5", 2.5},
        {"-3", -3},      {"+3", 3},        {" 7 ", 7},      {"1E-05", 1e-5}, {"1.5e3", 1500},
        {"000.100", 0.1}, {"1e-400", 0.0}, {"\t12\t", 12}, {" \t-4 ", -4},
    };
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(IsNumberText(c.text));
        EXPECT_DOUBLE_EQ(NumberFromText(c.text), c.value);
    }
    const char* notNumbers[] = {"", " ", ".", ",", "-", "1.2.3", "1,234.5", "12a", "1 2", "1e", "e5",
                                "--1", "0x10", "&H10", "inf", "nan"};
    for (const char* text : notNumbers) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(IsNumberText(text));
        EXPECT_EQ(errorNumberOf([&] { NumberFromText(text); }), ErrTypeMismatch);
    }
    EXPECT_EQ(errorNumberOf([] { NumberFromText("1e400"); }), ErrOverflow);
    EXPECT_EQ(errorNumberOf([] { NumberFromText("1e99999999999999999999"); }), ErrOverflow);
}

TEST(Val, TakesTheNumberAtTheStartOfTheText)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"12", 12},     {"12abc", 12},  {"1.5.2", 1.5}, {" 1 2 ", 12},  {"-4", -4},     {"- 4", -4},
        {".5", 0.5},    {"5.", 5},      {"1e3", 1000},  {"1d2", 100},   {"1e", 1},      {"2e+", 2},
        {"", 0},        {"abc", 0},     {"-", 0},       {",5", 0},      {"2,5", 2},     {"&H10", 0},
        {"\t3\r\n", 3}, {"0010", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Val(c.text), c.value);
    }
    EXPECT_EQ(errorNumberOf([] { Val("1e999"); }), ErrOverflow);
}

TEST(ByteStore, RoundsHalfToEvenAndRefusesOutOfRange)
{
    struct Case {
        double value;
        int stored;
    };
    const Case cases[] = {
        {0, 0}, {255, 255}, {2.5, 2}, {3.5, 4}, {254.5, 254}, {0.4, 0}, {-0.5, 0}, {-0.4, 0}, {1.6, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ToByte(c.value), c.stored);
    }
    for (const double bad : {-1.0, -0.6, 255.5, 256.0, 1e300, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(errorNumberOf([&] { ToByte(bad); }), ErrOverflow);
    }
    EXPECT_EQ(ToByte("200"), 200);
    EXPECT_EQ(ToByte(" 12.5 "), 12);
    EXPECT_EQ(errorNumberOf([] { ToByte("256"); }), ErrOverflow);
    EXPECT_EQ(errorNumberOf([] { ToByte("abc"); }), ErrTypeMismatch);
    EXPECT_EQ(errorNumberOf([] { ToByte(""); }), ErrTypeMismatch);
}

TEST(WholeNumberStore, IntegerAndLongRanges)
{
    EXPECT_EQ(ToInteger(-32768.0), -32768);
    EXPECT_EQ(ToInteger(32767.4), 32767);
    EXPECT_EQ(errorNumberOf([] { ToInteger(32767.5); }), ErrOverflow);
    EXPECT_EQ(ToInteger("-7.5"), -8);
    EXPECT_EQ(ToLong(2147483647.0), 2147483647);
    EXPECT_EQ(errorNumberOf([] { ToLong(2147483648.0); }), ErrOverflow);
    EXPECT_EQ(errorNumberOf([] { ToLong("x"); }), ErrTypeMismatch);
}

TEST(NumberTextOfDouble, ShortestTextWithPointAndNoExponent)
{
    EXPECT_EQ(NumberText(1.5), "1.5");
    EXPECT_EQ(NumberText(0.00001), "0.00001");
    EXPECT_EQ(NumberText(-2), "-2");
    EXPECT_EQ(NumberText(0.0), "0");
    EXPECT_EQ(NumberText(-0.0), "0");
    EXPECT_EQ(NumberText(1e21), "1000000000000000000000");
    EXPECT_EQ(NumberText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_DOUBLE_EQ(NumberFromText(NumberText(1.0 / 3.0)), 1.0 / 3.0);
    EXPECT_EQ(errorNumberOf([] { NumberText(std::numeric_limits<double>::infinity()); }), ErrOverflow);
}

TEST(FormatWithMask, PlaceholdersPointAndRounding)
{
    struct Case {
        const char* text;
        const char* mask;
        const char* shown;
    };
    const Case cases[] = {
        {"12", "000", "012"},
        {"1.234567", "0.00000", "1.23457"},
        {"1.5", "0.00000", "1.50000"},
        {"5", "00.00", "05.00"},
        {".5", "0.00", "0.50"},
        {"5.", "0.00", "5.00"},
        {"123456", "00.0", "123456.0"},          // integer digits beyond the mask are all shown
        {"0.125", "0.00", "0.13"},               // exactly half: away from zero
        {"-0.125", "0.00", "-0.13"},
        {"2.675", "0.00", "2.68"},               // decimal digits, not the double just below
        {"9.999995", "0.00000", "10.00000"},     // carry into a new digit
        {"0.999", "0", "1"},
        {"0.4", "0", "0"},
        {"-0.00001", "0.0000", "0.0000"},        // no minus sign before a shown zero
        {"-1.5", "0.0", "-1.5"},
        {"12345", "00000.#####", "12345."},      // the point stays without decimals
        {"1.25", "0.0#####", "1.25"},
        {"1.2", "0.0#####", "1.2"},
        {"3.1", "##########0.0##########", "3.1"},
        {"0.5", "#.##", ".5"},
        {"0", "#", ""},
        {"5", "#0#", "05"},
        {"0.00001", "######000000", "000000"},
        {"1E-05", "0.00000", "0.00001"},
        {"2,5", "0.00", "2.50"},
        {"1e-400", "0.00", "0.00"},
        {"1.5", "", "1.5"},
        {"-000.100", "", "-0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with " + c.mask);
        EXPECT_EQ(FormatWithMask(c.text, c.mask), c.shown);
    }
}

TEST(FormatWithMask, DoublesUseTheirShortestDecimalText)
{
    EXPECT_EQ(FormatWithMask(2.675, "0.00"), "2.68");
    EXPECT_EQ(FormatWithMask(1.005, "0.00"), "1.01");
    EXPECT_EQ(FormatWithMask(0.1 + 0.2, "0.00"), "0.30");
    EXPECT_EQ(FormatWithMask(1e300, "0"), "1" + std::string(300, '0'));
    EXPECT_EQ(FormatWithMask(-0.0, "0.0"), "0.0");
}

TEST(FormatWithMask, RefusesBadTextsAndMasks)
{
    EXPECT_EQ(errorNumberOf([] { FormatWithMask("abc", "0.00"); }), ErrTypeMismatch);
    EXPECT_EQ(errorNumberOf([] { FormatWithMask("", "0.00"); }), ErrTypeMismatch);
    EXPECT_EQ(errorNumberOf([] { FormatWithMask(".", "0.00"); }), ErrTypeMismatch);
    EXPECT_EQ(errorNumberOf([] { FormatWithMask("1e400", "0"); }), ErrOverflow);
    EXPECT_EQ(errorNumberOf([] { FormatWithMask(std::nan(""), "0"); }), ErrOverflow);
    EXPECT_EQ(errorNumberOf([] { FormatWithMask("1", "0.0.0"); }), ErrInvalidArgument);
    EXPECT_EQ(errorNumberOf([] { FormatWithMask("1", "00:00"); }), ErrInvalidArgument);
}
