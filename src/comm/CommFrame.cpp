#include "comm/CommFrame.h"

#include <algorithm>

namespace km391 {

std::string FrameChecksum(std::string_view span)
{
    unsigned sum = 0;
    for (const char c : span)
        sum += static_cast<unsigned char>(c);
    sum &= 0xFFu;
    static constexpr char digits[] = "0123456789ABCDEF";
    return std::string{digits[sum >> 4], digits[sum & 0xFu]};
}

std::string CalcChecksum(std::string_view text, long lastPos, long firstPos)
{
    if (firstPos < 1)
        firstPos = 1;
    if (lastPos > static_cast<long>(text.size()))
        lastPos = static_cast<long>(text.size());
    if (lastPos < firstPos)
        return FrameChecksum({});
    return FrameChecksum(text.substr(static_cast<std::size_t>(firstPos - 1),
                                     static_cast<std::size_t>(lastPos - firstPos + 1)));
}

std::string BuildCommFrame(std::string_view serialAddress, std::string_view command)
{
    std::string frame;
    frame.reserve(serialAddress.size() + command.size() + 4);
    frame += CommFrameStart;
    frame += serialAddress;
    frame += command;
    frame += FrameChecksum(std::string_view(frame).substr(1));
    frame += CommCR;
    return frame;
}

namespace {
constexpr std::size_t FrameHead = 3;  // ">" and the address
constexpr std::size_t FrameTail = 3;  // the checksum and the CR
} // namespace

std::string_view CommandOf(std::string_view frameOrCommand)
{
    if (frameOrCommand.empty() || frameOrCommand.front() != CommFrameStart)
        return frameOrCommand;
    frameOrCommand.remove_prefix(std::min(FrameHead, frameOrCommand.size()));
    if (!frameOrCommand.empty() && frameOrCommand.back() == CommCR)
        frameOrCommand.remove_suffix(std::min(FrameTail, frameOrCommand.size()));
    return frameOrCommand;
}

std::string_view ChecksumOf(std::string_view frame)
{
    if (frame.size() < FrameHead + FrameTail || frame.front() != CommFrameStart || frame.back() != CommCR)
        return {};
    return frame.substr(frame.size() - FrameTail, FrameTail - 1);
}

std::string EscapeCommData(std::string_view text)
{
    std::string out(text);
    for (auto& c : out) {
        if (c == '.')
            c = CommEscapedPoint;
        else if (c == '>')
            c = CommEscapedGreater;
    }
    return out;
}

std::string UnescapeCommData(std::string_view text)
{
    std::string out(text);
    for (auto& c : out) {
        if (c == CommEscapedPoint)
            c = '.';
        else if (c == CommEscapedGreater)
            c = '>';
    }
    return out;
}

} // namespace km391
