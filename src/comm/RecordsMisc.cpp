#include "comm/RecordsMisc.h"

#include "base/Zintar.h"
#include "comm/CommFrame.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace km391 {

using record::HexChar;
using record::RangeCheck;
using record::RecordReader;
constexpr auto Digits = record::FieldKind::Digits;
constexpr auto Printable = record::FieldKind::Printable;

namespace {

// ParaSetSel entries at the bits 8, 4, 2 and 1 of positions 49, 50 and 51.
constexpr int ParaSetSelBits[3][4] = {{8, 10, 11, 12}, {6, 9, 5, 4}, {3, 2, 1, 7}};
constexpr int BitMasks[4] = {8, 4, 2, 1};

// Decimals of a rate scale (0-3), or nothing when it is not five characters with its one point at
// position 2 to 5 and digits elsewhere.
std::optional<int> RateScaleDecimals(std::string_view scale)
{
    if (scale.size() != 5)
        return std::nullopt;
    int point = 0;
    for (int i = 0; i < 5; ++i) {
        const char c = scale[static_cast<std::size_t>(i)];
        if (c == '.') {
            if (point != 0)
                return std::nullopt;
            point = i + 1;
        } else if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    if (point < 2)
        return std::nullopt;
    return 5 - point;
}

// The label of each list of "Parameter Value Selection" (the row it stands in).
const char* ParaSetSelLabel(int entry)
{
    static const char* const labels[12] = {
        "Preset 1",        "Preset 2",         "Preset 3",         "Preset 4",        "Preset 5",
        "Prewarn",         "Batch Preset",     "Totalizer Preset", "Main Cnt Offset", "Totalizer Offset",
        "Rate High Preset", "Rate Low Preset"};
    return labels[entry - 1];
}

RangeCheck CheckMisc(const c3318m200& doc)
{
    // In the record's order, each by its label, with the place where the user edits it.
    using record::Label;
    using record::place::InFrame;
    namespace place = record::place;
    RangeCheck check;
    check.in(place::MainCounter)
        .byte(Label("Resolution"), doc.CntResolution, 0, 2)
        .byte(Label("Count Input Mode"), doc.CountInputMode, 0, 6)
        .in(place::MessagesScreens)
        .byte(Label("Display Format"), doc.DispFormat, 0, 4)
        .in(InFrame("Program Key", place::General))
        .byte(Label("Program Key"), doc.PgmKeyEnab, 0, 1)
        .in(InFrame("Power Up/Down", place::General))
        .byte(Label("Power-Up"), doc.PowerUp, 0, 1)
        .in(place::MainCounter)
        .byte(Label("Reset Input"), doc.CntResetInput, 0, 7)
        .byte(Label("Auto-Recycle"), doc.AutoRecycle, 0, 1)
        .in(place::MainPresets)
        .byte(Label("Final Preset"), doc.FinalPreset, 0, 5)
        .byte(Label("Preset Active After Reset"), doc.PresetAfterReset, 0, 1)
        .in(place::MainCounter)
        .byte(Label("Count DP"), doc.CountDP, 0, 5)
        .digits(Label("Count Scale"), doc.CountScale, 6)
        .in(place::MainPresets)
        .digits(Label("Max. Preset"), doc.PresetMax, 6)
        .in(place::Rate)
        .byte(Label("Rate Mode"), doc.RateMode, 0, 1)
        .byte(Label("Rate Preset"), doc.RatePresetEnab, 0, 4)
        .byte(Label("Rate DP"), doc.RateDP, 0, 4);
    if (!RateScaleDecimals(doc.RateScale))
        check.fail(Label("Rate Scale"), record::Quoted(doc.RateScale),
                   "five characters: four digits and one point at position 2 to 5");
    check.digits(Label("Rate Update (Seconds)"), doc.RateUpdate, 3)
        .digits(Label("Rate Zero (Seconds)"), doc.RateZero, 4)
        .in(InFrame("Program Key", place::General))
        .digits(Label("Password"), doc.Password, 6)
        .in(InFrame("Screen Configuration", place::MessagesScreens))
        .byte(Label("View Key Screen Scroll"), doc.ViewKeyScroll, 0, 7)
        .in(InFrame("Power-Down Ladder Logic Retention", place::General))
        .byte(Label("Counters"), doc.RetainLLCnt, 0, 8)
        .byte(Label("Timers"), doc.RetainLLTimer, 0, 8)
        .byte(Label("Display"), doc.RetainLLDisplay, 0, 16)
        .byte(Label("Memory"), doc.RetainLLMemory, 0, 16)
        .in(place::MainPresets)
        .byte(Label("Preset Active After Increment Para. Set"), doc.PresetOnPSChange, 0, 1)
        .in(InFrame("Modify Parameter Set Values", place::ParameterSets))
        .byte(Label("Para. Sets Max. Used"), doc.ParaSetsMaxUsed, 1, 10)
        .in(InFrame("Parameter Value Selection", place::ParameterSets));
    for (int entry = 1; entry <= 12; ++entry)
        check.byte(Label(ParaSetSelLabel(entry)), doc.ParaSetSel(entry), 0, 1);
    check.in(InFrame("Bit On/Off Messages", place::MessagesScreens))
        .text(Label("Bit On"), doc.BitOnMsg, 3)
        .text(Label("Bit Off"), doc.BitOffMsg, 3);
    return check;
}

char Digit(int value)
{
    return static_cast<char>('0' + value);
}

// Values read from a record, written into the document only once the whole record has been read.
class StagedMembers {
public:
    StagedMembers()
    {
        m_bytes.reserve(32);
        m_texts.reserve(12);
    }
    void put(std::uint8_t c3318m200::*member, int value)
    {
        m_bytes.emplace_back(member, static_cast<std::uint8_t>(value));
    }
    void put(std::string c3318m200::*member, std::string value) { m_texts.emplace_back(member, std::move(value)); }
    void storeInto(c3318m200& doc)
    {
        for (const auto& [member, value] : m_bytes)
            doc.*member = value;
        for (auto& [member, value] : m_texts)
            doc.*member = std::move(value);
    }

private:
    std::vector<std::pair<std::uint8_t c3318m200::*, std::uint8_t>> m_bytes;
    std::vector<std::pair<std::string c3318m200::*, std::string>> m_texts;
};

} // namespace

RecordEncodeResult EncodeMisc(const c3318m200& doc)
{
    const RangeCheck check = CheckMisc(doc);
    if (!check.ok())
        return RecordEncodeResult::Refused(check.refusal());

    std::string rec;
    rec.reserve(MiscRecordLength);
    rec += HexChar(doc.CntResolution);
    rec += HexChar(doc.CountInputMode);
    rec += Digit(doc.DispFormat + 1);
    rec += HexChar((doc.PgmKeyEnab == 1 ? 2 : 0) + (doc.PowerUp == 1 ? 1 : 0));
    rec += HexChar(2 * doc.CntResetInput + (doc.AutoRecycle == 0 ? 1 : 0));
    rec += HexChar(doc.FinalPreset + (doc.PresetAfterReset == 0 ? 8 : 0));
    rec += Digit(doc.CountDP);
    rec += doc.CountScale;
    rec += doc.PresetMax;
    // The list's fifth entry repeats "RL/RH Enabled": both presets, as 3.
    const int ratePresets = doc.RatePresetEnab == 4 ? 3 : doc.RatePresetEnab;
    rec += HexChar((doc.RateMode == 1 ? 4 : 0) + ratePresets);
    rec += Digit(doc.RateDP);
    rec += Digit(*RateScaleDecimals(doc.RateScale));
    rec += RemoveChar(doc.RateScale, '.');
    rec += doc.RateUpdate;
    rec += doc.RateZero;
    rec += doc.Password;
    rec += Digit(doc.ViewKeyScroll);
    rec += Digit(doc.RetainLLCnt);
    rec += Digit(doc.RetainLLTimer);
    rec += HexChar(doc.RetainLLDisplay >> 4);
    rec += HexChar(doc.RetainLLDisplay);
    rec += HexChar(doc.RetainLLMemory >> 4);
    rec += HexChar(doc.RetainLLMemory);
    rec += doc.PresetOnPSChange == 0 ? '1' : '0';
    rec += HexChar(doc.ParaSetsMaxUsed);
    for (const auto& entries : ParaSetSelBits) {
        int value = 0;
        for (int b = 0; b < 4; ++b)
            if (doc.ParaSetSel(entries[b]) == 1)
                value += BitMasks[b];
        rec += HexChar(value);
    }
    rec += doc.BitOnMsg;
    rec += doc.BitOffMsg;
    return RecordEncodeResult::Encoded(std::string(MiscLoad) + EscapeCommData(rec));
}

RecordDecodeResult DecodeMisc(c3318m200& doc, std::string_view reply)
{
    // The checksum is judged on the text as it travelled; the record is read unescaped.
    const auto travelled = record::RecordData(reply);
    if (!travelled)
        return RecordDecodeResult::Failed("empty reply");
    const std::string data = UnescapeCommData(*travelled);
    RecordReader r(data);
    // Every position is read and checked first; the document is written only when all passed.
    StagedMembers staged;

    const auto decimal = [&r, &staged](int pos, const char* member, int lo, int hi, std::uint8_t c3318m200::*target) {
        const auto value = r.decimal(pos, member, lo, hi);
        if (value)
            staged.put(target, *value);
        return value.has_value();
    };
    const auto field = [&r, &staged](int pos, int width, const char* member, record::FieldKind kind,
                                     std::string c3318m200::*target) {
        auto value = r.field(pos, width, member, kind);
        if (value)
            staged.put(target, std::move(*value));
        return value.has_value();
    };
    const auto bit = [&r](int pos, int mask) { return r.bit(pos, mask) ? 1 : 0; };

    if (!decimal(1, "CntResolution", 0, 2, &c3318m200::CntResolution) ||
        !decimal(2, "CountInputMode", 0, 6, &c3318m200::CountInputMode))
        return r.result();
    {
        const auto shown = r.decimal(3, "DispFormat", 1, 5);
        if (!shown)
            return r.result();
        staged.put(&c3318m200::DispFormat, *shown - 1);
    }
    staged.put(&c3318m200::PgmKeyEnab, bit(4, 2));
    staged.put(&c3318m200::PowerUp, bit(4, 1));
    staged.put(&c3318m200::CntResetInput, 4 * bit(5, 8) + 2 * bit(5, 4) + bit(5, 2));
    staged.put(&c3318m200::AutoRecycle, 1 - bit(5, 1));
    staged.put(&c3318m200::PresetAfterReset, 1 - bit(6, 8));
    {
        const int finalPreset = 4 * bit(6, 4) + 2 * bit(6, 2) + bit(6, 1);
        if (finalPreset > 5)
            return r.fail("FinalPreset", 6, std::to_string(finalPreset) + " is outside 0 to 5");
        staged.put(&c3318m200::FinalPreset, finalPreset);
    }
    if (!decimal(7, "CountDP", 0, 5, &c3318m200::CountDP) ||
        !field(8, 6, "CountScale", Digits, &c3318m200::CountScale) ||
        !field(14, 6, "PresetMax", Digits, &c3318m200::PresetMax))
        return r.result();
    staged.put(&c3318m200::RateMode, bit(20, 4));
    staged.put(&c3318m200::RatePresetEnab, 2 * bit(20, 2) + bit(20, 1));
    if (!decimal(21, "RateDP", 0, 4, &c3318m200::RateDP))
        return r.result();
    {
        const auto decimals = r.decimal(22, "RateScale", 0, 3);
        if (!decimals)
            return r.result();
        const auto digits = r.field(23, 4, "RateScale", Digits);
        if (!digits)
            return r.result();
        const auto whole = static_cast<std::size_t>(4 - *decimals);
        staged.put(&c3318m200::RateScale, digits->substr(0, whole) + "." + digits->substr(whole));
    }
    if (!field(27, 3, "RateUpdate", Digits, &c3318m200::RateUpdate) ||
        !field(30, 4, "RateZero", Digits, &c3318m200::RateZero) ||
        !field(34, 6, "Password", Digits, &c3318m200::Password) ||
        !decimal(40, "ViewKeyScroll", 0, 7, &c3318m200::ViewKeyScroll) ||
        !decimal(41, "RetainLLCnt", 0, 8, &c3318m200::RetainLLCnt) ||
        !decimal(42, "RetainLLTimer", 0, 8, &c3318m200::RetainLLTimer))
        return r.result();

    // Two digits: 16 x the first (a decimal digit), plus the second when it is "0"-"9" or "A"-"F".
    const auto twoDigits = [&r, &staged](int pos, const char* member, std::uint8_t c3318m200::*target) {
        const auto high = r.decimal(pos, member, 0, 9);
        if (!high)
            return false;
        const char low = r.at(pos + 1);
        const int value = 16 * *high + (low < 'a' ? std::max(0, record::HexValue(low)) : 0);
        if (value > 16) {
            r.fail(member, pos, std::to_string(value) + " is outside 0 to 16");
            return false;
        }
        staged.put(target, value);
        return true;
    };
    if (!twoDigits(43, "RetainLLDisplay", &c3318m200::RetainLLDisplay) ||
        !twoDigits(45, "RetainLLMemory", &c3318m200::RetainLLMemory))
        return r.result();

    if (r.at(47) == '0')
        staged.put(&c3318m200::PresetOnPSChange, 1);
    else if (r.at(47) == '1')
        staged.put(&c3318m200::PresetOnPSChange, 0);

    if (r.at(48) == 'A')
        staged.put(&c3318m200::ParaSetsMaxUsed, 10);
    else if (!decimal(48, "ParaSetsMaxUsed", 1, 10, &c3318m200::ParaSetsMaxUsed))
        return r.result();

    std::array<int, 13> paraSetSel{};
    for (int i = 0; i < 3; ++i)
        for (int b = 0; b < 4; ++b)
            paraSetSel[static_cast<std::size_t>(ParaSetSelBits[i][b])] = bit(49 + i, BitMasks[b]);

    if (!field(52, 3, "BitOnMsg", Printable, &c3318m200::BitOnMsg) ||
        !field(55, 3, "BitOffMsg", Printable, &c3318m200::BitOffMsg))
        return r.result();

    staged.storeInto(doc);
    for (int entry = 1; entry <= 12; ++entry)
        doc.SetParaSetSel(entry, paraSetSel[static_cast<std::size_t>(entry)]);
    return RecordDecodeResult::Ok();
}

std::string MaskPasswordInFrame(std::string_view frame)
{
    // ">" + two address characters + the mnemonic, then the record (escaping keeps every position).
    constexpr std::size_t RecordStart = 6;
    constexpr std::size_t PasswordAt = RecordStart + 33;
    constexpr std::size_t PasswordLength = 6;
    std::string shown(frame);
    if (frame.size() >= PasswordAt + PasswordLength && frame.substr(3, 3) == MiscLoad)
        shown.replace(PasswordAt, PasswordLength, PasswordLength, '*');
    return shown;
}

} // namespace km391
