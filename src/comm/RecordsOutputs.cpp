/*
 * Builds and reads the two output records, one with enable bits and time-outs, the other with
 * analog modes and scaling values. The tables at the top fix the layout for both directions, so
 * encoder and decoder stay in step as long as both go through them. The encoders check each value
 * while appending it and leave the verdict to RangeCheck at the end. The decoders check the digit
 * fields through a RecordReader first and then cut the same fields out again to store them.
 */
#include "comm/RecordsOutputs.h"

#include "comm/RecordSupport.h"
#include "document/c3318m200.h"

#include <array>

namespace km391 {

using record::HexChar;
using record::RangeCheck;
using record::TakeRecord;

namespace {

// Where each control output's enable bit travels: digit (0 or 1) and value in it.
struct EnableBit {
    int digit;
    int value;
};
// Indexed by output number minus 1. Outputs 1 and 3 enabled give 1 in the first digit and 4 in the
// second, so the record starts with "14".
constexpr std::array<EnableBit, 7> EnableBits = {{
    {1, 4},  // output 1
    {1, 8},  // output 2
    {0, 1},  // output 3
    {0, 2},  // output 4
    {0, 4},  // output 5
    {1, 1},  // output 6
    {1, 2},  // output 7
}};

// Mode code by AOMode 0-5: the setpoint modes take "4" and "5", the follow modes "0" to "3".
constexpr std::array<char, 6> ModeCodes = {'4', '5', '0', '1', '2', '3'};

std::string ControlOutputName(int n)
{
    return "Control Output " + std::to_string(n);
}

std::string AnalogOutputName(int k)
{
    // The analog outputs are numbered on from the seven control outputs: k 1 is output 8, k 2 is
    // output 9.
    return "Analog Output " + std::to_string(k + 7);
}

// One copied field of an analog output: its name, its width and how the document holds it.
struct AnalogField {
    const char* name;
    std::size_t width;
    std::string (c3318m200::*get)(int) const;
    void (c3318m200::*set)(int, std::string_view);
};
// The order of the rows is the order in the record, and the getter and setter of a row must belong
// to the same member.
const std::array<AnalogField, 7> AnalogFields = {{
    {"On Value", 3, &c3318m200::AOOnValue, &c3318m200::SetAOOnValue},
    {"Off Value", 3, &c3318m200::AOOffValue, &c3318m200::SetAOOffValue},
    {"Prewarn Value", 3, &c3318m200::AOPWValue, &c3318m200::SetAOPWValue},
    {"Ramp Up Time", 4, &c3318m200::AORampUp, &c3318m200::SetAORampUp},
    {"Ramp Down Time", 4, &c3318m200::AORampDown, &c3318m200::SetAORampDown},
    {"Offset Value", 8, &c3318m200::AOOffset, &c3318m200::SetAOOffset},
    {"Full Scale Value", 8, &c3318m200::AOFullScale, &c3318m200::SetAOFullScale},
}};
// The sum of the widths above, 3 x 3 + 2 x 4 + 2 x 8; a changed row must change it too, as the
// decoder finds the second block by it.
constexpr std::size_t AnalogBlockLength = 33;

} // namespace

RecordEncodeResult EncodeOutputs(const c3318m200& doc)
{
    std::array<int, 2> digits{0, 0};
    // The values within a digit are distinct powers of two, so adding them sets separate bits and
    // a digit stays at 15 or less.
    for (int n = 1; n <= 7; ++n)
        if (doc.OutputEnab(n) == 1)
            digits[EnableBits[n - 1].digit] += EnableBits[n - 1].value;
    std::string command = "LOT";
    command.reserve(3 + OutputsRecordLength);
    command += HexChar(digits[0]);
    command += HexChar(digits[1]);
    RangeCheck check;
    check.in(record::place::OutputMode);
    for (int n = 1; n <= 7; ++n) {
        const std::string value = doc.OutputTime(n);
        check.digits(ControlOutputName(n) + " Timeout", value, 4);
        // Appended even if the check has just failed; check.encode at the end decides whether the
        // command is used.
        command += value;
    }
    for (int k = 1; k <= 2; ++k) {
        const std::string value = doc.AOTimeout(k);
        check.digits(AnalogOutputName(k) + " Timeout", value, 4);
        command += value;
    }
    return check.encode([&command] { return std::move(command); });
}

RecordEncodeResult EncodeAnalogOuts(const c3318m200& doc)
{
    std::string command = "LAO";
    command.reserve(3 + AnalogOutsRecordLength);
    RangeCheck check;
    check.in(record::place::OutputMode);
    for (int k = 1; k <= 2; ++k) {
        const int mode = doc.AOMode(k);
        check.code(AnalogOutputName(k) + " Mode", std::to_string(mode), '0', '5');
        // Keeps a mode above 5 from reading past the six codes; the check before it has already
        // noted such a mode. Mode 0 is sent as "4", mode 2 as "0".
        if (mode <= 5)
            command += ModeCodes[static_cast<std::size_t>(mode)];
    }
    // Both mode characters come first, then one block per output: 2 + 2 x 33 = 68 characters.
    for (int k = 1; k <= 2; ++k) {
        for (const auto& field : AnalogFields) {
            const std::string value = (doc.*field.get)(k);
            check.digits(AnalogOutputName(k) + " " + field.name, value, static_cast<int>(field.width));
            command += value;
        }
    }
    return check.encode([&command] { return std::move(command); });
}

RecordDecodeResult DecodeOutputs(c3318m200& doc, std::string_view Reply)
{
    RecordDecodeResult failure;
    const auto data = TakeRecord(Reply, OutputsRecordLength, false, "outputs", failure);
    if (!data)
        return failure;
    const std::string_view r = *data;
    record::RecordReader reader(r);
    // Reader positions count from 1. The two enable digits fill 1 and 2, so output 1 starts at 3
    // and output 7 at 27; the analog time-outs follow at 31 and 35.
    for (int n = 1; n <= 7; ++n)
        reader.field(4 * n - 1, 4, ControlOutputName(n) + " Timeout", record::FieldKind::Digits);
    for (int k = 1; k <= 2; ++k)
        reader.field(4 * k + 27, 4, AnalogOutputName(k) + " Timeout", record::FieldKind::Digits);
    // One test after both loops is enough, and it must stay ahead of the first setter so that a
    // bad field stores nothing.
    if (reader.result().failed())
        return reader.result();
    for (int n = 1; n <= 7; ++n) {
        const auto& bit = EnableBits[static_cast<std::size_t>(n - 1)];
        if (record::HexBit(r[static_cast<std::size_t>(bit.digit)], bit.value))
            doc.SetOutputEnab(n, 1.0);
    }
    // The same fields as checked above, but substr counts from 0, so each offset is one less: 2
    // for output 1.
    for (int n = 1; n <= 7; ++n)
        doc.SetOutputTime(n, r.substr(static_cast<std::size_t>(4 * n - 2), 4));
    for (int k = 1; k <= 2; ++k)
        doc.SetAOTimeout(k, r.substr(static_cast<std::size_t>(4 * k + 26), 4));
    return RecordDecodeResult::Ok();
}

RecordDecodeResult DecodeAnalogOuts(c3318m200& doc, std::string_view Reply)
{
    RecordDecodeResult failure;
    const auto data = TakeRecord(Reply, AnalogOutsRecordLength, false, "analog outputs", failure);
    if (!data)
        return failure;
    const std::string_view r = *data;
    record::RecordReader reader(r);
    for (int k = 1; k <= 2; ++k) {
        // The first position of the block, from 1: 3 for k 1 and 36 for k 2, whose last field then
        // ends at 68.
        int at = static_cast<int>(AnalogBlockLength) * k - 30;
        for (const auto& field : AnalogFields) {
            reader.field(at, static_cast<int>(field.width), AnalogOutputName(k) + " " + field.name,
                         record::FieldKind::Digits);
            at += static_cast<int>(field.width);
        }
    }
    if (reader.result().failed())
        return reader.result();
    for (int k = 1; k <= 2; ++k) {
        const char code = r[static_cast<std::size_t>(k - 1)];
        // Searches the encoder's table backwards, the index found being the mode: "4" stores 0,
        // "0" stores 2.
        for (std::size_t mode = 0; mode < ModeCodes.size(); ++mode)
            if (ModeCodes[mode] == code)
                doc.SetAOMode(k, static_cast<double>(mode));
    }
    for (int k = 1; k <= 2; ++k) {
        std::size_t pos = AnalogBlockLength * static_cast<std::size_t>(k) - 31;  // 0-based 33k-30
        for (const auto& field : AnalogFields) {
            (doc.*field.set)(k, r.substr(pos, field.width));
            // Advances by the table's width, as in the checking loop, so both passes cut the same
            // fields.
            pos += field.width;
        }
    }
    return RecordDecodeResult::Ok();
}

} // namespace km391
