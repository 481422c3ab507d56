/*
 * Supplies the shared steps for reading and checking device records. On the receiving side,
 * RecordData or TakeRecord strips the reply down to its record, and RecordReader then picks fields
 * from it by position. On the sending side, RangeCheck tests settings one after another and words
 * a refusal through Refusal. Both classes keep only their first failure, so callers can run a
 * series of checks and ask for the outcome at the end.
 */
#include "comm/RecordSupport.h"
#include "base/Hex.h"

#include "comm/CommFrame.h"
#include "comm/CommReply.h"
#include "document/LadderCodec.h"

namespace km391::record {

int HexValue(char c)
{
    return HexDigitValue(c);
}

char HexChar(int value)
{
    return HexDigitChar(value);
}

bool HexBit(char c, int mask)
{
    // The view covers the local parameter and is valid only during this call.
    return HexBitSet(std::string_view(&c, 1), mask);
}

bool AllDigits(std::string_view text)
{
    for (const char c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

std::optional<long> DigitsValue(std::string_view text)
{
    // Nine digits at most, because 999999999 still fits a 32-bit long while ten digits might not.
    if (text.empty() || text.size() > 9 || !AllDigits(text))
        return std::nullopt;
    long value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

std::string ZeroPadded(long value, int width)
{
    std::string text = std::to_string(value);
    // A number already wider than width is kept whole, never cut.
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, bytes from 128 up would be negative and print wrong codes. A CR
        // after "A" comes out as "A<13>".
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u >= 127)
            out += "<" + std::to_string(u) + ">";
        else
            out += c;
    }
    out += '"';
    return out;
}

std::optional<std::string_view> RecordData(std::string_view reply)
{
    // This test must come before substr(1), which throws on an empty text. A reply of one
    // character that is no acknowledgement yields an empty record, not nullopt.
    if (reply.empty())
        return std::nullopt;
    if (IsAcknowledgement(reply))
        return AcknowledgementData(reply);
    return reply.substr(1);
}

std::optional<std::string> TakeRecord(std::string_view reply, std::size_t length, bool escaped, std::string_view what,
                                      RecordDecodeResult& failure)
{
    if (!IsAcknowledgement(reply)) {
        failure = RecordDecodeResult::Failed("the reply to the " + std::string(what) + " query is no acknowledgement");
        return std::nullopt;
    }
    const std::string_view data = AcknowledgementData(reply);
    // The length is compared before unescaping, so it counts the characters as they travel.
    if (data.size() != length) {
        failure = RecordDecodeResult::Failed("the " + std::string(what) + " record holds " +
                                             std::to_string(data.size()) + " characters instead of " +
                                             std::to_string(length));
        return std::nullopt;
    }
    return escaped ? UnescapeCommData(data) : std::string(data);
}

RecordDecodeResult RecordReader::fail(std::string_view member, int pos, std::string_view reason)
{
    // Later failures are dropped and the caller gets the first one back, which names the place
    // where reading first went wrong.
    if (!m_result.failed())
        m_result = RecordDecodeResult::Failed(std::string(member) + " at position " + std::to_string(pos) + ": " +
                                              std::string(reason));
    return m_result;
}

std::optional<int> RecordReader::decimal(int pos, std::string_view member, int lo, int hi)
{
    // Tested before at(), whose '\0' for a missing character would otherwise be reported as a
    // wrong digit.
    if (!has(pos)) {
        fail(member, pos, "missing");
        return std::nullopt;
    }
    const char c = at(pos);
    if (!IsDigit(c)) {
        fail(member, pos, Quoted(std::string_view(&c, 1)) + " is no decimal digit");
        return std::nullopt;
    }
    const int value = c - '0';
    if (value < lo || value > hi) {
        fail(member, pos, std::to_string(value) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> RecordReader::field(int pos, int width, std::string_view member, FieldKind kind)
{
    // Only the last position is tested, so pos must be 1 or more; the subtraction below would wrap
    // for 0.
    if (!has(pos + width - 1)) {
        fail(member, pos, "fewer than " + std::to_string(width) + " characters");
        return std::nullopt;
    }
    std::string text(m_data.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(width)));
    if (kind == FieldKind::Digits && !AllDigits(text)) {
        fail(member, pos, Quoted(text) + " is not " + std::to_string(width) + " decimal digits");
        return std::nullopt;
    }
    if (kind == FieldKind::Printable) {
        for (const char c : text) {
            // The cast keeps bytes from 128 up from counting as control characters where char is
            // signed.
            if (static_cast<unsigned char>(c) < 32) {
                fail(member, pos, Quoted(text) + " holds a control character");
                return std::nullopt;
            }
        }
    }
    return text;
}

std::string Refusal(const Setting& setting, std::string_view shown, std::string_view requirement,
                    std::string_view place)
{
    std::string text;
    // An entry's caption opens the sentence itself, while a label is quoted as the window shows
    // it.
    if (!setting.labelled)
        text = setting.caption + " holds " + std::string(shown) + "; it must be ";
    else
        text = "Cannot send \"" + setting.caption + "\": it holds " + std::string(shown) + "; the unit accepts ";
    text += requirement;
    text += '.';
    if (!place.empty())
        text += " Mend it " + std::string(place) + ", then send again.";
    return text;
}

std::string place::InFrame(std::string_view frame, std::string_view place)
{
    return "in \"" + std::string(frame) + "\" " + std::string(place);
}

RangeCheck& RangeCheck::fail(const Setting& setting, std::string_view shown, std::string_view requirement)
{
    // Refusal never returns an empty text, so an empty m_refusal reliably means that no check has
    // failed. The place in force at this moment goes into the text, so in() must be called before
    // the checks it applies to.
    if (m_refusal.empty())
        m_refusal = Refusal(setting, shown, requirement, m_place);
    return *this;
}

RangeCheck& RangeCheck::in(std::string_view place)
{
    // The text is copied, so a temporary string from InFrame may be passed.
    m_place = place;
    return *this;
}

RangeCheck& RangeCheck::byte(const Setting& setting, int value, int lo, int hi)
{
    if (value < lo || value > hi)
        fail(setting, std::to_string(value), std::to_string(lo) + " to " + std::to_string(hi));
    return *this;
}

RangeCheck& RangeCheck::digits(const Setting& setting, std::string_view text, int width, long lo, long hi)
{
    bool good = static_cast<int>(text.size()) == width && AllDigits(text);
    // A negative hi switches off both limits, lo included. With a limit, a field wider than nine
    // digits is refused, as DigitsValue gives nothing for it.
    if (good && hi >= 0) {
        const auto value = DigitsValue(text);
        good = value && *value >= lo && *value <= hi;
    }
    if (!good) {
        // The send box speaks of decimal digits; a caption alone reads "it must be 4 digits".
        std::string requirement = std::to_string(width) + (setting.labelled ? " decimal digit" : " digit");
        if (width != 1)
            requirement += 's';
        // The limits are padded to the field's width, so width 4 with 1 to 250 reads "4 digits
        // from 0001 to 0250".
        if (hi >= 0)
            requirement += " from " + ZeroPadded(lo, width) + " to " + ZeroPadded(hi, width);
        fail(setting, Quoted(text), requirement);
    }
    return *this;
}

RangeCheck& RangeCheck::code(const Setting& setting, std::string_view text, char first, char last)
{
    // The size test comes first so that text[0] exists; an empty code is refused.
    if (text.size() != 1 || text[0] < first || text[0] > last)
        fail(setting, Quoted(text), std::string(1, first) + " to " + std::string(1, last));
    return *this;
}

RangeCheck& RangeCheck::text(const Setting& setting, std::string_view text, int width)
{
    bool good = static_cast<int>(text.size()) == width;
    // Width and content share one flag, so either fault leads to the same requirement text.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 32)
            good = false;
    if (!good)
        fail(setting, Quoted(text), std::to_string(width) + " characters without control characters");
    return *this;
}

} // namespace km391::record
