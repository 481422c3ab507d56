#pragma once
// The unit's live status record, the reply to "QLV", read straight from the reply text (position 1 is
// the leading "A"). Each decoder reads one character at a fixed position chosen by the element
// number and tests one bit of it as a hexadecimal digit (either case). A number outside the
// decoder's range, a position past the end of the reply and a character that is no hexadecimal
// digit all read as off; nothing here fails on what the unit sends.
//
// Bit groups put the lowest numbers in their last digit, bit 1 the lowest number of the four. The
// outputs (K), latch (L) and unlatch (U) coils have orders of their own.
#include <string>
#include <string_view>

namespace km391 {

// Reply positions of the value fields.
inline constexpr int StatusDayPos = 48;        // "1" Sunday .. "7" Saturday
inline constexpr int StatusTimePos = 49;       // HHMM
inline constexpr int StatusAnalogPos = 53;     // In11..In14, three characters each
inline constexpr int StatusCounterPos = 65;    // C1..C8, four characters each
inline constexpr int StatusTimerPos = 97;      // T1..T8, four digits each

bool AState(std::string_view StatusReply, int Number);
bool BState(std::string_view StatusReply, int Number);
bool CContactState(std::string_view StatusReply, int Number);
bool CCountInState(std::string_view StatusReply, int Number);
bool CDirectionState(std::string_view StatusReply, int Number);
bool CResetState(std::string_view StatusReply, int Number);
bool DState(std::string_view StatusReply, int Number);
bool HState(std::string_view StatusReply, int Number);
bool IState(std::string_view StatusReply, int Number);
bool KState(std::string_view StatusReply, int Number);
bool K89State(std::string_view StatusReply, int Number);
bool LState(std::string_view StatusReply, int Number);
bool L89State(std::string_view StatusReply, int Number);
bool MState(std::string_view StatusReply, int Number);
bool NState(std::string_view StatusReply, int Number);
bool PContactState(std::string_view StatusReply, int Number);
bool PCoilState(std::string_view StatusReply, int Number);
bool RState(std::string_view StatusReply, int Number);
bool SContactState(std::string_view StatusReply, int Number);
bool SCoilState(std::string_view StatusReply, int Number);
bool TContactState(std::string_view StatusReply, int Number);
bool TResetState(std::string_view StatusReply, int Number);
bool TTriggerState(std::string_view StatusReply, int Number);
bool UState(std::string_view StatusReply, int Number);
bool U89State(std::string_view StatusReply, int Number);
bool XState(std::string_view StatusReply, int Number);

// True when the unit sends the screen contacts, parameter-set bits and N bits (reply positions
// 129-140): the second character of its three-digit firmware version is a digit above 1 ("020",
// "021"). An empty firmware (no identification), a shorter one or a non-digit there fails.
bool LaterFirmware(std::string_view UnitFirmware);

// The length characters of the reply from position (1-based); what lies past its end is left out.
std::string StatusField(std::string_view StatusReply, int position, int length);

} // namespace km391
