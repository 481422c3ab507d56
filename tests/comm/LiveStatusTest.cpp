// The live status record's decoders, the firmware gate and the lamp rules of the monitor.
#include "comm/LiveStatus.h"
#include "comm/MonitorLamps.h"
#include "document/LadderCodec.h"
#include "document/LadderCells.h"
#include "document/c3318m200.h"
#include "support/StatusRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace km391 {
namespace {

using test::StatusRecord;
using LiveDecoder = bool (*)(std::string_view, int);

// Each decoder, an element number, and the reply digit and mask that the record table gives it.
struct BitCase {
    const char* name;
    LiveDecoder decoder;
    int number;
    int pos;
    int mask;
};

const std::vector<BitCase>& BitCases()
{
    static const std::vector<BitCase> cases = {
        {"A1", AState, 1, 15, 1},           {"A8", AState, 8, 14, 8},
        {"B4", BState, 4, 21, 8},           {"B11", BState, 11, 19, 4},
        {"C contact 5", CContactState, 5, 2, 1}, {"C count in 2", CCountInState, 2, 39, 2},
        {"C direction 8", CDirectionState, 8, 36, 8}, {"C reset 3", CResetState, 3, 41, 4},
        {"D1", DState, 1, 13, 1},           {"D6", DState, 6, 12, 2},
        {"D12", DState, 12, 11, 8},         {"D16", DState, 16, 10, 8},
        {"H7", HState, 7, 34, 4},           {"I1", IState, 1, 25, 1},
        {"I10", IState, 10, 23, 2},         {"I15", IState, 15, 22, 1},
        {"I18", IState, 18, 22, 8},
        {"K1", KState, 1, 27, 4},           {"K2", KState, 2, 27, 8},
        {"K3", KState, 3, 26, 1},           {"K5", KState, 5, 26, 4},
        {"K6", KState, 6, 27, 1},           {"K7", KState, 7, 27, 2},
        {"K8", K89State, 8, 32, 2},         {"K9", K89State, 9, 32, 1},
        {"L1", LState, 1, 29, 4},           {"L4", LState, 4, 28, 2},
        {"L8", L89State, 8, 33, 8},         {"L9", L89State, 9, 33, 2},
        {"M9", MState, 9, 7, 1},            {"N16", NState, 16, 137, 8},
        {"N1", NState, 1, 140, 1},          {"P contact 9", PContactState, 9, 131, 1},
        {"P contact 10", PContactState, 10, 131, 2}, {"P coil 6", PCoilState, 6, 135, 2},
        {"R5", RState, 5, 16, 1},           {"S contact 4", SContactState, 4, 130, 8},
        {"S coil 8", SCoilState, 8, 46, 8}, {"T contact 2", TContactState, 2, 5, 2},
        {"T reset 7", TResetState, 7, 42, 4}, {"T trigger 1", TTriggerState, 1, 45, 1},
        {"U2", UState, 2, 31, 8},           {"U7", UState, 7, 31, 2},
        {"U3", UState, 3, 30, 1},           {"U8", U89State, 8, 33, 4},
        {"U9", U89State, 9, 33, 1},         {"X3", XState, 3, 18, 4},
    };
    return cases;
}

TEST(LiveStatus, EachDecoderReadsItsOwnBitAndNoOther)
{
    for (const BitCase& c : BitCases()) {
        SCOPED_TRACE(c.name);
        const std::string on = StatusRecord().bit(c.pos, c.mask).reply();
        EXPECT_TRUE(c.decoder(on, c.number));
        // Every other bit of the record set: still off.
        StatusRecord others;
        for (int pos = 2; pos <= 47; ++pos)
            others.digit(pos, 'F');
        for (int pos = 129; pos <= 140; ++pos)
            others.digit(pos, 'F');
        others.digit(c.pos, "0123456789ABCDEF"[15 & ~c.mask]);
        EXPECT_FALSE(c.decoder(others.reply(), c.number));
        EXPECT_FALSE(c.decoder(StatusRecord().reply(), c.number));
    }
}

TEST(LiveStatus, DigitsOfTheRecordTableExamples)
{
    // "3" at 13: D1 and D2 on, D3 and D4 off.
    const std::string d = StatusRecord().digit(13, '3').reply();
    EXPECT_TRUE(DState(d, 1));
    EXPECT_TRUE(DState(d, 2));
    EXPECT_FALSE(DState(d, 3));
    EXPECT_FALSE(DState(d, 4));
    // "5" at 27: K6 and K1 on, K7 and K2 off.
    const std::string k = StatusRecord().digit(27, '5').reply();
    EXPECT_TRUE(KState(k, 6));
    EXPECT_TRUE(KState(k, 1));
    EXPECT_FALSE(KState(k, 7));
    EXPECT_FALSE(KState(k, 2));
    // "A" at 33: L8 and L9 on, U8 and U9 off.
    const std::string lu = StatusRecord().digit(33, 'A').reply();
    EXPECT_TRUE(L89State(lu, 8));
    EXPECT_TRUE(L89State(lu, 9));
    EXPECT_FALSE(U89State(lu, 8));
    EXPECT_FALSE(U89State(lu, 9));
    // Lower case counts: "b" at 15 sets A1, A2 and A4.
    const std::string a = StatusRecord().digit(15, 'b').reply();
    EXPECT_TRUE(AState(a, 1));
    EXPECT_TRUE(AState(a, 2));
    EXPECT_FALSE(AState(a, 3));
    EXPECT_TRUE(AState(a, 4));
}

TEST(LiveStatus, NumbersOutsideTheRangeAndShortRepliesReadOff)
{
    StatusRecord all;
    for (int pos = 2; pos <= 140; ++pos)
        all.digit(pos, 'F');
    const std::string full = all.reply();
    for (int n : {11, 12, 13, 14, 19, 0, -1})
        EXPECT_FALSE(IState(full, n)) << n;
    EXPECT_FALSE(XState(full, 5));
    EXPECT_FALSE(DState(full, 17));
    EXPECT_FALSE(KState(full, 8));
    EXPECT_FALSE(K89State(full, 7));
    EXPECT_FALSE(BState(full, 12));
    for (const BitCase& c : BitCases())
        EXPECT_FALSE(c.decoder(full, -3)) << c.name;

    // A reply that ends before a position: that element is off, the ones before it are read.
    const std::string cut = full.substr(0, 40);
    EXPECT_TRUE(CResetState(full, 1));
    EXPECT_FALSE(CResetState(cut, 1));  // position 41
    EXPECT_TRUE(CCountInState(cut, 1)); // position 39
    EXPECT_FALSE(NState(cut, 1));
    EXPECT_FALSE(DState("", 1));
    EXPECT_FALSE(DState("A", 1));
    // Characters that are no hexadecimal digits read off.
    EXPECT_FALSE(DState(StatusRecord().digit(13, 'G').reply(), 1));
    EXPECT_FALSE(DState(StatusRecord().digit(13, ' ').reply(), 1));
}

TEST(LiveStatus, LaterFirmwareLooksAtTheSecondDigitOnly)
{
    const struct {
        const char* firmware;
        bool later;
    } cases[] = {{"010", false}, {"020", true}, {"021", true}, {"100", false}, {"090", true},
                 {"", false},    {"0", false},  {"0A0", false}, {"011", false}};
    for (const auto& c : cases)
        EXPECT_EQ(LaterFirmware(c.firmware), c.later) << '"' << c.firmware << '"';
}

TEST(LiveStatus, ValueFieldsAreCutWithinTheReply)
{
    const std::string reply = StatusRecord().day('4').time("1305").analog(2, "045").counter(8, "0123").reply();
    EXPECT_EQ(StatusField(reply, StatusDayPos, 1), "4");
    EXPECT_EQ(StatusField(reply, StatusTimePos, 4), "1305");
    EXPECT_EQ(StatusField(reply, StatusAnalogPos + 3, 3), "045");
    EXPECT_EQ(StatusField(reply, StatusCounterPos + 28, 4), "0123");
    EXPECT_EQ(StatusField(reply.substr(0, 50), StatusTimePos, 4), "13");
    EXPECT_EQ(StatusField(reply.substr(0, 40), StatusTimePos, 4), "");
    EXPECT_EQ(StatusField(reply, 0, 4), "");
}

// ---- Lamps ---------------------------------------------------------------------------------------

class MonitorLamps : public ::testing::Test {
protected:
    MonitorLamps() { doc.DefaultAll(); }

    // An element in a cell as the editor stores it.
    void Put(int col, int rung, char letter, int number, const char* symbol, const char* modifier = "20")
    {
        const std::string symbolText = symbol;
        const std::string letterCode = EncodeElement(std::string(1, letter), symbolText, col == 7 ? KindCoil : KindContact);
        StoreCellCodes(doc, col, rung, col == 7 ? modifier : "20", letterCode, NumberCode(number));
        doc.SetElements(col, rung, AttrSymbol, symbolText);
    }
    MonitorLamp Lamp(const StatusRecord& status, int col, int row, const char* firmware = "020", int firstRung = 1)
    {
        page = MonitorLampStates(doc, status.reply(), firstRung, firmware);
        return page.lamp(col, row);
    }

    c3318m200 doc;
    MonitorPage page;
};

TEST_F(MonitorLamps, NormallyClosedContactsLightWhileTheirBitIsClear)
{
    Put(1, 1, 'I', 3, "Contact NC");
    Put(7, 1, 'K', 2, "Coil NO", "34");
    const StatusRecord k2On = StatusRecord().bit(27, 8);
    EXPECT_TRUE(Lamp(k2On, 1, 1).lit());
    EXPECT_TRUE(Lamp(k2On, 1, 1).isNC);
    EXPECT_TRUE(Lamp(k2On, 7, 1).lit());
    EXPECT_FALSE(Lamp(StatusRecord(k2On).bit(25, 4), 1, 1).lit());  // I3 on: the NC contact goes dark
    // The older symbol spelling counts as NC too.
    doc.SetElements(1, 1, AttrSymbol, "ContactNC");
    EXPECT_TRUE(Lamp(StatusRecord(), 1, 1).isNC);
    // Anchors of the lamps.
    EXPECT_EQ(Lamp(StatusRecord(), 7, 1).x, 4024);
    EXPECT_EQ(Lamp(StatusRecord(), 7, 1).y, 300);
    EXPECT_EQ(Lamp(StatusRecord(), 1, 8).y, 4500);
}

TEST_F(MonitorLamps, ResetCoilsNeverLightExceptCounterAndTimerResetPins)
{
    Put(7, 1, 'D', 5, "Coil NO", "4A");
    Put(7, 2, 'C', 2, "Coil NO", "4A");
    Put(7, 3, 'T', 4, "Coil NO", "4A");
    Put(7, 4, 'C', 2, "Coil NO", "42");
    Put(7, 5, 'C', 2, "Coil NO", "43");
    Put(7, 6, 'T', 4, "Coil NO", "4B");
    Put(1, 7, 'X', 2, "Contact NO");
    Put(7, 8, 'M', 1, "Coil NO", "4A");
    StatusRecord all;
    for (int pos = 2; pos <= 47; ++pos)
        all.digit(pos, 'F');
    page = MonitorLampStates(doc, all.reply(), 1, "020");
    EXPECT_FALSE(page.lamp(7, 1).lit());  // D5 reset coil
    EXPECT_TRUE(page.lamp(7, 2).lit());   // C2 reset pin
    EXPECT_TRUE(page.lamp(7, 3).lit());   // T4 reset pin
    EXPECT_TRUE(page.lamp(7, 4).lit());
    EXPECT_TRUE(page.lamp(7, 5).lit());
    EXPECT_TRUE(page.lamp(7, 6).lit());
    EXPECT_TRUE(page.lamp(1, 7).lit());   // X2 under a reset coil's rung still shows XBits
    EXPECT_FALSE(page.lamp(7, 8).lit());

    // Each pin reads its own group: only the count-in bit of C2 set.
    page = MonitorLampStates(doc, StatusRecord().bit(39, 2).reply(), 1, "020");
    EXPECT_FALSE(page.lamp(7, 2).lit());
    EXPECT_TRUE(page.lamp(7, 4).lit());
    EXPECT_FALSE(page.lamp(7, 5).lit());
    // Only the reset bit of C2: the reset pin lights.
    page = MonitorLampStates(doc, StatusRecord().bit(41, 2).reply(), 1, "020");
    EXPECT_TRUE(page.lamp(7, 2).lit());
    EXPECT_FALSE(page.lamp(7, 4).lit());
    // Timer trigger and reset pins.
    page = MonitorLampStates(doc, StatusRecord().bit(45, 8).reply(), 1, "020");
    EXPECT_TRUE(page.lamp(7, 6).lit());
    EXPECT_FALSE(page.lamp(7, 3).lit());
}

TEST_F(MonitorLamps, LaterFirmwareGatesNAndPElementsAndScreenContacts)
{
    Put(1, 1, 'N', 1, "Contact NO");
    Put(2, 1, 'P', 1, "Contact NO");
    Put(3, 1, 'S', 1, "Contact NO");
    Put(4, 1, 'N', 2, "Contact NC");
    Put(7, 1, 'S', 1, "Coil NO", "34");
    Put(7, 2, 'P', 1, "Coil NO", "34");
    Put(7, 3, 'N', 1, "Coil NO", "34");
    StatusRecord all;
    for (int pos = 2; pos <= 140; ++pos)
        all.digit(pos, 'F');
    for (const char* firmware : {"010", "", "1"}) {
        SCOPED_TRACE(firmware);
        page = MonitorLampStates(doc, all.reply(), 1, firmware);
        EXPECT_FALSE(page.lamp(1, 1).lit());
        EXPECT_FALSE(page.lamp(2, 1).lit());
        EXPECT_FALSE(page.lamp(3, 1).lit());
        EXPECT_TRUE(page.lamp(4, 1).lit());  // off state: the NC contact is lit
        EXPECT_TRUE(page.lamp(7, 1).lit());  // S coils come from every unit
        EXPECT_FALSE(page.lamp(7, 2).lit());
        EXPECT_FALSE(page.lamp(7, 3).lit());
    }
    page = MonitorLampStates(doc, all.reply(), 1, "020");
    EXPECT_TRUE(page.lamp(1, 1).lit());
    EXPECT_TRUE(page.lamp(2, 1).lit());
    EXPECT_TRUE(page.lamp(3, 1).lit());
    EXPECT_FALSE(page.lamp(4, 1).lit());
    EXPECT_TRUE(page.lamp(7, 2).lit());
    EXPECT_TRUE(page.lamp(7, 3).lit());
    // The later fields missing from a short reply read off.
    page = MonitorLampStates(doc, all.reply().substr(0, 128), 1, "020");
    EXPECT_FALSE(page.lamp(1, 1).lit());
    EXPECT_TRUE(page.lamp(7, 1).lit());
}

TEST_F(MonitorLamps, FunctionsInViewFollowTheRungsShown)
{
    Put(1, 5, 'C', 4, "Contact NO");
    Put(2, 30, 'C', 4, "Contact NO");
    Put(1, 12, 'A', 3, "Contact NO");
    Put(7, 13, 'T', 8, "Coil NO", "4B");
    Put(1, 2, 'R', 1, "Contact NO");
    const StatusRecord idle;
    page = MonitorLampStates(doc, idle.reply(), 1, "020");
    EXPECT_TRUE(page.counters.inView[4]);
    EXPECT_FALSE(page.comparators.inView[3]);
    EXPECT_TRUE(page.comparators.noneInView);
    EXPECT_TRUE(page.clocks.inView[1]);
    EXPECT_TRUE(page.timers.noneInView);
    page = MonitorLampStates(doc, idle.reply(), 25, "020");
    EXPECT_TRUE(page.counters.inView[4]);
    EXPECT_TRUE(page.clocks.noneInView);
    page = MonitorLampStates(doc, idle.reply(), 40, "020");
    EXPECT_TRUE(page.counters.noneInView);
    page = MonitorLampStates(doc, idle.reply(), 11, "020");
    EXPECT_TRUE(page.comparators.inView[3]);
    EXPECT_FALSE(page.comparators.inView[1]);
    EXPECT_TRUE(page.timers.inView[8]);
    // A first rung beyond 93 stays within the ladder.
    page = MonitorLampStates(doc, idle.reply(), 200, "020");
    EXPECT_EQ(page.firstRung, 93);
}

TEST_F(MonitorLamps, CellsWithoutAReportedElementAreOff)
{
    Put(7, 1, 'K', 9, "Coil NO", "34");
    Put(1, 2, 'I', 12, "Contact NO");  // no I11-I14 in the record
    doc.SetElements(1, 3, AttrLetterCode, "25");  // a wire
    doc.SetElements(1, 3, AttrNumberCode, "25");
    StatusRecord all;
    for (int pos = 2; pos <= 140; ++pos)
        all.digit(pos, 'F');
    page = MonitorLampStates(doc, all.reply(), 1, "020");
    EXPECT_TRUE(page.lamp(7, 1).lit());
    EXPECT_FALSE(page.lamp(1, 2).lit());
    EXPECT_FALSE(page.lamp(1, 3).lit());
    EXPECT_FALSE(page.lamp(2, 4).lit());  // never used
    doc.SetElements(7, 1, AttrNumberCode, "6A");  // K10: out of range
    page = MonitorLampStates(doc, all.reply(), 1, "020");
    EXPECT_FALSE(page.lamp(7, 1).lit());
}

} // namespace
} // namespace km391
