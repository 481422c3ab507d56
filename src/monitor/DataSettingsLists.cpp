/*
 * Turns the codes stored for comparators, counters, day and time ranges, timers, displays and
 * coils into the texts shown in a list, and fills the grid of used element numbers. A setting is
 * read from the document as text, DataCode makes it an index, and the index picks the entry of a
 * table. The result is a cell with text, a shaded cell where the setting does not apply, or an
 * untouched one where the number or code is unknown. For the used-number grid, LayoutUsedNumbers
 * has to run before MarkUsedNumbers; both walk UsedNumbersRows from grid row 2.
 */
#include "monitor/DataSettingsLists.h"

#include "base/MlString.h"
#include "base/Strings.h"
#include "base/Zintar.h"
#include "document/LadderCells.h"
#include "document/MsgCodec.h"
#include "document/c3318m200.h"
#include "messages/MessageGrids.h"
#include "messages/modScreens.h"
#include "widgets/FlexGrid.h"
#include "widgets/Globals.h"
#include "widgets/Twips.h"
#include "widgets/CellLook.h"
#include "platform/ProgramColor.h"

#include <QColor>

#include <array>

namespace km391 {

namespace {

constexpr int FunctionCount = 8;
constexpr int DisplayCount = 16;

bool ValidFunction(int n)
{
    return n >= 1 && n <= FunctionCount;
}

// The text of entry `code` of a table, or an untouched cell when the code has none.
template <std::size_t N>
DataCell FromTable(const std::array<const char*, N>& table, int code)
{
    if (code < 0 || code >= static_cast<int>(N))
        return {};
    return DataCell::Text(table[static_cast<std::size_t>(code)]);
}

// The position in each of these tables is the stored code, so entries must not be reordered. This
// one lacks Constant, so code 4 leaves a first source untouched.
constexpr std::array<const char*, 4> AnalogSources = {"In11 (4-20mA)", "In12 (0-10V)", "In13 (4-20mA)",
                                                      "In14 (0-10V)"};
constexpr std::array<const char*, 5> SecondSources = {"In11 (4-20mA)", "In12 (0-10V)", "In13 (4-20mA)",
                                                      "In14 (0-10V)", "Constant"};
constexpr std::array<const char*, 2> Comparisons = {">=", "<="};
constexpr std::array<const char*, 4> RangeTypes = {"Daily Range", "On and Off Days", "Single Day", "Every Day"};
constexpr std::array<const char*, 8> DayCodes = {"SU", "MO", "TU", "WE", "TH", "FR", "SA", "--"};
// Index of "Constant" in SecondSources; the two must change together.
constexpr int ConstantSource = 4;

std::string WithoutTrailingSpaces(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}


} // namespace

int DataCode(std::string_view text)
{
    const std::string trimmed = Trim(text);
    // Four digits at most keep the value to 9999, so it cannot overflow. "07" gives 7; a sign or a
    // letter gives -1.
    if (trimmed.empty() || trimmed.size() > 4)
        return -1;
    int value = 0;
    for (char c : trimmed) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

DataCell ComparatorCellText(const c3318m200& doc, int n, ComparatorItem item)
{
    if (!ValidFunction(n))
        return {};
    switch (item) {
    case ComparatorItem::Source1:
        return FromTable(AnalogSources, DataCode(doc.LD_Comparator(n, 1)));
    case ComparatorItem::Comparison:
        return FromTable(Comparisons, DataCode(doc.LD_Comparator(n, 2)));
    case ComparatorItem::Source2:
        return FromTable(SecondSources, DataCode(doc.LD_Comparator(n, 3)));
    case ComparatorItem::Constant: {
        const int source2 = DataCode(doc.LD_Comparator(n, 3));
        // Sources 0-3 are analog inputs and leave no use for a constant, so the cell is shaded; 4
        // shows the stored constant, and -1 or 5 and up leave the cell untouched.
        if (source2 >= 0 && source2 < ConstantSource)
            return DataCell::Shaded();
        if (source2 == ConstantSource)
            return DataCell::Text(doc.LD_Comparator(n, 4));
        return {};
    }
    }
    return {};
}

DataCell CounterPresetText(const c3318m200& doc, int n)
{
    if (!ValidFunction(n))
        return {};
    return DataCell::Text(doc.LD_Counter(n, 1));
}

DataCell RtcCellText(const c3318m200& doc, int n, RtcItem item)
{
    if (!ValidFunction(n))
        return {};
    switch (item) {
    case RtcItem::RangeType:
        return FromTable(RangeTypes, DataCode(doc.LD_RTC(n, 5)));
    case RtcItem::OnDay:
        return FromTable(DayCodes, DataCode(doc.LD_RTC(n, 1)));
    case RtcItem::OffDay:
        return FromTable(DayCodes, DataCode(doc.LD_RTC(n, 3)));
    case RtcItem::OnTime:
    case RtcItem::OffTime: {
        // Fields 1 and 2 are the day and time it goes on, 3 and 4 those it goes off.
        const std::string time = doc.LD_RTC(n, item == RtcItem::OnTime ? 2 : 4);
        // A time whose hours are no number has no 12-hour form.
        if (DataCode(Left(time, 2)) < 0)
            return {};
        return DataCell::Text(To12HourText(time));
    }
    }
    return {};
}

DataCell TimerCellText(const c3318m200& doc, int n, TimerItem item)
{
    if (!ValidFunction(n))
        return {};
    switch (item) {
    case TimerItem::Mode: {
        // Built on each call from GetText, with the code as position; a code above 3 or an
        // unreadable one leaves the cell untouched.
        const std::array<std::string, 4> modes = {GetText(1331, "On Delay"), GetText(1332, "Off Delay"),
                                                  GetText(1333, "Flash"), GetText(1334, "One-Shot")};
        const int code = DataCode(doc.LD_Timer(n, 1));
        if (code < 0 || code >= static_cast<int>(modes.size()))
            return {};
        return DataCell::Text(modes[static_cast<std::size_t>(code)]);
    }
    case TimerItem::Units: {
        const std::array<std::string, 3> units = {GetText(1335, "Seconds"), GetText(1336, "Min:Sec"),
                                                  GetText(1337, "Hour:Min")};
        const int code = DataCode(doc.LD_Timer(n, 2));
        if (code < 0 || code >= static_cast<int>(units.size()))
            return {};
        return DataCell::Text(units[static_cast<std::size_t>(code)]);
    }
    case TimerItem::Preset: {
        const int units = DataCode(doc.LD_Timer(n, 2));
        // Without valid units the separator is unknown, so no preset is shown.
        if (units < 0 || units > 2)
            return {};
        const std::string preset = doc.LD_Timer(n, 3);
        // Preset "1234" reads 12.34 in seconds (units 0) and 12:34 in the other two units.
        return DataCell::Text(Left(preset, 2) + (units == 0 ? "." : ":") + Right(preset, 2));
    }
    }
    return {};
}

DataCell DisplayMessageText(const c3318m200& doc, int n)
{
    if (n < 1 || n > DisplayCount)
        return {};
    DataCell cell = DataCell::Text(WithoutTrailingSpaces(MsgTextShown(doc, "LD", n)));
    cell.courier = true;
    return cell;
}

DataCell CoilCodeCellText(const c3318m200& doc, int col, int rung, std::string_view kind)
{
    if (col < CoilColumn)
        return DataCell::Shaded();
    const std::string letter = doc.Elements(col, rung, AttrLetter);
    const std::string code = doc.Elements(col, rung, AttrWireCode);
    // Anything but "Input" counts as an output. Letters C and T have input codes only and the
    // ordinary letters output codes only, so the opposite kind is shaded: C with code 42 is Count
    // In as input and shaded otherwise.
    const bool input = kind == "Input";
    if (letter == "C") {
        if (!input)
            return DataCell::Shaded();
        if (code == "42")
            return DataCell::Text("Count In");
        if (code == "43")
            return DataCell::Text("Direction");
        if (code == "4A")
            return DataCell::Text("Reset");
        return {};
    }
    if (letter == "T") {
        if (!input)
            return DataCell::Shaded();
        if (code == "4B")
            return DataCell::Text("Trigger");
        if (code == "4A")
            return DataCell::Text("Reset");
        return {};
    }
    static constexpr std::string_view ordinary = "DHKLMNPSU";
    // The length test keeps letter[0] from being read on an empty element and rejects longer
    // names.
    if (letter.size() == 1 && ordinary.find(letter[0]) != std::string_view::npos) {
        if (input)
            return DataCell::Shaded();
        if (code == "34")
            return DataCell::Text("Normal");
        if (code == "35")
            return DataCell::Text("Edge Toggle");
        if (code == "37" || code == "4E")
            return DataCell::Text("Set");
        if (code == "4A")
            return DataCell::Text("Reset");
        return {};
    }
    return {};
}

char SettingsViewLetter(int view)
{
    switch (view) {
    case ViewComparatorSettings:
        return 'A';
    case ViewCounterSettings:
        return 'C';
    case ViewRtcSettings:
        return 'R';
    case ViewTimerSettings:
        return 'T';
    default:
        // Zero, not a digit character, marks a view without a letter.
        return 0;
    }
}

bool NumberOutsideLetter(const MatrixRow& row, int number)
{
    if (row.letter == 'I' && number >= 11 && number <= 14)
        return true;
    return number < 1 || number > row.lastNumber;
}

int LayoutUsedNumbers(FlexGrid& grid)
{
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setMergeRow(0, true);
    grid.setCols(UsedNumbersColumns);
    grid.setRows(UsedNumbersGridRows);
    const QString title = QStringLiteral("Used Element Numbers (Key: X=Used, Blank=Unused)");
    // Counted in twips and returned so: 250 extra, 600 for the type column and 450 for each number
    // column.
    int width = 250;
    for (int c = 0; c < UsedNumbersColumns; ++c) {
        const int twips = c == 0 ? 600 : 450;
        grid.setColAlignment(c, Qt::AlignCenter);
        grid.setColWidth(c, Twips(twips));
        width += twips;
        grid.setCellFontBold(0, c, true);
        // The same title in each column of merged row 0 shows as one heading.
        grid.setCellText(0, c, title);
        if (c >= 1)
            grid.setCellText(1, c, QString::number(c));
    }
    grid.setCellText(1, 0, QStringLiteral("Type"));
    int r = 2;
    for (const MatrixRow& row : UsedNumbersRows) {
        grid.setCellText(r, 0, QString(QChar::fromLatin1(row.letter)));
        for (int c = 1; c < UsedNumbersColumns; ++c) {
            if (NumberOutsideLetter(row, c))
                grid.setCellBackColor(r, c, ColorFromRGB(GrayCellBackColor));
        }
        ++r;
    }
    return width;
}

void MarkUsedNumbers(FlexGrid& grid, const c3318m200& doc)
{
    // Row 2 onward must follow the same UsedNumbersRows order as LayoutUsedNumbers, or the marks
    // land beside the wrong letter.
    int r = 2;
    for (const MatrixRow& row : UsedNumbersRows) {
        const std::string letter(1, row.letter);
        // Unused numbers are written blank, so marking again clears earlier marks. Columns past
        // lastNumber are not touched.
        for (int c = 1; c <= row.lastNumber; ++c)
            grid.setCellText(r, c, ElementUsed(doc, letter, std::to_string(c)) ? QStringLiteral("X") : QString());
        ++r;
    }
}

} // namespace km391
