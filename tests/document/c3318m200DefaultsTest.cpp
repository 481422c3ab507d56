// The factory configuration and message deletion.
#include "document/c3318m200.h"

#include "base/Clock.h"
#include "base/RuntimeError.h"
#include "document/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace km391 {
namespace {

// Pins the state that the c3318m200 document takes from its default routines and from deleting
// messages. Tests start from a freshly built document after DefaultAll, change some members, run a
// narrower default routine or DeleteMessage, and then compare either literal strings or whole
// documents. The date and factory password come from replaceable sources that outlive a single
// document, so the fixture fixes the date before each test and clears both sources afterwards.
// Message records here are 48-character strings, and the constant below is the empty one: 6
// leading digits plus 42 zeros.
const std::string Blank = "303030" + std::string(42, '0');

class DocumentDefaults : public ::testing::Test {
protected:
    // A fixed day keeps MakeDate predictable: 7 March 2024 must come out as "03/07/24" on whatever
    // day the tests run.
    void SetUp() override
    {
        SetTodaySource([] { return CivilDate{2024, 3, 7}; });
    }
    // Both sources are set through calls that take no document, so a replacement left in place
    // would leak into the next test.
    void TearDown() override
    {
        SetTodaySource({});
        c3318m200::SetFactoryPasswordSource({});
    }
    std::unique_ptr<c3318m200> Defaulted()
    {
        auto doc = std::make_unique<c3318m200>();
        doc->DefaultAll();
        return doc;
    }
};

TEST_F(DocumentDefaults, ScalarMembersTakeTheFactoryValues)
{
    const auto d = Defaulted();
    EXPECT_EQ(d->Model, "3318M-200");
    EXPECT_EQ(d->MakeDate, "03/07/24");
    // Joining the four texts and comparing with "" proves each one empty in a single check.
    EXPECT_EQ(d->Application + d->By + d->For_ + d->AppComments, "");
    EXPECT_EQ(d->CountInputMode, 1);
    EXPECT_EQ(d->CountScale, "100000");
    EXPECT_EQ(d->PresetMax, "999999");
    EXPECT_EQ(d->TotalPresetAction, "---------");
    EXPECT_EQ(d->BatchPresetAction, "0---------");
    EXPECT_EQ(d->RateMode, 1);
    EXPECT_EQ(d->RateScale, "60.00");
    EXPECT_EQ(d->RateUpdate, "010");
    EXPECT_EQ(d->RateZero, "0050");
    EXPECT_EQ(d->RLPresetAction, "---------");
    EXPECT_EQ(d->RHPresetAction, "---------");
    EXPECT_EQ(d->ResetKeyAction, "-------------");
    EXPECT_EQ(d->RunKeyAction, "-------------");
    EXPECT_EQ(d->PgmKeyEnab, 1);
    EXPECT_EQ(d->Password, "418273");
    EXPECT_EQ(d->RetainLLCnt, 4);
    EXPECT_EQ(d->RetainLLTimer, 4);
    EXPECT_EQ(d->RetainLLMemory, 8);
    EXPECT_EQ(d->RetainLLDisplay, 16);
    EXPECT_EQ(d->RS485RTUAddr, "000");
    EXPECT_EQ(d->DispFormat, 2);
    EXPECT_EQ(d->BitOnMsg, "ON ");
    EXPECT_EQ(d->BitOffMsg, "OFF");
    EXPECT_EQ(d->PasswordMsg, "3000F7E318D0BA9C0917A9900ABA33B4AA2CE1C1E48DF8FE");
    EXPECT_EQ(d->ParaSetsMaxUsed, 1);
    EXPECT_EQ(d->SerialID, "00");
    // DefaultAll leaves this member alone, so the 0 seen here is the value the new document was
    // constructed with.
    EXPECT_EQ(d->ResetBatch, 0);
}

TEST_F(DocumentDefaults, IndexedPropertiesTakeTheFactoryValues)
{
    const auto d = Defaulted();
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(d->MainPresetAction(k), "000---------");
    // Entry 6 has a shorter default than entries 1 to 5: 9 characters, without the three leading
    // zeros.
    EXPECT_EQ(d->MainPresetAction(6), "---------");
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(d->OutputEnab(k), 0);
        EXPECT_EQ(d->OutputTime(k), "0100");
    }
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(d->AOTimeout(k), "0100");
        EXPECT_EQ(d->AOOnValue(k), "100");
        EXPECT_EQ(d->AOOffValue(k), "000");
        EXPECT_EQ(d->AOPWValue(k), "050");
        EXPECT_EQ(d->AORampUp(k) + d->AORampDown(k), "00000000");
        EXPECT_EQ(d->AOOffset(k), "00000000");
        EXPECT_EQ(d->AOFullScale(k), "99999999");
    }
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(d->InputAction(k), "-------------");
        // The joined check requires zeros throughout and a total of 24 characters across the four
        // fields.
        EXPECT_EQ(d->Preset1(k) + d->Preset5(k) + d->BatchPreset(k) + d->MainCntOffset(k), std::string(24, '0'));
        EXPECT_EQ(d->Prewarn(k) + d->RLPreset(k), std::string(10, '0'));
        EXPECT_EQ(d->TotalPreset(k) + d->TotalOffset(k), std::string(16, '0'));
        EXPECT_EQ(d->RHPreset(k), "99999");
    }
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(d->LD_Comparator(k, 1) + d->LD_Comparator(k, 2) + d->LD_Comparator(k, 3), "000");
        EXPECT_EQ(d->LD_Comparator(k, 4), "00");
        EXPECT_EQ(d->LD_Counter(k, 1), "0000");
        // The separators keep field boundaries visible, so a digit that moved from one field to
        // its neighbour would fail the comparison.
        EXPECT_EQ(d->LD_RTC(k, 1) + "|" + d->LD_RTC(k, 2) + "|" + d->LD_RTC(k, 3) + "|" + d->LD_RTC(k, 4) + "|" +
                      d->LD_RTC(k, 5),
                  "7|0000|7|0000|3");
        EXPECT_EQ(d->LD_Timer(k, 1) + d->LD_Timer(k, 2) + d->LD_Timer(k, 3), "000000");
    }
    // The row is the second argument, though it is the outer loop. ASSERT stops at the first wrong
    // cell instead of reporting up to 6300 of them.
    for (int r = 1; r <= 100; ++r)
        for (int x = 1; x <= 7; ++x)
            for (int z = 1; z <= 9; ++z)
                ASSERT_EQ(d->Elements(x, r, z), (z >= 3 && z <= 5) ? "00" : "");
    EXPECT_EQ(d->Elements(7, 100, 4), "00");
    EXPECT_EQ(d->Elements(7, 100, 1), "");
}

TEST_F(DocumentDefaults, FactoryMessagesAreTheLiteralRecords)
{
    const auto d = Defaulted();
    const char* expected[6] = {
        "313031023730202020200000000000000000000000000000",
        "3230310236302020202043504D0000000000000000000000",
        "3330311B393020202020201B3931201B3932202020202020",
        "343031496E70757473200243322020202020202020024333",
        "343031494E31312002313025202020494E31322002313125",
        "343031494E31332002313225202020494E31342002313325",
    };
    // Messages are numbered from 1 while the array starts at 0, hence k - 1.
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(d->RunMessage(k), expected[k - 1]) << k;
    for (int k = 7; k <= 24; ++k)
        EXPECT_EQ(d->RunMessage(k), Blank) << k;
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(d->LD_Display(k, 1), Blank) << k;
}

TEST_F(DocumentDefaults, DefaultAllRestoresAnEditedDocumentButNotResetBatchOrNameEntryZero)
{
    auto edited = std::make_unique<c3318m200>();
    // Every property is first moved off its default, so a member that DefaultAll skips shows up as
    // a difference in the final comparison.
    FillAllProperties(*edited, "7");
    edited->ResetBatch = 9;
    edited->Application = "x";
    edited->SerialID = "x";
    edited->DefaultAll();

    auto expected = Defaulted();
    expected->ResetBatch = 9;
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    // Entry 0 of these name arrays gets the same "7" in the expected document because DefaultAll
    // does not reset it.
    for (const auto& p : AllProperties())
        if (p.name.rfind("LDName_", 0) == 0)
            p.write(*expected, {0}, "7");
    EXPECT_TRUE(*edited == *expected);
    EXPECT_EQ(edited->LDName_A(0), "7");
}

TEST_F(DocumentDefaults, DefaultAllTwiceGivesTheSameDocument)
{
    const auto a = Defaulted();
    auto b = Defaulted();
    b->DefaultAll();
    EXPECT_TRUE(*a == *b);
}

TEST_F(DocumentDefaults, LadderDefaultsKeepLadderMessagesWhichTheMessageDefaultsReset)
{
    auto d = Defaulted();
    d->SetLD_Display(3, 1, "EDITED");
    d->SetElements(1, 1, 1, "K");
    // The edited cell is cleared, which proves the routine ran, while the ladder message survives
    // until DefaultMessages.
    d->DefaultLDData();
    EXPECT_EQ(d->LD_Display(3, 1), "EDITED");
    EXPECT_EQ(d->Elements(1, 1, 1), "");
    d->DefaultMessages();
    EXPECT_EQ(d->LD_Display(3, 1), Blank);
}

TEST_F(DocumentDefaults, ConfigDefaultsLeaveParameterSetsAndKeyActions)
{
    auto d = Defaulted();
    d->SetPreset1(4, "123456");
    d->ResetKeyAction = "IRRR---------";
    // This edit shows that the routine took effect: the mode returns to 1 while the preset and key
    // action stay as set.
    d->CountInputMode = 5;
    d->DefaultHSCConfigData();
    EXPECT_EQ(d->Preset1(4), "123456");
    EXPECT_EQ(d->ResetKeyAction, "IRRR---------");
    EXPECT_EQ(d->CountInputMode, 1);
}

TEST_F(DocumentDefaults, MakeDateIsTodayAsMonthDayTwoDigitYear)
{
    const std::vector<std::pair<CivilDate, std::string>> cases = {
        {{2024, 3, 7}, "03/07/24"}, {{2030, 1, 1}, "01/01/30"}, {{1999, 12, 31}, "12/31/99"}, {{2000, 10, 5}, "10/05/00"}};
    for (const auto& [date, text] : cases) {
        // The init-capture copies the date because a structured binding cannot be captured
        // directly before C++20.
        SetTodaySource([date = date] { return date; });
        c3318m200 d;
        d.DefaultSummary();
        EXPECT_EQ(d.MakeDate, text);
    }
}

TEST_F(DocumentDefaults, FactoryPasswordComesFromItsSource)
{
    auto d = Defaulted();
    EXPECT_EQ(d->Password, "418273");
    // The source is consulted when DefaultGeneral runs, and an empty source brings back the
    // built-in value.
    c3318m200::SetFactoryPasswordSource([] { return std::string("771234"); });
    d->DefaultGeneral();
    EXPECT_EQ(d->Password, "771234");
    c3318m200::SetFactoryPasswordSource({});
    d->DefaultGeneral();
    EXPECT_EQ(d->Password, "418273");
}

TEST_F(DocumentDefaults, DeleteMessage)
{
    auto d = Defaulted();
    d->DeleteMessage("Run", 1);
    EXPECT_EQ(d->RunMessage(1), Blank);
    d->DeleteMessage("LD", 16);
    EXPECT_EQ(d->LD_Display(16, 1), Blank);

    // The number is ignored for this type: 99 raises no error. The cleared record is padded with
    // "20" pairs, so it differs from Blank, yet 6 + 21 * 2 still gives 48 characters.
    d->DeleteMessage("Password", 99);
    std::string spaces = "303030";
    for (int i = 0; i < 21; ++i)
        spaces += "20";
    EXPECT_EQ(d->PasswordMsg, spaces);

    auto before = Defaulted();
    before->DefaultAll();
    auto e = Defaulted();
    // Type names are case-sensitive, and an unknown or empty one changes nothing and raises no
    // error.
    e->DeleteMessage("run", 2);
    e->DeleteMessage("ld", 2);
    e->DeleteMessage("", 2);
    EXPECT_TRUE(*e == *before);

    // Valid numbers are 1 to 16 for "LD" and 1 to 24 for "Run"; the values just outside raise
    // error 9. The first element spells out std::pair so that the others can be bare braces.
    for (auto [type, number] : {std::pair{"LD", 17}, {"LD", 0}, {"Run", 25}, {"Run", 0}}) {
        try {
            e->DeleteMessage(type, number);
            ADD_FAILURE() << type << " " << number << " did not fail";
        } catch (const RuntimeError& err) {
            EXPECT_EQ(err.number(), 9);
        }
    }
    // The rejected calls must also leave the document untouched.
    EXPECT_TRUE(*e == *before);
}

TEST_F(DocumentDefaults, TestPatterns)
{
    auto d = Defaulted();
    // Moved off its default so the next check proves that the run message pattern itself sets the
    // format to 2.
    d->DispFormat = 0;
    d->DefaultRunMsgTest();
    EXPECT_EQ(d->DispFormat, 2);
    // The text takes 40 digits, and 8 zeros fill it up to the 48 of a record.
    EXPECT_EQ(d->RunMessage(1), "313031352E303D023530202020312E303D023130" + std::string(8, '0'));
    // 6/2 is left out of the second group: message 11 shows 6/3, and J runs on.
    EXPECT_EQ(d->RunMessage(11), "313033362E333D02363320202020312E333D023133000000");
    EXPECT_EQ(d->RunMessage(24), "343035372E373D0237372020202020312E393D023139" + std::string(4, '0'));
    d->DefaultLDMsgTest();
    EXPECT_EQ(d->LD_Display(16, 1), "313035332E373D023337202020312E393D023139" + std::string(8, '0'));
    for (int i = 1; i <= 24; ++i) {
        const auto r = d->RunMessage(i);
        ASSERT_EQ(r.size(), 48u);
        EXPECT_EQ(r.find_first_not_of("0123456789ABCDEF"), std::string::npos) << i;
    }
}

} // namespace
} // namespace km391
