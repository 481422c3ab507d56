#pragma once
// The reply bookkeeping of the serial link: which reply answers the frame the link waits on, and when a frame
// may go out. It has no clock and no port of its own: the link tells it what happens on the line and when.
// This is the one place the rule is written out; the link, the guide and the tests point here.
//
// The rule.
// - Every write owes one reply, and every whole reply answers one write, whatever it holds: the unit answers each
//   frame it reads with one reply, in order. A reply the frame cannot have (an acknowledgement of another kind,
//   comm/CommandReplies.h) still answers a write; it is only never the frame's answer.
// - The first whole reply to any write of a frame that can answer the frame (an acknowledgement whose data the
//   command can have; a refusal; an unknown reply) is that frame's reply, and an acknowledgement among them is its
//   answer. Every other reply is dropped: those the frame's other writes bring, those earlier frames still owe,
//   any that comes while no frame waits.
// - A resend needs no wait: the first reply to any of a frame's writes answers it, so the frame goes out again as
//   soon as its reply interval runs out.
// - Another frame (a new one, a try again after a reply that is no answer) waits while an earlier write may still
//   be answered: until each reply owed has come, or its bound has passed (below), and the line has stayed quiet for
//   the settle time after the last time-out. Characters that begin as a reply does hold that wait on, for at most
//   one settle time more: a reply that never ends cannot hold a frame back for longer; characters that cannot become
//   a reply (noise, lines of text) hold nothing. A new frame then gives the earlier writes up (below).
// - A write's bound: its reply may begin the unit's pace after it left the port, or after the reply before it (the
//   unit answers one frame after the other), and a settle time more; it has come whole once the reply the frame
//   usually has (comm/CommandReplies.h, UsualReplyLengthTo) has crossed the wire at the line's rate.
// - The unit answers in order. A reply is the oldest owed write's where that write can have it (a record of another
//   kind or entry it cannot: comm/CommandReplies.h, NamesAnotherRecord); else the first write given up on that can
//   have it, else the first later owed write that can, and the writes before that one are not answered. A reply of
//   the frame's own that no write given up on can have tells that their replies are not coming.
// - A probe (the communication check's, a second each) goes out without waiting for earlier probes (it waits for
//   other frames as every frame does): its answer may then be the reply of an earlier probe that could still be
//   answered when the reply began, and an answer that comes before the probe has gone out is taken too, as one of
//   theirs. Every answer names the tags of the writes it may be the reply of, so the check can make sure at the
//   settings it found before it takes them. A probe's write whose reply can no longer begin is given up on: a check
//   that found no unit holds no frame after it back.
// - A frame that makes sure (the check's probe at one of the settings an answer may be from, and the frames that
//   load the unit's settings) goes as soon as no earlier probe among those the last answer may be from can still
//   be answered. It need not wait for the newest probe: the check makes sure at the newest's setting first, where a
//   late reply of the newest tells the truth, and at another only after that one's patient wait. Every other write
//   must be settled, as for any frame. Its answer tells the unit's settings. A unit hears nothing at another baud
//   rate: the writes there are forgotten, and the replies that were booked to them were the replies of writes at the
//   unit's baud rate, which are booked so now. At its own baud rate a unit may hear a frame of another parity or
//   character size (one that ignores parity errors does): those writes stay owed until their reply comes or their
//   bound passes. Where the answer was a late reply of an earlier probe, the frame's own reply is still to come,
//   and the next frame waits for it as every frame does.
// - The patient wait: such a frame's reply is its own until its bound (the unit has just shown it may answer late,
//   and nothing else can answer in that time), and never later than four intervals, a settle time and its time on the
//   wire after it; the link waits that long for it.
// - The unit's pace belongs to the run that saw it (startCounting begins a run: the check): the longest time from a
//   write to the start of its reply, learnt only from a reply surely of that write (the only write owed that had
//   left the port when the reply began, none given up on before it), never less than the reply interval and never
//   more than the four intervals a frame is answered within. A unit that answers within the interval pays nothing.
// - The count is the link's truth, and a slip is never unseen. A write given up on (its bound passed, and a new frame
//   went) is remembered until its reply can no longer come (four intervals and a settle time after it, or its
//   bound): its reply may still come, a run's start included. A reply that comes while nothing is owed is such a
//   write's; with none that can have it, the count has slipped. A transfer ends with success only once the book is
//   sure: every owed reply has come or its bound has passed, and where a write was given up on, no reply came
//   within the unit's pace and a settle time after the last whole reply (one that comes then is the unit still
//   answering frames the link took as answered); no slip was seen. With nothing owed and nothing given up on there
//   is no wait. That wait ends by a time set as it begins, whatever comes.
// - The tick decides on all that has come: when the reply interval runs out, the link first takes what the port
//   holds. A reply begun (characters since the write that end in no CR yet) is let finish within a bound, the
//   longest reply the frame can have at the line's rate and a margin (ReplyFinishMargin); the frame goes out
//   again only when nothing of a reply has come. What the bound cuts is dropped, and never booked as a reply: the
//   write it began for stays owed.

// The settle time is one reply interval (the program's second). The unit answers one frame after the other; a
// reply later than its time-out is one the unit was still busy with, and in every case seen it began well within
// a second after the time-out (1.01 s, 1.2 s, a resend's reply 0.99 s after the resend; one slow reply 2.5 s
// after its frame); a unit slower than that shows it, and its pace stretches every bound. A reply that begins later
// than the bound of its write, which was given up on, cannot be paired by its time: a record that only that write
// can have is booked to it; any other reply the next frame takes when it can have it, and a transfer's end catches
// the slip.
#include "comm/CommReply.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace km391 {

// A USB serial adapter hands on what it has received only when its latency timer runs out (16 ms as it comes, up to
// 255 ms where set), and the unit may pause between the characters of a reply: a reply still coming at its
// longest length's time on the wire gets this much more before it counts as cut.
inline constexpr std::chrono::milliseconds ReplyFinishMargin{300};

class ReplyBook {
public:
    using Time = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    explicit ReplyBook(Duration replyInterval = std::chrono::seconds(1)) : m_interval(replyInterval) {}
    // The reply interval; the settle time is as long.
    void setReplyInterval(Duration interval) { m_interval = interval; }
    Duration settleTime() const { return m_interval; }

    // ---- A call: the link waits for one frame's reply, and writes the frame once or more (resends, tries).
    // How a call's frame goes out: once every earlier write is settled; as a probe, without waiting for earlier
    // probes; or to make sure, once the earlier probes are past, its reply waited for patiently (above).
    enum class Pace { WhenSettled, Probe, Confirm };
    // The call's reply is its own for the unit's pace and a settle time after its write (a frame that makes sure).
    bool waitsPatiently() const { return m_pace == Pace::Confirm; }
    void beginCall(std::string frame, Pace pace = Pace::WhenSettled);
    // A run starts here (the communication check before a transfer, Manual Comm or the monitor): what was learnt of
    // the unit's pace, and any slip, is past. A write given up on before may still be answered: it stays remembered
    // until its reply can no longer come.
    void startCounting();
    // The call is over: no frame waits any more, and what its writes still owe is owed by earlier writes.
    void endCall();
    bool callWritten() const { return m_callWrites > 0; }

    // ---- The line.
    // The call's frame has been written (tag: what the link wants to know of the write later, the line's
    // settings): it owes a reply, and its try waits for one.
    void frameWritten(Time now, std::string tag = {});
    // The frame has left the port (all of it written): its reply interval starts now.
    void frameLeft(Time now);
    // The line's time for a character, at the settings the next frame goes at: a reply's time on the wire counts in
    // the bound of the wait for it.
    void setCharacterTime(std::chrono::nanoseconds characterTime) { m_characterTime = characterTime; }
    void charactersCame(Time now);
    // The reply interval of the last write ran out.
    void timedOut(Time now);
    // The link's timer ran the wait out: the line counts as settled as of now.
    void settled(Time now) { m_settledAt = now; }
    // The try ended without a whole reply (a line event stood for it, or it timed out): the next reply is no
    // try's own, though it may still be the call's answer.
    void tryEnded() { m_tryOpen = false; }
    // The port's device went away: nothing sent to it can be answered.
    void forgetOwed()
    {
        m_owed.clear();
        m_givenUp.clear();
    }

    // ---- Replies.
    enum class Role {
        Dropped,   // no frame waits for it, or it is owed by another write, or the frame was answered already
        Answer,    // the call's answer: an acknowledgement the frame can have, to any of its writes
        TrysReply, // the reply of the try in progress that is no answer: a refusal, an unknown reply, a checksum
                   // that fails, an acknowledgement the frame cannot have
    };
    struct Taken {
        Role role = Role::Dropped;
        RxVerdict verdict = RxVerdict::Incomplete;  // JudgeReplyTo the call's frame
        std::string checksum;                       // computed for a reply beginning with "A"
        // The tags of the writes the reply may be the answer of, the oldest first: the call's own, and earlier
        // frames' writes that could still be answered when it began (only where the frame went out at once).
        std::vector<std::string> mayBeFrom;
    };
    // Books one whole reply (up to and including its CR) whose first character came at began, judged to the
    // call's frame.
    Taken take(std::string_view reply, Time began);

    // ---- Writing.
    // May the call's frame go out now: nothing is owed, or the line has settled. The call's first write forgets
    // what earlier frames owed once the line has settled; a call's own writes stay owed while it runs.
    bool mayWrite(Time now);
    // No write holds the call's frame back: it may go whatever the time.
    bool nothingOwed() const
    {
        return lastHolding() == nullptr && (m_pace != Pace::Confirm || m_earlierProbesUntil == Time::min());
    }
    // How much longer the wait before the next frame lasts (zero once the line has settled).
    Duration quietStillNeeded(Time now) const;
    // Writes whose reply has not come (and has not been forgotten).
    int owed() const { return static_cast<int>(m_owed.size()); }
    // The unit's pace: the longest from a write to its reply seen this run where the reply was surely that write's, at
    // least the reply interval.
    Duration unitPace() const { return std::max(m_interval, m_latency); }
    // How much longer a frame that waits patiently waits for its reply (zero once its wait is over).
    Duration patienceLeft(Time now) const;

    // ---- Sure of the count, at a transfer's end.
    // The end's wait begins: every reply that comes from now on is owed, or the unit still answering.
    // It ends at the latest a fixed time after it begins: each reply still owed then may come the unit's pace after
    // the one before, and a settle time more.
    void beginFinalWait(Time now);
    // How much longer the end waits (zero when it need not, or once it has).
    Duration finalWaitLeft(Time now) const;
    void endFinalWait()
    {
        m_finalWait = false;
        m_finalWaitBegan = Time::max();
        m_finalWaitEnds = Time::max();
    }
    // A reply came that no write owed, or the end met replies still coming.
    bool slipSeen() const { return m_slips > 0; }

    // ---- A reply begun when the reply interval runs out.
    // How long after its first character a reply to the call's frame may still be finishing: its longest at the
    // line's rate (characterTime a character) and ReplyFinishMargin.
    Duration finishBound(std::chrono::nanoseconds characterTime) const;
    // Whether characters in the buffer (all of a reply come so far) can still become a reply to the call's frame.
    bool mayBecomeItsReply(std::string_view buffered) const;

private:
    struct Write {
        Time left;
        std::string tag;
        std::string frame;
        Duration onTheWire;  // the reply the frame usually has, at the line's rate
        bool ofCall;  // a write of the call in progress
        bool probe;   // a probe's
    };

    Duration m_interval;
    std::string m_frame;      // the frame the call waits on ("" while no call runs)
    std::string m_callTag;    // the settings its last write went at
    Pace m_pace = Pace::WhenSettled;
    int m_callWrites = 0;     // writes of that frame
    bool m_tryOpen = false;   // a write of the call waits for its try's reply
    bool m_answered = false;  // the call's answer has come
    std::deque<Write> m_owed; // oldest first: the unit answers in order
    // What the line did last, and when it last counted as settled: what came before that is past.
    Time m_lastHeard = Time::min();
    Time m_lastTimeOut = Time::min();
    Time m_settledAt = Time::min();
    // Until when an earlier probe that the last probe's answer may be from can still be answered: a frame that
    // makes sure waits for it.
    Time m_earlierProbesUntil = Time::min();
    Duration m_latency{};          // the longest from a write to its reply's start seen
    Time m_lastReplyBegan = Time::min();
    std::vector<Write> m_givenUp;          // writes given up on whose reply never came
    std::vector<std::string> m_bookedAway; // the settings of probes' writes at other settings than the line's that
                                           // replies were booked to
    int m_slips = 0;
    bool m_finalWait = false;
    Time m_finalWaitBegan = Time::max();
    Time m_finalWaitEnds = Time::max();  // the end's wait ends by then whatever comes
    Time m_lastWriteLeft = Time::min();
    std::chrono::nanoseconds m_characterTime{};

    // When the line will count as settled, if nothing more comes.
    Time quietUntil() const;
    // The write's bound: until when its reply may still come whole. It may begin the unit's pace after the write left
    // the port, or after the reply before it, and a settle time more, and then crosses the wire.
    Time answerableUntil(const Write& write) const
    {
        return std::max(write.left, m_lastReplyBegan) + unitPace() + settleTime() + write.onTheWire;
    }
    // The latest a reply to the write can come whole, whatever the unit's pace: the four intervals a frame is answered
    // within and a settle time after it left the port, and its time on the wire. The patient wait and the memory of a
    // write given up on end by then.
    Time latestReplyOf(const Write& write) const;
    // Books a reply whose first character came at began to write (the unit's pace learns from it where the reply is
    // surely that write's).
    void bookTo(std::deque<Write>::iterator write, Time began, bool sure);
    // Books the reply to the first write given up on that can have it (true), if there is one.
    bool takenByAGivenUpWrite(std::string_view reply);
    // Whether a reply that began then surely answers the oldest owed write.
    bool surelyItsWrite(Time began) const;
    // The answer of a frame that makes sure has come: the count is put right for the unit's settings.
    void confirmed();
    // What was learnt of the unit's pace is past: a run begins.
    void forgetPace();
    // Forgets the writes given up on whose reply is no longer coming as of then.
    void forgetGivenUpPast(Time then);
    // Forgets the probes' writes whose reply can no longer begin as of then.
    void forgetProbesPast(Time then);
    // Whether an owed write holds the call's frame back: every write does, but a probe's holds no probe back, nor a
    // frame that makes sure.
    bool holds(const Write& write) const { return m_pace == Pace::WhenSettled || !write.probe; }
    const Write* lastHolding() const;
};

} // namespace km391
