/*
 * Packs the document's counter, rate, general and parameter-set settings into one fixed-position
 * record and reads such a record back. Encoding runs CheckMisc first and builds the text only when
 * it finds nothing wrong, since the packing steps rely on the ranges it has checked. Decoding
 * reads the positions in ascending order into StagedMembers and a local array, and touches the
 * document after the last position has passed, so a failure halfway leaves it as it was. The
 * password masking relies on the same layout, so a position that moves must move in all three.
 */
#include "comm/RecordsMisc.h"

#include "base/Zintar.h"
#include "comm/CommFrame.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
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
// Column b of a ParaSetSelBits row travels with the weight BitMasks[b]: entry 10, second in the
// first row, is the 4 of position 49. Encoder and decoder walk both tables together, so reordering
// one alone moves the settings.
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
            // point is still 0 until a point has been seen, so a second one is caught here.
            if (point != 0)
                return std::nullopt;
            point = i + 1;
        } else if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // Turns away two cases at once: 0, no point found, and 1, a point in front of the digits.
    if (point < 2)
        return std::nullopt;
    // The characters behind the point: "12.34" has its point at 3 and gives 2, "1234." has it at 5
    // and gives 0.
    return 5 - point;
}

// What a setting of the record must hold.
struct Within {  // a number within lo..hi
    int value;
    int lo;
    int hi;
};
struct OffOrOn {  // a choice of two (a check box, two options): 0 or 1
    int value;
};
struct DigitsOf {  // exactly width decimal digits
    // A view of the document's own string, so the list of settings must not outlive the document
    // or see it change.
    std::string_view text;
    int width;
};
struct TextOf {  // exactly width printable characters
    std::string_view text;
    int width;
};
struct Holds {  // a rule of its own, judged before: whether the setting keeps it, what it holds, what it must
    bool kept;
    // Owned, because it is built on the spot from a quoted copy; requirement is a view and needs
    // text that lasts, such as a literal.
    std::string shown;
    std::string_view requirement;
};

// A setting of the record: where the user edits it, its label there, and what it must hold.
struct MiscSetting {
    std::string_view place;
    const char* label;
    // The type held here selects the check that CheckMisc runs, so a new kind of rule needs a
    // branch in its visitor as well.
    std::variant<Within, OffOrOn, DigitsOf, TextOf, Holds> rule;
};

// Lists the settings as data and then runs them through one RangeCheck, which collects the outcome
// for EncodeMisc.
RangeCheck CheckMisc(const c3318m200& doc)
{
    namespace place = record::place;
    using place::InFrame;
    const std::string_view mainCounter = place::MainCounter;
    const std::string_view mainPresets = place::MainPresets;
    const std::string_view rate = place::Rate;
    const std::string_view messages = place::MessagesScreens;
    // These strings are kept in named locals because MiscSetting::place is only a view; a
    // temporary passed straight into the list would be gone before the loop reads it.
    const std::string programKey = InFrame("Program Key", place::General);
    const std::string powerUpDown = InFrame("Power Up/Down", place::General);
    const std::string screens = InFrame("Screen Configuration", place::MessagesScreens);
    const std::string retention = InFrame("Power-Down Ladder Logic Retention", place::General);
    const std::string modifySets = InFrame("Modify Parameter Set Values", place::ParameterSets);
    const std::string valueSelection = InFrame("Parameter Value Selection", place::ParameterSets);
    const std::string bitMessages = InFrame("Bit On/Off Messages", place::MessagesScreens);
    // In the record's order: the first the unit cannot take is the one named.
    std::vector<MiscSetting> settings = {
        {mainCounter, "Resolution", Within{doc.CntResolution, 0, 2}},
        {mainCounter, "Count Input Mode", Within{doc.CountInputMode, 0, 6}},
        {messages, "Display Format", Within{doc.DispFormat, 0, 4}},
        {programKey, "Program Key", OffOrOn{doc.PgmKeyEnab}},
        {powerUpDown, "Power-Up", OffOrOn{doc.PowerUp}},
        {mainCounter, "Reset Input", Within{doc.CntResetInput, 0, 7}},
        {mainCounter, "Auto-Recycle", OffOrOn{doc.AutoRecycle}},
        {mainPresets, "Final Preset", Within{doc.FinalPreset, 0, 5}},
        {mainPresets, "Preset Active After Reset", OffOrOn{doc.PresetAfterReset}},
        {mainCounter, "Count DP", Within{doc.CountDP, 0, 5}},
        {mainCounter, "Count Scale", DigitsOf{doc.CountScale, 6}},
        {mainPresets, "Max. Preset", DigitsOf{doc.PresetMax, 6}},
        {rate, "Rate Mode", OffOrOn{doc.RateMode}},
        {rate, "Rate Preset", Within{doc.RatePresetEnab, 0, 4}},
        {rate, "Rate DP", Within{doc.RateDP, 0, 4}},
        {rate, "Rate Scale",
         Holds{RateScaleDecimals(doc.RateScale).has_value(), record::Quoted(doc.RateScale),
               "five characters: four digits and one point at position 2 to 5"}},
        {rate, "Rate Update (Seconds)", DigitsOf{doc.RateUpdate, 3}},
        {rate, "Rate Zero (Seconds)", DigitsOf{doc.RateZero, 4}},
        {programKey, "Password", DigitsOf{doc.Password, 6}},
        {screens, "View Key Screen Scroll", Within{doc.ViewKeyScroll, 0, 7}},
        {retention, "Counters", Within{doc.RetainLLCnt, 0, 8}},
        {retention, "Timers", Within{doc.RetainLLTimer, 0, 8}},
        {retention, "Display", Within{doc.RetainLLDisplay, 0, 16}},
        {retention, "Memory", Within{doc.RetainLLMemory, 0, 16}},
        {mainPresets, "Preset Active After Increment Para. Set", OffOrOn{doc.PresetOnPSChange}},
        {modifySets, "Para. Sets Max. Used", Within{doc.ParaSetsMaxUsed, 1, 10}},
    };
    // The lists of "Parameter Value Selection", by the row each stands in, then the bit texts.
    static const char* const valueLists[12] = {
        "Preset 1",        "Preset 2",         "Preset 3",         "Preset 4",        "Preset 5",
        "Prewarn",         "Batch Preset",     "Totalizer Preset", "Main Cnt Offset", "Totalizer Offset",
        "Rate High Preset", "Rate Low Preset"};
    // ParaSetSel counts its entries from 1 and the label array from 0, hence entry - 1: entry 6 is
    // labelled "Prewarn".
    for (int entry = 1; entry <= 12; ++entry)
        settings.push_back({valueSelection, valueLists[entry - 1], OffOrOn{doc.ParaSetSel(entry)}});
    settings.push_back({bitMessages, "Bit On", TextOf{doc.BitOnMsg, 3}});
    settings.push_back({bitMessages, "Bit Off", TextOf{doc.BitOffMsg, 3}});

    RangeCheck check;
    for (const MiscSetting& setting : settings) {
        // The place is set anew for each setting, since neighbours in record order often belong to
        // different screens.
        check.in(setting.place);
        const record::Setting label = record::Label(setting.label);
        std::visit(
            [&](const auto& rule) {
                using Rule = std::decay_t<decltype(rule)>;
                // The branches are chosen at compile time, as each rule type has different
                // members. The last one serves Holds, whose verdict was reached when the list was
                // built, so it only has to report a failure.
                if constexpr (std::is_same_v<Rule, Within>)
                    check.byte(label, rule.value, rule.lo, rule.hi);
                else if constexpr (std::is_same_v<Rule, OffOrOn>)
                    check.byte(label, rule.value, 0, 1);
                else if constexpr (std::is_same_v<Rule, DigitsOf>)
                    check.digits(label, rule.text, rule.width);
                else if constexpr (std::is_same_v<Rule, TextOf>)
                    check.text(label, rule.text, rule.width);
                else if (!rule.kept)
                    check.fail(label, rule.shown, rule.requirement);
            },
            setting.rule);
    }
    return check;
}

// Gives a single character, so value must be 0 to 9; the ranges in CheckMisc keep the callers
// within that.
char Digit(int value)
{
    return static_cast<char>('0' + value);
}

// Values read from a record, written into the document only once the whole record has been read.
class StagedMembers {
public:
    // The reserved sizes merely spare reallocations; they are no limit on the number of values
    // put.
    StagedMembers()
    {
        m_bytes.reserve(32);
        m_texts.reserve(12);
    }
    // The value is narrowed to a byte here, so callers must have checked its range before: 256
    // would be stored as 0.
    void put(std::uint8_t c3318m200::*member, int value)
    {
        m_bytes.emplace_back(member, static_cast<std::uint8_t>(value));
    }
    void put(std::string c3318m200::*member, std::string value) { m_texts.emplace_back(member, std::move(value)); }
    // Moves the texts out of the staging area, so it is meant to be called once, after the last
    // check.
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
    // Must come before any packing: Digit, HexChar and the dereferenced RateScaleDecimals below
    // have no failure path of their own.
    const RangeCheck check = CheckMisc(doc);
    if (!check.ok())
        return RecordEncodeResult::Refused(check.refusal());

    std::string rec;
    rec.reserve(MiscRecordLength);
    rec += HexChar(doc.CntResolution);
    rec += HexChar(doc.CountInputMode);
    rec += Digit(doc.DispFormat + 1);
    rec += HexChar((doc.PgmKeyEnab == 1 ? 2 : 0) + (doc.PowerUp == 1 ? 1 : 0));
    // The reset input is shifted up one bit to make room for the inverted recycle flag: input 3
    // with AutoRecycle 0 gives 2 x 3 + 1 = 7, and the largest case, input 7, gives 15, still one
    // hex digit.
    rec += HexChar(2 * doc.CntResetInput + (doc.AutoRecycle == 0 ? 1 : 0));
    // FinalPreset stays below 8, so the flag never collides with it: preset 5 with
    // PresetAfterReset 0 gives 13, sent as "D".
    rec += HexChar(doc.FinalPreset + (doc.PresetAfterReset == 0 ? 8 : 0));
    rec += Digit(doc.CountDP);
    rec += doc.CountScale;
    rec += doc.PresetMax;
    // The list's fifth entry repeats "RL/RH Enabled": both presets, as 3.
    const int ratePresets = doc.RatePresetEnab == 4 ? 3 : doc.RatePresetEnab;
    // RateMode 1 with RatePresetEnab 4 gives 4 + 3 = 7.
    rec += HexChar((doc.RateMode == 1 ? 4 : 0) + ratePresets);
    rec += Digit(doc.RateDP);
    // The point travels as a count and is then dropped from the digits: "12.34" is sent as "2"
    // followed by "1234".
    rec += Digit(*RateScaleDecimals(doc.RateScale));
    rec += RemoveChar(doc.RateScale, '.');
    rec += doc.RateUpdate;
    rec += doc.RateZero;
    rec += doc.Password;
    rec += Digit(doc.ViewKeyScroll);
    rec += Digit(doc.RetainLLCnt);
    rec += Digit(doc.RetainLLTimer);
    // High digit first: 16 is sent as "10", 8 as "08".
    rec += HexChar(doc.RetainLLDisplay >> 4);
    rec += HexChar(doc.RetainLLDisplay);
    rec += HexChar(doc.RetainLLMemory >> 4);
    rec += HexChar(doc.RetainLLMemory);
    rec += doc.PresetOnPSChange == 0 ? '1' : '0';
    rec += HexChar(doc.ParaSetsMaxUsed);
    for (const auto& entries : ParaSetSelBits) {
        // Starts from zero for each position. With entries 8 and 12 on and 10 and 11 off, the
        // first position is 8 + 1 = 9.
        int value = 0;
        for (int b = 0; b < 4; ++b)
            if (doc.ParaSetSel(entries[b]) == 1)
                value += BitMasks[b];
        rec += HexChar(value);
    }
    rec += doc.BitOnMsg;
    rec += doc.BitOffMsg;
    // Escaping is done once the record is complete, and the mnemonic stays outside it.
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

    // Reads and stages one number, and returns false on failure so that a chain of calls joined by
    // || stops there; the reason stays in r, and r.result() hands it to the caller.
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
    // Yields 0 or 1 as a number, so that the packed positions below can weight and add the bits.
    const auto bit = [&r](int pos, int mask) { return r.bit(pos, mask) ? 1 : 0; };

    if (!decimal(1, "CntResolution", 0, 2, &c3318m200::CntResolution) ||
        !decimal(2, "CountInputMode", 0, 6, &c3318m200::CountInputMode))
        return r.result();
    {
        const auto shown = r.decimal(3, "DispFormat", 1, 5);
        if (!shown)
            return r.result();
        // Staged by hand, not through decimal, because the record counts the formats from 1: "1"
        // is stored as 0, "5" as 4.
        staged.put(&c3318m200::DispFormat, *shown - 1);
    }
    staged.put(&c3318m200::PgmKeyEnab, bit(4, 2));
    staged.put(&c3318m200::PowerUp, bit(4, 1));
    // The inverse of the encoder's packing: "7" has the bits 4, 2 and 1, giving 2 + 1 = 3 for the
    // reset input and 1 - 1 = 0 for AutoRecycle.
    staged.put(&c3318m200::CntResetInput, 4 * bit(5, 8) + 2 * bit(5, 4) + bit(5, 2));
    staged.put(&c3318m200::AutoRecycle, 1 - bit(5, 1));
    staged.put(&c3318m200::PresetAfterReset, 1 - bit(6, 8));
    {
        const int finalPreset = 4 * bit(6, 4) + 2 * bit(6, 2) + bit(6, 1);
        // Three bits can also spell 6 and 7, which no preset has, so the range needs its own test:
        // "D" gives 5 and passes, "6" fails.
        if (finalPreset > 5)
            return r.fail("FinalPreset", 6, std::to_string(finalPreset) + " is outside 0 to 5");
        staged.put(&c3318m200::FinalPreset, finalPreset);
    }
    if (!decimal(7, "CountDP", 0, 5, &c3318m200::CountDP) ||
        !field(8, 6, "CountScale", Digits, &c3318m200::CountScale) ||
        !field(14, 6, "PresetMax", Digits, &c3318m200::PresetMax))
        return r.result();
    staged.put(&c3318m200::RateMode, bit(20, 4));
    // Two bits reach 3 at most, so a document that held 4 comes back as 3.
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
        // The count of digits before the point: 2 decimals and "1234" give "12.34", 0 gives
        // "1234." and 3 gives "1.234", forms that RateScaleDecimals accepts when the document is
        // sent again.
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
        // Letters from "a" on count as 0, and max turns a negative HexValue into 0 too, so the
        // second character alone never fails the record: "0F" is 15, "0a" is 0.
        const int value = 16 * *high + (low < 'a' ? std::max(0, record::HexValue(low)) : 0);
        // "10" is 16 and passes, "11" is 17 and fails. The failure is recorded in r, since the
        // lambda itself returns only false.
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

    // "A" is taken first because a decimal digit cannot express 10; "0" falls through to decimal
    // and fails its lower bound of 1.
    if (r.at(48) == 'A')
        staged.put(&c3318m200::ParaSetsMaxUsed, 10);
    else if (!decimal(48, "ParaSetsMaxUsed", 1, 10, &c3318m200::ParaSetsMaxUsed))
        return r.result();

    // Thirteen places let the entries 1 to 12 serve as indexes, with index 0 unused. They are held
    // apart from staged because they are stored through a setter, not a member pointer.
    std::array<int, 13> paraSetSel{};
    for (int i = 0; i < 3; ++i)
        for (int b = 0; b < 4; ++b)
            paraSetSel[static_cast<std::size_t>(ParaSetSelBits[i][b])] = bit(49 + i, BitMasks[b]);

    if (!field(52, 3, "BitOnMsg", Printable, &c3318m200::BitOnMsg) ||
        !field(55, 3, "BitOffMsg", Printable, &c3318m200::BitOffMsg))
        return r.result();

    // Nothing after this point can return a failure, so a new check belongs above it.
    staged.storeInto(doc);
    for (int entry = 1; entry <= 12; ++entry)
        doc.SetParaSetSel(entry, paraSetSel[static_cast<std::size_t>(entry)]);
    return RecordDecodeResult::Ok();
}

std::string MaskPasswordInFrame(std::string_view frame)
{
    // The password's place in the record (escaping keeps every position).
    constexpr std::size_t PasswordAt = 3 + 33;  // the mnemonic, then 33 characters of the record
    constexpr std::size_t PasswordLength = 6;
    // A copy of equal length, so offsets found in frame hold in it too.
    std::string shown(frame);
    const std::string_view command = CommandOf(frame);
    // The length is tested first, so the replacement stays inside the command: it needs 36 + 6 =
    // 42 characters. The distance between the two data pointers adds whatever stands before the
    // command in the frame.
    if (command.size() >= PasswordAt + PasswordLength && command.substr(0, 3) == MiscLoad)
        shown.replace(static_cast<std::size_t>(command.data() - frame.data()) + PasswordAt, PasswordLength,
                      PasswordLength, '*');
    return shown;
}

} // namespace km391
