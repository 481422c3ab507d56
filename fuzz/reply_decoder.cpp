// Arbitrary bytes as replies of the unit: the receive side's judging (whole and in pieces), the
// sender's classification, identification parsing and the gate, refusal texts and escaping.
#include "support/UnitReply.h"
#include "FuzzSupport.h"
#include "comm/CommFrame.h"
#include "comm/CommReply.h"
#include "document/RefusalCodes.h"
#include "comm/UnitIdentity.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace km391;

namespace {
void Check(bool condition)
{
    if (!condition)
        std::abort();
}
// Replies as the unit sends them: identifications (this unit, a newer firmware, an older unit, a
// foreign type), a bare acknowledgement, one with a record, refusals and a garbled checksum.
fuzz::Seeds Seeds()
{
    std::string garbled = test::AckReply("ZTR-C01-020");
    garbled[garbled.size() - 2] = garbled[garbled.size() - 2] == '0' ? '1' : '0';
    return {
        {"identity", test::AckReply("ZTR-C01-020")},
        {"identity-newer", test::AckReply("ZTR-C01-310")},
        {"identity-older-unit", test::AckReply("ZNTA")},
        {"identity-foreign", test::AckReply("ZTR-D02-010")},
        {"ack", test::AckReply("")},
        {"ack-record", test::AckReply("0123456789ABCDEF.>")},
        {"refusal", "N02\r"},
        {"refusal-code", "N05" + FrameChecksum("N05") + "\r"},
        {"garbled", garbled},
    };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::WriteSeedsIfAsked(Seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view in(reinterpret_cast<const char*>(data), size);

    // The whole input as one reply.
    const RxVerdict verdict = JudgeRxBuffer(in);
    const bool ack = IsAcknowledgement(in);
    Check(ack == (verdict == RxVerdict::Acknowledged));
    Check(!ack || (in.front() == 'A' && in.back() == '\r'));
    Check((ClassifyResponse(in) == ResponseKind::Acknowledgement) == ack);
    const std::string_view ackData = AcknowledgementData(in);
    Check(ackData.empty() || (ack && in.substr(1, ackData.size()) == ackData));
    // Judged to a frame, only an acknowledgement can be of another kind than the frame asks for.
    for (const char* command : {"QDV", "EPM", "QRG05", "QLV", "QZZ"}) {
        const RxVerdict toFrame = JudgeReplyTo(BuildCommFrame("00", command), in);
        Check(toFrame == verdict || (ack && toFrame == RxVerdict::NotForThisFrame));
    }

    // The same bytes arriving in pieces, judged after each piece as the receive event does.
    std::string rx;
    std::size_t pos = 0;
    while (pos < in.size()) {
        const std::size_t piece = 1 + static_cast<unsigned char>(in[pos]) % 7;
        rx += in.substr(pos, piece);
        pos += piece;
        if (JudgeRxBuffer(rx) != RxVerdict::Incomplete)
            break;
    }

    // Identification and the gate.
    const UnitIdentity unit = ParseUnitIdReply(in);
    Check(ack || unit == UnitIdentity{});
    Check(unit.series.size() <= 3 && unit.type.size() <= 1 && unit.model.size() <= 2 && unit.firmware.size() <= 3);
    const std::string gate = UnitGate(unit);
    const CommBoxText box = UnitGateBox(gate, unit, TransferDirection::Receive);
    Check(gate.empty() == box.title.empty());
    (void)FirmwareMajorFromReply(in);
    (void)FirmwareMajor(unit.firmware);
    (void)CheckNAK(in);

    // Escaping never lets "." or ">" through and keeps the length; building an acknowledgement of
    // any data gives one that holds.
    const std::string escaped = EscapeCommData(in);
    Check(escaped.size() == in.size());
    Check(escaped.find('.') == std::string::npos && escaped.find('>') == std::string::npos);
    Check(UnescapeCommData(escaped) == UnescapeCommData(in));
    Check(IsAcknowledgement("A" + std::string(in) + FrameChecksum(in) + "\r"));
    const std::string frame = BuildCommFrame("00", escaped);
    Check(frame.size() == escaped.size() + 6 && frame.front() == '>' && frame.back() == '\r');
    return 0;
}
