/*
 * Turns stored message records into the 21-cell text an editor works on, and back. Each function
 * that reads a record's bytes passes it through requireRecord first, so the byte arithmetic that
 * follows needs no bounds or digit tests of its own. decodeRecord makes the one pass that
 * interprets the text bytes; display text and variable list are the front and the tail of its
 * result, split at MsgTextBytes. The functions that take a document pick a record by kind and
 * number and hand it to those that take a record. EncodeMsgText goes the other way and refuses
 * input that decoding would read differently.
 */
#include "document/MsgCodec.h"

#include "base/Hex.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "document/VarCatalogue.h"
#include "document/c3318m200.h"

#include <array>

namespace km391 {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// How a character appears in a failure message: printable ones as themselves, others by code.
std::string shownChar(char c)
{
    // Where char is signed, byte 0x81 would otherwise be reported as code -127 instead of 129.
    const auto v = static_cast<unsigned char>(c);
    if (v >= 0x20 && v < 0x7F)
        return std::string("\"") + c + "\"";
    return "the character of code " + std::to_string(v);
}

std::string byteText(unsigned char v)
{
    return {kHexDigits[v >> 4], kHexDigits[v & 0xF]};
}

// A record must be exactly 48 hexadecimal digits before any of it is read.
void requireRecord(std::string_view record)
{
    // Length comes first, so a record that is both too short and holds a bad character fails as an
    // invalid argument, not as a type mismatch.
    if (record.size() != static_cast<std::size_t>(MsgRecordDigits))
        throw RuntimeError(ErrInvalidArgument, "Message record has " + std::to_string(record.size())
                                                   + " digits instead of 48.");
    for (std::size_t i = 0; i < record.size(); ++i)
        if (HexDigitValue(record[i]) < 0)
            throw RuntimeError(ErrTypeMismatch, "Message record holds " + shownChar(record[i]) + " at digit "
                                                    + std::to_string(i + 1) + ", which is not a hexadecimal digit.");
}

// Byte n (1-24) of a checked record.
unsigned char recordByte(std::string_view record, int n)
{
    // Two digits per byte: byte 4 is read from offsets 6 and 7, byte 24 from 46 and 47.
    const auto at = static_cast<std::size_t>(2 * (n - 1));
    return static_cast<unsigned char>(HexDigitValue(record[at]) * 16 + HexDigitValue(record[at + 1]));
}

// Bytes 1-3 hold the line and the two screen masks; bytes 4 to 24 are then the 21 of MsgTextBytes,
// and the three constants must keep agreeing.
constexpr int kFirstTextByte = 4;
constexpr int kLastTextByte = 24;

bool isMsgType(std::string_view msgType)
{
    return msgType == "Run" || msgType == "LD" || msgType == "Password";
}

} // namespace

std::string TextToHex(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        const auto v = static_cast<unsigned char>(c);
        out += kHexDigits[v >> 4];
        out += kHexDigits[v & 0xF];
    }
    return out;
}

std::string HexToText(std::string_view hex)
{
    // This test runs before the digit check, so a single character gives the empty text even when
    // it is not a hexadecimal digit.
    if (hex.size() < 2)
        return {};
    // Digits are checked before the parity of the length: "12G" fails for its G, not for having
    // three characters.
    for (std::size_t i = 0; i < hex.size(); ++i)
        if (HexDigitValue(hex[i]) < 0)
            throw RuntimeError(ErrTypeMismatch, "Hexadecimal text holds " + shownChar(hex[i]) + " at position "
                                                    + std::to_string(i + 1) + ", which is not a hexadecimal digit.");
    if (hex.size() % 2 != 0)
        throw RuntimeError(ErrInvalidArgument, "Hexadecimal text has an odd number of digits ("
                                                   + std::to_string(hex.size()) + ").");
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2)
        out += static_cast<char>(HexDigitValue(hex[i]) * 16 + HexDigitValue(hex[i + 1]));
    return out;
}

std::string BlankMsgRecord()
{
    // The digits add up to a full record: 2 for the line, 4 for the two masks, 42 zeros for the
    // text.
    return TextToHex("0") + "3030" + std::string(MsgTextDigits, '0');
}

std::string deletedPasswordMsgRecord()
{
    // Spaces are stored text, not an end mark, so MsgTextLength gives 21 for this record and 0 for
    // the blank one.
    return TextToHex("0") + "3030" + TextToHex(std::string(MsgTextBytes, ' '));
}

namespace {

// DecodeMsgRecord, with a byte the display cannot show refused (unshown null) or replaced.
std::string decodeRecord(std::string_view record, const char* unshown)
{
    requireRecord(record);
    std::string text;
    std::string varList;
    // n counts record bytes, not text bytes; the failure messages convert it, so that record byte
    // 4 is reported as text byte 1.
    int n = kFirstTextByte;
    while (n <= kLastTextByte) {
        const unsigned char v = recordByte(record, n);
        if (v == 0x00)
            break;
        if (v == VarMarkerBit || v == VarMarkerViewOnly || v == VarMarkerViewEdit) {
            // The three descriptor bytes must lie inside the record before they are read. A marker
            // at byte 23 would need byte 25 and is refused.
            if (n + 2 > kLastTextByte)
                throw RuntimeError(ErrInvalidArgument, "Message record: the variable at text byte "
                                                           + std::to_string(n - kFirstTextByte + 1)
                                                           + " runs past the end of the message.");
            const std::string descriptor = UCase(record.substr(static_cast<std::size_t>(2 * (n - 1)), 6));
            varList += descriptor;
            const int width = VarWidth(descriptor);
            // A descriptor that names no variable ends the text; nothing after it is read.
            if (width == 0)
                break;
            // A variable of width 5 at byte 20 ends at byte 24 and fits; at byte 21 it would end
            // at 25 and is refused.
            if (n + width - 1 > kLastTextByte)
                throw RuntimeError(ErrInvalidArgument, "Message record: the variable at text byte "
                                                           + std::to_string(n - kFirstTextByte + 1)
                                                           + " runs past the end of the message.");
            // The bytes between the descriptor and the full width are stepped over without being
            // looked at, so their content has no effect on the result.
            text.append(static_cast<std::size_t>(width), VarMarkChar);
            n += width;
            continue;
        }
        // Character 127 marks variable cells in the text form, so a stored 7F cannot be shown
        // as a character without turning into a variable when the text is encoded again.
        if (v > MsgHighestTextByte || v == static_cast<unsigned char>(VarMarkChar)) {
            if (unshown == nullptr)
                throw RuntimeError(ErrInvalidArgument, "Message record: text byte "
                                                           + std::to_string(n - kFirstTextByte + 1) + " is "
                                                           + byteText(v) + ", which the display cannot show.");
            text += *unshown;
            ++n;
            continue;
        }
        text += static_cast<char>(v);
        ++n;
    }
    // The fixed length of 21 is what lets callers split text from variable list by position alone.
    // The loop never collects more than that, so this only pads.
    text.resize(MsgTextBytes, ' ');
    return text + varList;
}

} // namespace

std::string DecodeMsgRecord(std::string_view record)
{
    return decodeRecord(record, nullptr);
}

std::string DecodeMsgRecordShowing(std::string_view record, char unshown)
{
    return decodeRecord(record, &unshown);
}

std::string EncodeMsgText(std::string_view text, std::string_view varList)
{
    std::string out;
    out.reserve(MsgTextDigits);
    // bytes counts the record bytes written, skip the mark characters still owed by the current
    // variable, and k the variables started so far, which also makes it the zero-based index of
    // the next descriptor.
    int bytes = 0;
    int skip = 0;
    std::size_t k = 0;
    const auto tooLong = [] {
        return RuntimeError(ErrInvalidArgument, "Message text is longer than 21 characters.");
    };
    // k is captured by reference and has already been raised when this is called, so it is the
    // one-based number of the variable whose run is short.
    const auto cutShort = [&] {
        return RuntimeError(ErrInvalidArgument, "Message text: variable " + std::to_string(k)
                                                    + " has fewer characters than its width.");
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (skip > 0) {
            // The rest of the previous variable's cells; anything else there would be lost.
            if (c != VarMarkChar)
                throw cutShort();
            --skip;
            continue;
        }
        if (c == VarMarkChar) {
            // The size test keeps substr inside varList. A missing or incomplete descriptor
            // becomes an empty view, which the message below reports as having no descriptor.
            const std::string_view descriptor = varList.size() >= 6 * (k + 1) ? varList.substr(6 * k, 6) : std::string_view();
            const int width = VarWidth(descriptor);
            if (width == 0)
                throw RuntimeError(ErrInvalidArgument, "Message text: variable " + std::to_string(k + 1)
                                                           + (descriptor.empty() ? std::string(" has no descriptor.")
                                                                                 : " names no variable."));
            // The whole width is tested before anything is written: with 18 bytes used, a variable
            // of width 4 would make 22 and is refused.
            if (bytes + width > MsgTextBytes)
                throw tooLong();
            out += UCase(descriptor);
            // The descriptor itself fills three of the variable's bytes, so counting starts at 3:
            // a width of 5 adds two spaces.
            for (int j = 3; j < width; ++j)
                out += "20";
            bytes += width;
            // The current character is already the first cell of the run, so one less than the
            // width remains.
            skip = width - 1;
            ++k;
            continue;
        }
        // Bytes that the record reads as the end of the text or as the start of a variable, and bytes
        // the display cannot show, would not come back as the character they were.
        const auto v = static_cast<unsigned char>(c);
        if (v == 0x00 || c == VarMarkerBit || c == VarMarkerViewOnly || c == VarMarkerViewEdit || v > MsgHighestTextByte)
            throw RuntimeError(ErrInvalidArgument, "Message text holds " + shownChar(c) + " at position "
                                                       + std::to_string(i + 1) + ", which a message cannot hold.");
        if (bytes + 1 > MsgTextBytes)
            throw tooLong();
        out += byteText(v);
        ++bytes;
    }
    // The text may end in the middle of a run, which the check inside the loop cannot notice.
    if (skip > 0)
        throw cutShort();
    // Unused bytes become 0x00, the end mark: "AB" gives 4142 and 38 zeros. A text of 21 bytes
    // gets no end mark; readers stop at byte 24 instead.
    out.resize(MsgTextDigits, '0');
    return out;
}

int MsgTextLength(std::string_view record)
{
    requireRecord(record);
    // A 0x00 at byte 4 gives length 0, at byte 10 length 6.
    for (int n = kFirstTextByte; n <= kLastTextByte; ++n)
        if (recordByte(record, n) == 0x00)
            return n - kFirstTextByte;
    return MsgTextBytes;
}

std::string MsgLineChar(std::string_view record)
{
    requireRecord(record);
    // Only the first byte is converted: digits "33" give "3". requireRecord has already checked
    // them, so HexToText cannot fail here.
    return HexToText(record.substr(0, 2));
}

int LineCapacity(int dispFormat, int line)
{
    static constexpr std::array<std::array<int, 5>, 5> kCapacity{{
        {7, 7, 21, 0, 0},
        {10, 10, 10, 21, 0},
        {7, 10, 21, 21, 0},
        {7, 21, 21, 21, 21},
        {10, 10, 21, 21, 21},
    }};
    if (line < 1 || line > 5 || dispFormat < 0 || dispFormat > 4)
        return 0;
    return kCapacity[static_cast<std::size_t>(dispFormat)][static_cast<std::size_t>(line - 1)];
}

std::string msgDisplayTextOf(std::string_view msgType, std::string_view record)
{
    if (!isMsgType(msgType))
        return {};
    const bool keepTrailing = msgType == "LD";
    std::string text = DecodeMsgRecord(record).substr(0, MsgTextBytes);
    if (!keepTrailing) {
        // A text of spaces alone finds no last character and is emptied from position 0; "RUN" and
        // 18 spaces finds position 2 and is cut from 3.
        const auto last = text.find_last_not_of(' ');
        text.erase(last == std::string::npos ? 0 : last + 1);
    }
    return text;
}

std::string msgVarListOf(std::string_view msgType, std::string_view record)
{
    if (!isMsgType(msgType))
        return {};
    // A decoded record has at least MsgTextBytes characters, so substr cannot fail; without
    // variables it gives the empty text.
    return DecodeMsgRecord(record).substr(MsgTextBytes);
}

std::string MsgRecordOf(const c3318m200& doc, std::string_view msgType, int n)
{
    if (msgType == "Run")
        return doc.RunMessage(n);
    if (msgType == "LD")
        return doc.LD_Display(n, 1);
    if (msgType == "Password")
        return doc.PasswordMsg;
    return {};
}

std::string MsgDisplayText(const c3318m200& doc, std::string_view msgType, int n)
{
    if (!isMsgType(msgType))
        return {};
    return msgDisplayTextOf(msgType, MsgRecordOf(doc, msgType, n));
}

std::string MsgVarList(const c3318m200& doc, std::string_view msgType, int n)
{
    if (!isMsgType(msgType))
        return {};
    return msgVarListOf(msgType, MsgRecordOf(doc, msgType, n));
}

std::string MsgTextShown(const c3318m200& doc, std::string_view msgType, int msgNum)
{
    try {
        return MsgDisplayText(doc, msgType, msgNum);
    } catch (const RuntimeError& error) {
        // A wrong message number is the caller's error rather than damage in the record, so it is
        // passed on unchanged. Other RuntimeErrors become the shown text; exceptions of other
        // types are not caught.
        if (error.number() == ErrSubscriptOutOfRange)
            throw;
        return "? " + error.text();
    }
}

int LineCapacity(const c3318m200& doc, int line)
{
    if (line == 0)
        return 0; // without reading the document
    return LineCapacity(doc.DispFormat, line);
}

} // namespace km391
