/*
 * Checks the 84-character record that holds the actions of ten inputs and two keys as twelve
 * groups of seven hexadecimal digits. PackActionGroup and UnpackActionGroup convert one
 * 13-character action text to and from its group, and EncodeInputsKeys and DecodeInputsKeys handle
 * the whole record. The first four characters of a text hold I, R or B actions, and the other nine
 * latch or unlatch outputs 1 to 9. Unpacking works on the text already held, because some bits
 * leave a character as it was. A text too short for a set bit fails the whole record.
 */
#include "comm/RecordsInputsKeys.h"
#include "RecordTestSupport.h"

#include <gtest/gtest.h>

using namespace km391;
using km391::test::AckReply;
using km391::test::FactoryDocument;
using km391::test::RecordOf;

namespace {

const std::string Dashes(13, '-');
const std::string InputsKeysZeros(84, '0');

// The before text is what the member held prior to the reply; it matters where a group leaves
// characters alone. A missing result is reported here and replaced by an empty text, so the
// caller's comparison still runs.
std::string Unpacked(std::string_view group, bool key = false, const std::string& before = Dashes)
{
    const auto text = UnpackActionGroup(before, group, key);
    EXPECT_TRUE(text.has_value());
    return text.value_or("");
}

} // namespace

TEST(InputsKeysRecord, FactoryDocumentEncodesAs84Zeros)
{
    const auto result = EncodeInputsKeys(FactoryDocument());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.command, "LIN" + InputsKeysZeros);
}

TEST(InputsKeysRecord, WorkedGroupsPackAndUnpack)
{
    // I, R and B count 1, 2 and 3. The first digit is 4 * character 1 + character 4, the second 4
    // * character 3 + character 2: "IBRI" gives 4 + 1 = 5 and 8 + 3 = B. Digits three and four
    // latch outputs 1 to 7, and digits five and six unlatch them. The last digit holds outputs 8
    // and 9, with latch bits A and unlatch bits 5.
    const struct {
        const char* action;
        const char* group;
    } cases[] = {
        {"IR--LU-------", "4204080"}, {"IBRI---------", "5B00000"}, {"-IBR---------", "2D00000"},
        {"----LLLLLLLLL", "007F00A"}, {"----UUUUUUUUU", "00007F5"}, {"-------------", "0000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PackActionGroup(c.action), c.group) << c.action;
        EXPECT_EQ(Unpacked(c.group), c.action) << c.group;
    }
}

TEST(InputsKeysRecord, DigitCodesPackLikeLettersAndComeBackAsLetters)
{
    EXPECT_EQ(PackActionGroup("1-0-0--------"), "4800040");
    EXPECT_EQ(Unpacked("4800040"), "I-R-U--------");
    EXPECT_EQ(PackActionGroup("-012---------"), PackActionGroup("-RIB---------"));
    EXPECT_EQ(PackActionGroup("----01-------"), PackActionGroup("----UL-------"));
}

TEST(InputsKeysRecord, KeyGroupsRestoreOnlyReset)
{
    EXPECT_EQ(PackActionGroup("IRRR---------"), "6A00000");
    EXPECT_EQ(Unpacked("6A00000", true), "IRRR---------");
    // "B" packs like an input's and reads back as "R"; "I" leaves the character the key held.
    EXPECT_EQ(PackActionGroup("-BBB---------"), "3F00000");
    EXPECT_EQ(Unpacked("3F00000", true), "-RRR---------");
    EXPECT_EQ(PackActionGroup("-III---------"), "1500000");
    // The same group gives a different text when the key held something before, which is why the
    // old text must be passed in.
    EXPECT_EQ(Unpacked("1500000", true, "-R-R---------"), "-R-R---------");
}

TEST(InputsKeysRecord, UnlatchWinsOverLatchAndCaseMatters)
{
    // F sets both the latch and the unlatch bit of outputs 8 and 9.
    EXPECT_EQ(Unpacked("000000F"), "-----------UU");
    EXPECT_EQ(Unpacked("0070700"), "------UUU----");
    EXPECT_EQ(PackActionGroup("----l--------"), "0000000");      // lower case: no action
    EXPECT_EQ(Unpacked("0b00000"), "-BR----------");             // "b" counts as 11
    EXPECT_EQ(Unpacked("x?zzz--"), Dashes);                      // no digits: nothing set
    EXPECT_EQ(Unpacked(""), Dashes);
}

TEST(InputsKeysRecord, TwelveStringsTravelInOrder)
{
    c3318m200 sent = FactoryDocument();
    const char* const inputs[10] = {"IR--LU-------", "IBRI---------", "-IBR---------", "----LLLLLLLLL",
                                    "----UUUUUUUUU", "I---L-U-L-U-L", "-B--U-L-U-L-U", "--B----------",
                                    "---B---------", "IBBBLLLLUUUUU"};
    for (int k = 1; k <= 10; ++k)
        sent.SetInputAction(k, inputs[k - 1]);
    sent.ResetKeyAction = "IRRR-L-U-----";
    sent.RunKeyAction = "-R--------LLU";

    const auto encoded = EncodeInputsKeys(sent);
    ASSERT_TRUE(encoded.ok());
    const std::string record = RecordOf(encoded.command);
    ASSERT_EQ(record.size(), 84u);
    EXPECT_EQ(record.substr(0, 7), "4204080");
    // Groups start at 7 * (n - 1): input 10 at 63, the reset key at 70 and the run key at 77.
    EXPECT_EQ(record.substr(63, 7), PackActionGroup(inputs[9]));
    EXPECT_EQ(record.substr(70, 7), PackActionGroup("IRRR-L-U-----"));

    c3318m200 received = FactoryDocument();
    const auto decoded = DecodeInputsKeys(received, AckReply(record));
    EXPECT_TRUE(decoded.ok()) << decoded.detail;
    EXPECT_EQ(received, sent);
}

TEST(InputsKeysRecord, NoAnswerChangesNothingAndAnEmptyReplyFails)
{
    c3318m200 doc = FactoryDocument();
    // A lone carriage return is accepted and leaves the document alone, unlike in the
    // communication settings record, where it fails.
    EXPECT_TRUE(DecodeInputsKeys(doc, "\r").ok());
    EXPECT_EQ(doc, FactoryDocument());
    EXPECT_FALSE(DecodeInputsKeys(doc, "").ok());
    EXPECT_EQ(doc, FactoryDocument());
}

TEST(InputsKeysRecord, AShortMemberFailsTheRecordAndWritesNothing)
{
    c3318m200 doc = FactoryDocument();
    doc.SetInputAction(3, "------");  // six characters: output 3 (position 7) is out of reach
    std::string record(84, '0');
    record.replace(0, 7, "4000000");    // input 1: "I"
    record.replace(14, 7, "0011000");   // input 3: outputs 3 and 6 latched
    record.replace(21, 7, "4000000");   // input 4 comes after the failure
    const c3318m200 before = doc;
    const auto result = DecodeInputsKeys(doc, AckReply(record));
    ASSERT_TRUE(result.failed());
    // rfind with start 0 matches only at the beginning, so the detail must open with the failing
    // member.
    EXPECT_EQ(result.detail.rfind("InputAction(3)", 0), 0u) << result.detail;
    EXPECT_EQ(doc, before);  // not even input 1, read before the failure
    EXPECT_EQ(doc.InputAction(1), Dashes);

    // Clear bits never reach past a short member.
    c3318m200 shortDoc = FactoryDocument();
    shortDoc.SetInputAction(3, "------");
    EXPECT_TRUE(DecodeInputsKeys(shortDoc, AckReply(InputsKeysZeros)).ok());
}
