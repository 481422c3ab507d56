/*
 * Checks how settings are saved, read back and deleted, both as INI files in a sandbox folder and
 * in the in-memory fake. Values go in through the free functions, and are read back either through
 * the same functions or through a second IniSettingsStore on the same folder, which shows that
 * they reached the disk. The fixture builds the sandbox before it asks for the settings folder,
 * and the tests take their file paths from that folder. Store names double as file names, so the
 * last INI test checks where odd names end up.
 */
#include "platform/Settings.h"

#include "platform/ProgramFolders.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

namespace km391 {
namespace {

class IniSettingsTest : public ::testing::Test {
protected:
    test::PlatformSandbox sandbox;
    // Members are initialised in the order they are declared, so SettingsFolder() runs with the
    // sandbox already set up. Swapping the two would ask for the folder too early.
    std::string folder = SettingsFolder().toStdString();
};

TEST_F(IniSettingsTest, MissingValuesGiveTheDefault)
{
    EXPECT_EQ(GetSetting("KM391_Config", "CommSetup", "Port", "1"), "1");
    EXPECT_EQ(GetSetting("KM391_Config", "CommSetup", "Port"), "");
}

TEST_F(IniSettingsTest, ValuesAreWrittenThroughOneFilePerApplication)
{
    SaveSetting("KM391_Config", "CommSetup", "Baud", "9600");
    SaveSetting("KM391", "Settings", "RegisteredFile", "1");

    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(folder + "/KM391_Config.ini")));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(folder + "/KM391.ini")));
    // A second store on the same folder (the next run) reads what the first wrote.
    IniSettingsStore nextRun(folder);
    EXPECT_EQ(nextRun.get("KM391_Config", "CommSetup", "Baud", ""), "9600");
    EXPECT_EQ(nextRun.get("KM391", "Settings", "RegisteredFile", "0"), "1");
    // The same section and key under the other application gives the default: the two files share
    // no values.
    EXPECT_EQ(nextRun.get("KM391", "CommSetup", "Baud", "none"), "none");
}

TEST_F(IniSettingsTest, BytesOfTheCodePageSurvive)
{
    // FC, 80 and B0 are single bytes that do not form valid UTF-8 here, while the comma, semicolon
    // and equals sign have a meaning of their own in INI text. All must come back byte for byte.
    const std::string path = "/home/m\xFCller/Daten \x80 50\xB0/a,b;c=d.ztr";
    SaveSetting("KM391_Config", "Most_Recently_Used", "Num1", path);
    IniSettingsStore nextRun(folder);
    EXPECT_EQ(nextRun.get("KM391_Config", "Most_Recently_Used", "Num1", ""), path);
}

// A path keeps the file system's bytes, and the file holds the name as it is spelled.
TEST_F(IniSettingsTest, PathsKeepTheirBytesAndShowTheirNames)
{
    const QString name = QString::fromUtf8("/home/jörg/Größe & Maß/Prüfung Linie 4.ztr");
    const QByteArray bytes = name.toUtf8();
    const std::string path(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    SavePathSetting("KM391_Config", "Most_Recently_Used", "Num1", path);
    IniSettingsStore nextRun(folder);
    EXPECT_EQ(nextRun.getPath("KM391_Config", "Most_Recently_Used", "Num1", ""), path);
    EXPECT_EQ(GetPathSetting("KM391_Config", "Most_Recently_Used", "Num2", "none"), "none");
    // Reads the file with plain QSettings, past the store, to see the name as it is spelled there.
    // Had each UTF-8 byte been stored as one character, the ö would show as two and the comparison
    // would fail.
    QSettings file(QString::fromStdString(folder + "/KM391_Config.ini"), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("Most_Recently_Used/Num1")).toString(), name);
}

TEST_F(IniSettingsTest, DeleteRemovesAKeyASectionOrEverything)
{
    SaveSetting("KM391_Config", "Highlight", "Color", "255");
    SaveSetting("KM391_Config", "Highlight", "Style", "1");
    SaveSetting("KM391_Config", "Backup", "Files", "3");

    DeleteSetting("KM391_Config", "Highlight", "Color");
    EXPECT_EQ(GetSetting("KM391_Config", "Highlight", "Color", "x"), "x");
    EXPECT_EQ(GetSetting("KM391_Config", "Highlight", "Style", "x"), "1");

    DeleteSetting("KM391_Config", "Highlight");
    EXPECT_EQ(GetSetting("KM391_Config", "Highlight", "Style", "x"), "x");
    EXPECT_EQ(GetSetting("KM391_Config", "Backup", "Files", "x"), "3");

    DeleteSetting("KM391_Config");
    EXPECT_EQ(GetSetting("KM391_Config", "Backup", "Files", "x"), "x");
    // Deleting what is not there does nothing.
    EXPECT_NO_THROW(DeleteSetting("Nothing", "None", "Nil"));
    EXPECT_NO_THROW(DeleteSetting("Nothing"));
}

TEST_F(IniSettingsTest, AnApplicationNameCannotLeaveTheSettingsFolder)
{
    IniSettingsStore store(folder);
    // A plain join would put "a/b" in a subfolder, and an empty name would give the hidden file
    // ".ini".
    for (const std::string app : {"../escape", "/etc/passwd", "a/b", ".hidden", ""}) {
        const QFileInfo file(QString::fromStdString(store.filePath(app)));
        EXPECT_EQ(file.absolutePath(), QDir(QString::fromStdString(folder)).absolutePath()) << app;
        EXPECT_FALSE(file.fileName().startsWith(QChar('.'))) << app;
    }
}

TEST(MemorySettings, FakeStoreBehavesLikeTheRealOne)
{
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
    SaveSetting("A", "S", "K", "v");
    EXPECT_EQ(GetSetting("A", "S", "K", "d"), "v");
    // Looks into the fake itself, so the value is known to have gone there.
    EXPECT_TRUE(sandbox.memory->has("A", "S", "K"));
    DeleteSetting("A", "S");
    EXPECT_FALSE(sandbox.memory->has("A", "S", "K"));
}

} // namespace
} // namespace km391
