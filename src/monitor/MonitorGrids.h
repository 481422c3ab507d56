#pragma once
// The four value grids beside the ladder picture while the monitor runs: comparators, counters,
// timers and real-time clocks. Laid out once when the document window loads, hidden until the
// monitor's first painting, hidden again when it stops. The painting shows the rows of the
// functions in view (a "None in Rungs" banner when none of a kind is) and their present values; the
// settings poll writes the settings columns.
#include "comm/MonitorLamps.h"
#include "comm/MonitorSettings.h"

#include <string>

class QWidget;

namespace km391 {

class FlexGrid;

class MonitorGrids {
public:
    explicit MonitorGrids(QWidget* parent);

    FlexGrid* grdMonLD_A = nullptr;
    FlexGrid* grdMonLD_C = nullptr;
    FlexGrid* grdMonLD_T = nullptr;
    FlexGrid* grdMonLD_R = nullptr;

    // Columns, titles, labels, sizes and places; leaves the grids hidden.
    void InitMonitorGrids();
    void hide();

    // The grid part of one painting: banner or rows in view, lost labels restored from the caches,
    // present values, day and time (values: the reply decoded once, DecodeMonitorValues); then the
    // grids are shown. firstRung: vsbLD.Value + 1.
    void paint(const MonitorValues& values, const MonitorPage& page, const MonitorSettings& settings, int firstRung);
    // The settings columns after a settings poll, for the families whose reply was taken (rows under
    // a banner are left alone).
    void writeTimers(const MonitorSettings& settings);
    void writeCounters(const MonitorSettings& settings);
    void writeComparators(const MonitorSettings& settings);
    void writeClocks(const MonitorSettings& settings);

private:
    // Preset, mode and units of timer i (blank when no settings were read).
    void timerSettings(int i, const MonitorSettings& settings);
    void comparatorValues(const MonitorValues& values, const MonitorSettings& settings, int i);
};

} // namespace km391
