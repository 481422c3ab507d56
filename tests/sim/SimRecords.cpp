/*
 * Holds the simulated unit's record formats and builds the memory image the unit starts from. The
 * unit looks a format up by its load or query mnemonic, checks a record against it and keeps the
 * record under the query mnemonic and index. The image is put together by hand, so each record's
 * length has to agree with its format.
 */
#include "sim/SimRecords.h"

#include "base/Hex.h"

#include <cstdio>

namespace km391::sim {
namespace {

std::string Zeros(std::size_t n)
{
    return std::string(n, '0');
}

std::string IndexText(int index, int width)
{
    // Pads with zeros: index 7 at width 2 gives "07".
    char buf[8];
    std::snprintf(buf, sizeof buf, "%0*d", width, index);
    return buf;
}

std::string ValidateCommSettings(std::string_view r)
{
    // Baud 0-4, parity 0-2, handshake + 4 x terminating character, register edit 0-2, RS-485 baud and
    // parity, RTU address 000-247.
    auto digit = [&](std::size_t i) { return r[i] - '0'; };
    // Expects nine digits, which the unit has checked before it calls a validator; std::stoi would
    // throw on anything else. "000000248" is refused with "16", as its address 248 is above 247.
    const bool ok = digit(0) <= 4 && digit(1) <= 2 && std::string_view("012456").find(r[2]) != std::string_view::npos &&
                    digit(3) <= 2 && digit(4) <= 4 && digit(5) <= 2 && std::stoi(std::string(r.substr(6, 3))) <= 247;
    return ok ? "" : "16";
}

std::vector<SimRecordFormat> MakeFormats()
{
    std::vector<SimRecordFormat> f;
    f.push_back({"LCM", "QCM", 9, 0, 0, false, RecordChars::Digits, &ValidateCommSettings});
    f.push_back({"LMP", "QMP", 57, 0, 0, true, RecordChars::Any, {}});
    f.push_back({"LHP", "QHP", 60, 0, 0, false, RecordChars::Hex, {}});
    f.push_back({"LOT", "QOT", 38, 0, 0, false, RecordChars::Hex, {}});
    f.push_back({"LAO", "QAO", 68, 0, 0, false, RecordChars::Digits, {}});
    f.push_back({"LIN", "QIN", 84, 0, 0, false, RecordChars::Hex, {}});
    // The length counts the index: 2 digits and 21 data bytes make 23.
    f.push_back({"LRG", "QRG", 23, 2, 99, true, RecordChars::Any, {}});
    f.push_back({"LLA", "QLA", 32, 0, 0, false, RecordChars::Digits, {}});
    f.push_back({"LLC", "QLC", 32, 0, 0, false, RecordChars::Digits, {}});
    f.push_back({"LLR", "QLR", 80, 0, 0, false, RecordChars::Hex, {}});
    f.push_back({"LLT", "QLT", 48, 0, 0, false, RecordChars::Digits, {}});
    f.push_back({"LMS", "QMS", 26, 2, 40, true, RecordChars::Any, {}});
    f.push_back({"LPS", "QPS", 74, 1, 9, false, RecordChars::Digits, {}});
    // With an empty load mnemonic FindFormatByLoad passes this one over, so the unit reports it
    // but takes no load of it.
    f.push_back({"", "QLV", 139, 0, 0, false, RecordChars::Hex, {}});
    return f;
}

// The document's factory message records, as 48 hexadecimal digits, by slot (0 the password
// message, 1-16 ladder messages, 17-40 run messages).
std::string FactoryMessageHex(int slot)
{
    // Filled up to 48 digits, here 6 and 42, so that each message comes to 24 bytes; with the two
    // index digits in front that is the 26 of the "LMS" format.
    const std::string blank = "303030" + Zeros(42);
    switch (slot) {
    case 0: return "303030456E7465722050726F6772616D204D6F6465202020";
    case 17: return "31303102373020202020" + Zeros(28);
    case 18: return "3230310236302020202043504D" + Zeros(22);
    case 19: return "3330311B393020202020201B3931201B3932202020202020";
    case 20: return "343031496E70757473200243322020202020202020024333";
    case 21: return "343031494E31312002313025202020494E31322002313125";
    case 22: return "343031494E31332002313225202020494E31342002313325";
    default: return blank;
    }
}

std::string MessageBytes(int slot)
{
    std::string bytes = HexToBytes(FactoryMessageHex(slot));
    // The cast is needed where char is signed: the byte 0x81 would then be negative and would not
    // compare equal.
    for (auto& c : bytes)
        if (static_cast<unsigned char>(c) == 0x81)
            c = '\x7F';  // the unit's block character
    return bytes;
}

std::string IdleStatus()
{
    // Bit groups (46), day "1", time "0000", analog inputs (12), counters (32), timers (32), the later
    // firmware's screen, parameter-set and N bits (12).
    return Zeros(46) + "1" + "0000" + Zeros(12) + Zeros(32) + Zeros(32) + Zeros(12);
}

} // namespace

const std::vector<SimRecordFormat>& SimRecordFormats()
{
    // Built at the first call and unchanged until the program ends, so the pointers the two
    // lookups return stay valid.
    static const std::vector<SimRecordFormat> formats = MakeFormats();
    return formats;
}

const SimRecordFormat* FindFormatByLoad(std::string_view mnemonic)
{
    for (const auto& f : SimRecordFormats())
        if (!f.load.empty() && f.load == mnemonic)
            return &f;
    return nullptr;
}

const SimRecordFormat* FindFormatByQuery(std::string_view mnemonic)
{
    for (const auto& f : SimRecordFormats())
        if (f.query == mnemonic)
            return &f;
    return nullptr;
}

std::string HexToBytes(std::string_view hex)
{
    // A character that is no hexadecimal digit counts as 0.
    auto value = [](char c) { return HexDigitValue(c) < 0 ? 0 : HexDigitValue(c); };
    std::string out;
    // Takes two digits at a time and drops an odd one at the end: "41F" gives the single byte
    // 0x41.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(value(hex[i]) * 16 + value(hex[i + 1]));
    return out;
}

std::string IdentificationData(std::string_view series, std::string_view type, std::string_view model,
                               std::string_view firmware)
{
    return std::string(series) + "-" + std::string(type) + std::string(model) + "-" + std::string(firmware);
}

std::string DefaultIdentificationData()
{
    return IdentificationData("ZTR", "C", "01", "020");
}

MemoryImage FactoryMemoryImage()
{
    MemoryImage image;
    image["QCM"] = Zeros(9);
    // Main counter, rate, general and parameter-set settings; the password is "418273".
    image["QMP"] = "013218010000099999940260000100050" + std::string("418273") + "044100811000ON OFF";
    image["QHP"] = Zeros(60);
    image["QOT"] = "00" + std::string("0100010001000100010001000100") + "0100" + "0100";
    // One block has 33 digits, so two of them after the leading "44" fill the 68 of "QAO".
    const std::string analogBlock = "100" "000" "050" "0000" "0000" + Zeros(8) + "99999999";
    image["QAO"] = "44" + analogBlock + analogBlock;
    image["QIN"] = Zeros(84);
    // The data are 21 zero bytes, not the digit '0' as in most of the other records.
    for (int r = 0; r <= 99; ++r)
        image["QRG" + IndexText(r, 2)] = IndexText(r, 2) + std::string(21, '\0');
    image["QLA"] = Zeros(32);
    image["QLC"] = Zeros(32);
    image["QLR"] = Zeros(80);
    image["QLT"] = Zeros(48);
    for (int s = 0; s <= 40; ++s)
        image["QMS" + IndexText(s, 2)] = IndexText(s, 2) + MessageBytes(s);
    // The parts add up to 73 digits, and the index digit in front makes the 74 of "QPS".
    const std::string paraSet = Zeros(6) + Zeros(30) + Zeros(6) + Zeros(5) + Zeros(5) + "99999" + Zeros(8) + Zeros(8);
    for (int p = 0; p <= 9; ++p)
        image["QPS" + IndexText(p, 1)] = IndexText(p, 1) + paraSet;
    image["QLV"] = IdleStatus();
    // Has no entry in the format table: the unit answers this query by name, and setIdentity
    // replaces the record.
    image["QDV"] = DefaultIdentificationData();
    return image;
}

} // namespace km391::sim
