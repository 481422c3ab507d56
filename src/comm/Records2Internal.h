#pragma once
// Private helpers of the record codecs in RecordsOutputs, RecordsLadderFunctions, RecordsRung,
// RecordsMessages and RecordsParaSets. Not part of any public interface: include it only from those
// .cpp files.
#include "comm/CommFrame.h"
#include "comm/CommReply.h"
#include "comm/RecordsResult.h"

#include <optional>
#include <string>
#include <string_view>

namespace km391::records2 {

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool AllDigits(std::string_view text)
{
    for (const char c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

// The value of a text made only of decimal digits (at most four), nothing for any other text.
inline std::optional<int> DigitsValue(std::string_view text)
{
    if (text.empty() || text.size() > 4 || !AllDigits(text))
        return std::nullopt;
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

// A setting's value as it is quoted in a refusal: printable bytes as they are, others as <hh>.
inline std::string Quoted(std::string_view value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : value) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            out += '<';
            out += digits[b >> 4];
            out += digits[b & 0xF];
            out += '>';
        }
    }
    out += '"';
    return out;
}

// "<setting> holds "<value>"; it must be <requirement>."
inline std::string Refusal(std::string_view setting, std::string_view value, std::string_view requirement)
{
    std::string text(setting);
    text += " holds ";
    text += Quoted(value);
    text += "; it must be ";
    text += requirement;
    text += '.';
    return text;
}

// The refusal for a field that is not exactly `width` decimal digits, or "" when it is.
inline std::string CheckDigits(std::string_view setting, std::string_view value, std::size_t width)
{
    if (value.size() == width && AllDigits(value))
        return {};
    return Refusal(setting, value, std::to_string(width) + (width == 1 ? " digit" : " digits"));
}

// The refusal for a one-character code outside `first`..`last`, or "" when it is one of them.
inline std::string CheckCode(std::string_view setting, std::string_view value, char first, char last)
{
    if (value.size() == 1 && value[0] >= first && value[0] <= last)
        return {};
    return Refusal(setting, value, std::string(1, first) + " to " + std::string(1, last));
}

// Takes the record out of a reply: the reply must be an acknowledgement whose data is exactly
// `length` characters. Escaped records come back restored. On failure `failure` says why.
inline std::optional<std::string> TakeRecord(std::string_view reply, std::size_t length, bool escaped,
                                             std::string_view what, RecordDecodeResult& failure)
{
    if (!IsAcknowledgement(reply)) {
        failure = RecordDecodeResult::Failed(std::string("the reply to the ") + std::string(what) +
                                             " query is no acknowledgement");
        return std::nullopt;
    }
    const std::string_view data = AcknowledgementData(reply);
    if (data.size() != length) {
        failure = RecordDecodeResult::Failed(std::string("the ") + std::string(what) + " record holds " +
                                             std::to_string(data.size()) + " characters instead of " +
                                             std::to_string(length));
        return std::nullopt;
    }
    return escaped ? UnescapeCommData(data) : std::string(data);
}

inline std::string TwoDigits(int value)
{
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

} // namespace km391::records2
