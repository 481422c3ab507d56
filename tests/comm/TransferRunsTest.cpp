// The send and receive runs against a unit played by the test: the order of the commands, the skip
// rule, the progress rule, and what a run does with replies it cannot use.
#include "comm/CommFrame.h"
#include "comm/CommReply.h"
#include "comm/PlayedUnit.h"
#include "comm/TransferRuns.h"
#include "comm/TransferTestSupport.h"
#include "document/LadderCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>

using namespace km391;
using test::AckReply;

namespace {

using test::NewSettings;
using test::PlayedUnit;

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// ---- Progress -----------------------------------------------------------------------------------

TEST(TransferProgress, StepIsTheShareInThousandthsHalvesToEven)
{
    struct Case {
        int total, increment, step;
    };
    const Case cases[] = {
        {2430, 100, 41}, {2430, 10, 4},  {2430, 300, 123}, {2430, 70, 29}, {2430, 120, 49}, {400, 10, 25},
        {100, 10, 100},  {2000, 1, 0},   {2000, 3, 2},     {2000, 5, 2},   {0, 10, 0},      {2430, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressStep(c.total, c.increment), c.step) << c.total << "/" << c.increment;

    // A step past the maximum is skipped, not cut.
    EXPECT_EQ(AdvanceProgress(990, 400, 10), 990);
    EXPECT_EQ(AdvanceProgress(975, 400, 10), 1000);
    EXPECT_EQ(AdvanceProgress(1000, 2430, 10), 1000);
}

TEST(TransferProgress, SectionWeightsAndTotals)
{
    EXPECT_EQ(TransferSections::All().TotalCount(), 2430);
    EXPECT_EQ(TransferSections::FromBoxes(false, {false, false, true, false, false}).TotalCount(), 80);
    const TransferSections hsc = TransferSections::FromBoxes(true, {});
    EXPECT_EQ(hsc.TotalCount(), 300 + 100 + 70 + 20 + 120 + 400 + 100);
    EXPECT_FALSE(TransferSections::FromBoxes(false, {}).any());
}

// ---- Send ---------------------------------------------------------------------------------------

TEST(SendRun, FullSendSendsEverySectionInOrderThenTheSettingsThenLeavesProgramMode)
{
    const c3318m200 doc = test::FullyEditedDocument();
    PlayedUnit unit;
    const TransferOutcome outcome = CommSendData(doc, TransferSections::All(), NewSettings, unit);
    EXPECT_TRUE(outcome.ok);

    // The sections in their order, by the mnemonics written out: misc, preset actions, outputs, analog
    // outputs, inputs and keys, 100 rungs, the four ladder function tables, 41 messages, 10 parameter sets.
    ASSERT_EQ(unit.mnemonics(), Concat({"QDV"}, test::FullSendMnemonics()));
    // The misc record is the worked example's with its bit texts escaped; the settings go last.
    EXPECT_EQ(unit.sent[2], "LMP" + test::MiscExampleRecord.substr(0, 51) + "1\x11\x12" "0\x11 ");
    EXPECT_EQ(unit.sent[unit.sent.size() - 2], "LCM126241247");
    // Each load command carries the record of the document: what the unit was loaded with reads back
    // as the document.
    PlayedUnit loaded;
    loaded.memory = unit.memory;
    c3318m200 back = test::FactoryDocument();
    ASSERT_TRUE(CommReceiveData(back, TransferSections::All(), loaded).ok);
    EXPECT_EQ(back, doc);
    // The port takes the new settings once, after "LCM" and before "XPM".
    ASSERT_EQ(unit.portSettings.size(), 1u);
    EXPECT_EQ(unit.portSettings[0], std::make_pair(unit.sent.size() - 1, NewSettings));
    // 160 section commands move the bar; it ends at its maximum.
    ASSERT_EQ(unit.barValues.size(), 161u);
    EXPECT_EQ(unit.barValues.back(), -1);
    EXPECT_TRUE(unit.boxes.empty());
}

TEST(SendRun, CommunicationSettingsOnlyWithTheFirstSectionAndFirmwareTwoOrMore)
{
    const c3318m200 doc = test::FactoryDocument();
    struct Case {
        const char* identification;
        bool hsc;
        bool lcm;
    };
    const Case cases[] = {
        {"ZTR-C01-020", true, true},   {"ZTR-C01-021", true, true},   {"ZTR-C01-010", true, false},
        {"ZTR-C01-009", true, false},  {"ZTR-C01-020", false, false}, {"ZNTA whatever", true, false},
    };
    for (const Case& c : cases) {
        PlayedUnit unit;
        unit.identification = c.identification;
        EXPECT_TRUE(CommSendData(doc, TransferSections::FromBoxes(c.hsc, {false, false, true, false, false}),
                                 NewSettings, unit)
                        .ok);
        EXPECT_EQ(std::count(unit.sent.begin(), unit.sent.end(), "LCM000000000"), c.lcm ? 1 : 0)
            << c.identification << " hsc " << c.hsc;
        EXPECT_EQ(unit.mnemonics().back(), "XPM");
    }
}

TEST(SendRun, OneLadderSection)
{
    PlayedUnit unit;
    const c3318m200 doc = test::FactoryDocument();
    EXPECT_TRUE(CommSendData(doc, TransferSections::FromBoxes(false, {false, false, true, false, false}), NewSettings,
                             unit)
                    .ok);
    EXPECT_EQ(unit.mnemonics(), (std::vector<std::string>{"QDV", "EPM", "LLC", "XPM"}));
    EXPECT_EQ(unit.barValues, (std::vector<int>{1000, -1}));
}

// Once a command is not acknowledged, nothing more is sent, the port keeps its settings unless the
// run got as far as "XPM", and the run fails whatever came last.
TEST(SendRun, AnUnacknowledgedCommandStopsTheRun)
{
    const c3318m200 doc = test::FactoryDocument();
    struct Case {
        const char* body;  // the first frame with this body prefix goes unacknowledged
        int occurrence;
        const char* reply;
        const char* failed;
    };
    const Case cases[] = {
        {"QDV", 0, "\r", "QDV"},       {"EPM", 0, "\r", "EPM"},          {"LRG04", 0, "\r", "LRG"},
        {"LMS", 0, "garbage\r", "LMS"}, {"LCM", 0, "\r", "LCM"},         {"XPM", 0, "\r", "XPM"},
        {"LPS", 9, "a00\r", "LPS"},     {"LRG", 99, "A0\r", "LRG"},
    };
    for (const Case& c : cases) {
        PlayedUnit unit;
        int seen = 0;
        std::size_t failedAt = 0;
        unit.answer = [&](const std::string& body, int) -> std::optional<std::string> {
            if (body.rfind(c.body, 0) != 0 || seen++ != c.occurrence)
                return std::nullopt;
            failedAt = unit.sent.size();
            return std::string(c.reply);
        };
        const TransferOutcome outcome = CommSendData(doc, TransferSections::All(), NewSettings, unit);
        EXPECT_FALSE(outcome.ok) << c.body;
        EXPECT_EQ(outcome.failedCommand, c.failed);
        EXPECT_EQ(unit.sent.size(), failedAt) << c.body << ": nothing after the failed command";
        EXPECT_EQ(unit.portSettings.empty(), std::string(c.body) != "XPM") << c.body;
        // The unit holds part of a configuration: it stays in program mode.
        EXPECT_TRUE(unit.quiet.empty()) << c.body;
    }
}

TEST(SendRun, IdentificationWithoutAFirmwareNumberEndsTheRunAtOnce)
{
    for (const char* identification : {"ZTR-C01-0X0", "ZTR-C01", ""}) {
        PlayedUnit unit;
        unit.identification = identification;
        const TransferOutcome outcome =
            CommSendData(test::FactoryDocument(), TransferSections::All(), NewSettings, unit);
        EXPECT_FALSE(outcome.ok) << identification;
        EXPECT_EQ(unit.mnemonics(), std::vector<std::string>{"QDV"});
    }
}

TEST(SendRun, ASettingTheUnitCannotTakeStopsTheSendBeforeProgramMode)
{
    c3318m200 doc = test::FactoryDocument();
    doc.SetPreset3(4, "12X456");
    PlayedUnit unit;
    const TransferOutcome outcome = CommSendData(doc, TransferSections::All(), NewSettings, unit);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.refused);
    EXPECT_EQ(unit.mnemonics(), std::vector<std::string>{"QDV"});
    ASSERT_EQ(unit.boxes.size(), 1u);
    EXPECT_EQ(unit.boxes[0].rfind("Communication Send Failure: ", 0), 0u) << unit.boxes[0];
    EXPECT_NE(unit.boxes[0].find("12X456"), std::string::npos) << unit.boxes[0];
}

// What the send dialog asks before it talks to the unit: the first setting of the chosen sections that the unit
// cannot take, with what it holds and where the user mends it; nothing for a setting of a section not chosen.
TEST(SendRun, ASettingTheUnitCannotTakeIsNamedWithWhereToMendIt)
{
    struct Case {
        const char* name;
        std::function<void(c3318m200&)> change;
        std::vector<const char*> named;
    };
    const std::vector<Case> cases = {
        {"a real-time clock", [](c3318m200& d) { d.SetLD_RTC(2, 2, "0830a"); },
         {"Real-Time Clock R2 On Time holds \"0830a\"; it must be 4 digits.",
          "Mend it on the Ladder Diagram tab, then send again."}},
        {"the count scale", [](c3318m200& d) { d.CountScale = "12a"; },
         {"Cannot send \"Count Scale\": it holds \"12a\"", "Mend it in \"Main Counter\" on the HSC Configuration tab"}},
        {"the largest preset", [](c3318m200& d) { d.PresetMax = "1234567"; },
         {"\"Max. Preset\"", "in \"Main Presets\" on the HSC Configuration tab"}},
        {"the rate's zero time", [](c3318m200& d) { d.RateZero = "0.50"; },
         {"\"Rate Zero (Seconds)\"", "in \"Rate\" on the HSC Configuration tab"}},
        {"the password", [](c3318m200& d) { d.Password = "12"; },
         {"\"Password\"", "in \"Program Key\" on the General tab"}},
        {"a bit message", [](c3318m200& d) { d.BitOnMsg = "ON"; },
         {"\"Bit On\"", "in \"Bit On/Off Messages\" on the Messages/Screens tab"}},
        {"the batch mode", [](c3318m200& d) { d.BatchMode = 2; },
         {"\"Batch Mode\"", "in \"Totalizer and Batch\" on the HSC Configuration tab"}},
        {"an output's time", [](c3318m200& d) { d.SetOutputTime(3, "100"); },
         {"Control Output 3 Timeout", "in \"Output Mode\" on the HSC Configuration tab"}},
        {"a parameter set", [](c3318m200& d) { d.SetPrewarn(2, "123456"); },
         {"Parameter Set 2 Prewarn", "on the HSC Parameter Sets tab"}},
        {"a rung", [](c3318m200& d) { d.SetElements(3, 6, AttrLetterCode, "A5"); },
         {"Rung 6 column 3", "on the Ladder Diagram tab"}},
        {"a message", [](c3318m200& d) { d.PasswordMsg = "12"; },
         {"Password Message holds \"12\"", "on the Messages/Screens tab"}},
    };
    const c3318m200 factory = test::FactoryDocument();
    EXPECT_EQ(SendRefusal(factory, TransferSections::All()), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c3318m200 doc = test::FactoryDocument();
        c.change(doc);
        const std::string refusal = SendRefusal(doc, TransferSections::All());
        for (const char* part : c.named)
            EXPECT_NE(refusal.find(part), std::string::npos) << part << " in: " << refusal;
        // The send itself refuses the same, before program mode.
        PlayedUnit unit;
        EXPECT_TRUE(CommSendData(doc, TransferSections::All(), NewSettings, unit).refused);
        EXPECT_EQ(unit.mnemonics(), std::vector<std::string>{"QDV"});
    }

    // The clocks not chosen: nothing refused, and the rest goes.
    c3318m200 clock = test::FactoryDocument();
    clock.SetLD_RTC(2, 2, "0830a");
    std::array<bool, LadderBoxCount> ladder{true, true, true, false, true};
    EXPECT_EQ(SendRefusal(clock, TransferSections::FromBoxes(true, ladder)), "");
    ladder = {false, false, false, true, false};
    EXPECT_NE(SendRefusal(clock, TransferSections::FromBoxes(false, ladder)), "");
}

// ---- Receive ------------------------------------------------------------------------------------

TEST(ReceiveRun, FullReceiveGivesTheUnitsDocumentAndAsksForTheSettingsAfterProgramMode)
{
    const c3318m200 full = test::FullyEditedDocument();
    PlayedUnit unit;
    unit.hold(full);
    c3318m200 doc = test::FactoryDocument();
    const TransferOutcome outcome = CommReceiveData(doc, TransferSections::All(), unit);
    EXPECT_TRUE(outcome.ok) << outcome.failedCommand << ": " << outcome.detail;
    EXPECT_EQ(doc, full);
    const auto m = unit.mnemonics();
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[m.size() - 2], "XPM");
    EXPECT_EQ(m.back(), "QCM");
    EXPECT_EQ(m.size(), 164u);
    EXPECT_TRUE(unit.boxes.empty());
}

TEST(ReceiveRun, SectionsNotChosenKeepTheirDefaultsAndOldFirmwareIsNotAskedForSettings)
{
    const c3318m200 full = test::FullyEditedDocument();
    PlayedUnit unit;
    unit.hold(full);
    unit.identification = "ZTR-C01-010";
    c3318m200 doc = test::FactoryDocument();
    ASSERT_TRUE(CommReceiveData(doc, TransferSections::FromBoxes(false, {false, false, false, true, false}), unit).ok);
    EXPECT_EQ(unit.mnemonics(), (std::vector<std::string>{"QDV", "EPM", "QLR", "XPM"}));
    // The clocks ("LLR") came from the unit; everything else kept its factory value.
    c3318m200 expected = test::FactoryDocument();
    for (int clock = 1; clock <= 8; ++clock)
        for (int field = 1; field <= 5; ++field)
            expected.SetLD_RTC(clock, field, full.LD_RTC(clock, field));
    EXPECT_EQ(doc, expected);

    // Firmware 010 with every section: no "QCM".
    PlayedUnit old;
    old.hold(full);
    old.identification = "ZTR-C01-010";
    c3318m200 all = test::FactoryDocument();
    ASSERT_TRUE(CommReceiveData(all, TransferSections::All(), old).ok);
    EXPECT_EQ(old.mnemonics().back(), "XPM");
}

// A reply the run cannot use: the link's own box is enough for a time-out or a refusal (the record is
// not read); a record that is damaged or names another entry gets one box; either way the run stops
// and fails.
TEST(ReceiveRun, UnusableRepliesStopTheRunWithAtMostOneBox)
{
    const c3318m200 full = test::FullyEditedDocument();
    struct Case {
        const char* query;
        std::string reply;
        std::size_t boxes;
    };
    const Case cases[] = {
        {"QLT", "\r", 0},                                   // time-out or refusal: the link has said so
        {"QRG04", "N16\r", 0},                              // a refusal as the link returns it in no mode
        {"QLT", AckReply("XYZ"), 1},                        // half a record
        {"QMP", "garbage\r", 0},                            // no acknowledgement
        {"QRG04", AckReply(EncodeLDRung(full, 8).command.substr(3)), 1},   // another rung's record
        {"QPS3", AckReply(EncodeParaSet(full, 6).command.substr(3)), 1},    // another set's record
        {"QMS40", AckReply(std::string("41") + std::string(24, 'A')), 1},  // a slot that does not exist
        {"QCM", AckReply("00000024X"), 1},
    };
    for (const Case& c : cases) {
        PlayedUnit unit;
        unit.hold(full);
        unit.answer = [&](const std::string& body, int) -> std::optional<std::string> {
            return body == c.query ? std::optional<std::string>(c.reply) : std::nullopt;
        };
        c3318m200 doc = test::FactoryDocument();
        const TransferOutcome outcome = CommReceiveData(doc, TransferSections::All(), unit);
        EXPECT_FALSE(outcome.ok) << c.query;
        ASSERT_EQ(unit.boxes.size(), c.boxes) << c.query;
        if (c.boxes == 1) {
            EXPECT_EQ(unit.boxes[0], "Receive Error: Communications Receive Error!");
        }
        const std::string last = unit.sent.back();
        if (std::string(c.query) != "QCM") {
            EXPECT_EQ(last, c.query) << "nothing after the failed query";
            EXPECT_EQ(std::count(unit.sent.begin(), unit.sent.end(), "XPM"), 0);
            // The unit is asked once, quietly, to run again.
            EXPECT_EQ(unit.quiet, std::vector<std::string>{"XPM"}) << c.query;
        } else {
            EXPECT_TRUE(unit.quiet.empty()) << "the settings are read outside program mode";
        }
    }
}

// A receive that ends early leaves program mode once more, quietly, only when the unit entered it;
// whether that last try is answered does not change the outcome or add a box.
TEST(ReceiveRun, AnEarlyEndAfterProgramModeAsksTheUnitOnceToRunAgain)
{
    const c3318m200 full = test::FullyEditedDocument();
    struct Case {
        const char* body;
        const char* reply;
        bool quietXpm;
    };
    const Case cases[] = {
        {"QDV", "\r", false},  // the unit never entered program mode
        {"EPM", "N03\r", false},
        {"EPM", "\r", false},
        {"QMP", "\r", true},
        {"QRG99", "N16\r", true},
        {"XPM", "\r", true},  // leaving program mode went unanswered: tried once more
    };
    for (const Case& c : cases) {
        for (const char* quietReply : {"\r", "A\r"}) {
            PlayedUnit unit;
            unit.hold(full);
            unit.quietReply = quietReply;
            unit.answer = [&](const std::string& body, int) -> std::optional<std::string> {
                return body == c.body ? std::optional<std::string>(c.reply) : std::nullopt;
            };
            c3318m200 doc = test::FactoryDocument();
            const TransferOutcome outcome = CommReceiveData(doc, TransferSections::All(), unit);
            EXPECT_FALSE(outcome.ok) << c.body;
            EXPECT_EQ(outcome.failedCommand, std::string(c.body).substr(0, 3)) << c.body;
            EXPECT_TRUE(unit.boxes.empty()) << c.body;
            EXPECT_EQ(unit.quiet, c.quietXpm ? std::vector<std::string>{"XPM"} : std::vector<std::string>{}) << c.body;
        }
    }
}
