/*
 * Checks how the program is registered with a Linux desktop as the handler of .ztr files. The
 * first tests look only at the text of the desktop entry and its escaping. The others share a
 * fixture: registration() builds a full request over a sandboxed data folder, a test may change
 * one part of it, RegisterFileType runs, and the files and the recorded tool runs are then read
 * back from the sandbox.
 */
#include "platform/FileAssociation.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace km391 {
namespace {

// A file that cannot be opened reads as an empty string, so a missing entry shows up as a failed
// comparison in the caller.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(DesktopExec, ProgramPathIsQuotedAndEscaped)
{
    struct Case {
        const char* program;
        const char* exec;
    };
    // A lone % would begin a field code in an Exec value, so 100% has to become 100%%. The closing
    // %f stands outside the quotes because it is such a code: the desktop puts the opened file
    // there.
    const Case cases[] = {
        {"/opt/km391/ostrane", "\"/opt/km391/ostrane\" %f"},
        {"/home/a b/KM391 Tools/ostrane", "\"/home/a b/KM391 Tools/ostrane\" %f"},
        {"/home/x/\"quoted\"/ostrane", "\"/home/x/\\\"quoted\\\"/ostrane\" %f"},
        {"/home/$HOME/`id`/ostrane", "\"/home/\\$HOME/\\`id\\`/ostrane\" %f"},
        {"/home/100%/ostrane", "\"/home/100%%/ostrane\" %f"},
        {"/home/back\\slash/ostrane", "\"/home/back\\\\slash/ostrane\" %f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopExecValue(QString::fromUtf8(c.program)), QString::fromUtf8(c.exec)) << c.program;
}

TEST(DesktopExec, EntryEscapesBackslashesOnceMoreForTheKeyValue)
{
    // The entry is unescaped twice, as a key's value and then as a quoted argument. One backslash
    // in the path becomes two in the Exec value and four in the file, which the literal below
    // spells as eight.
    const QString entry = DesktopEntryText(QStringLiteral("/home/back\\slash/ostrane"));
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"/home/back\\\\\\\\slash/ostrane\" %f\n"))) << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("MimeType=application/x-km391-configuration;\n")));
}

class RegisterFileTypeTest : public ::testing::Test {
protected:
    test::PlatformSandbox sandbox;
    // Needs sandbox, so it must stay declared after it. The folder name has a space, which makes
    // the quoting matter in each registration.
    QString program = sandbox.path(QStringLiteral("opt/KM391 Program/ostrane"));

    // Takes program as it is at the call, so a test with another path sets it first. With
    // toolsPresent false the lookup returns an empty string, as for a tool that is not installed.
    FileTypeRegistration registration(bool toolsPresent = true)
    {
        FileTypeRegistration r;
        r.dataHome = sandbox.dataHome();
        r.programPath = program;
        r.icon = QImage(16, 16, QImage::Format_ARGB32);
        // A new QImage has undefined pixels; the fill gives the colour check a known value.
        r.icon.fill(Qt::blue);
        r.findTool = [toolsPresent](const QString& name) {
            return toolsPresent ? QStringLiteral("/usr/bin/") + name : QString();
        };
        return r;
    }
};

TEST_F(RegisterFileTypeTest, WritesEntryMimeTypeAndIconAndRunsTheUpdaters)
{
    ASSERT_TRUE(RegisterFileType(registration()));

    const QString entry = readAll(sandbox.path(QStringLiteral("data/applications/km391.desktop")));
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"") + program + QStringLiteral("\" %f\n"))) << entry.toStdString();
    const QString mime = readAll(sandbox.path(QStringLiteral("data/mime/packages/km391.xml")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.ztr\"/>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("type=\"application/x-km391-configuration\"")));
    // The image is stored at the size handed in, 16x16, whatever the folder's name says.
    const QImage icon(sandbox.path(QStringLiteral("data/icons/hicolor/128x128/apps/km391.png")));
    EXPECT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(icon.pixelColor(3, 3), QColor(Qt::blue));

    // The updaters get their folder as one argument each, never through a shell.
    ASSERT_EQ(sandbox.toolRuns.size(), 2u);
    // The order is checked too: MIME database first, then the desktop entries.
    EXPECT_EQ(sandbox.toolRuns[0],
              (QStringList{QStringLiteral("/usr/bin/update-mime-database"), sandbox.path(QStringLiteral("data/mime"))}));
    EXPECT_EQ(sandbox.toolRuns[1], (QStringList{QStringLiteral("/usr/bin/update-desktop-database"),
                                                sandbox.path(QStringLiteral("data/applications"))}));
}

TEST_F(RegisterFileTypeTest, AProgramFolderNamedInAnyLanguageIsWrittenAsItIs)
{
    program = sandbox.path(QString::fromUtf8("opt/Größe & Maß/ostrane"));
    ASSERT_TRUE(RegisterFileType(registration()));
    const QString entry = readAll(sandbox.path(QStringLiteral("data/applications/km391.desktop")));
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"") + program + QStringLiteral("\" %f\n"))) << entry.toStdString();
}

TEST_F(RegisterFileTypeTest, MissingUpdatersAreSkipped)
{
    EXPECT_TRUE(RegisterFileType(registration(false)));
    EXPECT_TRUE(sandbox.toolRuns.empty());
}

TEST_F(RegisterFileTypeTest, UnwritableDataFolderReportsFailureAndRunsNothing)
{
    // The data folder is a plain file: nothing can be written below it.
    test::WriteTextFile(sandbox.path(QStringLiteral("blocked")), "x");
    FileTypeRegistration r = registration();
    r.dataHome = sandbox.path(QStringLiteral("blocked"));
    EXPECT_FALSE(RegisterFileType(r));
    EXPECT_TRUE(sandbox.toolRuns.empty());
}

TEST_F(RegisterFileTypeTest, AnEntryThatCannotBeReplacedIsLeftAsItWas)
{
    // Marked read-only by its owner: not replaced, whoever runs the program.
    const QString entry = sandbox.path(QStringLiteral("data/applications/km391.desktop"));
    test::WriteTextFile(entry, "[Desktop Entry]\nName=Kept\n");
    // Renaming over a file needs write access to its folder only, so the file's own permission has
    // to be respected separately.
    ASSERT_TRUE(QFile::setPermissions(entry, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_FALSE(RegisterFileType(registration()));
    EXPECT_EQ(readAll(entry), QStringLiteral("[Desktop Entry]\nName=Kept\n"));
    // Hidden files are included, so a leftover temporary copy with a leading dot would be seen
    // too.
    EXPECT_EQ(QDir(sandbox.path(QStringLiteral("data/applications"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("km391.desktop")})
        << "no unfinished copy is left beside it";
    EXPECT_TRUE(sandbox.toolRuns.empty());
}

TEST_F(RegisterFileTypeTest, RelativeOrControlCharacterProgramPathsAreRefused)
{
    FileTypeRegistration r = registration();
    r.programPath = QStringLiteral("ostrane");
    EXPECT_FALSE(RegisterFileType(r));
    // The line break would end the Exec line and make the rest a line of its own.
    r.programPath = QStringLiteral("/opt/km391/ostrane\nExec=evil");
    EXPECT_FALSE(RegisterFileType(r));
    EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("data/applications/km391.desktop"))));
}

TEST_F(RegisterFileTypeTest, WrittenEntryPassesTheDesktopFileValidator)
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    // Puts a space, quotes, a percent and a dollar sign through the escaping together.
    program = sandbox.path(QStringLiteral("opt/KM391 \"100%\" $x/ostrane"));
    ASSERT_TRUE(RegisterFileType(registration()));
    QProcess check;
    check.start(validator, {sandbox.path(QStringLiteral("data/applications/km391.desktop"))});
    ASSERT_TRUE(check.waitForFinished(10000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                   << check.readAllStandardError().toStdString();
}

} // namespace
} // namespace km391
