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
    // Two replies read in one go are two replies: each holds on its own, the two judged as one would not.
    const std::string late = AckReply("0112");
    const std::string status = AckReply("ZTR-C01-020");
    rx = late + status;
    EXPECT_EQ(JudgeRxBuffer(TakeWholeReply(rx)), RxVerdict::Acknowledged);
    EXPECT_EQ(JudgeRxBuffer(TakeWholeReply(rx)), RxVerdict::Acknowledged);
    EXPECT_EQ(JudgeRxBuffer(late + status), RxVerdict::ChecksumMismatch);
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
