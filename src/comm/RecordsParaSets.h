#pragma once
// The parameter-set record "LPS"/"QPS": one of the ten HSC parameter sets per command, 74 digits, not
// escaped: the set index (set - 1, one digit), then BatchPreset, Preset1-Preset5, MainCntOffset,
// Prewarn, RLPreset, RHPreset, TotalOffset and TotalPreset.
// Replies are read by TakeRecord; outcomes and the receive-error contract: see RecordSupport.h.
#include "comm/RecordSupport.h"

#include <cstddef>
#include <string_view>

namespace km391 {

class c3318m200;

inline constexpr std::size_t ParaSetRecordLength = 74;

// "QPS" + the one-digit index of set 1-10; refused for any other set.
RecordEncodeResult ParaSetQuery(int set);
// "LPS" + the record of set 1-10. Refused for any other set, or a member that is not its width of
// digits (6 for the presets, batch preset and main count offset, 5 for the prewarn and the rate
// presets, 8 for the totalizer preset and offset).
RecordEncodeResult EncodeParaSet(const c3318m200& doc, int set);
// Writes the set the record's own index names, whatever set was asked for. An index that is no
// decimal digit, or a member that is not its width of digits, fails the record.
RecordDecodeResult DecodeParaSet(c3318m200& doc, std::string_view Reply);

} // namespace km391
