#pragma once
// The reply bookkeeping of the serial link: which reply answers the frame the link waits on, and when a frame
// may go out. It has no clock and no port of its own: the link tells it what happens on the line and when.
//
// The rule. Every write owes one reply. The first whole reply to any write of a frame that can answer the frame
// (an acknowledgement whose data the command can have, comm/CommandReplies.h; a refusal; an unknown reply) is
// that frame's reply, and an acknowledgement among them is its answer. Every other reply is dropped: those the
// frame's other writes bring, those earlier frames still owe, any that comes while no frame waits, and an
// acknowledgement of a kind the frame cannot have (it ends the try as an unreadable reply would, and answers no
// write). No frame goes out (a new one, a resend, a try again) while an earlier write may still be answered: each
// reply owed has come, or the line has stayed quiet for the settle time after the last time-out or character (a
// write whose time-out never came, its exchange reset or ended first, counts as timing out one reply interval
// after it left the port). A new frame then forgets what earlier frames still owed: it is not coming.
//
// The settle time is one reply interval (the program's second). The unit answers one frame after the other;
// a reply later than its time-out is one the unit was still busy with, and in every case seen it began well
// within a second after the time-out (1.01 s, 1.2 s, a resend's reply 0.99 s after the resend; one slow reply
// 2.5 s after its frame, which meets the next frame at the same settings). A shorter settle would leave such a
// reply to the next frame; a longer one would make a silent unit wait longer still for its box (each unanswered
// write now costs two seconds: sixteen probes of a communication check that finds no unit take 32 s). It is paid
// only where something went wrong: after a time-out, and before the next frame where a resend's reply or a late
// one is still owed. A unit that answers every write in time is never kept waiting. What the rule cannot pair is a
// reply later than the settle after its write's time-out where the frame was not sent again (a probe of the
// communication check, a command of Manual Comm): the next frame takes it when it can have it. A frame that is
// sent again (Send, Receive, the monitor) waits for a reply up to its fourth write's settle, eight reply intervals.
#include "comm/CommReply.h"

#include <chrono>
#include <string>
#include <string_view>

namespace km391 {

class ReplyBook {
public:
    using Time = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    explicit ReplyBook(Duration replyInterval = std::chrono::seconds(1)) : m_interval(replyInterval) {}
    // The reply interval; the settle time is as long.
    void setReplyInterval(Duration interval) { m_interval = interval; }
    Duration settleTime() const { return m_interval; }

    // ---- A call: the link waits for one frame's reply, and writes the frame once or more (resends, tries).
    void beginCall(std::string frame);
    // The call is over: no frame waits any more, and what its writes still owe is owed by earlier writes.
    void endCall();
    bool callWritten() const { return m_callWrites > 0; }

    // ---- The line.
    // The call's frame has been written: it owes a reply, and its try waits for one.
    void frameWritten(Time now);
    // The frame has left the port (all of it written): its reply interval starts now.
    void frameLeft(Time now);
    void charactersCame(Time now);
    // The reply interval of the last write ran out.
    void timedOut(Time now);
    // The link's timer ran the settle out: the line has been quiet long enough as of now.
    void settled(Time now) { m_settledAt = now; }
    // The try ended without a whole reply (a line event stood for it, or it timed out): the next reply is no
    // try's own, though it may still be the call's answer.
    void tryEnded() { m_tryOpen = false; }
    // The port's device went away: nothing sent to it can be answered.
    void forgetOwed();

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
    };
    // Books one whole reply (up to and including its CR), judged to the call's frame.
    Taken take(std::string_view reply);

    // ---- Writing.
    // May the call's frame go out now: nothing is owed, or the line has settled. The call's first write forgets
    // what earlier frames owed once the line has settled; a call's own writes stay owed while it runs.
    bool mayWrite(Time now);
    // How much longer the line must stay quiet before it has settled (zero once it has).
    Duration quietStillNeeded(Time now) const;
    // Writes whose reply has not come (and has not been forgotten).
    int owed() const { return m_owed; }

private:
    Duration m_interval;
    std::string m_frame;      // the frame the call waits on ("" while no call runs)
    int m_callWrites = 0;     // writes of that frame
    bool m_tryOpen = false;   // a write of the call waits for its try's reply
    bool m_answered = false;  // the call's answer has come
    int m_owed = 0;
    // What the line did last, and when it last counted as settled: what came before that is past.
    Time m_lastLeft = Time::min();
    Time m_lastHeard = Time::min();
    Time m_lastTimeOut = Time::min();
    Time m_settledAt = Time::min();

    // When the line will count as settled, if nothing more comes.
    Time quietUntil() const;
};

} // namespace km391
