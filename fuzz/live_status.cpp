// Arbitrary bytes as a live status reply and unit firmware: every decoder and the lamp model of a
// page full of elements must read them without failing, and a lamp may light only where a cell holds
// an element letter. The input: a byte whose value modulo 4 is the firmware's length, the firmware,
// then the reply, whose last byte also picks the first rung in view.
#include "support/StatusRecord.h"
#include "FuzzSupport.h"
#include "comm/LiveStatus.h"
#include "comm/MonitorLamps.h"
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "document/c3318m200.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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

// A status record with every element of every group on, the unit's day and time, and values in every field.
test::StatusRecord Busy()
{
    test::StatusRecord record;
    for (int pos = 2; pos <= 47; ++pos)
        record.digit(pos, 'F');
    for (int pos = 129; pos <= 140; ++pos)
        record.digit(pos, 'f');  // either case is a digit
    record.day('4').time("1359");
    const char* const percents[] = {"025", "050", "075", "100"};
    for (int k = 1; k <= 4; ++k)
        record.analog(k, percents[k - 1]);
    for (int c = 1; c <= 8; ++c)
        record.counter(c, std::to_string(1000 + 111 * c));
    for (int t = 1; t <= 8; ++t)
        record.timer(t, "0" + std::to_string(t) + "3" + std::to_string(t));
    return record;
}

// The input that hands reply to the decoders as from a unit of firmware.
std::string Input(std::string_view firmware, const std::string& reply)
{
    return std::string(1, static_cast<char>(firmware.size())) + std::string(firmware) + reply;
}

// Replies as the unit sends them, of both lengths: a later firmware's record (reply positions up to 140, with the
// screen contacts, parameter sets and N bits) and an older one's (up to 128), idle and busy, and a busy later record
// read as from a unit that gave no identification.
fuzz::Seeds Seeds()
{
    const test::StatusRecord idle;
    const test::StatusRecord busy = Busy();
    const auto older = [](const test::StatusRecord& record) {
        return test::AckReply(std::string_view(record.data()).substr(0, 127));
    };
    const fuzz::Seeds seeds = {
        {"later-idle", Input("020", idle.reply())},
        {"later-busy", Input("021", busy.reply())},
        {"older-idle", Input("010", older(idle))},
        {"older-busy", Input("010", older(busy))},
        {"later-busy-unidentified", Input("", busy.reply())},
    };
    // A busy record lights lamps on a page full of elements, or the lamps' rules would be left untried.
    for (const auto& [name, input] : seeds) {
        if (name.find("idle") != std::string::npos)
            continue;
        const std::size_t firmwareLength = static_cast<unsigned char>(input[0]);
        const std::string_view reply = std::string_view(input).substr(1 + firmwareLength);
        const MonitorPage page =
            MonitorLampStates(Ladder(), reply, reply.back() % 100, std::string_view(input).substr(1, firmwareLength));
        bool lit = false;
        for (int row = 1; row <= 8; ++row)
            for (int col = 1; col <= 7; ++col)
                lit = lit || page.lamp(col, row).state;
        if (!lit) {
            std::fprintf(stderr, "the seed %s lights no lamp\n", name.c_str());
            std::exit(1);
        }
    }
    return seeds;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::WriteSeedsIfAsked(Seeds);
    return 0;
}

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
