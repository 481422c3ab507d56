// The configuration file: writer, reader with the older layouts, change check, and safe replacement.
#include "document/c3318m200.h"

#include "base/Clock.h"
#include "base/RuntimeError.h"
#include "document/ConfigFile.h"
#include "document/DocumentTestSupport.h"

#include "support/ErrorNumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace km391 {
namespace {

// Breaks the text at CR LF pairs only, so a lone CR or LF stays inside its piece. A final CR LF
// adds no empty piece, while text left after the last pair becomes a piece of its own: "a\r\nb"
// gives "a" and "b", and "a\r\n" gives just "a". Tests rely on this when they compare the number
// of pieces with the number of lines.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            if (start < text.size())
                lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

// Ends every line with CR LF, the last one included, so it undoes SplitLines for any text that
// itself ends with CR LF. Tests use the pair to change one line and leave the other bytes as they
// were.
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}

// Adds the outer quotes only. Double quotes inside the text are not changed, so a caller that
// wants the filed form has to pass a text without them.
std::string Quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

using test::errorNumberOf;

// A full document whose comments hold one line, so that line numbers are item numbers.
std::unique_ptr<c3318m200> FlatDocument()
{
    auto d = FullDocument();
    d->AppComments = "One line of comments";
    return d;
}

// Gives each test a fixed date and a private folder that is removed afterwards. Tests that compare
// FolderEntries with an exact list depend on the folder starting out empty.
class DocumentFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The date is filed as item 6 of a new document, so without a fixed day the expected text
        // "03/07/24" would hold on one day only.
        SetTodaySource([] { return CivilDate{2024, 3, 7}; });
        // An array and not a pointer to a literal, because mkdtemp writes the real name over the X
        // characters in place.
        char pattern[] = "/tmp/km391-docfile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        // Drops the fixed date so that it does not outlive this test.
        SetTodaySource({});
        // Write permission is given back first because a test may have taken it away, and rm
        // cannot empty a folder that its owner may not write to.
        std::string cmd = "chmod -R u+w '" + m_dir + "' 2>/dev/null; rm -rf '" + m_dir + "'";
        [[maybe_unused]] int rc = std::system(cmd.c_str());
    }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    static std::unique_ptr<c3318m200> NewDocument()
    {
        auto d = std::make_unique<c3318m200>();
        d->DefaultAll();
        return d;
    }
    // Opens the bytes as a file: takes the version line, then reads with the given version text
    // into a new defaulted document.
    static std::unique_ptr<c3318m200> Read(const std::string& bytes, const std::string& version)
    {
        ConfigFileReader file(bytes);
        file.ReadItem();
        auto d = NewDocument();
        d->ReadFile(file, version);
        return d;
    }
    static std::string Slurp(const std::string& path) { return ReadWholeFile(path); }
    static void Put(const std::string& path, const std::string& bytes)
    {
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes it, so the bytes are in the file before the caller goes on. Binary mode keeps
        // CR LF pairs as given.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Leaves out "." and "..". The order is whatever readdir gives, so a test that expects several
    // names has to sort them before comparing.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        DIR* dir = ::opendir(m_dir.c_str());
        while (dirent* e = ::readdir(dir))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        ::closedir(dir);
        return names;
    }

    std::string m_dir;
};

// ---- Writer ----

TEST_F(DocumentFile, NewDocumentIsExactly6844CrLfLinesWith52Numbers)
{
    const auto d = NewDocument();
    d->WriteFile(Path("new.ztr"));
    const std::string bytes = Slurp(Path("new.ztr"));
    // Ties WriteFile to FileText: later tests take FileText as the file's content without going
    // through the disk.
    EXPECT_EQ(bytes, d->FileText());
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    const auto lines = SplitLines(bytes);
    ASSERT_EQ(lines.size(), 6844u);
    // No stray line ends: every CR is followed by LF and every LF preceded by CR.
    std::size_t crs = 0, lfs = 0;
    for (char c : bytes) {
        crs += c == '\r';
        lfs += c == '\n';
    }
    // SplitLines found 6844 pieces and the text ends with CR LF, so there are 6844 pairs. Equal
    // totals for each character alone leave no room for a CR or LF outside a pair.
    EXPECT_EQ(crs, 6844u);
    EXPECT_EQ(lfs, 6844u);
    int numbers = 0;
    for (const auto& l : lines) {
        // An empty line is neither a number nor a text here and fails the check below. An empty
        // text item still has its two quotes.
        const bool number = !l.empty() && l.find_first_not_of("0123456789") == std::string::npos;
        const bool text = l.size() >= 2 && l.front() == '"' && l.back() == '"';
        EXPECT_TRUE(number || text) << l;
        numbers += number;
    }
    EXPECT_EQ(numbers, 52);
    const std::vector<std::string> head = {
        Quoted("3318M-200_v2.30"), Quoted("3318M-200"), "\"\"", "\"\"", "\"\"", Quoted("03/07/24"), "\"\"", "1",
        "0", "0", "0", Quoted("100000"), "0", Quoted("999999"), "0", "0", Quoted("000---------")};
    // The list is zero-based while items count from 1, so head[5], the date taken from the fixed
    // clock, is item 6, and head[16] is item 17.
    for (std::size_t i = 0; i < head.size(); ++i)
        EXPECT_EQ(lines[i], head[i]) << "line " << i + 1;
    EXPECT_EQ(lines[97], Quoted("ON ")); // BitOnMsg keeps its trailing space
    EXPECT_EQ(lines.back(), "\"\"");
}

TEST_F(DocumentFile, ItemsStandAtTheirLineNumbers)
{
    // Fills the document so that each filed element names itself, which turns a wrong order or a
    // skipped item into a readable mismatch at a known line.
    auto d = NewDocument();
    // A marker in every text element and a number in every byte element.
    for (const auto& p : AllProperties()) {
        // Restarts for every property, so the first byte element of each one gets 101, the second
        // 102 and so on. Item 258 expects "112" because it is the twelfth element of the property
        // that starts at item 247.
        int n = 0;
        for (const auto& idx : AllIndexes(p)) {
            std::string marker = p.name + "(";
            for (std::size_t k = 0; k < idx.size(); ++k)
                marker += (k ? "," : "") + std::to_string(idx[k]);
            // A text element gets its name and indexes, such as Elements(2,1,1). A byte element
            // cannot hold that, so it gets a number, which stays below 256 as long as the property
            // has at most 155 elements.
            p.write(*d, idx, p.isByte ? std::to_string(100 + ++n) : marker + ")");
        }
    }
    // These scalars are not among the indexed properties, so they get their own markers. The
    // numbers start at 201 to stay apart from the 101, 102 and so on of the byte elements checked
    // below.
    d->ResetKeyAction = "ResetKeyAction";
    d->RS232Baud = 201;
    d->RS485RTUWrite = 202;
    d->DispFormat = 203;
    d->PasswordMsg = "PasswordMsg";
    d->ParaSetsMaxUsed = 204;
    const auto lines = SplitLines(d->FileText());
    ASSERT_EQ(lines.size(), 6844u);
    // Shows the nesting order of the arrays. In Elements the third index runs fastest, then the
    // first, then the second: (1,1,1) is item 259, (2,1,1) is 9 further on and (1,2,1) is 63
    // further on. Elements(5,42,7) is therefore 259 + 63*41 + 9*4 + 6 = 2884. The presets go by
    // set instead: Preset1(2) stands 12 items after Preset1(1), and ten sets fill items 125 to
    // 244.
    const std::vector<std::pair<int, std::string>> at = {
        {17, Quoted("MainPresetAction(1)")}, {22, Quoted("MainPresetAction(6)")}, {37, "101"},
        {38, Quoted("OutputTime(1)")},       {50, Quoted("OutputTime(7)")},       {51, "101"},
        {59, Quoted("AOFullScale(1)")},      {60, "102"},                         {68, Quoted("AOFullScale(2)")},
        {69, Quoted("InputAction(1)")},      {78, Quoted("InputAction(10)")},     {79, Quoted("ResetKeyAction")},
        {89, "201"},                         {96, "202"},                         {97, "203"},
        {100, Quoted("RunMessage(1)")},      {123, Quoted("RunMessage(24)")},     {124, Quoted("PasswordMsg")},
        {125, Quoted("Preset1(1)")},         {137, Quoted("Preset1(2)")},         {148, Quoted("RLPreset(2)")},
        {244, Quoted("RLPreset(10)")},       {245, "204"},                        {247, "101"},
        {258, "112"},                        {259, Quoted("Elements(1,1,1)")},    {267, Quoted("Elements(1,1,9)")},
        {268, Quoted("Elements(2,1,1)")},    {322, Quoted("Elements(1,2,1)")},    {6558, Quoted("Elements(7,100,9)")},
        {259 + 63 * 41 + 9 * 4 + 6, Quoted("Elements(5,42,7)")},
        {6559, Quoted("LD_Comparator(1,1)")}, {6563, Quoted("LD_Comparator(2,1)")}, {6590, Quoted("LD_Comparator(8,4)")},
        {6591, Quoted("LD_Counter(1,1)")},   {6599, Quoted("LD_Display(1,1)")},   {6614, Quoted("LD_Display(16,1)")},
        {6615, Quoted("LD_RTC(1,1)")},       {6620, Quoted("LD_RTC(2,1)")},       {6655, Quoted("LD_Timer(1,1)")},
        {6678, Quoted("LD_Timer(8,3)")},     {6679, Quoted("LDName_A(1)")},       {6687, Quoted("LDName_B(1)")},
        {6698, Quoted("LDName_C(1)")},       {6706, Quoted("LDName_D(1)")},       {6722, Quoted("LDName_H(1)")},
        {6729, Quoted("LDName_H(8)")},       {6730, Quoted("LDName_I(1)")},       {6748, Quoted("LDName_K(1)")},
        {6757, Quoted("LDName_L(1)")},       {6766, Quoted("LDName_M(1)")},       {6782, Quoted("LDName_N(1)")},
        {6798, Quoted("LDName_P(1)")},       {6808, Quoted("LDName_R(1)")},       {6816, Quoted("LDName_S(1)")},
        {6824, Quoted("LDName_T(1)")},       {6832, Quoted("LDName_U(1)")},       {6841, Quoted("LDName_X(1)")},
        {6844, Quoted("LDName_X(4)")}};
    for (const auto& [line, text] : at)
        EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], text) << "line " << line;
    // Entry 0 of the names is never filed.
    EXPECT_EQ(d->FileText().find("LDName_A(0)"), std::string::npos);
}

TEST_F(DocumentFile, LineBreakInCommentsAddsALineButStaysOneItem)
{
    auto d = NewDocument();
    d->AppComments = "one\r\ntwo";
    const auto lines = SplitLines(d->FileText());
    ASSERT_EQ(lines.size(), 6845u);
    EXPECT_EQ(lines[6], "\"one");
    EXPECT_EQ(lines[7], "two\"");
    // The reader finds the end of a quoted item by its closing quote and not by the line end, so
    // the break comes back as part of the text.
    EXPECT_EQ(Read(d->FileText(), "2.30")->AppComments, "one\r\ntwo");
}

TEST_F(DocumentFile, WritingTwiceGivesIdenticalBytesAndLeavesNothingOfALongerOldFile)
{
    const auto d = FullDocument();
    // The old content is a million bytes, so that a save which wrote over it in place without
    // cutting it off would leave x characters behind the new text.
    Put(Path("a.ztr"), std::string(1'000'000, 'x'));
    d->WriteFile(Path("a.ztr"));
    const std::string first = Slurp(Path("a.ztr"));
    d->WriteFile(Path("a.ztr"));
    EXPECT_EQ(Slurp(Path("a.ztr")), first);
    EXPECT_EQ(first, d->FileText());
    // The target is the only entry, so neither save left a temporary file beside it.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"a.ztr"});
}

TEST_F(DocumentFile, DoubleQuoteInsideATextIsFiledAsCode17AndShiftsNothing)
{
    auto d = FlatDocument();
    d->BitOnMsg = "\"A\"";
    d->BitOffMsg = "B\"";
    d->Application = "The \"big\" one";
    const std::string bytes = d->FileText();
    ASSERT_EQ(SplitLines(bytes).size(), 6844u);
    // Item 98 is BitOnMsg. The literal is split after \x11 because a hex escape takes in every hex
    // digit that follows, and the A would become part of the number. The same goes for the b of
    // "big" below.
    EXPECT_EQ(SplitLines(bytes)[97], "\"\x11" "A\x11\"");
    const auto back = Read(bytes, "2.30");
    // For BitOnMsg and BitOffMsg the reader turns code 17 back into a double quote. Application,
    // checked next, keeps code 17, so for such a text a round trip is not exact.
    EXPECT_EQ(back->BitOnMsg, "\"A\"");
    EXPECT_EQ(back->BitOffMsg, "B\"");
    // Other texts keep the stand-in; nothing after them moves.
    EXPECT_EQ(back->Application, "The \x11" "big\x11 one");
    // Application is the one member known to differ after the round trip. Once it is put right,
    // the comparison covers everything else, including the items that follow the quotes.
    back->Application = d->Application;
    EXPECT_TRUE(*back == *d);
    d->WriteFile(Path("q.ztr"));
    // The document still holds real double quotes while the file holds code 17. No change is
    // reported, so the check has to compare the form that would be filed and not the raw member.
    EXPECT_FALSE(d->CheckFile(Path("q.ztr")));
}

// ---- Reader ----

TEST_F(DocumentFile, WrittenAndReadBackIsEqualMemberByMember)
{
    const auto d = FullDocument();
    d->WriteFile(Path("full.ztr"));
    ConfigFileReader file = ConfigFileReader::Open(Path("full.ztr"));
    EXPECT_EQ(file.ReadItem(), "3318M-200_v2.30");
    auto back = NewDocument();
    back->ReadFile(file, "2.30");
    EXPECT_TRUE(*back == *d);
    // FullDocument already holds code 17 in this name, as the equality above shows, so the reader
    // must leave it alone here and not turn it into a double quote.
    EXPECT_EQ(back->LDName_M(3), "Door \x11open\x11");
    EXPECT_EQ(back->AppComments, d->AppComments);
    // The new document too.
    const auto fresh = NewDocument();
    EXPECT_TRUE(*Read(fresh->FileText(), "2.30") == *fresh);
}

// The older layouts, made from the current file by taking out the items they lack.
std::string OldLayout(const std::string& current, bool v100)
{
    EXPECT_EQ(SplitLines(current).size(), 6844u);
    // The text is cut down by item position, which works only while line numbers equal item
    // numbers; the check above stops a document with line breaks in its comments from being used.
    // The last argument becomes the version line: plain "3318M-200" for 1.00, with "_v1.10" added
    // for 1.10.
    return OlderLayoutText(current, v100, v100 ? "3318M-200" : "3318M-200_v1.10");
}

TEST_F(DocumentFile, Layout110LacksTheCommunicationSettings)
{
    const auto d = FlatDocument();
    const std::string old = OldLayout(d->FileText(), false);
    // Eight communication items are missing: 6844 - 8 = 6836.
    EXPECT_EQ(SplitLines(old).size(), 6836u);
    const auto back = Read(old, "1.10");
    // The expected document is the full one with just the eight missing members set to their
    // defaults. Comparing whole documents also proves that the items after the gap were not
    // shifted.
    auto expected = FlatDocument();
    const auto defaults = NewDocument();
    expected->RS232Baud = defaults->RS232Baud;
    expected->RS232Parity = defaults->RS232Parity;
    expected->RS232Handshake = defaults->RS232Handshake;
    expected->RS232TermChar = defaults->RS232TermChar;
    expected->RS485Baud = defaults->RS485Baud;
    expected->RS485Parity = defaults->RS485Parity;
    expected->RS485RTUAddr = defaults->RS485RTUAddr;
    expected->RS485RTUWrite = defaults->RS485RTUWrite;
    EXPECT_TRUE(*back == *expected);
    // DispFormat is the item right after the gap, so it is the first to go wrong if the reader
    // skips too many or too few items.
    EXPECT_EQ(back->DispFormat, 4);
    // Written again, it is the current layout with the factory communication settings.
    EXPECT_EQ(SplitLines(back->FileText()).size(), 6844u);
    EXPECT_TRUE(back->FileText() == expected->FileText());
}

TEST_F(DocumentFile, Layout100AlsoLacksCommentsAndSomeNamesAndConvertsActionCodes)
{
    auto d = FlatDocument();
    d->SetInputAction(1, "1012101010101");
    d->SetInputAction(2, "-2-0--0-1-");
    d->ResetKeyAction = "1012101010101";
    d->RunKeyAction = "0120";
    const std::string old = OldLayout(d->FileText(), true);
    // 36 items fewer than the current layout: the 8 communication settings, the comments,
    // LDName_H(8), the 16 LDName_N and the 10 LDName_P.
    EXPECT_EQ(SplitLines(old).size(), 6808u);
    const auto back = Read(old, "1.00");

    EXPECT_EQ(back->InputAction(1), "IRIBLULULULUL");
    EXPECT_EQ(back->InputAction(2), "-B-R--U-L-");
    // In the reset key, places 3 and 4 are left as they are, so "12" survives between the
    // converted parts.
    EXPECT_EQ(back->ResetKeyAction, "IR12LULULULUL");
    // In the run key only the fourth place is converted: "0120" ends in R while its first 0 stays.
    EXPECT_EQ(back->RunKeyAction, "012R");
    EXPECT_EQ(back->AppComments, "");
    // H(7) and I(1) lie on either side of the missing H(8). Both have to be right, or the reader
    // has consumed an item for an entry that the old file does not hold.
    EXPECT_EQ(back->LDName_H(7), "Name H7");
    EXPECT_EQ(back->LDName_H(8), "");
    EXPECT_EQ(back->LDName_I(1), "Name I1");
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(back->LDName_N(k), "");
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(back->LDName_P(k), "");
    EXPECT_EQ(back->RS485RTUAddr, "000");
    // The last item of the file, read correctly only if all the gaps before it were counted right.
    EXPECT_EQ(back->LDName_X(4), "Name X4");
    EXPECT_EQ(back->Elements(7, 100, 9), d->Elements(7, 100, 9));

    // The same codes in a current file stay as they are.
    const auto current = Read(d->FileText(), "2.30");
    EXPECT_EQ(current->InputAction(1), "1012101010101");
    EXPECT_EQ(current->ResetKeyAction, "1012101010101");
}

TEST_F(DocumentFile, ReaderConvertsOlderFormsInEveryLayout)
{
    auto d = FlatDocument();
    // Both F and f turn into C, while C, digits and dashes stay: "F-f-C-0-1" is read as
    // "C-C-C-0-1".
    d->TotalPresetAction = "F-f-C-0-1";
    d->RLPresetAction = "fff------";
    d->RHPresetAction = "---F-----";
    // Only the digits are kept, and they are filled up with zeros on the left to eight places:
    // "12.5" gives 125 and then "00000125", and "-9 9x" gives "00000099".
    d->SetAOOffset(1, "12.5");
    d->SetAOFullScale(2, "-9 9x");
    // A record of 44 characters is the older form. Reading inserts "3030" after the first two
    // characters, which makes 2 + 4 + 42 = 48. The record of 48 characters set for message 4 is
    // already in the present form and stays.
    const std::string record44 = "31" + std::string(42, 'A');
    d->SetRunMessage(3, record44);
    d->SetRunMessage(4, "31" + std::string(46, 'B'));
    d->SetLD_Display(2, 1, record44);
    // Two conversions apply in turn. The 44 characters first grow to 48 with the header "303030";
    // then each "00" pair after the header becomes "20". That gives one "20", the kept "456E", 17
    // more "20" from the 34 zeros, and the kept "0A".
    d->PasswordMsg = "30" + std::string("00") + "456E" + std::string(34, '0') + "0A";
    ASSERT_EQ(d->PasswordMsg.size(), 44u);
    // Columns 2 and 4 hold the times. "0830A" and "P", which end in a capital A or P, are read as
    // "0000", while "0830a" with its small letter is kept. The "A" in column 3 is there to show
    // that other columns are not touched.
    d->SetLD_RTC(1, 2, "0830A");
    d->SetLD_RTC(2, 4, "P");
    d->SetLD_RTC(3, 2, "0830a");
    d->SetLD_RTC(4, 3, "A");
    for (const char* version : {"2.30", "1.10", "1.00"}) {
        SCOPED_TRACE(version);
        const std::string v = version;
        // The older texts are cut from the same document, so one set of expectations serves all
        // three layouts.
        const std::string bytes = v == "2.30" ? d->FileText() : OldLayout(d->FileText(), v == "1.00");
        const auto back = Read(bytes, v);
        EXPECT_EQ(back->TotalPresetAction, "C-C-C-0-1");
        EXPECT_EQ(back->RLPresetAction, "CCC------");
        EXPECT_EQ(back->RHPresetAction, "---C-----");
        EXPECT_EQ(back->AOOffset(1), "00000125");
        EXPECT_EQ(back->AOFullScale(2), "00000099");
        // Control value: an entry that already has the present form must pass through unchanged.
        EXPECT_EQ(back->AOOffset(2), d->AOOffset(2));
        EXPECT_EQ(back->RunMessage(3), "313030" + std::string(42, 'A'));
        EXPECT_EQ(back->RunMessage(4), d->RunMessage(4));
        EXPECT_EQ(back->LD_Display(2, 1), "313030" + std::string(42, 'A'));
        std::string password = "303030" "20" "456E";
        for (int i = 0; i < 17; ++i)
            password += "20";
        EXPECT_EQ(back->PasswordMsg, password + "0A");
        EXPECT_EQ(back->LD_RTC(1, 2), "0000");
        EXPECT_EQ(back->LD_RTC(2, 4), "0000");
        EXPECT_EQ(back->LD_RTC(3, 2), "0830a");
        EXPECT_EQ(back->LD_RTC(4, 3), "A"); // only the times are converted
    }
}

TEST_F(DocumentFile, PasswordRecordEndsAt48AndKeepsItsHeader)
{
    auto d = NewDocument();
    // The text has 6 + 42 + 5 = 53 characters. Reading cuts it to 48 and turns the 42 zeros after
    // the header into 21 pairs of "20". The header keeps its "00" pairs because the replacement
    // starts after the sixth character.
    d->PasswordMsg = "000000" + std::string(42, '0') + "EXTRA";
    const auto back = Read(d->FileText(), "2.30");
    std::string expected = "000000";
    for (int i = 0; i < 21; ++i)
        expected += "20";
    EXPECT_EQ(back->PasswordMsg, expected);
}

TEST_F(DocumentFile, AnyOtherVersionTextReadsTheCurrentLayout)
{
    const auto d = FullDocument();
    // The version is compared as a whole: "1.0", "v1.10" and "1.10 " with a trailing blank come
    // close to the older versions but do not select their layouts.
    for (const char* version : {"2.00", "", "1.0", "1.10 ", "v1.10", "9.99"}) {
        SCOPED_TRACE(version);
        EXPECT_TRUE(*Read(d->FileText(), version) == *d);
    }
}

TEST_F(DocumentFile, LinesAfterTheLastItemAreNeverRead)
{
    const auto d = FullDocument();
    // The added lines would fail as items or as numbers if they were looked at, so an unchanged
    // result shows that reading stops after item 6844.
    const auto back = Read(d->FileText() + "\"extra\"\r\n999\r\ngarbage", "2.30");
    EXPECT_TRUE(*back == *d);
}

TEST_F(DocumentFile, DamagedFilesFailWithTheirErrorAndChangeNothing)
{
    const auto source = FlatDocument();
    const auto lines = SplitLines(source->FileText());
    struct Damage {
        const char* what;
        std::function<std::string()> make;
        int error;
    };
    // Takes item numbers that count from 1. The list is copied for every case, so one damage does
    // not carry over into the next.
    auto replaced = [&](std::size_t item, const std::string& text) {
        auto l = lines;
        l[item - 1] = text;
        return JoinLines(l);
    };
    auto cut = [&](std::size_t items) {
        return JoinLines(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(items)));
    };
    // Error 62 stands for a file that ends before the last item, 13 for a byte item that is not a
    // number, 6 for a number outside 0 to 255 and 5 for an analog value with more than eight
    // digits. An unclosed quote gives 62 because the reader searches for the closing one until the
    // file ends. The junk texts are built with an explicit length, as the zero byte would
    // otherwise cut them short.
    const std::vector<Damage> cases = {
        {"empty file", [] { return std::string(); }, 62},
        {"version line only", [&] { return cut(1); }, 62},
        {"cut in the ladder", [&] { return cut(3000); }, 62},
        {"cut in the middle of a line", [&] { return cut(3000) + "\"M"; }, 62},
        {"last item missing", [&] { return cut(6843); }, 62},
        {"byte is a word", [&] { return replaced(8, "abc"); }, 13},
        {"byte is empty", [&] { return replaced(8, ""); }, 13},
        {"byte is quoted text", [&] { return replaced(245, "\"x\""); }, 13},
        {"byte too large", [&] { return replaced(97, "256"); }, 6},
        {"byte negative", [&] { return replaced(258, "-3"); }, 6},
        {"analog offset of nine digits", [&] { return replaced(58, Quoted("123456789")); }, 5},
        {"text never closed", [&] { return replaced(6844, "\"Name X4"); }, 62},
        {"binary junk", [] { return std::string("\"x\"\r\n\0\xff\x01", 8); }, 62},
        {"binary junk in a byte", [&] { return replaced(9, std::string("\0\xff", 2)); }, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigFileReader file(c.make());
        auto d = FlatDocument();
        // The file holds another Application text, so a reader that filled in members before it
        // met the damage would be caught by the comparison below.
        d->Application = "kept";
        const c3318m200 before = *d;
        // The version line is read inside the measured call because an empty file fails at that
        // point already, before ReadFile is reached.
        EXPECT_EQ(errorNumberOf([&] {
                      file.ReadItem();
                      d->ReadFile(file, "2.30");
                  }),
                  c.error);
        EXPECT_TRUE(*d == before);
    }
}

// A text item opens as it is up to 1024 characters, the comments up to 65536 with every line break
// counting two, whatever the boxes take when typing; an opened file is written back byte for byte.
// Past those limits the file is damaged and refused with error 6, the document unchanged.
TEST_F(DocumentFile, TextItemsOpenUpToTheirLimitsAndWriteBackUnchanged)
{
    const auto lines = SplitLines(FlatDocument()->FileText());
    auto replaced = [&](std::size_t item, const std::string& text) {
        auto l = lines;
        l[item - 1] = text;
        return JoinLines(l);
    };
    auto times = [](std::size_t count, const std::string& piece) {
        std::string out;
        for (std::size_t i = 0; i < count; ++i)
            out += piece;
        return out;
    };
    struct Item {
        const char* what;
        std::size_t item;  // its line in the file
        std::string text;  // as the file holds it, quotes included
        bool opens;
    };
    // 1,048,576 characters, far past both limits, and without a blank or comma at which a reader
    // might stop early.
    const std::string word(1u << 20, 'w');
    // The pairs sit on either side of the limits. For the comments a CR LF pair, a lone CR and a
    // lone LF count two each: 32768 pairs make exactly 65536 and open, and one more letter is
    // refused. Two letters with 32767 lone line feeds also make 65536, while 32769 lone carriage
    // returns make 65538.
    const std::vector<Item> cases = {
        {"application as long as its box", 3, Quoted(std::string(40, 'a')), true},
        {"application of 43 characters", 3, Quoted(std::string(43, 'a')), true},
        {"application at the limit", 3, Quoted(std::string(1024, 'a')), true},
        {"application a little over", 3, Quoted(std::string(1025, 'a')), false},
        {"application of a 1 MB word", 3, Quoted(word), false},
        {"prepared by of 31 characters", 4, Quoted(std::string(31, 'b')), true},
        {"prepared by at the limit", 4, Quoted(std::string(1024, 'b')), true},
        {"prepared by a little over", 4, Quoted(std::string(1026, 'b')), false},
        {"prepared for of 31 characters", 5, Quoted(std::string(31, 'f')), true},
        {"prepared for a little over", 5, Quoted(std::string(1025, 'f')), false},
        {"date of 10 characters", 6, Quoted("01/02/2003"), true},
        {"date at the limit", 6, Quoted(std::string(1024, '1')), true},
        {"date a little over", 6, Quoted(std::string(1025, '1')), false},
        {"model at the limit", 2, Quoted(std::string(1024, 'M')), true},
        {"model a little over", 2, Quoted(std::string(1025, 'M')), false},
        {"last name at the limit", 6844, Quoted(std::string(1024, 'n')), true},
        {"last name a little over", 6844, Quoted(std::string(1025, 'n')), false},
        {"last name far over", 6844, Quoted(word), false},
        {"comments past their box", 7, Quoted(std::string(16385, 'c')), true},
        {"comments at the limit", 7, Quoted(std::string(65536, 'c')), true},
        {"comments a little over", 7, Quoted(std::string(65537, 'c')), false},
        {"comments of a 1 MB word", 7, Quoted(word), false},
        {"comments of 32768 line breaks", 7, Quoted(times(32768, "\r\n")), true},
        {"comments of 32768 line breaks and a letter", 7, Quoted(times(32768, "\r\n") + "c"), false},
        {"comments of a letter and 32767 lone line feeds", 7, Quoted("c" + times(32767, "\n") + "c"), true},
        {"comments of 32769 lone carriage returns", 7, Quoted(times(32769, "\r")), false},
        {"unquoted comments a little over", 7, std::string(65537, 'c'), false},
    };
    for (const Item& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = replaced(c.item, c.text);
        ConfigFileReader file(bytes);
        // Kept so that FileText can be given the same first line below; the comparison then covers
        // the whole file.
        const std::string versionLine = file.ReadItem();
        auto d = FlatDocument();
        d->Application = "kept";
        const c3318m200 before = *d;
        // Zero means that nothing was thrown, so one variable serves both the accepted and the
        // refused cases.
        const int error = errorNumberOf([&] { d->ReadFile(file, "2.30"); });
        if (c.opens) {
            EXPECT_EQ(error, 0);
            EXPECT_TRUE(d->FileText(versionLine) == bytes) << "written back as it was read";
            // The first reader has been used up, and CheckFile needs one that still stands before
            // the version line.
            ConfigFileReader again(bytes);
            EXPECT_FALSE(d->CheckFile(again)) << "no change to save";
        } else {
            EXPECT_EQ(error, 6);
            EXPECT_TRUE(*d == before);
        }
    }
    // For the comments: 2 letters, 2 for CR LF, 2 letters, 2 for the lone CR, 1 letter and 2 for
    // the lone LF make 11. Elsewhere each character counts one, so the same text has length 9.
    EXPECT_EQ(FileTextLength("ab\r\ncd\re\n", FileTextRoom::Comments), 11u);
    EXPECT_EQ(FileTextLength("ab\r\ncd\re\n", FileTextRoom::Other), 9u);
}

TEST_F(DocumentFile, ItemReaderTakesQuotesCommasBlanksAndLineEnds)
{
    // One string with every way an item can end: a comma, CR LF, a lone LF, a lone CR and the end
    // of the text. Commas and line breaks between quotes belong to the item, and blanks around an
    // unquoted item are dropped.
    ConfigFileReader r("  \"a, b\r\nc\" rest, next\r\n 12 ,7\n\"\"\rlast  ");
    EXPECT_EQ(r.ReadItem(), "a, b\r\nc");
    EXPECT_EQ(r.ReadItem(), "next"); // the rest of a text item's line up to a comma is passed over
    EXPECT_EQ(r.ReadItem(), "12");
    EXPECT_EQ(r.ReadByteItem(), 7);
    EXPECT_EQ(r.ReadItem(), "");
    // The empty quoted item is a real item and not the end of the data, since "last" is still to
    // come.
    EXPECT_FALSE(r.AtEnd());
    EXPECT_EQ(r.ReadItem(), "last");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(errorNumberOf([&] { r.ReadItem(); }), 62);
}

TEST_F(DocumentFile, ItemReaderRefusesAnItemLongerThanAskedFor)
{
    // Quoted or not, the characters of the item count, neither its quotes nor the blanks around it.
    ConfigFileReader r("\"abc\"\r\n  abc  \r\n\"abcd\"\r\nnext\r\n");
    EXPECT_EQ(r.ReadItem(3), "abc");
    EXPECT_EQ(r.ReadItem(3), "abc");
    // After a refusal the reader counts as finished although "next" has not been read, so a caller
    // that loops until AtEnd stops.
    EXPECT_EQ(errorNumberOf([&] { r.ReadItem(3); }), 6);
    EXPECT_TRUE(r.AtEnd());  // a damaged file is read no further
    ConfigFileReader unquoted("abcd, e\r\n");
    EXPECT_EQ(errorNumberOf([&] { unquoted.ReadItem(3); }), 6);
}

TEST_F(DocumentFile, UnquotedItemHoldingADoubleQuoteReadsAsItWritesBack)
{
    // A hand-edited file: texts typed without their quotes, one of them holding a double quote.
    auto lines = SplitLines(FlatDocument()->FileText());
    // The list counts from 0 and items from 1, so these are items 3, 98 and 6679.
    lines[2] = "The \"big\" one";    // Application
    lines[97] = "on\"";                // BitOnMsg
    lines[6678] = "Door \"A\"";       // LDName_A(1)
    const std::string edited = JoinLines(lines);
    const auto first = Read(edited, "2.30");
    // ReadItem hands an inner double quote on unchanged; the document's reader then files it as
    // code 17, except in BitOnMsg, which keeps it. That is what a write and a second read would
    // give, so the document is stable from the first read on.
    EXPECT_EQ(first->Application, "The \x11" "big\x11 one");
    EXPECT_EQ(first->BitOnMsg, "on\"");
    EXPECT_EQ(first->LDName_A(1), "Door \x11" "A\x11");
    // Read, write and read give the same document.
    EXPECT_TRUE(*Read(first->FileText(), "2.30") == *first);
    // The edited file is not in the form the program writes, so it counts as changed until saved.
    Put(Path("edited.ztr"), edited);
    EXPECT_TRUE(first->CheckFile(Path("edited.ztr")));
    first->WriteFile(Path("edited.ztr"));
    EXPECT_FALSE(first->CheckFile(Path("edited.ztr")));
    EXPECT_TRUE(*Read(Slurp(Path("edited.ztr")), "2.30") == *first);
}

TEST_F(DocumentFile, ByteOrderMarkBeforeTheFirstItemIsPassedOver)
{
    const auto d = FullDocument();
    // The three bytes are the UTF-8 byte order mark. Left in place, they would stand before the
    // opening quote and make the version line an unquoted item.
    Put(Path("bom.ztr"), "\xEF\xBB\xBF" + d->FileText());
    ConfigFileReader file = ConfigFileReader::Open(Path("bom.ztr"));
    EXPECT_EQ(file.ReadItem(), "3318M-200_v2.30");
    auto back = NewDocument();
    back->ReadFile(file, "2.30");
    EXPECT_TRUE(*back == *d);
    // CheckFile passes over the mark too, so a file that differs from the written form only by the
    // mark counts as unchanged.
    EXPECT_FALSE(d->CheckFile(Path("bom.ztr")));
    // Only at the very start: elsewhere those bytes are text like any other.
    ConfigFileReader later("\"a\"\r\n\xEF\xBB\xBF\"b\"\r\n");
    later.ReadItem();
    // The item does not begin with a quote, so it is read as unquoted text and its quotes remain
    // part of it.
    EXPECT_EQ(later.ReadItem(), "\xEF\xBB\xBF\"b\"");
}

TEST_F(DocumentFile, MissingFileOrFolderFailsToOpen)
{
    // The error tells how far the path could be followed: 53 when only the file is missing, 76
    // when a folder on the way is missing or is a plain file, 75 when the path is itself a folder,
    // and 52 for an empty name.
    EXPECT_EQ(errorNumberOf([&] { ConfigFileReader::Open(Path("none.ztr")); }), 53);
    EXPECT_EQ(errorNumberOf([&] { ConfigFileReader::Open(Path("none/x.ztr")); }), 76);
    Put(Path("plain"), "x");
    EXPECT_EQ(errorNumberOf([&] { ConfigFileReader::Open(Path("plain/x.ztr")); }), 76);
    EXPECT_EQ(errorNumberOf([&] { ConfigFileReader::Open(m_dir); }), 75);
    EXPECT_EQ(errorNumberOf([&] { ConfigFileReader::Open(""); }), 52);
}

// ---- Safe replacement ----

TEST_F(DocumentFile, WriteIntoMissingFolderFailsWith76AndCreatesNothing)
{
    const auto d = NewDocument();
    EXPECT_EQ(errorNumberOf([&] { d->WriteFile(Path("missing/new.ztr")); }), 76);
    Put(Path("plain"), "x");
    EXPECT_EQ(errorNumberOf([&] { d->WriteFile(Path("plain/new.ztr")); }), 76);
    EXPECT_EQ(errorNumberOf([&] { d->WriteFile(""); }), 52);
    // Shows both that the missing folder was not created and that no temporary file was left
    // behind by the failed saves.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"plain"});
}

TEST_F(DocumentFile, ReadOnlyTargetOrFolderTargetIsRefusedAndKept)
{
    const auto d = NewDocument();
    Put(Path("old.ztr"), "old contents");
    // On POSIX a rename needs write permission on the folder and not on the file it replaces, so a
    // read-only target is not protected by the rename itself. The save has to look at the target
    // and refuse it with error 70.
    ASSERT_EQ(::chmod(Path("old.ztr").c_str(), 0444), 0);
    EXPECT_EQ(errorNumberOf([&] { d->WriteFile(Path("old.ztr")); }), 70);
    EXPECT_EQ(Slurp(Path("old.ztr")), "old contents");

    ASSERT_EQ(::mkdir(Path("folder.ztr").c_str(), 0755), 0);
    EXPECT_EQ(errorNumberOf([&] { d->WriteFile(Path("folder.ztr")); }), 75);
    auto entries = FolderEntries();
    // Sorted because readdir promises no order.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"folder.ztr", "old.ztr"}));
}

TEST_F(DocumentFile, WriteFailingPartWayKeepsTheOldFileWhole)
{
    // A file-size limit makes the write fail after some bytes, for root as for anyone.
    const auto good = FullDocument();
    good->WriteFile(Path("doc.ztr"));
    const std::string before = Slurp(Path("doc.ztr"));

    auto changed = FullDocument();
    changed->Application = "changed";
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process when a write passes the limit. With the signal
    // ignored, the write call fails with an error that the save can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards. 4096 bytes is less than the document takes, so the write breaks off in the
    // middle.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is stored and checked later, so that the limit and the signal handling are
    // restored before any expectation can print or write something.
    const int error = errorNumberOf([&] { changed->WriteFile(Path("doc.ztr")); });
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(error, 61);
    EXPECT_EQ(Slurp(Path("doc.ztr")), before);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"doc.ztr"});
    // With the limit gone the same document saves normally, so the failed attempt left nothing
    // behind that blocks the next one.
    changed->WriteFile(Path("doc.ztr"));
    EXPECT_FALSE(changed->CheckFile(Path("doc.ztr")));
}

// The save runs in a forked child, so the lowered limit and the signal setting end with it. The
// child reports through its exit code: 0 if the save failed with error 61, otherwise 1. Had the
// signal ended the child, there would be no exit code and the test would fail. _Exit skips the
// clean-up of the parent's copied objects.
TEST_F(DocumentFile, FileSizeLimitFailsTheSaveWithoutEndingTheProgram)
{
    const auto good = FullDocument();
    good->WriteFile(Path("doc.ztr"));
    const std::string before = Slurp(Path("doc.ztr"));
    // In a child process, with SIGXFSZ at its default (which ends a process), as a program starts.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit small{};
            ::getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &small);
            auto changed = FullDocument();
            changed->Application = "changed";
            std::_Exit(errorNumberOf([&] { changed->WriteFile(Path("doc.ztr")); }) == 61 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Slurp(Path("doc.ztr")), before);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"doc.ztr"});
}

// Set by the test below: the folder to move away when the write reaches the file-size limit.
std::string g_moveFrom;
// The handler receives only the signal number, so both paths reach it through globals. They are
// set before the handler is installed and are not changed while it can run.
std::string g_moveTo;
void MoveFolderOnFileSizeSignal(int)
{
    // The handler interrupts a write that is about to report its own error through errno. A rename
    // may overwrite errno, and the save would then see the wrong cause.
    const int saved = errno;
    ::rename(g_moveFrom.c_str(), g_moveTo.c_str());
    errno = saved;
}

// A clean-up that goes by the old path would find nothing there, and the temporary file would stay
// in the moved folder. The test therefore looks into the folder under its new name.
TEST_F(DocumentFile, FolderMovedDuringASaveKeepsNoTemporaryFile)
{
    ASSERT_EQ(::mkdir(Path("sub").c_str(), 0755), 0);
    const auto good = FullDocument();
    good->WriteFile(Path("sub/doc.ztr"));
    const std::string before = Slurp(Path("sub/doc.ztr"));

    // The write fails part-way (file-size limit), and at that very moment the folder is moved.
    g_moveFrom = Path("sub");
    g_moveTo = Path("moved");
    // The word struct is needed because sigaction is also the name of a function.
    struct sigaction move {};
    struct sigaction previous {};
    move.sa_handler = MoveFolderOnFileSizeSignal;
    ::sigemptyset(&move.sa_mask);
    ASSERT_EQ(::sigaction(SIGXFSZ, &move, &previous), 0);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto changed = FullDocument();
    changed->Application = "changed";
    const int error = errorNumberOf([&] { changed->WriteFile(Path("sub/doc.ztr")); });
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_EQ(error, 61);
    // Proves that the handler really ran and that the failed save did not create the old folder
    // again.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"moved"}));
    DIR* moved = ::opendir(Path("moved").c_str());
    ASSERT_NE(moved, nullptr);
    std::vector<std::string> inMoved;
    while (dirent* e = ::readdir(moved))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            inMoved.push_back(e->d_name);
    ::closedir(moved);
    // Only the old document moved along, with no temporary file beside it; the next check shows
    // that its content is intact.
    EXPECT_EQ(inMoved, std::vector<std::string>{"doc.ztr"});
    EXPECT_EQ(Slurp(Path("moved/doc.ztr")), before);
}

TEST_F(DocumentFile, LongestNameTheFolderTakesCanBeSaved)
{
    // 251 + 4 = 255 bytes, the usual limit for one name on Linux file systems. A temporary name
    // made by adding to this one would be too long, so it has to be built from a shortened name.
    const std::string ascii = std::string(251, 'n') + ".ztr";
    std::string utf8;
    // Stops at 250 bytes, since a further two-byte character would pass 251. With the ending this
    // makes 254 bytes, and a cut at a fixed byte position may then fall inside a character.
    while (utf8.size() + 2 <= 251)
        utf8 += "\xC3\xA9"; // é
    utf8 += ".ztr";
    ASSERT_EQ(utf8.size(), 254u);
    for (const std::string& name : {ascii, utf8}) {
        SCOPED_TRACE(name.size());
        const auto d = FullDocument();
        d->WriteFile(Path(name));
        EXPECT_FALSE(d->CheckFile(Path(name)));
        d->WriteFile(Path(name)); // over an existing file too
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{name});
        // Clears the folder, so that the next name is again expected to be its only entry.
        ASSERT_EQ(::unlink(Path(name).c_str()), 0);
    }
}

TEST_F(DocumentFile, TemporaryNamesFitAndTellTargetsApart)
{
    const std::string longPrefix(240, 'p');
    // For "a.ztr" the temporary name is a dot, the name, a dot, 8 characters, ".km391save." and 8
    // hex digits, which is the name plus 29 bytes. 226 + 29 is exactly 255, so a name of 226 bytes
    // just fits whole and one of 227 is the first that has to be shortened. The limits of 40 and
    // 60 try the same on folders that take shorter names.
    const struct {
        std::string name;
        std::size_t nameMax;
    } cases[] = {
        {"a.ztr", 255}, {std::string(226, 'x'), 255}, {std::string(227, 'x'), 255}, {longPrefix + "1.ztr", 255},
        {std::string(255, 'x'), 255}, {std::string(20, 'x'), 40}, {"\xC3\xA9" + std::string(240, 'x'), 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        const std::string stem = SaveTempStem(c.name, c.nameMax);
        // The 8 are the hex digits added to the stem for each temporary file.
        EXPECT_LE(stem.size() + 8, c.nameMax);
        ASSERT_GE(stem.size(), 2u);
        EXPECT_EQ(stem.front(), '.');
        // The two functions have to agree: what a save creates from the stem must be recognised by
        // the clean-up of a later save.
        EXPECT_TRUE(IsSaveTempOf(stem + "0123abcd", stem));
        // The target's own name never loses half of a UTF-8 character.
        EXPECT_NE(static_cast<unsigned char>(stem[1]) & 0xC0, 0x80);
        // A byte whose top two bits are 10 continues a UTF-8 character, so the name part must not
        // begin with one. If it begins with the first byte of é, the second must follow.
        if (stem[1] == '\xC3') {
            EXPECT_EQ(stem[2], '\xA9');
        }
    }
    // The 8 characters in the middle are taken from the result itself, so this fixes the form
    // around them and not their value. They start at position 7, after ".a.ztr.".
    EXPECT_EQ(SaveTempStem("a.ztr", 255), ".a.ztr." + SaveTempStem("a.ztr", 255).substr(7, 8) + ".km391save.");
    // Names that are shortened alike still get their own temporary files.
    EXPECT_NE(SaveTempStem(longPrefix + "1.ztr", 255), SaveTempStem(longPrefix + "2.ztr", 255));
    const std::string stem = SaveTempStem("a.ztr", 255);
    // The stem must be followed by exactly eight lowercase hex digits and nothing may stand before
    // it. The list tries seven digits, nine, capitals, the letter g, an extra character in front
    // and the stem of another target.
    for (const std::string& other : {stem + "0123abc", stem + "0123abcde", stem + "0123ABCD", stem + "0123abcg",
                                     "x" + stem + "0123abcd", SaveTempStem("b.ztr", 255) + "0123abcd"})
        EXPECT_FALSE(IsSaveTempOf(other, stem)) << other;
}

TEST_F(DocumentFile, SaveRemovesItsOwnAbandonedTemporaryFilesOnly)
{
    const auto d = NewDocument();
    d->WriteFile(Path("doc.ztr"));
    const std::string stem = SaveTempStem("doc.ztr", 255);
    // Left by saves that never finished.
    Put(Path(stem + "0000aaaa"), "half a file");
    Put(Path(stem + "0000bbbb"), "");
    // One that a save running now holds locked.
    Put(Path(stem + "0000cccc"), "being written");
    // A flock lock belongs to the open file and not to the process, so this descriptor keeps the
    // save below from getting the lock, just as another running program would.
    const int busy = ::open(Path(stem + "0000cccc").c_str(), O_RDONLY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    // Not ours, or not of this document, or not a plain file.
    const std::vector<std::string> kept = {"doc.ztr",
                                           stem + "0000cccc",
                                           SaveTempStem("other.ztr", 255) + "0000dddd",
                                           stem + "notours1",
                                           stem.substr(1) + "0000eeee",
                                           stem + "0000ffff",
                                           stem + "00001111"};
    Put(Path(kept[2]), "x");
    Put(Path(kept[3]), "x");
    Put(Path(kept[4]), "x");
    ASSERT_EQ(::mkdir(Path(kept[5]).c_str(), 0755), 0);
    // The link leads to a plain file, so a check that follows links would take it for a temporary
    // file of this document.
    ASSERT_EQ(::symlink("doc.ztr", Path(kept[6]).c_str()), 0);

    // This save is the one that clears up: it must take away the files ending in 0000aaaa and
    // 0000bbbb, the second of them empty, and nothing else.
    d->WriteFile(Path("doc.ztr"));
    ::close(busy);
    auto entries = FolderEntries();
    std::sort(entries.begin(), entries.end());
    auto expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(Slurp(Path("doc.ztr")), d->FileText());
}

TEST_F(DocumentFile, ConcurrentSavesOfOneTargetAllSucceed)
{
    // Each save cleans up beside the target while the others write their temporary files there.
    std::vector<std::unique_ptr<c3318m200>> docs;
    for (int i = 0; i < 4; ++i) {
        docs.push_back(FullDocument());
        docs.back()->Application = "writer " + std::to_string(i);
    }
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    // Each thread has a document of its own and shares just the target path and the failure
    // counter, which is why the counter is atomic. The pointer is copied into the lambda because
    // the loop variable changes with every round.
    for (const auto& doc : docs)
        writers.emplace_back([&, d = doc.get()] {
            // Four writers with 25 saves each. Any save that loses its temporary file to the
            // clean-up of another would show up as a failure.
            for (int k = 0; k < 25; ++k)
                failures += errorNumberOf([&] { d->WriteFile(Path("shared.ztr")); }) != 0;
        });
    for (auto& w : writers)
        w.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"shared.ztr"});
    const std::string last = Slurp(Path("shared.ztr"));
    // The file must equal one writer's document in full; a mixture of two saves would match none
    // of them.
    EXPECT_TRUE(std::any_of(docs.begin(), docs.end(), [&](const auto& d) { return d->FileText() == last; }));
}

TEST_F(DocumentFile, ReplacementKeepsPermissionsAndFollowsLinks)
{
    const auto d = NewDocument();
    Put(Path("doc.ztr"), "old");
    ASSERT_EQ(::chmod(Path("doc.ztr").c_str(), 0640), 0);
    ASSERT_EQ(::symlink("doc.ztr", Path("link.ztr").c_str()), 0);
    // The save goes through the link. If it replaced the name it was given, the link would turn
    // into a plain file and doc.ztr would keep its old content.
    d->WriteFile(Path("link.ztr"));
    struct stat st {};
    // lstat looks at the link itself, while the stat below follows it to the document.
    ASSERT_EQ(::lstat(Path("link.ztr").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(Path("doc.ztr").c_str(), &st), 0);
    // A replacement is a new file with permissions of its own, so the old ones have to be carried
    // over. The mask removes the file type bits.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Slurp(Path("doc.ztr")), d->FileText());
}

// ---- Change check ----

TEST_F(DocumentFile, CheckFileIsFalseRightAfterWriteAndTrueAfterAnyOneItemChanges)
{
    const auto original = FullDocument();
    original->WriteFile(Path("c.ztr"));
    EXPECT_FALSE(original->CheckFile(Path("c.ztr")));

    // Every filed scalar member.
    using Edit = std::function<void(c3318m200&)>;
    // Each edit changes one member. XOR with 1 flips the lowest bit, so a number differs whatever
    // it was before; the texts are set or extended to something FullDocument does not hold. The
    // last entry changes a letter and shows that case counts.
    const std::vector<std::pair<const char*, Edit>> scalars = {
        {"Model", [](c3318m200& d) { d.Model += "x"; }},
        {"Application", [](c3318m200& d) { d.Application += "x"; }},
        {"By", [](c3318m200& d) { d.By += "x"; }},
        {"For_", [](c3318m200& d) { d.For_ += "x"; }},
        {"MakeDate", [](c3318m200& d) { d.MakeDate = "01/01/30"; }},
        {"AppComments", [](c3318m200& d) { d.AppComments += "\r\n"; }},
        {"CountInputMode", [](c3318m200& d) { d.CountInputMode ^= 1; }},
        {"CntResolution", [](c3318m200& d) { d.CntResolution ^= 1; }},
        {"CntResetInput", [](c3318m200& d) { d.CntResetInput ^= 1; }},
        {"CountDP", [](c3318m200& d) { d.CountDP ^= 1; }},
        {"CountScale", [](c3318m200& d) { d.CountScale = "100001"; }},
        {"AutoRecycle", [](c3318m200& d) { d.AutoRecycle ^= 1; }},
        {"PresetMax", [](c3318m200& d) { d.PresetMax = "000001"; }},
        {"FinalPreset", [](c3318m200& d) { d.FinalPreset ^= 1; }},
        {"PresetAfterReset", [](c3318m200& d) { d.PresetAfterReset ^= 1; }},
        {"TotalMode", [](c3318m200& d) { d.TotalMode ^= 1; }},
        {"TotalPresetEnab", [](c3318m200& d) { d.TotalPresetEnab ^= 1; }},
        {"TotalPresetAction", [](c3318m200& d) { d.TotalPresetAction[0] = '1'; }},
        {"BatchMode", [](c3318m200& d) { d.BatchMode ^= 1; }},
        {"BatchPresetEnab", [](c3318m200& d) { d.BatchPresetEnab ^= 1; }},
        {"BatchPresetAction", [](c3318m200& d) { d.BatchPresetAction[0] = '0'; }},
        {"RateMode", [](c3318m200& d) { d.RateMode ^= 1; }},
        {"RatePresetEnab", [](c3318m200& d) { d.RatePresetEnab ^= 1; }},
        {"RateDP", [](c3318m200& d) { d.RateDP ^= 1; }},
        {"RateScale", [](c3318m200& d) { d.RateScale = "60.00"; }},
        {"RateUpdate", [](c3318m200& d) { d.RateUpdate = "010"; }},
        {"RateZero", [](c3318m200& d) { d.RateZero = "0050"; }},
        {"RLPresetAction", [](c3318m200& d) { d.RLPresetAction[0] = '1'; }},
        {"RHPresetAction", [](c3318m200& d) { d.RHPresetAction[0] = '1'; }},
        {"ResetKeyAction", [](c3318m200& d) { d.ResetKeyAction[0] = 'I'; }},
        {"RunKeyAction", [](c3318m200& d) { d.RunKeyAction[0] = '-'; }},
        {"PgmKeyEnab", [](c3318m200& d) { d.PgmKeyEnab ^= 1; }},
        {"Password", [](c3318m200& d) { d.Password = "418273"; }},
        {"ViewKeyScroll", [](c3318m200& d) { d.ViewKeyScroll ^= 1; }},
        {"PowerUp", [](c3318m200& d) { d.PowerUp ^= 1; }},
        {"RetainLLCnt", [](c3318m200& d) { d.RetainLLCnt ^= 1; }},
        {"RetainLLTimer", [](c3318m200& d) { d.RetainLLTimer ^= 1; }},
        {"RetainLLMemory", [](c3318m200& d) { d.RetainLLMemory ^= 1; }},
        {"RetainLLDisplay", [](c3318m200& d) { d.RetainLLDisplay ^= 1; }},
        {"RS232Baud", [](c3318m200& d) { d.RS232Baud ^= 1; }},
        {"RS232Parity", [](c3318m200& d) { d.RS232Parity ^= 1; }},
        {"RS232Handshake", [](c3318m200& d) { d.RS232Handshake ^= 1; }},
        {"RS232TermChar", [](c3318m200& d) { d.RS232TermChar ^= 1; }},
        {"RS485Baud", [](c3318m200& d) { d.RS485Baud ^= 1; }},
        {"RS485Parity", [](c3318m200& d) { d.RS485Parity ^= 1; }},
        {"RS485RTUAddr", [](c3318m200& d) { d.RS485RTUAddr = "001"; }},
        {"RS485RTUWrite", [](c3318m200& d) { d.RS485RTUWrite ^= 1; }},
        {"DispFormat", [](c3318m200& d) { d.DispFormat ^= 1; }},
        {"BitOnMsg", [](c3318m200& d) { d.BitOnMsg = "\"Y\""; }},
        {"BitOffMsg", [](c3318m200& d) { d.BitOffMsg = "NO"; }},
        {"PasswordMsg", [](c3318m200& d) { d.PasswordMsg[10] = 'F'; }},
        {"ParaSetsMaxUsed", [](c3318m200& d) { d.ParaSetsMaxUsed ^= 1; }},
        {"PresetOnPSChange", [](c3318m200& d) { d.PresetOnPSChange ^= 1; }},
        {"Application case only", [](c3318m200& d) { d.Application[0] = 'b'; }},
    };
    for (const auto& [name, edit] : scalars) {
        SCOPED_TRACE(name);
        // A new document for every edit, so that an earlier change cannot hide a member the check
        // forgets.
        auto d = FullDocument();
        edit(*d);
        EXPECT_TRUE(d->CheckFile(Path("c.ztr")));
    }
    // Every indexed property, at its last element and at its first filed one.
    for (const auto& p : AllProperties()) {
        SCOPED_TRACE(p.name);
        Indexes last;
        Indexes first;
        for (const auto& b : p.bounds) {
            last.push_back(b.second);
            // Entry 0 is not filed, so for arrays that start at 0 the first element that can show
            // a change is 1.
            first.push_back(b.first == 0 ? 1 : b.first);
        }
        for (const auto& idx : {first, last}) {
            auto d = FullDocument();
            const std::string old = p.read(*d, idx);
            // The remainder keeps the number within a byte: 255 becomes 0 and not 256.
            p.write(*d, idx, p.isByte ? std::to_string((std::stoi(old) + 1) % 256) : old + "x");
            EXPECT_TRUE(d->CheckFile(Path("c.ztr")));
            p.write(*d, idx, old);
            // With the old value back the check is false again, so it was this element alone that
            // made the difference.
            EXPECT_FALSE(d->CheckFile(Path("c.ztr")));
        }
    }
    // Members and entries the file does not hold.
    auto d = FullDocument();
    d->ResetBatch = 1;
    d->SerialID = "99";
    d->BaudRate = 3;
    d->Parity = 2;
    d->SetLDName_A(0, "unfiled");
    EXPECT_FALSE(d->CheckFile(Path("c.ztr")));
}

TEST_F(DocumentFile, CheckFileTreatsOlderLayoutsAsChangedAndReadsTheRestAsCurrent)
{
    const auto d = FlatDocument();
    auto lines = SplitLines(d->FileText());
    // Only the first line is replaced, and the other lines match the document exactly. The answer
    // therefore depends on the version line alone.
    auto withFirst = [&](const std::string& first) {
        auto l = lines;
        l[0] = first;
        ConfigFileReader file(JoinLines(l));
        return d->CheckFile(file);
    };
    EXPECT_FALSE(withFirst(Quoted("3318M-200_v2.30")));
    // The version text itself is not compared: a line that does not name an older layout leads to
    // a normal comparison, and that finds no difference.
    EXPECT_FALSE(withFirst(Quoted("3318M-200_v2.00")));
    EXPECT_FALSE(withFirst(Quoted("OTHER_v9")));
    // True although all other lines match, because saving would bring the file into the current
    // layout. The 1.10 form is recognised with an underscore or a blank before the v.
    EXPECT_TRUE(withFirst(Quoted("3318M-200")));
    EXPECT_TRUE(withFirst(Quoted("3318M-200_v1.10")));
    EXPECT_TRUE(withFirst(Quoted("3318M-200 v1.10")));
    // A "1.10" file is not read at all, even a short one.
    ConfigFileReader shortOld(Quoted("3318M-200_v1.10") + "\r\n");
    EXPECT_TRUE(d->CheckFile(shortOld));
}

TEST_F(DocumentFile, CheckFileOfAFileHoldingOlderFormsIsTrueAfterOpening)
{
    auto d = NewDocument();
    // Already 48 characters long, but its zeros after the header are turned into "20" pairs on
    // reading. The opened document thus differs from its own file until it is saved.
    d->PasswordMsg = "303030" + std::string(42, '0');
    d->WriteFile(Path("p.ztr"));
    ConfigFileReader file = ConfigFileReader::Open(Path("p.ztr"));
    file.ReadItem();
    auto opened = NewDocument();
    opened->ReadFile(file, "2.30");
    EXPECT_TRUE(opened->CheckFile(Path("p.ztr")));
    opened->WriteFile(Path("p.ztr"));
    EXPECT_FALSE(opened->CheckFile(Path("p.ztr")));
}

TEST_F(DocumentFile, CheckFileFailsForAShortOrMissingFileAndCountsJunkAsChange)
{
    const auto d = FlatDocument();
    auto lines = SplitLines(d->FileText());
    {
        // Every item that is present matches, yet the missing last one is an error and not a
        // difference. The caller has to expect a failure here and not just true or false.
        ConfigFileReader file(JoinLines(std::vector<std::string>(lines.begin(), lines.end() - 1)));
        EXPECT_EQ(errorNumberOf([&] { d->CheckFile(file); }), 62);
    }
    {
        auto l = lines;
        // Item 8 is a byte. ReadFile refuses a word there with error 13, while the check treats it
        // as a difference, since a document could never have written it.
        l[7] = "junk";
        ConfigFileReader file(JoinLines(l));
        EXPECT_TRUE(d->CheckFile(file));
    }
    {
        // Replaced on disk by another current file that differs in one item.
        d->WriteFile(Path("x.ztr"));
        auto other = FlatDocument();
        // A change at item 6678, late in the file, so the comparison has to go that far to find
        // it.
        other->SetLD_Timer(8, 3, "0001");
        other->WriteFile(Path("x.ztr"));
        // The document was saved to this path and not edited since, but the file now holds
        // something else. The answer comes from the file's present content and not from a memory
        // of the last save.
        EXPECT_TRUE(d->CheckFile(Path("x.ztr")));
    }
    EXPECT_EQ(errorNumberOf([&] { d->CheckFile(Path("gone.ztr")); }), 53);
}

} // namespace
} // namespace km391
