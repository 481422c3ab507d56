#pragma once
// The rung record "LRG"/"QRG": one ladder rung per command, 23 characters before escaping: the rung
// index (rung - 1, two digits), then one byte per cell code, the byte's value being the code's two
// hexadecimal digits: for columns 1-6 the letter, number and wire codes (cell attributes 4, 5, 3), for
// the coil column 7 the modifier, letter and number codes (attributes 3, 4, 5). The record travels
// escaped ("." and ">" as the bytes 17 and 18).
// Replies are read by TakeRecord; outcomes and the receive-error contract: see RecordSupport.h.
#include "comm/RecordSupport.h"

#include <cstddef>
#include <string_view>

namespace km391 {

class c3318m200;

inline constexpr std::size_t LDRungRecordLength = 23;

// "QRG" + the two-digit index of rung 1-100; refused for any other rung.
RecordEncodeResult LDRungQuery(int rung);
// "LRG" + the escaped record of rung 1-100. Refused for any other rung, and for a cell code that is
// not two hexadecimal digits of the cell model's range ("00", or "20" to "7F").
RecordEncodeResult EncodeLDRung(const c3318m200& doc, int rung);
// Writes the rung the record's own index names, whatever rung was asked for: the three codes of each
// cell as received, then the cell's letter, number, symbol, type name and wire name derived from them;
// attribute 8 is left alone. An index that is not two decimal digits, or a cell code outside the cell
// model's range, fails the record.
RecordDecodeResult DecodeLDRung(c3318m200& doc, std::string_view Reply);

} // namespace km391
