#include "comm/ReplyBook.h"

#include <algorithm>

namespace km391 {

void ReplyBook::beginCall(std::string frame)
{
    m_frame = std::move(frame);
    m_callWrites = 0;
    m_tryOpen = false;
    m_answered = false;
}

void ReplyBook::endCall()
{
    m_frame.clear();
    m_callWrites = 0;
    m_tryOpen = false;
    m_answered = false;
}

void ReplyBook::frameWritten(Time now)
{
    ++m_owed;
    ++m_callWrites;
    m_tryOpen = true;
    frameLeft(now);
}

void ReplyBook::frameLeft(Time now)
{
    m_lastLeft = now;
}

void ReplyBook::charactersCame(Time now)
{
    m_lastHeard = now;
}

void ReplyBook::timedOut(Time now)
{
    m_lastTimeOut = now;
}

void ReplyBook::forgetOwed()
{
    m_owed = 0;
}

// The settle time after the last time-out or character; while a write is owed, after its time-out too, which comes
// one reply interval after it left the port (the time-out of a write whose exchange ended first never ran).
ReplyBook::Time ReplyBook::quietUntil() const
{
    Time until = m_settledAt;
    const auto after = [&](Time event, Duration quiet) {
        if (event >= m_settledAt)
            until = std::max(until, event + quiet);
    };
    after(m_lastHeard, settleTime());
    after(m_lastTimeOut, settleTime());
    if (m_owed > 0)
        after(m_lastLeft, m_interval + settleTime());
    return until;
}

ReplyBook::Taken ReplyBook::take(std::string_view reply)
{
    Taken taken;
    taken.verdict = JudgeReplyTo(m_frame, reply, &taken.checksum);
    // Before the call's first write every reply is an earlier frame's; after it, one the frame cannot have answers
    // none of its writes.
    const bool answersAWrite = !callWritten() || taken.verdict != RxVerdict::NotForThisFrame;
    if (answersAWrite && m_owed > 0)
        --m_owed;
    if (!callWritten() || m_answered)
        return taken;
    if (taken.verdict == RxVerdict::Acknowledged) {
        m_answered = true;
        m_tryOpen = false;
        taken.role = Role::Answer;
    } else if (m_tryOpen) {
        m_tryOpen = false;
        taken.role = Role::TrysReply;
    }
    return taken;
}

bool ReplyBook::mayWrite(Time now)
{
    if (m_owed == 0)
        return true;
    if (now < quietUntil())
        return false;
    if (!callWritten())
        m_owed = 0;  // not coming: it can never be taken for this frame's
    return true;
}

ReplyBook::Duration ReplyBook::quietStillNeeded(Time now) const
{
    const Time until = quietUntil();
    return until > now ? until - now : Duration::zero();
}

} // namespace km391
