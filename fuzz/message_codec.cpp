// Message records from files and from the unit: arbitrary 48-character texts through the
// record decoder and the hexadecimal conversions. Damaged input may raise RuntimeError;
// anything else (a crash, another exception, a broken invariant) is a finding.
#include "base/RuntimeError.h"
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

} // namespace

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

    (void)VarWidth(input.substr(0, 6));
    (void)VarName(input.substr(0, 6));
    return 0;
}
