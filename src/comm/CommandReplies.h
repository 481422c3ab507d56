#pragma once
// What each command of the protocol is answered with, in one place: the one rule of which
// acknowledgement can answer which frame.
//
// - A load command ("LMP", "LRG", ... "LCM") and the program-mode commands "EPM" and "XPM" are answered by an
//   acknowledgement without data ("A00" or "A" and CR).
// - A query of a record is answered by the record: acknowledged data of exactly the record's length, as each
//   record's header gives it (an escaped record keeps its length: each escape is one character).
// - The identification "QDV" is answered by an identification: acknowledged data of any length that begins with the
//   series code's letters (never a record, which begins with a digit).
// - The live status "QLV" by a status record: acknowledged data of at least the 127 characters every unit
//   sends (later firmware sends 12 more).
// - A refusal ("N" and its code) can answer any command, and so can anything to a command the program does
//   not know (a command typed in Manual Comm).
// A query of one entry names the entry ("QRG07"), and its record begins with the same digits: NamesAnotherRecord
// reads them, so that the link can tell an earlier frame's record from the frame's own; the decoders follow them too.
#include <cstddef>
#include <optional>
#include <string_view>

namespace km391 {

// What the acknowledgement of a command carries.
struct AnswerData {
    std::size_t least = 0;  // the fewest characters of data
    std::size_t most = 0;   // the most; SIZE_MAX for no limit
    std::size_t usual = 0;  // what a unit sends: the most, or where there is no limit what the program reads of it
    bool letterFirst = false;  // the data begins with a letter (an identification's series code)
};

// The data the acknowledgement of command (mnemonic and data, or a whole frame ">00QRG05..") carries;
// nothing for a command this table does not know.
std::optional<AnswerData> AnswerDataOf(std::string_view command);

// The most characters a reply to the frame can hold, its CR included: "A", the most data its acknowledgement
// carries and the checksum; a refusal is shorter. A reply of no set length (an identification, a status
// record, the reply to a command the table does not know) counts as the longest line the unit writes,
// LongestReplyLine characters.
inline constexpr std::size_t LongestReplyLine = 256;
std::size_t LongestReplyTo(std::string_view frame);
// The characters of the reply a unit sends to the frame, its CR included: the longest where its data has a set most (a
// record, a load's acknowledgement), else what the program reads of it (an identification, a status record); 0 for a
// command the table does not know. Its time on the wire counts in how late the reply may come whole.
std::size_t UsualReplyLengthTo(std::string_view frame);

// Whether characters that have come, with no CR yet, can still become a reply to the frame: they begin as a reply
// does ("A" or "N", either case), a refusal's code is not longer than its two digits, and they are shorter than the
// longest reply the frame can have. Anything else on the line (noise, a line of text) is no reply begun.
bool MayBecomeReplyTo(std::string_view frame, std::string_view buffered);

// Whether characters that have come, with no CR yet, can still become a reply to any frame (as MayBecomeReplyTo a frame
// whose replies have no set length).
bool MayBecomeAnyReply(std::string_view buffered);

// True unless reply is an acknowledgement whose data the frame's command cannot be answered with.
// frame: the frame as written (">" + address + command + checksum + CR).
bool CanAnswer(std::string_view frame, std::string_view reply);

// The entry a query of one entry names (">00QRG07..": "07"); "" for any other command.
std::string_view QueriedEntry(std::string_view frameOrCommand);
// The entry the reply's record names: as many characters of its data as the query's entry has ("" for a command that
// is no query of one entry).
std::string_view EntryNamedBy(std::string_view frameOrCommand, std::string_view reply);

// True when reply is an acknowledgement that names another record than the frame asks for: one the command cannot be
// answered with (CanAnswer), or, to a query of one entry (">00QRG07.."), the record of another entry. Such a reply is
// another frame's, whatever else it holds.
bool NamesAnotherRecord(std::string_view frame, std::string_view reply);

} // namespace km391
