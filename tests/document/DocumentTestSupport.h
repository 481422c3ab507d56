#pragma once
// Shared by the document tests: a uniform table of the document's 49 indexed properties.
#include "document/c3318m200.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace km391 {

using Indexes = std::vector<int>;

// One indexed property: its bounds and a uniform way to read and write any element of it.
struct Property {
    std::string name;
    std::vector<std::pair<int, int>> bounds;
    bool isByte;
    std::function<std::string(const c3318m200&, const Indexes&)> read;
    // Writes the given text (a byte property takes it as a number).
    std::function<void(c3318m200&, const Indexes&, const std::string&)> write;
};

#define TEXT1(N, ...)                                                                                          \
    Property{#N, {__VA_ARGS__}, false, [](const c3318m200& d, const Indexes& i) { return d.N(i[0]); },        \
             [](c3318m200& d, const Indexes& i, const std::string& v) { d.Set##N(i[0], v); }}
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
    for (const auto& p : AllProperties())
        for (const auto& idx : AllIndexes(p))
            p.write(doc, idx, value);
}

} // namespace km391
