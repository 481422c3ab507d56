#include "comm/RecordsRung.h"

#include "comm/Records2Internal.h"
#include "document/MsgCodec.h"
#include "document/c3318m200.h"

#include <array>

namespace km391 {

using namespace records2;

namespace {

// Cell attributes.
enum CellAttr {
    AttrLetter = 1,
    AttrNumber = 2,
    AttrWireCode = 3,
    AttrLetterCode = 4,
    AttrNumberCode = 5,
    AttrSymbol = 6,
    AttrTypeName = 7,
    AttrWireName = 9,
};

constexpr int Columns = c3318m200::LadderColumns;
constexpr int Rungs = c3318m200::LadderRungs;

// The order of a column's three codes in the record.
constexpr std::array<int, 3> ContactOrder = {AttrLetterCode, AttrNumberCode, AttrWireCode};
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
        return column == Columns ? "Modifier Code" : "Wire Code";
    }
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The byte of a cell code, or -1 for a code outside the cell model ("00", "20"-"7F").
int CodeByte(std::string_view code)
{
    if (code.size() != 2)
        return -1;
    const int high = HexDigitValue(code[0]);
    const int low = HexDigitValue(code[1]);
    if (high < 0 || low < 0)
        return -1;
    const int value = high * 16 + low;
    return value == 0 || (value >= 0x20 && value <= 0x7F) ? value : -1;
}

std::string RungOutOfRange(int rung)
{
    return "Rung " + std::to_string(rung) + " does not exist; the rungs are 1 to 100.";
}

// ---- Cell derivations. Private stand-ins until the document's ladder cell codecs are available. ----

std::string UpperCode(std::string_view code)
{
    std::string out(code);
    for (auto& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

constexpr const char* LetterByLowDigit = "ABCDHIKLMPRTUXSN";

std::string DecodeLetter(std::string_view code)
{
    const std::string c = UpperCode(code);
    if (c == "20" || c == "25")
        return "-";
    if (c.size() == 2 && (c[0] == '4' || c[0] == '5')) {
        const int low = HexDigitValue(c[1]);
        if (low >= 0)
            return std::string(1, LetterByLowDigit[low]);
    }
    return {};
}

std::string DecodeNumber(std::string_view code)
{
    const std::string c = UpperCode(code);
    if (c == "20" || c == "25")
        return "-";
    if (c.size() == 2 && (c[0] == '6' || c[0] == '7')) {
        const int low = HexDigitValue(c[1]);
        const int value = (c[0] == '6' ? 0 : 16) + low;
        if (low >= 0 && value <= 19)
            return std::to_string(value);
    }
    return {};
}

std::string DecodeTypeName(std::string_view code)
{
    static const char* const names[16] = {"Comparator", "Button", "Counter", "Display", "HSC", "Input",
                                          "Output", "HSC Latch", "Memory", "Print", "RTC", "Timer",
                                          "HSC Unlatch", "HSC", "Screen", "Memory"};
    const std::string c = UpperCode(code);
    if (c.size() == 2 && (c[0] == '4' || c[0] == '5')) {
        const int low = HexDigitValue(c[1]);
        if (low >= 0)
            return names[low];
    }
    return {};
}

std::string DecodeSymbol(std::string_view code, int column)
{
    if (column < 1 || column > Columns || code.empty())
        return {};
    const std::string c = UpperCode(code);
    switch (c[0]) {
    case '2':
        return c == "20" ? "WireSpace" : c == "25" ? "WireLR" : "";
    case '4':
        return column == Columns ? "Coil NO" : "Contact NO";
    case '5':
        return column == Columns ? "" : "Contact NC";
    default:
        return {};
    }
}

std::string DecodeWireName(int column, std::string_view letterCode, std::string_view wireCode)
{
    static const char* const wires[16] = {"WireSpace", "WireL",   "WireU",   "WireLU",   "WireR",   "WireLR",
                                          "WireUR",    "WireLUR", "WireD",   "WireLD",   "WireUD",  "WireLUD",
                                          "WireRD",    "WireLRD", "WireURD", "WireLURD"};
    const std::string lc = UpperCode(letterCode);
    const std::string wc = UpperCode(wireCode);
    if (column >= 1 && column < Columns) {
        if (wc.size() == 2 && wc[0] == '2' && HexDigitValue(wc[1]) >= 0)
            return wires[HexDigitValue(wc[1])];
        return {};
    }
    if (column != Columns)
        return {};
    if (lc == "42" || lc == "52")
        return wc == "42" ? "Pin: Count In" : wc == "43" ? "Pin: Direction" : wc == "4A" ? "Pin: Reset" : "";
    if (lc == "4B" || lc == "5B")
        return wc == "4B" ? "Pin: Trigger" : wc == "4A" ? "Pin: Reset" : "";
    if (wc == "20")
        return "WireSpace";
    if (wc == "34")
        return "Mod: Normal";
    if (wc == "35")
        return "Mod: Edge Toggle";
    if (wc == "4A")
        return "Mod: Reset";
    if (wc == "4E")
        return "Mod: Set";
    return {};
}

} // namespace

RecordCommand LDRungQuery(int rung)
{
    if (rung < 1 || rung > Rungs)
        return RecordCommand::Refuse(RungOutOfRange(rung));
    return RecordCommand::Make("QRG" + TwoDigits(rung - 1));
}

RecordCommand EncodeLDRung(const c3318m200& doc, int rung)
{
    if (rung < 1 || rung > Rungs)
        return RecordCommand::Refuse(RungOutOfRange(rung));
    std::string data = TwoDigits(rung - 1);
    data.reserve(LDRungRecordLength);
    for (int column = 1; column <= Columns; ++column) {
        for (const int attr : OrderOf(column)) {
            const std::string code = doc.Elements(column, rung, attr);
            const int byte = CodeByte(code);
            if (byte < 0)
                return RecordCommand::Refuse(Refusal("Rung " + std::to_string(rung) + " column " +
                                                         std::to_string(column) + " " + CodeName(column, attr),
                                                     code, "two hexadecimal digits, 00 or 20 to 7F"));
            data += static_cast<char>(byte);
        }
    }
    return RecordCommand::Make("LRG" + EscapeCommData(data));
}

RecordDecodeResult DecodeLDRung(c3318m200& doc, std::string_view Reply)
{
    RecordDecodeResult failure;
    const auto record = TakeRecord(Reply, LDRungRecordLength, true, "rung", failure);
    if (!record)
        return failure;
    const std::string_view r = *record;
    const auto index = DigitsValue(r.substr(0, 2));
    if (!index)
        return RecordDecodeResult::Failed("the rung index " + Quoted(r.substr(0, 2)) +
                                          " is not two decimal digits");
    const int rung = *index + 1;
    std::size_t pos = 2;
    for (int column = 1; column <= Columns; ++column) {
        std::array<std::string, 10> codes{};  // by attribute
        for (const int attr : OrderOf(column))
            codes[static_cast<std::size_t>(attr)] = TextToHex(r.substr(pos++, 1));
        const std::string& lc = codes[AttrLetterCode];
        const std::string& nc = codes[AttrNumberCode];
        const std::string& wc = codes[AttrWireCode];
        doc.SetElements(column, rung, AttrWireCode, wc);
        doc.SetElements(column, rung, AttrLetterCode, lc);
        doc.SetElements(column, rung, AttrNumberCode, nc);
        doc.SetElements(column, rung, AttrSymbol, DecodeSymbol(lc, column));
        doc.SetElements(column, rung, AttrTypeName, DecodeTypeName(lc));
        doc.SetElements(column, rung, AttrLetter, DecodeLetter(lc));
        doc.SetElements(column, rung, AttrNumber, DecodeNumber(nc));
        doc.SetElements(column, rung, AttrWireName, DecodeWireName(column, lc, wc));
    }
    return RecordDecodeResult::Stored();
}

} // namespace km391
