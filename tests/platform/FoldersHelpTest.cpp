/*
 * Checks where program folders and resources are found, and what the help command does when its
 * file is absent, present or refused by the viewer. Apart from the standard layout test, each test
 * makes a PlatformSandbox first, because the expected paths, the recorded boxes and the opened
 * help files are read from it. The folder layout is shared state: a test takes it with Folders,
 * alters its copy and puts it back with SetFolders.
 */
#include "platform/Help.h"
#include "platform/ProgramFolders.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace km391 {
namespace {

TEST(ProgramFolders, ResourcesAreFoundInTheOrderOfTheFolders)
{
    test::PlatformSandbox sandbox;
    FolderLayout layout = Folders();
    const QString beside = sandbox.path(QStringLiteral("bin/resources"));
    const QString share = sandbox.path(QStringLiteral("share"));
    layout.resourceDirs = {beside, share};
    SetFolders(layout);

    EXPECT_TRUE(FindResource(QStringLiteral("Icons/KM391 Image.jpg")).isEmpty());
    // The later folder gets its copy first, so the one written to bin/resources afterwards must
    // win by position. The answer goes from empty to share to bin/resources, so a remembered
    // result would fail.
    test::WriteTextFile(share + QStringLiteral("/Icons/KM391 Image.jpg"), "jpg");
    EXPECT_EQ(FindResource(QStringLiteral("Icons/KM391 Image.jpg")), share + QStringLiteral("/Icons/KM391 Image.jpg"));
    test::WriteTextFile(beside + QStringLiteral("/Icons/KM391 Image.jpg"), "jpg");
    EXPECT_EQ(FindResource(QStringLiteral("Icons/KM391 Image.jpg")), beside + QStringLiteral("/Icons/KM391 Image.jpg"));
    EXPECT_EQ(ProgramFolder(), sandbox.path(QStringLiteral("bin")));
}

TEST(ProgramFolders, WritableFoldersAreMadeInTheUsersDataFolder)
{
    test::PlatformSandbox sandbox;
    EXPECT_EQ(DocsFolder(), sandbox.path(QStringLiteral("data/KM391/Docs")));
    EXPECT_EQ(BackupFolder(), sandbox.path(QStringLiteral("data/KM391/Docs/Backup")));
    // The test makes no folder itself; asking for the path has to leave one on disk.
    EXPECT_TRUE(QFileInfo(BackupFolder()).isDir());
}

TEST(ProgramFolders, StandardLayoutLooksBesideTheProgramFirst)
{
    const FolderLayout standard = StandardFolders();
    ASSERT_FALSE(standard.resourceDirs.isEmpty());
    EXPECT_TRUE(standard.resourceDirs.first().startsWith(QFileInfo(standard.programFile).absolutePath()));
    EXPECT_FALSE(standard.runtimeDir.isEmpty());
}

TEST(Help, MissingHelpFileIsReportedInABox)
{
    test::PlatformSandbox sandbox;
    ShowHelpContents();
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_NE(sandbox.boxes->shown[0].text.find("KM391.html"), std::string::npos);
    EXPECT_EQ(sandbox.boxes->shown[0].icon(), MsgExclamation);
    EXPECT_TRUE(sandbox.help->opened.empty());
}

TEST(Help, InstalledHelpFileIsOpened)
{
    test::PlatformSandbox sandbox;
    const QString file = test::WriteTextFile(sandbox.resourceDir() + QStringLiteral("/KM391.html"), "<html/>");
    ShowHelpContents();
    EXPECT_TRUE(sandbox.boxes->shown.empty());
    ASSERT_EQ(sandbox.help->opened.size(), 1u);
    EXPECT_EQ(sandbox.help->opened[0], file);
}

TEST(Help, ViewerThatCannotShowTheFileIsReported)
{
    test::PlatformSandbox sandbox;
    test::WriteTextFile(sandbox.resourceDir() + QStringLiteral("/KM391.html"), "<html/>");
    // The file exists, so the box can only come from the viewer's failure.
    sandbox.help->succeeds = false;
    ShowHelpContents();
    EXPECT_EQ(sandbox.boxes->shown.size(), 1u);
}

} // namespace
} // namespace km391
