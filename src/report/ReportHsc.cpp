// The report's counter sections: main counter, main presets, totalizer and batch, rate, outputs and
// inputs.
#include "report/Report.h"

#include "base/MlString.h"
#include "base/Strings.h"
#include "base/Zintar.h"

namespace km391 {
namespace {

// The accepted characters of the action cells.
constexpr std::string_view kOnOff = "01";
// Output cells that can also hold P for prewarn: the outputs of presets 1 to 5, the batch preset's
// outputs, and outputs 8 and 9 of the Prewarn row.
constexpr std::string_view kOutputPrewarn = "-01P";
// Output cells of the totalizer and rate presets, where C (compare) takes the place P has in the
// other output rows.
constexpr std::string_view kOutputCompare = "-01C";
// Outputs 1 to 7 of the Prewarn row, which accept neither P nor C.
constexpr std::string_view kOutputOnOff = "-01";
// The PS column of an input: no action or increment the parameter set.
constexpr std::string_view kParaSet = "-I";
constexpr std::string_view kCounterInput = "-RIB";
// The Out1 to Out9 columns of an input: U unlatches, L latches.
constexpr std::string_view kOutputLatch = "-UL";

// The cells of positions first..last of an action string, each accepted by the same list.
std::string actionCells(std::string_view actions, int first, int last, std::string_view accepted)
{
    // Both ends are included and positions count from 1, so 4 to 12 gives nine cells. The cells
    // are joined without separators, so the column spacing has to come from ActionCell itself.
    std::string cells;
    for (int position = first; position <= last; ++position)
        cells += ActionCell(actions, position, accepted);
    return cells;
}

// A stored time or value with a point before its last `decimals` characters, the digits before it
// being the first `whole` characters ("0100" as 2 + 2: "01.00").
std::string pointed(std::string_view digits, int whole, int decimals)
{
    // The two parts are cut from opposite ends of the string, so it must be exactly whole +
    // decimals characters long. A longer one would lose characters from its middle, and a shorter
    // one would show some of them twice.
    return Left(digits, whole) + "." + Right(digits, decimals);
}

// Text for settings stored as 0 or 1. Any other code gives an empty string, so the report line
// then shows its label with nothing after it.
std::string enabledText(int code)
{
    if (code == 0)
        return GetText(558, "Disabled");
    if (code == 1)
        return GetText(586, "Enabled");
    return {};
}

} // namespace

// Prints one line per setting, the stored code choosing an entry from the list beside it, counted
// from 0. The order of each list is therefore the stored encoding: moving or inserting an entry
// changes what existing documents print. The empty line at the end separates this section from the
// next, as in the other sections.
void AppendMainCounter(ReportLines& out, const c3318m200& doc)
{
    out.append(GetText(924, "Main Counter:"));
    out.append(GetText(925, "  Count Input Mode: ") +
               CodeText(doc.CountInputMode,
                        {GetText(558, "Disabled"), GetText(569, "Add/Subtract"), GetText(570, "Add/Add"),
                         GetText(571, "Rate/Count"), GetText(572, "Count/Direction"), GetText(573, "Count/Inhibit"),
                         GetText(574, "Quadrature")}));
    out.append(GetText(926, "  Resolution: ") + CodeText(doc.CntResolution, {"X1", "X2", "X4"}));
    // The codes add up like bits: 1 is main, 2 totalizer, 4 batch. Code 5 = 4 + 1 is the sixth
    // entry, "Reset Main/Batch", and 7 resets all three.
    out.append(GetText(930, "  Reset Input: ") +
               CodeText(doc.CntResetInput,
                        {GetText(558, "Disabled"), GetText(559, "Reset Main"), GetText(927, "Reset Totalizer"),
                         GetText(928, "Reset Main/Totalizer"), GetText(562, "Reset Batch"),
                         GetText(563, "Reset Main/Batch"), GetText(929, "Reset Totalizer/Batch"),
                         GetText(565, "Reset Main/Total/Batch")}));
    // The code is also the number of decimals: 2 selects "0000.00". AppendMainPresets and
    // analogScaleFormat use CountDP directly as a decimal count and depend on this.
    out.append(GetText(931, "  Count DP: ") +
               CodeText(doc.CountDP, {"000000", "00000.0", "0000.00", "000.000", "00.0000", "0.00000"}));
    out.append(GetText(932, "  Count Scale: ") + pointed(doc.CountScale, 1, 5));
    out.append(GetText(933, "  Auto-Recycle: ") +
               CodeText(doc.AutoRecycle,
                        {GetText(550, "Resets Scaler Remainder"), GetText(551, "Saves Scaler Remainder")}));
    out.append({});
}

// Prints the preset settings and then a matrix with one row per preset. The heading lines fix the
// columns, so the widths of labels and cells must change together with them.
void AppendMainPresets(ReportLines& out, const c3318m200& doc)
{
    out.append(GetText(934, "Main Presets:"));
    out.append(GetText(935, "  Max Preset: ") + InsertDecimalPoint(doc.CountDP, doc.PresetMax));
    // Here 0 means disabled and n stands for Pn, while in the two settings that follow 0 stands
    // for P1.
    out.append(GetText(936, "  Final Preset: ") +
               CodeText(doc.FinalPreset, {GetText(580, "Presets Disabled"), "P1", "P2", "P3", "P4", "P5"}));
    out.append(GetText(937, "  Preset Active After Reset: ") +
               CodeText(doc.PresetAfterReset, {"P1", GetText(579, "Unchanged")}));
    out.append(GetText(938, "  Preset Active After Increment Para. Set: ") +
               CodeText(doc.PresetOnPSChange, {"P1", GetText(579, "Unchanged")}));
    out.append(GetText(939, "  Preset Action: "));
    out.append(GetText(940, "              Pre-     Incr"));
    out.append(GetText(941, "              Warn ARC Bat  Out1 Out2 Out3 Out4 Out5 Out6 Out7 Out8 Out9"));
    for (int n = 1; n <= 5; ++n) {
        // Positions in a preset's string: 1 prewarn, 2 auto-recycle, 3 batch increment, 4 to 12
        // outputs 1 to 9. ARC takes four characters in the heading where its neighbours take five,
        // which is why its cell passes 4.
        const std::string actions = doc.MainPresetAction(n);
        out.append(GetText(942, "    Preset ") + std::to_string(n) + ": " + ActionCell(actions, 1, kOnOff) +
                   ActionCell(actions, 2, kOnOff, 4) + ActionCell(actions, 3, kOnOff) +
                   actionCells(actions, 4, 12, kOutputPrewarn));
    }
    // Index 6 holds the Prewarn actions in a shorter layout: position 1 is already output 1. The
    // blanks in the label stand in for the Warn, ARC and Bat columns, so the outputs line up with
    // the preset rows above.
    const std::string prewarn = doc.MainPresetAction(6);
    out.append(GetText(943, "    Prewarn :               ") + actionCells(prewarn, 1, 7, kOutputOnOff) +
               actionCells(prewarn, 8, 9, kOutputPrewarn));
    out.append(GetText(944, "      (Key: - = No Action, 0 = Off, 1 = On, P = Prewarn)"));
    out.append({});
}

void AppendTotalAndBatch(ReportLines& out, const c3318m200& doc)
{
    out.append(GetText(945, "Total & Batch: "));
    // Code 3, "Follows Batch", has an effect elsewhere: analogScaleFormat and AppendParameterSets
    // then print totalizer values without decimals.
    out.append(GetText(946, "  Total Mode: ") +
               CodeText(doc.TotalMode, {GetText(558, "Disabled"), GetText(587, "Follows Main"),
                                        GetText(588, "Opposite Main"), GetText(589, "Follows Batch")}));
    out.append(GetText(949, "  Total Preset Enable: ") + enabledText(doc.TotalPresetEnab));
    out.append(GetText(947, "  Total Preset Action: "));
    out.append(GetText(948, "    Out1 Out2 Out3 Out4 Out5 Out6 Out7 Out8 Out9"));
    // The totalizer string holds outputs only, with position n for output n.
    out.append("    " + actionCells(doc.TotalPresetAction, 1, 9, kOutputCompare));
    out.append(GetText(950, "      (Key: - = No Action, 0 = Off, 1 = On, C = Compare)"));
    out.append(GetText(951, "  Batch Mode: ") + enabledText(doc.BatchMode));
    out.append(GetText(952, "  Batch Preset Enable: ") + enabledText(doc.BatchPresetEnab));
    out.append(GetText(953, "  Batch Preset Action: "));
    out.append(GetText(954, "    ARC Out1 Out2 Out3 Out4 Out5 Out6 Out7 Out8 Out9"));
    // Position 1 is auto-recycle, so output n sits at position n + 1. The narrower ARC cell puts
    // Out1 directly under its heading.
    out.append("    " + ActionCell(doc.BatchPresetAction, 1, kOnOff, 4) +
               actionCells(doc.BatchPresetAction, 2, 10, kOutputPrewarn));
    out.append(GetText(944, "      (Key: - = No Action, 0 = Off, 1 = On, P = Prewarn)"));
    out.append({});
}

void AppendRate(ReportLines& out, const c3318m200& doc)
{
    out.append(GetText(955, "Rate: "));
    out.append(GetText(956, "  Rate Mode: ") + enabledText(doc.RateMode));
    // The rate dialog's fifth entry, a second "RL/RH Enabled", is stored as 4.
    out.append(GetText(957, "  Rate Preset Enable: ") +
               CodeText(doc.RatePresetEnab, {GetText(580, "Presets Disabled"), GetText(595, "RL Enabled"),
                                             GetText(596, "RH Enabled"), GetText(597, "RL/RH Enabled"),
                                             GetText(597, "RL/RH Enabled")}));
    // As with CountDP, the code equals the number of decimals, here for a five-digit value: 1
    // gives "0000.0".
    out.append(GetText(958, "  Rate DP: ") + CodeText(doc.RateDP, {"00000", "0000.0", "000.00", "00.000", "0.0000"}));
    // Printed exactly as stored, without a point being added, unlike the two values after it.
    out.append(GetText(959, "  Rate Scale: ") + doc.RateScale);
    // Three stored characters, one of them a decimal: "010" prints as "01.0".
    out.append(GetText(960, "  Rate Update: ") + pointed(doc.RateUpdate, 2, 1));
    out.append(GetText(961, "  Rate Zero: ") + pointed(doc.RateZero, 3, 1));
    out.append(GetText(962, "  Rate High/Low Preset Action:"));
    out.append(GetText(963, "               Out1 Out2 Out3 Out4 Out5 Out6 Out7 Out8 Out9"));
    out.append(GetText(964, "    Rate High: ") + actionCells(doc.RHPresetAction, 1, 9, kOutputCompare));
    out.append(GetText(965, "    Rate Low : ") + actionCells(doc.RLPresetAction, 1, 9, kOutputCompare));
    out.append(GetText(950, "      (Key: - = No Action, 0 = Off, 1 = On, C = Compare)"));
    out.append({});
}

namespace {

// Digits and decimals of the value an analog output follows, by its mode.
struct ScaleFormat {
    // How many of the eight stored characters belong to the value, counted from the right and
    // including the decimals.
    int digits;
    int decimals;
};

// Picks the format of an analog output's offset and full scale from the value it follows. The case
// numbers are the positions in the mode list of AppendOutputMode: 2 main, 3 total, 4 batch, 5
// rate. A mode added there needs a case here if its value has its own width or decimals.
ScaleFormat analogScaleFormat(const c3318m200& doc, int mode)
{
    switch (mode) {
    case 2: return {6, doc.CountDP};
    // A totalizer that follows the batch counter counts batches, which have no decimals, so the
    // main counter's decimal point does not apply.
    case 3: return {8, doc.TotalMode == 3 ? 0 : doc.CountDP};
    case 4: return {6, 0};
    case 5: return {5, doc.RateDP};
    default: return {8, 0};  // a set point, and any mode without a value of its own
    }
}

// The stored 8 digits in the format: the leading digits the value does not have dropped.
std::string scaleText(std::string_view stored, ScaleFormat f)
{
    // With 6 digits and 2 decimals, "00012345" is read from position 3 for 4 characters, giving
    // "0123", and the last two make it "0123.45".
    std::string text = Mid(stored, 9 - f.digits, f.digits - f.decimals);
    // Without decimals the part above already runs to the last character, so adding a point would
    // leave it dangling.
    if (f.decimals > 0)
        text += "." + Right(stored, f.decimals);
    return text;
}

} // namespace

// Prints outputs 1 to 7 with their timers, then the two analog outputs as 8 and 9. Every cell is
// padded to a fixed width, since the rows are plain text under fixed headings.
void AppendOutputMode(ReportLines& out, const c3318m200& doc)
{
    out.append(GetText(966, "Output Mode:"));
    out.append(GetText(967, "  Control Outputs (Out 1-5 = K1-K5 Relay, Out 6-7 = K6-K7 Transistor):"));
    out.append(GetText(968, "       Timer      Timeout"));
    for (int n = 1; n <= 7; ++n) {
        const int enabled = doc.OutputEnab(n);
        // Both texts are 11 characters long, and so is the placeholder for an unknown code, which
        // keeps the timeout in its column.
        const std::string timer = enabled == 0   ? GetText(969, "Disabled   ")
                                  : enabled == 1 ? GetText(970, "Enabled    ")
                                                 : UnknownCell(11);
        out.append("    " + std::to_string(n) + ": " + timer + pointed(doc.OutputTime(n), 2, 2));
    }
    out.append({});
    out.append(GetText(971, "  Analog Outputs (Out 8 = K8 4-20mA, Out 9 = K9 0-10V):"));
    out.append("                                              Ramp  Ramp");
    out.append(GetText(972, "                              On-  Off-  PW    Up   Down            Full"));
    out.append(GetText(973, "       Mode           Timeout Val  Val   Val  Time  Time  Offset    Scale"));
    for (int k = 1; k <= 2; ++k) {
        const int mode = doc.AOMode(k);
        std::string modeText = CodeText(mode, {GetText(974, "Setpt/No Timer "), GetText(975, "Setpt/Timed    "),
                                               GetText(976, "Follows Main   "), GetText(977, "Follows Total  "),
                                               GetText(978, "Follows Batch  "), GetText(979, "Follows Rate   ")});
        // An unknown mode gives an empty text. The 15 characters put in its place match the width
        // of the known modes, so the values after it do not shift left.
        if (modeText.empty())
            modeText = UnknownCell(15);
        const ScaleFormat format = analogScaleFormat(doc, mode);
        // The analog outputs are stored as 1 and 2 but printed as 8 and 9. The offset is padded to
        // 10 because its longest form, eight digits and a point, takes 9 and needs a blank before
        // the full scale.
        out.append("    " + std::to_string(k + 7) + ": " + modeText + pointed(doc.AOTimeout(k), 2, 2) + "   " +
                   doc.AOOnValue(k) + "  " + doc.AOOffValue(k) + "   " + doc.AOPWValue(k) + "  " +
                   pointed(doc.AORampUp(k), 2, 2) + " " + pointed(doc.AORampDown(k), 2, 2) + " " +
                   PadRight(scaleText(doc.AOOffset(k), format), 10) + scaleText(doc.AOFullScale(k), format));
    }
    out.append({});
}

// Prints one row per input and then the key to its letters. Position 1 of an action string is the
// parameter set, 2 to 4 are main, totalizer and batch, 5 to 13 are outputs 1 to 9;
// inputAndKeyCells in the I/O overview reads the same layout.
void AppendInputs(ReportLines& out, const c3318m200& doc)
{
    out.append(GetText(980, "Inputs:"));
    out.append(GetText(981, "  Input Actions:"));
    out.append(GetText(982, "       PS   Main Totl Btch Out1 Out2 Out3 Out4 Out5 Out6 Out7 Out8 Out9"));
    for (int n = 1; n <= 10; ++n) {
        const std::string actions = doc.InputAction(n);
        // Input 10 gets one leading blank fewer, so every label is seven characters wide.
        out.append((n < 10 ? "    " : "   ") + std::to_string(n) + ": " + ActionCell(actions, 1, kParaSet) +
                   actionCells(actions, 2, 4, kCounterInput) + actionCells(actions, 5, 13, kOutputLatch));
    }
    out.append(GetText(983, "      (Key:"));
    out.append(GetText(984, "         Parameter Set: - = No Action, I = Increment"));
    out.append(GetText(985, "        Main/Totl/Btch: - = No Action, R = Reset, I = Inhibit, B = Rst&Inh"));
    out.append(GetText(986, "                Out1-9: - = No Action, U = Unlatch, L = Latch)"));
    out.append({});
}

} // namespace km391
