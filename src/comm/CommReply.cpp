#include "comm/CommReply.h"

#include "base/Strings.h"
#include "comm/CommFrame.h"
#include "comm/CommandReplies.h"

namespace km391 {

std::string TakeWholeReply(std::string& rx)
{
    const std::size_t cr = rx.find(CommCR);
    if (cr == std::string::npos)
        return {};
    std::string reply = rx.substr(0, cr + 1);
    rx.erase(0, cr + 1);
    return reply;
}

RxVerdict JudgeRxBuffer(std::string_view rx, std::string* computedChecksum)
{
    if (rx.empty() || rx.back() != CommCR)
        return RxVerdict::Incomplete;
    if (rx.front() != 'A')
        return RxVerdict::Finished;
    if (rx.size() <= 2)
        return RxVerdict::Acknowledged;  // "A" + CR
    // Span: characters 2 to length-3; digits: characters length-2 and length-1.
    const std::size_t n = rx.size();
    const std::string_view span = n >= 4 ? rx.substr(1, n - 4) : std::string_view{};
    const std::string computed = FrameChecksum(span);
    if (computedChecksum)
        *computedChecksum = computed;
    return rx.substr(n - 3, 2) == computed ? RxVerdict::Acknowledged : RxVerdict::ChecksumMismatch;
}

RxVerdict JudgeReplyTo(std::string_view frame, std::string_view reply, std::string* computedChecksum)
{
    const RxVerdict verdict = JudgeRxBuffer(reply, computedChecksum);
    if (verdict == RxVerdict::Acknowledged && !CanAnswer(frame, reply))
        return RxVerdict::NotForThisFrame;
    return verdict;
}

bool IsAcknowledgement(std::string_view reply)
{
    return JudgeRxBuffer(reply) == RxVerdict::Acknowledged;
}

std::string_view AcknowledgementData(std::string_view reply)
{
    if (!IsAcknowledgement(reply) || reply.size() < 4)
        return {};
    return reply.substr(1, reply.size() - 4);
}

bool BeginsWithRefusal(std::string_view response)
{
    return !response.empty() && (response.front() == 'N' || response.front() == 'n');
}

ResponseKind ClassifyResponse(std::string_view response)
{
    if (response == TimeoutMarker)
        return ResponseKind::Timeout;
    if (IsAcknowledgement(response))
        return ResponseKind::Acknowledgement;
    if (response.size() == 4 && BeginsWithRefusal(response) && !EqualsNoCase(response.substr(0, 3), "N00"))
        return ResponseKind::Refusal;
    return ResponseKind::Retry;
}

} // namespace km391
