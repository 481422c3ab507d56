// The link against the fake port: every reply, line event and open failure is scripted.
#include "base/Clock.h"
#include "comm/CommFrame.h"
#include "comm/CommandReplies.h"
#include "support/SerialPortFake.h"
#include "serial/CommLink.h"
#include "widgets/Globals.h"
#include "support/TestSupport.h"
#include "support/UnitReply.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace km391;
using km391::test::AckReply;

namespace {


// Puts the program-wide QuietComm back as it was.
struct QuietCommGuard {
    const bool saved = QuietComm;
    ~QuietCommGuard() { QuietComm = saved; }
};

class FakeLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        link.setReplyInterval(Interval);
        link.setCommMode(CommModes::Send);
        QuietComm = false;
        ASSERT_TRUE(port.open().ok);
    }
    // The unit answers the n-th write (0-based) with answers[n]; "" leaves that write unanswered.
    void answerWrites(std::vector<std::string> answers)
    {
        port.setOnWrite([this, answers = std::move(answers)](const std::string&) {
            const std::size_t n = port.writes().size() - 1;
            if (n < answers.size() && !answers[n].empty())
                port.deliverLater(answers[n]);
        });
    }

    static constexpr int Interval = 20;
    const std::string qdv = BuildCommFrame("00", "QDV");
    const std::string idReply = AckReply("ZTR-C01-020");
    // A second frame and its reply, for the tests of replies that come late or together.
    const std::string qcm = BuildCommFrame("00", "QCM");
    const std::string record = AckReply("000000000");
    test::PlatformSandbox sandbox{test::PlatformSandbox::Store::Memory};
    test::FakeMessageBoxes& boxes = *sandbox.boxes;
    QuietCommGuard quiet;
    FakeSerialPort port;
    CommLink link{port};
};

} // namespace

TEST_F(FakeLinkTest, AcknowledgementEndsTheCallAtOnce)
{
    answerWrites({idReply});
    EXPECT_EQ(link.SendAndWait(qdv), idReply);
    EXPECT_TRUE(link.state().LastAck);
    EXPECT_EQ(port.writes(), std::vector<std::string>{qdv});
    EXPECT_FALSE(link.replyTimerActive());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FakeLinkTest, SilentUnitGetsTheFrameFourTimesThenOneTimeoutBox)
{
    boxes.onShow = [this](const MsgBoxRequest&) {
        // The exchange is over before the box appears: no resend can run while it is up.
        EXPECT_FALSE(link.replyTimerActive());
        EXPECT_TRUE(link.state().ResponseDone);
        EXPECT_EQ(link.state().TimeoutRetries, 0);
        EXPECT_EQ(link.state().CommResponse, "\r");
    };
    EXPECT_EQ(link.SendAndWait(qdv), "\r");
    EXPECT_FALSE(link.state().LastAck);
    EXPECT_EQ(port.writes(), std::vector<std::string>(4, qdv));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Receive timeout!");
    EXPECT_EQ(boxes.shown[0].title, "Communication Error");
    EXPECT_EQ(boxes.shown[0].icon(), MsgExclamation);
    EXPECT_TRUE(port.isOpen());
    // The link is at rest (its reply timer, the only one it has, stopped): nothing more goes out.
    EXPECT_FALSE(link.replyTimerActive());
    test::settle();
    EXPECT_EQ(port.writes().size(), 4u);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(FakeLinkTest, LineEventsEndTheTryStopTheTimerAndShowTheirBox)
{
    struct Case {
        CommEvent event;
        const char* text;
    };
    const Case cases[] = {
        {CommEvent::Break, "Break received!"},
        {CommEvent::CtsTimeout, "Clear-to-send timeout!"},
        {CommEvent::Framing, "Framing error!"},
        {CommEvent::Overflow, "Receive buffer overflow!"},
        {CommEvent::Parity, "Parity error!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        boxes.shown.clear();
        FakeSerialPort fresh;
        ASSERT_TRUE(fresh.open().ok);
        CommLink l(fresh);
        l.setReplyInterval(Interval);
        l.setCommMode(CommModes::Receive);
        QuietComm = false;
        fresh.setOnWrite([&](const std::string&) {
            if (fresh.writes().size() == 1)
                QTimer::singleShot(0, &fresh, [&] { fresh.raiseLineError(c.event); });
            else
                fresh.deliverLater(idReply);
        });
        boxes.onShow = [&](const MsgBoxRequest&) { EXPECT_FALSE(l.replyTimerActive()); };
        EXPECT_EQ(l.SendAndWait(qdv), idReply);
        EXPECT_TRUE(l.state().LastAck);
        EXPECT_EQ(fresh.writes().size(), 2u);  // the dropped reply costs one try
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.text);
        EXPECT_EQ(boxes.shown[0].title, "Communication Error");
        // Nothing of the ended try goes on behind the caller's back: the link is at rest.
        EXPECT_FALSE(l.replyTimerActive());
        test::settle();
        EXPECT_EQ(fresh.writes().size(), 2u);
        EXPECT_EQ(boxes.shown.size(), 1u);
        boxes.onShow = nullptr;
    }
}

TEST_F(FakeLinkTest, ParityErrorIsQuietWhileQuietCommButStillDropsTheReply)
{
    QuietComm = true;
    port.setOnWrite([this](const std::string&) {
        if (port.writes().size() == 1)
            QTimer::singleShot(0, &port, [this] { port.raiseLineError(CommEvent::Parity); });
        else
            port.deliverLater(idReply);
    });
    EXPECT_EQ(link.SendAndWait(qdv), idReply);
    EXPECT_EQ(port.writes().size(), 2u);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FakeLinkTest, LineEventWhileModeIsNoneIsIgnoredAndTheExchangeTimesOut)
{
    link.setCommMode(CommModes::None);
    port.setOnWrite([this](const std::string&) {
        if (port.writes().size() == 1)
            QTimer::singleShot(0, &port, [this] { port.raiseLineError(CommEvent::Framing); });
    });
    EXPECT_EQ(link.SendAndWait(qdv), "\r");
    EXPECT_EQ(port.writes().size(), 4u);
    ASSERT_EQ(boxes.titles(), std::vector<std::string>{"Communication Error"});
    EXPECT_EQ(boxes.shown[0].text, "Receive timeout!");
}

TEST_F(FakeLinkTest, ReplySplitOverThreeReceiveEventsIsJudgedOnce)
{
    std::vector<bool> doneAfterEach;
    port.setOnWrite([&](const std::string&) {
        for (const std::string& piece : {idReply.substr(0, 4), idReply.substr(4, 6), idReply.substr(10)})
            QTimer::singleShot(0, &port, [&, piece] {
                port.deliver(piece);
                doneAfterEach.push_back(link.state().ResponseDone);
            });
    });
    EXPECT_EQ(link.SendAndWait(qdv), idReply);
    EXPECT_EQ(doneAfterEach, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(port.readCount(), 1 + 3);  // the look at the port before the frame went out, and the three pieces
    EXPECT_EQ(port.writes().size(), 1u);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FakeLinkTest, CharactersAfterTheCrInTheSameEventKeepTheReplyOpenUntilTheResend)
{
    answerWrites({"A00\rXY", "A00\r"});
    EXPECT_EQ(link.SendAndWait(BuildCommFrame("00", "EPM")), "A00\r");
    EXPECT_EQ(port.writes().size(), 2u);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FakeLinkTest, BytesAfterAFinishedReplyAreDroppedBeforeTheNextFrame)
{
    port.setOnWrite([&](const std::string& frame) {
        if (frame == qdv) {
            port.deliverLater(idReply);
            port.deliverLater("A00\r");  // arrives after the reply was finished
        } else {
            port.deliverLater(record);
        }
    });
    EXPECT_EQ(link.SendAndWait(qdv), idReply);
    test::settle();  // the late reply arrives
    EXPECT_EQ(port.pendingInput(), "A00\r");  // not read: no exchange was waiting
    EXPECT_EQ(link.SendAndWait(qcm), record);
    EXPECT_TRUE(link.state().LastAck);
    EXPECT_EQ(port.writes(), (std::vector<std::string>{qdv, qcm}));
    EXPECT_TRUE(boxes.shown.empty());
}

// A reply still due from an earlier frame (its exchange was reset while the reply was on its way) is dropped
// when it comes, however it comes: never taken for the next frame's reply, never judged together with it.
TEST_F(FakeLinkTest, AReplyStillDueFromAnEarlierFrameIsDroppedHoweverItComes)
{
    struct Case {
        const char* name;
        std::vector<std::string> reads;  // what comes once qcm has gone out, one read each
        bool lateAtThePortFirst;         // the late reply came before qcm went out
    };
    const Case cases[] = {
        {"the late reply and the right one in one read", {idReply + record}, false},
        {"in two reads", {idReply, record}, false},
        {"the late one in pieces, the last with the front of the right one",
         {idReply.substr(0, 5), idReply.substr(5) + record.substr(0, 3), record.substr(3)}, false},
        {"the late one at the port before the frame went out", {record}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        FakeSerialPort fresh;
        ASSERT_TRUE(fresh.open().ok);
        CommLink l(fresh);
        l.setReplyInterval(Interval);
        l.setCommMode(CommModes::Receive);
        QTimer::singleShot(0, &l, [&l] { l.ResetComm(); });
        ASSERT_EQ(l.SendAndWait(qdv), "\r");  // reset with the reply on its way
        ASSERT_TRUE(fresh.open().ok);
        l.setCommMode(CommModes::Receive);
        if (c.lateAtThePortFirst)
            fresh.deliver(idReply);  // no exchange waits: it stays at the port
        fresh.setOnWrite([&](const std::string&) {
            for (const std::string& read : c.reads)
                fresh.deliverLater(read);
        });
        EXPECT_EQ(l.SendAndWait(qcm), record);
        EXPECT_EQ(fresh.writes(), (std::vector<std::string>{qdv, qcm}));
        EXPECT_TRUE(boxes.shown.empty());
    }
}

// Two replies read in one go are two replies, also with none due: the first is the answer, the one after it
// answers no frame; neither is judged with the other (no "Receive checksum error!").
TEST_F(FakeLinkTest, TwoRepliesReadTogetherAreTwoReplies)
{
    port.setOnWrite([&](const std::string& frame) { port.deliverLater(frame == qdv ? idReply + "A00\r" : record); });
    EXPECT_EQ(link.SendAndWait(qdv), idReply);
    EXPECT_EQ(link.SendAndWait(qcm), record);
    EXPECT_EQ(port.writes(), (std::vector<std::string>{qdv, qcm}));
    EXPECT_TRUE(boxes.shown.empty());
}

// The unit answers a frame only once it has gone out again (after its time-out and the settle): the first reply
// to come answers the frame, whichever write it answers, and the other is dropped before the next frame goes
// out, however the two come: in one read, in two, or the second well after the first (the next frame waits for
// it).
TEST_F(FakeLinkTest, TheFirstReplyToAnyWriteAnswersAndTheOtherIsDroppedBeforeTheNextFrame)
{
    const std::string first = AckReply("ZTR-C01-010");  // told apart from the resend's only for the test
    enum class Then { OneRead, TwoReads, SecondLater };
    for (const Then then : {Then::OneRead, Then::TwoReads, Then::SecondLater}) {
        SCOPED_TRACE(static_cast<int>(then));
        boxes.shown.clear();
        FakeSerialPort fresh;
        ASSERT_TRUE(fresh.open().ok);
        CommLink l(fresh);
        l.setReplyInterval(Interval);
        l.setCommMode(CommModes::Receive);
        bool secondCame = false;
        bool secondBeforeQcm = false;
        fresh.setOnWrite([&](const std::string& frame) {
            if (frame == qcm) {
                secondBeforeQcm = secondCame;
                fresh.deliverLater(record);
            } else if (fresh.writes().size() == 2) {
                if (then == Then::OneRead) {
                    fresh.deliverLater(first + idReply);
                    secondCame = true;
                } else {
                    fresh.deliverLater(first);
                    QTimer::singleShot(then == Then::TwoReads ? 0 : Interval / 2, &fresh, [&] {
                        secondCame = true;
                        fresh.deliver(idReply);
                    });
                }
            }
        });
        EXPECT_EQ(l.SendAndWait(qdv), first);
        EXPECT_EQ(fresh.writes(), (std::vector<std::string>{qdv, qdv}));
        EXPECT_EQ(l.SendAndWait(qcm), record);
        EXPECT_EQ(fresh.writes().size(), 3u);
        EXPECT_TRUE(secondBeforeQcm) << "the next frame waits for the reply still owed";
        EXPECT_TRUE(boxes.shown.empty());
    }
}

// Frames the unit did not hear: the reply to the write it heard answers the frame, on any of its four writes,
// without a box; the replies of the unheard writes never come, and the next frame goes out once the line has
// settled, and gets its own reply.
TEST_F(FakeLinkTest, FramesTheUnitDidNotHearCostNoMoreThanTheirResends)
{
    for (std::size_t unheard = 1; unheard <= 3; ++unheard) {
        SCOPED_TRACE(unheard);
        boxes.shown.clear();
        FakeSerialPort fresh;
        ASSERT_TRUE(fresh.open().ok);
        CommLink l(fresh);
        l.setReplyInterval(Interval);
        l.setCommMode(CommModes::Send);
        fresh.setOnWrite([&](const std::string& frame) {
            if (frame == qcm)
                fresh.deliverLater(record);
            else if (fresh.writes().size() == unheard + 1)
                fresh.deliverLater(idReply);
        });
        EXPECT_EQ(l.SendAndWait(qdv), idReply);
        EXPECT_EQ(fresh.writes(), std::vector<std::string>(unheard + 1, qdv));
        EXPECT_EQ(l.SendAndWait(qcm), record);
        EXPECT_EQ(fresh.writes().size(), unheard + 2);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

// A reply owed by a write whose exchange was reset holds the next frame back until it comes (it is then dropped)
// or the line has settled: one reply interval of quiet after that write's time-out, which came one reply interval
// after it left the port, and the reply's time on the wire. Then it is forgotten, and the next frame goes at the reply timer's next tick: a reply that
// has come by then (its notice waiting) is read and dropped first, one that comes later finds the frame gone.
TEST_F(FakeLinkTest, AReplyOwedHoldsTheNextFrameUntilItComesOrTheLineSettles)
{
    MonotonicTime now = MonotonicNow();
    SetMonotonicClock({[&] { return now; }, [&](MonotonicDuration d) { now += d; }});
    struct RestoreClock {
        ~RestoreClock() { SetMonotonicClock({}); }
    } restore;
    struct Case {
        std::chrono::microseconds quiet;  // the time since the reset write left the port
        int replyAfterMs;                 // when its reply comes, after the next frame's call began
        bool replyFirst;                  // the reply is read before the next frame goes
    };
    const auto settled = std::chrono::ceil<std::chrono::microseconds>(
        std::chrono::milliseconds(2 * Interval) +
        CharacterTime(SerialSettings{}) * static_cast<long long>(UsualReplyLengthTo(qdv)));
    const Case cases[] = {
        {settled - std::chrono::microseconds(1), 0, true},
        {settled, 0, true},
        {settled, 5 * Interval, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.quiet.count() << " us, " << c.replyAfterMs);
        FakeSerialPort fresh;
        ASSERT_TRUE(fresh.open().ok);
        CommLink l(fresh);
        l.setReplyInterval(Interval);
        l.setCommMode(CommModes::Receive);
        QTimer::singleShot(0, &l, [&l] { l.ResetComm(); });
        ASSERT_EQ(l.SendAndWait(qdv), "\r");
        ASSERT_TRUE(fresh.open().ok);
        l.setCommMode(CommModes::Receive);
        now += c.quiet;
        bool lateReplyBeforeQcm = false;
        bool delivered = false;
        QTimer::singleShot(c.replyAfterMs, &fresh, [&] {  // the reset exchange's reply
            delivered = true;
            fresh.deliver(idReply);
        });
        fresh.setOnWrite([&](const std::string&) {
            lateReplyBeforeQcm = delivered && fresh.pendingInput().empty();  // it came, and was read before the frame
            fresh.deliverLater(record);
        });
        EXPECT_EQ(l.SendAndWait(qcm), record);
        EXPECT_EQ(fresh.writes(), (std::vector<std::string>{qdv, qcm}));
        EXPECT_EQ(lateReplyBeforeQcm, c.replyFirst);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The tick decides on what the port holds, whether or not the port said so: a reply that came without its notice is
// taken at the tick, and the frame is not sent again.
TEST_F(FakeLinkTest, TheTickReadsWhatThePortHoldsWithoutItsNotice)
{
    port.setOnWrite([this](const std::string&) {
        if (port.writes().size() == 1)
            port.deliverUnnoticed(idReply);
    });
    EXPECT_EQ(link.SendAndWait(qdv), idReply);
    EXPECT_EQ(port.writes().size(), 1u);
    EXPECT_TRUE(boxes.shown.empty());
}

// The reply timer counts from the moment the frame has left the port: a write the device takes only after several
// reply intervals brings no time-out meanwhile, and its reply, half an interval after it went, is taken at once.
TEST_F(FakeLinkTest, TheReplyTimerCountsFromTheMomentTheFrameHasLeftThePort)
{
    port.holdWrites();
    bool timerWhileWriting = true;
    QTimer::singleShot(2 * Interval, &port, [&] { timerWhileWriting = link.replyTimerActive(); });
    QTimer::singleShot(3 * Interval, &port, [&] {
        port.releaseWrites();
        QTimer::singleShot(Interval / 2, &port, [&] { port.deliver(idReply); });
    });
    EXPECT_EQ(link.SendAndWait(qdv), idReply);
    EXPECT_FALSE(timerWhileWriting);
    EXPECT_EQ(port.writes(), std::vector<std::string>{qdv});
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FakeLinkTest, OnlyAnUpperCaseAWithAHoldingChecksumIsAnAcknowledgement)
{
    std::string lower = idReply;
    lower[0] = 'a';
    answerWrites({lower, lower, lower, lower});
    EXPECT_EQ(link.SendAndWait(qdv), lower);
    EXPECT_FALSE(link.state().LastAck);
    EXPECT_EQ(port.writes().size(), 4u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Unknown Response =\r" + lower);
}

TEST_F(FakeLinkTest, UnknownRepliesAreSilentWhileQuietComm)
{
    QuietComm = true;
    answerWrites({"?\r", "?\r", "?\r", "?\r"});
    EXPECT_EQ(link.SendAndWait(qdv), "?\r");
    EXPECT_FALSE(link.state().LastAck);
    EXPECT_EQ(port.writes().size(), 4u);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FakeLinkTest, ChecksumMismatchDropsTheReplyAndCostsATry)
{
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet);
        boxes.shown.clear();
        FakeSerialPort fresh;
        ASSERT_TRUE(fresh.open().ok);
        CommLink l(fresh);
        l.setReplyInterval(Interval);
        l.setCommMode(CommModes::Send);
        QuietComm = quiet;
        const std::vector<std::string> answers{"AZTR01\r", idReply};
        fresh.setOnWrite([&](const std::string&) { fresh.deliverLater(answers[fresh.writes().size() - 1]); });
        EXPECT_EQ(l.SendAndWait(qdv), idReply);
        EXPECT_EQ(fresh.writes().size(), 2u);
        if (quiet) {
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, "Receive checksum error!");
        }
    }
}

TEST_F(FakeLinkTest, FourDroppedRepliesEndWithAnEmptyUnknownResponse)
{
    QuietComm = false;
    answerWrites({"AX\r", "AX\r", "AX\r", "AX\r"});
    EXPECT_EQ(link.SendAndWait(qdv), "");
    EXPECT_FALSE(link.state().LastAck);
    EXPECT_EQ(port.writes().size(), 4u);
    ASSERT_EQ(boxes.shown.size(), 5u);
    EXPECT_EQ(boxes.shown.back().text, "Unknown Response =\r");
    EXPECT_FALSE(link.replyTimerActive());
}

TEST_F(FakeLinkTest, RefusalShowsItsExplanationAndResetsTheLink)
{
    const std::string lcm = BuildCommFrame("00", "LCM000000000");
    answerWrites({"N10\r"});
    EXPECT_EQ(link.SendAndWait(lcm), "\r");
    EXPECT_FALSE(link.state().LastAck);
    EXPECT_EQ(port.writes().size(), 1u);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(link.state().CommMode, "None");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Communication Error");
    EXPECT_EQ(boxes.shown[0].text, "Command not acknowledged!  Retries failed!\r\nCommunications halted.\r\n\r\n"
                                   "N10: Not Program Mode, Command Not Allowed.\r\nCommand: " + lcm);
}

TEST_F(FakeLinkTest, RefusalInManualModeComesBackWithoutABox)
{
    link.setCommMode(CommModes::Manual);
    answerWrites({"N10\r"});
    EXPECT_EQ(link.SendAndWait(qdv), "N10\r");
    EXPECT_FALSE(link.state().LastAck);
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(link.state().CommMode, "Manual");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FakeLinkTest, ManualAndCheckSettingsModesEndAfterOneSilentTick)
{
    struct Case {
        const char* mode;
        std::string partial;  // what came before the silence
        std::size_t boxes;
    };
    const Case cases[] = {
        {CommModes::CheckSettings, "", 0},
        {CommModes::Manual, "A0", 0},  // something came: no box
        {CommModes::Manual, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " '" + c.partial + "'");
        boxes.shown.clear();
        FakeSerialPort fresh;
        ASSERT_TRUE(fresh.open().ok);
        CommLink l(fresh);
        l.setReplyInterval(Interval);
        l.setCommMode(c.mode);
        QuietComm = false;
        fresh.setOnWrite([&](const std::string&) {
            if (!c.partial.empty())
                fresh.deliverLater(c.partial);
        });
        EXPECT_EQ(l.SendAndWait(qdv), "\r");
        EXPECT_EQ(fresh.writes().size(), 1u);
        ASSERT_EQ(boxes.shown.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes.shown[0].text, "Data transfer to/from the control was not successful.\r\n\r\n"
                                           "Verify connections.\r\n"
                                           "Verify comm settings on the computer and the control.\r\n\r\n"
                                           "Retry the communication.");
        }
        EXPECT_TRUE(fresh.isOpen());
    }
}

TEST_F(FakeLinkTest, ANestedExchangeIsRefusedAndLeavesTheOuterOneAlone)
{
    std::string nested = "unset";
    port.setOnWrite([&](const std::string& frame) {
        if (frame != qdv)
            return;
        QTimer::singleShot(0, &port, [&] {
            nested = link.SendAndWait(BuildCommFrame("00", "QCM"));
            port.deliver(idReply);
        });
    });
    EXPECT_EQ(link.SendAndWait(qdv), idReply);
    EXPECT_EQ(nested, "\r");
    EXPECT_EQ(port.writes(), std::vector<std::string>{qdv});
    EXPECT_TRUE(link.state().LastAck);
}

TEST_F(FakeLinkTest, ResetCommEndsTheWaitAtOnce)
{
    QTimer::singleShot(0, &link, [this] { link.ResetComm(); });
    EXPECT_EQ(link.SendAndWait(qdv), "\r");
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(link.state().CommMode, "None");
    EXPECT_FALSE(link.replyTimerActive());
    EXPECT_EQ(port.writes().size(), 1u);
    EXPECT_TRUE(boxes.shown.empty());
}

// How an exchange ended: a caller that polls tells a unit that refused, garbled or went silent (the
// link has shown its box) from an exchange that its own reset ended or that was never written.
TEST_F(FakeLinkTest, TheLastEndTellsAFailedExchangeFromAnAbandonedOne)
{
    enum class Then { Nothing, ResetWhileWaiting, ClosePortFirst };
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        Then then;
        ExchangeEnd end;
    };
    const Case cases[] = {
        {"acknowledgement", {"", AckReply("ZTR-C01-020")}, Then::Nothing, ExchangeEnd::Acknowledged},
        {"refusal", {"N01\r"}, Then::Nothing, ExchangeEnd::Refused},
        {"four N00", {"N00\r", "N00\r", "N00\r", "N00\r"}, Then::Nothing, ExchangeEnd::Refused},
        {"four unknown replies", {"X\r", "X\r", "X\r", "X\r"}, Then::Nothing, ExchangeEnd::Unreadable},
        {"four bad checksums", {"AX\r", "AX\r", "AX\r", "AX\r"}, Then::Nothing, ExchangeEnd::Unreadable},
        {"silence", {}, Then::Nothing, ExchangeEnd::TimedOut},
        {"reset while waiting", {}, Then::ResetWhileWaiting, ExchangeEnd::Abandoned},
        {"port closed", {}, Then::ClosePortFirst, ExchangeEnd::Abandoned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSerialPort fresh;
        ASSERT_TRUE(fresh.open().ok);
        CommLink l(fresh);
        l.setReplyInterval(Interval);
        l.setCommMode(CommModes::MonitorLD);
        fresh.setOnWrite([&](const std::string&) {
            const std::size_t n = fresh.writes().size() - 1;
            if (n < c.answers.size() && !c.answers[n].empty())
                fresh.deliverLater(c.answers[n]);
        });
        if (c.then == Then::ResetWhileWaiting)
            QTimer::singleShot(0, &l, [&l] { l.ResetComm(); });
        if (c.then == Then::ClosePortFirst)
            fresh.close();
        l.SendAndWait(qdv);
        EXPECT_EQ(l.state().LastEnd, c.end);
        EXPECT_EQ(l.state().LastAck, c.end == ExchangeEnd::Acknowledged);
    }
}

TEST_F(FakeLinkTest, ClosedPortWritesNothingAndNeverHandsOutAnOldAcknowledgement)
{
    answerWrites({idReply});
    ASSERT_EQ(link.SendAndWait(qdv), idReply);
    port.close();
    EXPECT_EQ(link.SendAndWait(qdv), "\r");
    EXPECT_FALSE(link.state().LastAck);
    EXPECT_EQ(port.writes().size(), 1u);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FakeLinkTest, NewTryStartsWithAFreshResendCount)
{
    // Two resends, then "N00", then silence: the second try gets its own three resends.
    answerWrites({"", "", "N00\r"});
    EXPECT_EQ(link.SendAndWait(qdv), "\r");
    EXPECT_EQ(port.writes().size(), 3u + 4u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Receive timeout!");
}

TEST(TestCommPort, OpenFailuresShowTheirBox)
{
    struct Case {
        int number;
        const char* title;
        std::string rest;
    };
    const Case cases[] = {
        {CommErrInvalidPort, "Invalid Comm Port Number",
         "This port number is invalid.\r\n\r\nCheck if this port is installed/functioning correctly, or use\r\n"
         "Comm Setup to select another port."},
        {CommErrPortOpen, "Comm Port Already Open",
         "This port is in use by another application.\r\n\r\nClose the application that is using this port, or "
         "use Comm\r\nSetup to select another port."},
        {CommErrOpenFailed, "Error Opening Comm Port",
         "This port could not be opened.\r\n\r\nCheck if Port 3 is working correctly, or choose another port\r\n"
         "for use with this program using the Comm Setup menu."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        FakeSerialPort port;
        test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
        test::FakeMessageBoxes& boxes = *sandbox.boxes;
        CommLink link(port);
        port.setCommPort("3");
        port.failOpen(c.number, "Device says no");
        EXPECT_FALSE(link.TestCommPort());
        EXPECT_FALSE(port.isOpen());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, c.title);
        EXPECT_EQ(boxes.shown[0].icon(), MsgExclamation);
        EXPECT_EQ(boxes.shown[0].text, "Error number: " + std::to_string(c.number) +
                                           "\r\nDevice says no\r\n\r\n"
                                           "This program is currently configured to use Comm Port 3.\r\n" + c.rest);
    }
}

TEST(TestCommPort, SuccessLeavesThePortClosed)
{
    FakeSerialPort port;
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
    test::FakeMessageBoxes& boxes = *sandbox.boxes;
    CommLink link(port);
    EXPECT_TRUE(link.TestCommPort());
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.openCount(), 1);
    EXPECT_TRUE(boxes.shown.empty());
    port.setCommPort("9");
    EXPECT_FALSE(link.TestCommPort());
    EXPECT_EQ(boxes.shown.at(0).title, "Invalid Comm Port Number");
}

// The identification opens the port as every use does: a port that will not open says so in its own box,
// and the gate then finds no unit.
TEST(IdentifyUnit, PortThatWillNotOpenGivesNoIdentity)
{
    FakeSerialPort port;
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
    test::FakeMessageBoxes& boxes = *sandbox.boxes;
    CommLink link(port);
    port.failOpen(CommErrPortOpen, "busy");
    link.IdentifyUnit("00");
    EXPECT_EQ(link.unit(), UnitIdentity{});
    EXPECT_EQ(link.state().LastEnd, ExchangeEnd::PortLost);
    EXPECT_TRUE(port.writes().empty());
    EXPECT_EQ(link.ApplyUnitGate(TransferDirection::Receive), "NoResponse");
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Comm Port Already Open", "Communication Receive Failure"}));
}

// Only a call's first write, when no earlier write can still be answered, empties the port's input: a resend drops
// nothing there, since a reply to any of the frame's writes that is still coming answers the frame. The first write's
// reply reaches the system as the reply interval runs out, its notice slow to come: the tick waits a few turns for it,
// then sends the frame again, and the reply, read once its notice comes, answers the frame.
TEST_F(FakeLinkTest, AReplyAtThePortWhenAResendGoesIsTakenNotDropped)
{
    port.setOnWrite([this](const std::string&) {
        if (port.writes().size() == 1)
            QTimer::singleShot(Interval / 2, &port, [this] { port.deliverToTheSystem("A00\r"); });
        else
            QTimer::singleShot(Interval / 4, &port, [this] { port.noticeFromTheSystem(); });
    });
    EXPECT_EQ(link.SendAndWait(BuildCommFrame("00", "EPM")), "A00\r");
    EXPECT_EQ(port.writes().size(), 2u) << "the frame and its resend";
    EXPECT_TRUE(boxes.shown.empty());
}

// A frame that waits for an owed reply goes the moment that reply comes, while the wait's own timer still runs; a
// frame the device takes only later counts its reply time from then, never from the wait's timer: it is not sent
// again before it has left the port.
TEST_F(FakeLinkTest, AFrameThatGoesAsTheOwedReplyComesCountsFromWhenItLeaves)
{
    // The identification answered late, after its resend went: the resend's reply is owed.
    port.setOnWrite([this](const std::string&) {
        if (port.writes().size() == 1)
            QTimer::singleShot(Interval * 3 / 2, &port, [this] { port.deliver(idReply); });
    });
    ASSERT_EQ(link.SendAndWait(qdv), idReply);
    ASSERT_EQ(port.writes().size(), 2u);
    port.setOnWrite({});
    port.holdWrites();
    QTimer::singleShot(Interval / 4, &port, [this] { port.deliver(idReply); });  // the resend's reply
    QTimer::singleShot(3 * Interval, &port, [this] {
        port.releaseWrites();
        QTimer::singleShot(Interval / 2, &port, [this] { port.deliver(record); });
    });
    EXPECT_EQ(link.SendAndWait(qcm), record);
    EXPECT_EQ(port.writes(), (std::vector<std::string>{qdv, qdv, qcm}));
    EXPECT_TRUE(boxes.shown.empty());
}
