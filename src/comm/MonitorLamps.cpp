/*
 * Walks the eight rungs by seven columns in view, decodes each cell's letter and number from the
 * document, and looks up the matching bit in the live status reply. MonitorLampStates drives the
 * loop and fills one MonitorPage; CellState picks the reader for the letter and, as a side effect,
 * marks the comparators, counters, clocks and timers it meets in that same page. The code keeps
 * nothing between calls.
 */
#include "comm/MonitorLamps.h"

#include "base/Strings.h"
#include "comm/LiveStatus.h"
#include "comm/RecordSupport.h"
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "document/c3318m200.h"

#include <algorithm>

namespace km391 {

namespace {

constexpr int kCoilColumn = 7;

// Text that is not one to nine decimal digits becomes 0, a number that mark() ignores because it
// takes 1 to 8 only.
int ElementNumber(const std::string& text)
{
    const std::optional<long> value = record::DigitsValue(text);
    return value ? static_cast<int>(*value) : 0;
}

// The state of one cell's element. coil: the cell is in column 7; reset: a coil with modifier "4A".
bool CellState(std::string_view reply, char letter, int n, bool coil, const std::string& modifier, bool later,
               MonitorPage& page)
{
    // A contact never counts as reset, whatever modifier is passed in.
    const bool reset = coil && EqualsNoCase(modifier, "4A");
    switch (letter) {
    case 'A':
        page.comparators.mark(n);
        return AState(reply, n);
    case 'B': return BState(reply, n);
    case 'C': {
        // Marking comes before the coil and modifier tests, so a counter is in view even when its
        // lamp stays off.
        page.counters.mark(n);
        if (!coil)
            return CContactState(reply, n);
        if (EqualsNoCase(modifier, "42"))
            return CCountInState(reply, n);
        if (EqualsNoCase(modifier, "43"))
            return CDirectionState(reply, n);
        // A counter coil whose modifier is none of 42, 43 and 4A stays off.
        return reset && CResetState(reply, n);
    }
    case 'D': return !reset && DState(reply, n);
    case 'H': return !reset && HState(reply, n);
    case 'I': return IState(reply, n);
    // Numbers up to 7 and numbers from 8 up go to different readers; L and U split at the same
    // point.
    case 'K': return !reset && (n <= 7 ? KState(reply, n) : K89State(reply, n));
    case 'L': return !reset && (n <= 7 ? LState(reply, n) : L89State(reply, n));
    case 'M': return !reset && MState(reply, n);
    case 'N': return later && !reset && NState(reply, n);
    case 'P':
        if (!later)
            return false;
        return coil ? !reset && PCoilState(reply, n) : PContactState(reply, n);
    case 'R':
        page.clocks.mark(n);
        return RState(reply, n);
    case 'S':
        if (coil)
            return !reset && SCoilState(reply, n);
        return later && SContactState(reply, n);
    case 'T': {
        page.timers.mark(n);
        if (!coil)
            return TContactState(reply, n);
        if (EqualsNoCase(modifier, "4B"))
            return TTriggerState(reply, n);
        return reset && TResetState(reply, n);
    }
    case 'U': return !reset && (n <= 7 ? UState(reply, n) : U89State(reply, n));
    case 'X': return XState(reply, n);
    default: return false;
    }
}

} // namespace

MonitorPage MonitorLampStates(const c3318m200& doc, std::string_view StatusReply, int firstRung,
                              std::string_view UnitFirmware)
{
    MonitorPage page;
    // 93 is the highest start because the eighth row is then rung 93 + 8 - 1 = 100.
    page.firstRung = std::clamp(firstRung, 1, 93);
    const bool later = LaterFirmware(UnitFirmware);
    for (int row = 1; row <= 8; ++row) {
        const int rung = page.firstRung + row - 1;
        for (int col = 1; col <= kCoilColumn; ++col) {
            const std::string symbol = doc.Elements(col, rung, AttrSymbol);
            const std::string letter = DecodeLetter(doc.Elements(col, rung, AttrLetterCode));
            const int number = ElementNumber(DecodeNumber(doc.Elements(col, rung, AttrNumberCode)));
            const bool coil = col == kCoilColumn;
            const std::string modifier = coil ? doc.Elements(col, rung, AttrWireCode) : std::string();
            // Row 2, column 3 goes to index 1 * 7 + 2 = 9, the one MonitorPage::lamp(3, 2) reads
            // back.
            MonitorLamp& lamp = page.lamps[static_cast<std::size_t>((row - 1) * 7 + (col - 1))];
            lamp.x = LampX(col);
            lamp.y = LampY(row);
            lamp.isNC = symbol == "Contact NC" || symbol == "ContactNC";
            // The size test must come first: it makes letter[0] valid, and a cell without a
            // one-character letter then marks no family. The state is stored raw, since lit()
            // applies isNC.
            lamp.state = letter.size() == 1 && CellState(StatusReply, letter[0], number, coil, modifier, later, page);
        }
    }
    return page;
}

} // namespace km391
