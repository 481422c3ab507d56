#pragma once
// The misc record: main counter, rate, general and parameter-set settings in 57 characters at fixed
// positions, data of the load command "LMP" and of the reply to the query "QMP". It travels escaped
// ("." and ">" as the characters 17 and 18; see CommFrame.h). Outcomes and the receive-error
// contract: see RecordSupport.h.
//
//   1  CntResolution (0-2)          2  CountInputMode (0-6)        3  DispFormat + 1 ("1"-"5")
//   4  hex: 2 PgmKeyEnab, 1 PowerUp
//   5  hex: 2 x CntResetInput (0-7), + 1 when AutoRecycle is 0
//   6  hex: FinalPreset (0-5), + 8 when PresetAfterReset is 0
//   7  CountDP (0-5)                8-13 CountScale               14-19 PresetMax
//   20 hex: 4 RateMode, + RatePresetEnab 1-3 (4, the repeated "RL/RH Enabled", travels as 3)
//   21 RateDP (0-4)   22 decimals of RateScale (0-3)   23-26 RateScale without its point
//   27-29 RateUpdate  30-33 RateZero  34-39 Password
//   40 ViewKeyScroll (0-7)   41 RetainLLCnt (0-8)   42 RetainLLTimer (0-8)
//   43-44 RetainLLDisplay, 45-46 RetainLLMemory: two hex digits each (0-16)
//   47 "1" when PresetOnPSChange is 0, "0" when it is 1
//   48 ParaSetsMaxUsed ("1"-"9", "A" for 10)
//   49-51 hex: ParaSetSel entries 8,10,11,12 / 6,9,5,4 / 3,2,1,7 at the bits 8,4,2,1
//   52-54 BitOnMsg    55-57 BitOffMsg
#include "comm/RecordSupport.h"
#include "document/c3318m200.h"

#include <string_view>

namespace km391 {

inline constexpr std::string_view MiscLoad = "LMP";
inline constexpr std::string_view MiscQuery = "QMP";
inline constexpr int MiscRecordLength = 57;

// "LMP" + the escaped 57-character record. Refused, naming the setting, when a member lies outside
// its range or form: bytes outside their ranges, digit fields of the wrong width or with other
// characters, a Password that is not six digits, a RateScale that is not five characters with its
// one point at position 2 to 5, bit texts that are not three characters without control characters.
RecordEncodeResult EncodeMisc(const c3318m200& doc);

// Unescapes a "QMP" reply (read by RecordData) and writes its members into doc. Fails at the first
// position that is missing or malformed, or whose value lies outside its member's range (a decimals
// count above 3 included), and then writes nothing; position 47 other than "0" and "1" leaves
// PresetOnPSChange as it is and is no failure.
RecordDecodeResult DecodeMisc(c3318m200& doc, std::string_view reply);
// A frame as the program shows it where the user did not type it: in a "LMP" frame the six password
// digits (record positions 34-39) become "*"; every other frame comes back unchanged.
std::string MaskPasswordInFrame(std::string_view frame);

} // namespace km391
