/*
 * Lets tests walk the document's indexed properties as data instead of naming each accessor.
 * AllProperties holds one entry per property with its bounds and two accessors; AllIndexes expands
 * the bounds into index lists, and FillAllProperties hands those lists to the write accessors.
 * FullDocument builds a richly filled document through the named setters and uses the table only
 * for the element names. OlderLayoutText works on saved text alone and needs no document.
 */
#pragma once
// Shared by the document tests: a uniform table of the document's 49 indexed properties.
#include "document/c3318m200.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace km391 {

using Indexes = std::vector<int>;

// One indexed property: its bounds and a uniform way to read and write any element of it.
struct Property {
    // The identifier as the macros stringize it. FullDocument picks the name lists by the prefix
    // "LDName_", so the spelling matters.
    std::string name;
    // Inclusive lower and upper bound of each index, in the order the accessors take them; for
    // Elements that is column, rung, field.
    std::vector<std::pair<int, int>> bounds;
    bool isByte;
    // Both accessors index the list with an unchecked operator[], so it must hold at least one
    // entry for each pair in bounds.
    std::function<std::string(const c3318m200&, const Indexes&)> read;
    // Writes the given text (a byte property takes it as a number).
    std::function<void(c3318m200&, const Indexes&, const std::string&)> write;
};

// Braces do not shield a comma from the preprocessor, so a bound such as {1, 6} arrives as two
// macro arguments and __VA_ARGS__ joins them again. #N yields the name text and Set##N the setter.
#define TEXT1(N, ...)                                                                                          \
    Property{#N, {__VA_ARGS__}, false, [](const c3318m200& d, const Indexes& i) { return d.N(i[0]); },        \
             [](c3318m200& d, const Indexes& i, const std::string& v) { d.Set##N(i[0], v); }}
// The text passes through std::stod, which throws std::invalid_argument when it does not start
// with a number.
#define BYTE1(N, ...)                                                                                          \
    Property{#N, {__VA_ARGS__}, true,                                                                          \
             [](const c3318m200& d, const Indexes& i) { return std::to_string(d.N(i[0])); },                  \
             [](c3318m200& d, const Indexes& i, const std::string& v) { d.Set##N(i[0], std::stod(v)); }}
#define TEXT2(N, ...)                                                                                          \
    Property{#N, {__VA_ARGS__}, false, [](const c3318m200& d, const Indexes& i) { return d.N(i[0], i[1]); }, \
             [](c3318m200& d, const Indexes& i, const std::string& v) { d.Set##N(i[0], i[1], v); }}
#define CELL3(N, ...)                                                                                          \
    Property{#N, {__VA_ARGS__}, false,                                                                         \
             [](const c3318m200& d, const Indexes& i) { return d.N(i[0], i[1], i[2]); },                      \
             [](c3318m200& d, const Indexes& i, const std::string& v) { d.Set##N(i[0], i[1], i[2], v); }}

// The function-local static is built on the first call and shared by all callers, so references to
// its entries stay valid until the program ends.
inline const std::vector<Property>& AllProperties()
{
    static const std::vector<Property> table = {
        TEXT1(MainPresetAction, {1, 6}),
        BYTE1(OutputEnab, {1, 7}),
        TEXT1(OutputTime, {1, 7}),
        BYTE1(AOMode, {1, 2}),
        TEXT1(AOTimeout, {1, 2}),
        TEXT1(AOOnValue, {1, 2}),
        TEXT1(AOOffValue, {1, 2}),
        TEXT1(AOPWValue, {1, 2}),
        TEXT1(AORampUp, {1, 2}),
        TEXT1(AORampDown, {1, 2}),
        TEXT1(AOOffset, {1, 2}),
        TEXT1(AOFullScale, {1, 2}),
        TEXT1(InputAction, {1, 10}),
        TEXT1(RunMessage, {1, 24}),
        TEXT1(Preset1, {1, 10}),
        TEXT1(Preset2, {1, 10}),
        TEXT1(Preset3, {1, 10}),
        TEXT1(Preset4, {1, 10}),
        TEXT1(Preset5, {1, 10}),
        TEXT1(Prewarn, {1, 10}),
        TEXT1(BatchPreset, {1, 10}),
        TEXT1(TotalPreset, {1, 10}),
        TEXT1(MainCntOffset, {1, 10}),
        TEXT1(TotalOffset, {1, 10}),
        TEXT1(RHPreset, {1, 10}),
        TEXT1(RLPreset, {1, 10}),
        BYTE1(ParaSetSel, {1, 12}),
        CELL3(Elements, {1, 7}, {1, 100}, {1, 9}),
        TEXT2(LD_Comparator, {1, 8}, {1, 4}),
        TEXT2(LD_Counter, {1, 8}, {1, 1}),
        TEXT2(LD_Display, {1, 16}, {1, 1}),
        TEXT2(LD_RTC, {1, 8}, {1, 5}),
        TEXT2(LD_Timer, {1, 8}, {1, 3}),
        TEXT1(LDName_A, {0, 8}),
        TEXT1(LDName_B, {0, 11}),
        TEXT1(LDName_C, {0, 8}),
        TEXT1(LDName_D, {0, 16}),
        TEXT1(LDName_H, {0, 8}),
        TEXT1(LDName_I, {0, 18}),
        TEXT1(LDName_K, {0, 9}),
        TEXT1(LDName_L, {0, 9}),
        TEXT1(LDName_M, {0, 16}),
        TEXT1(LDName_N, {0, 16}),
        TEXT1(LDName_P, {0, 10}),
        TEXT1(LDName_R, {0, 8}),
        TEXT1(LDName_S, {0, 8}),
        TEXT1(LDName_T, {0, 8}),
        TEXT1(LDName_U, {0, 9}),
        TEXT1(LDName_X, {0, 4}),
    };
    return table;
}

#undef TEXT1
#undef BYTE1
#undef TEXT2
#undef CELL3

// Every index combination of a property, the last index running fastest.
inline std::vector<Indexes> AllIndexes(const Property& p)
{
    // The seed is one empty prefix, not an empty list, because each bound extends the prefixes
    // found so far. For bounds {1, 8} and {1, 4} the list grows from 1 to 8 to 32 entries, from
    // {1, 1} and {1, 2} up to {8, 4}.
    std::vector<Indexes> all{Indexes{}};
    for (const auto& [lo, hi] : p.bounds) {
        std::vector<Indexes> next;
        for (const auto& prefix : all)
            for (int i = lo; i <= hi; ++i) {
                auto idx = prefix;
                idx.push_back(i);
                next.push_back(idx);
            }
        all = std::move(next);
    }
    return all;
}

// Gives the first entry that AllIndexes would produce, without building the whole list: {1, 1, 1}
// for Elements, {0} for a name list.
inline Indexes LowerCorner(const Property& p)
{
    Indexes idx;
    for (const auto& b : p.bounds)
        idx.push_back(b.first);
    return idx;
}

// Writes a value into every element of every property (bytes get the number, texts the text).
inline void FillAllProperties(c3318m200& doc, const std::string& value)
{
    // The value must start with a number even though most entries are texts: the byte entries
    // parse it, and a throw there leaves the properties earlier in the table already written.
    for (const auto& p : AllProperties())
        for (const auto& idx : AllIndexes(p))
            p.write(doc, idx, value);
}

// A document with every setting away from its factory value, in the forms the editors keep: every
// rung used, every name set, every message filled.
inline std::unique_ptr<c3318m200> FullDocument()
{
    auto d = std::make_unique<c3318m200>();
    d->DefaultAll();
    d->Application = "Bottle line 4, station B";
    d->By = "J. Smith";
    d->For_ = "Acme Packaging";
    d->MakeDate = "11/23/24";
    d->AppComments = "First line\r\nSecond line, with a comma\r\n  indented third";
    d->CountInputMode = 6;
    d->CntResolution = 2;
    d->CntResetInput = 7;
    d->CountDP = 5;
    d->CountScale = "123456";
    d->AutoRecycle = 1;
    d->PresetMax = "888888";
    d->FinalPreset = 5;
    d->PresetAfterReset = 1;
    for (int k = 1; k <= 5; ++k)
        d->SetMainPresetAction(k, "101-01-01PP1");
    d->SetMainPresetAction(6, "01-01-0P1");
    d->TotalMode = 3;
    d->TotalPresetEnab = 1;
    d->TotalPresetAction = "C01-C01-C";
    d->BatchMode = 1;
    d->BatchPresetEnab = 1;
    d->BatchPresetAction = "101-01-0P1";
    d->RateMode = 0;
    d->RatePresetEnab = 4;
    d->RateDP = 4;
    d->RateScale = "1.234";
    d->RateUpdate = "025";
    d->RateZero = "0999";
    d->RLPresetAction = "01C-01C-0";
    d->RHPresetAction = "C-10C-10C";
    // The enable flag alternates 1, 0, 1 and so on, and the times run from "0111" for k = 1 to
    // "0177" for k = 7, so a mix-up of two outputs shows.
    for (int k = 1; k <= 7; ++k) {
        d->SetOutputEnab(k, k % 2);
        d->SetOutputTime(k, "0" + std::to_string(100 + k * 11));
    }
    for (int k = 1; k <= 2; ++k) {
        d->SetAOMode(k, 3 + k);
        d->SetAOTimeout(k, "0250");
        d->SetAOOnValue(k, "09" + std::to_string(k));
        d->SetAOOffValue(k, "00" + std::to_string(k));
        d->SetAOPWValue(k, "045");
        d->SetAORampUp(k, "0120");
        d->SetAORampDown(k, "0340");
        d->SetAOOffset(k, "0000100" + std::to_string(k));
        d->SetAOFullScale(k, "0099990" + std::to_string(k));
    }
    for (int k = 1; k <= 10; ++k)
        d->SetInputAction(k, k % 2 ? "IRIB-UL-UL-UL" : "-B-RLU-LU-LU-");
    d->ResetKeyAction = "-RRR---------";
    d->RunKeyAction = "I-R-ULULULULU";
    d->PgmKeyEnab = 0;
    d->Password = "654321";
    d->ViewKeyScroll = 7;
    d->PowerUp = 1;
    d->RetainLLCnt = 8;
    d->RetainLLTimer = 7;
    d->RetainLLMemory = 16;
    d->RetainLLDisplay = 15;
    d->RS232Baud = 4;
    d->RS232Parity = 2;
    d->RS232Handshake = 2;
    d->RS232TermChar = 1;
    d->RS485Baud = 3;
    d->RS485Parity = 1;
    d->RS485RTUAddr = "247";
    d->RS485RTUWrite = 2;
    d->DispFormat = 4;
    d->BitOnMsg = "YES";
    d->BitOffMsg = "NO ";
    // Each message is 48 characters long: 2 + 4 + 38 + 2 + 2. The remainders keep the varying
    // parts at one digit, so k = 24 starts with "34" and ends with "04" without growing.
    for (int k = 1; k <= 24; ++k)
        d->SetRunMessage(k, "3" + std::to_string(k % 5) + "3031" + "41424344454647484950515253545556575859" + std::string(2, 'A') +
                                "0" + std::to_string(k % 10));
    d->PasswordMsg = "303030456E7465722050617373776F72642020202020202020";
    // The literal above has 50 characters; the cut brings it to 48, the length of the run
    // messages.
    d->PasswordMsg.resize(48);
    for (int s = 1; s <= 10; ++s) {
        // The remainder turns set 10 into "0", so the width stays the same for all ten sets:
        // SetPreset1 gets "100003" for set 3 and "100000" for set 10.
        const std::string n = std::to_string(s % 10);
        d->SetPreset1(s, "10000" + n);
        d->SetPreset2(s, "20000" + n);
        d->SetPreset3(s, "30000" + n);
        d->SetPreset4(s, "40000" + n);
        d->SetPreset5(s, "50000" + n);
        d->SetPrewarn(s, "0010" + n);
        d->SetBatchPreset(s, "00010" + n);
        d->SetTotalPreset(s, "1234567" + n);
        d->SetMainCntOffset(s, "00000" + n);
        d->SetTotalOffset(s, "0000000" + n);
        d->SetRHPreset(s, "5000" + n);
        d->SetRLPreset(s, "0100" + n);
    }
    d->ParaSetsMaxUsed = 10;
    d->PresetOnPSChange = 1;
    for (int k = 1; k <= 12; ++k)
        d->SetParaSetSel(k, k % 2);
    // Every rung: contacts in columns 1-6, a coil in column 7.
    for (int r = 1; r <= 100; ++r)
        for (int x = 1; x <= 7; ++x) {
            // The result stays within 1 to 8, so "0" + n has two characters. Rung 1 gives 3 in
            // column 1 and, since 8 % 8 + 1 is 1, "K1" in column 7.
            const std::string n = std::to_string((r + x) % 8 + 1);
            const char* letter = x == 7 ? "K" : "M";
            const std::string fields[9] = {letter, n, x == 7 ? "00" : "01", x == 7 ? "0B" : "0D", "0" + n,
                                           x == 7 ? "C" : "NO", x == 7 ? "Coil" : "Contact", "", letter + n};
            for (int z = 1; z <= 9; ++z)
                d->SetElements(x, r, z, fields[z - 1]);
        }
    // The remainders keep the selector values small while neighbouring entries still differ. For k
    // = 5 the comparator gets "1" and "15", the counter "0105", the clock days "5" and "0", and
    // the timer "1", "2" and "0205".
    for (int k = 1; k <= 8; ++k) {
        d->SetLD_Comparator(k, 1, std::to_string(k % 4));
        d->SetLD_Comparator(k, 2, "1");
        d->SetLD_Comparator(k, 3, "4");
        d->SetLD_Comparator(k, 4, std::to_string(10 + k));
        d->SetLD_Counter(k, 1, "0" + std::to_string(100 + k));
        d->SetLD_RTC(k, 1, std::to_string(k % 7));
        d->SetLD_RTC(k, 2, "0830");
        d->SetLD_RTC(k, 3, std::to_string((k + 2) % 7));
        d->SetLD_RTC(k, 4, "1745");
        d->SetLD_RTC(k, 5, std::to_string(k % 4));
        d->SetLD_Timer(k, 1, std::to_string(k % 4));
        d->SetLD_Timer(k, 2, std::to_string(k % 3));
        d->SetLD_Timer(k, 3, "0" + std::to_string(200 + k));
    }
    for (int k = 1; k <= 16; ++k)
        d->SetLD_Display(k, 1, "3" + std::to_string(k % 5) + "3130" + std::string(40, '4') + "02");
    // Names, one with a double quote stored as the character of code 17.
    for (const auto& p : AllProperties())
        if (p.name.rfind("LDName_", 0) == 0)
            for (int y = 1; y <= p.bounds[0].second; ++y)
                p.write(*d, {y}, "Name " + p.name.substr(7) + std::to_string(y));
    // Has to follow the loop, which would otherwise replace this text with "Name M3". The loop
    // starts at 1, so slot 0 of each list is left alone.
    d->SetLDName_M(3, "Door \x11open\x11");
    return d;
}

// A file of an older layout made from the text of a current-layout file whose comments hold no line
// break: the items that layout lacks are taken out (for "1.10" the communication settings; for "1.00"
// also the comments, LDName_H(8) and the N and P names) and firstItem, quoted, takes line 1.
inline std::string OlderLayoutText(const std::string& current, bool v100, const std::string& firstItem)
{
    std::string out = "\"" + firstItem + "\"\r\n";
    // Counts the lines of the current layout from 1. It advances for dropped lines too, so the
    // numbers below refer to the input and not to the output. A line break inside a comment would
    // shift all later numbers.
    std::size_t item = 1;
    for (std::size_t start = 0; start < current.size(); ++item) {
        // A last line without a break ends at the end of the text and is copied without adding
        // one. The end always lies beyond start, so the loop finishes.
        std::size_t end = current.find("\r\n", start);
        end = end == std::string::npos ? current.size() : end + 2;
        const bool lacking = (item >= 89 && item <= 96) ||
                             (v100 && (item == 7 || item == 6729 || (item >= 6782 && item <= 6807)));
        if (item > 1 && !lacking)
            out.append(current, start, end - start);
        start = end;
    }
    return out;
}

} // namespace km391
