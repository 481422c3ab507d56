// Arbitrary bytes as a live status reply and unit firmware: every decoder and the lamp model of a
// page full of elements must read them without failing, and a lamp may light only where a cell holds
// an element letter.
#include "comm/LiveStatus.h"
#include "comm/MonitorLamps.h"
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "document/c3318m200.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace km391;

namespace {

const c3318m200& Ladder()
{
    static const c3318m200* doc = [] {
        auto* d = new c3318m200;
        d->DefaultAll();
        const char* letters[] = {"41", "42", "43", "44", "48", "49", "4B", "4C", "4D", "4E", "50", "52", "53", "54", "55", "58", "51"};
        int k = 0;
        for (int rung = 1; rung <= 20; ++rung) {
            for (int col = 1; col <= 6; ++col, ++k)
                StoreCellCodes(*d, col, rung, "25", letters[k % 17], NumberCode(k % 20));
            StoreCellCodes(*d, 7, rung, rung % 2 ? "4A" : "42", letters[k % 17], NumberCode(rung % 20));
        }
        return d;
    }();
    return *doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t firmwareLength = std::min<std::size_t>(data[0] % 4, size - 1);
    const std::string firmware(reinterpret_cast<const char*>(data) + 1, firmwareLength);
    const std::size_t skip = 1 + firmwareLength;
    const std::string reply(reinterpret_cast<const char*>(data) + skip, size - skip);
    using Decoder = bool (*)(std::string_view, int);
    const Decoder decoders[] = {AState, BState, CContactState, CCountInState, CDirectionState, CResetState, DState,
                                HState, IState, KState, K89State, LState, L89State, MState, NState, PContactState,
                                PCoilState, RState, SContactState, SCoilState, TContactState, TResetState,
                                TTriggerState, UState, U89State, XState};
    for (Decoder decoder : decoders)
        for (int n = -1; n <= 20; ++n)
            (void)decoder(reply, n);
    (void)LaterFirmware(firmware);
    const int firstRung = size > 3 ? data[size - 1] % 100 : 1;
    const MonitorPage page = MonitorLampStates(Ladder(), reply, firstRung, firmware);
    for (int row = 1; row <= 8; ++row)
        for (int col = 1; col <= 7; ++col)
            if (page.lamp(col, row).state) {
                const std::string letter =
                    DecodeLetter(Ladder().Elements(col, page.firstRung + row - 1, AttrLetterCode));
                if (letter.empty() || letter == "-")
                    std::abort();
            }
    (void)StatusField(reply, StatusTimePos, 4);
    return 0;
}
