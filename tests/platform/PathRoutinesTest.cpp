#include "platform/PathRoutines.h"

#include "support/TestSupport.h"

#include <QDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace km391 {
namespace {

// The name and folder parts of a path, split at its last separator, which neither holds.
TEST(PathRoutines, NameAndFolderParts)
{
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
    };
    const Case cases[] = {
        {"b.ztr", "b.ztr", ""},
        {"/home/user/Docs/Line 12.ztr", "Line 12.ztr", "/home/user/Docs"},
        {"/top.ztr", "top.ztr", ""},
        {"/home/user/", "", "/home/user"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetNamePart(c.path), c.name) << c.path;
        EXPECT_EQ(GetFolderPart(c.path), c.folder) << c.path;
    }
}

TEST(PathRoutines, TrimAtNull)
{
    std::string field = "Test.ztr";
    field.resize(260, '\0');
    EXPECT_EQ(TrimAtNull(field), "Test.ztr");
    EXPECT_EQ(TrimAtNull("no zero"), "no zero");
    EXPECT_EQ(TrimAtNull(std::string("\0abc", 4)), "");
}

TEST(ShortenPath, ExamplesOfEveryRule)
{
    struct Case {
        std::string path;
        std::string shortened;
    };
    const std::string name70(70, 'n');
    const std::string name60 = std::string(54, 'f') + "ab.ztr";
    const Case cases[] = {
        // Folders but the last become "...".
        {"/home/user/Configuration Tool/Docs/Customers/Plant 4/Line 12 counter.ztr",
         "/.../.../.../.../.../Plant 4/Line 12 counter.ztr"},
        // N = 2 (one folder under the root): the folder becomes "...".
        {"/configuration documents of the packaging hall, lines 1 to 12/Line 12.ztr", "/.../Line 12.ztr"},
        // N = 1 (a name under the root): the name keeps its first 48 and last 6 characters.
        {"/" + name70, "/" + name70.substr(0, 48) + "..." + name70.substr(64)},
        // A network path: the server stays in the head.
        {"//server/share/configurations/customers/plant four/line twelve counter.ztr",
         "//server/.../.../.../plant four/line twelve counter.ztr"},
        // N = 2 with a name of 58 characters or more: the name is cut too.
        {"/srv/" + name60, "/..." + ("/" + name60).substr(0, 45) + "..." + name60.substr(54)},
        // N >= 3, long name: every folder becomes "..." and the name is cut.
        {"/home/user/Docs/" + name60, "/.../.../..." + ("/" + name60).substr(0, 45) + "..." + name60.substr(54)},
        // N >= 3, last folder too long to keep: every folder becomes "...".
        {"/home/user/" + std::string(40, 'd') + "/Line 12 counter.ztr", "/.../.../.../Line 12 counter.ztr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenPath(c.path), c.shortened) << c.path;
}

TEST(ShortenPath, SixtyCharactersStayAsTheyAre)
{
    const std::string sixty = "/home/user/" + std::string(45, 'x') + ".ztr";
    ASSERT_EQ(sixty.size(), 60u);
    EXPECT_EQ(ShortenPath(sixty), sixty);
    const std::string sixtyOne = "/home/user/" + std::string(46, 'x') + ".ztr";
    EXPECT_NE(ShortenPath(sixtyOne), sixtyOne);
    EXPECT_LE(ShortenPath(sixtyOne).size(), 60u);
}

// A long name under the root keeps 54 of its characters, with the root's "/" and the dots 58.
TEST(ShortenPath, OneSeparatorGivesFiftyEightCharacters)
{
    const std::string path = "/" + std::string(66, 'q') + ".ztr";
    EXPECT_EQ(ShortenPath(path).size(), 58u);
}

// A caption's path is shortened by characters: every rule cuts a name of umlauts where it cuts the
// same name of plain letters, never inside a character.
TEST(ShortenPath, CaptionsCountCharactersNotBytes)
{
    const std::string paths[] = {
        "/home/" + std::string(70, 'x') + ".ztr",
        "/home/a/" + std::string(40, 'x') + "/" + std::string(30, 'x') + ".ztr",
        "/home/a/b/c/" + std::string(20, 'x') + "/" + std::string(60, 'x') + ".ztr",
        "/home/a/b/c/d/" + std::string(30, 'x') + "/" + std::string(20, 'x') + ".ztr",
    };
    for (const std::string& plain : paths) {
        std::u32string wide(plain.begin(), plain.end());
        std::replace(wide.begin(), wide.end(), U'x', U'\u00FC');
        std::string expected = ShortenPath(plain);
        std::u32string expectedWide(expected.begin(), expected.end());
        std::replace(expectedWide.begin(), expectedWide.end(), U'x', U'\u00FC');
        EXPECT_NE(expected, plain);
        EXPECT_TRUE(ShortenPath(wide) == expectedWide) << expected;
    }
}

TEST(GetLongFullPath, RelativePathsBecomeFullAndDotsAreResolved)
{
    test::PlatformSandbox sandbox;
    const QString file = test::WriteTextFile(sandbox.path(QStringLiteral("docs/Line 12.ztr")), "x");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(sandbox.path(QStringLiteral("docs"))));

    std::string path = "Line 12.ztr";
    GetLongFullPath(path);
    EXPECT_EQ(path, QDir(file).canonicalPath().toStdString());

    std::string dotted = "../docs/./Line 12.ztr";
    GetLongFullPath(dotted);
    EXPECT_EQ(dotted, QDir(file).canonicalPath().toStdString());

    // A file that is not there keeps its name, so the open that follows can name the failure.
    std::string missing = "gone.ztr";
    GetLongFullPath(missing);
    EXPECT_EQ(missing, QDir(sandbox.path(QStringLiteral("docs"))).canonicalPath().toStdString() + "/gone.ztr");

    QDir::setCurrent(before);
}

} // namespace
} // namespace km391
