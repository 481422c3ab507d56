/*
 * Turns one parameter set of the document into a load command, and a reply back into the document.
 * The Fields table drives both directions: the encoder calls the getters and joins their values,
 * the decoder cuts the record into the same widths and hands the pieces to the setters. Callers
 * count sets from 1, the record from 0. Decoding makes two passes, a check and then a store, so a
 * bad member leaves the document untouched.
 */
#include "comm/RecordsParaSets.h"

#include "comm/RecordSupport.h"
#include "document/c3318m200.h"

#include <array>

namespace km391 {

using record::RangeCheck;
using record::TakeRecord;

namespace {

constexpr int ParaSets = 10;

// One row per member: its label in refusals, its width and its accessors, which take the set
// number 1-10 and not the record's index. The widths add up to 73 and the index digit makes 74, so
// a changed row must keep in step with ParaSetRecordLength.
struct ParaSetField {
    const char* name;
    std::size_t width;
    std::string (c3318m200::*get)(int) const;
    void (c3318m200::*set)(int, std::string_view);
};

// The members in record order.
const std::array<ParaSetField, 12> Fields = {{
    {"Batch Preset", 6, &c3318m200::BatchPreset, &c3318m200::SetBatchPreset},
    {"Preset 1", 6, &c3318m200::Preset1, &c3318m200::SetPreset1},
    {"Preset 2", 6, &c3318m200::Preset2, &c3318m200::SetPreset2},
    {"Preset 3", 6, &c3318m200::Preset3, &c3318m200::SetPreset3},
    {"Preset 4", 6, &c3318m200::Preset4, &c3318m200::SetPreset4},
    {"Preset 5", 6, &c3318m200::Preset5, &c3318m200::SetPreset5},
    {"Main Count Offset", 6, &c3318m200::MainCntOffset, &c3318m200::SetMainCntOffset},
    {"Prewarn", 5, &c3318m200::Prewarn, &c3318m200::SetPrewarn},
    {"Rate Low Preset", 5, &c3318m200::RLPreset, &c3318m200::SetRLPreset},
    {"Rate High Preset", 5, &c3318m200::RHPreset, &c3318m200::SetRHPreset},
    {"Totalizer Offset", 8, &c3318m200::TotalOffset, &c3318m200::SetTotalOffset},
    {"Totalizer Preset", 8, &c3318m200::TotalPreset, &c3318m200::SetTotalPreset},
}};

std::string SetOutOfRange(int set)
{
    return "Parameter set " + std::to_string(set) + " does not exist; the sets are 1 to 10.";
}

} // namespace

RecordEncodeResult ParaSetQuery(int set)
{
    if (set < 1 || set > ParaSets)
        return RecordEncodeResult::Refused(SetOutOfRange(set));
    // The range test above keeps the index to one character: set 1 gives '0' and set 10 gives '9'.
    return RecordEncodeResult::Encoded(std::string("QPS") + static_cast<char>('0' + set - 1));
}

RecordEncodeResult EncodeParaSet(const c3318m200& doc, int set)
{
    if (set < 1 || set > ParaSets)
        return RecordEncodeResult::Refused(SetOutOfRange(set));
    std::string command = "LPS";
    command.reserve(3 + ParaSetRecordLength);
    command += static_cast<char>('0' + set - 1);
    RangeCheck check;
    check.in(record::place::ParameterSets);
    for (const auto& field : Fields) {
        const std::string value = (doc.*field.get)(set);
        check.digits("Parameter Set " + std::to_string(set) + " " + field.name, value, static_cast<int>(field.width));
        command += value;
    }
    return check.encode([&command] { return std::move(command); });
}

RecordDecodeResult DecodeParaSet(c3318m200& doc, std::string_view Reply)
{
    RecordDecodeResult failure;
    const auto data = TakeRecord(Reply, ParaSetRecordLength, false, "parameter set", failure);
    if (!data)
        return failure;
    const std::string_view r = *data;
    if (!IsDigit(r[0]))
        return RecordDecodeResult::Failed("the parameter set index " + record::Quoted(r.substr(0, 1)) +
                                          " is no decimal digit");
    const int set = r[0] - '0' + 1;
    // Every member must be its width of digits before any is stored.
    record::RecordReader reader(r);
    // Positions given to the reader count from 1, so 2 is the character after the index. The
    // storing pass below starts at pos 1 for the same character, because substr counts from 0.
    int at = 2;
    for (const auto& field : Fields) {
        reader.field(at, static_cast<int>(field.width), field.name, record::FieldKind::Digits);
        at += static_cast<int>(field.width);
    }
    if (reader.result().failed())
        return reader.result();
    std::size_t pos = 1;
    for (const auto& field : Fields) {
        (doc.*field.set)(set, r.substr(pos, field.width));
        pos += field.width;
    }
    return RecordDecodeResult::Ok();
}

} // namespace km391
