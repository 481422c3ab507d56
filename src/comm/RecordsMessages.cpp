/*
 * Converts one display message between the hexadecimal text the document stores and the bytes of
 * an "LMS" record. The slot number picks the document member in both directions: 0 the password
 * message, 1 to 16 a ladder message, 17 to 40 a run message. Encoding checks the slot, then the
 * stored text, then each byte, and escapes last; decoding undoes the block character swap before
 * turning the bytes back into hexadecimal, and writes to the document as its final step.
 */
#include "comm/RecordsMessages.h"

#include "base/RuntimeError.h"
#include "comm/CommFrame.h"
#include "comm/RecordSupport.h"
#include "document/MsgCodec.h"
#include "document/c3318m200.h"

namespace km391 {

using record::TakeRecord;

namespace {

constexpr char BlockCharOnTheWire = '\x7F';

std::string SlotOutOfRange(int slot)
{
    return "Message slot " + std::to_string(slot) + " does not exist; the slots are 0 to 40.";
}

std::string SlotName(int slot)
{
    if (slot == 0)
        return "Password Message";
    if (slot <= 16)
        return "Ladder Message " + std::to_string(slot);
    // Run messages are numbered from 1 again: slot 17 is "Run Message 1" and slot 40 is "Run
    // Message 24".
    return "Run Message " + std::to_string(slot - 16);
}

// A byte that the unit would not give back as it was sent.
bool Untransportable(unsigned char b)
{
    return b == '\r' || b == static_cast<unsigned char>(CommEscapedPoint) ||
           b == static_cast<unsigned char>(CommEscapedGreater) || b == 0x7F || b > MsgHighestTextByte;
}

} // namespace

RecordEncodeResult MessageQuery(int slot)
{
    if (slot < 0 || slot >= MessageSlots)
        return RecordEncodeResult::Refused(SlotOutOfRange(slot));
    return RecordEncodeResult::Encoded("QMS" + record::ZeroPadded(slot, 2));
}

RecordEncodeResult EncodeMessage(const c3318m200& doc, int slot)
{
    if (slot < 0 || slot >= MessageSlots)
        return RecordEncodeResult::Refused(SlotOutOfRange(slot));
    const std::string stored =
        slot == 0 ? doc.PasswordMsg : slot <= 16 ? doc.LD_Display(slot, 1) : doc.RunMessage(slot - 16);
    std::string bytes;
    try {
        // A stored text of another length leaves bytes empty, and so does a HexToText that throws,
        // so the one size test below refuses both.
        if (stored.size() == static_cast<std::size_t>(MsgRecordDigits))
            bytes = HexToText(stored);
    } catch (const RuntimeError&) {
        bytes.clear();
    }
    if (bytes.size() != static_cast<std::size_t>(MsgRecordDigits / 2))
        return RecordEncodeResult::Refused(
            record::Refusal(SlotName(slot), record::Quoted(stored), std::to_string(MsgRecordDigits) + " hexadecimal digits",
                            record::place::MessagesScreens));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (Untransportable(b))
            return RecordEncodeResult::Refused(SlotName(slot) + " holds the byte " + stored.substr(2 * i, 2) +
                                         " at byte " + std::to_string(i + 1) +
                                         ", which the unit cannot take; edit the message and send again.");
        // The swap comes after the test of this byte, because Untransportable turns away 0x7F: a
        // stored 0x7F is refused, while a block character is sent as 0x7F.
        if (bytes[i] == MsgBlockChar)
            bytes[i] = BlockCharOnTheWire;
    }
    return RecordEncodeResult::Encoded("LMS" + EscapeCommData(record::ZeroPadded(slot, 2) + bytes));
}

RecordDecodeResult DecodeMessage(c3318m200& doc, std::string_view Reply)
{
    RecordDecodeResult failure;
    auto data = TakeRecord(Reply, MessageSlotRecordLength, true, "message", failure);
    if (!data)
        return failure;
    const auto slot = record::DigitsValue(std::string_view(*data).substr(0, 2));
    if (!slot)
        return RecordDecodeResult::Failed("the message slot " + record::Quoted(data->substr(0, 2)) +
                                          " is not two decimal digits");
    // Two digits cannot be negative, so this upper bound is enough: 40 goes on to run message 24,
    // 41 is ignored.
    if (*slot >= MessageSlots)
        return RecordDecodeResult::Ignored("message slot " + std::to_string(*slot) +
                                           " does not exist; nothing stored");
    std::string bytes = data->substr(2);
    for (auto& c : bytes)
        if (c == BlockCharOnTheWire)
            c = MsgBlockChar;
    const std::string hex = TextToHex(bytes);
    if (*slot == 0)
        doc.PasswordMsg = hex;
    else if (*slot <= 16)
        doc.SetLD_Display(*slot, 1, hex);
    else
        doc.SetRunMessage(*slot - 16, hex);
    return RecordDecodeResult::Ok();
}

} // namespace km391
