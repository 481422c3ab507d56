#pragma once
// The ladder's special functions, eight of each kind in one record each, none escaped:
//   comparators      "LLA"/"QLA", 32 characters: per comparator source 1 (+4 for "<="), source 2,
//                    the two-digit constant;
//   counter presets  "LLC"/"QLC", 32 characters: four digits each;
//   real-time clocks "LLR"/"QLR", 80 characters: on-day code, off-day code (value 8 marks a daily
//                    range), on time, off time; the range type is derived from the day codes;
//   timers           "LLT"/"QLT", 48 characters: units, mode, four-digit preset.
// Replies are read by TakeRecord; outcomes and the receive-error contract: see RecordSupport.h.
// The ladder monitor reads the same layouts.
#include "comm/RecordSupport.h"

#include <cstddef>
#include <string_view>

namespace km391 {

class c3318m200;

inline constexpr std::size_t LDComparatorsRecordLength = 32;
inline constexpr std::size_t LDCountersRecordLength = 32;
inline constexpr std::size_t LDRTCRecordLength = 80;
inline constexpr std::size_t LDTimersRecordLength = 48;

// Each refuses a field outside its range: comparator sources "0"-"3" (source 2 also "4"), comparison
// "0" or "1", two-digit constant; four-digit presets and times; day codes "0"-"7"; range type
// "0"-"3"; timer mode "0"-"3" and units "0"-"2".
RecordEncodeResult EncodeLDComparators(const c3318m200& doc);
RecordEncodeResult EncodeLDCounters(const c3318m200& doc);
RecordEncodeResult EncodeLDRTC(const c3318m200& doc);
RecordEncodeResult EncodeLDTimers(const c3318m200& doc);

// Every field is checked before anything is stored: presets, constants and times must be digits,
// timer units "0"-"2", timer modes "0"-"3", comparator source 2 "0"-"4"; anything else fails.
// Comparators: a first character that is no decimal digit fails the record; "8" or "9" leaves that
// comparator's source 1 and comparison as they are.
RecordDecodeResult DecodeLDComparators(c3318m200& doc, std::string_view Reply);
RecordDecodeResult DecodeLDCounters(c3318m200& doc, std::string_view Reply);
// Clocks: day codes are compared exactly; an unknown one leaves the day as it is. The range type is
// "Daily Range" (0) when the off-day code carries the mark, "Every Day" (3) when neither day is set,
// "Single Day" (2) when only the on day is set, "On and Off Days" (1) otherwise.
RecordDecodeResult DecodeLDRTC(c3318m200& doc, std::string_view Reply);
RecordDecodeResult DecodeLDTimers(c3318m200& doc, std::string_view Reply);

} // namespace km391
