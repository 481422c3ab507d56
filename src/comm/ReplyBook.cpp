#include "comm/ReplyBook.h"

#include "comm/CommandReplies.h"

#include <algorithm>

namespace km391 {
namespace {
// A reply later than this many reply intervals after its write is later than the box of a frame sent again.
constexpr int MostIntervals = 4;

// Whether a reply can be the reply of a write of this frame: it names no other record.
bool MayBeReplyOf(std::string_view frame, std::string_view reply)
{
    return !NamesAnotherRecord(frame, reply);
}

// The baud rate of a line's settings ("9600,O,7,1": "9600").
std::string_view BaudOf(std::string_view settings)
{
    return settings.substr(0, settings.find(','));
}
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
    m_bookedAway.clear();
    m_slips = 0;
    m_finalWait = false;
    forgetPace();
}

void ReplyBook::forgetPace()
{
    m_latency = Duration::zero();
    m_lastReplyBegan = Time::min();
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
    forgetGivenUpPast(now);
    if (m_pace == Pace::Probe)
        forgetProbesPast(now);
    m_callTag = tag;
    const auto onTheWire = std::chrono::duration_cast<Duration>(m_characterTime * static_cast<long long>(UsualReplyLengthTo(m_frame)));
    m_owed.push_back({now, std::move(tag), m_frame, onTheWire, true, m_pace == Pace::Probe});
    ++m_callWrites;
    m_tryOpen = true;
}

void ReplyBook::frameLeft(Time now)
{
    if (!m_owed.empty())
        m_owed.back().left = now;
    m_lastWriteLeft = now;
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
    forgetGivenUpPast(began);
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
        if (!takenByAGivenUpWrite(reply) || m_finalWait)
            ++m_slips;
        return taken;
    }
    // The unit answers in order: the oldest owed write's reply, where it can have it (none left: more replies than
    // writes during a call, as after a line event stood for a reply, and the frame takes it as it comes).
    auto oldest = m_owed.begin();
    if (oldest != m_owed.end() && !MayBeReplyOf(oldest->frame, reply)) {
        // A record the oldest owed write cannot have: a write's given up on, or a later write's, whose reply then
        // tells that the writes before it are not answered.
        if (takenByAGivenUpWrite(reply))
            return taken;
        const auto later = std::find_if(m_owed.begin(), m_owed.end(),
                                        [&](const Write& write) { return MayBeReplyOf(write.frame, reply); });
        if (later != m_owed.end()) {
            m_owed.erase(m_owed.begin(), later);
            m_givenUp.clear();
            oldest = m_owed.begin();
        }
    } else if (oldest != m_owed.end() && oldest->ofCall &&
               std::none_of(m_givenUp.begin(), m_givenUp.end(),
                            [&](const Write& write) { return MayBeReplyOf(write.frame, reply); })) {
        m_givenUp.clear();  // none of them can have it: the frame's own reply came, and theirs are not coming
    }
    const bool anEarlierWrites = oldest != m_owed.end() && !oldest->ofCall;
    const bool aProbesReply = oldest != m_owed.end() && oldest->probe;
    const bool another = NamesAnotherRecord(m_frame, reply);
    if (oldest != m_owed.end())
        bookTo(oldest, began, surelyItsWrite(began));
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

// The first write given up on that can have the reply is answered by it; those before it are not (the unit answers in
// order).
bool ReplyBook::takenByAGivenUpWrite(std::string_view reply)
{
    const auto given = std::find_if(m_givenUp.begin(), m_givenUp.end(),
                                    [&](const Write& write) { return MayBeReplyOf(write.frame, reply); });
    if (given == m_givenUp.end())
        return false;
    m_givenUp.erase(m_givenUp.begin(), given + 1);
    return true;
}

// The oldest owed write is surely the reply's when it is the only write that had left the port as the reply began, and
// no write given up on may be answered late.
bool ReplyBook::surelyItsWrite(Time began) const
{
    const auto leftBefore = std::count_if(m_owed.begin(), m_owed.end(), [&](const Write& write) { return write.left <= began; });
    return leftBefore == 1 && m_givenUp.empty();
}

void ReplyBook::bookTo(std::deque<Write>::iterator write, Time began, bool sure)
{
    const bool elsewhere = !m_callTag.empty() && write->tag != m_callTag;
    if (write->probe && elsewhere)
        m_bookedAway.push_back(write->tag);
    // Only a reply surely of one write tells the unit's pace: a reply booked to the oldest of several writes may be a
    // later one's.
    if (sure && began > write->left)
        m_latency = std::max(m_latency, std::min<Duration>(began - write->left, m_interval * MostIntervals));
    m_lastReplyBegan = std::max(m_lastReplyBegan, began);
    m_owed.erase(write);
}

// The answer of a frame that makes sure: the unit is at the call's settings. It never answers a write at another baud
// rate: those are forgotten, and the replies booked to probes there were the replies of writes at the unit's baud
// rate, the oldest first. At its own baud rate it may hear a frame of another parity or character size (a unit that
// ignores parity errors does): those writes may still be answered, and the replies booked to them may be theirs.
void ReplyBook::confirmed()
{
    const std::string_view baud = BaudOf(m_callTag);
    const auto unheard = [&](const Write& write) { return BaudOf(write.tag) != baud; };
    std::erase_if(m_owed, [&](const Write& write) { return !write.ofCall && unheard(write); });
    std::erase_if(m_givenUp, unheard);
    for (const std::string& tag : m_bookedAway) {
        if (BaudOf(tag) == baud)
            continue;
        // The reply was a write's at the unit's baud rate: the oldest still owed there, the frame's own perhaps.
        const auto at = std::find_if(m_owed.begin(), m_owed.end(), [&](const Write& write) { return !unheard(write); });
        if (at != m_owed.end())
            m_owed.erase(at);
    }
    m_bookedAway.clear();
    m_earlierProbesUntil = Time::min();
}

void ReplyBook::forgetProbesPast(Time then)
{
    std::erase_if(m_owed, [&](const Write& write) {
        const bool past = write.probe && answerableUntil(write) <= then;
        if (past)
            m_givenUp.push_back(write);
        return past;
    });
}

ReplyBook::Time ReplyBook::latestReplyOf(const Write& write) const
{
    return write.left + m_interval * MostIntervals + settleTime() + write.onTheWire;
}

// A write given up on is answered, if ever, by its latest reply time: after that its reply is not coming.
void ReplyBook::forgetGivenUpPast(Time then)
{
    std::erase_if(m_givenUp, [&](const Write& write) {
        return latestReplyOf(write) <= then;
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
                m_givenUp.push_back(write);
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

// The reply of the call's last write may begin the unit's pace after the reply before it (the unit answers one frame
// after the other), but no later than its latest (latestReplyOf).
ReplyBook::Duration ReplyBook::patienceLeft(Time now) const
{
    Time until = Time::min();
    for (const Write& write : m_owed)
        if (write.ofCall)
            until = std::max(until, std::min(answerableUntil(write), latestReplyOf(write)));
    return until > now ? until - now : Duration::zero();
}

void ReplyBook::beginFinalWait(Time now)
{
    forgetGivenUpPast(now);
    m_finalWait = true;
    m_finalWaitBegan = now;
    m_finalWaitEnds = now + unitPace() * (owed() + 1) + settleTime();
}

// While a reply is owed, until its bound; where a write was given up on, the unit's pace and a settle time after the
// last whole reply or write; a reply begun meanwhile, a settle time after its last characters. Whatever comes, it ends
// by the end set as it began.
ReplyBook::Duration ReplyBook::finalWaitLeft(Time now) const
{
    Time until = Time::min();
    for (const Write& write : m_owed)
        until = std::max(until, answerableUntil(write));
    if (!m_givenUp.empty()) {
        const Time last = std::max(m_lastReplyBegan, m_lastWriteLeft);
        if (last != Time::min())
            until = std::max(until, last + unitPace() + settleTime());
    }
    if (m_lastHeard > m_finalWaitBegan)
        until = std::max(until, m_lastHeard + settleTime());
    until = std::min(until, m_finalWaitEnds);
    return until > now ? until - now : Duration::zero();
}

ReplyBook::Duration ReplyBook::quietStillNeeded(Time now) const
{
    const Time until = quietUntil();
    return until > now ? until - now : Duration::zero();
}

} // namespace km391
