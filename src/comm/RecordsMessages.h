#pragma once
// The message slot record "LMS"/"QMS": one display message per command, chosen by slot 0-40 (0 the
// password message, 1-16 ladder messages LD_Display(slot, 1), 17-40 run messages RunMessage(slot - 16)).
// 26 characters before escaping: the two-digit slot, then the 24 bytes of the message record (each
// pair of its hexadecimal digits one byte), the block character 129 travelling as 127. The record
// travels escaped ("." and ">" as the bytes 17 and 18).
// Replies are read by TakeRecord; outcomes and the receive-error contract: see RecordSupport.h.
#include "comm/RecordSupport.h"

#include <cstddef>
#include <string_view>

namespace km391 {

class c3318m200;

inline constexpr std::size_t MessageSlotRecordLength = 26;
inline constexpr int MessageSlots = 41;  // slots 0-40

// "QMS" + the two-digit index of slot 0-40; refused for any other slot.
RecordEncodeResult MessageQuery(int slot);
// "LMS" + the escaped record of slot 0-40. Refused for any other slot, and for a stored record the
// unit could not take back unchanged: not 48 hexadecimal digits, or a byte 13 (it would end the
// frame), 17 or 18 (the escape bytes), 127 (it comes back as the block character) or above 159.
RecordEncodeResult EncodeMessage(const c3318m200& doc, int slot);
// Writes the slot the record's own index names, whatever slot was asked for. An index that is not two
// decimal digits fails the record; a slot above 40 is ignored (nothing stored, no box).
RecordDecodeResult DecodeMessage(c3318m200& doc, std::string_view Reply);

} // namespace km391
