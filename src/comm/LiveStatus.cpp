#include "comm/LiveStatus.h"

#include "comm/RecordSupport.h"

namespace km391 {

namespace {

// One bit of a plain bit group: numbers first..first+count-1, the digit of the lowest four at
// lastPos, each further four one position to the front.
bool GroupBit(std::string_view reply, int lastPos, int number, int first, int count)
{
    if (number < first || number >= first + count)
        return false;
    const int offset = number - first;
    return record::HexBit(record::CharAt(reply, lastPos - offset / 4), 1 << (offset % 4));
}

struct BitAt {
    int pos;   // position of the digit relative to the group's second digit (0) or first (-1)
    int mask;
};

// Outputs, latch and unlatch coils 1-7: bits 4, 8 of the second digit are 1, 2; bits 1, 2, 4 of the
// first digit are 3, 4, 5; bits 1, 2 of the second digit are 6, 7.
constexpr BitAt kOutputOrder[7] = {{0, 4}, {0, 8}, {-1, 1}, {-1, 2}, {-1, 4}, {0, 1}, {0, 2}};

bool OutputBit(std::string_view reply, int secondDigitPos, int number)
{
    if (number < 1 || number > 7)
        return false;
    const BitAt bit = kOutputOrder[number - 1];
    return record::HexBit(record::CharAt(reply, secondDigitPos + bit.pos), bit.mask);
}

// Numbers 8 and 9 of one digit: mask8 for 8, mask9 for 9.
bool EightNineBit(std::string_view reply, int pos, int number, int mask8, int mask9)
{
    if (number != 8 && number != 9)
        return false;
    return record::HexBit(record::CharAt(reply, pos), number == 8 ? mask8 : mask9);
}

} // namespace

bool AState(std::string_view r, int n) { return GroupBit(r, 15, n, 1, 8); }
bool BState(std::string_view r, int n) { return GroupBit(r, 21, n, 1, 11); }
bool CContactState(std::string_view r, int n) { return GroupBit(r, 3, n, 1, 8); }
bool CCountInState(std::string_view r, int n) { return GroupBit(r, 39, n, 1, 8); }
bool CDirectionState(std::string_view r, int n) { return GroupBit(r, 37, n, 1, 8); }
bool CResetState(std::string_view r, int n) { return GroupBit(r, 41, n, 1, 8); }
bool DState(std::string_view r, int n) { return GroupBit(r, 13, n, 1, 16); }
bool HState(std::string_view r, int n) { return GroupBit(r, 35, n, 1, 8); }

bool IState(std::string_view r, int n)
{
    // I1-I10 in the last three digits, I15-I18 in the first; there are no I11-I14.
    return GroupBit(r, 25, n, 1, 10) || GroupBit(r, 22, n, 15, 4);
}

bool KState(std::string_view r, int n) { return OutputBit(r, 27, n); }
bool K89State(std::string_view r, int n) { return EightNineBit(r, 32, n, 2, 1); }
bool LState(std::string_view r, int n) { return OutputBit(r, 29, n); }
bool L89State(std::string_view r, int n) { return EightNineBit(r, 33, n, 8, 2); }
bool MState(std::string_view r, int n) { return GroupBit(r, 9, n, 1, 16); }
bool NState(std::string_view r, int n) { return GroupBit(r, 140, n, 1, 16); }
bool PContactState(std::string_view r, int n) { return GroupBit(r, 133, n, 1, 10); }
bool PCoilState(std::string_view r, int n) { return GroupBit(r, 136, n, 1, 10); }
bool RState(std::string_view r, int n) { return GroupBit(r, 17, n, 1, 8); }
bool SContactState(std::string_view r, int n) { return GroupBit(r, 130, n, 1, 8); }
bool SCoilState(std::string_view r, int n) { return GroupBit(r, 47, n, 1, 8); }
bool TContactState(std::string_view r, int n) { return GroupBit(r, 5, n, 1, 8); }
bool TResetState(std::string_view r, int n) { return GroupBit(r, 43, n, 1, 8); }
bool TTriggerState(std::string_view r, int n) { return GroupBit(r, 45, n, 1, 8); }
bool UState(std::string_view r, int n) { return OutputBit(r, 31, n); }
bool U89State(std::string_view r, int n) { return EightNineBit(r, 33, n, 4, 1); }
bool XState(std::string_view r, int n) { return GroupBit(r, 18, n, 1, 4); }

bool LaterFirmware(std::string_view UnitFirmware)
{
    const char c = record::CharAt(UnitFirmware, 2);
    return IsDigit(c) && c > '1';
}

std::string StatusField(std::string_view StatusReply, int position, int length)
{
    if (length <= 0 || position < 1 || position > static_cast<int>(StatusReply.size()))
        return {};
    return std::string(StatusReply.substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(length)));
}

} // namespace km391
