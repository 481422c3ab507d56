#pragma once
// What every device-record codec shares: the outcome types of encoders and decoders, the boxes they
// lead to, and small readers and checkers of record text.
//
// Encoders (document -> command text)
// - Each encoder reads the document and returns a RecordEncodeResult: on success `command` holds the
//   mnemonic followed by the record (escaped where that record travels escaped), ready for
//   BuildCommFrame with address "00". Query builders that take an entry number (rung, slot, set)
//   return one too.
// - Before it builds anything an encoder checks every member its record carries against the
//   member's range and form. A member that the unit cannot take (a value outside its range, a digit
//   field of the wrong width, ...) refuses the whole record: `command` stays empty and `refusal`
//   names the setting, what it holds and what it must hold. A refused command is never sent: the
//   send run encodes every chosen section before it enters program mode and, on a refusal, sends
//   nothing and shows `refusal` (exclamation icon, title SendRefusedTitle).
//
// Decoders (query reply -> document)
// - Each decoder is given the whole reply of its query as the link returned it, whatever it is
//   (acknowledgement, lone CR after a time-out or refusal, an unknown reply). Each record's header
//   says which replies it reads: RecordData (the record of an acknowledgement, any other reply
//   read as it came) or TakeRecord (only an acknowledgement of exactly the record's length).
// - All or nothing: a decoder checks the whole record before it writes anything.
//   Ok: every member the record carries has been written.
//   Ignored: the record was whole but names an entry the document does not have; nothing was
//     written and nothing needs to be shown.
//   Failed: a missing or malformed field, a value outside its member's range, a damaged reply;
//     NOTHING was written, the document is exactly as before. The caller shows one box: text
//     ReceiveErrorText, title ReceiveErrorTitle, exclamation icon, OK button, and the receive run
//     goes on by its own rule (the decoder's outcome does not change which commands follow).
//   `detail` says what was wrong (member and position), for logs and tests; it is never the box text.
// - Decoders never throw and never read past the reply.
#include "base/Strings.h"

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
    std::string refusal;  // empty when the command may be sent; else the text naming the setting

    bool ok() const { return refusal.empty(); }

    static RecordEncodeResult Encoded(std::string command) { return {std::move(command), {}}; }
    static RecordEncodeResult Refused(std::string refusal) { return {{}, std::move(refusal)}; }
};

struct RecordDecodeResult {
    enum class Status { Ok, Ignored, Failed };

    Status status = Status::Ok;
    std::string detail;  // what was ignored or failed, for logs and tests

    bool ok() const { return status == Status::Ok; }
    bool ignored() const { return status == Status::Ignored; }
    bool failed() const { return status == Status::Failed; }

    static RecordDecodeResult Ok() { return {}; }
    static RecordDecodeResult Ignored(std::string detail) { return {Status::Ignored, std::move(detail)}; }
    static RecordDecodeResult Failed(std::string detail) { return {Status::Failed, std::move(detail)}; }
};

namespace record {

// Value 0-15 of a hexadecimal digit character ("a"-"f" count like "A"-"F"); -1 for any other.
int HexValue(char c);
// Upper-case hexadecimal digit of value & 15.
char HexChar(int value);
// HexBitSet of one character: true when it is a hexadecimal digit (either case) with the bit
// (8, 4, 2 or 1) of mask set; a character that is no hexadecimal digit has no bit set.
bool HexBit(char c, int mask);

// True when every character is a decimal digit (also for "").
bool AllDigits(std::string_view text);
// The value of a text of one to nine decimal digits; nothing for any other text.
std::optional<long> DigitsValue(std::string_view text);
// value in decimal, with leading zeros up to width digits.
std::string ZeroPadded(long value, int width);

// The character at 1-based pos of text, or '\0' outside it.
inline char CharAt(std::string_view text, int pos)
{
    return pos >= 1 && pos <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(pos - 1)] : '\0';
}

// How a value is quoted in refusals and details: in double quotes, printable ASCII as it is, every
// other byte as its decimal code in angle brackets ("<13>").
std::string Quoted(std::string_view text);

// The record part of a reply for records read leniently: the acknowledged data of an
// acknowledgement (never the checksum digits or the CR), else the reply without its first
// character. nullopt for an empty reply, which has no first character to drop.
std::optional<std::string_view> RecordData(std::string_view reply);

// The record part of a reply for records read strictly: the reply must be an acknowledgement whose
// data is exactly `length` characters; escaped records come back restored. Otherwise nullopt, and
// `failure` says why (`what` names the record in that detail).
std::optional<std::string> TakeRecord(std::string_view reply, std::size_t length, bool escaped, std::string_view what,
                                      RecordDecodeResult& failure);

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
    char at(int pos) const { return CharAt(m_data, pos); }
    // Bit test of the digit at pos; a missing or non-hexadecimal character has no bit set.
    bool bit(int pos, int mask) const { return HexBit(at(pos), mask); }

    // The decimal digit at pos when it lies within lo..hi; otherwise the failure of `member`.
    std::optional<int> decimal(int pos, std::string_view member, int lo, int hi);
    // `width` characters from pos, all present and of the given kind; otherwise the failure of
    // `member`.
    std::optional<std::string> field(int pos, int width, std::string_view member, FieldKind kind);
    // Records a failure of member at pos with the given reason (only the first one is kept).
    RecordDecodeResult fail(std::string_view member, int pos, std::string_view reason);

    // The first failure, or Ok.
    const RecordDecodeResult& result() const { return m_result; }

private:
    std::string_view m_data;
    RecordDecodeResult m_result;
};

// How a refusal names a setting: by the label the window shows beside it, in quotes, its place saying which frame
// and tab (Label: "Cannot send "Baud": it holds 7; the unit accepts 0 to 4. Mend it in "RS-485" on the General tab,
// then send again."); or, for an entry of a table, by a caption made of its row and column ("Parameter Set 2
// Prewarn holds "123456"; it must be 5 digits.").
struct Setting {
    Setting(std::string caption, bool labelled = false) : caption(std::move(caption)), labelled(labelled) {}
    Setting(const char* caption) : caption(caption) {}

    std::string caption;
    bool labelled = false;
};

// A setting named by its label as the window shows it (without the colon).
inline Setting Label(std::string label)
{
    return Setting(std::move(label), true);
}

// The refusal text for setting holding `shown` (already quoted where it is a text) when it must
// hold `requirement`. A place (where the user edits the setting, worded to follow "Mend it": "on the
// General tab") adds the sentence that sends the user there ("Mend it on the General tab, then send again.").
std::string Refusal(const Setting& setting, std::string_view shown, std::string_view requirement,
                    std::string_view place = {});

// Where the user edits what the records carry, as refusals name it.
namespace place {
inline constexpr std::string_view MainCounter = "in \"Main Counter\" on the HSC Configuration tab";
inline constexpr std::string_view MainPresets = "in \"Main Presets\" on the HSC Configuration tab";
inline constexpr std::string_view TotalizerBatch = "in \"Totalizer and Batch\" on the HSC Configuration tab";
inline constexpr std::string_view Rate = "in \"Rate\" on the HSC Configuration tab";
inline constexpr std::string_view OutputMode = "in \"Output Mode\" on the HSC Configuration tab";
inline constexpr std::string_view MessagesScreens = "on the Messages/Screens tab";
inline constexpr std::string_view ParameterSets = "on the HSC Parameter Sets tab";
inline constexpr std::string_view LadderDiagram = "on the Ladder Diagram tab";
inline constexpr std::string_view General = "on the General tab";
// A frame of a tab or dialog: in "RS-485" on the General tab.
std::string InFrame(std::string_view frame, std::string_view place);
} // namespace place

// Checks members before an encoder builds its record; keeps the first refusal found.
class RangeCheck {
public:
    // A number within lo..hi.
    RangeCheck& byte(const Setting& setting, int value, int lo, int hi);
    // A text of exactly `width` decimal digits whose value lies within lo..hi (hi < 0: no limit).
    RangeCheck& digits(const Setting& setting, std::string_view text, int width, long lo = 0, long hi = -1);
    // A one-character code from first to last.
    RangeCheck& code(const Setting& setting, std::string_view text, char first, char last);
    // A text of exactly `width` printable characters (no control characters, which would break the
    // frame or its escaping).
    RangeCheck& text(const Setting& setting, std::string_view text, int width);
    // A refusal found by the caller itself: what the setting holds and what it must hold.
    RangeCheck& fail(const Setting& setting, std::string_view shown, std::string_view requirement);
    // Where the user edits the settings checked from here on (see Refusal), until the next place.
    RangeCheck& in(std::string_view place);

    bool ok() const { return m_refusal.empty(); }
    const std::string& refusal() const { return m_refusal; }
    // The command when every check passed, else the first refusal; command is built only then.
    template <class Build>
    RecordEncodeResult encode(Build&& build) const
    {
        return ok() ? RecordEncodeResult::Encoded(build()) : RecordEncodeResult::Refused(m_refusal);
    }

private:
    std::string m_refusal;
    std::string m_place;
};

} // namespace record
} // namespace km391
