// The reply bookkeeping alone: which reply answers a frame, and when the next frame may go out.
#include "comm/CommFrame.h"
#include "comm/CommandReplies.h"
#include "comm/RecordsLadderFunctions.h"
#include "comm/RecordsRung.h"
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
    // A frame written at the time t (in reply intervals from the start), at the line's settings tag.
    void write(double t, const std::string& tag = {}) { book.frameWritten(at(t), tag); }
    static ReplyBook::Time at(double intervals)
    {
        return ReplyBook::Time{} + std::chrono::duration_cast<ReplyBook::Duration>(interval * intervals);
    }
    // A whole reply whose first character came at the time t.
    Role take(const std::string& reply, double t) { return book.take(reply, at(t)).role; }
    // A frame written once at t, its reply never taken.
    static void Unanswered(ReplyBook& b, const std::string& frame, double t)
    {
        b.beginCall(frame);
        b.frameWritten(at(t));
        b.endCall();
    }
    // A frame that goes as the line is judged settled at t (every earlier write owed is given up on), and the role of
    // its reply, at replyAt. The call goes on.
    static Role GoesAtTheSettle(ReplyBook& b, const std::string& frame, double t, const std::string& reply,
                                double replyAt, ReplyBook::Pace pace = ReplyBook::Pace::WhenSettled)
    {
        b.beginCall(frame, pace);
        b.settled(at(t));
        EXPECT_TRUE(b.mayWrite(at(t)));
        b.frameWritten(at(t));
        b.frameLeft(at(t));
        return b.take(reply, at(replyAt)).role;
    }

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
// the call and after it, before the next frame goes out. A resend asks nothing of the line: it goes at the
// time-out.
TEST_F(ReplyBookTest, TheFirstReplyToAnyWriteAnswersAndTheOthersAreDroppedBeforeTheNextFrame)
{
    book.beginCall(qdv);
    write(0);
    book.timedOut(at(1));
    write(1);  // the resend, at once
    book.charactersCame(at(1.2));
    EXPECT_EQ(take(id, 1.2), Role::Answer) << "the first write's reply, late";
    EXPECT_EQ(book.owed(), 1);
    book.endCall();

    book.beginCall(qcm);
    EXPECT_FALSE(book.mayWrite(at(1.3))) << "the resend's reply is still owed";
    book.charactersCame(at(1.4));
    EXPECT_EQ(take(id, 1.4), Role::Dropped) << "the resend's reply, before the next frame";
    EXPECT_TRUE(book.mayWrite(at(1.4)));
    write(1.4);
    EXPECT_EQ(take(record, 1.45), Role::Answer);
    EXPECT_EQ(take(record, 1.5), Role::Dropped) << "a second answer of the same write";
    book.endCall();
    EXPECT_EQ(book.owed(), 0);
}

// A reply owed that never comes holds the next frame back until the line has settled: one reply interval after the
// last time-out, or after the owed write's own time-out where none came (its exchange was reset first).
// Characters hold it on, by at most one reply interval more: a line that never goes quiet cannot hold a frame back
// for longer. Then the owed reply is forgotten.
TEST_F(ReplyBookTest, AnOwedReplyThatNeverComesHoldsTheNextFrameUntilTheLineSettles)
{
    struct Case {
        const char* name;
        double timeOut;                  // when the write timed out (-1: reset before it)
        std::vector<double> characters;  // when characters came
        double settledFrom;              // the first time the next frame may go
    };
    std::vector<double> noise;  // a few bytes every twentieth of an interval, without end
    for (int n = 1; n < 200; ++n)
        noise.push_back(1 + n * 0.05);
    const Case cases[] = {
        {"reset before the time-out", -1, {}, 2},
        {"after a time-out", 1, {}, 2},
        {"a character after the time-out", 1, {1.5}, 2.5},
        {"a character late in the settle", 1, {1.9}, 2.9},
        {"a character long after", 1, {2.5}, 3},
        {"a line that never goes quiet", 1, noise, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyBook fresh(1s);
        fresh.beginCall(qdv);
        fresh.frameWritten(at(0));
        if (c.timeOut >= 0)
            fresh.timedOut(at(c.timeOut));
        fresh.endCall();
        fresh.beginCall(qcm);
        const double justBefore = c.settledFrom - 0.01;
        for (const double t : c.characters)
            if (t < justBefore)
                fresh.charactersCame(at(t));
        EXPECT_FALSE(fresh.mayWrite(at(justBefore)));
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(fresh.quietStillNeeded(at(justBefore))),
                  std::chrono::milliseconds(10));
        for (const double t : c.characters)
            if (t >= justBefore && t <= c.settledFrom)
                fresh.charactersCame(at(t));
        EXPECT_TRUE(fresh.mayWrite(at(c.settledFrom)));
        EXPECT_EQ(fresh.owed(), 0) << "forgotten: never taken for the new frame's";
        fresh.frameWritten(at(c.settledFrom));
        EXPECT_EQ(fresh.take(record, at(c.settledFrom)).role, Role::Answer);
    }
}

// Within a call its writes stay owed, whatever the line does: the resends go a reply interval apart, and the
// replies of all its writes are dropped after the answer.
TEST_F(ReplyBookTest, ACallsOwnWritesStayOwedUntilTheyAreAnswered)
{
    book.beginCall(qrg);
    for (int w = 0; w < 4; ++w) {
        write(w);
        book.timedOut(at(w + 1));
    }
    EXPECT_EQ(book.owed(), 4);
    const std::string rung = AckReply("04" + std::string(21, '0'));
    book.charactersCame(at(4.2));
    EXPECT_EQ(take(rung, 4.2), Role::Answer) << "the first write's reply, after its three resends";
    book.endCall();
    book.beginCall(qrg);
    for (int r = 0; r < 3; ++r) {
        EXPECT_FALSE(book.mayWrite(at(4.5)));
        book.charactersCame(at(4.5));
        EXPECT_EQ(take(rung, 4.5), Role::Dropped);
    }
    EXPECT_TRUE(book.mayWrite(at(4.5))) << "every reply came: nothing to wait for";
}

// A reply the frame cannot have (another command's record) is never its answer; it ends the try as an unreadable
// reply. It still answers a write: the unit answers each frame it reads with one reply, and no frame went out
// while an earlier write could still be answered, so it is the answer of one of the frame's own writes gone
// wrong. The try again then goes at once, and whichever of the frame's replies comes first answers it. Before
// the frame went out every reply is an earlier write's, of whatever kind.
TEST_F(ReplyBookTest, AReplyOfAnotherKindIsNeverTheAnswerButAnswersAWrite)
{
    book.beginCall(epm);
    write(0);
    const ReplyBook::Taken other = book.take(id, at(0.1));
    EXPECT_EQ(other.role, Role::TrysReply);
    EXPECT_EQ(other.verdict, RxVerdict::NotForThisFrame);
    EXPECT_EQ(book.owed(), 0);
    EXPECT_TRUE(book.mayWrite(at(0.1))) << "nothing is owed: the try again goes at once";
    write(0.1);
    EXPECT_EQ(take("A00\r", 0.15), Role::Answer);
    book.endCall();

    book.beginCall(epm);
    write(1);
    book.endCall();
    book.beginCall(qcm);
    EXPECT_EQ(take("A00\r", 1.1), Role::Dropped) << "EPM's reply, before QCM went out";
    EXPECT_EQ(book.owed(), 0);
}

// What is no answer ends the try once: a refusal, an unknown reply, a checksum that fails. After it, only an
// answer counts; a try's reply never comes from an earlier frame.
TEST_F(ReplyBookTest, TheTrysReplyAndTheAnswer)
{
    book.beginCall(qcm);
    EXPECT_EQ(take(record, 0), Role::Dropped) << "not yet written";
    write(0);
    const ReplyBook::Taken refused = book.take("N00\r", at(0.05));
    EXPECT_EQ(refused.role, Role::TrysReply);
    EXPECT_EQ(refused.verdict, RxVerdict::Finished);
    EXPECT_EQ(take("?\r", 0.06), Role::Dropped) << "the try has had its reply";
    EXPECT_TRUE(book.mayWrite(at(0.1)));
    write(0.1);
    const ReplyBook::Taken garbled = book.take("AX\r", at(0.15));
    EXPECT_EQ(garbled.role, Role::TrysReply);
    EXPECT_EQ(garbled.verdict, RxVerdict::ChecksumMismatch);
    write(0.2);
    book.tryEnded();  // a line event stood for its reply
    EXPECT_EQ(take("N00\r", 0.25), Role::Dropped);
    EXPECT_EQ(take(record, 0.3), Role::Answer) << "an answer to any of the call's writes, between its tries";
}

// Nothing owed: a frame goes at once, whatever happened on the line.
TEST_F(ReplyBookTest, APromptUnitNeverWaits)
{
    for (int n = 0; n < 3; ++n) {
        book.beginCall(qdv);
        EXPECT_TRUE(book.mayWrite(at(n * 0.01)));
        write(n * 0.01);
        book.charactersCame(at(n * 0.01 + 0.005));
        EXPECT_EQ(take(id, n * 0.01 + 0.005), Role::Answer);
        book.endCall();
    }
    EXPECT_EQ(book.owed(), 0);
    book.beginCall(qdv);
    EXPECT_TRUE(book.mayWrite(at(0.03)));
}

// A probe goes out at once, a second after the one before, while that one may still be answered: its answer names
// the tags of the writes whose reply it may be: its own, and the earlier writes a reply could still begin for
// (less than a reply interval and a settle time after they left the port), and only those. An answer that comes
// before the probe went out is a probe's answer too, one of the earlier writes'; before an ordinary frame it is
// dropped.
TEST_F(ReplyBookTest, AProbesAnswerNamesTheWritesItMayBeFrom)
{
    struct Case {
        const char* name;
        double began;                // when the answer began; the last probe went out at 2 (when written)
        bool lastWritten;            // the last probe had gone out
        ReplyBook::Pace pace;        // of the last call
        Role role;
        std::vector<std::string> mayBeFrom;
    };
    const std::string e = "9600,E,7,1", o = "9600,O,7,1";
    const Case cases[] = {
        {"while the probe before may still be answered", 2.5, true, ReplyBook::Pace::Probe, Role::Answer, {e, o}},
        {"just before its window closes", 2.99, true, ReplyBook::Pace::Probe, Role::Answer, {e, o}},
        {"once it closed", 3.0, true, ReplyBook::Pace::Probe, Role::Answer, {o}},
        {"before the probe went out", 2.0, false, ReplyBook::Pace::Probe, Role::Answer, {e}},
        {"before an ordinary frame went out", 2.0, false, ReplyBook::Pace::WhenSettled, Role::Dropped, {e}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyBook fresh(1s);
        const std::vector<std::string> probes = {"19200,N,8,1", e};
        for (std::size_t n = 0; n < probes.size(); ++n) {
            fresh.beginCall(qdv, ReplyBook::Pace::Probe);
            fresh.frameWritten(at(static_cast<double>(n)), probes[n]);
            fresh.timedOut(at(static_cast<double>(n + 1)));
            fresh.endCall();
        }
        fresh.beginCall(qdv, c.pace);
        if (c.lastWritten)
            fresh.frameWritten(at(2), o);
        const ReplyBook::Taken taken = fresh.take(id, at(c.began));
        EXPECT_EQ(taken.role, c.role);
        EXPECT_EQ(taken.mayBeFrom, c.mayBeFrom);
    }
}

// A probe waits for the replies other frames still owe, as every frame does, and drops them as they come: a
// record left by the ladder monitor's last poll is never taken for the unit's identification.
TEST_F(ReplyBookTest, AProbeWaitsForAndDropsTheRepliesOtherFramesOwe)
{
    book.beginCall(BuildCommFrame("00", "QLV"));
    write(0, "19200,E,7,1");
    book.endCall();
    book.beginCall(qdv, ReplyBook::Pace::Probe);
    EXPECT_FALSE(book.mayWrite(at(0.5)));
    EXPECT_EQ(take(AckReply(std::string(127, '0')), 0.6), Role::Dropped);
    EXPECT_TRUE(book.mayWrite(at(0.6)));
    write(0.6, "19200,E,7,1");
    book.timedOut(at(1.6));
    book.endCall();
    book.beginCall(qdv, ReplyBook::Pace::Probe);
    EXPECT_TRUE(book.mayWrite(at(1.6))) << "an earlier probe holds no probe back";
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
        {"QDV", AckReply(std::string(40, '0')), false},  // a record: an identification begins with its series' letters
        {"QDV", AckReply("0ZTR-C01-020"), false},
        {"QLV", AckReply(std::string(139, '0')), true},
        {"QLV", AckReply(std::string(127, '0')), true},
        {"QLV", AckReply(std::string(126, '0')), false},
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

// Every load the program sends, and EPM and XPM, are answered by an acknowledgement without data: one with data
// (another command's record) is never their answer.
TEST(CanAnswer, EveryLoadByAnAcknowledgementWithoutData)
{
    for (const char* load : {"EPM", "XPM", "LCM", "LMP", "LHP", "LIN", "LOT", "LAO", "LRG", "LLA", "LLC", "LLR",
                             "LLT", "LMS", "LPS"}) {
        SCOPED_TRACE(load);
        const std::string frame = BuildCommFrame("00", std::string(load) + "0000");
        EXPECT_TRUE(CanAnswer(frame, "A00\r"));
        EXPECT_FALSE(CanAnswer(frame, AckReply("0")));
        EXPECT_FALSE(CanAnswer(frame, AckReply("000000000")));
    }
}

// A frame that makes sure goes as soon as the earlier probe the answer may be from can no longer be answered, not
// waiting for the newest probe (it makes sure at the newest's setting first). Its answer tells where the unit is:
// the writes at another baud rate are never answered and go, and the next frame goes at once, unless the answer may
// have been a late reply of a probe the unit heard (at its settings, or at its baud rate with another parity, which a
// unit that ignores parity errors hears): then the frame's own reply may still be owed, and the next frame waits for
// it. An ordinary frame after the probe's answer waits for every probe.
TEST_F(ReplyBookTest, AFrameThatMakesSureWaitsForTheEarlierProbesAndItsAnswerFreesWhatCannotBeAnswered)
{
    const std::string e = "19200,E,7,1", e9600 = "9600,E,7,1", o = "9600,O,7,1";
    // A probe at `first`, unanswered, and one at o a second later, whose answer comes at once.
    const auto probed = [&](ReplyBook& fresh, const std::string& first) {
        fresh.beginCall(qdv, ReplyBook::Pace::Probe);
        fresh.frameWritten(at(0), first);
        fresh.timedOut(at(1));
        fresh.endCall();
        fresh.beginCall(qdv, ReplyBook::Pace::Probe);
        fresh.frameWritten(at(1), o);
        const ReplyBook::Taken answer = fresh.take(id, at(1.05));
        EXPECT_EQ(answer.role, Role::Answer);
        EXPECT_EQ(answer.mayBeFrom, (std::vector<std::string>{first, o}));
        fresh.endCall();
    };
    // The frame that makes sure, at o, written at 2 and answered at `answered`; what is still owed after it.
    const auto madeSure = [&](ReplyBook& fresh, double answered) {
        fresh.beginCall(qdv, ReplyBook::Pace::Confirm);
        EXPECT_TRUE(fresh.mayWrite(at(2)));
        fresh.frameWritten(at(2), o);
        EXPECT_EQ(fresh.take(id, at(answered)).role, Role::Answer);
        fresh.endCall();
        return fresh.owed();
    };
    {
        SCOPED_TRACE("made sure: the first probe at another baud rate, never heard");
        ReplyBook fresh(1s);
        probed(fresh, e);
        fresh.beginCall(qdv, ReplyBook::Pace::Confirm);
        EXPECT_FALSE(fresh.nothingOwed());
        EXPECT_FALSE(fresh.mayWrite(at(1.99))) << "the earlier probe may still be answered";
        EXPECT_TRUE(fresh.mayWrite(at(2))) << "the newest probe holds it back no longer";
        fresh.frameWritten(at(2), o);
        EXPECT_EQ(fresh.take(id, at(2.06)).role, Role::Answer);
        fresh.endCall();
        EXPECT_EQ(fresh.owed(), 0) << "the reply booked to the first probe was the second's, and this one the frame's";
        fresh.beginCall(qcm);
        EXPECT_TRUE(fresh.nothingOwed()) << "the caller's frame at once";
    }
    // The frame that makes sure is answered, and its own reply may still come: the caller's frame waits for it, and
    // goes as it has come.
    struct StillOwed {
        const char* name;
        std::string first;  // the first probe's settings
        double answered;
        double ownReply;
    };
    const StillOwed stillOwed[] = {
        // At the baud rate of the first probe, which a unit may hear whatever its parity: the answer may be the first
        // probe's, late, and the frame's the second probe's.
        {"made sure at the first probe's baud rate", e9600, 2.06, 3.08},
        // Two probes at one setting: the answer is the first's, late, and the newest's reply is still owed as the
        // frame that makes sure goes (it does not wait for the newest probe).
        {"answered by the newest probe's reply", o, 2.1, 2.3},
    };
    for (const StillOwed& c : stillOwed) {
        SCOPED_TRACE(c.name);
        ReplyBook fresh(1s);
        probed(fresh, c.first);
        EXPECT_EQ(madeSure(fresh, c.answered), 1);
        fresh.beginCall(qcm);
        EXPECT_FALSE(fresh.mayWrite(at(c.answered + 0.01))) << "the caller's frame waits for it";
        EXPECT_EQ(fresh.take(id, at(c.ownReply)).role, Role::Dropped);
        EXPECT_TRUE(fresh.mayWrite(at(c.ownReply))) << "and goes as it has come";
    }
    {
        SCOPED_TRACE("probes still owed as the answer comes: at another baud rate, and at another parity");
        // A unit that ignores parity errors may still answer the probe at 9600,E; nothing at 19200 is heard.
        ReplyBook fresh(1s);
        probed(fresh, e);
        for (const std::string& other : {e9600, e}) {
            fresh.beginCall(qdv, ReplyBook::Pace::Probe);
            fresh.frameWritten(at(1.5), other);
            fresh.endCall();
        }
        EXPECT_EQ(madeSure(fresh, 2.06), 1) << "a reply is still owed at 9600 (the unit may have heard 9600,E), none at 19200";
        fresh.beginCall(qcm);
        EXPECT_FALSE(fresh.mayWrite(at(2.1)));
    }
    {
        SCOPED_TRACE("a late reply before it went");
        ReplyBook fresh(1s);
        probed(fresh, e);
        fresh.beginCall(qdv, ReplyBook::Pace::Confirm);
        EXPECT_EQ(fresh.take(id, at(1.5)).role, Role::Dropped);
    }
    {
        SCOPED_TRACE("not made sure");
        // The second probe's reply may still come the unit's pace and a settle after the reply before it.
        ReplyBook fresh(1s);
        probed(fresh, e);
        fresh.beginCall(qcm);
        EXPECT_FALSE(fresh.mayWrite(at(1.05)));
        EXPECT_FALSE(fresh.mayWrite(at(3.04)));
        EXPECT_TRUE(fresh.mayWrite(at(3.05)));
    }
}

// Characters that came at the very moment the line was judged settled are behind the judgement: they hold no new
// wait (a line talking at the timer's own pace would otherwise hold a frame back for ever). Later ones hold the
// wait on, within its bound.
TEST_F(ReplyBookTest, CharactersAsTheLineIsJudgedSettledHoldNoNewWait)
{
    for (const double heard : {2.0, 2.01}) {
        SCOPED_TRACE(heard);
        ReplyBook fresh(1s);
        fresh.beginCall(qdv);
        fresh.frameWritten(at(0));
        fresh.timedOut(at(1));
        fresh.endCall();
        fresh.beginCall(qcm);
        EXPECT_FALSE(fresh.mayWrite(at(1.5)));
        fresh.charactersCame(at(heard));
        fresh.settled(at(2));
        EXPECT_EQ(fresh.mayWrite(at(heard)), heard == 2.0);
    }
}

// What has come of a reply, before its CR, can still become the frame's reply only while it begins as a reply does and
// is shorter than the longest the frame can have: noise on the line is no reply begun.
TEST(ReplyFinish, OnlyWhatBeginsAsAReplyIsOne)
{
    struct Case {
        const char* command;
        std::string buffered;
        bool mayBecome;
    };
    const Case cases[] = {
        {"QCM", "A0000", true},          {"QCM", "A00000000000", true},   {"QCM", "A000000000000", false},
        {"QCM", "N0", true},             {"QCM", "N05", true},            {"QCM", "N055", false},
        {"EPM", "a0", true},             {"QDV", "AZTR-C01", true},       {"QDV", std::string(256, 'A'), false},
        {"QDV", "~#~", false},           {"QDV", "?", false},             {"QDV", "\nA00", false},
        {"QDV", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " after " + c.buffered);
        ReplyBook book(1s);
        book.beginCall(BuildCommFrame("00", c.command));
        EXPECT_EQ(book.mayBecomeItsReply(c.buffered), c.mayBecome);
    }
}

// A record that names another entry than the frame's is an earlier write's: one the count owes first, or one it gave up
// on. It is set aside and the frame waits on for its own record; with no such write, it is the frame's reply as it
// stands (the receive run reads the entry it names and fails).
TEST_F(ReplyBookTest, ARecordOfAnotherEntryIsAnEarlierWritesReply)
{
    const auto rung = [](int n) {
        const std::string index = (n < 10 ? "0" : "") + std::to_string(n);
        return AckReply(index + std::string(LDRungRecordLength - index.size(), '0'));
    };
    // Rung 4's query, sent again at its time-out and answered by its first write late: the resend's reply is owed.
    book.beginCall(BuildCommFrame("00", "QRG04"));
    write(0);
    book.frameLeft(at(0));
    book.timedOut(at(1));
    write(1);
    book.frameLeft(at(1));
    EXPECT_EQ(take(rung(4), 1.05), Role::Answer);
    book.endCall();
    // Rung 5's query waits for it, gives up on it at its bound, and goes.
    book.beginCall(BuildCommFrame("00", "QRG05"));
    EXPECT_FALSE(book.mayWrite(at(2)));
    book.settled(at(4));
    ASSERT_TRUE(book.mayWrite(at(4)));
    write(4);
    book.frameLeft(at(4));
    EXPECT_EQ(take(rung(4), 4.2), Role::Dropped) << "rung 4's record, for the write given up on";
    EXPECT_EQ(book.owed(), 1) << "rung 5's write is still owed";
    EXPECT_EQ(take(rung(5), 4.3), Role::Answer);
    book.endCall();
    EXPECT_FALSE(book.slipSeen());

    // No earlier write it can be: the frame's reply, whatever it names.
    book.beginCall(BuildCommFrame("00", "QRG06"));
    ASSERT_TRUE(book.mayWrite(at(5)));
    write(5);
    EXPECT_EQ(take(rung(9), 5.1), Role::Answer);
}

// The unit's pace is learnt only from a reply surely of one write: the only write owed when it began, none given up on
// before it. A reply booked to the first of a frame's copies may be a later copy's, and teaches nothing. It is never
// more than four intervals, and a run (startCounting: the check) begins without it: the next run keeps the second.
TEST_F(ReplyBookTest, TheUnitsPaceIsLearntOnlyFromASureReplyAndBelongsToItsRun)
{
    const auto exchange = [&](ReplyBook& fresh, double from, std::vector<double> writes, double replyAt) {
        fresh.beginCall(qcm);
        for (const double t : writes)
            fresh.frameWritten(at(from + t));
        EXPECT_EQ(fresh.take(record, at(from + replyAt)).role, Role::Answer);
        fresh.endCall();
    };
    struct Case {
        const char* name;
        std::vector<double> writes;  // of the one frame, from its first
        double replyAt;
        double pace;                 // in intervals, after the reply
    };
    const Case cases[] = {
        {"one write, answered at 1.6", {0}, 1.6, 1.6},
        {"three writes, answered 2.05 after the first", {0, 1, 2}, 2.05, 1},
        {"one write, answered at 6.5", {0}, 6.5, 4},
        {"one write, answered within the second", {0}, 0.3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyBook fresh(1s);
        exchange(fresh, 0, c.writes, c.replyAt);
        EXPECT_EQ(fresh.unitPace(), std::chrono::duration_cast<ReplyBook::Duration>(interval * c.pace));
        fresh.startCounting();
        EXPECT_EQ(fresh.unitPace(), 1s) << "the next run begins at the second";
    }
    {
        SCOPED_TRACE("a write given up on before it");
        ReplyBook fresh(1s);
        Unanswered(fresh, qcm, 0);
        EXPECT_EQ(GoesAtTheSettle(fresh, qcm, 3, record, 4.5), Role::Answer);
        EXPECT_EQ(fresh.unitPace(), 1s) << "the reply may have been the write's given up on";
    }
}

// The unit answers in order. A reply the oldest owed write cannot have (a record of another kind or entry) is a write's
// given up on that can have it, else a later owed write's: the writes before that one are not answered, and go. A reply
// of the frame's own that no write given up on can have tells that theirs are not coming either.
TEST_F(ReplyBookTest, AReplyIsTheFirstWritesInOrderThatCanHaveIt)
{
    const auto rung = [](int n) { return AckReply("0" + std::to_string(n) + std::string(LDRungRecordLength - 2, '0')); };
    const std::string qlt = BuildCommFrame("00", "QLT");
    const std::string qlt_record = AckReply(std::string(LDTimersRecordLength, '0'));
    for (const bool checkFirst : {true, false}) {
        SCOPED_TRACE(checkFirst ? "a record for the write given up on, while a probe is owed"
                                : "the same, the write given up on before the check began");
        // A query answered too late for its one interval (Manual Comm), given up on as the next frame goes: the
        // check's probe, or another query before the check; the check's start forgets none of them.
        ReplyBook fresh(1s);
        Unanswered(fresh, qlt, 0);
        if (!checkFirst) {
            EXPECT_EQ(GoesAtTheSettle(fresh, qlt, 2, qlt_record, 2.1), Role::Answer);
            fresh.endCall();
        }
        fresh.startCounting();
        EXPECT_EQ(GoesAtTheSettle(fresh, qdv, 2.2, qlt_record, 3.9, ReplyBook::Pace::Probe), Role::Dropped)
            << "the timers record, 3.9 late";
        EXPECT_EQ(fresh.owed(), 1) << "the probe's reply is still to come";
        EXPECT_EQ(fresh.take(id, at(3.95)).role, Role::Answer);
        fresh.endCall();
        EXPECT_FALSE(fresh.slipSeen());
    }
    {
        SCOPED_TRACE("a write given up on long ago");
        // Its reply is no longer coming four intervals and a settle after it: it answers nothing, and the end of a
        // transfer long after does not wait for it.
        ReplyBook fresh(1s);
        Unanswered(fresh, qcm, 0);
        for (int n = 2; n <= 9; ++n) {
            EXPECT_EQ(GoesAtTheSettle(fresh, qcm, n, record, n + 0.1), Role::Answer);
            fresh.endCall();
        }
        fresh.beginFinalWait(at(9.2));
        EXPECT_EQ(fresh.finalWaitLeft(at(9.2)), ReplyBook::Duration::zero());
    }
    {
        SCOPED_TRACE("a later write's record");
        // Rung 4's query was sent again; the copy is owed when rung 5's query goes (a frame that makes sure need not
        // wait for it). Rung 5's record comes: the copy is not answered.
        ReplyBook fresh(1s);
        fresh.beginCall(BuildCommFrame("00", "QRG04"));
        fresh.frameWritten(at(0));
        fresh.frameWritten(at(1));
        EXPECT_EQ(fresh.take(rung(4), at(1.2)).role, Role::Answer);
        fresh.endCall();
        fresh.beginCall(BuildCommFrame("00", "QRG05"), ReplyBook::Pace::Confirm);
        fresh.frameWritten(at(1.3));
        EXPECT_EQ(fresh.owed(), 2);
        EXPECT_EQ(fresh.take(rung(5), at(1.4)).role, Role::Answer);
        EXPECT_EQ(fresh.owed(), 0);
        fresh.endCall();
    }
    {
        SCOPED_TRACE("the frame's own reply, which no write given up on can have");
        ReplyBook fresh(1s);
        Unanswered(fresh, qdv, 0);
        EXPECT_EQ(GoesAtTheSettle(fresh, epm, 2, "A00\r", 2.1), Role::Answer);
        fresh.endCall();
        fresh.beginFinalWait(at(2.2));
        EXPECT_EQ(fresh.finalWaitLeft(at(2.2)), ReplyBook::Duration::zero()) << "the identification is not coming";
    }
}

// Every write owes one reply: a reply no write owes, and none given up on can have, is a slip; at a transfer's end any
// reply is one (the unit still answering frames the count took as answered).
TEST_F(ReplyBookTest, AReplyNoWriteOwesIsASlip)
{
    struct Case {
        const char* name;
        bool givenUp;     // a write of the identification was given up on
        bool finalWait;   // the reply comes during the end's wait
        std::string reply;
        bool slip;
    };
    const Case cases[] = {
        {"nothing owed", false, false, record, true},
        {"the write's given up on", true, false, id, false},
        {"one it cannot have", true, false, record, true},
        {"at the end", true, true, id, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyBook fresh(1s);
        fresh.startCounting();
        if (c.givenUp) {
            Unanswered(fresh, qdv, 0);
            fresh.beginCall(qcm);
            fresh.settled(at(2));
            ASSERT_TRUE(fresh.mayWrite(at(2)));  // the identification is given up on; no frame goes
            fresh.endCall();
        }
        if (c.finalWait)
            fresh.beginFinalWait(at(2));
        fresh.take(c.reply, at(2.5));
        EXPECT_EQ(fresh.slipSeen(), c.slip);
    }
}

// A transfer's end waits while a reply is owed, or, where a write was given up on, the unit's pace and a settle time
// after the last whole reply; a reply begun holds it on a settle time after its last characters. Whatever comes, it
// ends by its end, set as it begins: a reply still coming then is no sure end (the link's, CommLink).
TEST_F(ReplyBookTest, TheEndsWaitCountsFromTheLastWholeReplyAndEndsByItsEnd)
{
    ReplyBook fresh(1s);
    fresh.startCounting();
    Unanswered(fresh, qcm, 0);
    EXPECT_EQ(GoesAtTheSettle(fresh, qcm, 2, record, 2.1), Role::Answer);  // the first write is given up on
    fresh.endCall();
    fresh.beginFinalWait(at(2.2));
    EXPECT_EQ(fresh.finalWaitLeft(at(2.2)), 1900ms) << "the pace and a settle after the last reply";
    fresh.charactersCame(at(3.15));
    EXPECT_EQ(fresh.finalWaitLeft(at(3.5)), 650ms) << "a reply begun, a settle after its characters";
    fresh.charactersCame(at(4.0));
    EXPECT_EQ(fresh.finalWaitLeft(at(4.0)), 200ms) << "but no later than its end: the pace and a settle after it began";
    fresh.charactersCame(at(4.19));
    EXPECT_EQ(fresh.finalWaitLeft(at(4.2)), ReplyBook::Duration::zero());
}
