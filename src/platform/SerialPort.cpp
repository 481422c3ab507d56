/*
 * Parses a serial settings text into range-checked values, works out the time of one character
 * from them, and switches a port to them. Parsing finishes before the port stores anything, so a
 * refused text leaves the text and the values as they were.
 */
#include "platform/SerialPort.h"

#include "base/Strings.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace km391 {
namespace {
std::optional<int> ParseWhole(std::string_view text)
{
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "96x" is refused because ptr falls
    // short of the end.
    if (text.empty() || ec != std::errc{} || ptr != end)
        return std::nullopt;
    return value;
}
} // namespace

std::optional<SerialSettings> ParseSerialSettings(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const auto comma = text.find(',');
        // Empty parts are kept: "19200,,7,1" still gives four, and the empty parity is refused
        // below.
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    if (parts.size() != 4)
        return std::nullopt;
    SerialSettings s;
    const auto baud = ParseWhole(Trim(parts[0]));
    if (!baud || *baud < 50 || *baud > 4000000)
        return std::nullopt;
    s.baud = *baud;
    const std::string parity = UCase(Trim(parts[1]));
    if (parity.size() != 1 || std::string_view("EONMS").find(parity[0]) == std::string_view::npos)
        return std::nullopt;
    s.parity = parity[0];
    const auto dataBits = ParseWhole(Trim(parts[2]));
    if (!dataBits || *dataBits < 5 || *dataBits > 8)
        return std::nullopt;
    s.dataBits = *dataBits;
    const std::string stop = Trim(parts[3]);
    if (stop == "1")
        s.stopBits = 1;
    else if (stop == "2")
        s.stopBits = 2;
    else if (stop == "1.5")
        s.stopBits = 3;
    else
        return std::nullopt;
    return s;
}

std::chrono::nanoseconds CharacterTime(const SerialSettings& settings)
{
    const int stopBits = settings.stopBits == 1 ? 1 : 2;
    const int bits = 1 + settings.dataBits + (settings.parity == 'N' ? 0 : 1) + stopBits;
    // With 19200,E,7,1 the sum is 1+7+1+1 = 10 bits, giving 520833 ns, rounded down. The product
    // needs 64 bits, and max prevents a division by zero for settings that were not parsed.
    return std::chrono::nanoseconds(static_cast<long long>(bits) * 1'000'000'000LL / std::max(settings.baud, 1));
}

bool SerialPort::setSettings(const std::string& text)
{
    const auto parsed = ParseSerialSettings(text);
    if (!parsed)
        return false;
    m_settings = *parsed;
    m_settingsText = text;
    // Comes after both assignments because it takes no arguments: an override can only read the
    // new settings from the object.
    applySettings();
    return true;
}

} // namespace km391
