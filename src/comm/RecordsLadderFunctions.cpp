/*
 * Converts the ladder's comparators, counter presets, real-time clocks and timers between the
 * document and fixed-width records, with one encoder and one decoder for each kind. An encoder
 * checks one function at a time and refuses the whole record at the first function that fails, so
 * a partly built command is never returned. A decoder takes the data out of the reply, checks the
 * fields in a first loop and stores them in a second, which keeps a failed reply from changing the
 * document. The day code helpers translate between the document's day fields and the characters of
 * the clock record.
 */
#include "comm/RecordsLadderFunctions.h"

#include "comm/RecordSupport.h"
#include "document/c3318m200.h"

#include <array>

namespace km391 {

using record::RangeCheck;
using record::TakeRecord;

namespace {

// Times the characters per function, 4, 4, 10 and 6, this gives the record lengths 32, 32, 80 and
// 48, so it cannot change without them.
constexpr int Functions = 8;

// Fields of the special functions, by their index in the document's members.
enum ComparatorField { CmpSource1 = 1, CmpComparison = 2, CmpSource2 = 3, CmpConstant = 4 };
// These numbers follow the document, not the record, where both days come before both times.
enum RtcField { RtcOnDay = 1, RtcOnTime = 2, RtcOffDay = 3, RtcOffTime = 4, RtcRangeType = 5 };
enum TimerField { TimerMode = 1, TimerUnits = 2, TimerPreset = 3 };

// Builds the label for a refusal, such as "Comparator A3 Source 1".
std::string Name(const char* kind, char letter, int i, const char* field)
{
    return std::string(kind) + " " + letter + std::to_string(i) + " " + field;
}

// The day codes "1"-"7" stand for the day fields "0"-"6" (Sunday to Saturday), "0" for no day ("7").
// Value 8 of the off-day code marks a daily range.
constexpr char DailyRangeMark = 8;

// Codes are one higher than day fields because "0" is taken by "no day". Day "3" becomes 3 + 1 =
// 4, or 4 + 8 = 12, sent as "C", when it carries the daily mark. Expects a field already checked
// to be "0" to "7".
char DayCode(char day, bool dailyRange)
{
    if (day == '7')
        return '0';
    return record::HexChar(day - '0' + 1 + (dailyRange ? DailyRangeMark : 0));
}

// The day field of an on-day code, or 0 when the character is none.
char OnDayOf(char code)
{
    if (code == '0')
        return '7';
    // Returns a character, so Sunday is '0' and still counts as true, unlike the zero that means
    // no match.
    if (code >= '1' && code <= '7')
        return static_cast<char>(code - 1);
    return 0;
}

// The day field of an off-day code, with or without the mark, or 0 when the character is none.
char OffDayOf(char code)
{
    if (code == '0' || (code >= '1' && code <= '7'))
        return OnDayOf(code);
    if (code == '9')
        return '0';
    // The letters are the values 10 to 15, which are the mark plus day codes 2 to 7: "C" is 12 = 8
    // + 4 and gives day field "3".
    if (code >= 'A' && code <= 'F')
        return static_cast<char>('1' + (code - 'A'));
    return 0;
}

// Matches the marked codes that OffDayOf accepts, so a change to one set must be made in the
// other.
bool CarriesMark(char code)
{
    return code == '9' || (code >= 'A' && code <= 'F');
}

} // namespace

// Builds four characters per comparator. Source 1 "2", comparison "1", source 2 "3" and constant
// "05" travel as "6305".
RecordEncodeResult EncodeLDComparators(const c3318m200& doc)
{
    std::string command = "LLA";
    command.reserve(3 + LDComparatorsRecordLength);
    for (int i = 1; i <= Functions; ++i) {
        const std::string source1 = doc.LD_Comparator(i, CmpSource1);
        const std::string comparison = doc.LD_Comparator(i, CmpComparison);
        const std::string source2 = doc.LD_Comparator(i, CmpSource2);
        const std::string constant = doc.LD_Comparator(i, CmpConstant);
        RangeCheck check;
        check.in(record::place::LadderDiagram)
            .code(Name("Comparator", 'A', i, "Source 1"), source1, '0', '3')
            .code(Name("Comparator", 'A', i, "Comparison"), comparison, '0', '1')
            .code(Name("Comparator", 'A', i, "Source 2"), source2, '0', '4')
            .digits(Name("Comparator", 'A', i, "Constant"), constant, 2);
        // The code below takes the first character of source 1, so the check that it holds exactly
        // one must come first.
        if (!check.ok())
            return RecordEncodeResult::Refused(check.refusal());
        // Source 1 is at most "3", so adding 4 gives "4" to "7" and the comparison can be told
        // from the digit alone.
        command += comparison == "1" ? static_cast<char>(source1[0] + 4) : source1[0];
        command += source2;
        command += constant;
    }
    return RecordEncodeResult::Encoded(std::move(command));
}

RecordEncodeResult EncodeLDCounters(const c3318m200& doc)
{
    std::string command = "LLC";
    command.reserve(3 + LDCountersRecordLength);
    for (int i = 1; i <= Functions; ++i) {
        const std::string preset = doc.LD_Counter(i, 1);
        RangeCheck check;
        if (!check.in(record::place::LadderDiagram).digits(Name("Counter", 'C', i, "Preset"), preset, 4).ok())
            return RecordEncodeResult::Refused(check.refusal());
        command += preset;
    }
    return RecordEncodeResult::Encoded(std::move(command));
}

// Builds ten characters per clock: two day codes, then the on time and the off time.
RecordEncodeResult EncodeLDRTC(const c3318m200& doc)
{
    std::string command = "LLR";
    command.reserve(3 + LDRTCRecordLength);
    for (int i = 1; i <= Functions; ++i) {
        const std::string onDay = doc.LD_RTC(i, RtcOnDay);
        const std::string onTime = doc.LD_RTC(i, RtcOnTime);
        const std::string offDay = doc.LD_RTC(i, RtcOffDay);
        const std::string offTime = doc.LD_RTC(i, RtcOffTime);
        const std::string rangeType = doc.LD_RTC(i, RtcRangeType);
        RangeCheck check;
        check.in(record::place::LadderDiagram)
            .code(Name("Real-Time Clock", 'R', i, "On Day"), onDay, '0', '7')
            .digits(Name("Real-Time Clock", 'R', i, "On Time"), onTime, 4)
            .code(Name("Real-Time Clock", 'R', i, "Off Day"), offDay, '0', '7')
            .digits(Name("Real-Time Clock", 'R', i, "Off Time"), offTime, 4)
            .code(Name("Real-Time Clock", 'R', i, "Range Type"), rangeType, '0', '3');
        if (!check.ok())
            return RecordEncodeResult::Refused(check.refusal());
        command += DayCode(onDay[0], false);
        // Only range type "0" leaves a trace in the record, as the mark. Types "1" to "3" are not
        // sent, and DecodeLDRTC works them out from the day codes.
        command += DayCode(offDay[0], rangeType == "0");
        command += onTime;
        command += offTime;
    }
    return RecordEncodeResult::Encoded(std::move(command));
}

// Builds six characters per timer: units "1", mode "2" and preset "0150" travel as "120150".
RecordEncodeResult EncodeLDTimers(const c3318m200& doc)
{
    std::string command = "LLT";
    command.reserve(3 + LDTimersRecordLength);
    for (int i = 1; i <= Functions; ++i) {
        const std::string mode = doc.LD_Timer(i, TimerMode);
        const std::string units = doc.LD_Timer(i, TimerUnits);
        const std::string preset = doc.LD_Timer(i, TimerPreset);
        RangeCheck check;
        check.in(record::place::LadderDiagram)
            .code(Name("Timer", 'T', i, "Mode"), mode, '0', '3')
            .code(Name("Timer", 'T', i, "Units"), units, '0', '2')
            .digits(Name("Timer", 'T', i, "Preset"), preset, 4);
        if (!check.ok())
            return RecordEncodeResult::Refused(check.refusal());
        command += units;  // the units travel before the mode
        command += mode;
        command += preset;
    }
    return RecordEncodeResult::Encoded(std::move(command));
}

RecordDecodeResult DecodeLDComparators(c3318m200& doc, std::string_view Reply)
{
    RecordDecodeResult failure;
    const auto data = TakeRecord(Reply, LDComparatorsRecordLength, false, "comparators", failure);
    if (!data)
        return failure;
    // The plain indexing below counts from 0 and relies on the full record length requested from
    // TakeRecord.
    const std::string_view r = *data;
    // Every comparator is checked before any is stored.
    record::RecordReader reader(r);
    for (int i = 1; i <= Functions; ++i) {
        const char first = r[static_cast<std::size_t>(4 * i - 4)];
        // Tested apart from the reader because "8" and "9" are let through here and skipped when
        // storing. A non-digit returns at once, ahead of the failures the reader reports after the
        // loop.
        if (!IsDigit(first))
            return RecordDecodeResult::Failed("comparator " + std::to_string(i) + " begins with " +
                                              record::Quoted(std::string_view(&first, 1)) + ", no decimal digit");
        const std::string name = "comparator " + std::to_string(i);
        // Reader positions count from 1, so comparator 1 has source 2 at position 2 and its
        // constant at 3 and 4.
        reader.decimal(4 * i - 2, name + " source 2", 0, 4);
        reader.field(4 * i - 1, 2, name + " constant", record::FieldKind::Digits);
    }
    if (reader.result().failed())
        return reader.result();
    for (int i = 1; i <= Functions; ++i) {
        const std::size_t at = static_cast<std::size_t>(4 * i - 4);
        // Undoes the offset of the encoder: 6 gives source 6 - 4 = 2 and comparison 1.
        const int n = r[at] - '0';
        if (n <= 3) {
            doc.SetLD_Comparator(i, CmpSource1, static_cast<double>(n));
            doc.SetLD_Comparator(i, CmpComparison, 0.0);
        } else if (n <= 7) {
            doc.SetLD_Comparator(i, CmpSource1, static_cast<double>(n - 4));
            doc.SetLD_Comparator(i, CmpComparison, 1.0);
        }
        doc.SetLD_Comparator(i, CmpSource2, r.substr(at + 1, 1));
        doc.SetLD_Comparator(i, CmpConstant, r.substr(at + 2, 2));
    }
    return RecordDecodeResult::Ok();
}

RecordDecodeResult DecodeLDCounters(c3318m200& doc, std::string_view Reply)
{
    RecordDecodeResult failure;
    const auto data = TakeRecord(Reply, LDCountersRecordLength, false, "counters", failure);
    if (!data)
        return failure;
    record::RecordReader reader(*data);
    // Counter 2, for example, occupies positions 5 to 8.
    for (int i = 1; i <= Functions; ++i)
        reader.field(4 * i - 3, 4, "counter " + std::to_string(i) + " preset", record::FieldKind::Digits);
    if (reader.result().failed())
        return reader.result();
    for (int i = 1; i <= Functions; ++i)
        doc.SetLD_Counter(i, 1, std::string_view(*data).substr(static_cast<std::size_t>(4 * i - 4), 4));
    return RecordDecodeResult::Ok();
}

RecordDecodeResult DecodeLDRTC(c3318m200& doc, std::string_view Reply)
{
    RecordDecodeResult failure;
    const auto data = TakeRecord(Reply, LDRTCRecordLength, false, "real-time clocks", failure);
    if (!data)
        return failure;
    const std::string_view r = *data;
    record::RecordReader reader(r);
    // Only the times are checked here, because an unknown day code is tolerated and must not fail
    // the record. Clock 2 has its on time at positions 13 to 16 and its off time at 17 to 20.
    for (int i = 1; i <= Functions; ++i) {
        const std::string name = "clock " + std::to_string(i);
        reader.field(10 * i - 7, 4, name + " on time", record::FieldKind::Digits);
        reader.field(10 * i - 3, 4, name + " off time", record::FieldKind::Digits);
    }
    if (reader.result().failed())
        return reader.result();
    for (int i = 1; i <= Functions; ++i) {
        const std::size_t at = static_cast<std::size_t>(10 * i - 10);
        // A result of 0 means an unknown code, and the stored day is then kept.
        if (const char day = OnDayOf(r[at]))
            doc.SetLD_RTC(i, RtcOnDay, std::string(1, day));
        const char offCode = r[at + 1];
        if (const char day = OffDayOf(offCode))
            doc.SetLD_RTC(i, RtcOffDay, std::string(1, day));
        int rangeType = 1;  // "On and Off Days"
        // The mark is tested first, as it decides the range type whatever the on day is.
        if (CarriesMark(offCode))
            rangeType = 0;  // "Daily Range"
        else if (offCode == '0')
            rangeType = doc.LD_RTC(i, RtcOnDay) == "7" ? 3 : 2;  // "Every Day" or "Single Day"
        // Must follow the storing of the on day, since the type was worked out from the document's
        // on day. If the on-day code was unknown, the day already stored decides between 2 and 3.
        doc.SetLD_RTC(i, RtcRangeType, static_cast<double>(rangeType));
        doc.SetLD_RTC(i, RtcOnTime, r.substr(at + 2, 4));
        doc.SetLD_RTC(i, RtcOffTime, r.substr(at + 6, 4));
    }
    return RecordDecodeResult::Ok();
}

RecordDecodeResult DecodeLDTimers(c3318m200& doc, std::string_view Reply)
{
    RecordDecodeResult failure;
    const auto data = TakeRecord(Reply, LDTimersRecordLength, false, "timers", failure);
    if (!data)
        return failure;
    const std::string_view r = *data;
    record::RecordReader reader(r);
    // Timer 2 has its units at position 7, its mode at 8 and its preset at 9 to 12.
    for (int i = 1; i <= Functions; ++i) {
        const std::string name = "timer " + std::to_string(i);
        reader.decimal(6 * i - 5, name + " units", 0, 2);
        reader.decimal(6 * i - 4, name + " mode", 0, 3);
        reader.field(6 * i - 3, 4, name + " preset", record::FieldKind::Digits);
    }
    if (reader.result().failed())
        return reader.result();
    for (int i = 1; i <= Functions; ++i) {
        const std::size_t at = static_cast<std::size_t>(6 * i - 6);
        // Units come first in the record although the document numbers the mode first, so the
        // field names must not be swapped here.
        doc.SetLD_Timer(i, TimerUnits, r.substr(at, 1));
        doc.SetLD_Timer(i, TimerMode, r.substr(at + 1, 1));
        doc.SetLD_Timer(i, TimerPreset, r.substr(at + 2, 4));
    }
    return RecordDecodeResult::Ok();
}

} // namespace km391
