#pragma once
// The communication settings record: the unit's own RS-232 (programming, printing) and RS-485
// (Modbus RTU) settings in nine decimal digits, data of the load command "LCM" and of the reply to
// the query "QCM". It travels without escaping. Outcomes and the receive-error contract: see
// RecordSupport.h.
//
//   1  RS232Baud          0-4     (19200, 9600, 4800, 2400, 1200)
//   2  RS232Parity        0-2     (even, odd, none)
//   3  RS232Handshake + 4 x RS232TermChar: "0"-"2" handshake 0-2 with CR, "4"-"6" with CR-LF
//   4  RS485RTUWrite      0-2     (none, clock only, all editable)
//   5  RS485Baud          0-4
//   6  RS485Parity        0-2
//   7-9 RS485RTUAddr      "000"-"247"
#include "comm/RecordSupport.h"
#include "document/c3318m200.h"

#include <string_view>

namespace km391 {

inline constexpr std::string_view CommSettingsLoad = "LCM";
inline constexpr std::string_view CommSettingsQuery = "QCM";
inline constexpr int CommSettingsRecordLength = 9;

// "LCM" + the nine digits of the document's settings; refused when a member lies outside its range.
RecordEncodeResult EncodeCommSettings(const c3318m200& doc);

// Writes the settings of a "QCM" reply (read by RecordData) into doc. Character 3 other than "0"-"2"
// and "4"-"6" leaves handshake and terminating character as they are and is no failure. A missing
// or non-digit character, a value outside its member's range, or an address that is not three
// digits 000-247 fails, and then nothing is written.
RecordDecodeResult DecodeCommSettings(c3318m200& doc, std::string_view reply);

} // namespace km391
