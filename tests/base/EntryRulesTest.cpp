/*
 * Tests the rules for typed entries from single key to finished field. Key filters decide what one
 * key does to an EntryText, TypeThroughFilter and TypeWholeThroughFilter send whole strings
 * through such a filter, and the Check functions turn the finished text into an EntryVerdict. A
 * verdict carries the resulting text and, when refused, the message and the selection to show.
 * Most tests loop over a table of rows and name the row with SCOPED_TRACE, so a failure points to
 * its data. The date tests also depend on a source for today's date, which has to be set before
 * CheckDateEntry runs and is replaced after each test.
 */
#include "base/Clock.h"
#include "base/EntryRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace km391;

namespace {

// ---- Key filters ----

struct KeyCase {
    // Decides whether a point may be typed at all: "00.00" lets one in, while "000" drops both the
    // point and the comma.
    std::string mask;
    std::string before;
    // With selLength 0 this is the caret; otherwise it is where the selected stretch begins.
    int selStart;
    int selLength;
    int key;
    // 0 means there is nothing left to insert. Either the key was refused, or the filter has
    // already edited the box itself, so only the text afterwards tells the two apart.
    int typed;  // what the filter returns
    std::string after;
    int caret;  // -1: not looked at
};

// Besides judging the key, FilterNumberKey rewrites the box in two cases. A point typed into an
// empty or fully selected text makes it "0." with the caret at 2, and a backspace (8) at the end
// of "0." clears the whole text. Both return 0, while a backspace after "0.5" is passed on as 8.
TEST(FilterNumberKey, TypesDigitsAndOnePointAndNothingElse)
{
    // In the row with selection 2,2 the selected stretch is ".5", so typing would replace the old
    // point. The new point is refused all the same, because the filter looks at the whole text.
    // Only a selection of the entire text lifts that rule.
    const std::vector<KeyCase> cases = {
        {"00.00", "", 0, 0, ',', 0, "0.", 2},
        {"00.00", "", 0, 0, '.', 0, "0.", 2},
        {"00.00", "12", 0, 2, '.', 0, "0.", 2},       // whole text selected
        {"00.00", "12.5", 4, 0, '.', 0, "12.5", -1},  // a point is there already
        {"00.00", "12.5", 2, 2, '.', 0, "12.5", -1},  // ... also inside a partial selection
        {"00.00", "12", 2, 0, ',', '.', "12", -1},    // a comma is typed as the point
        {"00.00", "0.", 2, 0, 8, 0, "", 0},
        {"00.00", "0.5", 3, 0, 8, 8, "0.5", -1},
        {"00.00", "12", 2, 0, 'a', 0, "12", -1},
        {"00.00", "12", 2, 0, ':', 0, "12", -1},
        {"00.00", "12", 2, 0, '-', 0, "12", -1},
        {"000", "12", 2, 0, '.', 0, "12", -1},
        {"000", "12", 2, 0, ',', 0, "12", -1},
        {"000", "", 0, 0, '.', 0, "", -1},
        {"000", "12", 2, 0, '7', '7', "12", -1},
        {"000", "12", 2, 0, 0x0660, 0, "12", -1},  // an Arabic-Indic digit is no digit here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask + " [" + c.before + "] key " + std::to_string(c.key));
        EntryText box{c.before, c.selStart, c.selLength};
        // This call has to come first, since it edits the box that the next expectations read.
        EXPECT_EQ(FilterNumberKey(box, c.mask, c.key), c.typed);
        EXPECT_EQ(box.text, c.after);
        if (c.caret >= 0) {
            EXPECT_EQ(box.selStart, c.caret);
            EXPECT_EQ(box.selLength, 0);
        }
    }
}

TEST(FilterDateAndTimeKeys, PassOnlyWhatADateOrTimeHolds)
{
    // The int{} wrappers give the list one element type; a braced list mixing char and int would
    // not compile here.
    for (const int key : {int{'0'}, int{'9'}, int{'/'}, 8})
        EXPECT_EQ(FilterDateKey(key), key);
    // The hyphen is a second way to type the separator, so CheckDateEntry only has to know the
    // slash.
    EXPECT_EQ(FilterDateKey('-'), '/');
    for (const int key : {int{'.'}, int{':'}, int{'a'}, int{' '}, 13, 0x00E9})
        EXPECT_EQ(FilterDateKey(key), 0);

    const EntryText noColon{"12", 2, 0};
    const EntryText withColon{"12:3", 4, 0};
    // A colon passes when the mask has one and the text has none yet. The next two lines break one
    // condition each: first the text already holds "12:3", then the mask is "0000".
    EXPECT_EQ(FilterTimeKey(noColon, "00:00", ':'), ':');
    EXPECT_EQ(FilterTimeKey(withColon, "00:00", ':'), 0);
    EXPECT_EQ(FilterTimeKey(noColon, "0000", ':'), 0);
    EXPECT_EQ(FilterTimeKey(withColon, "00:00", '5'), '5');
    EXPECT_EQ(FilterTimeKey(withColon, "00:00", 8), 8);
    for (const int key : {'.', '/', 'a', '-'})
        EXPECT_EQ(FilterTimeKey(noColon, "00:00", key), 0);
}

// Each character goes through the filter in turn. Refused ones are skipped and the rest still go
// in, in contrast to TypeWholeThroughFilter, which gives up the whole text.
TEST(TypeThroughFilter, PastedTextGetsTheSameTreatmentAsKeys)
{
    const KeyFilter number = [](EntryText& box, int key) { return FilterNumberKey(box, "00.00", key); };
    const KeyFilter date = [](EntryText&, int key) { return FilterDateKey(key); };
    const KeyFilter time = [](EntryText& box, int key) { return FilterTimeKey(box, "00:00", key); };
    struct Case {
        // Points to one of the lambdas above, which therefore have to outlive the table.
        const KeyFilter* filter;
        std::string before;
        int selStart;
        int selLength;
        std::string typed;
        std::string after;
        int caret;
    };
    // Take "a1b,2c": the letters are dropped, the comma becomes a point and "1.2" remains with the
    // caret at 3. With "2." typed at caret 1 of "19", the text grows to "12.9" and the caret moves
    // on by two.
    const std::vector<Case> cases = {
        {&number, "", 0, 0, "12.5", "12.5", 4},
        {&number, "", 0, 0, "1.2.3", "1.23", 4},
        {&number, "", 0, 0, ".5", "0.5", 3},
        {&number, "", 0, 0, "a1b,2c", "1.2", 3},
        {&number, "99", 0, 2, "3", "3", 1},      // replaces the selection
        {&number, "19", 1, 0, "2.", "12.9", 3},  // at the caret
        {&number, "1.5", 3, 0, ".7", "1.57", 4},
        {&date, "", 0, 0, "4-5-07", "4/5/07", 6},
        {&date, "", 0, 0, "Apr 5", "5", 1},
        {&time, "", 0, 0, "12:30:45", "12:3045", 7},
        {&time, "", 0, 0, "9.30 pm", "930", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("[" + c.before + "] + [" + c.typed + "]");
        EntryText box{c.before, c.selStart, c.selLength};
        TypeThroughFilter(box, c.typed, *c.filter);
        EXPECT_EQ(box.text, c.after);
        EXPECT_EQ(box.selStart, c.caret);
        EXPECT_EQ(box.selLength, 0);
    }

    // The fourth member is the field's length limit. The mask sets no such limit: the row above
    // with "12:30:45" yields seven characters under "00:00".
    EntryText full{"", 0, 0, 5};
    TypeThroughFilter(full, "12:3456", time);
    EXPECT_EQ(full.text, "12:34");  // nothing is typed past the field's length
}

// A paste into a number, time or date field goes in only as a whole the field's keys could have typed, within its
// length; anything else leaves the field as it was.
TEST(TypeWholeThroughFilter, TakesATextTheKeysCouldTypeWholeOrNothing)
{
    const KeyFilter whole = [](EntryText& box, int key) { return FilterNumberKey(box, "000", key); };
    const KeyFilter decimals = [](EntryText& box, int key) { return FilterNumberKey(box, "0.00000", key); };
    const KeyFilter date = [](EntryText&, int key) { return FilterDateKey(key); };
    const KeyFilter time = [](EntryText& box, int key) { return FilterTimeKey(box, "00:00", key); };
    struct Case {
        const KeyFilter* filter;
        EntryText box;
        // UTF-16 text, so the rows can hold digits from other scripts. These have to be refused,
        // not converted to 0 to 9.
        std::u16string typed;
        std::optional<std::string> after;  // empty: refused
    };
    // The row typing ".5" shows that a 0 from the filter is not always a refusal: the filter has
    // written "0." itself, and the 5 then follows. A backspace inside the text refuses it,
    // although the number filter can pass that key. "2477" is refused whole and not cut to its
    // first three digits.
    const std::vector<Case> cases = {
        {&whole, {"012", 0, 3, 3}, u"247", "247"},
        {&whole, {"012", 0, 3, 3}, u"a2b4c7", std::nullopt},
        {&whole, {"012", 0, 3, 3}, u"2,5", std::nullopt},          // no point in a whole number
        {&whole, {"012", 0, 3, 3}, u"2477", std::nullopt},         // too long
        {&whole, {"012", 0, 3, 3}, u"\u0661\u0662\u0663", std::nullopt},  // Arabic-Indic digits
        {&whole, {"012", 0, 3, 3}, u"\uFF11\uFF12", std::nullopt},        // full-width digits
        {&whole, {"012", 0, 3, 3}, u"1\b2", std::nullopt},
        {&whole, {"12", 1, 0, 3}, u"4", "142"},                    // at the caret
        {&decimals, {"1.00000", 0, 7, 7}, u"2,5", "2.5"},          // the comma taken as the point
        {&decimals, {"1.00000", 0, 7, 7}, u".5", "0.5"},           // a point first makes "0."
        {&decimals, {"1.00000", 0, 7, 7}, u"1.2.3", std::nullopt}, // a second point
        {&decimals, {"1.00000", 0, 7, 7}, u"1.234567", std::nullopt},
        {&date, {"04/07/07", 0, 8, 8}, u"12-25-07", "12/25/07"},
        {&date, {"04/07/07", 0, 8, 8}, u"\uFF10\u0033/04/25", std::nullopt},
        {&date, {"04/07/07", 0, 8, 8}, u"12/25/2007", std::nullopt},
        {&time, {"01:00", 0, 5, 5}, u"5:45", "5:45"},
        {&time, {"01:00", 0, 5, 5}, u"5:4:5", std::nullopt},      // a second colon
        {&time, {"01:00", 0, 5, 5}, u"5:45 min", std::nullopt},
    };
    for (const auto& c : cases) {
        // The row number comes from subtracting addresses, which works only while c is a reference
        // into the vector and not a copy.
        SCOPED_TRACE("[" + c.box.text + "], case " + std::to_string(&c - cases.data()));
        // Works on a copy, so that c.box keeps the state a refusal must leave behind.
        EntryText box = c.box;
        EXPECT_EQ(TypeWholeThroughFilter(box, c.typed, *c.filter), c.after.has_value());
        EXPECT_EQ(box.text, c.after.value_or(c.box.text));
        // A refusal must keep the selection as well as the text, so nothing typed before the
        // offending character may show.
        if (!c.after) {
            EXPECT_EQ(box.selStart, c.box.selStart);
            EXPECT_EQ(box.selLength, c.box.selLength);
        }
    }
}

// ---- The range check ----

TEST(IsDigitsAndPoint, DigitsAndPointsOnly)
{
    // Only the kinds of character are tested, not the form. The empty text and "1.2.3" pass here,
    // and EntryValue is what turns them away.
    EXPECT_TRUE(IsDigitsAndPoint(""));
    EXPECT_TRUE(IsDigitsAndPoint("0123456789."));
    EXPECT_TRUE(IsDigitsAndPoint("1.2.3"));
    EXPECT_FALSE(IsDigitsAndPoint("12a"));
    EXPECT_FALSE(IsDigitsAndPoint("-1"));
    EXPECT_FALSE(IsDigitsAndPoint("1,5"));
    EXPECT_FALSE(IsDigitsAndPoint(" 1"));
}

// A part missing beside the point counts as zero, so "5." is 5 and a lone "." is 0. An empty text,
// a second point or a comma gives no value, which is different from the value 0.
TEST(EntryValue, SpelledByTheDigitsWithoutAnyRegionalConversion)
{
    EXPECT_EQ(EntryValue("247"), 247.0);
    EXPECT_EQ(EntryValue(".5"), 0.5);
    EXPECT_EQ(EntryValue("5."), 5.0);
    EXPECT_EQ(EntryValue("."), 0.0);
    // Stops the test before the next line dereferences an empty optional. The comparison there
    // allows for rounding, as 0.00001 has no exact binary form.
    ASSERT_TRUE(EntryValue("0.00001").has_value());
    EXPECT_DOUBLE_EQ(*EntryValue("0.00001"), 0.00001);
    ASSERT_TRUE(EntryValue("012.250").has_value());
    EXPECT_DOUBLE_EQ(*EntryValue("012.250"), 12.25);
    EXPECT_EQ(EntryValue(""), std::nullopt);
    EXPECT_EQ(EntryValue("1.2.3"), std::nullopt);
    EXPECT_EQ(EntryValue("1,5"), std::nullopt);
    EXPECT_EQ(EntryValue("0." + std::string(400, '9')), std::nullopt);  // no finite value
    // 400 nines are far beyond the largest double, about 1.8e308.
    EXPECT_EQ(EntryValue(std::string(400, '9')), std::nullopt);
}

const std::string RtuMessage = "Modbus RTU Address MUST be in range\r\nof 000 to 247.";
const std::string ScaleMessage = "Count Scale MUST be in range\r\nof 0.00001 to 9.99999.";

// An accepted entry is rewritten to fit the mask: "5" under "000" becomes "005", and "12.345"
// under "0000.00" is padded to four digits and rounded to "0012.35". A refused one keeps its text
// as typed.
TEST(CheckEntryRange, AcceptsAndCompletesOrRefusesWithTheRangeBox)
{
    struct Case {
        std::string mask, name, min, max, entry;
        bool refused;
        std::string after;
    };
    // Both bounds belong to the range, so 247 and 0.00001 pass while 248 does not. A lone point is
    // worth 0, so it passes where the minimum is 00.00 and is refused where it is 00.1.
    const std::vector<Case> cases = {
        {"000", "Modbus RTU Address", "000", "247", "248", true, "248"},
        {"000", "Modbus RTU Address", "000", "247", "5", false, "005"},
        {"000", "Modbus RTU Address", "000", "247", "247", false, "247"},
        {"000", "Modbus RTU Address", "000", "247", "0", false, "000"},
        {"0.00000", "Count Scale", "0.00001", "9.99999", "0", true, "0"},
        {"0.00000", "Count Scale", "0.00001", "9.99999", "1", false, "1.00000"},
        {"0.00000", "Count Scale", "0.00001", "9.99999", "9.99999", false, "9.99999"},
        {"0.00000", "Count Scale", "0.00001", "9.99999", "0.00001", false, "0.00001"},
        {"0.00000", "Count Scale", "0.00001", "9.99999", "10", true, "10"},
        {"0.00000", "Count Scale", "0.00001", "9.99999", ".5", false, "0.50000"},
        {"0.00000", "Count Scale", "0.00001", "9.99999", "2.", false, "2.00000"},
        {"00.00", "Timer Preset", "00.00", "99.99", "5", false, "05.00"},
        {"00.00", "Timer Preset", "00.00", "99.99", "0.", false, "00.00"},
        {"00.00", "Timer Preset", "00.00", "99.99", ".", false, "00.00"},  // a lone point is worth 0
        {"000", "Modbus RTU Address", "000", "247", ".", false, "000"},
        {"00.0", "Rate Update", "00.1", "99.9", ".", true, "."},
        {"000000", "Password", "000000", "999999", "000123", false, "000123"},
        {"0000.00", "Preset", "0000.00", "9999.99", "12.345", false, "0012.35"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask + " " + c.min + ".." + c.max + " [" + c.entry + "]");
        // The order of arguments differs from the order of the row's members. All are strings, so
        // swapping two would still compile.
        const EntryVerdict verdict = CheckEntryRange(c.entry, c.mask, c.name, c.min, c.max);
        EXPECT_EQ(verdict.refused(), c.refused);
        EXPECT_EQ(verdict.text, c.after);
        // refused() was only expected above, not asserted, so this guards the accesses to the
        // refusal.
        if (verdict.refused()) {
            EXPECT_EQ(verdict.refusal->message,
                      c.name + " MUST be in range\r\nof " + c.min + " to " + c.max + ".");
            EXPECT_EQ(verdict.refusal->selStart, 0);
            EXPECT_EQ(verdict.refusal->selLength, static_cast<int>(c.entry.size()));
            // False for a range refusal and a general date error, but true for month, day and time
            // refusals.
            EXPECT_FALSE(verdict.refusal->selectBeforeBox);
        }
    }
    EXPECT_EQ(EntryErrorTitle(), "Entry Error");
}

// Texts that only pasting or code can put into a field: refused with the field's own range box, never a crash.
TEST(CheckEntryRange, EmptyOrMalformedTextIsRefusedWithTheRangeBox)
{
    // "1e3" is refused although common number parsers read it as 1000. The byte 0xB2 is negative
    // where char is signed, so it must not reach functions such as isdigit unconverted.
    for (const std::string entry : {"", "1.2.3", "..", "12a", "-5", "1,5", " 5", "\xB2", "1e3"}) {
        SCOPED_TRACE("[" + entry + "]");
        const EntryVerdict verdict = CheckEntryRange(entry, "000", "Modbus RTU Address", "000", "247");
        ASSERT_TRUE(verdict.refused());
        EXPECT_EQ(verdict.text, entry);
        EXPECT_EQ(verdict.refusal->message, RtuMessage);
        EXPECT_EQ(verdict.refusal->selLength, static_cast<int>(entry.size()));
    }
    // Over 500 characters, but worth 0, so the entry is below the minimum and gets the ordinary
    // range box.
    const EntryVerdict huge = CheckEntryRange("0." + std::string(500, '0'), "0.00000", "Count Scale", "0.00001",
                                              "9.99999");
    ASSERT_TRUE(huge.refused());
    EXPECT_EQ(huge.refusal->message, ScaleMessage);
}

// ---- The date check ----

class DateEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Year, month, day. Fixing today makes the completed parts predictable: a missing month
        // becomes 04 and a missing year 07.
        SetTodaySource([] { return CivilDate{2007, 4, 5}; });
    }
    // Runs even after a failed assertion, so the fixed date does not carry over into later tests.
    void TearDown() override { SetTodaySource({}); }
};

// General means the text could not be split into a date and stays as typed. Month and Day mean it
// was completed first and then one part was out of range.
enum class Date { Ok, General, Month, Day };

struct DateCase {
    std::string entry;
    // Also filled in for refusals: "4/31" is rewritten to "04/31/07" before its day is refused.
    std::string after;
    Date outcome;
};

// A failed ASSERT in here leaves only this helper, so the calling loop goes on to the next row.
void expectDate(const DateCase& c)
{
    SCOPED_TRACE("[" + c.entry + "]");
    const EntryVerdict verdict = CheckDateEntry(c.entry);
    EXPECT_EQ(verdict.text, c.after);
    switch (c.outcome) {
    case Date::Ok: EXPECT_FALSE(verdict.refused()); break;
    case Date::General:
        ASSERT_TRUE(verdict.refused());
        EXPECT_EQ(verdict.refusal->message, "Date Entry Error");
        EXPECT_EQ(verdict.refusal->selStart, 0);
        EXPECT_EQ(verdict.refusal->selLength, static_cast<int>(c.after.size()));
        EXPECT_FALSE(verdict.refusal->selectBeforeBox);
        break;
    case Date::Month:
        ASSERT_TRUE(verdict.refused());
        EXPECT_EQ(verdict.refusal->message, "Month Range Error.  Month Range: 01 to 12");
        // The month stands at 0 and the day at 3, two characters each. These fixed places hold
        // because the text was already completed to the MM/DD/YY shape, as "13/5" was to
        // "13/05/07".
        EXPECT_EQ(verdict.refusal->selStart, 0);
        EXPECT_EQ(verdict.refusal->selLength, 2);
        EXPECT_TRUE(verdict.refusal->selectBeforeBox);
        break;
    case Date::Day:
        ASSERT_TRUE(verdict.refused());
        EXPECT_EQ(verdict.refusal->message, "Day is out of Range.");
        EXPECT_EQ(verdict.refusal->selStart, 3);
        EXPECT_EQ(verdict.refusal->selLength, 2);
        EXPECT_TRUE(verdict.refusal->selectBeforeBox);
        break;
    }
}

TEST_F(DateEntry, CompletesFromTodayAndRefusesImpossibleDates)
{
    // One part is a day, two are month and day, three add the year. Empty parts are skipped, so
    // "1//5" is 01/05/07. Among three parts, one that is too long is replaced by today's:
    // "1/2/2007" gets 07 and "123/5/6" gets month 04. With fewer parts, as in "123/4", the same
    // length is a general error. 2/29 passes with the year 07, and 2/30 does not.
    const std::vector<DateCase> cases = {
        {"7", "04/07/07", Date::Ok},
        {"31", "04/31/07", Date::Day},
        {"30", "04/30/07", Date::Ok},
        {"0", "0", Date::General},
        {"", "", Date::General},
        {"123", "123", Date::General},
        {"4/31", "04/31/07", Date::Day},
        {"13/5", "13/05/07", Date::Month},
        {"13/25", "13/25/07", Date::Month},
        {"12/25", "12/25/07", Date::Ok},
        {"1//5", "01/05/07", Date::Ok},
        {"/1/5/", "01/05/07", Date::Ok},
        {"1/2/2007", "01/02/07", Date::Ok},
        {"1/2/3/4", "1/2/3/4", Date::General},
        {"1/234", "1/234", Date::General},
        {"123/4", "123/4", Date::General},
        {"2/29", "02/29/07", Date::Ok},
        {"2/30", "02/30/07", Date::Day},
        {"11/31", "11/31/07", Date::Day},
        {"12/31/99", "12/31/99", Date::Ok},
        {"6/1/8", "06/01/08", Date::Ok},
        {"6/31/8", "06/31/08", Date::Day},
        {"13/1/8", "13/01/08", Date::Month},
        {"123/5/6", "04/05/06", Date::Ok},  // a part too long takes today's
        {"///", "///", Date::General},
    };
    for (const auto& c : cases)
        expectDate(c);
}

// Month 00 and day 00 are refused in every shape of the entry.
TEST_F(DateEntry, MonthZeroAndDayZeroAreRefusedInEveryShape)
{
    // The month is tested before the day, so "0/0" reports the month. "00" alone is read as day 00
    // of the current month, unlike a single "0", which is a general error.
    const std::vector<DateCase> cases = {
        {"0/0", "00/00/07", Date::Month},
        {"0/5", "00/05/07", Date::Month},
        {"5/0", "05/00/07", Date::Day},
        {"0/15", "00/15/07", Date::Month},
        {"00/5", "00/05/07", Date::Month},
        {"12/0", "12/00/07", Date::Day},
        {"00/15", "00/15/07", Date::Month},
        {"04/00", "04/00/07", Date::Day},
        {"00", "04/00/07", Date::Day},
        {"0/1/7", "00/01/07", Date::Month},
        {"1/0/7", "01/00/07", Date::Day},
        {"00/00/00", "00/00/00", Date::Month},
    };
    for (const auto& c : cases)
        expectDate(c);
}

TEST_F(DateEntry, TextsNoKeyCanTypeAreGeneralErrors)
{
    // "4-5" fails here because the check itself does not take the hyphen; FilterDateKey has to
    // turn it into a slash beforehand.
    for (const std::string entry : {"4-5", "a", "1/a", "1/2/x", "4.5", " 4/5"})
        expectDate({entry, entry, Date::General});
}

TEST_F(DateEntry, TodayIsWrittenWithTwoDigitsEach)
{
    // Replaces the fixture's date for this test. The year 2010 must come out as 10, and the
    // two-digit month must appear without extra padding.
    SetTodaySource([] { return CivilDate{2010, 12, 9}; });
    expectDate({"3", "12/03/10", Date::Ok});
    expectDate({"//", "//", Date::General});
    expectDate({"1/2/", "01/02/10", Date::Ok});
    expectDate({"1/2/345", "01/02/10", Date::Ok});
}

// ---- The time check ----

enum class Time { Ok, Invalid, Hours, Minutes, Seconds };

struct TimeCase {
    // firstMax also sets the lower end: with "12" the first part runs from 01, as on a clock, and
    // with "99" it starts at 00.
    std::string format, name, firstMax;
    std::string entry;
    std::string after;
    Time outcome;
};

void expectTime(const TimeCase& c)
{
    SCOPED_TRACE(c.format + " " + c.firstMax + " [" + c.entry + "]");
    // The format picks the name of the second part: 75 is reported as minutes under HH:MM and as
    // seconds under MM:SS.
    const EntryVerdict verdict = CheckTimeEntry(c.entry, c.format, c.name, c.firstMax, "59");
    EXPECT_EQ(verdict.text, c.after);
    if (c.outcome == Time::Ok) {
        EXPECT_FALSE(verdict.refused());
        return;
    }
    ASSERT_TRUE(verdict.refused());
    // Holds for invalid entries too, unlike the general date error, where the flag is false.
    EXPECT_TRUE(verdict.refusal->selectBeforeBox);
    switch (c.outcome) {
    case Time::Invalid:
        EXPECT_EQ(verdict.refusal->message, "Invalid entry for " + c.name + ".\r\n\r\nFormat " + c.format);
        EXPECT_EQ(verdict.refusal->selStart, 0);
        EXPECT_EQ(verdict.refusal->selLength, static_cast<int>(c.after.size()));
        break;
    case Time::Hours:
        // The range is written out, so this outcome suits only rows whose firstMax is "12". Rows
        // with "99" cannot exceed it with two digits.
        EXPECT_EQ(verdict.refusal->message, c.name + " hours are out\r\nof range.  Range: 01 to 12.");
        EXPECT_EQ(verdict.refusal->selStart, 0);
        EXPECT_EQ(verdict.refusal->selLength, 2);
        break;
    case Time::Minutes:
    case Time::Seconds:
        EXPECT_EQ(verdict.refusal->message, c.name + (c.outcome == Time::Minutes ? " minutes" : " seconds") +
                                                " are out\r\nof range.  Range: 00 to 59.");
        EXPECT_EQ(verdict.refusal->selStart, 3);
        EXPECT_EQ(verdict.refusal->selLength, 2);
        break;
    // Already handled by the early return; the label keeps all enumerators in the switch.
    case Time::Ok: break;
    }
}

TEST(CheckTimeEntry, CompletesEveryShapeAndTestsItsParts)
{
    const std::string rtc = "RTC On Time";
    const std::string tp = "Timer Preset";
    // Without a colon, one or two digits are the first part, three split as 9|30 and four as
    // 13|75. With a colon, each part is padded on the left, so "12:3" is 12:03 and not 12:30, and
    // an empty part becomes 00. The first part is tested first, so "1375" reports the hours. On a
    // clock, "13" alone is invalid and stays as typed, while "13:" is completed to "13:00" and
    // refused for its hours.
    const std::vector<TimeCase> cases = {
        {"HH:MM", rtc, "12", "9", "09:00", Time::Ok},
        {"HH:MM", rtc, "12", "930", "09:30", Time::Ok},
        {"HH:MM", rtc, "12", "030", "00:30", Time::Hours},
        {"HH:MM", rtc, "12", "1375", "13:75", Time::Hours},
        {"HH:MM", rtc, "12", "1275", "12:75", Time::Minutes},
        {"HH:MM", rtc, "12", "0", "0", Time::Invalid},
        {"HH:MM", rtc, "12", "00", "00", Time::Invalid},
        {"HH:MM", rtc, "12", "13", "13", Time::Invalid},
        {"HH:MM", rtc, "12", "12", "12:00", Time::Ok},
        {"HH:MM", rtc, "12", "12:3", "12:03", Time::Ok},
        {"HH:MM", rtc, "12", "1:2", "01:02", Time::Ok},
        {"HH:MM", rtc, "12", "1:", "01:00", Time::Ok},
        {"HH:MM", rtc, "12", "0:", "00:00", Time::Hours},
        {"HH:MM", rtc, "12", "0:5", "00:05", Time::Hours},
        {"HH:MM", rtc, "12", ":5", "00:05", Time::Hours},
        {"HH:MM", rtc, "12", ":30", "00:30", Time::Hours},
        {"HH:MM", rtc, "12", "13:", "13:00", Time::Hours},
        {"HH:MM", rtc, "12", "00:5", "00:05", Time::Hours},
        {"HH:MM", rtc, "12", "11:59", "11:59", Time::Ok},
        {"HH:MM", rtc, "12", "11:60", "11:60", Time::Minutes},
        {"HH:MM", rtc, "12", "1:60", "01:60", Time::Minutes},
        {"HH:MM", rtc, "12", ":", ":", Time::Invalid},
        {"HH:MM", rtc, "12", "", "", Time::Invalid},
        {"HH:MM", rtc, "12", "12345", "12345", Time::Invalid},
        {"HH:MM", rtc, "12", "123:4", "123:4", Time::Invalid},
        {"MM:SS", tp, "99", "75", "75:00", Time::Ok},
        {"MM:SS", tp, "99", "0:5", "00:05", Time::Ok},
        {"MM:SS", tp, "99", "575", "05:75", Time::Seconds},
        {"MM:SS", tp, "99", ":75", "00:75", Time::Seconds},
        {"MM:SS", tp, "99", ":759", "00:75", Time::Seconds},  // characters after the second part are dropped
        {"MM:SS", tp, "99", ":5", "00:05", Time::Ok},
        {"MM:SS", tp, "99", "12345", "12345", Time::Invalid},
        {"MM:SS", tp, "99", "9959", "99:59", Time::Ok},
        {"MM:SS", tp, "99", "9:599", "09:59", Time::Ok},
        {"HH:MM", tp, "99", "0", "00:00", Time::Ok},
        {"HH:MM", tp, "99", "0:00", "00:00", Time::Ok},
        {"HH:MM", tp, "99", "99:59", "99:59", Time::Ok},
        {"HH:MM", tp, "99", "1360", "13:60", Time::Minutes},
    };
    for (const auto& c : cases)
        expectTime(c);
}

// A 12-hour clock has one hour rule, 01 to 12, in every shape; a duration takes 00 hours in every shape.
TEST(CheckTimeEntry, OneHourRulePerKindOfTimeInEveryShape)
{
    const std::string rtc = "RTC Off Time";
    const std::string tp = "Timer Preset";
    // "0:305" loses its third minute digit before the tests, giving 00:30. The clock then refuses
    // the hours, while the duration rows accept the same 00:30.
    const std::vector<TimeCase> cases = {
        {"HH:MM", rtc, "12", "0:30", "00:30", Time::Hours},
        {"HH:MM", rtc, "12", "0:305", "00:30", Time::Hours},
        {"HH:MM", rtc, "12", "0:75", "00:75", Time::Hours},  // the hours error ends the tests
        {"HH:MM", rtc, "12", "00:30", "00:30", Time::Hours},
        {"HH:MM", rtc, "12", "0030", "00:30", Time::Hours},
        {"HH:MM", rtc, "12", "1:305", "01:30", Time::Ok},
        {"HH:MM", tp, "99", "00", "00:00", Time::Ok},
        {"HH:MM", tp, "99", "0:30", "00:30", Time::Ok},
        {"HH:MM", tp, "99", "030", "00:30", Time::Ok},
        {"HH:MM", tp, "99", ":30", "00:30", Time::Ok},
        {"HH:MM", tp, "99", "00:30", "00:30", Time::Ok},
        {"MM:SS", tp, "99", "00", "00:00", Time::Ok},
    };
    for (const auto& c : cases)
        expectTime(c);
}

TEST(CheckTimeEntry, TextsNoKeyCanTypeAreInvalidEntries)
{
    // Such texts are neither completed nor cut: "12:3a" does not become 12:03 but is refused as it
    // stands, with all of it selected.
    for (const std::string entry : {"1:2:3", "1.30", "a", "12:3a", "1 30", "123456", "::"})
        expectTime({"HH:MM", "RTC On Time", "12", entry, entry, Time::Invalid});
}

} // namespace
