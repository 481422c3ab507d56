/*
 * Packs the preset actions and the batch and totalizer modes into ten groups of six hexadecimal
 * digits, and unpacks them again. Both directions walk the groups in order, find a group's text
 * through GroupMember and place its outputs with OutputActionBits and OutputPos. The encoder
 * checks the modes before it builds the command. The decoder works on copies of the document's
 * texts and stores them after the last group has been unpacked.
 */
#include "comm/RecordsPresetActions.h"

#include <array>
#include <cstdint>

namespace km391 {

using record::CharAt;
using record::HexChar;
using record::RangeCheck;

namespace {

constexpr int Groups = 10;
constexpr int GroupDigits = 6;

// Output n (1-9) -> digit (1-6) and mask of its on and off bits.
struct ActionBits {
    // The digit numbers count from 1 within a group; the masks are bits of that digit's value.
    // Output 8, for example, has its on bit 8 and its off bit 4 both in digit 2.
    int onDigit, onMask, offDigit, offMask;
};
// Indexed by output number. The entries use digits 2 to 6, which leaves digit 1 to the flags, and
// no two share a bit, so the encoder can add masks without a carry.
constexpr ActionBits OutputActionBits[10] = {
    {0, 0, 0, 0},  // no output 0
    {4, 4, 6, 4}, {4, 8, 6, 8}, {3, 1, 5, 1}, {3, 2, 5, 2}, {3, 4, 5, 4},
    {4, 1, 6, 1}, {4, 2, 6, 2}, {2, 8, 2, 4}, {2, 2, 2, 1},
};
// The decoder's order of outputs within a group.
constexpr int DecodeOrder[9] = {8, 9, 5, 4, 3, 2, 1, 7, 6};

// Position of output n's character in the member of group g.
int OutputPos(int g, int n)
{
    // The flag characters come before the outputs: one in group 1, three in groups 2-6, none after
    // that. Output 9 is thus at position 10, 12 or 9.
    return g == 1 ? n + 1 : g <= 6 ? n + 3 : n;
}

// Groups 8-10 (totalizer and rate) compare; groups 1-7 prewarn on outputs 8 and 9 only.
char BothBitsChar(int g, int n)
{
    if (g >= 8)
        return 'C';
    return n >= 8 ? 'P' : '\0';
}

std::string GroupMember(const c3318m200& doc, int g)
{
    switch (g) {
    case 1: return doc.BatchPresetAction;
    case 8: return doc.TotalPresetAction;
    case 9: return doc.RLPresetAction;
    case 10: return doc.RHPresetAction;
    // Groups 2-7 are main preset actions 1-6. SetGroupMember and GroupMemberName must keep the
    // same mapping.
    default: return doc.MainPresetAction(g - 1);
    }
}

void SetGroupMember(c3318m200& doc, int g, const std::string& text)
{
    switch (g) {
    case 1: doc.BatchPresetAction = text; break;
    case 8: doc.TotalPresetAction = text; break;
    case 9: doc.RLPresetAction = text; break;
    case 10: doc.RHPresetAction = text; break;
    default: doc.SetMainPresetAction(g - 1, text); break;
    }
}

std::string GroupMemberName(int g)
{
    switch (g) {
    case 1: return "BatchPresetAction";
    case 8: return "TotalPresetAction";
    case 9: return "RLPresetAction";
    case 10: return "RHPresetAction";
    default: return "MainPresetAction(" + std::to_string(g - 1) + ")";
    }
}

} // namespace

RecordEncodeResult EncodePresetActions(const c3318m200& doc)
{
    RangeCheck check;
    check.in(record::place::TotalizerBatch)
        .byte(record::Label("Batch Mode"), doc.BatchMode, 0, 1)
        .byte(record::Label("Batch Preset"), doc.BatchPresetEnab, 0, 1)
        .byte(record::Label("Totalizer Mode"), doc.TotalMode, 0, 3)
        .byte(record::Label("Totalizer Preset"), doc.TotalPresetEnab, 0, 1);
    // This return must stay ahead of the groups: TotalMode indexes the four entries of modeBits
    // below.
    if (!check.ok())
        return RecordEncodeResult::Refused(check.refusal());

    std::string command(PresetActionsLoad);
    command.reserve(PresetActionsLoad.size() + PresetActionsRecordLength);
    for (int g = 1; g <= Groups; ++g) {
        const std::string action = GroupMember(doc, g);
        // One element more than the digits, so that they are indexed 1-6 like the table. All start
        // at 0, and groups 7, 9 and 10 leave digit 1 so.
        std::array<int, GroupDigits + 1> digit{};
        if (g == 1) {
            // With batch mode 1, a '1' as first character and the preset enabled, the digit is 8 +
            // 2 + 1 = 11.
            digit[1] = (doc.BatchMode == 1 ? 8 : 0) + (CharAt(action, 1) == '1' ? 2 : 0) + (doc.BatchPresetEnab == 1 ? 1 : 0);
        } else if (g <= 6) {
            digit[1] = (CharAt(action, 1) == '1' ? 4 : 0) + (CharAt(action, 2) == '1' ? 2 : 0) + (CharAt(action, 3) == '1' ? 1 : 0);
        } else if (g == 8) {
            static constexpr int modeBits[4] = {0, 8, 12, 4};
            digit[1] = modeBits[doc.TotalMode] + (doc.TotalPresetEnab == 1 ? 1 : 0);
        }
        for (int n = 1; n <= 9; ++n) {
            const ActionBits& o = OutputActionBits[n];
            const char c = CharAt(action, OutputPos(g, n));
            // Outputs 1-7 of groups 1-7 get '\0' from BothBitsChar. Without the first test a '\0'
            // character would match it and set both bits.
            const bool both = c != '\0' && c == BothBitsChar(g, n);
            if (c == '1' || both)
                digit[static_cast<std::size_t>(o.onDigit)] += o.onMask;
            if (c == '0' || both)
                digit[static_cast<std::size_t>(o.offDigit)] += o.offMask;
        }
        for (int d = 1; d <= GroupDigits; ++d)
            command += HexChar(digit[static_cast<std::size_t>(d)]);
    }
    return RecordEncodeResult::Encoded(std::move(command));
}

RecordDecodeResult DecodePresetActions(c3318m200& doc, std::string_view reply)
{
    const auto data = record::RecordData(reply);
    if (!data)
        return RecordDecodeResult::Failed("empty reply");

    // Every group is unpacked before anything is stored.
    std::array<std::string, Groups + 1> texts;
    std::uint8_t batchMode = 0, batchEnab = 0;
    // The totalizer values start from the document because clear bits leave them as they are; the
    // batch values are set by group 1 in any case.
    std::uint8_t totalMode = doc.TotalMode, totalEnab = doc.TotalPresetEnab;
    for (int g = 1; g <= Groups; ++g) {
        const int base = GroupDigits * (g - 1);
        // Reads digit d of the current group: digit 1 of group 8 is character 6 * 7 + 1 = 43 of
        // the data.
        const auto bit = [&data, base](int d, int mask) { return record::HexBit(CharAt(*data, base + d), mask); };
        std::string& text = texts[static_cast<std::size_t>(g)];
        text = GroupMember(doc, g);
        int failedPos = 0;
        // Overwrites a character but never lengthens the text. The first position past the end is
        // kept for the message, and later calls for the group do nothing.
        const auto put = [&](int pos, char c) {
            if (failedPos != 0)
                return;
            if (pos > static_cast<int>(text.size()))
                failedPos = pos;
            else
                text[static_cast<std::size_t>(pos - 1)] = c;
        };

        if (g == 1) {
            batchMode = bit(1, 8) ? 1 : 0;
            put(1, bit(1, 2) ? '1' : '0');
            batchEnab = bit(1, 1) ? 1 : 0;
        } else if (g <= 6) {
            put(1, bit(1, 4) ? '1' : '0');
            put(2, bit(1, 2) ? '1' : '0');
            put(3, bit(1, 1) ? '1' : '0');
        } else if (g == 8) {
            const bool high = bit(1, 8), low = bit(1, 4);
            // Reverses modeBits: 8 and 4 together give 2, 8 alone 1, 4 alone 3.
            if (high || low)
                totalMode = high && low ? 2 : high ? 1 : 3;
            if (bit(1, 1))
                totalEnab = 1;
        }

        // The order decides which position a failure names: a text of group 2 that holds only its
        // three flags is reported at 11, output 8's place.
        for (int n : DecodeOrder) {
            const ActionBits& o = OutputActionBits[n];
            const bool on = bit(o.onDigit, o.onMask), off = bit(o.offDigit, o.offMask);
            const int pos = OutputPos(g, n);
            // The same cases in which BothBitsChar gives a real character, so '\0' is never put
            // into a text.
            if (n >= 8 || g >= 8) {
                if (on && off)
                    put(pos, BothBitsChar(g, n));
                else if (off)
                    put(pos, '0');
                else if (on)
                    put(pos, '1');
            } else {
                // Outputs 1-7 of groups 1-7 carry no third action: the off bit wins.
                if (on)
                    put(pos, '1');
                // Must follow the on test, since the later put overwrites the earlier one.
                if (off)
                    put(pos, '0');
            }
        }
        if (failedPos != 0)
            return RecordDecodeResult::Failed(GroupMemberName(g) + " at position " + std::to_string(failedPos) +
                                              ": " + record::Quoted(text) + " is too short");
    }

    // No failure can return from here on, so modes and texts change together.
    doc.BatchMode = batchMode;
    doc.BatchPresetEnab = batchEnab;
    doc.TotalMode = totalMode;
    doc.TotalPresetEnab = totalEnab;
    for (int g = 1; g <= Groups; ++g)
        SetGroupMember(doc, g, texts[static_cast<std::size_t>(g)]);
    return RecordDecodeResult::Ok();
}

} // namespace km391
