#pragma once
// A document in which every output, ladder function, rung, message and parameter set differs from
// the factory values and uses the whole range each record can carry (NUL bytes, the block character,
// "." and ">" in messages, every cell code group in rungs). Its rungs hold the presentation fields
// that the cell codecs derive from their codes, so a rung that travels and comes back equals it.
// Shared by the record tests, the round trip against the simulated unit and the benchmark.
#include "comm/RecordSupport.h"
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "document/MsgCodec.h"
#include "document/c3318m200.h"

#include <string>

namespace km391::records2test {

using record::ZeroPadded;

// A message record: line 1-6, screen masks, then text with the block character, variable markers,
// "." and ">", ended by NUL bytes.
inline std::string FullMessageRecord(int slot)
{
    std::string bytes;
    bytes += static_cast<char>('1' + slot % 6);
    bytes += record::HexChar(slot);
    bytes += record::HexChar(slot * 7);
    bytes += "M" + ZeroPadded(slot, 2) + ".>";
    bytes += '\x81';
    bytes += '\x02';
    bytes += "C2";
    bytes += '\x1B';
    bytes += "91";
    bytes += static_cast<char>(0x82 + slot % 20);  // display characters above 129
    bytes.resize(24 - static_cast<std::size_t>(slot % 5), ' ');
    bytes.resize(24, '\0');
    return TextToHex(bytes);
}

// The codes of cell (column, rung): contacts, coils, wires, blanks and unused cells in turn.
inline void FillCell(c3318m200& doc, int column, int rung)
{
    const int k = rung * 7 + column;
    const auto& letter = ElementLetters[static_cast<std::size_t>(k % 16)];
    const std::string number = NumberCode(k % (MaxElementNumber + 1));
    if (column < CoilColumn) {
        switch (k % 5) {
        case 0:  // normally-open contact on a junction
        case 1: {  // normally-closed contact
            const char high = k % 5 == 0 ? LetterCodeHighNO : LetterCodeHighNC;
            const std::string code{high, letter.lowDigit};
            StoreCellCodes(doc, column, rung, WireCodes[static_cast<std::size_t>(k % 16)].code, code, number);
            return;
        }
        case 2:  // horizontal wire
            StoreCellCodes(doc, column, rung, "25", CodeWireLR, CodeWireLR);
            return;
        case 3:  // blank
            StoreCellCodes(doc, column, rung, CodeBlank, CodeBlank, CodeBlank);
            return;
        default:  // never used
            StoreCellCodes(doc, column, rung, CodeNeverUsed, CodeNeverUsed, CodeNeverUsed);
            return;
        }
    }
    const auto& modifier = CoilModifiers[static_cast<std::size_t>(rung % CoilModifiers.size())];
    const char* letterCode = modifier.group == CoilGroup::Counter ? "42"
                             : modifier.group == CoilGroup::Timer ? "4B"
                                                                  : (rung % 2 ? "46" : "4E");
    StoreCellCodes(doc, column, rung, modifier.code, letterCode, number);
}

// Sets every member the device records of outputs, ladder functions, rungs, messages and
// parameter sets carry; the rest keeps the factory values.
inline c3318m200 FullDocument()
{
    c3318m200 doc;
    doc.DefaultAll();
    for (int n = 1; n <= 7; ++n) {
        doc.SetOutputEnab(n, n % 2 ? 1.0 : 0.0);
        doc.SetOutputTime(n, ZeroPadded(n * 1111, 4));
    }
    for (int k = 1; k <= 2; ++k) {
        doc.SetAOMode(k, k == 1 ? 3.0 : 1.0);
        doc.SetAOTimeout(k, ZeroPadded(4321 * k, 4));
        doc.SetAOOnValue(k, ZeroPadded(90 + k, 3));
        doc.SetAOOffValue(k, ZeroPadded(10 + k, 3));
        doc.SetAOPWValue(k, ZeroPadded(50 + k, 3));
        doc.SetAORampUp(k, ZeroPadded(1200 + k, 4));
        doc.SetAORampDown(k, ZeroPadded(3400 + k, 4));
        doc.SetAOOffset(k, ZeroPadded(1234567L * k, 8));
        doc.SetAOFullScale(k, ZeroPadded(87654321L - k, 8));
    }
    static const char* const rtc[8][5] = {
        {"1", "0800", "5", "1700", "1"}, {"1", "0800", "5", "1700", "0"}, {"3", "1200", "7", "1300", "2"},
        {"7", "0000", "7", "2359", "3"}, {"0", "0615", "6", "2245", "0"}, {"6", "0001", "0", "0002", "1"},
        {"2", "1111", "4", "2222", "1"}, {"5", "0930", "7", "1030", "2"},
    };
    for (int i = 1; i <= 8; ++i) {
        doc.SetLD_Comparator(i, 1, std::to_string((i - 1) % 4));
        doc.SetLD_Comparator(i, 2, std::to_string(i % 2));
        doc.SetLD_Comparator(i, 3, std::to_string(i % 5));
        doc.SetLD_Comparator(i, 4, ZeroPadded(i * 11, 2));
        doc.SetLD_Counter(i, 1, ZeroPadded(i * 1234, 4));
        for (int f = 0; f < 5; ++f)
            doc.SetLD_RTC(i, f + 1, rtc[i - 1][f]);
        doc.SetLD_Timer(i, 1, std::to_string(i % 4));
        doc.SetLD_Timer(i, 2, std::to_string(i % 3));
        doc.SetLD_Timer(i, 3, ZeroPadded(i * 707, 4));
    }
    for (int rung = 1; rung <= LadderRungs; ++rung)
        for (int column = 1; column <= LadderColumns; ++column)
            FillCell(doc, column, rung);
    doc.PasswordMsg = FullMessageRecord(0);
    for (int slot = 1; slot <= 16; ++slot)
        doc.SetLD_Display(slot, 1, FullMessageRecord(slot));
    for (int slot = 17; slot <= 40; ++slot)
        doc.SetRunMessage(slot - 16, FullMessageRecord(slot));
    for (int set = 1; set <= 10; ++set) {
        doc.SetBatchPreset(set, ZeroPadded(100000 + set, 6));
        doc.SetPreset1(set, ZeroPadded(110000 + set, 6));
        doc.SetPreset2(set, ZeroPadded(120000 + set, 6));
        doc.SetPreset3(set, ZeroPadded(130000 + set, 6));
        doc.SetPreset4(set, ZeroPadded(140000 + set, 6));
        doc.SetPreset5(set, ZeroPadded(150000 + set, 6));
        doc.SetMainCntOffset(set, ZeroPadded(160000 + set, 6));
        doc.SetPrewarn(set, ZeroPadded(17000 + set, 5));
        doc.SetRLPreset(set, ZeroPadded(18000 + set, 5));
        doc.SetRHPreset(set, ZeroPadded(19000 + set, 5));
        doc.SetTotalOffset(set, ZeroPadded(20000000 + set, 8));
        doc.SetTotalPreset(set, ZeroPadded(21000000 + set, 8));
    }
    return doc;
}

} // namespace km391::records2test
