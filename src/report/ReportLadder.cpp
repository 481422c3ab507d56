// The report's ladder sections: the special functions' settings and the element names.
#include "report/Report.h"

#include "base/MlString.h"
#include "base/Numbers.h"
#include "base/Strings.h"
#include "base/Zintar.h"
#include "document/LadderCells.h"
#include "document/LadderCodec.h"

namespace km391 {
namespace {

// A stored code field as a number; -1 (no code of any table) for a field that holds no number.
int codeOf(const std::string& field)
{
    // The -1 needs no handling by callers: it matches no list entry and no case, so the cell
    // becomes a placeholder and the rest of the row still prints.
    return IsNumberText(field) ? static_cast<int>(NumberFromText(field)) : -1;
}

// The text of a code from the table, or a placeholder of the cell's width.
std::string cell(int code, std::initializer_list<std::string_view> texts, int width)
{
    // An empty text is taken to mean an unknown code, so no table entry may be empty. Each entry
    // must also be as long as the given width, or known and unknown codes would align differently.
    const std::string text = CodeText(code, texts);
    return text.empty() ? UnknownCell(width) : text;
}

// The tables using this label have eight rows, so the number is one digit and the label is seven
// characters, the same as the blanks that open their headings.
std::string rowLabel(int n)
{
    return "    " + std::to_string(n) + ": ";
}

// Both sources of a comparator share these codes, but only the second may be a constant. Code 4 in
// the first source therefore prints as a placeholder, like any unknown code.
std::string sourceText(int code, bool constantAllowed)
{
    switch (code) {
    case 0: return GetText(1096, "Analog In 11 (4-20mA) ");
    case 1: return GetText(1097, "Analog In 12 (0-10V)  ");
    case 2: return GetText(1098, "Analog In 13 (4-20mA) ");
    case 3: return GetText(1099, "Analog In 14 (0-10V)  ");
    case 4:
        if (constantAllowed)
            return GetText(1100, "Constant                ");
        break;
    default: break;
    }
    return UnknownCell(22);
}

std::string clockTime(const std::string& stored)
{
    // Six characters for the time and three blanks fill the nine characters of the "On Time"
    // column, so the off day starts under its heading.
    return PadRight(To12HourText(stored), 6) + "   ";
}

} // namespace

// Prints four tables of eight entries each: comparators, counters, real-time clocks and timers.
// Settings are fetched by entry and field number, both counted from 1, and coded fields go through
// codeOf before a text is chosen.
void AppendLDSpecialFunctions(ReportLines& out, const c3318m200& doc)
{
    out.append(GetText(1093, "LD Special Functions:"));
    out.append(GetText(1094, "  LD Comparators:"));
    out.append(GetText(1095, "       Source 1              Comparison  Source 2              Constant"));
    for (int n = 1; n <= 8; ++n) {
        // Kept in a variable because it decides two things: the text of the second source and
        // whether a constant follows it.
        const int source2 = codeOf(doc.LD_Comparator(n, 3));
        std::string row = rowLabel(n) + sourceText(codeOf(doc.LD_Comparator(n, 1)), false) +
                          cell(codeOf(doc.LD_Comparator(n, 2)), {"    >=      ", "    <=      "}, 12) +
                          sourceText(source2, true);
        // Field 4 is printed only when the second source is the constant; for an analog input the
        // row ends after the source.
        if (source2 == 4)
            row += doc.LD_Comparator(n, 4) + "%";
        out.append(row);
    }
    out.append({});
    out.append(GetText(1101, "  LD Counters:"));
    out.append(GetText(1102, "       Preset"));
    for (int n = 1; n <= 8; ++n)
        out.append(rowLabel(n) + doc.LD_Counter(n, 1));
    out.append({});
    out.append(GetText(1103, "  LD RTC's:"));
    out.append(GetText(1104, "       Range Type       On Day  On Time  Off Day  Off Time"));
    // Days run from 0 for Sunday to 6 for Saturday, and 7 prints as dashes. The on and off columns
    // have separate tables because their widths differ, 8 and 9 characters.
    const auto onDay = [](int code) {
        return cell(code, {GetText(1109, "  SU    "), GetText(1110, "  MO    "), GetText(1111, "  TU    "),
                           GetText(1112, "  WE    "), GetText(1113, "  TH    "), GetText(1114, "  FR    "),
                           GetText(1115, "  SA    "), "  --    "},
                    8);
    };
    const auto offDay = [](int code) {
        return cell(code, {GetText(1116, "  SU     "), GetText(1117, "  MO     "), GetText(1118, "  TU     "),
                           GetText(1119, "  WE     "), GetText(1120, "  TH     "), GetText(1121, "  FR     "),
                           GetText(1122, "  SA     "), "  --     "},
                    9);
    };
    // The printed order is not the stored one: the range type is field 5 but comes first, followed
    // by on day, on time, off day and off time from fields 1 to 4.
    for (int n = 1; n <= 8; ++n)
        out.append(rowLabel(n) +
                   cell(codeOf(doc.LD_RTC(n, 5)),
                        {GetText(1105, "Daily Range      "), GetText(1106, "On and Off Days  "),
                         GetText(1107, "Single Day       "), GetText(1108, "Every Day        ")},
                        17) +
                   onDay(codeOf(doc.LD_RTC(n, 1))) + clockTime(doc.LD_RTC(n, 2)) + offDay(codeOf(doc.LD_RTC(n, 3))) +
                   clockTime(doc.LD_RTC(n, 4)));
    out.append({});
    out.append(GetText(1123, "  LD Timers:"));
    out.append(GetText(1124, "       Mode       Units            Preset"));
    for (int n = 1; n <= 8; ++n) {
        // The units also choose the separator of the preset: "0130" prints as "01.30" in seconds
        // and as "01:30" in the other two units.
        const int units = codeOf(doc.LD_Timer(n, 2));
        const std::string preset = doc.LD_Timer(n, 3);
        std::string row = rowLabel(n) +
                          cell(codeOf(doc.LD_Timer(n, 1)),
                               {GetText(1125, "On Delay   "), GetText(1126, "Off Delay  "), GetText(1127, "Flash      "),
                                GetText(1128, "One Shot   ")},
                               11) +
                          cell(units, {GetText(1129, "Seconds          "), GetText(1130, "Minutes:Seconds  "),
                                       GetText(1131, "Hours:Minutes    ")},
                               17);
        // With unknown units there is no way to tell which separator applies, so the row ends
        // after the placeholder and no preset is shown.
        if (units == 0)
            row += Left(preset, 2) + "." + Right(preset, 2);
        else if (units == 1 || units == 2)
            row += Left(preset, 2) + ":" + Right(preset, 2);
        out.append(row);
    }
    out.append({});
}

// Goes through every element the ranges allow and prints only those with a name. If none has one,
// a single line says so, so the section is never just headings.
void AppendLDElementNames(ReportLines& out, const c3318m200& doc)
{
    out.append(GetText(1132, "LD Element Names:"));
    out.append(GetText(1133, "  Element Name"));
    struct Range {
        char letter;
        int first, last;
    };
    // The letters in the order of the list, with the numbers each one has; inputs 11 to 14 do not exist.
    constexpr Range ranges[] = {{'A', 1, 8},  {'B', 1, 11}, {'C', 1, 8},  {'D', 1, 16}, {'H', 1, 8},  {'I', 1, 10},
                                {'I', 15, 18}, {'K', 1, 9},  {'L', 1, 9},  {'M', 1, 16}, {'N', 1, 16}, {'P', 1, 10},
                                {'R', 1, 8},  {'S', 1, 8},  {'T', 1, 8},  {'U', 1, 9},  {'X', 1, 4}};
    bool any = false;
    for (const Range& r : ranges) {
        for (int n = r.first; n <= r.last; ++n) {
            // Made a string because adding a char to the literal "  " further down would move the
            // pointer instead of joining text.
            const std::string letter(1, r.letter);
            // An empty result means that no name is assigned, and the element is left out.
            const std::string name = ElemNameText(doc, letter, n);
            if (name.empty())
                continue;
            // Every name starts at the eleventh character.
            out.append(PadRight("  " + letter + std::to_string(n), 10) + name);
            any = true;
        }
    }
    if (!any)
        out.append(GetText(1134, "  (No Element Names Assigned)"));
    out.append({});
}

} // namespace km391
