#pragma once
// The two output records: "LOT"/"QOT" carries the control outputs' timer enables and time-outs and the
// analog outputs' time-outs (38 characters); "LAO"/"QAO" the analog outputs' modes, setpoints, ramps
// and scaling (68 characters). Neither travels escaped.
// Replies are read by TakeRecord; outcomes and the receive-error contract: see RecordSupport.h.
#include "comm/RecordSupport.h"

#include <cstddef>
#include <string_view>

namespace km391 {

class c3318m200;

inline constexpr std::size_t OutputsRecordLength = 38;
inline constexpr std::size_t AnalogOutsRecordLength = 68;

// "LOT" + the outputs record. Refused for an OutputTime or AOTimeout that is not four digits.
// An OutputEnab other than 1 travels as a clear bit.
RecordEncodeResult EncodeOutputs(const c3318m200& doc);
// "LAO" + the analog outputs record. Refused for an AOMode outside 0-5 or a value that is not its
// width of digits.
RecordEncodeResult EncodeAnalogOuts(const c3318m200& doc);

// Both decoders fail, storing nothing, on a time, value or scaling field that is not its width of
// digits.
// Reply to "QOT": a set enable bit stores 1, a clear bit leaves OutputEnab as it is (a receive decodes
// into a factory document, where it is 0); a digit that is no hexadecimal character counts as clear.
RecordDecodeResult DecodeOutputs(c3318m200& doc, std::string_view Reply);
// Reply to "QAO": a mode character outside the mode codes leaves that AOMode as it is.
RecordDecodeResult DecodeAnalogOuts(c3318m200& doc, std::string_view Reply);

} // namespace km391
