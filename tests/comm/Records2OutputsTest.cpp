// The output records "LOT"/"QOT" and "LAO"/"QAO".
#include "comm/CommFrame.h"
#include "comm/RecordsOutputs.h"
#include "document/c3318m200.h"
#include "RecordTestSupport.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace km391;
using km391::test::AckReply;
using namespace std::string_literals;

namespace {

// Checks two fixed-width records: one with the enable bits and nine time-outs, the other with the
// modes and value blocks of two analog outputs. Fields carry no separators, so their position
// alone tells them apart, and the encoders must refuse a value of the wrong width. Tests change a
// default document, compare the exact command text, then decode it through AckReply into a fresh
// document and compare the two. Decoding is partly lenient: odd enable digits or mode characters
// leave settings alone, while a damaged frame must store nothing.
std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Holds one analog output in record order: On, Off and PW values of 3 digits, two ramp times of 4,
// then offset and full scale of 8, together 33 characters. The leading s-literal makes the sums
// string joins, since two plain literals cannot be added.
const std::string AnalogFactoryBlock = "100"s + "000" + "050" + "0000" + "0000" + "00000000" + "99999999";

class OutputRecords : public ::testing::Test {
protected:
    void SetUp() override { doc.DefaultAll(); }
    c3318m200 doc;
};

} // namespace

TEST_F(OutputRecords, FactoryDocumentEncodesToTheFactoryRecords)
{
    const auto outputs = EncodeOutputs(doc);
    ASSERT_TRUE(outputs.ok()) << outputs.refusal;
    // Two enable digits and nine times four digits make 38 characters: seven control outputs, then
    // the two analog time-outs.
    EXPECT_EQ(outputs.command, "LOT00" + Repeat("0100", 9));
    const auto analog = EncodeAnalogOuts(doc);
    ASSERT_TRUE(analog.ok()) << analog.refusal;
    // The mode characters come first for both outputs, followed by the two blocks, so the data is
    // 2 + 2 * 33 = 68 characters. Mode 0 travels as "4".
    EXPECT_EQ(analog.command, "LAO44" + AnalogFactoryBlock + AnalogFactoryBlock);
    EXPECT_EQ(outputs.command.size(), 3 + OutputsRecordLength);
    EXPECT_EQ(analog.command.size(), 3 + AnalogOutsRecordLength);
}

TEST_F(OutputRecords, EnableBitsTravelInTwoHexDigits)
{
    struct Case {
        std::vector<int> enabled;
        int value;  // stored in the enabled outputs
        const char* digits;
    };
    // In the first digit outputs 3, 4 and 5 count 1, 2 and 4. In the second, output 6 counts 1,
    // output 1 counts 4, and outputs 2 and 7 hold the values 2 and 8 between them. Outputs 2, 3
    // and 7 therefore give 1 and 8 + 2 = 10, written "1A".
    const Case cases[] = {
        {{1, 5}, 1, "44"},
        {{1, 2, 3, 4, 5, 6, 7}, 1, "7F"},
        {{2, 3, 7}, 1, "1A"},
        {{6}, 1, "01"},
        {{4}, 2, "00"},  // only 1 enables: 2 travels as a clear bit
        {{}, 1, "00"},
    };
    for (const auto& c : cases) {
        c3318m200 d;
        d.DefaultAll();
        for (int n : c.enabled)
            d.SetOutputEnab(n, static_cast<double>(c.value));
        EXPECT_EQ(EncodeOutputs(d).command.substr(3, 2), c.digits);
    }
}

TEST_F(OutputRecords, DecodedEnableDigitsSetBitsAndLeaveClearOnesAlone)
{
    struct Case {
        const char* digits;
        std::vector<int> expectedEnabled;
    };
    const Case cases[] = {
        {"7F", {1, 2, 3, 4, 5, 6, 7}},
        {"7f", {1, 2, 3, 4, 5, 6, 7}},  // lower-case hexadecimal letters count too
        {"44", {1, 3, 5}},  // output 3 was on before and stays on
        {"1A", {2, 3, 7}},
        {"00", {3}},  // clear bits change nothing: output 3 keeps its 1
        {"GF", {1, 2, 3, 6, 7}},  // a first digit that is no hexadecimal digit counts as clear
        {" 0", {3}},
        {"F0", {3, 4, 5}},  // value 8 of the first digit belongs to no output
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        c3318m200 d;
        d.DefaultAll();
        // Output 3 starts enabled, so that a decoder which cleared bits would show up in the cases
        // "44", "00" and " 0".
        d.SetOutputEnab(3, 1.0);
        const auto result = DecodeOutputs(d, AckReply(c.digits + Repeat("0100", 9)));
        // Even the digits "GF" and " 0" must give an ok result, since only the affected bits are
        // skipped and not the record.
        ASSERT_TRUE(result.ok()) << result.detail;
        for (int n = 1; n <= 7; ++n) {
            const bool on = std::find(c.expectedEnabled.begin(), c.expectedEnabled.end(), n) != c.expectedEnabled.end();
            EXPECT_EQ(d.OutputEnab(n), on ? 1 : 0) << "output " << n;
        }
    }
}

TEST_F(OutputRecords, TimesAndTimeoutsTravelByPosition)
{
    // Gives each output its own value, such as "0323" for output 3, so two swapped positions
    // cannot go unnoticed.
    for (int n = 1; n <= 7; ++n)
        doc.SetOutputTime(n, "0" + std::to_string(n) + "2" + std::to_string(n));
    doc.SetAOTimeout(1, "9801");
    doc.SetAOTimeout(2, "9902");
    const auto command = EncodeOutputs(doc).command;
    EXPECT_EQ(command, "LOT00" "0121" "0222" "0323" "0424" "0525" "0626" "0727" "9801" "9902");

    c3318m200 back;
    back.DefaultAll();
    ASSERT_TRUE(DecodeOutputs(back, AckReply(command.substr(3))).ok());
    EXPECT_EQ(back, doc);
}

TEST_F(OutputRecords, AnalogModesTravelAsTheirCodes)
{
    // Indexed by mode: modes 0 and 1 travel as "4" and "5", modes 2 to 5 as "0" to "3".
    const char codes[] = {'4', '5', '0', '1', '2', '3'};
    for (int mode = 0; mode <= 5; ++mode) {
        doc.SetAOMode(1, static_cast<double>(mode));
        // Runs the second output against the first. A mode and 5 less that mode are never equal,
        // so exchanged characters fail at each step: mode 0 gives "4" and "3".
        doc.SetAOMode(2, static_cast<double>(5 - mode));
        const auto command = EncodeAnalogOuts(doc).command;
        EXPECT_EQ(command[3], codes[mode]);
        EXPECT_EQ(command[4], codes[5 - mode]);
        c3318m200 back;
        back.DefaultAll();
        ASSERT_TRUE(DecodeAnalogOuts(back, AckReply(command.substr(3))).ok());
        EXPECT_EQ(back.AOMode(1), mode);
        EXPECT_EQ(back.AOMode(2), 5 - mode);
    }
    doc.SetAOMode(1, 3.0);  // "Follows Total"
    doc.SetAOMode(2, 1.0);  // "Setpoint/Timed"
    EXPECT_EQ(EncodeAnalogOuts(doc).command.substr(3, 2), "15");
}

TEST_F(OutputRecords, AnalogModeCharacterOutsideTheCodesLeavesTheMode)
{
    // Both modes are moved off their default, so a decoder that reset them to 0 would be caught.
    doc.SetAOMode(1, 2.0);
    doc.SetAOMode(2, 4.0);
    ASSERT_TRUE(DecodeAnalogOuts(doc, AckReply("9x" + AnalogFactoryBlock + AnalogFactoryBlock)).ok());
    EXPECT_EQ(doc.AOMode(1), 2);
    EXPECT_EQ(doc.AOMode(2), 4);
}

TEST_F(OutputRecords, AnalogBlocksRoundTrip)
{
    const char* values[2][7] = {
        {"012", "034", "056", "1234", "5678", "00001234", "87654321"},
        {"100", "000", "099", "0001", "9999", "12345678", "99999999"},
    };
    // The document counts the analog outputs 1 and 2, while the refusal texts call them Analog
    // Output 8 and 9.
    for (int k = 1; k <= 2; ++k) {
        const auto& v = values[k - 1];
        doc.SetAOOnValue(k, v[0]);
        doc.SetAOOffValue(k, v[1]);
        doc.SetAOPWValue(k, v[2]);
        doc.SetAORampUp(k, v[3]);
        doc.SetAORampDown(k, v[4]);
        doc.SetAOOffset(k, v[5]);
        doc.SetAOFullScale(k, v[6]);
    }
    // Mode 5 travels as "3" and the first output keeps mode 0, sent as "4", hence "43" ahead of
    // the blocks.
    doc.SetAOMode(2, 5.0);
    const auto command = EncodeAnalogOuts(doc).command;
    EXPECT_EQ(command, "LAO43"s + "012034056123456780000123487654321" + "100000099000199991234567899999999");
    c3318m200 back;
    back.DefaultAll();
    ASSERT_TRUE(DecodeAnalogOuts(back, AckReply(command.substr(3))).ok());
    EXPECT_EQ(back, doc);
}

TEST_F(OutputRecords, EncodersRefuseValuesTheRecordCannotCarry)
{
    struct Case {
        std::function<void(c3318m200&)> change;
        bool analog;
        const char* setting;
    };
    // A value of the wrong width would shift each field behind it, so "100" is refused where four
    // digits are due and "1000" where three are. "12.4" and "01>0" have the right length and are
    // refused for a character that is no digit.
    const Case cases[] = {
        {[](c3318m200& d) { d.SetAOMode(1, 6.0); }, true, "Analog Output 8 Mode holds \"6\"; it must be 0 to 5."},
        {[](c3318m200& d) { d.SetAOMode(2, 255.0); }, true, "Analog Output 9 Mode"},
        {[](c3318m200& d) { d.SetAOOnValue(1, "1000"); }, true, "Analog Output 8 On Value"},
        {[](c3318m200& d) { d.SetAOOffset(2, "1234567"); }, true, "Analog Output 9 Offset Value"},
        {[](c3318m200& d) { d.SetAORampUp(1, "12.4"); }, true, "Analog Output 8 Ramp Up Time"},
        {[](c3318m200& d) { d.SetOutputTime(3, "100"); }, false,
         "Control Output 3 Timeout holds \"100\"; it must be 4 digits."},
        {[](c3318m200& d) { d.SetOutputTime(7, ""); }, false, "Control Output 7 Timeout"},
        {[](c3318m200& d) { d.SetAOTimeout(2, "01>0"); }, false, "Analog Output 9 Timeout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        c3318m200 d;
        d.DefaultAll();
        c.change(d);
        const auto result = c.analog ? EncodeAnalogOuts(d) : EncodeOutputs(d);
        EXPECT_FALSE(result.ok());
        // A refused record must leave no partial command that a caller could send.
        EXPECT_TRUE(result.command.empty());
        EXPECT_NE(result.refusal.find(c.setting), std::string::npos) << result.refusal;
    }
}

TEST_F(OutputRecords, DamagedRepliesStoreNothing)
{
    const std::string good = "7F" + Repeat("1234", 9);
    const std::string goodAnalog = "00" + Repeat("1", 66);
    std::string wrongSum = AckReply(good);
    // The last character is the CR, so this alters the final checksum digit. Choosing "1" for "0"
    // and "0" for the rest guarantees a different digit.
    wrongSum[wrongSum.size() - 2] = wrongSum[wrongSum.size() - 2] == '0' ? '1' : '0';
    const std::string replies[] = {
        "",                           // four dropped replies
        "\r",                         // time-out or refusal
        "A\r",                        // an acknowledgement without a record
        "A00\r",
        AckReply(good.substr(0, 37)),      // one character short
        AckReply(good + "0"),              // one character long
        AckReply(good.substr(0, 20)) ,     // the checksum and CR must never become members
        wrongSum,
        "N16\r",
        "a" + good + FrameChecksum(good) + "\r",  // lower case is no acknowledgement
        good,                         // no "A", no checksum, no CR
    };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply);
        c3318m200 d;
        d.DefaultAll();
        const c3318m200 before = d;
        const auto outputs = DecodeOutputs(d, reply);
        EXPECT_TRUE(outputs.failed());
        EXPECT_FALSE(outputs.detail.empty());
        const auto analog = DecodeAnalogOuts(d, reply);
        EXPECT_TRUE(analog.failed());
        // Both decoders work on the same document, so one comparison covers them both.
        EXPECT_EQ(d, before);
    }
    // The counter-check: the same data in an intact frame is accepted, so the damage and not the
    // field contents caused the failures on the output side.
    c3318m200 d;
    d.DefaultAll();
    EXPECT_TRUE(DecodeOutputs(d, AckReply(good)).ok());
    EXPECT_TRUE(DecodeAnalogOuts(d, AckReply(goodAnalog)).ok());
}
