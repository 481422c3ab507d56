#pragma once
// The preset actions record: what the unit does at the batch preset, the main presets P1-P5, the
// prewarn, the totalizer preset and the rate low and high presets, with the batch and totalizer
// modes, enables and the flags of each main preset. Sixty hexadecimal digits in ten groups of six,
// data of the load command "LHP" and of the reply to the query "QHP". It travels without escaping.
// Outcomes and the receive-error contract: see RecordSupport.h.
//
// Groups: 1 batch (BatchPresetAction, output n at n+1), 2-6 MainPresetAction(1-5) (output n at n+3),
// 7 MainPresetAction(6) the prewarn, 8 TotalPresetAction, 9 RLPresetAction, 10 RHPresetAction
// (output n at n).
// Digit 1, the flags: batch 8 BatchMode, 2 auto-recycle (character 1), 1 BatchPresetEnab;
//   P1-P5 4 prewarn, 2 auto-recycle, 1 increment batch (characters 1-3); totalizer 8/4 TotalMode
//   (1: 8, 2: 8+4, 3: 4), 1 TotalPresetEnab; prewarn and rate groups 0.
// Digit 2: output 8 on 8, off 4; output 9 on 2, off 1.
// Digits 3/4 on bits, 5/6 off bits of outputs 1-7: 5, 4, 3 at 4, 2, 1 of digit 3 (5); 2, 1, 7, 6 at
//   8, 4, 2, 1 of digit 4 (6).
// Characters: "-" neither bit, "0" off, "1" on, both bits "P" (outputs 8 and 9 of groups 1-7) or "C"
// (any output of groups 8-10).
#include "comm/RecordSupport.h"
#include "document/c3318m200.h"

#include <string_view>

namespace km391 {

inline constexpr std::string_view PresetActionsLoad = "LHP";
inline constexpr std::string_view PresetActionsQuery = "QHP";
inline constexpr int PresetActionsRecordLength = 60;

// "LHP" + the 60 digits. Characters a group cannot carry ("P" on outputs 1-7 or in groups 8-10, "C"
// in groups 1-7, lower-case letters, anything else) travel as no action; a flag character other
// than "1" travels as clear. Refused when TotalMode, TotalPresetEnab, BatchMode or BatchPresetEnab
// lies outside its range.
RecordEncodeResult EncodePresetActions(const c3318m200& doc);

// Writes a "QHP" reply (read by RecordData) into doc. A missing or non-hexadecimal digit has all
// bits clear (so the reply "A" alone is no failure); the flags of groups 1-6 are always written, a
// clear output leaves its character as it is. Fails on an empty reply and on a position beyond the
// end of a member's text, and then writes nothing.
RecordDecodeResult DecodePresetActions(c3318m200& doc, std::string_view reply);

} // namespace km391
