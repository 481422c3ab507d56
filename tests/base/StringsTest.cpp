#include "base/RuntimeError.h"
#include "base/Strings.h"

#include <gtest/gtest.h>

using namespace km391;

TEST(Strings, PositionsPastTheEndNeverThrow)
{
    EXPECT_EQ(Mid("abc", 2), "bc");
    EXPECT_EQ(Mid("abc", 2, 1), "b");
    EXPECT_EQ(Mid("abc", 9, 3), "");
    EXPECT_EQ(Mid("abc", 0, 2), "ab");
    EXPECT_EQ(Left("abc", 10), "abc");
    EXPECT_EQ(Right("abc", 10), "abc");
    EXPECT_EQ(Right("abc", 2), "bc");
    EXPECT_EQ(InStr("abcabc", "c", 4), 6);
    EXPECT_EQ(InStr("abc", "x"), 0);
    EXPECT_EQ(InStr("abc", "a", 9), 0);
    EXPECT_EQ(InStrNoCase("Press.ZTR", ".ztr"), 6);
    EXPECT_TRUE(EqualsNoCase("Backup", "BACKUP"));
}

// The one rule of what a text of the program takes, at its two edges: the control characters below the blank and
// DEL above the tilde stay out.
TEST(Strings, PrintableAsciiRunsFromTheBlankToTheTilde)
{
    struct Case {
        unsigned int code;
        bool taken;
    };
    for (const Case c : {Case{31, false}, Case{32, true}, Case{126, true}, Case{127, false}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(IsPrintableAscii(c.code), c.taken);
    }
}

TEST(RuntimeErrorText, OneBlankBeforeANonNegativeNumber)
{
    EXPECT_EQ(ErrorNumberText(53), "Error number  53");
    EXPECT_EQ(ErrorNumberText(-1), "Error number -1");
    EXPECT_EQ(RuntimeError(62).number(), 62);
    EXPECT_STREQ(RuntimeError(62).what(), "Input past end of file");
}
