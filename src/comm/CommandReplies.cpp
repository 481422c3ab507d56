#include "comm/CommandReplies.h"

#include "comm/CommFrame.h"
#include "comm/CommReply.h"
#include "comm/RecordsCommSettings.h"
#include "comm/RecordsInputsKeys.h"
#include "comm/RecordsLadderFunctions.h"
#include "comm/RecordsMessages.h"
#include "comm/RecordsMisc.h"
#include "comm/RecordsOutputs.h"
#include "comm/RecordsParaSets.h"
#include "comm/RecordsPresetActions.h"
#include "comm/RecordsRung.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace km391 {
namespace {

constexpr std::size_t NoLimit = SIZE_MAX;
// The live status record as every unit sends it, up to the timer values; later firmware sends 12 more.
constexpr std::size_t StatusRecordLeast = 127;

// The identification as the program reads it: series, a separator, type, model, a separator and firmware.
constexpr std::size_t IdentificationRead = 11;
constexpr std::size_t AroundTheData = 4;  // "A", two checksum digits and the CR

constexpr AnswerData Exactly(std::size_t length)
{
    return {length, length, length};
}
constexpr AnswerData NoData = Exactly(0);

using Entry = std::pair<std::string_view, AnswerData>;

// Every command the program sends.
const std::array<Entry, 30>& Commands()
{
    static const std::array<Entry, 30> table = {{
        {"QDV", {1, NoLimit, IdentificationRead, true}},
        {"QLV", {StatusRecordLeast, NoLimit, StatusRecordLeast}},
        {"EPM", NoData},
        {"XPM", NoData},
        {CommSettingsQuery, Exactly(CommSettingsRecordLength)},
        {CommSettingsLoad, NoData},
        {MiscQuery, Exactly(MiscRecordLength)},
        {MiscLoad, NoData},
        {PresetActionsQuery, Exactly(PresetActionsRecordLength)},
        {PresetActionsLoad, NoData},
        {InputsKeysQuery, Exactly(InputsKeysRecordLength)},
        {InputsKeysLoad, NoData},
        {"QOT", Exactly(OutputsRecordLength)},
        {"LOT", NoData},
        {"QAO", Exactly(AnalogOutsRecordLength)},
        {"LAO", NoData},
        {"QRG", Exactly(LDRungRecordLength)},
        {"LRG", NoData},
        {"QLA", Exactly(LDComparatorsRecordLength)},
        {"LLA", NoData},
        {"QLC", Exactly(LDCountersRecordLength)},
        {"LLC", NoData},
        {"QLR", Exactly(LDRTCRecordLength)},
        {"LLR", NoData},
        {"QLT", Exactly(LDTimersRecordLength)},
        {"LLT", NoData},
        {"QMS", Exactly(MessageSlotRecordLength)},
        {"LMS", NoData},
        {"QPS", Exactly(ParaSetRecordLength)},
        {"LPS", NoData},
    }};
    return table;
}

constexpr std::size_t MnemonicSize = 3;

} // namespace

std::optional<AnswerData> AnswerDataOf(std::string_view command)
{
    const std::string_view mnemonic = CommandOf(command).substr(0, MnemonicSize);
    for (const auto& [name, data] : Commands())
        if (name == mnemonic)
            return data;
    return std::nullopt;
}

std::size_t LongestReplyTo(std::string_view frame)
{
    const auto data = AnswerDataOf(frame);
    if (!data || data->most > LongestReplyLine - AroundTheData)
        return LongestReplyLine;
    return data->most + AroundTheData;
}

std::size_t UsualReplyLengthTo(std::string_view frame)
{
    const auto data = AnswerDataOf(frame);
    return data ? data->usual + AroundTheData : 0;
}

bool MayBecomeReplyTo(std::string_view frame, std::string_view buffered)
{
    constexpr std::size_t RefusalBeforeTheCr = 3;  // "N" and the two digits of its code
    if (buffered.empty() || buffered.size() >= LongestReplyTo(frame))
        return false;
    switch (buffered.front()) {
    case 'A':
    case 'a': return true;
    case 'N':
    case 'n': return buffered.size() <= RefusalBeforeTheCr;
    default: return false;
    }
}

bool MayBecomeAnyReply(std::string_view buffered)
{
    return MayBecomeReplyTo({}, buffered);
}

bool CanAnswer(std::string_view frame, std::string_view reply)
{
    if (!IsAcknowledgement(reply))
        return true;  // a refusal answers any command; anything else is judged as it is
    const auto expected = AnswerDataOf(frame);
    if (!expected)
        return true;
    const std::string_view data = AcknowledgementData(reply);
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (expected->letterFirst && (data.empty() || !letter(data.front())))
        return false;
    return data.size() >= expected->least && data.size() <= expected->most;
}

std::string_view QueriedEntry(std::string_view frameOrCommand)
{
    const std::string_view command = CommandOf(frameOrCommand);
    if (command.size() <= MnemonicSize || command.front() != 'Q')
        return {};
    return command.substr(MnemonicSize);  // a query's data names the entry
}

std::string_view EntryNamedBy(std::string_view frameOrCommand, std::string_view reply)
{
    return AcknowledgementData(reply).substr(0, QueriedEntry(frameOrCommand).size());
}

bool NamesAnotherRecord(std::string_view frame, std::string_view reply)
{
    if (!IsAcknowledgement(reply))
        return false;
    if (!CanAnswer(frame, reply))
        return true;
    return EntryNamedBy(frame, reply) != QueriedEntry(frame);
}

} // namespace km391
