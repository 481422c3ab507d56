#pragma once
// Hexadecimal digits, as the unit's records, the message records and the ladder codes write them.

namespace km391 {

// Value of a hexadecimal digit of either case, -1 for any other character.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Upper-case digit of the low four bits of value.
constexpr char HexDigitChar(int value)
{
    return "0123456789ABCDEF"[value & 0xF];
}

} // namespace km391
