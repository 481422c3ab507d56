// The reply bookkeeping alone: which reply answers a frame, and when the next frame may go out.
#include "comm/CommFrame.h"
#include "comm/CommandReplies.h"
#include "comm/ReplyBook.h"
#include "support/UnitReply.h"

#include <gtest/gtest.h>

using namespace km391;
using km391::test::AckReply;
using Role = ReplyBook::Role;
using namespace std::chrono_literals;

namespace {

class ReplyBookTest : public ::testing::Test {
protected:
    // A frame written at the time t (in reply intervals from the start).
    void write(double t) { book.frameWritten(at(t)); }
    static ReplyBook::Time at(double intervals)
    {
        return ReplyBook::Time{} + std::chrono::duration_cast<ReplyBook::Duration>(interval * intervals);
    }
    Role take(const std::string& reply) { return book.take(reply).role; }

    static constexpr std::chrono::duration<double, std::milli> interval{1000};
    ReplyBook book{1s};
    const std::string qdv = BuildCommFrame("00", "QDV");
    const std::string qcm = BuildCommFrame("00", "QCM");
    const std::string qrg = BuildCommFrame("00", "QRG05");
    const std::string epm = BuildCommFrame("00", "EPM");
    const std::string id = AckReply("ZTR-C01-020");
    const std::string record = AckReply("000000000");
};

} // namespace

// The first whole reply to any write of a frame answers it; the replies of its other writes are dropped, during
// the call and after it, before the next frame goes out.
TEST_F(ReplyBookTest, TheFirstReplyToAnyWriteAnswersAndTheOthersAreDroppedBeforeTheNextFrame)
{
    book.beginCall(qdv);
    write(0);
    book.timedOut(at(1));
    EXPECT_FALSE(book.mayWrite(at(1.5))) << "the first write may still be answered";
    book.settled(at(2));
    ASSERT_TRUE(book.mayWrite(at(2)));
    write(2);  // the resend
    EXPECT_EQ(take(id), Role::Answer) << "the first write's reply, late";
    EXPECT_EQ(book.owed(), 1);
    book.endCall();

    book.beginCall(qcm);
    EXPECT_FALSE(book.mayWrite(at(3.1))) << "the resend's reply is still owed";
    book.charactersCame(at(3.1));
    EXPECT_EQ(take(id), Role::Dropped) << "the resend's reply, before the next frame";
    EXPECT_TRUE(book.mayWrite(at(3.1)));
    write(3.1);
    EXPECT_EQ(take(record), Role::Answer);
    EXPECT_EQ(take(record), Role::Dropped) << "a second answer of the same write";
    book.endCall();
    EXPECT_EQ(book.owed(), 0);
}

// A reply owed that never comes holds the next frame back until the line has settled: one reply interval of
// quiet after the last time-out or character, or after the owed write's own time-out where none came (its
// exchange was reset first). Then it is forgotten.
TEST_F(ReplyBookTest, AnOwedReplyThatNeverComesHoldsTheNextFrameUntilTheLineSettles)
{
    struct Case {
        const char* name;
        double lastEvent;    // when the line last heard something
        bool character;      // a character, else a time-out
        double settledFrom;  // the first time the next frame may go
    };
    const Case cases[] = {
        {"reset before the time-out", -1, false, 2},
        {"after a time-out", 1, false, 2},
        {"a character after the time-out", 1.5, true, 2.5},
        {"a character long after", 3, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyBook fresh(1s);
        fresh.beginCall(qdv);
        fresh.frameWritten(at(0));
        if (c.lastEvent >= 0) {
            if (c.character)
                fresh.charactersCame(at(c.lastEvent));
            else
                fresh.timedOut(at(c.lastEvent));
        }
        fresh.endCall();
        fresh.beginCall(qcm);
        EXPECT_FALSE(fresh.mayWrite(at(c.settledFrom - 0.01)));
        EXPECT_EQ(fresh.quietStillNeeded(at(c.settledFrom - 0.25)), std::chrono::milliseconds(250));
        EXPECT_TRUE(fresh.mayWrite(at(c.settledFrom)));
        EXPECT_EQ(fresh.owed(), 0) << "forgotten: never taken for the new frame's";
        fresh.frameWritten(at(c.settledFrom));
        EXPECT_EQ(fresh.take(record).role, Role::Answer);
    }
}

// Within a call its writes stay owed, whatever the line does: a resend goes once the line has settled, and the
// replies of all its writes are dropped after the answer.
TEST_F(ReplyBookTest, ACallsOwnWritesStayOwedUntilTheyAreAnswered)
{
    book.beginCall(qrg);
    for (int w = 0; w < 4; ++w) {
        write(2 * w);
        book.timedOut(at(2 * w + 1));
        book.settled(at(2 * w + 2));
        EXPECT_TRUE(book.mayWrite(at(2 * w + 2)));
    }
    EXPECT_EQ(book.owed(), 4);
    const std::string rung = AckReply("04" + std::string(21, '0'));
    book.charactersCame(at(8.2));
    EXPECT_EQ(take(rung), Role::Answer) << "the first write's reply, after its three resends";
    book.endCall();
    book.beginCall(qrg);
    for (int r = 0; r < 3; ++r) {
        EXPECT_FALSE(book.mayWrite(at(8.5)));
        book.charactersCame(at(8.5));
        EXPECT_EQ(take(rung), Role::Dropped);
    }
    EXPECT_TRUE(book.mayWrite(at(8.5)));
}

// A reply the frame cannot have (another command's record) is never its answer, nor a reply to any of its
// writes: it ends the try as an unreadable reply, and the frame's own reply, coming after it, still answers it.
// Before the frame went out every reply is an earlier write's, of whatever kind.
TEST_F(ReplyBookTest, AReplyOfAnotherKindIsNeverTheAnswer)
{
    book.beginCall(epm);
    write(0);
    const ReplyBook::Taken other = book.take(id);
    EXPECT_EQ(other.role, Role::TrysReply);
    EXPECT_EQ(other.verdict, RxVerdict::NotForThisFrame);
    EXPECT_EQ(book.owed(), 1) << "it answered no write";
    EXPECT_FALSE(book.mayWrite(at(0.1))) << "the frame's own reply may still come";
    EXPECT_EQ(take("A00\r"), Role::Answer);
    book.endCall();

    book.beginCall(epm);
    write(1);
    book.endCall();
    book.beginCall(qcm);
    EXPECT_EQ(take("A00\r"), Role::Dropped) << "EPM's reply, before QCM went out";
    EXPECT_EQ(book.owed(), 0);
}

// What is no answer ends the try once: a refusal, an unknown reply, a checksum that fails. After it, only an
// answer counts; a try's reply never comes from an earlier frame.
TEST_F(ReplyBookTest, TheTrysReplyAndTheAnswer)
{
    book.beginCall(qcm);
    EXPECT_EQ(take(record), Role::Dropped) << "not yet written";
    write(0);
    const ReplyBook::Taken refused = book.take("N00\r");
    EXPECT_EQ(refused.role, Role::TrysReply);
    EXPECT_EQ(refused.verdict, RxVerdict::Finished);
    EXPECT_EQ(take("?\r"), Role::Dropped) << "the try has had its reply";
    EXPECT_TRUE(book.mayWrite(at(0.1)));
    write(0.1);
    const ReplyBook::Taken garbled = book.take("AX\r");
    EXPECT_EQ(garbled.role, Role::TrysReply);
    EXPECT_EQ(garbled.verdict, RxVerdict::ChecksumMismatch);
    write(0.2);
    book.tryEnded();  // a line event stood for its reply
    EXPECT_EQ(take("N00\r"), Role::Dropped);
    EXPECT_EQ(take(record), Role::Answer) << "an answer to any of the call's writes, between its tries";
}

// Nothing owed: a frame goes at once, whatever happened on the line.
TEST_F(ReplyBookTest, APromptUnitNeverWaits)
{
    for (int n = 0; n < 3; ++n) {
        book.beginCall(qdv);
        EXPECT_TRUE(book.mayWrite(at(n * 0.01)));
        write(n * 0.01);
        book.charactersCame(at(n * 0.01 + 0.005));
        EXPECT_EQ(take(id), Role::Answer);
        book.endCall();
    }
    EXPECT_EQ(book.owed(), 0);
    book.beginCall(qdv);
    EXPECT_TRUE(book.mayWrite(at(0.03)));
}

TEST(CanAnswer, EachCommandByTheDataOfItsAcknowledgement)
{
    struct Case {
        const char* command;
        std::string reply;
        bool answers;
    };
    const Case cases[] = {
        {"EPM", "A00\r", true},
        {"EPM", "A\r", true},
        {"EPM", AckReply("ZTR-C01-020"), false},
        {"LRG04", "A00\r", true},
        {"LCM000000000", AckReply("000000000"), false},
        {"QCM", AckReply("000000000"), true},
        {"QCM", AckReply("00000000"), false},
        {"QCM", "A00\r", false},
        {"QLC", AckReply(std::string(32, '0')), true},
        {"QLC", AckReply(std::string(48, '0')), false},
        {"QRG05", AckReply("04" + std::string(21, '0')), true},
        {"QMS03", AckReply("03" + std::string(24, '\x11')), true},  // escaped: one character each
        {"QDV", AckReply("ZTR-C01-020"), true},
        {"QDV", AckReply("ZNTA"), true},
        {"QDV", "A00\r", false},
        {"QLV", AckReply(std::string(139, '0')), true},
        {"QLV", AckReply(std::string(127, '0')), true},
        {"QLV", AckReply(std::string(80, '0')), false},
        {"QCM", "N05\r", true},   // a refusal answers any command
        {"QCM", "?\r", true},     // judged as it is: an unknown reply
        {"QZZ", AckReply("ANY"), true},  // a command the program does not know
        {"", AckReply("ANY"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.reply);
        EXPECT_EQ(CanAnswer(BuildCommFrame("00", c.command), c.reply), c.answers);
        EXPECT_EQ(JudgeReplyTo(BuildCommFrame("00", c.command), c.reply) == RxVerdict::NotForThisFrame, !c.answers);
    }
}
