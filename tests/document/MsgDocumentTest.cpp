/*
 * Reads messages through the document object by kind and number and checks them against the stored
 * records. The fixture loads the defaults before each test and lists the password, LD and run
 * records as slots, which are decoded and encoded back. The tests then change the document and
 * read again, so each lookup has to follow its current contents.
 */
#include "base/RuntimeError.h"
#include "document/MsgCodec.h"
#include "document/c3318m200.h"

#include "support/ErrorNumber.h"

#include <gtest/gtest.h>

using namespace km391;

namespace {

class MsgDocument : public ::testing::Test {
protected:
    void SetUp() override { doc.DefaultAll(); }

    // Every record of the document with the kind and number that reads it.
    struct Slot {
        const char* kind;
        int n;
        std::string record;
    };
    std::vector<Slot> slots() const
    {
        // One password, 16 LD and 24 run records make 41 slots. Slots hold copies of the records,
        // so the list must be built anew after the document changes.
        std::vector<Slot> all{{"Password", 0, doc.PasswordMsg}};
        for (int i = 1; i <= 16; ++i)
            all.push_back({"LD", i, doc.LD_Display(i, 1)});
        for (int i = 1; i <= 24; ++i)
            all.push_back({"Run", i, doc.RunMessage(i)});
        return all;
    }

    // Each record decodes, and its text up to its length encodes back to its text bytes.
    void expectAllRoundTrip() const
    {
        for (const auto& s : slots()) {
            SCOPED_TRACE(std::string(s.kind) + " " + std::to_string(s.n));
            const std::string decoded = DecodeMsgRecord(s.record);
            const auto length = static_cast<std::size_t>(MsgTextLength(s.record));
            // Encoding stops at the length because padding would be written as 20 where the record
            // holds 00.
            EXPECT_EQ(EncodeMsgText(decoded.substr(0, length), decoded.substr(MsgTextBytes)), s.record.substr(6));
            EXPECT_EQ(MsgVarList(doc, s.kind, s.n), decoded.substr(MsgTextBytes));
        }
    }

    c3318m200 doc;
};

std::string markRun(int n)
{
    return std::string(static_cast<std::size_t>(n), VarMarkChar);
}

} // namespace

TEST_F(MsgDocument, FactoryAndTestPatternMessagesRoundTrip)
{
    expectAllRoundTrip();
    doc.DefaultRunMsgTest();
    doc.DefaultLDMsgTest();
    expectAllRoundTrip();
}

TEST_F(MsgDocument, DisplayTextByKindAndNumber)
{
    EXPECT_EQ(MsgDisplayText(doc, "Run", 4), "Inputs " + markRun(10) + " " + markRun(3));
    EXPECT_EQ(MsgVarList(doc, "Run", 4), "024332024333");
    EXPECT_EQ(MsgDisplayText(doc, "Run", 2), markRun(6) + " CPM");
    EXPECT_EQ(MsgDisplayText(doc, "Run", 7), "");
    EXPECT_EQ(MsgDisplayText(doc, "LD", 16), std::string(21, ' '));
    // The number is ignored for the password, so 99 raises nothing. Its trailing spaces are
    // dropped, whereas LD 16 keeps its full 21.
    EXPECT_EQ(MsgDisplayText(doc, "Password", 99), "Enter Program Mode");
    doc.DefaultLDMsgTest();
    EXPECT_EQ(MsgDisplayText(doc, "LD", 16), "3.7=" + markRun(5) + " 1.9=" + markRun(3) + "    ");
    EXPECT_EQ(MsgDisplayText(doc, "Run", 16), "");
    doc.DeleteMessage("Password", 0);
    EXPECT_EQ(MsgDisplayText(doc, "Password", 1), "");
    EXPECT_EQ(MsgVarList(doc, "Password", 1), "");
}

TEST_F(MsgDocument, UnknownKindsReadNothingAndBadNumbersFail)
{
    for (const char* kind : {"run", "", "ld", "PASSWORD"}) {
        EXPECT_EQ(MsgDisplayText(doc, kind, 1), "") << kind;
        // An unknown kind is settled before the number matters: 99 would be out of range for LD or
        // Run, yet nothing is raised.
        EXPECT_EQ(MsgVarList(doc, kind, 99), "") << kind;
    }
    // Run numbers go from 1 to 24 and LD numbers from 1 to 16, so these lie just outside.
    EXPECT_EQ(test::errorNumberOf([&] { MsgDisplayText(doc, "Run", 25); }), ErrSubscriptOutOfRange);
    EXPECT_EQ(test::errorNumberOf([&] { MsgDisplayText(doc, "Run", 0); }), ErrSubscriptOutOfRange);
    EXPECT_EQ(test::errorNumberOf([&] { MsgVarList(doc, "LD", 17); }), ErrSubscriptOutOfRange);
    // A damaged record in the document fails clearly instead of showing something made up.
    doc.SetRunMessage(3, "3330311B3930202020202020A0");
    EXPECT_EQ(test::errorNumberOf([&] { MsgDisplayText(doc, "Run", 3); }), ErrInvalidArgument);
}

TEST_F(MsgDocument, LineCapacityFollowsTheDocumentsDisplayFormat)
{
    const struct {
        std::uint8_t format;
        int line;
        int capacity;
    } cases[] = {
        {2, 0, 0}, {2, 1, 7}, {2, 2, 10}, {2, 4, 21}, {2, 5, 0},
        {3, 5, 21}, {4, 5, 21}, {0, 5, 0}, {1, 5, 0}, {1, 3, 10},
        {5, 1, 0}, {255, 3, 0},
    };
    for (const auto& c : cases) {
        // Setting the field is enough, since the capacity is worked out from the document at each
        // call.
        doc.DispFormat = c.format;
        EXPECT_EQ(LineCapacity(doc, c.line), c.capacity) << int(c.format) << "/" << c.line;
    }
}
