#include "comm/RecordSupport.h"

#include "comm/CommReply.h"
#include "document/LadderCodec.h"

namespace km391::record {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

char HexChar(int value)
{
    return "0123456789ABCDEF"[value & 15];
}

bool HexBit(char c, int mask)
{
    return HexBitSet(std::string_view(&c, 1), mask);
}

std::optional<std::string_view> RecordData(std::string_view reply)
{
    if (reply.empty())
        return std::nullopt;
    if (IsAcknowledgement(reply))
        return AcknowledgementData(reply);
    return reply.substr(1);
}

std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127)
            out += "<" + std::to_string(u) + ">";
        else
            out += c;
    }
    out += '"';
    return out;
}

RecordDecodeResult RecordReader::fail(std::string_view member, int pos, std::string_view reason)
{
    if (m_result.ok())
        m_result = RecordDecodeResult::Failure(std::string(member) + " at position " + std::to_string(pos) + ": " +
                                               std::string(reason));
    return m_result;
}

std::optional<int> RecordReader::decimal(int pos, std::string_view member, int lo, int hi)
{
    if (!has(pos)) {
        fail(member, pos, "missing");
        return std::nullopt;
    }
    const char c = at(pos);
    if (c < '0' || c > '9') {
        fail(member, pos, Quoted(std::string_view(&c, 1)) + " is no decimal digit");
        return std::nullopt;
    }
    const int value = c - '0';
    if (value < lo || value > hi) {
        fail(member, pos, std::to_string(value) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> RecordReader::field(int pos, int width, std::string_view member, FieldKind kind)
{
    if (!has(pos + width - 1)) {
        fail(member, pos, "fewer than " + std::to_string(width) + " characters");
        return std::nullopt;
    }
    std::string text(m_data.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(width)));
    for (char c : text) {
        if (kind == FieldKind::Digits && (c < '0' || c > '9')) {
            fail(member, pos, Quoted(text) + " is not " + std::to_string(width) + " decimal digits");
            return std::nullopt;
        }
        if (kind == FieldKind::Printable && static_cast<unsigned char>(c) < 32) {
            fail(member, pos, Quoted(text) + " holds a control character");
            return std::nullopt;
        }
    }
    return text;
}

namespace {

std::string Head(std::string_view label, std::string_view member)
{
    return "Cannot send " + std::string(label) + " (" + std::string(member) + "): it holds ";
}

std::string Padded(long value, int width)
{
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

} // namespace

RangeCheck& RangeCheck::fail(std::string_view label, std::string_view member, std::string problem)
{
    if (m_problem.empty())
        m_problem = Head(label, member) + problem;
    return *this;
}

RangeCheck& RangeCheck::byte(std::string_view label, std::string_view member, int value, int lo, int hi)
{
    if (value < lo || value > hi)
        fail(label, member,
             std::to_string(value) + "; the unit accepts " + std::to_string(lo) + " to " + std::to_string(hi) + ".");
    return *this;
}

RangeCheck& RangeCheck::digits(std::string_view label, std::string_view member, std::string_view text, int width,
                               long lo, long hi)
{
    bool good = static_cast<int>(text.size()) == width;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            good = false;
            break;
        }
        value = value * 10 + (c - '0');
    }
    if (good && hi >= 0 && (value < lo || value > hi))
        good = false;
    if (!good) {
        std::string accepts = std::to_string(width) + " decimal digits";
        if (hi >= 0)
            accepts += " from " + Padded(lo, width) + " to " + Padded(hi, width);
        fail(label, member, Quoted(text) + "; the unit accepts " + accepts + ".");
    }
    return *this;
}

RangeCheck& RangeCheck::text(std::string_view label, std::string_view member, std::string_view text, int width)
{
    bool good = static_cast<int>(text.size()) == width;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 32)
            good = false;
    }
    if (!good)
        fail(label, member,
             Quoted(text) + "; the unit accepts " + std::to_string(width) + " characters without control characters.");
    return *this;
}

} // namespace km391::record
