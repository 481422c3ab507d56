/*
 * Packs the action strings of ten inputs and two keys into hexadecimal digits and merges such
 * digits back into the strings. Encoding joins twelve packed groups in the order given by Member.
 * Decoding is a merge, not a replacement: it starts from the strings now in the document and
 * overwrites only the positions whose bits are set. The new strings are collected first and stored
 * together, so a failure in a late group changes nothing. One table of output bits serves both
 * directions.
 */
#include "comm/RecordsInputsKeys.h"

#include <array>

namespace km391 {

using record::CharAt;

namespace {

// Output n (1-9) -> digit (1-7) and bit of its latch and unlatch.
struct LatchBits {
    // Digits are numbered 1 to 7 within a group, and a mask is the bit's value within its digit.
    int latchDigit, latchMask, unlatchDigit, unlatchMask;
};
// The unused first entry lets the output number serve as the index. Output 1, for example, latches
// with value 4 of digit 4 and unlatches with value 4 of digit 6.
constexpr LatchBits OutputLatchBits[10] = {
    {0, 0, 0, 0},  // no output 0
    {4, 4, 6, 4}, {4, 8, 6, 8}, {3, 1, 5, 1}, {3, 2, 5, 2}, {3, 4, 5, 4},
    {4, 1, 6, 1}, {4, 2, 6, 2}, {7, 8, 7, 4}, {7, 2, 7, 1},
};

// The result is a pair of bits, value 2 for "R" and value 1 for "I", and "B" sets both. The
// characters "0" to "2" are codes of the string, not bit values: "0" gives 2.
int CounterCode(char c)
{
    switch (c) {
    case 'R': case '0': return 2;
    case 'I': case '1': return 1;
    case 'B': case '2': return 3;
    default: return 0;
    }
}

// Call it only with at least one bit set, since two clear bits would also come out as "I".
char CounterLetter(bool two, bool one)
{
    return two && one ? 'B' : two ? 'R' : 'I';
}

const char* MemberName(int group)
{
    static const char* const names[12] = {"InputAction(1)", "InputAction(2)", "InputAction(3)", "InputAction(4)",
                                          "InputAction(5)", "InputAction(6)", "InputAction(7)", "InputAction(8)",
                                          "InputAction(9)", "InputAction(10)", "ResetKeyAction", "RunKeyAction"};
    return names[group - 1];
}

// The action string of group 1-12: InputAction(1)-(10), ResetKeyAction, RunKeyAction.
std::string Member(const c3318m200& doc, int group)
{
    return group <= 10 ? doc.InputAction(group) : group == 11 ? doc.ResetKeyAction : doc.RunKeyAction;
}

} // namespace

// Adds up the bit values digit by digit, then writes digits 1 to 7 in order. "IRB-U---L----" gives
// digit 1 = 4, digit 2 = 2 + 4 * 3 = 14, digit 3 = 4 for latch 5 and digit 6 = 4 for unlatch 1, so
// the group is "4E40040".
std::string PackActionGroup(std::string_view action)
{
    int digit[8] = {};
    const char first = CharAt(action, 1);
    if (first == 'I' || first == '1')
        digit[1] += 4;
    digit[2] = CounterCode(CharAt(action, 2)) + 4 * CounterCode(CharAt(action, 3));
    digit[1] += CounterCode(CharAt(action, 4));
    for (int n = 1; n <= 9; ++n) {
        const char c = CharAt(action, n + 4);
        if (c == 'U' || c == '0')
            digit[OutputLatchBits[n].unlatchDigit] += OutputLatchBits[n].unlatchMask;
        else if (c == 'L' || c == '1')
            digit[OutputLatchBits[n].latchDigit] += OutputLatchBits[n].latchMask;
    }
    std::string group;
    for (int i = 1; i <= ActionGroupLength; ++i)
        group += record::HexChar(digit[i]);
    return group;
}

std::optional<std::string> UnpackActionGroup(std::string_view action, std::string_view group, bool keyGroup)
{
    // Works on a copy, so the caller's string is untouched when a later bit does not fit.
    std::string text(action);
    const auto bit = [&group](int digit, int mask) { return record::HexBit(CharAt(group, digit), mask); };
    const auto put = [&text](int pos, char c) {
        // Positions count from 1. The text is never lengthened, so a position past its end is
        // reported to the caller.
        if (pos > static_cast<int>(text.size()))
            return false;
        text[static_cast<std::size_t>(pos - 1)] = c;
        return true;
    };

    if (bit(1, 4) && !put(1, 'I'))
        return std::nullopt;
    // Counter positions 4, 3, 2 from digit 1 bits 2/1, digit 2 bits 8/4, digit 2 bits 2/1.
    const struct { int pos, digit, two, one; } counters[3] = {{4, 1, 2, 1}, {3, 2, 8, 4}, {2, 2, 2, 1}};
    for (const auto& counter : counters) {
        const bool two = bit(counter.digit, counter.two);
        // For a key the lower bit is ignored, so a code of 3 restores "R" rather than "B".
        const bool one = !keyGroup && bit(counter.digit, counter.one);
        if ((two || one) && !put(counter.pos, CounterLetter(two, one)))
            return std::nullopt;
    }
    // Outputs 5, 4, 3, then 2, 1, 7, 6, then 8 and 9: latch first, unlatch after it.
    for (int n : {5, 4, 3, 2, 1, 7, 6, 8, 9}) {
        const LatchBits& o = OutputLatchBits[n];
        if (bit(o.latchDigit, o.latchMask) && !put(n + 4, 'L'))
            return std::nullopt;
        if (bit(o.unlatchDigit, o.unlatchMask) && !put(n + 4, 'U'))
            return std::nullopt;
    }
    return text;
}

RecordEncodeResult EncodeInputsKeys(const c3318m200& doc)
{
    std::string command(InputsKeysLoad);
    command.reserve(InputsKeysLoad.size() + InputsKeysRecordLength);
    for (int k = 1; k <= 12; ++k)
        command += PackActionGroup(Member(doc, k));
    return RecordEncodeResult::Encoded(std::move(command));
}

RecordDecodeResult DecodeInputsKeys(c3318m200& doc, std::string_view reply)
{
    const auto data = record::RecordData(reply);
    if (!data)
        return RecordDecodeResult::Failed("empty reply");
    // All twelve strings are unpacked before any is stored.
    std::array<std::string, 12> updated;
    for (int k = 1; k <= 12; ++k) {
        const std::size_t start = static_cast<std::size_t>(ActionGroupLength * (k - 1));
        // The guard matters because substr throws when the start lies past the end; a reply that
        // is too short yields a partial or empty group instead.
        const std::string_view group =
            start < data->size() ? data->substr(start, static_cast<std::size_t>(ActionGroupLength)) : std::string_view{};
        // The present string is the base of the merge, because clear bits keep its characters.
        const std::string current = Member(doc, k);
        auto text = UnpackActionGroup(current, group, k > 10);
        if (!text)
            return RecordDecodeResult::Failed(std::string(MemberName(k)) + " at position " + std::to_string(start + 1) +
                                              ": " + record::Quoted(current) + " is too short for the bits of " +
                                              record::Quoted(group));
        updated[static_cast<std::size_t>(k - 1)] = std::move(*text);
    }
    for (int k = 1; k <= 10; ++k)
        doc.SetInputAction(k, updated[static_cast<std::size_t>(k - 1)]);
    // The array counts from 0, so groups 11 and 12 sit at indexes 10 and 11.
    doc.ResetKeyAction = std::move(updated[10]);
    doc.RunKeyAction = std::move(updated[11]);
    return RecordDecodeResult::Ok();
}

} // namespace km391
