#pragma once
// Command frames of the unit's serial protocol: ">" + address + mnemonic + data + checksum + CR.
// Every routine here works on byte strings: NUL and bytes above 127 pass unchanged.
#include <string>
#include <string_view>

namespace km391 {

inline constexpr char CommCR = '\r';
inline constexpr char CommFrameStart = '>';
// Record data travels with "." and ">" replaced by these two control characters.
inline constexpr char CommEscapedPoint = '\x11';    // 17 stands for "."
inline constexpr char CommEscapedGreater = '\x12';  // 18 stands for ">"
// The link's own value for "no reply" (time-out, reset): a lone carriage return.
inline constexpr std::string_view TimeoutMarker = "\r";

// The address the program's own commands go to (the manual command window sends to the address typed).
inline constexpr char UnitAddress[] = "00";

// Sum of the byte values (0-255) modulo 256 as two upper-case hexadecimal digits; "00" for "".
std::string FrameChecksum(std::string_view span);

// FrameChecksum of the characters firstPos to lastPos (1-based, inclusive) of text; positions
// outside the text are ignored, and lastPos below firstPos gives the checksum of nothing ("00").
std::string CalcChecksum(std::string_view text, long lastPos, long firstPos);

// ">" + serialAddress + command + FrameChecksum(serialAddress + command) + CR. The command is the
// mnemonic followed by its data, already escaped where the record asks for it.
std::string BuildCommFrame(std::string_view serialAddress, std::string_view command);

// The parts of a whole frame as BuildCommFrame makes it, with the two-character address every caller gives: its
// command (mnemonic and data) and its checksum. Text that is no whole frame is taken as a command, with no checksum.
std::string_view CommandOf(std::string_view frameOrCommand);
std::string_view ChecksumOf(std::string_view frame);

// "." -> 17 and ">" -> 18; everything else unchanged.
std::string EscapeCommData(std::string_view text);
// 17 -> "." and 18 -> ">"; everything else unchanged.
std::string UnescapeCommData(std::string_view text);

} // namespace km391
