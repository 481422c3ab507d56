// Message records from files and from the unit: arbitrary 48-character texts through the
// record decoder and the hexadecimal conversions; and arbitrary text forms through the encoder
// (the input up to its first line feed as the text, the rest as the variable list), which must
// refuse them or give a record that decodes back to the same text form. Damaged input may raise
// RuntimeError; anything else (a crash, another exception, a broken invariant) is a finding.
#include "FuzzSupport.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "document/MsgCodec.h"
#include "document/VarCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace km391;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void decodeRecord(std::string_view record)
{
    std::string decoded;
    try {
        decoded = DecodeMsgRecord(record);
    } catch (const RuntimeError&) {
        return;
    }
    check(record.size() == static_cast<std::size_t>(MsgRecordDigits));
    check(decoded.size() >= static_cast<std::size_t>(MsgTextBytes));
    check((decoded.size() - MsgTextBytes) % 6 == 0);
    const std::string text = decoded.substr(0, MsgTextBytes);
    const std::string vars = decoded.substr(MsgTextBytes);
    for (std::size_t k = 0; k < vars.size(); k += 6)
        (void)VarName(vars.substr(k, 6));

    // The text form encodes into 21 bytes and decodes again to the same text.
    const std::string encoded = EncodeMsgText(text, vars);
    check(encoded.size() == static_cast<std::size_t>(MsgTextDigits));
    const std::string again = DecodeMsgRecord(std::string(record.substr(0, 6)) + encoded);
    check(again.substr(0, MsgTextBytes) == text);
    check(vars.compare(0, again.size() - MsgTextBytes, again, MsgTextBytes) == 0);

    const int length = MsgTextLength(record);
    check(length >= 0 && length <= MsgTextBytes);
    check(MsgLineChar(record).size() == 1);
}

// Any text and variable list: refused, or encoded into 21 text bytes that decode back to the text
// (padded with spaces to 21 characters) and to the variables it used, in order.
void encodeText(std::string_view text, std::string_view vars)
{
    std::string encoded;
    try {
        encoded = EncodeMsgText(text, vars);
    } catch (const RuntimeError&) {
        return;
    }
    check(encoded.size() == static_cast<std::size_t>(MsgTextDigits));
    check(text.size() <= static_cast<std::size_t>(MsgTextBytes));
    const std::string decoded = DecodeMsgRecord("303030" + encoded);  // a refusal here is a finding
    std::string padded(text);
    padded.resize(MsgTextBytes, ' ');
    check(decoded.substr(0, MsgTextBytes) == padded);
    // The record holds the descriptors' bytes; its digits are upper case whatever the list's were.
    const std::string used = decoded.substr(MsgTextBytes);
    check(UCase(vars.substr(0, used.size())) == used);
}

// Messages as the editor makes them: one per kind and width of variable in the catalogue, each as a
// record and as its text form and variable list; the worked example and the fixed records.
fuzz::Seeds Seeds()
{
    fuzz::Seeds seeds = {
        {"example", "313031496E7075747320023730202020200000000000000000"},
        {"blank", BlankMsgRecord()},
        {"deleted-password", deletedPasswordMsgRecord()},
        {"example-text", "Inputs " + std::string(7, VarMarkChar) + "\n023730"},
    };
    std::string seen;
    for (const VarCatalogueEntry& v : VarCatalogue())
        for (const char marker : {VarMarkerViewOnly, VarMarkerViewEdit}) {
            const std::string kind = std::string(v.bit ? "bit" : marker == VarMarkerViewOnly ? "view" : "edit") +
                                     "-" + std::to_string(v.width);
            if (seen.find("|" + kind + "|") != std::string::npos)
                continue;
            seen += "|" + kind + "|";
            const std::string descriptor = v.descriptor(marker);
            std::string text(static_cast<std::size_t>(v.width), VarMarkChar);
            if (text.size() + 5 <= static_cast<std::size_t>(MsgTextBytes))
                text = "Val " + text + "!";
            seeds.emplace_back(kind + "-text", text + "\n" + descriptor);
            seeds.emplace_back(kind + "-record", "313031" + EncodeMsgText(text, descriptor));
        }
    return seeds;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::WriteSeedsIfAsked(Seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view record = input.substr(0, MsgRecordDigits);

    decodeRecord(record);
    // The same bytes as a well-formed record, so the decoder itself is reached every time.
    decodeRecord(TextToHex(input.substr(0, MsgRecordDigits / 2)));

    try {
        const std::string text = HexToText(input);
        check(text.size() == (size < 2 ? 0 : size / 2));
        check(TextToHex(text).size() == text.size() * 2);
    } catch (const RuntimeError&) {
    }

    const std::string hex = TextToHex(input);
    check(hex.size() == size * 2);
    check(HexToText(hex) == input);

    const std::size_t split = input.find('\n');
    encodeText(input.substr(0, split), split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

    (void)VarWidth(input.substr(0, 6));
    (void)VarName(input.substr(0, 6));
    return 0;
}
