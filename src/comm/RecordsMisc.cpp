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

const char* ParaSetSelLabel(int entry)
{
    static const char* const labels[12] = {
        "Parameter Set Source of Preset 1", "Parameter Set Source of Preset 2", "Parameter Set Source of Preset 3",
        "Parameter Set Source of Preset 4", "Parameter Set Source of Preset 5", "Parameter Set Source of Prewarn",
        "Parameter Set Source of Batch Preset", "Parameter Set Source of Totalizer Preset",
        "Parameter Set Source of Main Count Offset", "Parameter Set Source of Totalizer Offset",
        "Parameter Set Source of Rate High Preset", "Parameter Set Source of Rate Low Preset"};
    return labels[entry - 1];
}

RangeCheck CheckMisc(const c3318m200& doc)
{
    // In the record's order, each with the place where the user edits it.
    RangeCheck check;
    check.in(record::place::MainCounter)
        .byte({"Count Resolution", "CntResolution"}, doc.CntResolution, 0, 2)
        .byte({"Count Input Mode", "CountInputMode"}, doc.CountInputMode, 0, 6)
        .in(record::place::MessagesScreens)
        .byte({"Display Format", "DispFormat"}, doc.DispFormat, 0, 4)
        .in(record::place::General)
        .byte({"Program Key", "PgmKeyEnab"}, doc.PgmKeyEnab, 0, 1)
        .byte({"Run at Power-Up", "PowerUp"}, doc.PowerUp, 0, 1)
        .in(record::place::MainCounter)
        .byte({"Reset Input", "CntResetInput"}, doc.CntResetInput, 0, 7)
        .byte({"Auto-Recycle", "AutoRecycle"}, doc.AutoRecycle, 0, 1)
        .in(record::place::MainPresets)
        .byte({"Final Preset", "FinalPreset"}, doc.FinalPreset, 0, 5)
        .byte({"Preset Active After Reset", "PresetAfterReset"}, doc.PresetAfterReset, 0, 1)
        .in(record::place::MainCounter)
        .byte({"Count Decimal Point", "CountDP"}, doc.CountDP, 0, 5)
        .digits({"Count Scale", "CountScale"}, doc.CountScale, 6)
        .in(record::place::MainPresets)
        .digits({"Max Preset", "PresetMax"}, doc.PresetMax, 6)
        .in(record::place::Rate)
        .byte({"Rate Mode", "RateMode"}, doc.RateMode, 0, 1)
        .byte({"Rate Preset", "RatePresetEnab"}, doc.RatePresetEnab, 0, 4)
        .byte({"Rate Decimal Point", "RateDP"}, doc.RateDP, 0, 4);
    if (!RateScaleDecimals(doc.RateScale))
        check.fail({"Rate Scale", "RateScale"}, record::Quoted(doc.RateScale),
                   "five characters: four digits and one point at position 2 to 5");
    check.digits({"Rate Update", "RateUpdate"}, doc.RateUpdate, 3)
        .digits({"Rate Zero", "RateZero"}, doc.RateZero, 4)
        .in(record::place::General)
        .digits({"Password", "Password"}, doc.Password, 6)
        .in(record::place::MessagesScreens)
        .byte({"View Key Scroll", "ViewKeyScroll"}, doc.ViewKeyScroll, 0, 7)
        .in(record::place::General)
        .byte({"Retained Ladder Counters", "RetainLLCnt"}, doc.RetainLLCnt, 0, 8)
        .byte({"Retained Ladder Timers", "RetainLLTimer"}, doc.RetainLLTimer, 0, 8)
        .byte({"Retained Ladder Display Bits", "RetainLLDisplay"}, doc.RetainLLDisplay, 0, 16)
        .byte({"Retained Ladder Memory Bits", "RetainLLMemory"}, doc.RetainLLMemory, 0, 16)
        .in(record::place::MainPresets)
        .byte({"Preset Active After Parameter Set Change", "PresetOnPSChange"}, doc.PresetOnPSChange, 0, 1)
        .in(record::place::ParameterSets)
        .byte({"Parameter Sets Used", "ParaSetsMaxUsed"}, doc.ParaSetsMaxUsed, 1, 10);
    for (int entry = 1; entry <= 12; ++entry)
        check.byte({ParaSetSelLabel(entry), "ParaSetSel(" + std::to_string(entry) + ")"}, doc.ParaSetSel(entry), 0, 1);
    check.in(record::place::MessagesScreens)
        .text({"Bit On Text", "BitOnMsg"}, doc.BitOnMsg, 3)
        .text({"Bit Off Text", "BitOffMsg"}, doc.BitOffMsg, 3);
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
