/*
 * Checks the conversion between a message record of 48 hexadecimal digits and its display text, in
 * both directions. A record holds three leading bytes and 21 text bytes. Decoding gives 21
 * characters followed directly by the list of variable descriptors; encoding takes text and list
 * separately and gives back just the 42 text digits, so its results are compared with a record
 * from digit 6 on. Later tests cover refused input, plain hexadecimal conversion, the views for
 * each message kind and the line capacities.
 */
#include "document/MsgCodec.h"

#include "base/RuntimeError.h"
#include "document/VarCatalogue.h"

#include <gtest/gtest.h>

using namespace km391;

namespace {

// In the text form a variable of width n stands as n of these marks, while its identity is kept in
// the descriptor list. The cast would turn a negative n into a huge size, so n must be zero or
// more.
std::string marks(int n)
{
    return std::string(static_cast<std::size_t>(n), VarMarkChar);
}

std::string spaces(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Counts digits, not bytes: zeros(14) fills seven bytes, whereas repeatHex counts whole pairs.
std::string zeros(int n)
{
    return std::string(static_cast<std::size_t>(n), '0');
}

std::string repeatHex(const char* pair, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += pair;
    return s;
}

// The worked record: line 1, screen 1, "Inputs " and the View Only "Main Count Value".
const std::string kExampleRecord = "313031" "496E7075747320" "023730" "20202020" "00000000000000";

// Runs f and returns the number of the RuntimeError it raises, 0 when it raises none.
template <class F>
int errorNumberWithText(F f)
{
    // Only RuntimeError is caught, so an exception of another type escapes and fails the test. A
    // caught error must also carry a message text, whatever its number.
    try {
        f();
    } catch (const RuntimeError& e) {
        EXPECT_FALSE(e.text().empty());
        return e.number();
    }
    return 0;
}

} // namespace

TEST(MsgCodec, WorkedRecordDecodesAndEncodesBackUnchanged)
{
    // Seven letters and blanks, three descriptor bytes and four filler bytes make 14; the seven
    // zero bytes left decode as padding. Descriptor plus filler take as many bytes in the record
    // as the variable takes characters in the text, here 3 + 4 = 7.
    const std::string decoded = DecodeMsgRecord(kExampleRecord);
    EXPECT_EQ(decoded, "Inputs " + marks(7) + spaces(7) + "023730");
    EXPECT_EQ(EncodeMsgText("Inputs " + marks(7), "023730"), kExampleRecord.substr(6));
    // The padding spaces of the text form are not part of the message.
    EXPECT_EQ(EncodeMsgText(decoded.substr(0, 21), decoded.substr(21)),
              kExampleRecord.substr(6, 28) + repeatHex("20", 7));
    // The length stops where the zero bytes begin, so it counts 7 characters and 7 marks but not
    // the padding.
    EXPECT_EQ(MsgTextLength(kExampleRecord), 14);
    EXPECT_EQ(MsgLineChar(kExampleRecord), "1");
    EXPECT_EQ(msgDisplayTextOf("Run", kExampleRecord), "Inputs " + marks(7));
    EXPECT_EQ(msgVarListOf("Run", kExampleRecord), "023730");
}

struct RecordCase {
    const char* what;
    std::string record;
    std::string text; // the 21-character text form
    std::string varList;
    // Stored spaces count, padding does not: the blank record has length 0 and the deleted
    // password 21, though both decode to the same 21 spaces.
    int length;
};

// Factory and test-pattern records of the document: each decodes to its text form, and the
// text up to its length encodes back to the record's own text bytes.
TEST(MsgCodec, DocumentRecordsRoundTrip)
{
    // In run 3, 1B3930 with five filler bytes gives eight marks, 1B3931 needs no filler and gives
    // three, a real space follows, and 1B3932 with six filler bytes gives nine: 8 + 3 + 1 + 9 =
    // 21.
    const RecordCase cases[] = {
        {"run 1", "31303102373020202020" + zeros(28), marks(7) + spaces(14), "023730", 7},
        {"run 2", "3230310236302020202043504D" + zeros(22), marks(6) + " CPM" + spaces(11), "023630", 10},
        {"run 3", "3330311B393020202020201B3931201B3932202020202020", marks(8) + marks(3) + " " + marks(9),
         "1B39301B39311B3932", 21},
        {"run 4", "343031496E70757473200243322020202020202020024333", "Inputs " + marks(10) + " " + marks(3),
         "024332024333", 21},
        {"run 5", "343031494E31312002313025202020494E31322002313125", "IN11 " + marks(3) + "%   IN12 " + marks(3) + "%",
         "023130023131", 21},
        {"password", "3000F7E318D0BA9C0917A9900ABA33B4AA2CE1C1E48DF8FE", "Enter Program Mode   ", "", 21},
        {"run test 1", "313031352E303D023530202020312E303D023130" + zeros(8), "5.0=" + marks(5) + " 1.0=" + marks(3) + spaces(4),
         "023530023130", 17},
        {"LD test 16", "313035332E373D023337202020312E393D023139" + zeros(8), "3.7=" + marks(5) + " 1.9=" + marks(3) + spaces(4),
         "023337023139", 17},
        {"blank", BlankMsgRecord(), spaces(21), "", 0},
        {"deleted password", deletedPasswordMsgRecord(), spaces(21), "", 21},
        {"full text", "303030" + repeatHex("41", 21), std::string(21, 'A'), "", 21},
        {"block and high bytes", "303030" "81" "9F" "80" "00" + zeros(34), "\x81\x9F\x80" + spaces(18), "", 3},
        {"bit variable in the last three bytes", "303030" + repeatHex("41", 18) + "013331", std::string(18, 'A') + marks(3),
         "013331", 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The sizes are asserted before anything is decoded, so a mistyped table entry stops the
        // test here instead of looking like a codec error.
        ASSERT_EQ(c.record.size(), 48u);
        ASSERT_EQ(c.text.size(), 21u);
        EXPECT_EQ(DecodeMsgRecord(c.record), c.text + c.varList);
        EXPECT_EQ(MsgTextLength(c.record), c.length);
        // Run 2 has length 10, so its last 11 bytes come out as 00. Passing all 21 characters
        // would write the padding as 20 and no longer match the record.
        EXPECT_EQ(EncodeMsgText(c.text.substr(0, static_cast<std::size_t>(c.length)), c.varList), c.record.substr(6));
    }
}

TEST(MsgCodec, BlankAndDeletedPasswordRecords)
{
    EXPECT_EQ(BlankMsgRecord(), "303030" + zeros(42));
    EXPECT_EQ(deletedPasswordMsgRecord(), "303030" + repeatHex("20", 21));
    EXPECT_EQ(DecodeMsgRecord(BlankMsgRecord()), spaces(21));
    EXPECT_EQ(MsgLineChar(BlankMsgRecord()), "0");
    // The 21 stored spaces are dropped as trailing blanks, so a deleted password shows as empty
    // although its length is 21.
    EXPECT_EQ(msgDisplayTextOf("Password", deletedPasswordMsgRecord()), "");
    EXPECT_EQ(msgVarListOf("Password", deletedPasswordMsgRecord()), "");
}

// Every variable of the catalogue, between two characters, with either value marker.
TEST(MsgCodec, EveryCatalogueVariableRoundTrips)
{
    for (const auto& e : VarCatalogue()) {
        for (char marker : {VarMarkerViewOnly, VarMarkerViewEdit}) {
            const std::string d = e.descriptor(marker);
            SCOPED_TRACE(d);
            // The descriptor takes three bytes, so a variable of width w needs w - 3 filler bytes,
            // and with A and B the text fills w + 2. Width 7 gives four filler bytes, a length of
            // 9 and 12 spaces of padding. The B proves that decoding resumes right behind the
            // variable. The layout works for widths from 3 to 19.
            const std::string textBytes = "41" + d + repeatHex("20", e.width - 3) + "42";
            const std::string record = "363035" + textBytes + zeros(42 - static_cast<int>(textBytes.size()));
            const std::string text = std::string("A").append(marks(e.width)).append("B");
            EXPECT_EQ(DecodeMsgRecord(record), text + spaces(19 - e.width) + d);
            EXPECT_EQ(EncodeMsgText(text, d), record.substr(6));
            EXPECT_EQ(MsgTextLength(record), e.width + 2);
            EXPECT_EQ(MsgLineChar(record), "6");
        }
    }
}

TEST(MsgCodec, DescriptorNamingNoVariableEndsTheText)
{
    // "AB", a descriptor of width 0, then bytes that are never read (even ones that could not be shown).
    const std::string record = "303031" "4142" "025A5A" "43" "FF" "023730" "20202020" + zeros(14);
    ASSERT_EQ(record.size(), 48u);
    // The unknown descriptor still goes into the list, although it puts no marks in the text.
    // Everything after AB becomes padding: 2 + 19 = 21.
    EXPECT_EQ(DecodeMsgRecord(record), "AB" + spaces(19) + "025A5A");
    // The same at the very last descriptor position.
    const std::string atEnd = "303030" + repeatHex("41", 18) + "023938";
    // Bytes 19 to 21 are the last place where a whole three-byte descriptor fits.
    EXPECT_EQ(DecodeMsgRecord(atEnd), std::string(18, 'A') + spaces(3) + "023938");
    // A lower-case marker in the record is still the byte 1B, and its digits come out upper case.
    const std::string lower = "313031496e70757473201b37302020202000000000000000";
    EXPECT_EQ(DecodeMsgRecord(lower), "Inputs " + marks(7) + spaces(7) + "1B3730");
}

TEST(MsgCodec, DamagedRecordsFailClearly)
{
    // ErrTypeMismatch marks a character that is no hexadecimal digit; ErrInvalidArgument marks a
    // wrong record length, a byte that cannot be shown, or a variable or descriptor running over
    // the end. In "variable past the end", 023730 begins at byte 16 and is seven wide, so it would
    // need a byte 22.
    const struct {
        const char* what;
        std::string record;
        int error;
    } cases[] = {
        {"empty", "", ErrInvalidArgument},
        {"47 digits", kExampleRecord.substr(1), ErrInvalidArgument},
        {"49 digits", kExampleRecord + "0", ErrInvalidArgument},
        {"44-digit record of an old file", "30" + kExampleRecord.substr(6), ErrInvalidArgument},
        {"letter G", "303031" "4G" + zeros(40), ErrTypeMismatch},
        {"blank in the line", " 03031" + zeros(42), ErrTypeMismatch},
        {"NUL character", std::string("303031") + '\0' + zeros(41), ErrTypeMismatch},
        {"byte A0", "303031" "41A0" + zeros(38), ErrInvalidArgument},
        {"byte FF", "303031" "FF" + zeros(40), ErrInvalidArgument},
        {"byte 7F", "303031" "7F" + zeros(40), ErrInvalidArgument},
        {"variable past the end", "303030" + repeatHex("41", 15) + "023730" + "202020", ErrInvalidArgument},
        {"cut descriptor at byte 20", "303030" + repeatHex("41", 19) + "0137", ErrInvalidArgument},
        {"cut descriptor at byte 21", "303030" + repeatHex("41", 20) + "01", ErrInvalidArgument},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reading by kind must report the damage with the same number as the decoder, not hide it
        // behind an empty text.
        EXPECT_EQ(errorNumberWithText([&] { DecodeMsgRecord(c.record); }), c.error);
        EXPECT_EQ(errorNumberWithText([&] { msgDisplayTextOf("LD", c.record); }), c.error);
    }
    // The readers that return a single detail check their input too: four digits are no record,
    // and 3Z spoils the very byte that holds the line character.
    EXPECT_EQ(errorNumberWithText([] { MsgTextLength("3030"); }), ErrInvalidArgument);
    EXPECT_EQ(errorNumberWithText([] { MsgLineChar("3Z3031" + zeros(42)); }), ErrTypeMismatch);
}

// The width of the current variable, not a gap, decides where the next one begins: ten marks with
// 023730 and 023030 split into seven and three. Unused bytes become zeros; the first case fills 2
// + 7 + 1 + 3 = 13 bytes and leaves eight.
TEST(MsgCodec, EncodesVariablesWhereTheirRunsBegin)
{
    // Two variables: each descriptor where its run of characters 127 begins.
    EXPECT_EQ(EncodeMsgText("AB" + marks(7) + "C" + marks(3), "1B3731" "013331"),
              "4142" "1B3731" "20202020" "43" "013331" + zeros(16));
    // A run longer than its variable starts the next variable with the rest.
    EXPECT_EQ(EncodeMsgText(marks(10), "023730" "023030"), "023730" "20202020" "023030" + zeros(22));
    // Characters pass as bytes, control characters and the block character included; an empty text
    // is all zeros.
    EXPECT_EQ(EncodeMsgText("A\tB\x81\x9F", ""), "410942819F" + zeros(32));
    EXPECT_EQ(EncodeMsgText("", ""), zeros(42));
}

TEST(MsgCodec, EncoderRefusesWhatWouldNotDecodeBackToTheSameText)
{
    // Each of these once gave a record whose text differed from what was encoded: a missing or
    // unknown descriptor cut the text off, a short run of marks swallowed the characters after it,
    // and these bytes read back as the end of the text, a variable or a byte the display refuses.
    const struct {
        const char* what;
        std::string text;
        std::string varList;
    } cases[] = {
        {"descriptor missing", "A" + marks(7) + "B", ""},
        {"second descriptor missing", "A" + marks(3) + "B" + marks(3) + "C", "023030"},
        {"descriptor cut short", marks(7), "0237"},
        {"descriptor names no variable", "A" + marks(3) + "B", "1b3030"},
        {"run shorter than its variable", "A" + marks(1) + "BCDEFG", "023730"},
        {"run cut by the end of the text", "A" + marks(6), "023730"},
        {"run longer by less than the next variable", marks(9), "023730" "023030"},
        {"NUL", std::string("A\0B", 3), ""},
        {"bit marker", "A\x01", ""},
        {"value marker", "\x02", ""},
        {"editable value marker", "\x1B", ""},
        {"byte above the display's", "caf\xE9", ""},
    };
    // Marks must match the listed widths exactly. With 023730 and 023030, nine marks leave two for
    // a variable of width three, so the text is refused. The NUL case passes its length of 3
    // because a plain literal would end at the NUL.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorNumberWithText([&] { EncodeMsgText(c.text, c.varList); }), ErrInvalidArgument);
    }
}

TEST(MsgCodec, EncodingNeverGoesPastTwentyOneBytes)
{
    EXPECT_EQ(EncodeMsgText(std::string(21, 'A'), ""), repeatHex("41", 21));
    EXPECT_EQ(errorNumberWithText([] { EncodeMsgText(std::string(22, 'A'), ""); }), ErrInvalidArgument);
    // The width counts, not the descriptor's size: 15 + 7 = 22 is refused, although 15 letters and
    // three descriptor bytes would take only 18. With 14 letters the total is exactly 21.
    EXPECT_EQ(errorNumberWithText([] { EncodeMsgText(std::string(15, 'A') + marks(7), "023730"); }), ErrInvalidArgument);
    EXPECT_EQ(EncodeMsgText(std::string(14, 'A') + marks(7), "023730"), repeatHex("41", 14) + "023730" "20202020");
}

TEST(MsgCodec, TextToHexAndBack)
{
    const struct {
        std::string text;
        const char* hex;
    } cases[] = {
        {"", ""},
        {"\n", "0A"},
        {"C", "43"},
        {"\x81", "81"},
        {std::string("\0", 1), "00"},
        {"\xE9\xFF", "E9FF"},
        {"Az 0", "417A2030"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToHex(c.text), c.hex);
        EXPECT_EQ(HexToText(c.hex), c.text);
    }
    // Digits are read in either case, while TextToHex writes them in upper case.
    EXPECT_EQ(HexToText("6e7A"), "nz");
    EXPECT_EQ(HexToText("e9"), "\xE9");
    // A lone digit gives an empty text and no error, unlike the three digits 434 in the next test.
    EXPECT_EQ(HexToText("4"), "");
    // Covers all 256 byte values, including 0, which must not end the string, and those above 127,
    // which are negative where char is signed.
    std::string every;
    for (int i = 0; i < 256; ++i)
        every += static_cast<char>(i);
    EXPECT_EQ(HexToText(TextToHex(every)), every);
}

TEST(MsgCodec, HexToTextRefusesWhatIsNotHexadecimal)
{
    // A bad digit outranks an odd length: "43 " has three characters but gives ErrTypeMismatch,
    // while 434 has good digits and gives ErrInvalidArgument.
    const struct {
        std::string hex;
        int error;
    } cases[] = {
        {"4G", ErrTypeMismatch},
        {"G4", ErrTypeMismatch},
        {"43 ", ErrTypeMismatch},
        {"-1", ErrTypeMismatch},
        {std::string("4\0", 2), ErrTypeMismatch},
        {"\xE9\xE9", ErrTypeMismatch},
        {"434", ErrInvalidArgument},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorNumberWithText([&] { HexToText(c.hex); }), c.error) << c.hex;
}

TEST(MsgCodec, DisplayTextAndVarListByKind)
{
    const std::string shortLd = "313031" "4142" + zeros(38);
    // LD keeps all 21 characters with their padding; Run and Password drop the trailing spaces.
    EXPECT_EQ(msgDisplayTextOf("LD", shortLd), "AB" + spaces(19));
    EXPECT_EQ(msgDisplayTextOf("Run", shortLd), "AB");
    EXPECT_EQ(msgDisplayTextOf("Password", shortLd), "AB");
    const std::string withVars = "343031496E70757473200243322020202020202020024333";
    EXPECT_EQ(msgDisplayTextOf("Run", withVars), "Inputs " + marks(10) + " " + marks(3));
    EXPECT_EQ(msgVarListOf("LD", withVars), "024332024333");
    // Kind names must match exactly, so a different case or a trailing blank makes the kind
    // unknown and yields empty results.
    for (const char* kind : {"run", "ld", "", "Run ", "LD "}) {
        EXPECT_EQ(msgDisplayTextOf(kind, withVars), "") << kind;
        EXPECT_EQ(msgVarListOf(kind, withVars), "") << kind;
        // Another kind never looks at the record.
        EXPECT_EQ(msgDisplayTextOf(kind, "damaged"), "") << kind;
    }
}

TEST(MsgCodec, LineCapacityFollowsTheDisplayFormat)
{
    const int table[5][6] = {
        {0, 7, 7, 21, 0, 0},
        {0, 10, 10, 10, 21, 0},
        {0, 7, 10, 21, 21, 0},
        {0, 7, 21, 21, 21, 21},
        {0, 10, 10, 21, 21, 21},
    };
    for (int format = 0; format < 5; ++format)
        for (int line = 0; line <= 5; ++line)
            EXPECT_EQ(LineCapacity(format, line), table[format][line]) << format << "/" << line;
    // Formats outside 0 to 4 have no capacity on any line tried; 255 is the largest value a
    // one-byte format can hold.
    for (int line = 0; line <= 6; ++line) {
        EXPECT_EQ(LineCapacity(-1, line), 0);
        EXPECT_EQ(LineCapacity(5, line), 0);
        EXPECT_EQ(LineCapacity(255, line), 0);
    }
    // Format 3 uses all five lines, so these zeros come from the line number alone.
    EXPECT_EQ(LineCapacity(3, 6), 0);
    EXPECT_EQ(LineCapacity(3, -1), 0);
}
