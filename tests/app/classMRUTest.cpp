/*
 * Checks the recently used files list against the settings keys it lives in: a count in NumNum and
 * the paths in Num1, Num2 and so on, newest first. The fixture sets up one list of at most five
 * entries over an in-memory store. Tests write raw keys or call Save, then compare the list read
 * back, the raw keys, or both, so that ordering, trimming and the reading of damaged counts are
 * each pinned down.
 */
#include "app/classMRU.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace km391 {
namespace {

class RecentFilesTest : public ::testing::Test {
protected:
    RecentFilesTest()
    {
        mru.MaxNum = 5;
        mru.Parent = "KM391_Config";
        mru.Child = "Most_Recently_Used";
        mru.Prefix = "Num";
    }

    std::string stored(const std::string& key) { return store().get("KM391_Config", "Most_Recently_Used", key, "<none>"); }
    void put(const std::string& key, const std::string& value)
    {
        store().save("KM391_Config", "Most_Recently_Used", key, value);
    }
    void storeList(const std::vector<std::string>& paths)
    {
        put("NumNum", std::to_string(paths.size()));
        // Entries are numbered from 1: index 0 goes to Num1.
        for (std::size_t i = 0; i < paths.size(); ++i)
            put("Num" + std::to_string(i + 1), paths[i]);
    }
    std::vector<std::string> list()
    {
        std::vector<std::string> entries;
        mru.GetArray(entries);
        return entries;
    }
    test::MemorySettingsStore& store() { return *sandbox.memory; }

    // Declared before mru, so the store is in place before the list is built and outlives it.
    test::PlatformSandbox sandbox{test::PlatformSandbox::Store::Memory};
    classMRU mru;
};

TEST_F(RecentFilesTest, NewInstanceHasTheGivenDefaults)
{
    const classMRU fresh;
    EXPECT_EQ(fresh.MaxNum, 10);
    EXPECT_EQ(fresh.Parent, "MRU");
    EXPECT_EQ(fresh.Child, "MRU");
    EXPECT_EQ(fresh.Prefix, "MRU");
}

TEST_F(RecentFilesTest, EmptyStoreGivesNothingAndFirstSaveWritesCountAndEntry)
{
    EXPECT_EQ(mru.num(), 0);
    // With a count of 0 GetArray leaves the caller's vector as it was; it does not clear it.
    std::vector<std::string> untouched = {"keep"};
    mru.GetArray(untouched);
    EXPECT_EQ(untouched, std::vector<std::string>{"keep"});

    mru.Save("/d/A.ztr");
    EXPECT_EQ(stored("NumNum"), "1");
    EXPECT_EQ(stored("Num1"), "/d/A.ztr");
    EXPECT_EQ(mru.Last(), "/d/A.ztr");
}

TEST_F(RecentFilesTest, SaveOrdersTheListNewestFirst)
{
    struct Case {
        std::vector<std::string> before;
        std::string saved;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {{"A", "B", "C"}, "C", {"C", "A", "B"}},               // a listed path moves to the head
        {{"A", "B", "C"}, "D", {"D", "A", "B", "C"}},          // a new path is added in front
        {{"A", "B", "C"}, "A", {"A", "B", "C"}},               // the head stays where it is
        {{"A", "B", "C", "D", "E"}, "F", {"F", "A", "B", "C", "D"}},  // a full list drops its oldest
        {{"A", "B", "C", "D", "E"}, "D", {"D", "A", "B", "C", "E"}},
        {{"A", "B", "C"}, "b", {"b", "A", "B", "C"}},          // case counts: a new entry
    };
    for (const Case& c : cases) {
        // Without this, entries of a longer earlier case would remain behind a shorter list.
        store().data.clear();
        storeList(c.before);
        mru.Save(c.saved);
        EXPECT_EQ(list(), c.after) << "saving " << c.saved;
        EXPECT_EQ(stored("NumNum"), std::to_string(c.after.size()));
    }
}

TEST_F(RecentFilesTest, SavingEAndThenFOnAFullListKeepsFiveEntries)
{
    storeList({"A", "B", "C", "D", "E"});
    // E moves to the head, giving E, A, B, C, D; F then pushes out D, now the oldest, and not E.
    mru.Save("E");
    mru.Save("F");
    EXPECT_EQ(list(), (std::vector<std::string>{"F", "E", "A", "B", "C"}));
    EXPECT_EQ(stored("Num6"), "<none>");  // never a sixth key
}

TEST_F(RecentFilesTest, CountWithMissingEntriesGivesEmptyElements)
{
    put("NumNum", "3");
    put("Num1", "A");
    // Missing entries keep their places as empty strings, so the size follows the count and not
    // the keys found.
    EXPECT_EQ(list(), (std::vector<std::string>{"A", "", ""}));
}

TEST_F(RecentFilesTest, StoredCountIsReadSafely)
{
    struct Case {
        const char* count;
        int num;
    };
    // The leading number counts and the rest is ignored, halves go to the even neighbour (2.5 to
    // 2, 3.5 to 4, 5e-1 to 0), negatives and plain text give 0, and anything above MaxNum gives 5.
    const Case cases[] = {
        {"3", 3},  {" 2", 2},   {"2abc", 2}, {"2.5", 2}, {"3.5", 4}, {"abc", 0}, {"", 0},
        {"-4", 0}, {"7", 5},    {"99999999999999999999999", 5},     {"40000", 5}, {"1e3", 5}, {"5e-1", 0}, {"1e99999", 5},
    };
    // Seven entries exist, so a count of 7 is held to 5 by MaxNum and not by a lack of keys.
    storeList({"A", "B", "C", "D", "E"});
    put("Num6", "F");
    put("Num7", "G");
    for (const Case& c : cases) {
        put("NumNum", c.count);
        EXPECT_EQ(mru.num(), c.num) << c.count;
        // A new vector for each case: GetArray leaves it alone when the count is 0, so a reused
        // one would keep the previous size.
        std::vector<std::string> entries;
        mru.GetArray(entries);
        EXPECT_EQ(entries.size(), static_cast<std::size_t>(c.num)) << c.count;
    }
}

TEST_F(RecentFilesTest, OversizedStoredListIsCutToMaxNumByTheNextSave)
{
    storeList({"A", "B", "C", "D", "E", "F", "G"});
    EXPECT_EQ(list(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    mru.Save("G");  // beyond the first five: a new entry
    EXPECT_EQ(stored("NumNum"), "5");
    EXPECT_EQ(list(), (std::vector<std::string>{"G", "A", "B", "C", "D"}));
}

TEST_F(RecentFilesTest, LastWritesOnlyTheFirstEntry)
{
    storeList({"A", "B"});
    // setLast overwrites Num1 in place: nothing moves down, A is lost and the count stays 2.
    mru.setLast("Z");
    EXPECT_EQ(list(), (std::vector<std::string>{"Z", "B"}));
    EXPECT_EQ(stored("NumNum"), "2");
}

TEST_F(RecentFilesTest, ClearRemovesTheSectionAndClearParentTheApplication)
{
    storeList({"A"});
    // A second section of the same application: Clear must leave it, ClearParent must remove it.
    store().save("KM391_Config", "Highlight", "Color", "255");
    mru.Clear();
    EXPECT_EQ(mru.num(), 0);
    EXPECT_TRUE(store().has("KM391_Config", "Highlight", "Color"));
    mru.ClearParent();
    EXPECT_FALSE(store().has("KM391_Config", "Highlight", "Color"));
    EXPECT_NO_THROW(mru.Clear());
}

TEST_F(RecentFilesTest, WorksOverTheIniStoreToo)
{
    // From here store() and stored() would still address the memory store, so the check goes
    // through list(), which asks mru.
    test::PlatformSandbox iniSandbox;  // replaces the memory store for this test
    mru.Save("/x/One.ztr");
    mru.Save("/x/Two.ztr");
    EXPECT_EQ(list(), (std::vector<std::string>{"/x/Two.ztr", "/x/One.ztr"}));
}

} // namespace
} // namespace km391
