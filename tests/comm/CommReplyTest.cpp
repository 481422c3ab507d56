#include "comm/CommFrame.h"
#include "comm/CommReply.h"
#include "support/UnitReply.h"

#include <gtest/gtest.h>

using namespace km391;
using km391::test::AckReply;
using namespace std::string_literals;

TEST(JudgeRxBuffer, Cases)
{
    struct Case {
        std::string rx;
        RxVerdict verdict;
    };
    const Case cases[] = {
        {"", RxVerdict::Incomplete},
        {"A00", RxVerdict::Incomplete},
        {"A00\rXY", RxVerdict::Incomplete},  // characters after the CR keep the reply open
        {"A00\r", RxVerdict::Acknowledged},  // no data, checksum "00"
        {"A\r", RxVerdict::Acknowledged},    // accepted without a test
        {"AX\r", RxVerdict::ChecksumMismatch},
        {AckReply("ZTR-C01-020"), RxVerdict::Acknowledged},
        {AckReply("ZTR-C01-021").substr(0, 12) + "00\r", RxVerdict::ChecksumMismatch},
        {"A" + "4b\r"s, RxVerdict::ChecksumMismatch},
        {"a00\r", RxVerdict::Finished},  // lower case is no acknowledgement
        {"N10\r", RxVerdict::Finished},
        {"\r", RxVerdict::Finished},
        {"?x\r", RxVerdict::Finished},
        {AckReply("\0\x81\xFF"s), RxVerdict::Acknowledged},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JudgeRxBuffer(c.rx), c.verdict) << "rx: " << c.rx;
}

// A buffer is judged once a read leaves it ending with CR, and then only its first reply: two replies read
// in one go are two replies.
TEST(FirstCompleteReply, Cases)
{
    const std::string late = AckReply("0112");
    const std::string status = AckReply("ZTR-C01-020");
    struct Case {
        std::string rx;
        std::string reply;
    };
    const Case cases[] = {
        {"", ""},
        {"A00", ""},
        {"A00\rXY", ""},  // characters after the CR keep the buffer open
        {"A00\r", "A00\r"},
        {late + status, late},
        {late + status.substr(0, 5), ""},
        {"\r\r", "\r"},
        {"N10\rA00\r", "N10\r"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstCompleteReply(c.rx), c.reply) << "rx: " << c.rx;
        // Neither reply of two is judged with the other.
        if (!c.reply.empty() && c.reply.front() == 'A') {
            EXPECT_EQ(JudgeRxBuffer(FirstCompleteReply(c.rx)), RxVerdict::Acknowledged) << "rx: " << c.rx;
        }
    }
    EXPECT_EQ(JudgeRxBuffer(late + status), RxVerdict::ChecksumMismatch) << "the two judged as one";
}

TEST(TakeWholeReply, TakesOneReplyOffTheFrontAndLeavesTheRest)
{
    std::string rx = "A12\rN00\rA0";
    EXPECT_EQ(TakeWholeReply(rx), "A12\r");
    EXPECT_EQ(rx, "N00\rA0");
    EXPECT_EQ(TakeWholeReply(rx), "N00\r");
    EXPECT_EQ(rx, "A0");
    EXPECT_EQ(TakeWholeReply(rx), "");  // no CR: nothing whole
    EXPECT_EQ(rx, "A0");
    rx = "\r";
    EXPECT_EQ(TakeWholeReply(rx), "\r");
    EXPECT_EQ(rx, "");
}

TEST(JudgeRxBuffer, ReportsTheComputedChecksum)
{
    std::string sum;
    EXPECT_EQ(JudgeRxBuffer("AQ00\r", &sum), RxVerdict::ChecksumMismatch);
    EXPECT_EQ(sum, FrameChecksum("Q"));
}

TEST(ClassifyResponse, Cases)
{
    struct Case {
        std::string response;
        ResponseKind kind;
    };
    const Case cases[] = {
        {"\r", ResponseKind::Timeout},
        {"A00\r", ResponseKind::Acknowledgement},
        {AckReply("000000000"), ResponseKind::Acknowledgement},
        {"a00\r", ResponseKind::Retry},
        {"AZZ\r", ResponseKind::Retry},
        {"N10\r", ResponseKind::Refusal},
        {"n16\r", ResponseKind::Refusal},
        {"N00\r", ResponseKind::Retry},
        {"n00\r", ResponseKind::Retry},
        {"N1\r", ResponseKind::Retry},
        {"N100\r", ResponseKind::Retry},
        {"", ResponseKind::Retry},
        {"junk\r", ResponseKind::Retry},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyResponse(c.response), c.kind) << "response: " << c.response;
}

TEST(AcknowledgementData, OnlyFromAnAcknowledgement)
{
    EXPECT_EQ(AcknowledgementData(AckReply("123456789")), "123456789");
    EXPECT_EQ(AcknowledgementData("A00\r"), "");
    EXPECT_EQ(AcknowledgementData("A\r"), "");
    EXPECT_EQ(AcknowledgementData("\r"), "");
    EXPECT_EQ(AcknowledgementData(""), "");
    EXPECT_EQ(AcknowledgementData("a12303\r"), "");
}
