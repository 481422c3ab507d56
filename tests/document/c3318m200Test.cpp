// The configuration document's members and indexed properties: index checks on every access, byte
// conversions, a fresh object.
#include "document/c3318m200.h"

#include "base/RuntimeError.h"
#include "document/DocumentTestSupport.h"

#include "support/ErrorNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace km391 {
namespace {

using test::errorNumberOf;

TEST(DocumentProperties, TableCoversAllFortyNineProperties)
{
    EXPECT_EQ(AllProperties().size(), 49u);
}

TEST(DocumentProperties, IndexOutsideAnyBoundFailsWithNineOnReadAndWriteAndStoresNothing)
{
    for (const auto& p : AllProperties()) {
        SCOPED_TRACE(p.name);
        auto doc = std::make_unique<c3318m200>();
        // Something in every property, so a stray store would show.
        for (const auto& q : AllProperties())
            q.write(*doc, LowerCorner(q), "7");
        const c3318m200 before = *doc;
        for (std::size_t d = 0; d < p.bounds.size(); ++d) {
            for (int bad : {p.bounds[d].first - 1, p.bounds[d].second + 1, -32768, 32767}) {
                SCOPED_TRACE("index " + std::to_string(d + 1) + " = " + std::to_string(bad));
                Indexes idx = LowerCorner(p);
                idx[d] = bad;
                EXPECT_EQ(errorNumberOf([&] { p.read(*doc, idx); }), 9);
                EXPECT_EQ(errorNumberOf([&] { p.write(*doc, idx, "3"); }), 9);
                // A bad index fails before the value is looked at.
                if (p.isByte) {
                    EXPECT_EQ(errorNumberOf([&] { p.write(*doc, idx, "300"); }), 9);
                }
            }
        }
        EXPECT_TRUE(*doc == before);
    }
}

TEST(DocumentProperties, EveryElementIsItsOwnCellAndTouchesNoOtherProperty)
{
    for (const auto& p : AllProperties()) {
        SCOPED_TRACE(p.name);
        auto doc = std::make_unique<c3318m200>();
        const auto all = AllIndexes(p);
        for (std::size_t k = 0; k < all.size(); ++k)
            p.write(*doc, all[k], std::to_string(k % 250 + 1));
        for (std::size_t k = 0; k < all.size(); ++k)
            ASSERT_EQ(p.read(*doc, all[k]), std::to_string(k % 250 + 1)) << "element " << k;
        for (const auto& q : AllProperties()) {
            if (q.name == p.name)
                continue;
            for (const auto& idx : AllIndexes(q))
                ASSERT_EQ(q.read(*doc, idx), q.isByte ? "0" : "") << q.name;
        }
    }
}

TEST(DocumentProperties, FreshObjectHoldsZeroEmptyTextAndEmptyCells)
{
    const auto doc = std::make_unique<c3318m200>();
    EXPECT_EQ(doc->CountInputMode, 0);
    EXPECT_EQ(doc->ParaSetsMaxUsed, 0);
    EXPECT_EQ(doc->Parity, 0);
    EXPECT_EQ(doc->Model, "");
    EXPECT_EQ(doc->AppComments, "");
    EXPECT_EQ(doc->SerialID, "");
    for (const auto& p : AllProperties())
        for (const auto& idx : AllIndexes(p))
            ASSERT_EQ(p.read(*doc, idx), p.isByte ? "0" : "") << p.name;
}

TEST(DocumentProperties, BoundaryCasesOfTheLadderAndNames)
{
    c3318m200 doc;
    doc.SetElements(7, 100, 9, "K1");
    EXPECT_EQ(doc.Elements(7, 100, 9), "K1");
    EXPECT_EQ(errorNumberOf([&] { doc.Elements(0, 1, 1); }), 9);
    EXPECT_EQ(errorNumberOf([&] { doc.Elements(8, 1, 1); }), 9);
    EXPECT_EQ(errorNumberOf([&] { doc.Elements(1, 101, 1); }), 9);
    EXPECT_EQ(errorNumberOf([&] { doc.Elements(1, 1, 10); }), 9);
    EXPECT_EQ(errorNumberOf([&] { doc.LD_Counter(1, 0); }), 9);
    EXPECT_EQ(errorNumberOf([&] { doc.LD_Display(1, 2); }), 9);
    EXPECT_EQ(doc.LDName_X(0), "");
    EXPECT_EQ(errorNumberOf([&] { doc.LDName_X(5); }), 9);
    EXPECT_EQ(errorNumberOf([&] { doc.LDName_A(-1); }), 9);
    EXPECT_EQ(errorNumberOf([&] { doc.RunMessage(25); }), 9);
    EXPECT_EQ(errorNumberOf([&] { doc.RunMessage(0); }), 9);
    EXPECT_EQ(errorNumberOf([&] { doc.ParaSetSel(12); }), 0);
    EXPECT_EQ(errorNumberOf([&] { doc.ParaSetSel(13); }), 9);
}

TEST(DocumentProperties, CellsAndTextsStoreAnyBytesUnchanged)
{
    c3318m200 doc;
    const std::string odd("\0\x11\"\xFF ,\r\n", 8);
    doc.SetElements(1, 1, 1, odd);
    doc.SetLDName_M(16, odd);
    EXPECT_EQ(doc.Elements(1, 1, 1), odd);
    EXPECT_EQ(doc.LDName_M(16), odd);
}

TEST(DocumentProperties, NumberWrittenToTextPropertyIsStoredAsItsDecimalText)
{
    c3318m200 doc;
    const std::vector<std::pair<double, std::string>> cases = {
        {5, "5"}, {0, "0"}, {-3, "-3"}, {2.5, "2.5"}, {100000, "100000"}, {0.25, "0.25"}};
    for (const auto& [value, text] : cases) {
        doc.SetOutputTime(1, value);
        EXPECT_EQ(doc.OutputTime(1), text);
        doc.SetLD_Timer(8, 3, value);
        EXPECT_EQ(doc.LD_Timer(8, 3), text);
    }
}

// ---- Byte conversions ----

TEST(DocumentBytes, NumbersRoundHalfToEvenWithinRange)
{
    const std::vector<std::pair<double, int>> cases = {
        {0, 0},     {255, 255}, {2.5, 2},   {3.5, 4},   {0.5, 0},       {1.5, 2},   {-0.5, 0},
        {0.49, 0},  {0.51, 1},  {254.5, 254}, {253.5, 254}, {255.49, 255}, {-0.49, 0}, {7.0000001, 7}};
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(c3318m200::ToByte(value), expected);
        c3318m200 doc;
        doc.SetOutputEnab(1, value);
        EXPECT_EQ(doc.OutputEnab(1), expected);
    }
}

TEST(DocumentBytes, NumbersOutsideRangeFailWithSixAndStoreNothing)
{
    const double cases[] = {256, -1, 255.5, -0.51, 1e300, -1e300, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double value : cases) {
        SCOPED_TRACE(value);
        c3318m200 doc;
        doc.SetOutputEnab(1, 200.0);
        doc.CountInputMode = 3;
        EXPECT_EQ(errorNumberOf([&] { doc.SetOutputEnab(1, value); }), 6);
        EXPECT_EQ(errorNumberOf([&] { c3318m200::StoreByte(doc.CountInputMode, value); }), 6);
        EXPECT_EQ(doc.OutputEnab(1), 200);
        EXPECT_EQ(doc.CountInputMode, 3);
    }
}

TEST(DocumentBytes, TextsConvertLikeNumbers)
{
    const std::vector<std::pair<std::string, int>> cases = {
        {"3", 3},   {" 7 ", 7}, {"2.5", 2}, {"3.5", 4},  {"1E2", 100}, {"+4", 4},  {".5", 0},
        {"-0.4", 0}, {"255", 255}, {"007", 7}, {"1.5e0", 2}, {"\t12", 12}, {"1e-400", 0}, {"25.", 25}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(c3318m200::ToByte(text), expected);
        c3318m200 doc;
        doc.SetParaSetSel(12, text);
        EXPECT_EQ(doc.ParaSetSel(12), expected);
    }
}

TEST(DocumentBytes, TextsThatAreNoNumberFailWithThirteenAndTextsOutOfRangeWithSix)
{
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 13},     {"   ", 13}, {"abc", 13}, {"1,5", 13}, {"12x", 13}, {"E5", 13}, {"-", 13},
        {".", 13},    {"0x10", 13}, {"nan", 13}, {"inf", 13}, {"1e", 13},  {"1 2", 13}, {"--1", 13},
        {"256", 6},   {"-1", 6},    {"1E400", 6}, {"255.5", 6}, {"99999999999999999999", 6}};
    for (const auto& [given, number] : cases) {
        const std::string& text = given;  // clang before 16 lets no lambda take a structured binding
        SCOPED_TRACE(text);
        c3318m200 doc;
        doc.SetAOMode(2, 5.0);
        doc.RS485Baud = 4;
        EXPECT_EQ(errorNumberOf([&] { doc.SetAOMode(2, text); }), number);
        EXPECT_EQ(errorNumberOf([&] { c3318m200::StoreByte(doc.RS485Baud, text); }), number);
        EXPECT_EQ(doc.AOMode(2), 5);
        EXPECT_EQ(doc.RS485Baud, 4);
    }
}

TEST(DocumentEquality, ComparesScalarsAndEveryElement)
{
    auto a = std::make_unique<c3318m200>();
    auto b = std::make_unique<c3318m200>();
    EXPECT_TRUE(*a == *b);
    b->ResetBatch = 1;
    EXPECT_FALSE(*a == *b);
    b->ResetBatch = 0;
    b->SetElements(7, 100, 9, "x");
    EXPECT_FALSE(*a == *b);
    b->SetElements(7, 100, 9, "");
    b->SetLDName_X(0, "x");
    EXPECT_FALSE(*a == *b);
}

TEST(DocumentRefusals, CheckNAKExplainsTheUnitsRefusalCode)
{
    const c3318m200 doc;
    EXPECT_EQ(doc.CheckNAK("N01"), "N01: Invalid Command.");
    EXPECT_EQ(doc.CheckNAK("N02"), "N02: Communication Checksum Error.");
    EXPECT_EQ(doc.CheckNAK("N00"), "N00: Unknown Error.");
}

} // namespace
} // namespace km391
