/*
 * Shows the live values and the settings of comparators, counters, timers and clocks in four grids
 * beside the ladder. InitMonitorGrids must run first, for it sets the titles, labels and places.
 * After that the write routines put in the settings that the settings poll read, and paint adds
 * the live values of a status reply and folds away the rows whose function is not in the rungs in
 * view. The cell texts are themselves the shared state: paint leaves a "None in Rungs" banner in a
 * family's first data row, the write routines look for it and keep off, and paint puts the row's
 * label and settings back later.
 */
#include "monitor/MonitorGrids.h"

#include "base/MlString.h"
#include "platform/Ansi.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

#include <QWidget>

namespace km391 {

namespace {

constexpr int kDataRowHeight = 240;
constexpr int kScrollBarWidth = 250;

// One column of a grid: the title's text number with its default wording, and the width in twips.
// A null title makes LayColumns leave the title cell alone.
struct Column {
    int textId;
    const char* title;
    int width;
};

// The grid starts hidden and stays so until paint has filled it. It is a child of parent, which
// deletes it with itself; nothing here does.
FlexGrid* MakeGrid(QWidget* parent, const char* name, int rows, int cols, int fixedRows)
{
    auto* grid = new FlexGrid(rows, cols, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setFixedRows(fixedRows);
    grid->setFixedCols(1);
    grid->setActsOnClick(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->hide();
    return grid;
}

// Columns of a grid in row titleRow; returns the grid's width in twips (columns + the scroll bar).
int LayColumns(FlexGrid* grid, int titleRow, const std::vector<Column>& columns, bool wrap)
{
    int width = kScrollBarWidth;
    grid->setWordWrap(wrap);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const Column& column = columns[static_cast<std::size_t>(c)];
        grid->setColAlignment(c, Qt::AlignCenter);
        grid->setColWidth(c, Twips(column.width));
        if (column.title)
            grid->setCellText(titleRow, c, FromAnsi(GetText(column.textId, column.title)));
        if (c == 0)
            grid->setCellFontBold(titleRow, 0, true);
        width += column.width;
    }
    return width;
}

// A grid as wide as its columns, as laid out in pixels, and the vertical scroll bar.
int GridWidth(const FlexGrid* grid)
{
    return grid->columnsWidth() + Twips(kScrollBarWidth);
}

// Column 1 is tested because paint writes the banner from column 1 on, while column 0 gets only
// "-".
bool HasBanner(const FlexGrid* grid, int row)
{
    return grid->textMatrix(row, 1).contains(QLatin1String("None "));
}

} // namespace

// Each grid has eight data rows under its title rows: 9 rows with one title, 10 for the clocks
// with two. Clock n therefore stands in row n + 1, the others in row n.
MonitorGrids::MonitorGrids(QWidget* parent)
{
    grdMonLD_A = MakeGrid(parent, "grdMonLD_A", 9, 4, 1);
    grdMonLD_C = MakeGrid(parent, "grdMonLD_C", 9, 3, 1);
    grdMonLD_T = MakeGrid(parent, "grdMonLD_T", 9, 5, 1);
    grdMonLD_R = MakeGrid(parent, "grdMonLD_R", 10, 6, 2);
}

void MonitorGrids::InitMonitorGrids()
{
    constexpr int left = 7000;
    // Comparators.
    grdMonLD_A->setRowHeight(0, Twips(450));
    LayColumns(grdMonLD_A, 0,
                           {{1263, "Comp", 550},
                            {1264, "Current % (Source 1)", 1200},
                            {0, nullptr, 500},
                            {1265, "  Current %   (Source 2)", 1400}},
                           true);
    for (int r = 1; r < 9; ++r)
        grdMonLD_A->setCellText(r, 0, QStringLiteral("A%1").arg(r));
    // The grids stand one above the other from the top of the page down to the dialog buttons.
    constexpr int gap = 50;
    // Room for the title and four of the eight data rows, the rest being reached by scrolling: 4 *
    // 240 + 20 + 450 = 1430 twips. With the gap of 50 the counters then start at 1480.
    int height = (9 - 5) * kDataRowHeight + 20 + 450;
    int top = 0;
    grdMonLD_A->setGeometry(Twips(left), Twips(top), GridWidth(grdMonLD_A), Twips(height));
    top += height + gap;

    // Counters.
    grdMonLD_C->setRowHeight(0, Twips(270));
    LayColumns(grdMonLD_C, 0, {{1266, "Counter", 800}, {1267, "Value", 1000}, {1268, "Preset", 1000}}, false);
    for (int r = 1; r < 9; ++r)
        grdMonLD_C->setCellText(r, 0, QStringLiteral("C%1").arg(r));
    height = (9 - 5) * kDataRowHeight + 20 + 270;
    grdMonLD_C->setGeometry(Twips(left), Twips(top), GridWidth(grdMonLD_C), Twips(height));
    top += height + gap;

    // Timers.
    grdMonLD_T->setRowHeight(0, Twips(270));
    LayColumns(grdMonLD_T, 0,
                       {{350, "Timer", 550}, {1267, "Value", 700}, {1268, "Preset", 700}, {1269, "Mode", 850},
                        {1270, "Units", 850}},
                       false);
    for (int r = 1; r < 9; ++r)
        grdMonLD_T->setCellText(r, 0, QStringLiteral("T%1").arg(r));
    // The timers reuse the counters' height of 1250, as both have a title row of 270 and room for
    // four data rows.
    grdMonLD_T->setGeometry(Twips(left), Twips(top), GridWidth(grdMonLD_T), Twips(height));
    top += height + gap;

    // Clocks: two title rows; "RTC" over both, "Current Day/Time" across row 0. As wide as the
    // comparators and the timers (3900 with the scroll bar), so it ends where they do, inside the page;
    // within that width the range type column takes "On and Off Days" whole, the day columns two
    // letters and the time columns "12:59P" (their titles wrap onto two lines).
    grdMonLD_R->setRowHeight(0, Twips(270));
    grdMonLD_R->setRowHeight(1, Twips(450));
    LayColumns(grdMonLD_R, 1,
                       {{1276, nullptr, 450}, {1271, "Range Type", 1290}, {1272, "On Day", 375}, {1273, "On Time", 580},
                        {1274, "Off Day", 375}, {1275, "Off Time", 580}},
                       true);
    const QString rtc = FromAnsi(GetText(1276, "RTC"));
    grdMonLD_R->setCellText(0, 0, rtc);
    grdMonLD_R->setCellText(1, 0, rtc);
    grdMonLD_R->setCellFontBold(0, 0, true);
    grdMonLD_R->setCellFontBold(1, 0, true);
    // Neighbouring cells with equal texts join, so row 0 must hold the same text in columns 1 to
    // 5, and column 0 the same "RTC" in both title rows. paint keeps to this when it writes the
    // day and time.
    grdMonLD_R->setMergeRow(0, true);
    grdMonLD_R->setMergeCol(0, true);
    for (int c = 1; c < 6; ++c)
        grdMonLD_R->setCellText(0, c, FromAnsi(GetText(1277, "Current Day/Time")));
    for (int r = 2; r < 10; ++r)
        grdMonLD_R->setCellText(r, 0, QStringLiteral("R%1").arg(r - 1));
    height = (10 - 6) * kDataRowHeight + 20 + 270 + 450;
    grdMonLD_R->setGeometry(Twips(left), Twips(top), GridWidth(grdMonLD_R), Twips(height));
    hide();
}

void MonitorGrids::hide()
{
    for (FlexGrid* grid : {grdMonLD_A, grdMonLD_C, grdMonLD_R, grdMonLD_T})
        grid->hide();
}

// Puts the live percentage in front of each source of comparator i that names an analog input. A
// source text ending in "12)", for instance, gives k = 2 and takes analogPercent[2].
void MonitorGrids::comparatorValues(const MonitorValues& values, const MonitorSettings& s, int i)
{
    const auto& data = s.MonCompData[static_cast<std::size_t>(i)];
    // The input a source text names ("... 11)" .. "... 14)"), 0 for none.
    auto inputOf = [](const std::string& source) {
        for (int k = 1; k <= 4; ++k)
            if (source.size() >= 3 && source.compare(source.size() - 3, 3, std::to_string(10 + k) + ")") == 0)
                return k;
        return 0;
    };
    if (const int k = inputOf(data[1]))
        grdMonLD_A->setCellText(i, 1, FromAnsi(values.analogPercent[static_cast<std::size_t>(k)] + data[1]));
    // Without an input, column 3 gets the same text as writeComparators gives it, so it comes back
    // after a banner too.
    if (const int k = inputOf(data[3]))
        grdMonLD_A->setCellText(i, 3, FromAnsi(values.analogPercent[static_cast<std::size_t>(k)] + data[3]));
    else
        grdMonLD_A->setCellText(i, 3, FromAnsi(data[4] + data[3]));
}

// Works row by row through all four families on every accepted reply. Rows are never removed, only
// given height 0, so a function's row number stays fixed.
void MonitorGrids::paint(const MonitorValues& values, const MonitorPage& page, const MonitorSettings& s, int firstRung)
{
    const QString dayTime = FromAnsi(values.dayTime);
    for (int c = 1; c < 6; ++c)
        grdMonLD_R->setCellText(0, c, dayTime);

    // The page is eight rungs long: firstRung 5 gives "None in Rungs 5-12".
    const QString banner = QStringLiteral("None in Rungs %1-%2").arg(firstRung).arg(firstRung + 7);
    struct Family {
        FlexGrid* grid;
        const MonitorFamilyView& view;
        const char* letter;
        int rowOffset;
    };
    const Family families[] = {{grdMonLD_A, page.comparators, "A", 0},
                               {grdMonLD_C, page.counters, "C", 0},
                               {grdMonLD_R, page.clocks, "R", 1},
                               {grdMonLD_T, page.timers, "T", 0}};
    for (int i = 1; i <= 8; ++i) {
        const auto at = static_cast<std::size_t>(i);
        for (const Family& f : families) {
            const int row = i + f.rowOffset;
            if (f.view.noneInView) {
                // The first data row stands for the whole family: its equal texts merge into one
                // banner and the other seven rows are folded away. The "-" replaces the label, and
                // its missing letter later tells that the row must be restored.
                if (i == 1) {
                    f.grid->setMergeRow(row, true);
                    f.grid->setRowHeight(row, Twips(kDataRowHeight));
                    f.grid->setCellText(row, 0, QStringLiteral("-"));
                    for (int c = 1; c < f.grid->cols(); ++c)
                        f.grid->setCellText(row, c, banner);
                } else {
                    f.grid->setRowHeight(row, 0);
                }
                continue;
            }
            // Merging must end with the banner, or a counter whose value equals its preset would
            // run together into one cell.
            f.grid->setMergeRow(row, false);
            const bool inView = f.view.inView[at];
            // A comparator's row is restored only once that comparator is itself in view; the
            // other families restore theirs as soon as any of the family is.
            const bool test = f.grid != grdMonLD_A || inView;
            if (test && !f.grid->textMatrix(row, 0).contains(QLatin1String(f.letter))) {
                // The banner row gets its label and the cells no value routine rewrites back.
                f.grid->setCellText(row, 0, QStringLiteral("%1%2").arg(QLatin1String(f.letter)).arg(i));
                // Only the row of number 1 ever loses its label, so the settings put back are
                // those of index 1.
                if (f.grid == grdMonLD_A) {
                    f.grid->setCellText(row, 2, FromAnsi(s.MonCompData[1][2]));
                } else if (f.grid == grdMonLD_C) {
                    f.grid->setCellText(row, 2, FromAnsi(s.MonCounterPresets[1]));
                } else if (f.grid == grdMonLD_R) {
                    for (int c = 1; c < 6; ++c)
                        f.grid->setCellText(row, c, FromAnsi(s.MonRTCData[1][static_cast<std::size_t>(c)]));
                } else {
                    timerSettings(1, s);
                }
            }
            f.grid->setRowHeight(row, inView ? Twips(kDataRowHeight) : 0);
            if (f.grid == grdMonLD_A && inView)
                comparatorValues(values, s, i);
            if (inView && f.grid == grdMonLD_C)
                grdMonLD_C->setCellText(i, 1, FromAnsi(values.counterValue[at]));
            // A timer without a value in this reply keeps the text it had.
            if (inView && f.grid == grdMonLD_T)
                if (const auto& value = values.timerValue[at])
                    grdMonLD_T->setCellText(i, 1, FromAnsi(*value));
        }
    }
    // Shown last, so that the grids first appear already filled, and again after hide().
    for (FlexGrid* grid : {grdMonLD_A, grdMonLD_C, grdMonLD_R, grdMonLD_T})
        if (!grid->isVisible())
            grid->show();
}

void MonitorGrids::writeTimers(const MonitorSettings& s)
{
    // Only row 1 can hold the banner; the other rows are written even while folded away, so they
    // are up to date when they come into view.
    for (int i = 1; i <= 8; ++i) {
        if (HasBanner(grdMonLD_T, i))
            continue;
        timerSettings(i, s);
    }
}

// Also called by paint to refill row 1 after a banner. Column 1, the live value, is left to paint.
void MonitorGrids::timerSettings(int i, const MonitorSettings& s)
{
    const auto at = static_cast<std::size_t>(i);
    const int units = s.MonTimerUnits[at];
    if (units < 0) {  // no settings read
        for (int c = 2; c <= 4; ++c)
            grdMonLD_T->setCellText(i, c, QString());
        return;
    }
    // The preset's text depends on the units, so both are needed here. A preset, mode or units
    // code that yields no text leaves its cell as it stands.
    if (const auto preset = TimerPresetText(s.MonTimerData[at][1], units))
        grdMonLD_T->setCellText(i, 2, FromAnsi(*preset));
    if (const std::string mode = TimerModeText(s.MonTimerData[at][2]); !mode.empty())
        grdMonLD_T->setCellText(i, 3, FromAnsi(mode));
    if (const std::string unitsText = TimerUnitsText(units); !unitsText.empty())
        grdMonLD_T->setCellText(i, 4, FromAnsi(unitsText));
}

void MonitorGrids::writeCounters(const MonitorSettings& s)
{
    for (int i = 1; i <= 8; ++i)
        if (!HasBanner(grdMonLD_C, i))
            grdMonLD_C->setCellText(i, 2, FromAnsi(s.MonCounterPresets[static_cast<std::size_t>(i)]));
}

void MonitorGrids::writeComparators(const MonitorSettings& s)
{
    // A banner in row 1 holds back the whole family here, not just that row as with timers and
    // counters.
    if (HasBanner(grdMonLD_A, 1))
        return;
    for (int i = 1; i <= 8; ++i) {
        const auto& data = s.MonCompData[static_cast<std::size_t>(i)];
        grdMonLD_A->setCellText(i, 1, FromAnsi(data[1]));
        grdMonLD_A->setCellText(i, 2, FromAnsi(data[2]));
        // data[4] goes in front of data[3]; in paint the live percentage takes its place when
        // data[3] names an input.
        grdMonLD_A->setCellText(i, 3, FromAnsi(data[4] + data[3]));
    }
}

void MonitorGrids::writeClocks(const MonitorSettings& s)
{
    // Clock 1 stands in row 2, below the two title rows, so that is where the banner would be.
    if (HasBanner(grdMonLD_R, 2))
        return;
    for (int i = 1; i <= 8; ++i)
        for (int c = 1; c < 6; ++c)
            grdMonLD_R->setCellText(i + 1, c,
                                    FromAnsi(s.MonRTCData[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)]));
}

} // namespace km391
