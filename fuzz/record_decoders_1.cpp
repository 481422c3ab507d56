// Feeds arbitrary replies to the decoders of the communication settings, misc, inputs and keys and
// preset actions records, as they come (garbled, short, refused) and framed as a valid
// acknowledgement. Beyond not crashing, a reply a decoder fails must leave the document as it was,
// every reply it accepts must leave a document its encoder can send, and sending that document back
// must decode to the same document.
#include "comm/RecordTestSupport.h"
#include "document/DocumentTestSupport.h"
#include "FuzzSupport.h"
#include "comm/CommFrame.h"
#include "comm/RecordsCommSettings.h"
#include "comm/RecordsInputsKeys.h"
#include "comm/RecordsMisc.h"
#include "comm/RecordsPresetActions.h"
#include "document/c3318m200.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace km391;

using Decoder = RecordDecodeResult (*)(c3318m200&, std::string_view);
using Encoder = RecordEncodeResult (*)(const c3318m200&);

// One member a record carries, read and written as text (bytes as their decimal digits). Copying
// a whole document per run would cost far more than the decoding, so each run resets and compares
// only the members of its record.
struct Member {
    std::string (*get)(const c3318m200&);
    void (*set)(c3318m200&, const std::string&);
};
#define BYTE(N) Member{[](const c3318m200& d) { return std::to_string(d.N); }, \
                       [](c3318m200& d, const std::string& v) { d.N = static_cast<std::uint8_t>(std::stoi(v)); }}
#define TEXT(N) Member{[](const c3318m200& d) { return d.N; }, [](c3318m200& d, const std::string& v) { d.N = v; }}
#define BYTE_AT(N, I) Member{[](const c3318m200& d) { return std::to_string(d.N(I)); }, \
                             [](c3318m200& d, const std::string& v) { d.Set##N(I, std::stod(v)); }}
#define TEXT_AT(N, I) Member{[](const c3318m200& d) { return d.N(I); }, \
                             [](c3318m200& d, const std::string& v) { d.Set##N(I, v); }}

const std::vector<Member> CommSettingsMembers = {
    BYTE(RS232Baud), BYTE(RS232Parity), BYTE(RS232Handshake), BYTE(RS232TermChar),
    BYTE(RS485RTUWrite), BYTE(RS485Baud), BYTE(RS485Parity), TEXT(RS485RTUAddr)};
const std::vector<Member> MiscMembers = {
    BYTE(CntResolution), BYTE(CountInputMode), BYTE(DispFormat), BYTE(PgmKeyEnab), BYTE(PowerUp),
    BYTE(CntResetInput), BYTE(AutoRecycle), BYTE(PresetAfterReset), BYTE(FinalPreset), BYTE(CountDP),
    TEXT(CountScale), TEXT(PresetMax), BYTE(RateMode), BYTE(RatePresetEnab), BYTE(RateDP), TEXT(RateScale),
    TEXT(RateUpdate), TEXT(RateZero), TEXT(Password), BYTE(ViewKeyScroll), BYTE(RetainLLCnt),
    BYTE(RetainLLTimer), BYTE(RetainLLDisplay), BYTE(RetainLLMemory), BYTE(PresetOnPSChange),
    BYTE(ParaSetsMaxUsed), BYTE_AT(ParaSetSel, 1), BYTE_AT(ParaSetSel, 2), BYTE_AT(ParaSetSel, 3),
    BYTE_AT(ParaSetSel, 4), BYTE_AT(ParaSetSel, 5), BYTE_AT(ParaSetSel, 6), BYTE_AT(ParaSetSel, 7),
    BYTE_AT(ParaSetSel, 8), BYTE_AT(ParaSetSel, 9), BYTE_AT(ParaSetSel, 10), BYTE_AT(ParaSetSel, 11),
    BYTE_AT(ParaSetSel, 12), TEXT(BitOnMsg), TEXT(BitOffMsg)};
const std::vector<Member> InputsKeysMembers = {
    TEXT_AT(InputAction, 1), TEXT_AT(InputAction, 2), TEXT_AT(InputAction, 3), TEXT_AT(InputAction, 4),
    TEXT_AT(InputAction, 5), TEXT_AT(InputAction, 6), TEXT_AT(InputAction, 7), TEXT_AT(InputAction, 8),
    TEXT_AT(InputAction, 9), TEXT_AT(InputAction, 10), TEXT(ResetKeyAction), TEXT(RunKeyAction)};
const std::vector<Member> PresetActionsMembers = {
    BYTE(BatchMode), BYTE(BatchPresetEnab), TEXT(BatchPresetAction), TEXT_AT(MainPresetAction, 1),
    TEXT_AT(MainPresetAction, 2), TEXT_AT(MainPresetAction, 3), TEXT_AT(MainPresetAction, 4),
    TEXT_AT(MainPresetAction, 5), TEXT_AT(MainPresetAction, 6), BYTE(TotalMode), BYTE(TotalPresetEnab),
    TEXT(TotalPresetAction), TEXT(RLPresetAction), TEXT(RHPresetAction)};

void CopyMembers(const std::vector<Member>& members, const c3318m200& from, c3318m200& to)
{
    for (const Member& m : members)
        m.set(to, m.get(from));
}

bool SameMembers(const std::vector<Member>& members, const c3318m200& a, const c3318m200& b)
{
    for (const Member& m : members)
        if (m.get(a) != m.get(b))
            return false;
    return true;
}

const c3318m200& Factory()
{
    static const c3318m200 doc = test::FactoryDocument();
    return doc;
}

void Check(Decoder decode, Encoder encode, const std::vector<Member>& members, std::string_view reply)
{
    static c3318m200 doc = Factory();
    static c3318m200 again = Factory();
    CopyMembers(members, Factory(), doc);
    if (decode(doc, reply).failed()) {
        if (!SameMembers(members, doc, Factory()))
            std::abort();  // a failed decode wrote part of the record
        return;
    }
    const RecordEncodeResult encoded = encode(doc);
    if (!encoded.ok())
        std::abort();  // the decoder let through a value the encoder refuses
    CopyMembers(members, doc, again);
    if (!decode(again, test::AckReply(encoded.command.substr(3))).ok() || !SameMembers(members, again, doc))
        std::abort();  // the record does not survive a second trip
}

// A valid record of the decoder's kind (the factory one), so that edits stay near the real thing.
std::string ValidRecord(int kind)
{
    switch (kind) {
    case 0: return EncodeCommSettings(Factory()).command.substr(3);
    case 1: return EncodeMisc(Factory()).command.substr(3);
    case 2: return EncodeInputsKeys(Factory()).command.substr(3);
    default: return EncodePresetActions(Factory()).command.substr(3);
    }
}

// The valid record with the edits of body applied: each pair of bytes puts its second byte at the
// position the first one names; an odd last byte cuts the record to that length.
std::string EditedRecord(int kind, std::string_view body)
{
    std::string record = ValidRecord(kind);
    std::size_t i = 0;
    for (; i + 1 < body.size(); i += 2)
        record[static_cast<unsigned char>(body[i]) % record.size()] = body[i + 1];
    if (i < body.size())
        record.resize(std::min<std::size_t>(record.size(), static_cast<unsigned char>(body[i])));
    return record;
}

// Valid records of every kind, from the factory and from an edited document: each as the raw reply's
// record (framed as an acknowledgement by the target) and as an unedited valid record.
fuzz::Seeds Seeds()
{
    const char* const names[] = {"comm-settings", "misc", "inputs-keys", "preset-actions"};
    const Encoder encoders[] = {EncodeCommSettings, EncodeMisc, EncodeInputsKeys, EncodePresetActions};
    const auto edited = FullDocument();
    fuzz::Seeds seeds;
    for (int kind = 0; kind < 4; ++kind) {
        seeds.emplace_back(std::string(names[kind]) + "-valid", std::string(1, static_cast<char>(kind | 8 | 4)));
        for (const auto& [from, doc] : {std::pair<const char*, const c3318m200*>{"factory", &Factory()},
                                        std::pair<const char*, const c3318m200*>{"edited", edited.get()}}) {
            const RecordEncodeResult encoded = encoders[kind](*doc);
            if (encoded.ok())
                seeds.emplace_back(std::string(names[kind]) + "-" + from,
                                   std::string(1, static_cast<char>(kind | 4)) + encoded.command.substr(3));
        }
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
    // The first byte picks a decoder, whether the rest is framed as an acknowledgement, and whether
    // the rest is the reply itself or edits of a valid record.
    const std::uint8_t selector = data[0];
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string reply;
    if (selector & 8) {
        const std::string record = EditedRecord(selector & 3, body);
        reply = (selector & 4) ? test::AckReply(record) : "A" + record;  // without a checksum: read as it came
    } else {
        reply = (selector & 4) ? test::AckReply(body) : std::string(body);
    }
    switch (selector & 3) {
    case 0: Check(DecodeCommSettings, EncodeCommSettings, CommSettingsMembers, reply); break;
    case 1: Check(DecodeMisc, EncodeMisc, MiscMembers, reply); break;
    case 2: Check(DecodeInputsKeys, EncodeInputsKeys, InputsKeysMembers, reply); break;
    default: Check(DecodePresetActions, EncodePresetActions, PresetActionsMembers, reply); break;
    }
    return 0;
}
