#include "comm/TransferRuns.h"

#include "comm/CommFrame.h"
#include "comm/CommReply.h"
#include "comm/CommandReplies.h"
#include "comm/RecordSupport.h"
#include "comm/RecordsCommSettings.h"
#include "comm/RecordsInputsKeys.h"
#include "comm/RecordsLadderFunctions.h"
#include "comm/RecordsMessages.h"
#include "comm/RecordsMisc.h"
#include "comm/RecordsOutputs.h"
#include "comm/RecordsParaSets.h"
#include "comm/RecordsPresetActions.h"
#include "comm/RecordsRung.h"
#include "comm/UnitIdentity.h"
#include "document/c3318m200.h"

#include <functional>
#include <optional>
#include <vector>

namespace km391 {
namespace {

constexpr int ParaSetCount = 10;
constexpr int EntryWeight = 10;

constexpr std::array<int, TransferSectionCount> Weights = {300, 100, 70, 20, 120, 1000, 80, 80, 80, 80, 400, 100};

using Decoder = std::function<RecordDecodeResult(c3318m200&, std::string_view)>;

// One command of a run: its text, its share of the progress bar, and for a query how its reply is
// read (the record of a query of one entry must name that entry: comm/CommandReplies.h, QueriedEntry).
struct RunCommand {
    std::string command;
    int weight = 0;
    Decoder decode;
    bool progressFirst = true;  // single records move the bar before their decoder, entries after
};

// The commands of the chosen sections in table order; for a send each encoder's refusal stops the
// list (the refusal is returned instead).
struct CommandList {
    std::vector<RunCommand> commands;
    std::string refusal;
};

template <class Encode>
bool add(CommandList& list, int weight, Encode&& encode)
{
    RecordEncodeResult result = encode();
    if (!result.ok()) {
        list.refusal = result.refusal;
        return false;
    }
    list.commands.push_back({std::move(result.command), weight, {}, true});
    return true;
}

CommandList SendCommands(const c3318m200& doc, const TransferSections& s)
{
    using S = TransferSection;
    CommandList list;
    auto single = [&](S section, RecordEncodeResult (*encode)(const c3318m200&)) {
        return !s[section] || add(list, Weights[static_cast<std::size_t>(section)], [&] { return encode(doc); });
    };
    auto entries = [&](S section, int first, int last, RecordEncodeResult (*encode)(const c3318m200&, int)) {
        if (!s[section])
            return true;
        for (int i = first; i <= last; ++i)
            if (!add(list, EntryWeight, [&] { return encode(doc, i); }))
                return false;
        return true;
    };
    (void)(single(S::HSCMisc, EncodeMisc) && single(S::HSCPresets, EncodePresetActions) &&
           single(S::HSCOutputs, EncodeOutputs) && single(S::HSCAnalogOuts, EncodeAnalogOuts) &&
           single(S::HSCInputsKeys, EncodeInputsKeys) &&
           entries(S::LDRungs, 1, c3318m200::LadderRungs, EncodeLDRung) &&
           single(S::LDComparators, EncodeLDComparators) && single(S::LDCounters, EncodeLDCounters) &&
           single(S::LDRTC, EncodeLDRTC) && single(S::LDTimers, EncodeLDTimers) &&
           entries(S::Msg, 0, MessageSlots - 1, EncodeMessage) && entries(S::PS, 1, ParaSetCount, EncodeParaSet));
    return list;
}

std::vector<RunCommand> ReceiveCommands(const TransferSections& s)
{
    using S = TransferSection;
    std::vector<RunCommand> list;
    auto single = [&](S section, std::string_view query, Decoder decode) {
        if (s[section])
            list.push_back({std::string(query), Weights[static_cast<std::size_t>(section)], std::move(decode), true});
    };
    auto entries = [&](S section, int first, int last, RecordEncodeResult (*query)(int), Decoder decode) {
        if (!s[section])
            return;
        for (int i = first; i <= last; ++i)
            list.push_back({query(i).command, EntryWeight, decode, false});
    };
    single(S::HSCMisc, MiscQuery, DecodeMisc);
    single(S::HSCPresets, PresetActionsQuery, DecodePresetActions);
    single(S::HSCOutputs, "QOT", DecodeOutputs);
    single(S::HSCAnalogOuts, "QAO", DecodeAnalogOuts);
    single(S::HSCInputsKeys, InputsKeysQuery, DecodeInputsKeys);
    entries(S::LDRungs, 1, c3318m200::LadderRungs, LDRungQuery, DecodeLDRung);
    single(S::LDComparators, "QLA", DecodeLDComparators);
    single(S::LDCounters, "QLC", DecodeLDCounters);
    single(S::LDRTC, "QLR", DecodeLDRTC);
    single(S::LDTimers, "QLT", DecodeLDTimers);
    entries(S::Msg, 0, MessageSlots - 1, MessageQuery, DecodeMessage);
    entries(S::PS, 1, ParaSetCount, ParaSetQuery, DecodeParaSet);
    return list;
}

// The run's exchanges: each command is sent only while every one before it was acknowledged.
class Run {
public:
    explicit Run(TransferChannel& channel) : m_channel(channel) {}

    // Sends command (mnemonic and data); false, and the run failed, unless it was acknowledged.
    bool exchange(const std::string& command, std::string* reply = nullptr)
    {
        if (!m_outcome.failedCommand.empty())
            return false;
        std::string answer = m_channel.SendAndWait(BuildCommFrame(UnitAddress, command));
        const bool acknowledged = IsAcknowledgement(answer);
        if (!acknowledged)
            fail(command, "not acknowledged");
        if (reply)
            *reply = std::move(answer);
        return acknowledged;
    }
    void fail(std::string_view command, std::string detail)
    {
        if (m_outcome.failedCommand.empty()) {
            m_outcome.failedCommand = std::string(Mnemonic(command));
            m_outcome.detail = std::move(detail);
        }
    }
    bool failed() const { return !m_outcome.failedCommand.empty(); }

    // The identification: true with the firmware major when the unit's reply can be read.
    std::optional<int> identify()
    {
        std::string reply;
        if (!exchange("QDV", &reply))
            return std::nullopt;
        const auto major = FirmwareMajor(ParseUnitIdReply(reply).firmware);
        if (!major)
            fail("QDV", "the identification holds no firmware number");
        return major;
    }

    TransferOutcome finish()
    {
        m_outcome.ok = !failed();
        return m_outcome;
    }
    // The last command is answered: the run succeeds only once the link is sure of what it took.
    TransferOutcome finishSure(std::string_view last)
    {
        if (!failed() && !m_channel.NothingIsStillComing())
            fail(last, "replies still came after the last command: one was taken for another command's");
        return finish();
    }

    TransferChannel& channel() { return m_channel; }

private:
    TransferChannel& m_channel;
    TransferOutcome m_outcome;
};

// Reads a query's reply into doc. A record that names another entry than the one asked for, or
// that its decoder cannot read, is shown in one box and fails the run.
bool decodeReply(Run& run, c3318m200& doc, const RunCommand& query, const std::string& reply)
{
    RecordDecodeResult result;
    const std::string_view asked = QueriedEntry(query.command);
    if (const std::string_view named = EntryNamedBy(query.command, reply); named != asked)
        result = RecordDecodeResult::Failed("the record names entry " + record::Quoted(named) + ", not " +
                                            std::string(asked));
    else
        result = query.decode(doc, reply);
    if (result.ok())
        return true;
    run.fail(query.command, result.detail);
    run.channel().ShowFailure(ReceiveErrorText, ReceiveErrorTitle);
    return false;
}

} // namespace

bool TransferSections::any() const
{
    for (bool f : flags)
        if (f)
            return true;
    return false;
}

TransferSections TransferSections::FromBoxes(bool hsc, const std::array<bool, LadderBoxCount>& ladder)
{
    TransferSections s;
    for (TransferSection section : {TransferSection::HSCMisc, TransferSection::HSCPresets, TransferSection::HSCOutputs,
                                    TransferSection::HSCAnalogOuts, TransferSection::HSCInputsKeys, TransferSection::Msg,
                                    TransferSection::PS})
        s.flags[static_cast<std::size_t>(section)] = hsc;
    for (std::size_t i = 0; i < ladder.size(); ++i)
        s.flags[static_cast<std::size_t>(TransferSection::LDRungs) + i] = ladder[i];
    return s;
}

TransferSections TransferSections::All()
{
    TransferSections s;
    s.flags.fill(true);
    return s;
}

int TransferSections::TotalCount() const
{
    int total = 0;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i])
            total += Weights[i];
    return total;
}

int ProgressStep(int totalCount, int incremNum, int maximum)
{
    if (totalCount <= 0 || incremNum <= 0)
        return 0;
    // IncremNum / TotalCount to three decimals, halves to even, in whole thousandths.
    const long long n = static_cast<long long>(incremNum) * 1000;
    long long q = n / totalCount;
    const long long twiceRest = 2 * (n % totalCount);
    if (twiceRest > totalCount || (twiceRest == totalCount && q % 2 == 1))
        ++q;
    // q thousandths of the maximum: a whole number for the bar's 1000, else rounded the same way.
    const long long m = q * maximum;
    long long step = m / 1000;
    const long long twice = 2 * (m % 1000);
    if (twice > 1000 || (twice == 1000 && step % 2 == 1))
        ++step;
    return static_cast<int>(step);
}

int AdvanceProgress(int value, int totalCount, int incremNum, int maximum)
{
    const int step = ProgressStep(totalCount, incremNum, maximum);
    return value + step <= maximum ? value + step : value;
}

std::string_view Mnemonic(std::string_view command)
{
    return command.substr(0, 3);
}

std::string SendRefusal(const c3318m200& doc, const TransferSections& sections)
{
    return SendCommands(doc, sections).refusal;
}

TransferOutcome CommSendData(const c3318m200& doc, const TransferSections& sections, const std::string& NewCommSettings,
                             TransferChannel& channel)
{
    Run run(channel);
    const auto major = run.identify();
    if (!major)
        return run.finish();
    const int totalCount = sections.TotalCount();

    // Every record is built before the unit enters program mode: a setting the unit cannot take
    // stops the send with nothing loaded.
    CommandList list = SendCommands(doc, sections);
    std::string loadCommSettings;
    if (list.refusal.empty() && sections[TransferSection::HSCMisc] && *major >= 2) {
        RecordEncodeResult lcm = EncodeCommSettings(doc);
        if (lcm.ok())
            loadCommSettings = std::move(lcm.command);
        else
            list.refusal = lcm.refusal;
    }
    if (!list.refusal.empty()) {
        run.fail("EPM", "refused by an encoder: " + list.refusal);
        channel.ShowFailure(list.refusal, SendRefusedTitle);
        TransferOutcome outcome = run.finish();
        outcome.refused = true;
        return outcome;
    }

    if (!run.exchange("EPM"))
        return run.finish();
    for (const RunCommand& command : list.commands) {
        const bool acknowledged = run.exchange(command.command);
        channel.UpdateProgress(totalCount, command.weight);
        if (!acknowledged)
            return run.finish();
    }
    // The unit answers "LCM" at its old settings and uses the new ones from then on.
    if (!loadCommSettings.empty() && !run.exchange(loadCommSettings))
        return run.finish();
    channel.SetPortSettings(NewCommSettings);
    run.exchange("XPM");
    channel.ProgressToMaximum();
    return run.finishSure("XPM");
}

TransferOutcome CommReceiveData(c3318m200& doc, const TransferSections& sections, TransferChannel& channel)
{
    Run run(channel);
    const auto major = run.identify();
    if (!major)
        return run.finish();
    const int totalCount = sections.TotalCount();

    if (!run.exchange("EPM"))
        return run.finish();
    auto leaveProgramMode = [&] {
        channel.SendOnceQuietly(BuildCommFrame(UnitAddress, "XPM"));
        return run.finish();
    };
    for (const RunCommand& query : ReceiveCommands(sections)) {
        std::string reply;
        if (!run.exchange(query.command, &reply))
            return leaveProgramMode();  // the link has shown its box; the record is not read
        if (query.progressFirst)
            channel.UpdateProgress(totalCount, query.weight);
        if (!decodeReply(run, doc, query, reply))
            return leaveProgramMode();
        if (!query.progressFirst)
            channel.UpdateProgress(totalCount, query.weight);
    }
    const bool left = run.exchange("XPM");
    channel.ProgressToMaximum();
    if (!left)
        return leaveProgramMode();
    // The unit's own communication settings are asked for outside program mode.
    std::string_view last = "XPM";
    if (sections[TransferSection::HSCMisc] && *major >= 2) {
        std::string reply;
        if (run.exchange(std::string(CommSettingsQuery), &reply))
            decodeReply(run, doc, {std::string(CommSettingsQuery), 0, DecodeCommSettings, true}, reply);
        last = CommSettingsQuery;
    }
    return run.finishSure(last);
}

} // namespace km391
