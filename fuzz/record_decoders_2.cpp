// Arbitrary replies to the decoders of the output, ladder function, rung, message and parameter-set
// records: the first byte picks a decoder, which gets the rest as it came and wrapped as a well-formed
// acknowledgement, mostly filled up to the record's length (so the record parsing itself is reached). Findings: a crash, an exception, a failed or
// ignored decode that changed the document, or a stored record that, sent again and read back, does
// not give the same record.
#include "comm/RecordTestSupport.h"
#include "document/DocumentTestSupport.h"
#include "FuzzSupport.h"
#include "comm/CommFrame.h"
#include "comm/CommReply.h"
#include "comm/RecordSupport.h"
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
#include <utility>
#include <vector>

using namespace km391;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

using Decoder = RecordDecodeResult (*)(c3318m200&, std::string_view);
// Builds the load command of the entry a decoded record named (index from the record's front).
using Reencoder = RecordEncodeResult (*)(const c3318m200&, std::string_view record);

// The entry number at the front of a stored record (its digits were checked by the decoder).
int Digits(std::string_view text)
{
    return static_cast<int>(record::DigitsValue(text).value_or(-1));
}

struct Codec {
    Decoder decode;
    Reencoder encode;
    std::size_t length;  // record length
    bool escaped;        // the record travels escaped
};

const Codec Codecs[] = {
    {&DecodeOutputs, [](const c3318m200& d, std::string_view) { return EncodeOutputs(d); }, OutputsRecordLength,
     false},
    {&DecodeAnalogOuts, [](const c3318m200& d, std::string_view) { return EncodeAnalogOuts(d); },
     AnalogOutsRecordLength, false},
    {&DecodeLDComparators, [](const c3318m200& d, std::string_view) { return EncodeLDComparators(d); },
     LDComparatorsRecordLength, false},
    {&DecodeLDCounters, [](const c3318m200& d, std::string_view) { return EncodeLDCounters(d); },
     LDCountersRecordLength, false},
    {&DecodeLDRTC, [](const c3318m200& d, std::string_view) { return EncodeLDRTC(d); }, LDRTCRecordLength, false},
    {&DecodeLDTimers, [](const c3318m200& d, std::string_view) { return EncodeLDTimers(d); }, LDTimersRecordLength,
     false},
    {&DecodeLDRung, [](const c3318m200& d, std::string_view r) { return EncodeLDRung(d, Digits(r.substr(0, 2)) + 1); },
     LDRungRecordLength, true},
    {&DecodeMessage, [](const c3318m200& d, std::string_view r) { return EncodeMessage(d, Digits(r.substr(0, 2))); },
     MessageSlotRecordLength, true},
    {&DecodeParaSet, [](const c3318m200& d, std::string_view r) { return EncodeParaSet(d, Digits(r.substr(0, 1)) + 1); },
     ParaSetRecordLength, false},
};
constexpr std::size_t CodecCount = sizeof(Codecs) / sizeof(Codecs[0]);

const c3318m200& Factory()
{
    static const c3318m200 doc = test::FactoryDocument();
    return doc;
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
    if (result.ignored()) {
        check(doc == before);
        return;
    }
    // A stored record: when the document can send it again, reading that record back and sending it
    // once more gives the same record.
    const std::string record = UnescapeCommData(AcknowledgementData(reply));
    const RecordEncodeResult again = codec.encode(doc, record);
    if (!again.ok()) {
        check(again.command.empty() && !again.refusal.empty());
        return;
    }
    check(codec.decode(doc, test::AckReply(again.command.substr(3))).ok());
    check(codec.encode(doc, record).command == again.command);
}

// Valid records of every kind, from the factory and from an edited document, as the records the
// unit sends (before escaping); the entry records for their first, a middle and their last entry.
fuzz::Seeds Seeds()
{
    struct Kind {
        const char* name;
        std::size_t codec;
        RecordEncodeResult (*encode)(const c3318m200&, int);
        std::vector<int> entries;
    };
    const Kind kinds[] = {
        {"outputs", 0, [](const c3318m200& d, int) { return EncodeOutputs(d); }, {0}},
        {"analog-outs", 1, [](const c3318m200& d, int) { return EncodeAnalogOuts(d); }, {0}},
        {"comparators", 2, [](const c3318m200& d, int) { return EncodeLDComparators(d); }, {0}},
        {"counters", 3, [](const c3318m200& d, int) { return EncodeLDCounters(d); }, {0}},
        {"clocks", 4, [](const c3318m200& d, int) { return EncodeLDRTC(d); }, {0}},
        {"timers", 5, [](const c3318m200& d, int) { return EncodeLDTimers(d); }, {0}},
        {"rung", 6, &EncodeLDRung, {1, 50, 100}},
        {"message", 7, &EncodeMessage, {0, 1, 16, 17, 40}},
        {"para-set", 8, &EncodeParaSet, {1, 10}},
    };
    auto edited = FullDocument();
    // Messages the unit can take back: text bytes the display shows.
    for (int k = 1; k <= 24; ++k)
        edited->SetRunMessage(k, "3" + std::to_string(k % 6) + "3031" + "496E70757473200237302020202000000000000000" "00");
    fuzz::Seeds seeds;
    for (const Kind& kind : kinds)
        for (const auto& [from, doc] : {std::pair<const char*, const c3318m200*>{"factory", &Factory()},
                                        std::pair<const char*, const c3318m200*>{"edited", edited.get()}})
            for (const int entry : kind.entries) {
                const RecordEncodeResult encoded = kind.encode(*doc, entry);
                if (!encoded.ok())
                    continue;
                const std::string data = encoded.command.substr(3);
                const std::string record = Codecs[kind.codec].escaped ? UnescapeCommData(data) : data;
                seeds.emplace_back(std::string(kind.name) + "-" + from + "-" + std::to_string(entry),
                                   std::string(1, static_cast<char>(kind.codec)) + record);
            }
    return seeds;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::WriteSeedsIfAsked(Seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the decoder; the rest is the reply, or the record of a well-formed one.
    const Codec& codec = Codecs[data[0] % CodecCount];
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    c3318m200 doc = Factory();
    Feed(codec, doc, input);
    // A record of the right length most of the time: short inputs are filled up with digits.
    std::string record = input;
    if (data[0] / CodecCount % 2 == 0 && record.size() < codec.length)
        record.resize(codec.length, '0');
    Feed(codec, doc, test::AckReply(codec.escaped ? EscapeCommData(record) : record));
    return 0;
}
