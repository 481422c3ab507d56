/*
 * Translates the unit's serial port settings between the document and a record of nine digits.
 * Encoding passes the settings through one RangeCheck and builds the command in a callback handed
 * to it. Decoding reads the same positions through a RecordReader and touches the document only
 * after the last check. Both directions rely on the same layout, so a changed position or range
 * must be changed in both.
 */
#include "comm/RecordsCommSettings.h"

namespace km391 {

using record::RangeCheck;
using record::RecordReader;

RecordEncodeResult EncodeCommSettings(const c3318m200& doc)
{
    using record::Label;
    using record::place::InFrame;
    const std::string_view general = record::place::General;
    RangeCheck check;
    // Both ports have a Baud and a Parity label, so each group gets its own frame to tell them
    // apart.
    check.in(InFrame("RS-232 Programming/Printing", general))
        .byte(Label("Baud"), doc.RS232Baud, 0, 4)
        .byte(Label("Parity"), doc.RS232Parity, 0, 2)
        .in(InFrame("RS-232 Printing Only", general))
        .byte(Label("Handshaking"), doc.RS232Handshake, 0, 2)
        .byte(Label("Terminating Character"), doc.RS232TermChar, 0, 1)
        .in(InFrame("RS-485", general))
        .byte(Label("Modbus Reg. Edit"), doc.RS485RTUWrite, 0, 2)
        .byte(Label("Baud"), doc.RS485Baud, 0, 4)
        .byte(Label("Parity"), doc.RS485Parity, 0, 2)
        .digits(Label("Modbus RTU Addr."), doc.RS485RTUAddr, 3, 0, 247);
    return check.encode([&doc] {
        std::string command(CommSettingsLoad);
        command += static_cast<char>('0' + doc.RS232Baud);
        command += static_cast<char>('0' + doc.RS232Parity);
        // Two settings share this character: handshake 2 with terminating character 1 gives 2 + 4
        // * 1 = 6, the largest sum the ranges allow, so it stays one digit.
        command += static_cast<char>('0' + doc.RS232Handshake + 4 * doc.RS232TermChar);
        command += static_cast<char>('0' + doc.RS485RTUWrite);
        command += static_cast<char>('0' + doc.RS485Baud);
        command += static_cast<char>('0' + doc.RS485Parity);
        command += doc.RS485RTUAddr;
        return command;
    });
}

RecordDecodeResult DecodeCommSettings(c3318m200& doc, std::string_view reply)
{
    const auto data = record::RecordData(reply);
    if (!data)
        return RecordDecodeResult::Failed("empty reply");
    RecordReader r(*data);

    // Everything is read and checked before anything is stored.
    const auto baud232 = r.decimal(1, "RS232Baud", 0, 4);
    // Each read runs only if the one before it succeeded; after a bad field the later ones stay
    // empty.
    const auto parity232 = baud232 ? r.decimal(2, "RS232Parity", 0, 2) : std::nullopt;
    const char c3 = r.at(3);
    const bool termCode = (c3 >= '0' && c3 <= '2') || (c3 >= '4' && c3 <= '6');
    const auto write485 = parity232 ? r.decimal(4, "RS485RTUWrite", 0, 2) : std::nullopt;
    const auto baud485 = write485 ? r.decimal(5, "RS485Baud", 0, 4) : std::nullopt;
    const auto parity485 = baud485 ? r.decimal(6, "RS485Parity", 0, 2) : std::nullopt;
    const auto address = parity485 ? r.field(7, 3, "RS485RTUAddr", record::FieldKind::Digits) : std::nullopt;
    // Three digits can also spell 248 to 999, so the upper limit needs its own check.
    if (address && record::DigitsValue(*address).value_or(0) > 247)
        r.fail("RS485RTUAddr", 7, *address + " is outside 000 to 247");
    // The dereferences below depend on this return, because a failed read leaves its optional
    // empty.
    if (r.result().failed())
        return r.result();

    doc.RS232Baud = static_cast<std::uint8_t>(*baud232);
    doc.RS232Parity = static_cast<std::uint8_t>(*parity232);
    if (termCode) {
        const int code = c3 - '0';
        // Code 6 splits into 6 & 3 = 2 for the handshake and 6 >> 2 = 1 for the terminating
        // character.
        doc.RS232Handshake = static_cast<std::uint8_t>(code & 3);
        doc.RS232TermChar = static_cast<std::uint8_t>(code >> 2);
    }
    doc.RS485RTUWrite = static_cast<std::uint8_t>(*write485);
    doc.RS485Baud = static_cast<std::uint8_t>(*baud485);
    doc.RS485Parity = static_cast<std::uint8_t>(*parity485);
    doc.RS485RTUAddr = *address;
    return RecordDecodeResult::Ok();
}

} // namespace km391
