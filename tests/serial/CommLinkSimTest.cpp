// The link with the program's real serial port class against the simulated unit on a
// pseudo-terminal.
#include "comm/CommFrame.h"
#include "comm/CommReply.h"
#include "comm/CommandReplies.h"
#include "document/RefusalCodes.h"
#include "widgets/Globals.h"
#include "sim/SimLinkFixture.h"
#include "support/UnitReply.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace km391;
using km391::test::AckReply;
using namespace std::string_literals;
using km391::sim::SimulatedUnit;

namespace {

class SimLinkTest : public test::SimLinkFixture {
protected:
    std::string send(const std::string& command) { return link.SendAndWait(BuildCommFrame("00", command)); }
    void reopen(const char* mode = CommModes::Send)
    {
        if (!port.isOpen()) {
            ASSERT_TRUE(port.open().ok);
        }
        link.setCommMode(mode);
    }
    // Waits until the unit has written `pieces` pieces since the spy began and the last of them has
    // reached the program's port: bytes that come after a finished reply are at the port, not still on
    // their way, when the next frame goes out.
    void waitUntilAtThePort(QSignalSpy& written, int pieces)
    {
        bool arrived = false;
        const auto connection = QObject::connect(&port, &SerialPort::received, &port, [&] {
            arrived = arrived || written.count() >= pieces;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return arrived; }, test::HangLimitMs));
        QObject::disconnect(connection);
    }

    const std::string qdv = BuildCommFrame("00", "QDV");
};


} // namespace

TEST_F(SimLinkTest, IdentificationExchange)
{
    EXPECT_EQ(link.SendAndWait(qdv), AckReply("ZTR-C01-020"));
    EXPECT_TRUE(link.state().LastAck);
    EXPECT_EQ(unit.frames(), std::vector<std::string>{qdv});
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SimLinkTest, SilentUnitGetsTheSameFrameFourTimesAndTheTimeoutBox)
{
    unit.setSilent(true);
    int timeOutsAtTheBox = -1;
    sim::SimClock::Duration timeAtTheBox{};
    std::vector<sim::SimClock::Duration> writes;
    QObject::connect(&unit, &SimulatedUnit::frameReceived, &unit, [&] { writes.push_back(clock.elapsed()); });
    boxes.onShow = [&](const MsgBoxRequest&) {
        timeOutsAtTheBox = clock.ticks();
        timeAtTheBox = clock.elapsed();
    };
    EXPECT_EQ(link.SendAndWait(qdv), "\r");
    EXPECT_EQ(timeOutsAtTheBox, 4) << "a resend at each time-out, and the box at the fourth";
    using std::chrono::seconds;
    EXPECT_EQ(writes, (std::vector<sim::SimClock::Duration>{seconds(0), seconds(1), seconds(2), seconds(3)}));
    EXPECT_EQ(timeAtTheBox, seconds(4));
    boxes.onShow = nullptr;
    EXPECT_FALSE(link.state().LastAck);
    EXPECT_EQ(unit.frames(), std::vector<std::string>(4, qdv));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Receive timeout!");
    EXPECT_EQ(boxes.shown[0].title, "Communication Error");
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(link.state().CommMode, "Send");

    // Replies to frames the unit never answered are not waited for: once it answers again, the next
    // frame's reply is taken as it comes.
    unit.setSilent(false);
    boxes.shown.clear();
    EXPECT_EQ(send("QCM"), AckReply("000000000"));
    EXPECT_EQ(unit.frames().size(), 5u);
    EXPECT_EQ(clock.ticks(), 5);  // each write's time-out, and the settle before the next frame
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SimLinkTest, ThreeN00ThenAnAcknowledgementSucceedAfterFourWrites)
{
    unit.queueRefusal("00", 3);
    EXPECT_EQ(link.SendAndWait(qdv), AckReply("ZTR-C01-020"));
    EXPECT_TRUE(link.state().LastAck);
    EXPECT_EQ(port.writes(), 4);
    EXPECT_EQ(unit.countFrames("QDV"), 4);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SimLinkTest, FourN00GiveTheRefusalBoxWithTheFrame)
{
    unit.queueRefusal("00", 4);
    EXPECT_EQ(link.SendAndWait(qdv), "\r");
    EXPECT_FALSE(link.state().LastAck);
    EXPECT_EQ(unit.countFrames("QDV"), 4);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Command not acknowledged!  Retries failed!\r\nCommunications halted.\r\n\r\n"
                                   "N00: Unknown Error.\r\nCommand: >00QDV4B\r");
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(link.state().CommMode, "None");
}

TEST_F(SimLinkTest, RefusalsOfTheUnit)
{
    struct Case {
        std::string frame;
        bool programMode;
        std::string code;
    };
    const Case cases[] = {
        {BuildCommFrame("00", "QZZ"), false, "N01"},
        {">00QDV00\r", false, "N02"},
        {BuildCommFrame("00", "LCM00000000"), true, "N05"},   // one digit short
        {BuildCommFrame("00", "LPS0ABC"), true, "N05"},
        {BuildCommFrame("00", "QRGx1"), false, "N05"},
        {BuildCommFrame("00", "LCM000000000"), false, "N10"},  // load outside program mode
        {BuildCommFrame("00", "LCM700000000"), true, "N16"},   // no such baud rate
        {BuildCommFrame("00", "QMS41"), false, "N16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        reopen();
        boxes.shown.clear();
        unit.clearLog();
        unit.setProgramMode(c.programMode);
        EXPECT_EQ(link.SendAndWait(c.frame), "\r");
        EXPECT_EQ(unit.frames().size(), 1u);  // a refusal other than N00 ends the call at once
        EXPECT_EQ(unit.replies(), std::vector<std::string>{c.code + "\r"});
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Command not acknowledged!  Retries failed!\r\nCommunications halted.\r\n\r\n" +
                                           CheckNAK(c.code) + "\r\nCommand: " + c.frame);
        EXPECT_FALSE(port.isOpen());
    }
}

TEST_F(SimLinkTest, N10GivesItsTextAtOnce)
{
    EXPECT_EQ(send("LHP" + std::string(60, '0')), "\r");
    EXPECT_EQ(unit.frames().size(), 1u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("N10: Not Program Mode, Command Not Allowed."), std::string::npos);
}

TEST_F(SimLinkTest, ManualModeRefusalNeedsNoResendAndNoBox)
{
    link.setCommMode(CommModes::Manual);
    EXPECT_EQ(send("LCM000000000"), "N10\r");
    EXPECT_EQ(unit.frames().size(), 1u);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(link.state().CommMode, "Manual");
}

TEST_F(SimLinkTest, CheckSettingsModeSilentUnitNeedsNoResendAndNoBox)
{
    link.setCommMode(CommModes::CheckSettings);
    QuietComm = true;
    unit.setSilent(true);
    EXPECT_EQ(link.SendAndWait(qdv), "\r");
    EXPECT_EQ(unit.frames().size(), 1u);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(port.isOpen());
}

TEST_F(SimLinkTest, ReplySplitOverSeveralReadsIsJudgedOnce)
{
    unit.setReplyChunks({3, 5}, 10);
    port.resetCounts();
    EXPECT_EQ(link.SendAndWait(qdv), AckReply("ZTR-C01-020"));
    // Three pieces on the wire; a busy machine may hand two of them over in one read.
    EXPECT_GE(port.readsWithData(), 2);
    EXPECT_EQ(unit.frames().size(), 1u);
    EXPECT_TRUE(boxes.shown.empty());
}

// On the test's clock a reply that comes later than its write, or in pieces with gaps between them, within the reply
// interval is taken with no tick of the reply timer; a reply cut short gets its resend at the tick, which drops
// what came of it, and the resend's reply answers.
TEST_F(SimLinkTest, RepliesWithinTheIntervalAreTakenAsTheyComeAndACutOneIsSentAgain)
{
    unit.setReplyDelay(300);
    EXPECT_EQ(link.SendAndWait(qdv), AckReply("ZTR-C01-020"));
    unit.setReplyDelay(0);
    unit.setReplyChunks({2, 4}, 150);
    EXPECT_EQ(link.SendAndWait(qdv), AckReply("ZTR-C01-020"));
    unit.setReplyChunks({});
    EXPECT_EQ(clock.ticks(), 0);
    EXPECT_EQ(unit.frames().size(), 2u);

    unit.queueRawReply("A12");  // a reply cut short: its bound runs out before the tick
    EXPECT_EQ(link.SendAndWait(qdv), AckReply("ZTR-C01-020"));
    EXPECT_EQ(clock.ticks(), 1);  // the time-out, and the resend at once
    EXPECT_EQ(unit.frames().size(), 4u);  // the resend brought the answer
    EXPECT_TRUE(boxes.shown.empty());
}

// What the unit sends while the program's port stands closed is gone, as on a wire, whether the port's open
// empties the terminal (Qt 6.8) or not (Qt 6.4): the line is at rest once the port opens again, so nothing that
// can never be read holds off the quiet line's time-out, and the next exchange reads its own reply.
TEST_F(SimLinkTest, WhatTheUnitSendsWhileThePortStandsClosedIsGone)
{
    port.close();
    unit.sendRaw(AckReply("ZTR-C01-020"));
    EXPECT_FALSE(unit.lineQuiet());
    ASSERT_TRUE(port.open().ok);
    EXPECT_TRUE(unit.lineQuiet());
    EXPECT_EQ(link.SendAndWait(qdv), AckReply("ZTR-C01-020"));
    EXPECT_EQ(clock.ticks(), 0);
    EXPECT_EQ(unit.frames().size(), 1u);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SimLinkTest, BadChecksumIsDropped)
{
    unit.queueGarbledChecksum(1);
    EXPECT_EQ(link.SendAndWait(qdv), AckReply("ZTR-C01-020"));
    EXPECT_EQ(unit.frames().size(), 2u);
    ASSERT_EQ(boxes.titles(), std::vector<std::string>{"Communication Error"});
    EXPECT_EQ(boxes.shown[0].text, "Receive checksum error!");

    boxes.shown.clear();
    QuietComm = true;
    unit.queueGarbledChecksum(4);
    EXPECT_EQ(link.SendAndWait(qdv), "");  // four dropped replies
    EXPECT_FALSE(link.state().LastAck);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SimLinkTest, LowerCaseRepliesAreNoAcknowledgement)
{
    unit.setLowerCase(true);
    const std::string reply = link.SendAndWait(qdv);
    EXPECT_EQ(reply, "aztr-c01-020" + std::string("90") + "\r");
    EXPECT_FALSE(link.state().LastAck);
    EXPECT_EQ(unit.frames().size(), 4u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Unknown Response =\r" + reply);
}

TEST_F(SimLinkTest, BytesAfterAFinishedReplyNeverStartTheNextReply)
{
    unit.setTrailingBytes("A00\r", false);
    QSignalSpy written(&unit, &SimulatedUnit::replyWritten);
    EXPECT_EQ(link.SendAndWait(qdv), AckReply("ZTR-C01-020"));
    waitUntilAtThePort(written, 2);
    unit.setTrailingBytes("", true);
    EXPECT_EQ(send("QCM"), AckReply("000000000"));
    EXPECT_TRUE(link.state().LastAck);
}

// Nothing owed, no wait: the next frame, or the try again, goes out at once after a reply of another command's
// length (the unit's one reply to the write, though no answer: it ends the try as an unreadable reply) and after
// bytes that follow a finished reply. A frame that waits for the reply an earlier write owes (the resend's, where the
// first write's reply came after the tick) goes the moment that reply has ended: the bytes after it hold it no
// longer than the bytes after a reply nothing waited for.
TEST_F(SimLinkTest, NoFrameWaitsWhereNothingIsOwed)
{
    struct Case {
        const char* name;
        std::function<void()> behave;
        std::size_t frames;
        int timeOuts;  // the first frame's
    };
    const Case cases[] = {
        {"a reply of another length", [&] { unit.queueRawReply(AckReply("0")); }, 2, 0},
        {"bytes after the reply", [&] { unit.setTrailingBytes("XY", false); }, 1, 0},
        {"the resend's reply owed, bytes after it",
         [&] {
             unit.setReplyDelay(1010);
             unit.setTrailingBytes("XY", false);
         },
         2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit.clearLog();
        c.behave();
        const int before = clock.ticks();
        EXPECT_EQ(send("QCM"), AckReply("000000000"));
        EXPECT_EQ(clock.ticks(), before + c.timeOuts);
        unit.clearBehaviour();
        EXPECT_EQ(send("QCM"), AckReply("000000000"));
        EXPECT_EQ(unit.frames().size(), c.frames + 1);
        EXPECT_EQ(clock.ticks(), before + c.timeOuts) << "no time-out, no wait for the line to settle";
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(SimLinkTest, BytesAfterTheCrInTheSameWriteKeepTheReplyOpen)
{
    unit.setTrailingBytes("XY", true);
    EXPECT_EQ(link.SendAndWait(qdv), "\r");
    EXPECT_EQ(unit.frames().size(), 4u);
    EXPECT_EQ(boxes.titles(), std::vector<std::string>{"Communication Error"});
}

// The unit answers only after the frame has been resent, and then once more: the two answers to the frame
// and its resend give one reply (the first to come is dropped as the first write's), and the next frame
// gets its own.
TEST_F(SimLinkTest, AResentFramesTwoAnswersGiveOneReplyAndTheNextFrameItsOwn)
{
    unit.queueSilence(1);                                   // nothing before the resend
    unit.setTrailingBytes(AckReply("ZTR-C01-020"), false);  // the second answer, once the first is read
    EXPECT_EQ(link.SendAndWait(qdv), AckReply("ZTR-C01-020"));
    EXPECT_EQ(unit.frames().size(), 2u);  // one resend before the late answer came
    EXPECT_EQ(clock.ticks(), 1);
    unit.setTrailingBytes("", true);
    EXPECT_EQ(send("QOT"), AckReply("00" + std::string("0100") + "010001000100010001000100" + "01000100"));
    EXPECT_TRUE(boxes.shown.empty());
}

// The tick decides on all that has come. A reply whose notice comes after the tick (the event loop runs the timer
// first), or that came in whole just before it, answers the frame with no resend; so does a reply still arriving as
// the tick runs, let finish; one longer than a second on the wire (a status record at 1200 baud, its characters at
// the line's pace) is read whole from a single write. A reply that comes only after the resend answers the frame,
// and the resend's reply, owed, holds the next frame back until it has come: one resend, never two. A reply the
// unit sends twice, the second after the next frame went out, is never that frame's answer (an identification is
// no settings record).
TEST_F(SimLinkTest, TheTickDecidesOnAllThatHasCome)
{
    using std::chrono::milliseconds;
    struct Case {
        const char* name;
        const char* settings;
        std::function<void()> behave;
        int writes;  // the identification's writes
    };
    // An identification as long as a status record: 143 characters with "A", the checksum and the CR.
    const std::string longIdentity = "ZTR-C01-020" + std::string(128, 'Z');
    const Case cases[] = {
        {"whole at 0.99 s, its notice after the tick", "19200,E,7,1",
         [&] {
             unit.setReplyDelay(990);
             clock.setNoticeLag(milliseconds(20));
         },
         1},
        {"whole just before the tick", "19200,E,7,1", [&] { unit.setReplyDelay(999); }, 1},
        {"arriving as the tick runs", "19200,E,7,1",
         [&] {
             unit.setReplyDelay(900);
             unit.setReplyChunks({4}, 200);
         },
         1},
        {"in pieces for 1.19 s at 1200 baud", "1200,E,7,1",
         [&] {
             // Ten characters every 83 ms: the line's pace at 1200 baud.
             unit.setIdentificationData(longIdentity);
             unit.setReplyDelay(60);
             unit.setReplyChunks(std::vector<std::size_t>(14, 10), 83);
         },
         1},
        {"at 1.01 s", "19200,E,7,1", [&] { unit.setReplyDelay(1010); }, 2},
        {"sent twice", "19200,E,7,1", [&] { unit.setTrailingBytes(AckReply("ZTR-C01-020"), false, 2); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit.setSettings(c.settings);
        ASSERT_TRUE(port.setSettings(c.settings));
        unit.clearLog();
        c.behave();
        port.resetCounts();
        EXPECT_EQ(link.SendAndWait(qdv), AckReply(unit.record("QDV")));
        EXPECT_EQ(port.writes(), c.writes);
        unit.clearBehaviour();
        unit.setIdentificationData("ZTR-C01-020");
        clock.setNoticeLag({});
        EXPECT_EQ(send("QCM"), AckReply("000000000"));
        std::vector<std::string> mnemonics(static_cast<std::size_t>(c.writes), "QDV");
        mnemonics.push_back("QCM");
        EXPECT_EQ(unit.mnemonics(), mnemonics);
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
    }
}

// A reply begun when the reply interval runs out is let finish within its bound: the longest reply the frame can have
// at the line's rate and the margin. At 1200 baud the longest settings record (13 characters, 108 ms on the wire)
// begun just before the tick finishes and answers the one write; one that keeps coming, a character every 60 ms, is
// cut at its bound and never taken: the frame goes out again and takes the resend's own reply.
TEST_F(SimLinkTest, AReplyBegunFinishesWithinItsBoundAndOneThatKeepsComingIsCut)
{
    struct Case {
        const char* name;
        int gapMs;   // between the reply's characters
        int writes;  // the frame's
    };
    const Case cases[] = {{"at the line's pace", 8, 1}, {"a character every 60 ms", 60, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit.setSettings("1200,E,7,1");
        ASSERT_TRUE(port.setSettings("1200,E,7,1"));
        unit.clearLog();
        unit.setReplyDelay(950);
        unit.setReplyChunks(std::vector<std::size_t>(13, 1), c.gapMs);
        // Only the first write's reply dribbles; the resend's comes whole.
        const auto once = QObject::connect(&unit, &SimulatedUnit::frameReceived, &unit, [&] {
            if (unit.frames().size() == 2)
                unit.setReplyChunks({});
        });
        port.resetCounts();
        EXPECT_EQ(send("QCM"), AckReply(unit.record("QCM")));
        QObject::disconnect(once);
        EXPECT_EQ(port.writes(), c.writes);
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
        unit.clearBehaviour();
        link.ResetComm();
        reopen();
    }
}

// A reply later than the box (five seconds after its frame): the frame's four writes and the box at the fourth tick;
// the late reply and its resends' replies are owed, and the next frame waits for them and gets its own.
TEST_F(SimLinkTest, AReplyLaterThanTheBoxAnswersNothingElse)
{
    unit.queueLateReply(3900);
    EXPECT_EQ(link.SendAndWait(qdv), AckReply("ZTR-C01-020")) << "3.9";
    EXPECT_EQ(send("QCM"), AckReply("000000000"));
    unit.clearLog();
    boxes.shown.clear();
    unit.queueLateReply(5000);
    EXPECT_EQ(link.SendAndWait(qdv), "\r");
    EXPECT_EQ(boxes.titles(), std::vector<std::string>{"Communication Error"});
    EXPECT_EQ(send("QCM"), AckReply("000000000"));
    EXPECT_EQ(unit.mnemonics(), (std::vector<std::string>{"QDV", "QDV", "QDV", "QDV", "QCM"}));
    EXPECT_GE(clock.elapsed(), std::chrono::seconds(5)) << "the QCM went after the late replies came";
    EXPECT_EQ(boxes.shown.size(), 1u);
}

// After a silent unit's box, the next frame waits for the line to settle: a second after the last time-out, and after
// the last write's reply could have come whole (its bound counts its time on the wire). Characters that begin as a reply
// does hold the wait on, a second after the last of them, but never more than a second past the settle: a reply that
// never ends holds the frame back no longer. Characters that cannot become a reply (noise, a line of text) hold nothing.
TEST_F(SimLinkTest, CharactersHoldTheWaitForTheLineToSettleWithinItsBound)
{
    using std::chrono::milliseconds;
    const auto onTheWire = CharacterTime(port.parsedSettings()) * static_cast<long long>(UsualReplyLengthTo(qdv));
    const auto settled = std::chrono::ceil<milliseconds>(milliseconds(1000) + onTheWire);  // the quiet line's
    struct Case {
        const char* name;
        const char* characters;
        std::vector<int> charactersAt;  // ms after the box
        milliseconds frameAt;           // when the next frame goes, after the box
    };
    std::vector<int> talk;
    for (int ms = 100; ms < 3000; ms += 100)
        talk.push_back(ms);
    const Case cases[] = {
        {"a quiet line", "", {}, settled},
        {"noise half way", "~", {500}, settled},
        {"noise that never stops", "~", talk, settled},
        {"a reply begun half way", "A", {500}, milliseconds(1500)},
        {"a reply that never ends", "A", talk, settled + milliseconds(1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit.clearBehaviour();
        unit.setSilent(true);
        boxes.shown.clear();
        EXPECT_EQ(link.SendAndWait(qdv), "\r");
        const auto box = clock.now();
        for (const int ms : c.charactersAt)
            clock.callAt(box + milliseconds(ms), &unit, [this, &c] { unit.sendRaw(c.characters); });
        unit.setSilent(false);
        unit.clearLog();
        EXPECT_EQ(send("QCM"), AckReply("000000000"));
        ASSERT_EQ(unit.frameTimes().size(), 1u);
        EXPECT_EQ(unit.frameTimes()[0] - box, c.frameAt);
    }
}

// What the link learns of a slow unit belongs to the run that saw it. A run with a unit answering 1.5 s late teaches it
// that pace (each frame's copy, the only write owed as its reply came, was answered 2 s after it), and its waits count
// with it. The next run (a check starts it) keeps the second: a frame whose first write is lost is sent again a second
// after it, and the frame after waits for the reply still owed no longer than a second and a settle after that.
TEST_F(SimLinkTest, TheUnitsPaceBelongsToItsRun)
{
    using std::chrono::milliseconds;
    const auto onTheWire = [&](const std::string& command) {
        return std::chrono::ceil<milliseconds>(CharacterTime(port.parsedSettings()) *
                                               static_cast<long long>(UsualReplyLengthTo(BuildCommFrame("00", command))));
    };
    for (const bool newRun : {true, false}) {
        SCOPED_TRACE(newRun ? "a new run" : "the same run");
        link.StartCounting();
        unit.clearBehaviour();
        unit.setAnswersInTurn(true);
        unit.setReplyDelay(1500);
        EXPECT_EQ(send("QCM"), AckReply("000000000"));
        EXPECT_EQ(send("QCM"), AckReply("000000000"));
        unit.setReplyDelay(0);
        EXPECT_EQ(send("QCM"), AckReply("000000000"));  // the last copy's reply is taken before it goes
        unit.setAnswersInTurn(false);
        if (newRun)
            link.StartCounting();
        unit.clearLog();
        unit.queueSilence(1);
        EXPECT_EQ(send("QCM"), AckReply("000000000"));
        EXPECT_EQ(send("QMP").substr(0, 1), "A");
        ASSERT_EQ(unit.mnemonics(), (std::vector<std::string>{"QCM", "QCM", "QMP"}));
        const auto& at = unit.frameTimes();
        EXPECT_EQ(at[1] - at[0], milliseconds(1000)) << "sent again at the second";
        // One write is still owed as the copy's answer came: the next frame waits for it a second and a settle.
        if (newRun)
            EXPECT_EQ(at[2] - at[1], milliseconds(2000) + onTheWire("QCM"));
        else
            EXPECT_GT(at[2] - at[1], milliseconds(2500)) << "the run's pace stretches it";
        EXPECT_TRUE(boxes.shown.empty());
    }
}

// A transfer's end, after a write was given up on, listens the unit's pace and a settle time after the last whole
// reply. Noise on the line meanwhile holds nothing on, and the end is sure; characters that begin as a reply hold it on
// to its end, and a reply still coming then is no sure end.
TEST_F(SimLinkTest, TheEndsWaitEndsWithinItsBoundOnALineThatTalks)
{
    using std::chrono::milliseconds;
    struct Case {
        const char* name;
        const char* talk;  // every 50 ms from the end's start; "" for a quiet line
        bool sure;
        milliseconds took;  // from the last reply to the end
    };
    const Case cases[] = {
        {"a quiet line", "", true, milliseconds(2000)},
        {"noise", "~", true, milliseconds(2000)},
        {"a reply that never ends", "A", false, milliseconds(2000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.StartCounting();
        unit.clearBehaviour();
        unit.setSilent(true);
        boxes.shown.clear();
        EXPECT_EQ(send("QCM"), "\r");  // four writes, none answered: given up on as the next frame goes
        unit.setSilent(false);
        unit.clearLog();
        EXPECT_EQ(send("QCM"), AckReply("000000000"));
        const auto lastReply = unit.replyTimes().back();
        QObject talker;  // what it has still to say is dropped with it
        if (*c.talk)
            for (int n = 0; n < 80; ++n)
                clock.callAt(clock.now() + milliseconds(50) * n, &talker, [this, &c] { unit.sendRaw(c.talk); });
        EXPECT_EQ(link.MakeSureNothingIsStillComing(), c.sure);
        EXPECT_LE(clock.now() - lastReply, c.took + milliseconds(50));
        EXPECT_GE(clock.now() - lastReply, c.took - milliseconds(50));
        link.ResetComm();
        reopen();
    }
}

TEST_F(SimLinkTest, EveryQueryAnswersItsFactoryRecordAndEveryLoadIsKept)
{
    ASSERT_TRUE(IsAcknowledgement(send("EPM")));
    for (const auto& f : sim::SimRecordFormats()) {
        SCOPED_TRACE(f.query);
        const std::string index = f.indexWidth == 0 ? "" : f.indexWidth == 1 ? "5" : "05";
        std::string reply = send(f.query + index);
        ASSERT_TRUE(IsAcknowledgement(reply)) << reply;
        std::string data(AcknowledgementData(reply));
        if (f.escaped) {
            EXPECT_EQ(data.find('.'), std::string::npos);
            data = UnescapeCommData(data);
        }
        EXPECT_EQ(data.size(), f.length);
        EXPECT_EQ(data, unit.record(f.query + index));
        if (f.load.empty())
            continue;
        std::string changed = data;
        changed.back() = f.chars == sim::RecordChars::Any ? '.' : '1';
        const std::string command = f.load + (f.escaped ? EscapeCommData(changed) : changed);
        ASSERT_EQ(send(command), "A00\r") << boxes.shown.size();
        reply = send(f.query + index);
        data = std::string(AcknowledgementData(reply));
        EXPECT_EQ(f.escaped ? UnescapeCommData(data) : data, changed);
    }
    EXPECT_TRUE(IsAcknowledgement(send("XPM")));
    EXPECT_FALSE(unit.inProgramMode());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SimLinkTest, FactoryImageFollowsTheDocumentDefaults)
{
    const auto image = sim::FactoryMemoryImage();
    EXPECT_EQ(image.at("QMP"), "013218010000099999940260000100050418273044100811000ON OFF");
    EXPECT_EQ(image.at("QAO"), "44100000050000000000000000099999999100000050000000000000000099999999");
    EXPECT_EQ(image.at("QPS9"), "9" + std::string(47, '0') + "00000" "99999" + std::string(16, '0'));
    EXPECT_EQ(image.at("QMS00"), "00" + sim::HexToBytes("303030456E7465722050726F6772616D204D6F6465202020"));
    EXPECT_EQ(image.at("QRG99"), "99" + std::string(21, '\0'));
    for (const auto& f : sim::SimRecordFormats())
        for (int i = 0; i <= f.indexMax; ++i) {
            char index[4];
            std::snprintf(index, sizeof index, "%0*d", f.indexWidth, i);
            const std::string key = f.query + (f.indexWidth ? index : "");
            ASSERT_TRUE(image.count(key)) << key;
            EXPECT_EQ(image.at(key).size(), f.length) << key;
        }
}

TEST_F(SimLinkTest, BytesStayBytesBothWays)
{
    ASSERT_TRUE(IsAcknowledgement(send("EPM")));
    const std::string rung = "07" + "\0\x81\xFF.>\x7F "s + std::string(14, '\0');
    ASSERT_EQ(rung.size(), 23u);
    EXPECT_EQ(send("LRG" + EscapeCommData(rung)), "A00\r");
    EXPECT_EQ(unit.record("QRG07"), rung);
    const std::string reply = send("QRG07");
    EXPECT_EQ(reply, AckReply(EscapeCommData(rung)));
    EXPECT_EQ(UnescapeCommData(AcknowledgementData(reply)), rung);
}

TEST_F(SimLinkTest, UnitAnswersOnlyAtItsOwnSettingsAndSwitchesAfterLCM)
{
    link.setCommMode(CommModes::CheckSettings);
    QuietComm = true;
    unit.setSettings("9600,O,7,1");
    EXPECT_EQ(link.SendAndWait(qdv), "\r");
    ASSERT_TRUE(port.setSettings("9600,O,7,1"));
    EXPECT_TRUE(IsAcknowledgement(link.SendAndWait(qdv)));

    // Load 19200 (code 0), no parity (code 2): acknowledged at the old settings, then switched.
    ASSERT_TRUE(IsAcknowledgement(send("EPM")));
    EXPECT_EQ(send("LCM020000017"), "A00\r");
    EXPECT_EQ(unit.settings(), "19200,N,8,1");
    EXPECT_EQ(link.SendAndWait(qdv), "\r");
    ASSERT_TRUE(port.setSettings("19200,N,8,1"));
    EXPECT_TRUE(IsAcknowledgement(send("XPM")));
    EXPECT_EQ(send("QCM"), AckReply("020000017"));
    EXPECT_TRUE(boxes.shown.empty());
}

// ---- Identification and the unit gate ------------------------------------------------------------

TEST_F(SimLinkTest, IdentifyUnitAndTheGate)
{
    struct Case {
        std::string idData;   // what the unit reports ("" = silent)
        UnitIdentity unit;
        std::string gate;
        std::vector<std::string> titles;
        std::string lastText;  // a piece of the last box
    };
    const Case cases[] = {
        {sim::IdentificationData("ZTR", "C", "01", "020"), {"ZTR", "C", "01", "020"}, "", {}, ""},
        {sim::IdentificationData("ZTR", "C", "01", "010"), {"ZTR", "C", "01", "010"}, "", {}, ""},
        {sim::IdentificationData("ZTR", "C", "01", "030"), {"ZTR", "C", "01", "030"}, "FirmwareNewer",
         {"Update Required"}, "that is not supported by the current program version (v2.30).\r\n"},
        {sim::IdentificationData("ZTR", "C", "02", "020"), {"ZTR", "C", "02", "020"}, "UnknownTypeModel",
         {"Unknown Type/Model"}, "Type = C, Model = 02."},
        {sim::IdentificationData("ABC", "C", "01", "020"), {"ABC", "C", "01", "020"}, "UnknownSeries",
         {"Unknown Control Series"}, "Control Series = ABC"},
        {"ZNTA", {"ZTR", "C", "01", "010"}, "", {}, ""},
        {"ZTR", {"ZTR", "", "", ""}, "UnknownTypeModel", {"Unknown Type/Model"}, "Type = , Model = ."},
        {"", {}, "NoResponse", {"Communication Error", "Communication Send Failure"}, "Retry the send."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idData);
        reopen();
        boxes.shown.clear();
        // A supported unit first, so nothing of an earlier identity can carry over.
        unit.setSilent(false);
        unit.setIdentity("ZTR", "C", "01", "010");
        link.IdentifyUnit("00");
        ASSERT_EQ(link.ApplyUnitGate(TransferDirection::Send), "");

        unit.setSilent(c.idData.empty());
        unit.setIdentificationData(c.idData);
        link.IdentifyUnit("00");
        EXPECT_EQ(link.unit(), c.unit);
        EXPECT_EQ(link.ApplyUnitGate(TransferDirection::Send), c.gate);
        ASSERT_EQ(boxes.titles(), c.titles);
        if (!c.lastText.empty()) {
            EXPECT_NE(boxes.shown.back().text.find(c.lastText), std::string::npos) << boxes.shown.back().text;
        }
    }
}

TEST_F(SimLinkTest, IdentifyUnitOpensTheClosedPort)
{
    link.ResetComm();
    ASSERT_FALSE(port.isOpen());
    link.setCommMode(CommModes::Receive);
    link.IdentifyUnit("00");
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(link.unit(), (UnitIdentity{"ZTR", "C", "01", "020"}));
}

TEST_F(SimLinkTest, LoneCrOrLowerCaseIdentificationGivesNoResponse)
{
    unit.queueRawReply("\r");
    link.IdentifyUnit("00");
    EXPECT_EQ(link.unit(), UnitIdentity{});
    EXPECT_EQ(unit.frames().size(), 1u);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(link.ApplyUnitGate(TransferDirection::Receive), "NoResponse");

    boxes.shown.clear();
    QuietComm = true;
    unit.setLowerCase(true);
    link.IdentifyUnit("00");
    EXPECT_EQ(link.unit(), UnitIdentity{});
    EXPECT_TRUE(boxes.shown.empty());
}

namespace {

// The serial device goes away in the middle of an exchange (a USB adapter pulled out while the unit
// is being asked): the wait ends at once, the port is closed and reported as one that is not there,
// with the box the next open would bring; no resend, no "Receive timeout!", no "Unknown Response".
struct DeviceGoneCase {
    const char* name;
    std::size_t goneAtFrame;  // the frame after which the line goes (2: after the first resend)
    bool quiet;               // SendOnceQuietly: no box at all
};

class SimLinkDeviceGone : public SimLinkTest, public ::testing::WithParamInterface<DeviceGoneCase> {};

TEST_P(SimLinkDeviceGone, TheExchangeEndsWithThePortReportedGone)
{
    const DeviceGoneCase& c = GetParam();
    const std::string device = unit.slavePath();
    unit.setSilent(true);
    QObject::connect(&unit, &SimulatedUnit::frameReceived, &unit, [&] {
        if (unit.frames().size() == c.goneAtFrame)
            QTimer::singleShot(0, &unit, [&] { unit.unplug(); });
    });
    const std::string reply = c.quiet ? link.SendOnceQuietly(qdv) : link.SendAndWait(qdv);
    EXPECT_EQ(reply, "\r");
    EXPECT_EQ(link.state().LastEnd, ExchangeEnd::PortLost);
    EXPECT_FALSE(link.state().LastAck);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(link.replyTimerActive());
    EXPECT_EQ(port.writes(), static_cast<int>(c.goneAtFrame)) << "nothing is written after the device went";
    if (c.quiet) {
        EXPECT_TRUE(boxes.shown.empty());
        return;
    }
    ASSERT_EQ(boxes.titles(), std::vector<std::string>{"Invalid Comm Port Number"});
    const std::string& text = boxes.shown[0].text;
    EXPECT_EQ(text.rfind("Error number: 8002\r\n" + device + ": the device has gone away\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("This program is currently configured to use Comm Port 1.\r\nThis port number is invalid."),
              std::string::npos)
        << text;
    // The next exchange writes nothing and shows nothing: the port is closed.
    boxes.shown.clear();
    EXPECT_EQ(link.SendAndWait(qdv), "\r");
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(, SimLinkDeviceGone,
                         ::testing::Values(DeviceGoneCase{"awaitingTheReply", 1, false},
                                           DeviceGoneCase{"afterAResend", 2, false},
                                           DeviceGoneCase{"quietExchange", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });


// The device goes away while the port only stands open (a window left open after a failed run, Manual
// Comm between commands): the port is closed at once, and the user meets the loss once, with the same
// box, wherever the port is used next: the next exchange or the next port test. Nothing is written.
struct GoneWhileIdleCase {
    const char* name;
    bool portTest;  // the next use is TestCommPort, else SendAndWait
};

class SimLinkDeviceGoneWhileIdle : public SimLinkTest, public ::testing::WithParamInterface<GoneWhileIdleCase> {};

TEST_P(SimLinkDeviceGoneWhileIdle, ThePortClosesAtOnceAndTheNextUseSaysSoOnce)
{
    const std::string device = unit.slavePath();
    link.setCommMode(CommModes::Manual);
    int notices = 0;
    QObject::connect(&port, &SerialPort::deviceLost, &port, [&] { ++notices; });
    unit.unplug();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !port.isOpen(); }, test::HangLimitMs));
    test::settle();
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(boxes.shown.empty()) << "nobody is using the port yet";

    const auto use = [&] {
        if (GetParam().portTest) {
            EXPECT_FALSE(link.TestCommPort());
        } else {
            EXPECT_EQ(link.SendAndWait(qdv), "\r");
        }
    };
    use();
    ASSERT_EQ(boxes.titles(), std::vector<std::string>{"Invalid Comm Port Number"});
    EXPECT_EQ(boxes.shown[0].text.rfind("Error number: 8002\r\n" + device + ": the device has gone away\r\n", 0), 0u)
        << boxes.shown[0].text;
    if (!GetParam().portTest) {
        EXPECT_EQ(link.state().LastEnd, ExchangeEnd::PortLost);
    }
    EXPECT_EQ(port.writes(), 0);
    // Told once: an exchange on the closed port writes nothing and says nothing.
    boxes.shown.clear();
    EXPECT_EQ(link.SendAndWait(qdv), "\r");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(notices, 1);
}

INSTANTIATE_TEST_SUITE_P(, SimLinkDeviceGoneWhileIdle,
                         ::testing::Values(GoneWhileIdleCase{"nextExchange", false},
                                           GoneWhileIdleCase{"nextPortTest", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The device goes away while the port stands open, and is gone or another has come at its path by the time
// the port is used again: every use opens the port the one way, which reports the loss. A use that shows
// boxes ends with the port's box, once; the quiet exchange says nothing and leaves the box to the next use.
// Nothing is written to the device that came. The use after that starts afresh: the device that came
// answers, a device still gone brings the box of a port that is not there.
enum class PortUse { OpenCommPort, IdentifyUnit, SendOnceQuietly };
struct GoneThenUsedCase {
    const char* name;
    PortUse use;
    bool deviceBack;
};

class SimLinkEveryUseOpensTheSameWay : public SimLinkTest, public ::testing::WithParamInterface<GoneThenUsedCase> {
protected:
    SimulatedUnit other;
};

TEST_P(SimLinkEveryUseOpensTheSameWay, ALossWhileThePortStoodOpenEndsTheUseThatMeetsIt)
{
    const GoneThenUsedCase& c = GetParam();
    const QString device = sandbox.path(QStringLiteral("ttyUSB0"));
    ASSERT_TRUE(QFile::link(QString::fromStdString(unit.slavePath()), device));
    SaveSetting(SettingsApp, PortDevicesSection, "Port1", device.toStdString());
    port.close();
    ASSERT_TRUE(port.open().ok);
    unit.unplug();
    ASSERT_TRUE(QFile::remove(device));
    if (c.deviceBack) {
        ASSERT_TRUE(QFile::link(QString::fromStdString(other.slavePath()), device));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !port.isOpen(); }, test::HangLimitMs));
    port.resetCounts();
    const std::string gone = ": the device has gone away";

    switch (c.use) {
    case PortUse::OpenCommPort: EXPECT_FALSE(link.OpenCommPort()); break;
    case PortUse::IdentifyUnit:
        link.IdentifyUnit("00");
        EXPECT_EQ(link.unit(), UnitIdentity{});
        break;
    case PortUse::SendOnceQuietly: EXPECT_EQ(link.SendOnceQuietly(qdv), "\r"); break;
    }
    EXPECT_EQ(link.state().LastEnd, ExchangeEnd::PortLost);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.writes(), 0);
    EXPECT_TRUE(other.frames().empty()) << "nothing goes to a device the user has not been told of";
    if (c.use == PortUse::SendOnceQuietly) {
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_FALSE(link.OpenCommPort()) << "the next use that shows boxes";
    }
    ASSERT_EQ(boxes.titles(), std::vector<std::string>{"Invalid Comm Port Number"});
    EXPECT_NE(boxes.shown[0].text.find(device.toStdString() + gone), std::string::npos) << boxes.shown[0].text;

    boxes.shown.clear();
    if (c.deviceBack) {
        EXPECT_EQ(link.SendOnceQuietly(qdv), AckReply("ZTR-C01-020"));
        EXPECT_EQ(other.frames(), std::vector<std::string>{qdv});
        EXPECT_TRUE(boxes.shown.empty());
    } else {
        EXPECT_FALSE(link.OpenCommPort());
        ASSERT_EQ(boxes.titles(), std::vector<std::string>{"Invalid Comm Port Number"});
        EXPECT_NE(boxes.shown[0].text.find(device.toStdString() + " does not exist"), std::string::npos)
            << boxes.shown[0].text;
    }
}

INSTANTIATE_TEST_SUITE_P(, SimLinkEveryUseOpensTheSameWay,
                         ::testing::Values(GoneThenUsedCase{"OpenCommPortGone", PortUse::OpenCommPort, false},
                                           GoneThenUsedCase{"OpenCommPortBack", PortUse::OpenCommPort, true},
                                           GoneThenUsedCase{"IdentifyUnitGone", PortUse::IdentifyUnit, false},
                                           GoneThenUsedCase{"IdentifyUnitBack", PortUse::IdentifyUnit, true},
                                           GoneThenUsedCase{"QuietExchangeGone", PortUse::SendOnceQuietly, false},
                                           GoneThenUsedCase{"QuietExchangeBack", PortUse::SendOnceQuietly, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
