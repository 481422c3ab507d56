// The timed backup copies as the document window runs them: New, Open and Save As through the menus,
// the window's own timer.
#include "editor/BackupCopies.h"
#include "editor/DocumentWindowFixture.h"
#include "platform/Timing.h"

#include <QTimer>

namespace km391 {
namespace {

class BackupWindow : public test::DocumentWindowFixture {
protected:
    QString backupDir() const { return sandbox.dataHome() + QStringLiteral("/KM391/Docs/Backup"); }
    QString inBackup(const QString& name) const { return backupDir() + QChar('/') + name; }
    bool exists(const QString& name) const { return QFileInfo::exists(inBackup(name)); }
    QStringList folder() const { return QDir(backupDir()).entryList(QDir::Files, QDir::Name); }
    void makeCopy(const QString& name)
    {
        QDir().mkpath(backupDir());
        WriteRaw(ToAnsi(inBackup(name)), FactoryDocument()->FileText());
    }
};

TEST_F(BackupWindow, ANewDocumentIsCopiedOnTheWindowsTimerAndTheChainGrows)
{
    New();
    ASSERT_TRUE(WindowOpen());
    EXPECT_TRUE(Window()->tmrBackup->isActive());
    EXPECT_EQ(Window()->tmrBackup->interval(), Intervals().backupFirstMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, 5000));
    EXPECT_EQ(Window()->tmrBackup->interval(), Intervals().backupTickMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup2 of Untitled1.ztr"); }, 5000));
    EXPECT_EQ(ReadRaw(ToAnsi(inBackup("Backup1 of Untitled1.ztr"))), CurrentDocument->FileText());
}

TEST_F(BackupWindow, SavedUnderANameTheNextCopiesCarryThatName)
{
    sandbox.memory->save("KM391_Config", "Backup", "Interval", "1");
    New();
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, 5000));
    SaveAs(FilePath("Press.ztr"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Press.ztr"); }, 5000));
    EXPECT_TRUE(exists("Backup1 of Untitled1.ztr"));
}

TEST_F(BackupWindow, OpeningABackupCopyWarnsWritesNothingAndTheNextOpenPurges)
{
    makeCopy("Backup1 of Press.ztr");
    makeCopy("Backup2 of Press.ztr");
    Open(ToAnsi(inBackup("Backup2 of Press.ztr")));
    ASSERT_TRUE(WindowOpen());
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().title, "Backup File Load");
    EXPECT_EQ(BackupFileLoaded, -1);
    EXPECT_FALSE(Window()->tmrBackup->isActive());
    QTest::qWait(100);
    EXPECT_EQ(folder(), (QStringList{"Backup1 of Press.ztr", "Backup2 of Press.ztr"}));

    Close();
    New();
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(BackupFileLoaded, 0);
    EXPECT_FALSE(exists("Backup1 of Press.ztr"));
    EXPECT_FALSE(exists("Backup2 of Press.ztr"));
}

TEST_F(BackupWindow, OpeningACopyWhoseExtensionIsUpperCaseNeverDeletesIt)
{
    makeCopy("Backup1 of Press.ZTR");
    Open(ToAnsi(inBackup("Backup1 of Press.ZTR")));
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(BackupFileLoaded, -1);
    EXPECT_TRUE(exists("Backup1 of Press.ZTR"));
    EXPECT_EQ(ReadRaw(ToAnsi(inBackup("Backup1 of Press.ZTR"))), FactoryDocument()->FileText());
}

} // namespace
} // namespace km391
