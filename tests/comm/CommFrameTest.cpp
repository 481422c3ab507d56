#include "comm/CommFrame.h"

#include <gtest/gtest.h>

using namespace km391;
using namespace std::string_literals;

TEST(BuildCommFrame, IdentificationAndProgramModeFrames)
{
    // "00" + "QDV" add up to 331, modulo 256 75 = 4B.
    EXPECT_EQ(BuildCommFrame("00", "QDV"), ">00QDV4B\r");
    EXPECT_EQ(BuildCommFrame("00", "EPM"), ">00EPM42\r");
    EXPECT_EQ(BuildCommFrame("00", "XPM"), ">00XPM55\r");
    EXPECT_EQ(BuildCommFrame("00", "QRG09"), ">00QRG09" + FrameChecksum("00QRG09") + "\r");
}

TEST(BuildCommFrame, ChecksumIsAlwaysTwoUpperCaseDigits)
{
    EXPECT_EQ(FrameChecksum(""), "00");
    EXPECT_EQ(BuildCommFrame("", ""), ">00\r");
    // 48 + 48 + 65 + 100 = 261, modulo 256 5: a leading "0".
    EXPECT_EQ(BuildCommFrame("00", "Ad"), ">00Ad05\r");
    // 255 + 1 wraps to 0; 0xFA is written in upper case.
    EXPECT_EQ(FrameChecksum("\xFF\x01"), "00");
    EXPECT_EQ(FrameChecksum("\xFA"), "FA");
}

TEST(BuildCommFrame, BytesStayBytes)
{
    const std::string data = "LRG00\0\0\x81\xFF E"s;
    const std::string frame = BuildCommFrame("00", data);
    ASSERT_EQ(frame.size(), 1 + 2 + data.size() + 2 + 1);
    EXPECT_EQ(frame.substr(3, data.size()), data);
    unsigned sum = '0' + '0';
    for (unsigned char c : data)
        sum += c;
    static const char* hex = "0123456789ABCDEF";
    EXPECT_EQ(frame.substr(3 + data.size(), 2), std::string({hex[(sum >> 4) & 15], hex[sum & 15]}));
}

TEST(CalcChecksum, PositionsAreOneBasedAndClamped)
{
    EXPECT_EQ(CalcChecksum(">00QDV4B\r", 6, 2), "4B");
    EXPECT_EQ(CalcChecksum("abc", 1, 2), "00");     // last before first: nothing
    EXPECT_EQ(CalcChecksum("abc", 99, 3), FrameChecksum("c"));
    EXPECT_EQ(CalcChecksum("abc", 2, -5), FrameChecksum("ab"));
}

TEST(Escaping, PointAndGreaterTravelAsControlCharacters)
{
    EXPECT_EQ(EscapeCommData(""), "");
    EXPECT_EQ(UnescapeCommData(""), "");
    EXPECT_EQ(EscapeCommData("1.5>x"), "1\x11" "5\x12x");
    EXPECT_EQ(UnescapeCommData("1\x11" "5\x12x"), "1.5>x");
    const std::string bytes = "\0.\x81>\xFF\x11"s;
    EXPECT_EQ(UnescapeCommData(EscapeCommData(bytes)), "\0.\x81>\xFF."s);
}

TEST(Escaping, FrameChecksumCoversTheEscapedBytes)
{
    const std::string command = "LMP" + EscapeCommData("ON.");
    const std::string frame = BuildCommFrame("00", command);
    EXPECT_EQ(frame.find('.'), std::string::npos);
    EXPECT_EQ(frame.substr(frame.size() - 3, 2), FrameChecksum("00LMPON\x11"));
    EXPECT_NE(FrameChecksum("00LMPON\x11"), FrameChecksum("00LMPON."));
}

// A whole frame's parts, read in one place: its command (mnemonic and data, escaped as it travels) and its checksum.
// A command given as it is stays itself and has no checksum.
TEST(FrameParts, TheCommandAndTheChecksumOfAWholeFrame)
{
    struct Case {
        std::string text;
        std::string command;
        std::string checksum;
    };
    const std::string escaped = std::string("LRG04") + CommEscapedPoint + "12";
    const Case cases[] = {
        {BuildCommFrame("00", "QDV"), "QDV", "4B"},
        {BuildCommFrame("00", escaped), escaped, FrameChecksum("00" + escaped)},
        {BuildCommFrame("00", "QRG07"), "QRG07", FrameChecksum("00QRG07")},
        {"QRG07", "QRG07", ""},
        {">00QDV4B", "QDV4B", ""},  // no CR: no whole frame
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CommandOf(c.text), c.command);
        EXPECT_EQ(ChecksumOf(c.text), c.checksum);
    }
}
