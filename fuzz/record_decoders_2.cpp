// Arbitrary replies to the decoders of the output, ladder function, rung, message and parameter-set
// records: each input goes to every decoder as it came and wrapped as a well-formed acknowledgement
// (so the record parsing itself is reached every time). Findings: a crash, an exception, a failed or
// ignored decode that changed the document, or a stored record that, sent again and read back, does
// not give the same record.
#include "comm/CommFrame.h"
#include "comm/RecordsLadderFunctions.h"
#include "comm/RecordsMessages.h"
#include "comm/RecordsOutputs.h"
#include "comm/RecordsParaSets.h"
#include "comm/RecordsRung.h"
#include "document/c3318m200.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace km391;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

using Decoder = RecordDecodeResult (*)(c3318m200&, std::string_view);
// Builds the load command of the entry a decoded record named (index from the record's front).
using Reencoder = RecordCommand (*)(const c3318m200&, std::string_view record);

int Digits(std::string_view text)
{
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

struct Codec {
    Decoder decode;
    Reencoder encode;
};

const Codec Codecs[] = {
    {&DecodeOutputs, [](const c3318m200& d, std::string_view) { return EncodeOutputs(d); }},
    {&DecodeAnalogOuts, [](const c3318m200& d, std::string_view) { return EncodeAnalogOuts(d); }},
    {&DecodeLDComparators, [](const c3318m200& d, std::string_view) { return EncodeLDComparators(d); }},
    {&DecodeLDCounters, [](const c3318m200& d, std::string_view) { return EncodeLDCounters(d); }},
    {&DecodeLDRTC, [](const c3318m200& d, std::string_view) { return EncodeLDRTC(d); }},
    {&DecodeLDTimers, [](const c3318m200& d, std::string_view) { return EncodeLDTimers(d); }},
    {&DecodeLDRung,
     [](const c3318m200& d, std::string_view r) { return EncodeLDRung(d, Digits(r.substr(0, 2)) + 1); }},
    {&DecodeMessage, [](const c3318m200& d, std::string_view r) { return EncodeMessage(d, Digits(r.substr(0, 2))); }},
    {&DecodeParaSet, [](const c3318m200& d, std::string_view r) { return EncodeParaSet(d, Digits(r.substr(0, 1)) + 1); }},
};

const c3318m200& Factory()
{
    static const c3318m200 doc = [] {
        c3318m200 d;
        d.DefaultAll();
        return d;
    }();
    return doc;
}

std::string Ack(std::string_view data)
{
    return "A" + std::string(data) + FrameChecksum(data) + "\r";
}

void Feed(const Codec& codec, c3318m200& doc, const std::string& reply)
{
    const c3318m200 before = doc;
    const RecordDecodeResult result = codec.decode(doc, reply);
    if (result.failed()) {
        check(doc == before);
        check(!result.detail.empty());
        return;
    }
    if (result.status == RecordDecodeResult::Status::Ignored) {
        check(doc == before);
        return;
    }
    // A stored record: when the document can send it again, reading that record back and sending it
    // once more gives the same record.
    const std::string record = UnescapeCommData(AcknowledgementData(reply));
    const RecordCommand again = codec.encode(doc, record);
    if (!again.ok()) {
        check(again.command.empty() && !again.refusal.empty());
        return;
    }
    c3318m200 copy = doc;
    check(codec.decode(copy, Ack(again.command.substr(3))).stored());
    check(codec.encode(copy, record).command == again.command);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const auto& codec : Codecs) {
        c3318m200 doc = Factory();
        Feed(codec, doc, input);
        Feed(codec, doc, Ack(input));
        Feed(codec, doc, Ack(EscapeCommData(input)));
    }
    return 0;
}
