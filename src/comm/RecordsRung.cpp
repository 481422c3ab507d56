/*
 * Carries one ladder rung between the document's cells and its record. Each cell has three codes,
 * held in the document as two hexadecimal digits and in the record as one byte. OrderOf gives
 * their sequence for a column and CodeByte decides which codes are allowed, and encoder and
 * decoder share both. The decoder checks every code before it stores the first cell, and it takes
 * the rung number from the record.
 */
#include "comm/RecordsRung.h"

#include "comm/CommFrame.h"
#include "comm/RecordSupport.h"
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "document/MsgCodec.h"
#include "document/c3318m200.h"

#include <array>

namespace km391 {

using record::TakeRecord;

namespace {

// Two index digits and three codes for each of the seven columns make the 23 characters of
// LDRungRecordLength.
constexpr int Columns = c3318m200::LadderColumns;
constexpr int Rungs = c3318m200::LadderRungs;

// The order of a column's three codes in the record.
constexpr std::array<int, 3> ContactOrder = {AttrLetterCode, AttrNumberCode, AttrWireCode};
// The coil column sends first the code that the contact columns send last.
constexpr std::array<int, 3> CoilOrder = {AttrWireCode, AttrLetterCode, AttrNumberCode};

const std::array<int, 3>& OrderOf(int column)
{
    return column == Columns ? CoilOrder : ContactOrder;
}

const char* CodeName(int column, int attr)
{
    switch (attr) {
    case AttrLetterCode:
        return "Letter Code";
    case AttrNumberCode:
        return "Number Code";
    default:
        // The same attribute is the wire code of a contact and the modifier code of the coil, so a
        // refusal names it by column.
        return column == Columns ? "Modifier Code" : "Wire Code";
    }
}

// The byte of a cell code, or -1 for a code outside the cell model ("00", "20"-"7F").
int CodeByte(std::string_view code)
{
    if (code.size() != 2)
        return -1;
    const int high = record::HexValue(code[0]);
    const int low = record::HexValue(code[1]);
    if (high < 0 || low < 0)
        return -1;
    const int value = high * 16 + low;
    // "41" gives 4 * 16 + 1 = 65 and passes; "1F" gives 31 and is turned down. Zero is a valid
    // code, so callers must test for a negative result.
    return value == 0 || (value >= 0x20 && value <= 0x7F) ? value : -1;
}

std::string RungOutOfRange(int rung)
{
    return "Rung " + std::to_string(rung) + " does not exist; the rungs are 1 to 100.";
}

} // namespace

RecordEncodeResult LDRungQuery(int rung)
{
    if (rung < 1 || rung > Rungs)
        return RecordEncodeResult::Refused(RungOutOfRange(rung));
    // Counting from 0 keeps rung 100 within two digits, as "99".
    return RecordEncodeResult::Encoded("QRG" + record::ZeroPadded(rung - 1, 2));
}

RecordEncodeResult EncodeLDRung(const c3318m200& doc, int rung)
{
    if (rung < 1 || rung > Rungs)
        return RecordEncodeResult::Refused(RungOutOfRange(rung));
    std::string data = record::ZeroPadded(rung - 1, 2);
    data.reserve(LDRungRecordLength);
    for (int column = 1; column <= Columns; ++column) {
        for (const int attr : OrderOf(column)) {
            const std::string code = doc.Elements(column, rung, attr);
            const int byte = CodeByte(code);
            if (byte < 0)
                return RecordEncodeResult::Refused(
                    record::Refusal("Rung " + std::to_string(rung) + " column " + std::to_string(column) + " " +
                                        CodeName(column, attr),
                                    record::Quoted(code), "two hexadecimal digits, 00 or 20 to 7F",
                                    record::place::LadderDiagram));
            // Code "00" adds a NUL character, so the data must be handled by its length and not as
            // a C string.
            data += static_cast<char>(byte);
        }
    }
    // Escaping comes last and leaves the mnemonic out. It is needed because a cell code can be a
    // reserved character: "2E" becomes the byte ".".
    return RecordEncodeResult::Encoded("LRG" + EscapeCommData(data));
}

RecordDecodeResult DecodeLDRung(c3318m200& doc, std::string_view Reply)
{
    RecordDecodeResult failure;
    const auto data = TakeRecord(Reply, LDRungRecordLength, true, "rung", failure);
    if (!data)
        return failure;
    const std::string_view r = *data;
    const auto index = record::DigitsValue(r.substr(0, 2));
    if (!index)
        return RecordDecodeResult::Failed("the rung index " + record::Quoted(r.substr(0, 2)) +
                                          " is not two decimal digits");
    // Two digits give 0 to 99, hence rungs 1 to 100, so no further range test is needed.
    const int rung = *index + 1;
    // Every cell code must be one the cell model knows before any is stored.
    for (std::size_t at = 2; at < r.size(); ++at)
        if (CodeByte(TextToHex(r.substr(at, 1))) < 0)
            return RecordDecodeResult::Failed("rung " + std::to_string(rung) + " holds the cell code " +
                                              TextToHex(r.substr(at, 1)) + " at " + std::to_string(at + 1) +
                                              ", outside 00 and 20 to 7F");
    std::size_t pos = 2;
    for (int column = 1; column <= Columns; ++column) {
        // Collected by attribute because the record's order differs between contacts and coil,
        // while StoreCellCodes takes wire, letter and number in a fixed order. pos runs on across
        // the columns, three bytes for each.
        std::array<std::string, 10> codes{};  // by attribute
        for (const int attr : OrderOf(column))
            codes[static_cast<std::size_t>(attr)] = TextToHex(r.substr(pos++, 1));
        StoreCellCodes(doc, column, rung, codes[AttrWireCode], codes[AttrLetterCode], codes[AttrNumberCode]);
    }
    return RecordDecodeResult::Ok();
}

} // namespace km391
