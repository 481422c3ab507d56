#include "base/MlString.h"
#include "base/Regional.h"
#include "base/RuntimeError.h"

#include "support/ErrorNumber.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <string>

using namespace km391;

namespace {

using test::errorNumberOf;

} // namespace

// Runs every conversion with a given user decimal separator. The results must not depend on it:
// ".", ",", the middle dot of Windows-1252, ";" and a setting that cannot be read all give the same.
class RegionalTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        const std::string separator = GetParam();
        SetLocaleInfoSource([separator](std::int32_t lcType) {
            return lcType == LOCALE_SDECIMAL ? separator : std::string();
        });
    }
    void TearDown() override { SetLocaleInfoSource({}); }
};

INSTANTIATE_TEST_SUITE_P(Separators, RegionalTest, ::testing::Values(".", ",", "\xB7", ";", ""),
                         [](const auto& info) {
                             const std::string& s = info.param;
                             return s == "." ? std::string("Point")
                                  : s == "," ? std::string("Comma")
                                  : s == ";" ? std::string("Semicolon")
                                  : s.empty() ? std::string("Unreadable")
                                              : std::string("MiddleDot");
                         });

TEST_P(RegionalTest, TheSeparatorIsReportedButChangesNothing)
{
    EXPECT_EQ(GetLocaleSetting(LOCALE_SDECIMAL), GetParam());
    EXPECT_EQ(UserDecimalSeparator(), GetParam());
}

TEST_P(RegionalTest, ToNumberReadsBothPoints)
{
    EXPECT_DOUBLE_EQ(LocaleToNumber("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(LocaleToNumber("2,5"), 2.5);
    EXPECT_DOUBLE_EQ(LocaleToNumber("0.00001"), 0.00001);
    EXPECT_DOUBLE_EQ(LocaleToNumber("1E-05"), 0.00001);
    EXPECT_DOUBLE_EQ(LocaleToNumber("-3.25"), -3.25);
}

TEST_P(RegionalTest, FormatAlwaysWritesAPoint)
{
    struct Case {
        const char* text;
        const char* mask;
        const char* shown;
    };
    const Case cases[] = {
        {"1.5", "0.00000", "1.50000"},  {"1,5", "0.00000", "1.50000"}, {"12", "000", "012"},
        {"1.234567", "0.00000", "1.23457"}, {"5", "00.00", "05.00"},   {"0.125", "0.00", "0.13"},
        {"123.456", "0000.0#####", "0123.456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with " + c.mask);
        EXPECT_EQ(LocaleFormat(c.text, c.mask), c.shown);
    }
    EXPECT_EQ(LocaleFormat(1.0 / 3.0, "0.00000"), "0.33333");
    EXPECT_EQ(LocaleFormat(-0.0000123, "0.0000"), "0.0000");
}

TEST_P(RegionalTest, DivideAndRange)
{
    EXPECT_DOUBLE_EQ(LocaleDivide("1.5", "0.5"), 3.0);
    EXPECT_DOUBLE_EQ(LocaleDivide("1,5", "0.5"), 3.0);
    EXPECT_DOUBLE_EQ(LocaleDivide(100000.0, 3.0), 100000.0 / 3.0);
    EXPECT_TRUE(LocaleInRange(0.00001, "0.00001", "9.99999"));
    EXPECT_TRUE(LocaleInRange(9.99999, "0.00001", "9.99999"));
    EXPECT_FALSE(LocaleInRange(10, "0.00001", "9.99999"));
    EXPECT_FALSE(LocaleInRange(0.000009, "0.00001", "9.99999"));
    EXPECT_TRUE(LocaleInRange(5, "0,001", "9999"));
}

TEST_P(RegionalTest, TextsThatAreNoNumbersFailClearly)
{
    for (const char* text : {"", "abc", ".", "1.2.3", "12%"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(errorNumberOf([&] { LocaleToNumber(text); }), ErrTypeMismatch);
        EXPECT_EQ(errorNumberOf([&] { LocaleFormat(text, "0.00"); }), ErrTypeMismatch);
        EXPECT_EQ(errorNumberOf([&] { LocaleDivide(text, "2"); }), ErrTypeMismatch);
        EXPECT_EQ(errorNumberOf([&] { LocaleDivide("2", text); }), ErrTypeMismatch);
        EXPECT_EQ(errorNumberOf([&] { LocaleInRange(1, text, "2"); }), ErrTypeMismatch);
    }
}

TEST(RegionalDivide, ZeroDivisorAndOverflow)
{
    EXPECT_EQ(errorNumberOf([] { LocaleDivide("1", "0"); }), 11);
    EXPECT_EQ(errorNumberOf([] { LocaleDivide("0", "0.000"); }), ErrOverflow);
    EXPECT_EQ(errorNumberOf([] { LocaleDivide("1e300", "1e-300"); }), ErrOverflow);
    EXPECT_FALSE(LocaleInRange(std::nan(""), "0", "1"));
}

TEST(LocaleSetting, DefaultSourceAndLongSettings)
{
    SetLocaleInfoSource({});
    EXPECT_FALSE(GetLocaleSetting(LOCALE_SDECIMAL).empty());  // the C library always has a decimal point
    EXPECT_EQ(GetLocaleSetting(0x7FFF), "");                  // a code that is not answered
    SetLocaleInfoSource([](std::int32_t) { return std::string(300, 'x'); });
    EXPECT_EQ(GetLocaleSetting(LOCALE_SDECIMAL).size(), 255u);
    SetLocaleInfoSource({});
}

TEST(LocaleSetting, AProcessLocaleWithACommaChangesNoResult)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* commaLocale = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            commaLocale = name;
            break;
        }
    }
    if (commaLocale == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    SetLocaleInfoSource({});
    EXPECT_EQ(GetLocaleSetting(LOCALE_SDECIMAL), ",");
    EXPECT_DOUBLE_EQ(LocaleToNumber("1.5"), 1.5);
    EXPECT_EQ(LocaleFormat(1.5, "0.00"), "1.50");
    EXPECT_EQ(LocaleFormat("2,25", "0.0"), "2.3");
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(GetText, ShowsTheDefaultTextWithItsSpaces)
{
    EXPECT_EQ(GetText(912, "Enter Program Mode   "), "Enter Program Mode   ");
    EXPECT_EQ(GetText(0, ""), "");
}
