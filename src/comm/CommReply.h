#pragma once
// Judging the unit's replies. One acknowledgement rule holds everywhere: a reply is an
// acknowledgement only when it begins with an upper-case "A", ends with CR and its checksum (over
// everything between the "A" and the two checksum digits) holds; "A" + CR alone is accepted too.
#include <string>
#include <string_view>

namespace km391 {

// What the characters gathered so far for one exchange amount to.
enum class RxVerdict {
    Incomplete,        // the buffer does not end with CR yet: keep waiting
    Acknowledged,      // an acknowledgement by the rule above
    ChecksumMismatch,  // begins with "A" and ends with CR, but the checksum does not hold: dropped
    Finished,          // ends with CR and is no acknowledgement: a refusal or an unknown reply
    NotForThisFrame,   // an acknowledgement the frame's command cannot be answered with (CanAnswer): another
                       // command's record, of another length; never the frame's answer
};

// The unit answers every frame with one reply, each ending with CR. A receive buffer is complete once a read
// leaves it ending with CR (characters after a CR keep it open until a later read again ends with one); it then
// holds one or more whole replies, each judged on its own: two replies read in one go are two replies, never one.
// Takes the first whole reply (up to and including its CR) off the front of rx, whatever follows it; "" when
// rx holds no CR. What follows stays: the front of the next reply.
std::string TakeWholeReply(std::string& rx);

// Judges the receive buffer of one exchange. When computedChecksum is given it receives the
// checksum computed for a reply that begins with "A" (left unchanged otherwise).
RxVerdict JudgeRxBuffer(std::string_view rx, std::string* computedChecksum = nullptr);

// Judges one whole reply (up to and including its CR) to frame: the one judgement of every reply the link
// reads, whatever it then does with it. JudgeRxBuffer, then NotForThisFrame for an acknowledgement the frame
// cannot have (comm/CommandReplies.h).
RxVerdict JudgeReplyTo(std::string_view frame, std::string_view reply, std::string* computedChecksum = nullptr);

// True when reply is an acknowledgement by the rule above.
bool IsAcknowledgement(std::string_view reply);

// The data of an acknowledgement: the characters between "A" and the checksum ("" for "A" + CR,
// and "" for anything that is no acknowledgement).
std::string_view AcknowledgementData(std::string_view reply);

// What a finished reply means to the sender of the command.
enum class ResponseKind {
    Acknowledgement,  // see IsAcknowledgement
    Refusal,          // "N" + a two-character code other than "00" + CR (letters of any case)
    Retry,            // "N00", any other reply beginning with "N", an unknown or a dropped ("") reply
    Timeout,          // the time-out marker, a lone CR
};
ResponseKind ClassifyResponse(std::string_view response);

// True when response begins with "N" or "n": the final reply of a call is then a refusal.
bool BeginsWithRefusal(std::string_view response);

} // namespace km391
