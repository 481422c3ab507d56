#pragma once
// The lamps of the ladder monitor: for each of the 56 cells of the eight rungs in view, whether its
// lamp is lit, worked out from the document's cells and one live status reply, apart from any
// painting. Also which comparators, counters, clocks and timers stand in those rungs, for the value
// grids beside the ladder.
#include <array>
#include <string_view>

namespace km391 {

class c3318m200;

// Lamp anchor of a column 1-7 and a window row 1-8, in the ladder picture's units.
constexpr int LampX(int col)
{
    return 600 * col - 176;
}
constexpr int LampY(int row)
{
    return 600 * (row - 1) + 300;
}

struct MonitorLamp {
    int x = 0;
    int y = 0;
    bool state = false;  // the element's bit (on, energised, active)
    bool isNC = false;   // a normally-closed contact: lit while its bit is clear
    // What the picture shows: lit when the state differs from isNC.
    bool lit() const { return state != isNC; }
};

// Which functions 1-8 of one family (comparators A, counters C, clocks R, timers T) stand in view.
struct MonitorFamilyView {
    std::array<bool, 9> inView{};  // index 1-8
    bool noneInView = true;
    void mark(int number)
    {
        if (number >= 1 && number <= 8) {
            inView[static_cast<std::size_t>(number)] = true;
            noneInView = false;
        }
    }
};

struct MonitorPage {
    int firstRung = 1;
    // Row-major: lamps[(row - 1) * 7 + (col - 1)].
    std::array<MonitorLamp, 56> lamps{};
    MonitorFamilyView comparators, counters, clocks, timers;

    const MonitorLamp& lamp(int col, int row) const
    {
        return lamps[static_cast<std::size_t>((row - 1) * 7 + (col - 1))];
    }
};

// The lamps of rungs firstRung..firstRung+7 (firstRung is kept within 1-93). N and P elements and S
// contacts are read only when the firmware passes LaterFirmware; a coil with the Reset modifier
// ("4A") never lights except the Reset pin of a counter or timer coil; cells that name no element the
// unit reports (empty, blank, wire, numbers outside their range) are off.
MonitorPage MonitorLampStates(const c3318m200& doc, std::string_view StatusReply, int firstRung,
                              std::string_view UnitFirmware);

} // namespace km391
