#include "comm/ReplyBook.h"

#include "comm/CommandReplies.h"

#include <algorithm>

namespace km391 {

void ReplyBook::beginCall(std::string frame, Pace pace)
{
    m_frame = std::move(frame);
    m_pace = pace;
    if (pace == Pace::Probe)
        m_earlierProbesUntil = Time::min();  // a new probe: what an answer before it left is past
    m_callWrites = 0;
    m_tryOpen = false;
    m_answered = false;
}

void ReplyBook::endCall()
{
    m_frame.clear();
    m_pace = Pace::WhenSettled;
    m_callWrites = 0;
    m_tryOpen = false;
    m_answered = false;
    for (Write& write : m_owed)
        write.ofCall = false;
}

void ReplyBook::frameWritten(Time now, std::string tag)
{
    if (m_pace == Pace::Probe)
        forgetProbesPast(now);
    m_owed.push_back({now, std::move(tag), true, m_pace == Pace::Probe});
    ++m_callWrites;
    m_tryOpen = true;
}

void ReplyBook::frameLeft(Time now)
{
    if (!m_owed.empty())
        m_owed.back().left = now;
}

void ReplyBook::charactersCame(Time now)
{
    m_lastHeard = now;
}

void ReplyBook::timedOut(Time now)
{
    m_lastTimeOut = now;
}

// The settle time after the last time-out; while a write is owed, after its time-out too, which comes one reply
// interval after it left the port (the time-out of a write whose exchange ended first never ran). Characters
// hold it on by at most one settle time.
ReplyBook::Time ReplyBook::quietUntil() const
{
    Time until = m_settledAt;
    const auto after = [&](Time event, Duration quiet) {
        if (event >= m_settledAt)
            until = std::max(until, event + quiet);
    };
    if (m_pace == Pace::WhenSettled)
        after(m_lastTimeOut, settleTime());
    if (m_pace == Pace::Confirm)
        until = std::max(until, m_earlierProbesUntil);
    if (const Write* last = lastHolding())
        after(last->left, m_interval + settleTime());
    // Characters that came as the line was judged settled are behind it: only later ones hold a new wait.
    if (m_lastHeard > m_settledAt)
        until = std::max(until, std::min(m_lastHeard + settleTime(), until + settleTime()));
    return until;
}

ReplyBook::Taken ReplyBook::take(std::string_view reply, Time began)
{
    Taken taken;
    taken.verdict = JudgeReplyTo(m_frame, reply, &taken.checksum);
    forgetProbesPast(began);
    Time earlierUntil = Time::min();  // until when the earlier writes the reply may be from can still be answered
    for (const Write& write : m_owed)
        if (write.ofCall || answerableUntil(write) > began) {
            taken.mayBeFrom.push_back(write.tag);
            if (!write.ofCall)
                earlierUntil = std::max(earlierUntil, answerableUntil(write));
        }
    const bool aProbesReply = !m_owed.empty() && m_owed.front().probe;
    if (!m_owed.empty())
        m_owed.pop_front();  // the oldest write's reply: the unit answers in order
    if (m_answered)
        return taken;
    if (!callWritten()) {
        // A probe that has not gone out yet takes an earlier probe's late answer: it tells where the unit is. The
        // reply of any other frame, which the probe waits for, is dropped.
        if (m_pace == Pace::Probe && aProbesReply && taken.verdict == RxVerdict::Acknowledged) {
            m_answered = true;
            m_earlierProbesUntil = earlierUntil;
            taken.role = Role::Answer;
        }
        return taken;
    }
    if (taken.verdict == RxVerdict::Acknowledged) {
        m_answered = true;
        m_tryOpen = false;
        taken.role = Role::Answer;
        if (m_pace == Pace::Probe)
            m_earlierProbesUntil = earlierUntil;
        if (m_pace == Pace::Confirm) {
            // The unit's settings are known: no probe of the check is answered any more.
            std::erase_if(m_owed, [](const Write& write) { return write.probe || write.ofCall; });
            m_earlierProbesUntil = Time::min();
        }
    } else if (m_tryOpen) {
        m_tryOpen = false;
        taken.role = Role::TrysReply;
    }
    return taken;
}

void ReplyBook::forgetProbesPast(Time then)
{
    std::erase_if(m_owed, [&](const Write& write) { return write.probe && answerableUntil(write) <= then; });
}

const ReplyBook::Write* ReplyBook::lastHolding() const
{
    for (auto write = m_owed.rbegin(); write != m_owed.rend(); ++write)
        if (holds(*write))
            return &*write;
    return nullptr;
}

bool ReplyBook::mayWrite(Time now)
{
    if (now >= m_earlierProbesUntil)
        m_earlierProbesUntil = Time::min();  // no earlier probe can be answered any more
    if (nothingOwed())
        return true;
    if (now < quietUntil())
        return false;
    if (!callWritten())  // not coming: it can never be taken for this frame's
        std::erase_if(m_owed, [this](const Write& write) { return holds(write); });
    return true;
}

ReplyBook::Duration ReplyBook::finishBound(std::chrono::nanoseconds characterTime) const
{
    const auto longest = characterTime * static_cast<long long>(LongestReplyTo(m_frame));
    return std::chrono::duration_cast<Duration>(longest) + ReplyFinishMargin;
}

bool ReplyBook::mayBecomeItsReply(std::size_t buffered) const
{
    return buffered > 0 && buffered < LongestReplyTo(m_frame);
}

ReplyBook::Duration ReplyBook::quietStillNeeded(Time now) const
{
    const Time until = quietUntil();
    return until > now ? until - now : Duration::zero();
}

} // namespace km391
