#include "document/VarCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace km391;

namespace {

// Subgroups the variable panel offers per group 0-14.
constexpr int kSubgroupCounts[15] = {2, 17, 5, 3, 7, 5, 4, 1, 8, 2, 2, 7, 8, 8, 13};

int countBits(bool bit)
{
    int n = 0;
    for (const auto& e : VarCatalogue())
        n += e.bit == bit ? 1 : 0;
    return n;
}

} // namespace

TEST(VarCatalogue, Holds126ValueAnd126BitVariablesEachOnce)
{
    EXPECT_EQ(countBits(false), 126);
    EXPECT_EQ(countBits(true), 126);
    std::set<std::string> descriptors;
    std::set<std::string> names;
    std::set<std::tuple<int, int, int>> choices;
    for (const auto& e : VarCatalogue()) {
        EXPECT_TRUE(descriptors.insert(e.descriptor()).second) << e.descriptor();
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_TRUE(choices.insert({e.group, e.subgroup, e.number}).second) << e.name;
    }
}

// Every entry answers to its own descriptor with both value markers, and the panel's choice
// of the entry produces that descriptor (the table read forwards and backwards).
TEST(VarCatalogue, EveryEntryRoundTripsThroughDescriptorAndPanelChoice)
{
    for (const auto& e : VarCatalogue()) {
        SCOPED_TRACE(e.name);
        const std::string viewOnly = e.descriptor(VarMarkerViewOnly);
        const std::string viewEdit = e.descriptor(VarMarkerViewEdit);
        EXPECT_EQ(VarWidth(viewOnly), e.width);
        EXPECT_EQ(VarName(viewOnly), e.name);
        EXPECT_EQ(findVar(viewOnly), &e);
        if (e.bit) {
            EXPECT_EQ(viewOnly.substr(0, 2), "01");
            EXPECT_EQ(e.width, 3);
        } else {
            EXPECT_EQ(viewEdit.substr(0, 2), e.fixedViewOnly ? "02" : "1B");
            // The other value marker names the same variable.
            const std::string other = (viewOnly.substr(0, 2) == "02" ? "1B" : "02") + viewOnly.substr(2);
            EXPECT_EQ(VarName(other), e.name);
            EXPECT_EQ(VarWidth(other), e.width);
            EXPECT_EQ(findVar(other), &e);
        }
        const int subgroup = e.subgroup < 0 ? 0 : e.subgroup;
        const int number = e.number < 0 ? 0 : e.number;
        EXPECT_EQ(MakeVarDescriptor(0, e.group, subgroup, number), viewOnly);
        EXPECT_EQ(MakeVarDescriptor(1, e.group, subgroup, number), viewEdit);
    }
}

TEST(VarCatalogue, PanelSubgroupsAllNameAVariable)
{
    for (int group = 0; group <= 14; ++group) {
        for (int subgroup = 0; subgroup < kSubgroupCounts[group]; ++subgroup) {
            bool any = false;
            for (int number = 0; number <= 16; ++number)
                any = any || !MakeVarDescriptor(0, group, subgroup, number).empty();
            EXPECT_TRUE(any) << "group " << group << " subgroup " << subgroup;
        }
        if (group != 7) { // the password answers to any subgroup
            EXPECT_EQ(MakeVarDescriptor(0, group, kSubgroupCounts[group], 0), "") << "group " << group;
        }
    }
}

struct ChoiceCase {
    int viewMode, group, subgroup, number;
    const char* descriptor;
};

TEST(VarCatalogue, MakeVarDescriptorFollowsThePanelChoices)
{
    const ChoiceCase cases[] = {
        {1, 1, 0, 0, "023730"},  // Main Count Value: always View Only
        {1, 1, 1, 0, "1B3731"},  // CPS Preset 1
        {1, 1, 11, 0, "1B3741"}, // DPS Preset 5
        {0, 1, 6, 0, "023634"},  // CPS Prewarn Preset
        {1, 1, 16, 0, "1B3041"}, // Count Decimal Point
        {1, 4, 6, 0, "1B3042"},  // Rate Decimal Point
        {1, 4, 5, 0, "1B3937"},  // Rate Scale Factor
        {0, 14, 3, 9, "014441"}, // I10
        {0, 14, 3, 14, "014531"}, // I15
        {0, 14, 3, 16, "014533"}, // I17
        {0, 14, 10, 8, "014131"}, // M9
        {0, 14, 11, 15, "013838"}, // N16
        {0, 14, 1, 10, "014642"}, // B11
        {0, 14, 7, 7, "014338"}, // H8: offered by the panel beyond the H1-7 range
        {1, 10, 1, 1, "1B3339"}, // timer 2 preset
        {1, 10, 1, 2, "1B3341"}, // timer 3 preset
        {1, 9, 0, 7, "023237"},  // counter 8 value: always View Only
        {0, 7, 0, 0, "023632"},  // Password
        {1, 7, 4, 9, "1B3632"},  // Password, whatever the subgroup
        {0, 5, 2, 7, "023134"},  // Analog Output 8 On Value
        {1, 5, 4, 8, "1B3139"},  // Analog Out 9 Prewarn Value
        {1, 5, 0, 8, "023438"},  // Output 9 Timer Value: always View Only
        {1, 6, 3, 0, "023133"},  // Analog Input 14 Value: always View Only
        {1, 8, 7, 0, "1B3039"},  // LL Comparator 8 Constant
        {1, 12, 1, 0, "024334"}, // B1-11 Contacts
        {1, 13, 7, 0, "024131"}, // U1-9 Coils
        {1, 11, 3, 0, "1B3931"}, // Day-of-Week Value
        // Choices the panel does not offer name no variable.
        {0, 15, 0, 0, ""},
        {0, -1, 0, 0, ""},
        {0, 5, 2, 3, ""},
        {0, 5, 0, 9, ""},
        {0, 9, 0, 8, ""},
        {0, 14, 3, 11, ""},
        {0, 14, 7, 8, ""},
        {0, 14, 13, 0, ""},
        {0, 14, 0, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeVarDescriptor(c.viewMode, c.group, c.subgroup, c.number), c.descriptor)
            << c.viewMode << "/" << c.group << "/" << c.subgroup << "/" << c.number;
}

struct DescriptorCase {
    const char* descriptor;
    int width;
    const char* name;
};

TEST(VarCatalogue, WidthAndNameOfDescriptors)
{
    const DescriptorCase cases[] = {
        {"023730", 7, "Main Count Value"},
        {"1B3932", 9, "Long Time Value (12:59:59A)"},
        {"023936", 5, "Short Time Value (23:59)"},
        {"024334", 11, "B1-11 Contacts"},
        {"024332", 10, "I1-10 Contacts"},
        {"023030", 3, "Current Parameter Set #"},
        {"1B3039", 3, "LL Comparator 8 Constant"},
        {"1B3136", 3, "Analog Out 8 Prewarn Value"},
        {"1B3246", 4, "LL Counter 8 Preset"},
        {"1B3441", 5, ""}, // output timer types take their width from the type alone
        {"013831", 3, "N9 Coil"},
        {"014642", 3, "B11 Contact"},
        {"014441", 3, "I10 Contact"},
        {"014533", 3, "I17 Contact"},
        {"013339", 3, ""},        // A9 does not exist, still a bit: width 3
        {"014338", 3, "H8 Coil"}, // the panel offers coil H8
        {"014442", 3, ""},        // I11 is not offered
        {"014643", 3, ""},        // B12 does not exist
        // Descriptors that name no variable.
        {"1b3730", 0, ""}, // digits compare exactly: lower-case marker
        {"", 0, ""},
        {"023938", 0, ""}, // type 9 with an index not in the table
        {"024335", 0, ""},
        {"034730", 0, ""}, // unknown marker
        {"024730", 0, ""}, // unknown type
        {"02373", 0, ""},
        {"0237300", 0, ""},
        {"02ZZ30", 0, ""},
        {"01XYZW", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VarWidth(c.descriptor), c.width) << c.descriptor;
        if (*c.name != '\0' || c.width == 0) {
            EXPECT_EQ(VarName(c.descriptor), c.name) << c.descriptor;
        }
    }
}

TEST(VarCatalogue, OutputTimersAreNamedBeyondTheTable)
{
    // Not in the table, but named like their neighbours so lists never show a blank.
    EXPECT_EQ(VarName("023439"), "Output 10 Timer Value");
    EXPECT_EQ(VarName("1B3546"), "Output 16 Timer Preset");
    EXPECT_EQ(VarName("023461"), ""); // "a" is no index character
}

// Every choice the panel offers names a variable with a six-digit descriptor, and showing that
// descriptor in the panel gives the same choice back.
TEST(VarPanelView, EveryOfferedChoiceRoundTripsThroughItsDescriptor)
{
    std::set<std::string> values;
    std::set<std::string> bits;
    for (int group = 0; group < VarGroupCount; ++group) {
        for (int subgroup = 0; subgroup < VarSubgroupCount(group); ++subgroup) {
            const int numbers = VarNumberCount(group, subgroup);
            for (int number = 0; number < std::max(numbers, 1); ++number) {
                if (numbers > 0 && !VarNumberEnabled(group, subgroup, number))
                    continue;
                for (int viewMode = 0; viewMode <= 1; ++viewMode) {
                    SCOPED_TRACE(std::to_string(group) + "/" + std::to_string(subgroup) + "/" + std::to_string(number)
                                 + " view " + std::to_string(viewMode));
                    const std::string d = MakeVarDescriptor(viewMode, group, subgroup, number);
                    ASSERT_EQ(d.size(), 6u);
                    EXPECT_GT(VarWidth(d), 0);
                    VarChoice expected;
                    expected.group = group;
                    expected.subgroup = subgroup;
                    expected.number = numbers > 0 ? number : -1;
                    if (group == VarGroupBits) {
                        bits.insert(d);
                    } else {
                        expected.viewMode = VarViewOnlyForced(group, subgroup) ? 0 : viewMode;
                        values.insert(d);
                    }
                    EXPECT_EQ(VarChoiceOf(d), expected) << d;
                }
            }
        }
    }
    // 126 value variables, each with its View/Edit form where the panel allows one, and 127 bits
    // (coil H8 included).
    int editable = 0;
    for (const auto& e : VarCatalogue())
        editable += !e.bit && !e.fixedViewOnly ? 1 : 0;
    EXPECT_EQ(values.size(), 126u + static_cast<std::size_t>(editable));
    EXPECT_EQ(bits.size(), 127u);
}

TEST(VarPanelView, GroupsSubgroupsAndNumbersOffered)
{
    const int subgroups[VarGroupCount] = {2, 17, 5, 3, 7, 5, 4, 1, 8, 2, 2, 7, 8, 8, 13};
    for (int g = 0; g < VarGroupCount; ++g)
        EXPECT_EQ(VarSubgroupCount(g), subgroups[g]) << g;
    EXPECT_EQ(VarSubgroupCount(15), 0);
    EXPECT_EQ(VarGroupCaption(11), "LL RTC's");
    EXPECT_EQ(VarSubgroupFrameCaption(0), "Parameter Set");
    EXPECT_EQ(VarSubgroupFrameCaption(1), "Variables: Main Counter (CPS=Current Para. Set, DPS=Display Para. Set)");
    EXPECT_EQ(VarSubgroupCaption(0, 0), "Current Parameter Set # (CPS)");
    EXPECT_EQ(VarSubgroupCaption(1, 16), "Count DP");
    EXPECT_EQ(VarSubgroupCaption(13, 1), "K1-9 Outputs");
    EXPECT_EQ(VarSubgroupCaption(14, 3), "Contact Type I");
    EXPECT_EQ(VarSubgroupCaption(14, 13), "");

    // Numbers shown per LL Bits subgroup, and the groups that show none.
    const int bitNumbers[13] = {8, 11, 8, 17, 8, 8, 4, 8, 9, 9, 16, 16, 9};
    for (int s = 0; s < 13; ++s)
        EXPECT_EQ(VarNumberCount(VarGroupBits, s), bitNumbers[s]) << s;
    EXPECT_EQ(VarNumberCount(5, 2), 9);
    EXPECT_EQ(VarNumberCount(9, 0), 8);
    EXPECT_EQ(VarNumberCount(10, 1), 8);
    for (int g : {0, 1, 2, 3, 4, 6, 7, 8, 11, 12, 13})
        EXPECT_EQ(VarNumberCount(g, 0), 0) << g;

    // Shown but greyed: outputs 1-7 of the analog values, inputs I11-I14.
    for (int n = 0; n < 9; ++n) {
        EXPECT_TRUE(VarNumberEnabled(5, 0, n));
        EXPECT_EQ(VarNumberEnabled(5, 3, n), n >= 7) << n;
    }
    for (int n = 0; n < 17; ++n)
        EXPECT_EQ(VarNumberEnabled(VarGroupBits, 3, n), n < 10 || n >= 14) << n;
    EXPECT_TRUE(VarNumberEnabled(VarGroupBits, 7, 7)); // coil H8
    EXPECT_FALSE(VarNumberEnabled(VarGroupBits, 7, 8));

    // View Only forced: subgroup 0 of the counters and values, every subgroup of 6, 12 and 13.
    for (int g = 0; g < VarGroupBits; ++g) {
        for (int s = 0; s < VarSubgroupCount(g); ++s) {
            const bool forced = g == 6 || g == 12 || g == 13
                || (s == 0 && (g == 1 || g == 2 || g == 3 || g == 4 || g == 5 || g == 9 || g == 10));
            EXPECT_EQ(VarViewOnlyForced(g, s), forced) << g << "/" << s;
        }
    }
}

TEST(VarPanelView, NumberCaptions)
{
    const struct {
        int group, subgroup, number;
        const char* caption;
    } cases[] = {
        {5, 0, 0, "1 Relay Out (Form C)"},
        {5, 2, 7, "8 Analog Out (4-20mA)"},
        {14, 12, 8, "9 Analog Out (0-10V)"},
        {14, 8, 5, "6 Transistor Out"},
        {14, 1, 6, "7 Soft Key (Left)"},
        {14, 1, 10, "11 Reset Key"},
        {14, 3, 9, "10 DC Input"},
        {14, 3, 11, "12"},
        {14, 3, 16, "17 Count Reset"},
        {14, 6, 3, "4 Rate <= Rate Low Preset"},
        {14, 7, 7, "8 Reset Parameter Set"},
        {14, 10, 15, "16"},
        {9, 1, 2, "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VarNumberCaption(c.group, c.subgroup, c.number), c.caption);
}

TEST(VarPanelView, ChoiceOfExistingDescriptors)
{
    const struct {
        const char* descriptor;
        VarChoice choice; // view mode, group, subgroup, number
    } cases[] = {
        {"1B3741", {1, 1, 11, -1}},  // DPS Preset 5, View/Edit
        {"023630", {0, 4, 0, -1}},   // Rate Value
        {"023937", {0, 4, 5, -1}},   // Rate Scale
        {"013432", {-1, 14, 4, 1}},  // Contact Type R, number 2
        {"014531", {-1, 14, 3, 14}}, // Contact Type I, number 15
        {"023135", {0, 5, 3, 7}},    // Analog Output Off Value, number 8
        {"1B3346", {1, 10, 1, 7}},   // LL Timers Preset, number 8
        {"1B3632", {1, 7, 0, -1}},   // Password
        {"014131", {-1, 14, 10, 8}}, // Coil Type M, number 9
        {"014338", {-1, 14, 7, 7}},  // coil H8
        {"FF3030", {}},              // unknown marker: nothing
        {"014730", {-1, 14, -1, -1}}, // bit of a type the panel lacks
        {"013339", {-1, 14, 0, -1}}, // A9: the subgroup, but no such number
        {"1B3938", {1, -1, -1, -1}}, // value not in the catalogue: the view mode only
        {"02373", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VarChoiceOf(c.descriptor), c.choice) << c.descriptor;
}
