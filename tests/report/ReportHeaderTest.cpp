// The report's header: file line, model, summary and the wrapping of the comments.
#include "report/Report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km391 {
namespace {

using Lines = std::vector<std::string>;

// Starts from an empty ReportLines, so index 0 is the file line, 1 the empty line and 2 to 6 the
// five summary lines. Without a path the document counts as never saved.
Lines header(const c3318m200& doc, const std::string& path = {})
{
    ReportLines out;
    AppendReportHeader(out, doc, path);
    return out.take();
}

// The comment lines of a header, between "Comments:" and the closing empty line.
Lines commentLines(const std::string& comments)
{
    c3318m200 doc;
    doc.DefaultAll();
    doc.AppComments = comments;
    const Lines lines = header(doc);
    // The comments must not be empty: without a "Comments:" line the header has only eight lines,
    // and the range returned below would start after its end.
    EXPECT_EQ(lines.at(7), "Comments:");
    EXPECT_EQ(lines.back(), "");
    return Lines(lines.begin() + 8, lines.end() - 1);
}

TEST(ReportHeader, NewDocumentNeverSaved)
{
    c3318m200 doc;
    doc.DefaultAll();
    doc.Application = "Mixer";
    doc.By = "A. Smith";
    doc.For_ = "Dairy";
    doc.MakeDate = "05/17/24";
    EXPECT_EQ(header(doc), (Lines{"Filename: ", "", "Model: 3318M-200", "Application: Mixer", "By: A. Smith",
                                  "For: Dairy", "Date: 05/17/24", ""}));
    EXPECT_EQ(header(doc, "/home/user/mixer.ztr").at(0), "Filename: /home/user/mixer.ztr");
}

TEST(ReportHeader, CommentsAreWrappedAtLineEndsAndSeventyCharacters)
{
    // The blank is the 65th character, so a cut after it leaves 65 characters on the first line
    // and the five b on the next.
    const std::string a70 = std::string(64, 'a') + " bbbbb";  // exactly 70 characters, a blank at 65
    struct Case {
        const char* name;
        std::string comments;
        Lines expected;
    };
    // Length is judged differently at the end of the text: a last paragraph of exactly 70 stays
    // whole, while 70 characters before a line end are already cut at their last blank. In the
    // 75-character case the last blank within the first 70 is the 62nd, so 62 and 13 characters
    // result. The blank at a cut stays on the upper line.
    const std::vector<Case> cases = {
        {"two lines", "ab\r\ncd", {"  ab", "  cd"}},
        {"an empty line between", "ab\r\n\r\ncd", {"  ab", "   ", "  cd"}},
        {"a last line of one character", "ab\r\nc", {"  ab", "  c"}},
        {"a closing line end adds nothing", "ab\r\ncd\r\n", {"  ab", "  cd"}},
        {"line feeds only", "\n\n", {"  "}},
        {"a last paragraph of 71 without blanks", std::string(71, 'x'), {"  " + std::string(70, 'x'), "  x"}},
        {"a last paragraph of exactly 70", std::string(70, 'x'), {"  " + std::string(70, 'x')}},
        {"a paragraph of 69 before its line end", std::string(69, 'x') + "\r\nz", {"  " + std::string(69, 'x'), "  z"}},
        {"a paragraph of 70 before its line end is cut at its last blank", a70 + "\r\nz",
         {"  " + std::string(64, 'a') + " ", "  bbbbb", "  z"}},
        {"75 with blanks: cut after the last blank of the first 70",
         std::string(30, 'c') + " " + std::string(30, 'd') + " " + std::string(13, 'e') + "\r\n",
         {"  " + std::string(30, 'c') + " " + std::string(30, 'd') + " ", "  " + std::string(13, 'e')}},
        {"80 without a blank: 70 and 10", std::string(80, 'f') + "\r\nz",
         {"  " + std::string(70, 'f'), "  " + std::string(10, 'f'), "  z"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commentLines(c.comments), c.expected) << c.name;
}

TEST(ReportHeader, NoCommentsNoCommentsLine)
{
    c3318m200 doc;
    doc.DefaultAll();
    doc.AppComments.clear();
    const Lines lines = header(doc);
    ASSERT_EQ(lines.size(), 8u);
    // rfind with position 0 can match only at the start, so this tests the prefix whatever the
    // date is.
    EXPECT_EQ(lines[6].rfind("Date: ", 0), 0u);
}

TEST(ReportHeader, LongCommentsPrintWhole)
{
    // The summary box takes 16384 characters; a file may hold more. All of it is printed.
    std::string comments;
    // Each line stays well under 70 characters, so none is wrapped and 2000 paragraphs give 2000
    // lines. The last line end adds no further line.
    for (int i = 0; i < 2000; ++i)
        comments += "Line " + std::to_string(i) + " of the notes\r\n";
    ASSERT_GT(comments.size(), 32768u);
    const Lines lines = commentLines(comments);
    ASSERT_EQ(lines.size(), 2000u);
    EXPECT_EQ(lines.back(), "  Line 1999 of the notes");
}

TEST(ReportHeader, TextsLongerThanTheirBoxesPrintWhole)
{
    // A file may hold longer texts than the boxes take when typing: the longest it may hold print whole.
    c3318m200 doc;
    doc.DefaultAll();
    doc.Application = std::string(43, 'a');
    doc.By = std::string(1024, 'b');
    doc.AppComments = std::string(65536, 'w');
    const Lines lines = header(doc);
    EXPECT_EQ(lines.at(3), "Application: " + std::string(43, 'a'));
    EXPECT_EQ(lines.at(4), "By: " + std::string(1024, 'b'));
    // The same range as in commentLines, taken here by hand because this document also has long
    // texts in other fields.
    const Lines comments(lines.begin() + 8, lines.end() - 1);
    ASSERT_EQ(comments.size(), 937u);  // 936 lines of 70 and one of 16
    std::string printed;
    // Without the two-character indent the pieces must join to the original text, which shows that
    // wrapping neither drops nor adds a character.
    for (const std::string& line : comments)
        printed += line.substr(2);
    EXPECT_EQ(printed, doc.AppComments);
}

} // namespace
} // namespace km391
