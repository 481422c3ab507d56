// A failed check shows the program's texts as text: a QString in quotes, its characters as they read, those that do not
// print escaped; a QChar in single quotes. This file includes no printer: the one every window test program gets
// first (support/TextPrinters.h, through tests/CMakeLists.txt) is what it checks.
#include <QChar>
#include <QString>
#include <QStringList>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextPrinters, AQStringShowsItsCharactersInQuotes)
{
    const struct {
        const char* name;
        QString text;
        std::string shown;
    } cases[] = {
        {"empty", QString(), "\"\""},
        {"letters of any script", QStringLiteral("café Ωμέγα"), "\"café Ωμέγα\""},
        {"a character past the first plane", QString::fromUcs4(U"x\U0001F600"), "\"x😀\""},
        {"a quote and a backslash", QStringLiteral("a\"b\\c"), "\"a\\\"b\\\\c\""},
        {"line ends and a tab", QStringLiteral("one\r\ntwo\tthree\n"), "\"one\\r\\ntwo\\tthree\\n\""},
        {"a control character", QStringLiteral("a\x01" "b\x7F"), "\"a\\u{1}b\\u{7F}\""},
        {"a surrogate alone", QString(QChar(0xD83D)) + QChar(u'x'), "\"\\u{D83D}x\""},
        {"an apostrophe", QStringLiteral("it's"), "\"it's\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(::testing::PrintToString(c.text), c.shown) << c.name;
}

TEST(TextPrinters, AQCharShowsInSingleQuotesAndAListAsItsTexts)
{
    EXPECT_EQ(::testing::PrintToString(QChar(u'é')), "'é'");
    EXPECT_EQ(::testing::PrintToString(QChar(u'\'')), "'\\''");
    EXPECT_EQ(::testing::PrintToString(QChar(u'"')), "'\"'");
    EXPECT_EQ(::testing::PrintToString(QChar(u'\n')), "'\\n'");
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("Tab"), QStringLiteral("Über")}),
              "{ \"Tab\", \"Über\" }");
}

TEST(TextPrinters, AFailedComparisonShowsBothTexts)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringLiteral("café"), QStringLiteral("cafe")), "Which is: \"café\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringLiteral("café"), QStringLiteral("cafe")), "Which is: \"cafe\"");
}

} // namespace
