/*
 * Gives checked access to the document's indexed settings and holds the conversions that the
 * setters use. An accessor passes its indexes through a Slot helper, which tests each one and
 * yields a position in a flat array, and a setter stores there. Doubles become text in NumberText;
 * byte settings take a double or a text through ToByte. Four macros generate the accessors, and
 * the list of their uses supplies the bounds. The arrays themselves are declared in the header, so
 * bounds and array sizes have to change together.
 */
#include "document/c3318m200.h"

#include "base/Numbers.h"
#include "document/RefusalCodes.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace km391 {

namespace {

// Position of an index within [lo, hi], or the subscript-out-of-range error.
std::size_t Offset(int index, int lo, int hi)
{
    // The arrays are read with the unchecked operator[], so this test is what keeps a bad index
    // out of memory beyond them. It also has to come before the subtraction: a negative difference
    // would turn into a huge std::size_t.
    if (index < lo || index > hi)
        throw RuntimeError(ErrSubscriptOutOfRange);
    return static_cast<std::size_t>(index - lo);
}

// Array position for one index. With bounds 1 to 6, index 3 gives 2; with bounds 0 to 8, entry 0
// gives 0.
std::size_t Slot1(int i, int lo, int hi)
{
    return Offset(i, lo, hi);
}

// Flattens two indexes with y running fastest. For LD_Comparator (x 1-8, y 1-4), the pair (2, 3)
// gives 1 * 4 + 2 = 6.
std::size_t Slot2(int x, int xlo, int xhi, int y, int ylo, int yhi)
{
    const std::size_t ox = Offset(x, xlo, xhi);
    // Each index is tested by itself, since a test of the final position would miss mistakes: with
    // y limited to 1-4, (1, 5) would compute to 4, which is the slot of (2, 1).
    const std::size_t oy = Offset(y, ylo, yhi);
    return ox * static_cast<std::size_t>(yhi - ylo + 1) + oy;
}

// Extends Slot2 by a third index that runs fastest. For Elements, (2, 1, 3) gives (1 * 100 + 0) *
// 9 + 2 = 902, and the last cell (7, 100, 9) gives 699 * 9 + 8 = 6299, the end of the 6300
// strings.
std::size_t Slot3(int x, int xlo, int xhi, int y, int ylo, int yhi, int z, int zlo, int zhi)
{
    const std::size_t oxy = Slot2(x, xlo, xhi, y, ylo, yhi);
    const std::size_t oz = Offset(z, zlo, zhi);
    return oxy * static_cast<std::size_t>(zhi - zlo + 1) + oz;
}

} // namespace

std::uint8_t c3318m200::ToByte(double value)
{
    // The namespace must be spelled out: an unqualified ToByte would find this member again and
    // recurse without end.
    return km391::ToByte(value);
}

// Stricter than the entry fields' reading: a stored byte takes only "." as its point, never ",".
std::uint8_t c3318m200::ToByte(std::string_view text)
{
    // A decimal number with "." as its point, blanks around it allowed: [+-]digits[.digits][E[+-]digits]
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    // A text of blanks only ends with e equal to b, so t is empty and fails below for want of a
    // digit.
    while (e > b && IsBlank(text[e - 1]))
        --e;
    const std::string_view t = text.substr(b, e - b);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    // The number handed to from_chars starts after the sign, because from_chars accepts no leading
    // "+". The sign is put back at the end.
    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i]))
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i]))
            ++i, ++digits;
    }
    // Digits are counted on both sides of the point, so "5." and ".5" pass while "." and "+" fail.
    // Words that from_chars would take as numbers, such as "inf" and "nan", stop here too.
    if (digits == 0)
        throw RuntimeError(ErrTypeMismatch);
    bool negativeExponent = false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            negativeExponent = t[j++] == '-';
        std::size_t expDigits = 0;
        while (j < t.size() && IsDigit(t[j]))
            ++j, ++expDigits;
        // An "E" must be followed by at least one digit, so "12E" and "12E+" are type mismatches
        // rather than 12.
        if (expDigits == 0)
            throw RuntimeError(ErrTypeMismatch);
        i = j;
    }
    // Anything left over is refused, which covers "1,5", "12abc" and blanks between digits.
    if (i != t.size())
        throw RuntimeError(ErrTypeMismatch);
    double value = 0.0;
    const char* first = t.data() + mantissaStart;
    const auto result = std::from_chars(first, t.data() + t.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large for a double, or so small that it rounds to 0.
        if (!negativeExponent)
            throw RuntimeError(ErrOverflow);
        value = 0.0;
    } else if (result.ec != std::errc() || result.ptr != t.data() + t.size()) {
        throw RuntimeError(ErrTypeMismatch);
    }
    // Picks the double overload, which does the rounding and range check. "25E1" arrives as 250
    // and is stored; "-5" arrives as -5 and fails as out of range.
    return ToByte(negative ? -value : value);
}

std::string c3318m200::NumberText(double value)
{
    // Catches negative zero as well, which the format below would print as "-0".
    if (value == 0.0)
        return "0";
    char buffer[40];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3". %G drops
    // trailing zeros and changes to exponent form from 1E+15 upward and below 0.0001, so 0.00005
    // becomes "5E-05". The longest result fits easily in the buffer.
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return buffer;
}

// ---- Indexed properties ----

#define KM391_TEXT_PROPERTY1(Name, lo, hi)                                                                     \
    std::string c3318m200::Name(int Index) const { return m_##Name[Slot1(Index, lo, hi)]; }                   \
    void c3318m200::Set##Name(int Index, std::string_view Value) { m_##Name[Slot1(Index, lo, hi)] = Value; }  \
    void c3318m200::Set##Name(int Index, double Value)                                                         \
    {                                                                                                          \
        m_##Name[Slot1(Index, lo, hi)] = NumberText(Value);                                                    \
    }

// The slot is computed in its own statement on purpose. In a single assignment C++17 evaluates the
// right side first, so with both a bad index and a bad value the conversion error would win over
// the subscript error. Both steps finish before the store, so a failure leaves the old byte.
#define KM391_BYTE_PROPERTY1(Name, lo, hi)                                                                     \
    std::uint8_t c3318m200::Name(int Index) const { return m_##Name[Slot1(Index, lo, hi)]; }                  \
    void c3318m200::Set##Name(int Index, double Value)                                                         \
    {                                                                                                          \
        const std::size_t slot = Slot1(Index, lo, hi);                                                         \
        m_##Name[slot] = ToByte(Value);                                                                        \
    }                                                                                                          \
    void c3318m200::Set##Name(int Index, std::string_view Value)                                               \
    {                                                                                                          \
        const std::size_t slot = Slot1(Index, lo, hi);                                                         \
        m_##Name[slot] = ToByte(Value);                                                                        \
    }

#define KM391_TEXT_PROPERTY2(Name, xlo, xhi, ylo, yhi)                                                         \
    std::string c3318m200::Name(int X, int Y) const { return m_##Name[Slot2(X, xlo, xhi, Y, ylo, yhi)]; }     \
    void c3318m200::Set##Name(int X, int Y, std::string_view Data)                                             \
    {                                                                                                          \
        m_##Name[Slot2(X, xlo, xhi, Y, ylo, yhi)] = Data;                                                      \
    }                                                                                                          \
    void c3318m200::Set##Name(int X, int Y, double Data)                                                       \
    {                                                                                                          \
        m_##Name[Slot2(X, xlo, xhi, Y, ylo, yhi)] = NumberText(Data);                                          \
    }

// There is no overload for a double here, so a caller with a number has to turn it into text
// first.
#define KM391_CELL_PROPERTY3(Name, xlo, xhi, ylo, yhi, zlo, zhi)                                               \
    std::string c3318m200::Name(int X, int Y, int Z) const                                                     \
    {                                                                                                          \
        return m_##Name[Slot3(X, xlo, xhi, Y, ylo, yhi, Z, zlo, zhi)];                                         \
    }                                                                                                          \
    void c3318m200::Set##Name(int X, int Y, int Z, std::string_view Data)                                      \
    {                                                                                                          \
        m_##Name[Slot3(X, xlo, xhi, Y, ylo, yhi, Z, zlo, zhi)] = Data;                                         \
    }

// The bounds are inclusive, and each array must hold the product of (hi - lo + 1) over its
// indexes: LDName_B with 0 to 11 needs 12 strings. Nothing compares the two at compile time, so a
// bound raised here without a larger array would let the index test pass positions beyond its end.
KM391_TEXT_PROPERTY1(MainPresetAction, 1, 6)
KM391_BYTE_PROPERTY1(OutputEnab, 1, 7)
KM391_TEXT_PROPERTY1(OutputTime, 1, 7)
KM391_BYTE_PROPERTY1(AOMode, 1, 2)
KM391_TEXT_PROPERTY1(AOTimeout, 1, 2)
KM391_TEXT_PROPERTY1(AOOnValue, 1, 2)
KM391_TEXT_PROPERTY1(AOOffValue, 1, 2)
KM391_TEXT_PROPERTY1(AOPWValue, 1, 2)
KM391_TEXT_PROPERTY1(AORampUp, 1, 2)
KM391_TEXT_PROPERTY1(AORampDown, 1, 2)
KM391_TEXT_PROPERTY1(AOOffset, 1, 2)
KM391_TEXT_PROPERTY1(AOFullScale, 1, 2)
KM391_TEXT_PROPERTY1(InputAction, 1, 10)
KM391_TEXT_PROPERTY1(RunMessage, 1, 24)
KM391_TEXT_PROPERTY1(Preset1, 1, 10)
KM391_TEXT_PROPERTY1(Preset2, 1, 10)
KM391_TEXT_PROPERTY1(Preset3, 1, 10)
KM391_TEXT_PROPERTY1(Preset4, 1, 10)
KM391_TEXT_PROPERTY1(Preset5, 1, 10)
KM391_TEXT_PROPERTY1(Prewarn, 1, 10)
KM391_TEXT_PROPERTY1(BatchPreset, 1, 10)
KM391_TEXT_PROPERTY1(TotalPreset, 1, 10)
KM391_TEXT_PROPERTY1(MainCntOffset, 1, 10)
KM391_TEXT_PROPERTY1(TotalOffset, 1, 10)
KM391_TEXT_PROPERTY1(RHPreset, 1, 10)
KM391_TEXT_PROPERTY1(RLPreset, 1, 10)
KM391_BYTE_PROPERTY1(ParaSetSel, 1, 12)
KM391_CELL_PROPERTY3(Elements, 1, 7, 1, 100, 1, 9)
KM391_TEXT_PROPERTY2(LD_Comparator, 1, 8, 1, 4)
KM391_TEXT_PROPERTY2(LD_Counter, 1, 8, 1, 1)
KM391_TEXT_PROPERTY2(LD_Display, 1, 16, 1, 1)
KM391_TEXT_PROPERTY2(LD_RTC, 1, 8, 1, 5)
KM391_TEXT_PROPERTY2(LD_Timer, 1, 8, 1, 3)
KM391_TEXT_PROPERTY1(LDName_A, 0, 8)
KM391_TEXT_PROPERTY1(LDName_B, 0, 11)
KM391_TEXT_PROPERTY1(LDName_C, 0, 8)
KM391_TEXT_PROPERTY1(LDName_D, 0, 16)
KM391_TEXT_PROPERTY1(LDName_H, 0, 8)
KM391_TEXT_PROPERTY1(LDName_I, 0, 18)
KM391_TEXT_PROPERTY1(LDName_K, 0, 9)
KM391_TEXT_PROPERTY1(LDName_L, 0, 9)
KM391_TEXT_PROPERTY1(LDName_M, 0, 16)
KM391_TEXT_PROPERTY1(LDName_N, 0, 16)
KM391_TEXT_PROPERTY1(LDName_P, 0, 10)
KM391_TEXT_PROPERTY1(LDName_R, 0, 8)
KM391_TEXT_PROPERTY1(LDName_S, 0, 8)
KM391_TEXT_PROPERTY1(LDName_T, 0, 8)
KM391_TEXT_PROPERTY1(LDName_U, 0, 9)
KM391_TEXT_PROPERTY1(LDName_X, 0, 4)

std::string c3318m200::CheckNAK(std::string_view NAK) const
{
    return km391::CheckNAK(NAK);
}

} // namespace km391
