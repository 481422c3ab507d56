#pragma once
// What every device-record codec shares: the outcome types of encoders and decoders, the receive
// error box they lead to, and small readers and checkers of record text.
//
// Encoders (document -> command text)
// - Each encoder reads the document and returns a RecordEncodeResult: on success `command` holds the
//   mnemonic followed by the record (escaped where that record travels escaped), ready for
//   BuildCommFrame with address "00".
// - Before it builds anything an encoder checks every member its record carries against the
//   member's range and form. A member that the unit cannot take (a value outside its range, a digit
//   field of the wrong width, ...) refuses the whole record: `command` stays empty and `problem`
//   says which setting, what it holds and what the unit accepts. The send run encodes every chosen
//   section before it enters program mode and, on a refusal, sends nothing and shows `problem`
//   (exclamation icon, title "Communication Send Failure").
//
// Decoders (query reply -> document)
// - Each decoder is given the whole reply of its query as the link returned it, whatever it is
//   (acknowledgement, lone CR after a time-out or refusal, an unknown reply). It drops the first
//   character and reads the record by position. For an acknowledgement only the acknowledged data
//   counts as the record (never the checksum digits or the CR); any other reply is read as it came.
// - It writes the members it owns into the document one by one, each as soon as it is read, and
//   stops at the first failure (a missing or malformed field, a value outside its member's range).
//   Members written before the failure keep their new values; the receive run decodes into a fresh
//   document filled with DefaultAll, so every other member holds its factory value.
// - A failure is returned, never thrown: RecordDecodeResult::ok() is false and `detail` names the
//   member and position (for logs and tests, not for the user). The caller then shows one box:
//   text ReceiveErrorText, title ReceiveErrorTitle, exclamation icon, OK button, and the run goes on
//   by its own rule; the decoder's outcome does not change which commands follow.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace km391 {

// The box a failed decoder leads to.
inline constexpr const char* ReceiveErrorText = "Communications Receive Error!";
inline constexpr const char* ReceiveErrorTitle = "Receive Error";
// The box title for an encoder's refusal.
inline constexpr const char* SendRefusedTitle = "Communication Send Failure";

struct RecordEncodeResult {
    std::string command;  // mnemonic + record; empty when refused
    std::string problem;  // empty when encoded; else the message naming the setting
    bool ok() const { return problem.empty(); }

    static RecordEncodeResult Encoded(std::string command) { return {std::move(command), {}}; }
    static RecordEncodeResult Refused(std::string problem) { return {{}, std::move(problem)}; }
};

struct RecordDecodeResult {
    bool failed = false;
    std::string detail;  // what failed, for logs and tests; the user sees ReceiveErrorText
    bool ok() const { return !failed; }

    static RecordDecodeResult Decoded() { return {}; }
    static RecordDecodeResult Failure(std::string detail) { return {true, std::move(detail)}; }
};

namespace record {

// Value 0-15 of a hexadecimal digit character ("a"-"f" count like "A"-"F"); -1 for any other.
int HexValue(char c);
// Upper-case hexadecimal digit of value & 15.
char HexChar(int value);
// HexBitSet of one character: true when it is a hexadecimal digit (either case) with the bit
// (8, 4, 2 or 1) of mask set; a character that is no hexadecimal digit has no bit set.
bool HexBit(char c, int mask);

// The record part of a reply (see the header comment): the acknowledged data of an
// acknowledgement, else the reply without its first character. nullopt for an empty reply, which
// has no first character to drop.
std::optional<std::string_view> RecordData(std::string_view reply);

// What a fixed-width field of a record may hold.
enum class FieldKind {
    Digits,     // decimal digits only
    Printable,  // no control characters (codes below 32)
    Any,
};

// Reads a record by 1-based position and records the first failure.
class RecordReader {
public:
    explicit RecordReader(std::string_view data) : m_data(data) {}

    std::string_view data() const { return m_data; }
    bool has(int pos) const { return pos >= 1 && pos <= static_cast<int>(m_data.size()); }
    // The character at pos, or '\0' past the end.
    char at(int pos) const { return has(pos) ? m_data[static_cast<std::size_t>(pos - 1)] : '\0'; }
    // Bit test of the digit at pos; a missing or non-hexadecimal character has no bit set.
    bool bit(int pos, int mask) const { return HexBit(at(pos), mask); }

    // The decimal digit at pos when it lies within lo..hi; otherwise the failure of `member`.
    std::optional<int> decimal(int pos, std::string_view member, int lo, int hi);
    // `width` characters from pos, all present and of the given kind; otherwise the failure of
    // `member`.
    std::optional<std::string> field(int pos, int width, std::string_view member, FieldKind kind);
    // Records a failure of member at pos with the given reason.
    RecordDecodeResult fail(std::string_view member, int pos, std::string_view reason);

    // The first failure, or a success.
    const RecordDecodeResult& result() const { return m_result; }

private:
    std::string_view m_data;
    RecordDecodeResult m_result;
};

// Checks members before an encoder builds its record; keeps the first problem found.
class RangeCheck {
public:
    // A byte member within lo..hi.
    RangeCheck& byte(std::string_view label, std::string_view member, int value, int lo, int hi);
    // A text of exactly `width` decimal digits whose value lies within lo..hi (hi < 0: no limit).
    RangeCheck& digits(std::string_view label, std::string_view member, std::string_view text, int width,
                       long lo = 0, long hi = -1);
    // A text of exactly `width` printable characters (no control characters, which would break the
    // frame or its escaping).
    RangeCheck& text(std::string_view label, std::string_view member, std::string_view text, int width);
    // A problem found by the caller itself.
    RangeCheck& fail(std::string_view label, std::string_view member, std::string problem);

    bool ok() const { return m_problem.empty(); }
    const std::string& problem() const { return m_problem; }

private:
    std::string m_problem;
};

// How a text value is quoted in messages: in double quotes, control characters as "<13>".
std::string Quoted(std::string_view text);

} // namespace record
} // namespace km391
