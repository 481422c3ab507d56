#include "comm/ReplyBook.h"

#include "comm/CommandReplies.h"

#include <algorithm>

namespace km391 {
namespace {
// A reply later than this many reply intervals after its write is later than the box of a frame sent again.
constexpr int MostIntervals = 4;
} // namespace

void ReplyBook::beginCall(std::string frame, Pace pace)
{
    m_frame = std::move(frame);
    m_callTag.clear();
    m_pace = pace;
    if (pace == Pace::Probe)
        m_earlierProbesUntil = Time::min();  // a new probe: what an answer before it left is past
    m_callWrites = 0;
    m_tryOpen = false;
    m_answered = false;
}

void ReplyBook::startCounting()
{
    m_givenUp.clear();
    m_bookedAway.clear();
    m_slips = 0;
    m_finalWait = false;
}

void ReplyBook::endCall()
{
    m_frame.clear();
    m_callTag.clear();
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
    m_callTag = tag;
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
        until = std::max(until, answerableUntil(*last));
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
    if (m_owed.empty() && !(callWritten() && !m_answered)) {
        // No write owes it, and no frame waits for it: a write given up on, or the count has slipped. At a
        // transfer's end it is the unit still answering frames the link took as answered.
        if (m_givenUp.empty() || m_finalWait)
            ++m_slips;
        if (!m_givenUp.empty())
            m_givenUp.erase(m_givenUp.begin());
        return taken;
    }
    // The unit answers in order: the oldest owed write's reply (none left: more replies than writes during a call,
    // as after a line event stood for a reply, and the frame takes it as it comes).
    const auto oldest = m_owed.begin();
    const bool anEarlierWrites = oldest != m_owed.end() && !oldest->ofCall;
    const bool aProbesReply = oldest != m_owed.end() && oldest->probe;
    const bool another = NamesAnotherRecord(m_frame, reply);
    if (another && !anEarlierWrites && !m_givenUp.empty() && callWritten()) {
        // Another frame's record while the frame's own write is the oldest owed: the reply of a write given up on.
        m_givenUp.erase(m_givenUp.begin());
        return taken;
    }
    if (oldest != m_owed.end())
        bookTo(oldest, began);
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
    if (another && anEarlierWrites)
        return taken;  // that earlier write's: the frame's own is still to come
    if (taken.verdict == RxVerdict::Acknowledged) {
        m_answered = true;
        m_tryOpen = false;
        taken.role = Role::Answer;
        if (m_pace == Pace::Probe)
            m_earlierProbesUntil = earlierUntil;
        if (m_pace == Pace::Confirm)
            confirmed();
    } else if (m_tryOpen) {
        m_tryOpen = false;
        taken.role = Role::TrysReply;
    }
    return taken;
}

void ReplyBook::bookTo(std::deque<Write>::iterator write, Time began)
{
    const bool elsewhere = !m_callTag.empty() && write->tag != m_callTag;
    if (write->probe && elsewhere)
        m_bookedAway.push_back(write->tag);
    // Only a write at the line's settings tells the unit's pace: a reply booked to one at others may be a later
    // write's.
    if (began > write->left && !elsewhere)
        m_latency = std::max(m_latency, std::min<Duration>(began - write->left, m_interval * MostIntervals));
    m_lastReplyBegan = std::max(m_lastReplyBegan, began);
    m_owed.erase(write);
}

// The answer of a frame that makes sure: the unit is at the call's settings. It never answers the writes at others;
// the replies booked to probes at others were the replies of writes at these settings, the oldest first.
void ReplyBook::confirmed()
{
    std::erase_if(m_owed, [&](const Write& write) { return !write.ofCall && write.tag != m_callTag; });
    std::erase_if(m_givenUp, [&](const std::string& given) { return given != m_callTag; });
    for (const std::string& tag : m_bookedAway)
        if (tag != m_callTag && !m_owed.empty())
            m_owed.pop_front();
    m_bookedAway.clear();
    m_earlierProbesUntil = Time::min();
}

void ReplyBook::forgetProbesPast(Time then)
{
    std::erase_if(m_owed, [&](const Write& write) {
        const bool past = write.probe && answerableUntil(write) <= then;
        if (past)
            m_givenUp.push_back(write.tag);
        return past;
    });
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
    if (!callWritten()) {
        // Given up on: its reply can no longer be told from this frame's, and the count remembers it.
        for (const Write& write : m_owed)
            if (holds(write))
                m_givenUp.push_back(write.tag);
        std::erase_if(m_owed, [this](const Write& write) { return holds(write); });
    }
    return true;
}

ReplyBook::Duration ReplyBook::finishBound(std::chrono::nanoseconds characterTime) const
{
    const auto longest = characterTime * static_cast<long long>(LongestReplyTo(m_frame));
    return std::chrono::duration_cast<Duration>(longest) + ReplyFinishMargin;
}

bool ReplyBook::mayBecomeItsReply(std::string_view buffered) const
{
    return MayBecomeReplyTo(m_frame, buffered);
}

ReplyBook::Duration ReplyBook::patienceLeft(Time now) const
{
    Time until = Time::min();
    for (const Write& write : m_owed)
        if (write.ofCall)
            until = std::max(until, answerableUntil(write));
    return until > now ? until - now : Duration::zero();
}

ReplyBook::Duration ReplyBook::finalWaitLeft(Time now) const
{
    Time until = Time::min();
    if (!m_owed.empty())
        until = quietUntil();
    if (!m_givenUp.empty()) {
        const Time last = std::max({m_lastReplyBegan, m_lastHeard, m_owed.empty() ? Time::min() : m_owed.back().left});
        if (last != Time::min())
            until = std::max(until, last + unitPace() + settleTime());
    }
    return until > now ? until - now : Duration::zero();
}

ReplyBook::Duration ReplyBook::quietStillNeeded(Time now) const
{
    const Time until = quietUntil();
    return until > now ? until - now : Duration::zero();
}

} // namespace km391
