// The report's I/O overview: what every source does to every target, in one matrix.
#include "report/Report.h"

#include "base/MlString.h"
#include "base/Strings.h"

namespace km391 {
namespace {

// The character a source's action string holds for a target, followed by the blanks of its column.
// The matrix shows the character as stored; a missing one (a short string) is a placeholder.
std::string cell(std::string_view actions, int position, int blanks)
{
    std::string c = Mid(actions, position, 1);
    if (c.empty())
        c = std::string(1, UnknownCellChar);
    return c + std::string(static_cast<std::size_t>(blanks), ' ');
}

// A preset's marker: three blanks for "0", the marker for "1", a placeholder for anything else.
std::string marker(std::string_view actions, int position, const char* text)
{
    const std::string c = Mid(actions, position, 1);
    if (c == "0")
        return "   ";
    if (c == "1")
        return text;
    return UnknownCell(3);
}

// The cells of the ten inputs and the two keys for action string position `position`.
std::string inputAndKeyCells(const c3318m200& doc, int position)
{
    std::string row;
    for (int j = 1; j <= 10; ++j)
        row += cell(doc.InputAction(j), position, j < 10 ? 1 : 2);
    row += cell(doc.ResetKeyAction, position, 3);
    row += cell(doc.RunKeyAction, position, 3);
    return row;
}

} // namespace

void AppendIOOverview(ReportLines& out, const c3318m200& doc)
{
    out.append(GetText(987, "I/O Overview:"));
    out.append(GetText(988, "   IO   -------Inputs------- Buttons -----------Events------------"));
    out.append(GetText(989, "  Name  1 2 3 4 5 6 7 8 9 10 Rst Run P1 P2 P3 P4 P5 PW PT PB RH RL"));
    for (int i = 1; i <= 9; ++i) {
        std::string row = GetText(990, "  Out") + std::to_string(i) + "  " + inputAndKeyCells(doc, i + 4);
        for (int k = 1; k <= 5; ++k)
            row += cell(doc.MainPresetAction(k), i + 3, 2);
        row += cell(doc.MainPresetAction(6), i, 2);
        row += cell(doc.TotalPresetAction, i, 2);
        row += cell(doc.BatchPresetAction, i + 1, 2);
        row += cell(doc.RHPresetAction, i, 2);
        row += cell(doc.RLPresetAction, i, 2);
        out.append(row);
    }
    const std::string labels[4] = {GetText(991, "  PS    "), GetText(992, "  Main  "), GetText(993, "  Total "),
                                   GetText(994, "  Batch ")};
    for (int r = 1; r <= 4; ++r) {
        std::string row = labels[r - 1] + inputAndKeyCells(doc, r);
        if (r == 2)
            for (int k = 1; k <= 5; ++k)
                row += marker(doc.MainPresetAction(k), 2, "ARC");
        if (r == 4) {
            for (int k = 1; k <= 5; ++k)
                row += marker(doc.MainPresetAction(k), 3, "Inc");
            const std::string arc = Mid(doc.BatchPresetAction, 1, 1);
            if (arc == "1")
                row += "      ARC";
            else if (arc != "0")
                row += "      " + UnknownCell(3);
        }
        out.append(row);
    }
    out.append(GetText(995, "    (Key:"));
    out.append(GetText(996, "            Outputs 1-9:"));
    out.append(GetText(997, "                   Inputs: - = No Action, U = Unlatch, L = Latch"));
    out.append(GetText(998, "                  P1-5,PW: - = No Action, 0 = Off, 1 = On, P = Prewarn"));
    out.append(GetText(999, "                     P1-5: ARC = Auto-Recycle On, Inc = Increm. Batch On"));
    out.append(GetText(1000, "                       PT: - = No Action, 0 = Off, 1 = On, C = Compare"));
    out.append(GetText(1001, "                       PB: - = No Action, 0 = Off, 1 = On, P = Prewarn"));
    out.append(GetText(1002, "                       PB: ARC = Auto-Recycle On"));
    out.append(GetText(1003, "                    RH/RL: - = No Action, 0 = Off, 1 = On, C = Compare"));
    out.append(GetText(1004, "          Parameter Set: - = No Action, I = Increment"));
    out.append(GetText(1005, "       Main/Total/Batch: - = No Action, R = Reset, I = Inhibit, B = Rst&Inh)"));
    out.append({});
}

} // namespace km391
