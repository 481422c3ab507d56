// The report's parameter sets and general sections.
#include "report/Report.h"

#include "base/MlString.h"
#include "base/Strings.h"
#include "base/Zintar.h"

namespace km391 {
namespace {

// A stored value with a point before its last `decimals` digits, followed by the blanks that keep
// its column: `blanks` without a point, one fewer with one.
std::string valueCell(const std::string& stored, int decimals, int blanks)
{
    // The width stays the same with or without a point: "001234" with 4 blanks takes 10
    // characters, and "0012.34" with 3 takes 10 as well.
    if (decimals <= 0)
        return stored + std::string(static_cast<std::size_t>(blanks), ' ');
    // The last column passes 0 blanks. Without the check, 0 - 1 would turn into a huge unsigned
    // length and constructing the string would throw.
    return InsertDecimalPoint(decimals, stored) + std::string(static_cast<std::size_t>(blanks > 0 ? blanks - 1 : 0), ' ');
}

// Set 10 has one leading blank fewer, so all labels are eight characters wide, like the blanks
// that open the headings.
std::string setLabel(int set)
{
    return (set < 10 ? "     " : "    ") + std::to_string(set) + ": ";
}

// A retention line: "None" for 0, "1" for 1, "1 to " and the count for more.
std::string retention(int value, long noneId, const char* none, long oneId, const char* one, long toId,
                      const char* to)
{
    // The texts for 0 and 1 are complete lines with their label. Only the last form has a number
    // added: a counter value of 8 gives "      Counters: 1 to 8".
    if (value == 0)
        return GetText(noneId, none);
    if (value == 1)
        return GetText(oneId, one);
    return GetText(toId, to) + std::to_string(value);
}

// The masked password: as many marks as a password has digits, whatever is stored.
constexpr const char* kMaskedPassword = "******";

} // namespace

// Prints the ten parameter sets as two tables of six columns, because all twelve values would not
// fit those headings in one, and then where each value is taken from. Decimals depend on the kind
// of value: counter, totalizer or rate.
void AppendParameterSets(ReportLines& out, const c3318m200& doc)
{
    const int countDP = doc.CountDP;
    // A totalizer in mode 3 follows the batch counter and has whole numbers only.
    // analogScaleFormat applies the same rule to the analog outputs, so the two must stay in step.
    const int totalDP = doc.TotalMode == 3 ? 0 : countDP;
    const int rateDP = doc.RateDP;
    out.append(GetText(1038, "HSC Parameter Sets:"));
    out.append(GetText(1039, "  Parameter Sets Max. Used: ") + std::to_string(doc.ParaSetsMaxUsed));
    out.append(GetText(1040, "  Parameter Set Values: "));
    out.append(GetText(1041, "        Preset 1  Preset 2  Preset 3  Preset 4  Preset 5  Prewarn"));
    for (int s = 1; s <= 10; ++s)
        out.append(setLabel(s) + valueCell(doc.Preset1(s), countDP, 4) + valueCell(doc.Preset2(s), countDP, 4) +
                   valueCell(doc.Preset3(s), countDP, 4) + valueCell(doc.Preset4(s), countDP, 4) +
                   valueCell(doc.Preset5(s), countDP, 4) + valueCell(doc.Prewarn(s), countDP, 4));
    out.append({});
    out.append(GetText(1042, "        Totalizer Batch     Main Cnt  Totalizer Rate H    Rate L"));
    out.append(GetText(1043, "        Preset    Preset    Offset    Offset    Preset    Preset"));
    // The blanks make up for differing value lengths under ten-character headings: 2 after the
    // totalizer's eight digits, 4 after six digits, 5 after the rate's five. Batch presets have no
    // decimals.
    for (int s = 1; s <= 10; ++s)
        out.append(setLabel(s) + valueCell(doc.TotalPreset(s), totalDP, 2) + valueCell(doc.BatchPreset(s), 0, 4) +
                   valueCell(doc.MainCntOffset(s), countDP, 4) + valueCell(doc.TotalOffset(s), totalDP, 2) +
                   valueCell(doc.RHPreset(s), rateDP, 5) + valueCell(doc.RLPreset(s), rateDP, 0));
    out.append({});
    out.append(GetText(1044, "  Parameter Value Selection: "));
    out.append(GetText(1045, "                           Use Value From"));
    // The index is stored with each label because the printed order differs from the stored one:
    // the totalizer preset is index 8 but comes before the batch preset, index 7.
    struct Selection {
        long id;
        const char* label;
        int index;
    };
    constexpr Selection selections[] = {
        {1046, "             Preset 1: ", 1}, {1047, "             Preset 2: ", 2},
        {1048, "             Preset 3: ", 3}, {1049, "             Preset 4: ", 4},
        {1050, "             Preset 5: ", 5}, {1051, "              Prewarn: ", 6},
        {1052, "     Totalizer Preset: ", 8}, {1053, "         Batch Preset: ", 7},
        {1054, "  Main Counter Offset: ", 9}, {1055, "     Totalizer Offset: ", 10},
        {1056, "     Rate High Preset: ", 11}, {1057, "      Rate Low Preset: ", 12},
    };
    // Code 0 always takes the value from set 1, and code 1 takes it from the set that is current.
    for (const Selection& s : selections)
        out.append("    " + GetText(s.id, s.label) +
                   CodeText(doc.ParaSetSel(s.index),
                            {GetText(1058, "Parameter Set 1 Only"), GetText(1059, "Current Parameter Set")}));
    out.append({});
}

// Prints power-up, program key, the actions of the two keys and the serial port settings. Coded
// settings are list positions counted from 0, so the order of a list must match the stored codes.
void AppendGeneral(ReportLines& out, const c3318m200& doc)
{
    const std::string baud[] = {"19200", "9600", "4800", "2400", "1200"};
    // The stored code is the index into the list, fastest first, so 1 gives "9600". The range is
    // checked before indexing, and a code outside 0 to 4 gives an empty text.
    const auto baudText = [&baud](int code) { return code >= 0 && code < 5 ? baud[code] : std::string(); };
    // Shared by both ports, so that a parity code reads the same for RS-232 and RS-485.
    const auto parityText = [](int code) {
        return CodeText(code, {GetText(220, "Even"), GetText(221, "Odd"), GetText(222, "None")});
    };
    out.append(GetText(1060, "General:"));
    out.append(GetText(1061, "  Power-Up: "));
    out.append(GetText(1062, "    Power-Up Run Enabled/Disabled: ") +
               CodeText(doc.PowerUp, {GetText(526, "Run Disabled"), GetText(527, "Run Enabled")}));
    out.append(GetText(1063, "    Power-Down Ladder Logic Retention: "));
    // Each call passes three ids with their texts, for 0, for 1 and for more; an id must stay next
    // to its own text.
    out.append(retention(doc.RetainLLCnt, 1064, "      Counters: None", 1065, "      Counters: 1", 1066,
                         "      Counters: 1 to "));
    out.append(retention(doc.RetainLLTimer, 1067, "        Timers: None", 1068, "        Timers: 1", 1069,
                         "        Timers: 1 to "));
    out.append(retention(doc.RetainLLMemory, 1070, "        Memory: None", 1071, "        Memory: 1", 1072,
                         "        Memory: 1 to "));
    out.append(retention(doc.RetainLLDisplay, 1073, "       Display: None", 1074, "       Display: 1", 1075,
                         "       Display: 1 to "));
    out.append(GetText(1076, "  Program Key:"));
    out.append(GetText(1077, "    Pgm Key Enable: ") +
               CodeText(doc.PgmKeyEnab, {GetText(528, "Key Disabled"), GetText(529, "Key Enabled")}));
    // A printout lies beside the machine whose program it protects: the password is not printed.
    out.append(GetText(1078, "    Password: ") + kMaskedPassword);
    out.append(GetText(1079, "  Reset/Run Key Action:"));
    out.append(GetText(1080, "           PS   Main Totl Btch Out1 Out2 Out3 Out4 Out5 Out6 Out7 Out8 Out9"));
    // The keys use the same 13 positions as the inputs in AppendInputs, but main, totalizer and
    // batch accept only a reset here, since a key has no inhibit action.
    const auto keyRow = [](const std::string& actions) {
        std::string cells = ActionCell(actions, 1, "-I");
        for (int p = 2; p <= 4; ++p)
            cells += ActionCell(actions, p, "-R");
        for (int p = 5; p <= 13; ++p)
            cells += ActionCell(actions, p, "-UL");
        return cells;
    };
    out.append(GetText(1081, "    Reset: ") + keyRow(doc.ResetKeyAction));
    out.append(GetText(1082, "    Run  : ") + keyRow(doc.RunKeyAction));
    // Three lines of this key share their ids with AppendInputs; only the Main/Totl/Btch line has
    // its own, without inhibit. A change to a shared text has to be made in both places.
    out.append(GetText(983, "      (Key:"));
    out.append(GetText(984, "         Parameter Set: - = No Action, I = Increment"));
    out.append(GetText(1083, "        Main/Totl/Btch: - = No Action, R = Reset"));
    out.append(GetText(986, "                Out1-9: - = No Action, U = Unlatch, L = Latch)"));
    out.append(GetText(1084, "  RS-232/RS-485 Communication Settings:"));
    out.append(GetText(1085, "    RS-232 Baud: ") + baudText(doc.RS232Baud));
    out.append(GetText(1086, "    RS-232 Parity: ") + parityText(doc.RS232Parity));
    out.append(GetText(1087, "    RS-232 Handshaking (Printing Only): ") +
               CodeText(doc.RS232Handshake, {GetText(222, "None"), GetText(502, "DTR/Busy"), GetText(503, "XON/XOFF")}));
    out.append(GetText(1088, "    RS-232 Terminating Character (Printing Only): ") +
               CodeText(doc.RS232TermChar, {GetText(500, "CR"), GetText(501, "CR-LF")}));
    out.append(GetText(1089, "    RS-485 Baud: ") + baudText(doc.RS485Baud));
    out.append(GetText(1090, "    RS-485 Parity: ") + parityText(doc.RS485Parity));
    // The address is added as stored text, not looked up in a list like the settings around it.
    out.append(GetText(1091, "    RS-485 Modbus RTU Address: ") + doc.RS485RTUAddr);
    out.append(GetText(1092, "    RS-485 Modbus Register Edit: ") +
               CodeText(doc.RS485RTUWrite, {GetText(222, "None"), GetText(498, "RTC Only"), GetText(499, "All Editable")}));
    out.append({});
}

} // namespace km391
