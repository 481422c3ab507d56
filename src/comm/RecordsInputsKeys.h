#pragma once
// The inputs and keys record: the action strings InputAction(1) to InputAction(10), ResetKeyAction
// and RunKeyAction, each packed into a group of seven hexadecimal digits (84 in all), data of the
// load command "LIN" and of the reply to the query "QIN". It travels without escaping. Outcomes
// and the receive-error contract: see RecordSupport.h.
//
// An action string has 13 characters: 1 parameter set ("-", "I"); 2-4 main counter, totalizer,
// batch ("-", "R", "I", "B"; the keys only "-" and "R"); 5-13 outputs 1-9 ("-", "U", "L").
// Digits of a group (bits 8, 4, 2, 1):
//   1: -, position 1 is "I", batch code (2 bits)      2: totalizer code (2 bits), main code (2 bits)
//   3: -, latch 5, 4, 3      4: latch 2, 1, 7, 6      5: -, unlatch 5, 4, 3    6: unlatch 2, 1, 7, 6
//   7: latch 8, unlatch 8, latch 9, unlatch 9
// Counter codes: "R" 2, "I" 1, "B" 3, "-" 0.
#include "comm/RecordSupport.h"
#include "document/c3318m200.h"

#include <optional>
#include <string>
#include <string_view>

namespace km391 {

inline constexpr std::string_view InputsKeysLoad = "LIN";
inline constexpr std::string_view InputsKeysQuery = "QIN";
inline constexpr int InputsKeysRecordLength = 84;
inline constexpr int ActionGroupLength = 7;

// The seven digits of one action string. Letters compare exactly; the digit codes "1"/"0" at
// position 1, "0" (R), "1" (I), "2" (B) at 2-4 and "0" (U), "1" (L) at 5-13 count like the letters;
// any other character, and a position past the end of a short string, packs as no action.
std::string PackActionGroup(std::string_view action);

// Applies one group to an action string: each set bit writes its letter at its position ("U" after
// "L" for an output with both bits), a clear bit leaves the character as it is. A key group
// (ResetKeyAction, RunKeyAction) restores only "R" at positions 2-4. nullopt when a set bit's
// position lies beyond the end of the string.
std::optional<std::string> UnpackActionGroup(std::string_view action, std::string_view group, bool keyGroup);

// "LIN" + the 84 digits. No member can refuse it: every string packs into seven digits.
RecordEncodeResult EncodeInputsKeys(const c3318m200& doc);

// Writes the twelve action strings of a "QIN" reply (read by RecordData) into doc. A missing or
// non-hexadecimal digit has no bit set. Fails on an empty reply and on a set bit beyond the end of
// a member's text, and then writes none of them.
RecordDecodeResult DecodeInputsKeys(c3318m200& doc, std::string_view reply);

} // namespace km391
