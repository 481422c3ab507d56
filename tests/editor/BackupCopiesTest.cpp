#include "editor/BackupCopies.h"

#include "document/ConfigFile.h"
#include "document/c3318m200.h"
#include "platform/Ansi.h"
#include "platform/FolderListing.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolders.h"
#include "platform/Timing.h"
#include "widgets/DocumentFiles.h"
#include "widgets/Globals.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace km391 {
namespace {

// Another process that holds the lock of a file, as the program that wrote a marker holds it while its
// window is open; it lets go, as a killed program does, when released or destroyed.
class LockHeldElsewhere {
public:
    explicit LockHeldElsewhere(const QString& path)
    {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        const QByteArray name = QFile::encodeName(path);
        m_child = ::fork();
        if (m_child == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(name.constData(), O_RDWR);
            const char answer = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &answer, 1);
            char byte = 0;
            (void)!::read(release[0], &byte, 1);  // until the test lets go, or ends
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char answer = 'n';
        m_held = m_child > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    ~LockHeldElsewhere() { release(); }
    bool held() const { return m_held; }
    // The process ends and its lock with it.
    void release()
    {
        if (m_release >= 0)
            ::close(m_release);
        m_release = -1;
        if (m_child > 0)
            ::waitpid(m_child, nullptr, 0);
        m_child = -1;
        m_held = false;
    }

private:
    pid_t m_child = -1;
    int m_release = -1;
    bool m_held = false;
};

class BackupCopiesTest : public ::testing::Test {
protected:
    BackupCopiesTest()
    {
        CurrentDocument = std::make_shared<c3318m200>();
        CurrentDocument->DefaultAll();
        CurrentFilePath.clear();
        CurrentVersionLine.clear();
        BackupEnabled = 1;
        BackupFileLoaded = 0;
        BackupFiles = 5;
        BackupInterval = 5;
        backupDir = sandbox.dataHome() + QStringLiteral("/KM391/Docs/Backup");
        backup.setCaptionSource([this] { return caption; });
    }
    ~BackupCopiesTest() override
    {
        CurrentDocument.reset();
        CurrentFilePath.clear();
        ResetIntervals();
    }

    void setting(const char* key, const char* value) { sandbox.memory->save("KM391_Config", "Backup", key, value); }
    QString inBackup(const QString& name) const { return backupDir + QChar('/') + name; }
    // Folders in the way of the files a window writes beside the markers (".Opening document <pid>.<n>", n
    // counted on from the number in `marker`'s name), from `skip` numbers past it up to `last` past it: the
    // writes of new markers and lists fail until the folders go.
    QStringList blockMarkerFiles(const QString& marker, int skip, int last) const
    {
        const QString tag = marker.mid(QStringLiteral(".Open document ").size());
        const QString pid = tag.section(QChar('.'), 0, 0);
        const int number = tag.section(QChar('.'), 1, 1).toInt();
        QStringList blocks;
        for (int next = number + skip; next <= number + last; ++next) {
            blocks << inBackup(QStringLiteral(".Opening document %1.%2").arg(pid).arg(next));
            EXPECT_TRUE(QDir().mkpath(blocks.back()));
        }
        return blocks;
    }
    bool exists(const QString& name) const { return QFileInfo::exists(inBackup(name)); }
    // The files of the backup folder, leftovers of unfinished copies included, without the markers of
    // open documents.
    QStringList folder() const
    {
        QStringList files = QDir(backupDir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        files.removeIf([](const QString& name) { return BackupCopies::IsOpenMarker(name); });
        return files;
    }
    // The files of a kept-copies folder.
    QStringList kept(const QString& folder) const
    {
        return QDir(inBackup(folder)).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    QStringList markers() const
    {
        QStringList files = QDir(backupDir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        files.removeIf([](const QString& name) { return !BackupCopies::IsOpenMarker(name); });
        return files;
    }
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            backup.tmrBackup_Timer();
    }
    // The bytes a copy holds, to tell copies apart.
    QByteArray content(const QString& name) const
    {
        QFile file(inBackup(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void makeFile(const QString& name, const QByteArray& bytes = "old")
    {
        test::WriteTextFile(inBackup(name), bytes);
    }
    // The name of a temporary file that the writer makes for the staged copy of a document.
    static QString saveTempOf(const QString& base)
    {
        return FromPath(SaveTempStem(ToPath(".Backup-new of " + base), 255)) + QStringLiteral("0000abcd");
    }
    // A temporary file of a copy cut short: the first half of a copy.
    void makeCutShortTemp(const QString& base)
    {
        const std::string text = CurrentDocument->FileText();
        makeFile(saveTempOf(base), QByteArray::fromStdString(text.substr(0, text.size() / 2)));
    }

    test::PlatformSandbox sandbox{test::PlatformSandbox::Store::Memory};
    QString backupDir;
    std::string caption = "Untitled1";
    BackupCopies backup;
};

TEST_F(BackupCopiesTest, NewDocumentGetsItsFirstCopyAfterFiveSecondTicksThenOneEveryFiveMinutes)
{
    ResetIntervals();  // the program's own intervals; the ticks below are driven by hand
    backup.Prepare();
    EXPECT_EQ(BackupFileLoaded, 0);
    EXPECT_TRUE(QFileInfo(backupDir).isDir());
    EXPECT_TRUE(backup.tmrBackup->isActive());
    EXPECT_EQ(backup.tmrBackup->interval(), 1000);

    ticks(4);
    EXPECT_TRUE(folder().isEmpty());
    ticks(1);
    EXPECT_EQ(folder(), QStringList{"Backup1 of Untitled1.ztr"});
    EXPECT_EQ(content("Backup1 of Untitled1.ztr").toStdString(), CurrentDocument->FileText());
    EXPECT_EQ(backup.tmrBackup->interval(), 60000);
    EXPECT_TRUE(backup.tmrBackup->isActive());
    EXPECT_EQ(backup.BackupTickCount, 0);

    CurrentDocument->Application = "Second";
    ticks(4);
    EXPECT_EQ(folder().size(), 1);
    ticks(1);
    EXPECT_EQ(folder(), (QStringList{"Backup1 of Untitled1.ztr", "Backup2 of Untitled1.ztr"}));
    EXPECT_EQ(content("Backup1 of Untitled1.ztr").toStdString(), CurrentDocument->FileText());
    EXPECT_NE(content("Backup2 of Untitled1.ztr"), content("Backup1 of Untitled1.ztr"));
}

TEST_F(BackupCopiesTest, TheTimerDrivesTheCopiesThroughTheInjectableIntervals)
{
    TimerIntervals fast;
    fast.backupFirstMs = 1;
    fast.backupTickMs = 3;
    SetIntervals(fast);
    BackupInterval = 2;
    backup.Prepare();
    EXPECT_EQ(backup.tmrBackup->interval(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return exists("Backup2 of Untitled1.ztr"); }, test::HangLimitMs));
    EXPECT_EQ(backup.tmrBackup->interval(), 3);
}

TEST_F(BackupCopiesTest, TheChainKeepsExactlyTheChosenNumberAndShrinksWithTheSetting)
{
    setting("Files", "3");
    setting("Interval", "1");
    backup.Prepare();
    makeFile("Backup7 of Untitled1.ztr");  // left from a larger setting
    for (int copy = 1; copy <= 4; ++copy) {
        CurrentDocument->Application = "copy " + std::to_string(copy);
        ticks(1);
    }
    EXPECT_EQ(folder(), (QStringList{"Backup1 of Untitled1.ztr", "Backup2 of Untitled1.ztr",
                                     "Backup3 of Untitled1.ztr"}));
    EXPECT_TRUE(content("Backup1 of Untitled1.ztr").contains("copy 4"));
    EXPECT_TRUE(content("Backup3 of Untitled1.ztr").contains("copy 2"));

    BackupFiles = 2;  // as the setup options set it
    ticks(1);
    EXPECT_EQ(folder(), (QStringList{"Backup1 of Untitled1.ztr", "Backup2 of Untitled1.ztr"}));
}

TEST_F(BackupCopiesTest, StoredNumbersOfCopiesOutsideTheListStayWithinOneToTen)
{
    struct Case {
        const char* files;
        int copies;
    };
    for (const Case& c : {Case{"0", 1}, Case{"-3", 1}, Case{"42", 10}, Case{"abc", 1}}) {
        SCOPED_TRACE(c.files);
        QDir(backupDir).removeRecursively();
        setting("Files", c.files);
        setting("Interval", "1");
        backup.Prepare();
        ticks(12);
        EXPECT_EQ(folder().size(), c.copies);
        EXPECT_TRUE(exists("Backup1 of Untitled1.ztr"));
    }
}

TEST_F(BackupCopiesTest, SavingUnderANameMovesTheNextCopiesToThatName)
{
    setting("Interval", "1");
    backup.Prepare();
    ticks(1);
    CurrentFilePath = sandbox.path("docs/Press.ztr").toStdString();
    ticks(1);
    EXPECT_EQ(folder(), (QStringList{"Backup1 of Press.ztr", "Backup1 of Untitled1.ztr"}));
}

TEST_F(BackupCopiesTest, OpeningABackupCopyWarnsAndWritesOrDeletesNothing)
{
    makeFile("Backup1 of Press.ztr");
    makeFile("Backup2 of Press.ztr");
    makeFile("Backup1 of Other.ztr");
    const QStringList before = folder();
    CurrentFilePath = inBackup("Backup2 of Press.ztr").toStdString();
    backup.Prepare();

    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    const MsgBoxRequest& box = sandbox.boxes->shown[0];
    EXPECT_EQ(box.title, "Backup File Load");
    EXPECT_EQ(box.text, "You are loading a Backup File.  Backup copies of\r\nthe last open file will not be purged."
                        "\r\n\r\nAuto-Backup will be disabled while the backup file\r\nis open.");
    EXPECT_EQ(box.icon(), MsgExclamation);
    EXPECT_EQ(box.buttons(), MsgOkOnly);
    EXPECT_EQ(BackupFileLoaded, -1);
    EXPECT_EQ(BackupEnabled, 0);
    EXPECT_FALSE(sandbox.memory->has("KM391_Config", "Backup", "Enabled"));
    EXPECT_FALSE(backup.tmrBackup->isActive());
    ticks(20);
    EXPECT_EQ(folder(), before);

    // Any other document afterwards empties the folder of every copy.
    makeFile("notes.txt");
    CurrentFilePath = sandbox.path("docs/Press.ztr").toStdString();
    backup.Prepare();
    EXPECT_EQ(BackupFileLoaded, 0);
    EXPECT_EQ(folder(), QStringList{"notes.txt"});
}

TEST_F(BackupCopiesTest, ABackupCopyOpenedWithCopiesOffSaysSoInTheShorterBox)
{
    setting("Enabled", "0");
    makeFile("Backup1 of Press.ztr");
    CurrentFilePath = inBackup("Backup1 of Press.ztr").toStdString();
    backup.Prepare();
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes->shown[0].text,
              "You have loaded a Backup File.  Backup copies of\r\nthe last open file will not be purged.");
    EXPECT_EQ(BackupFileLoaded, -1);
}

TEST_F(BackupCopiesTest, ACopyWhoseExtensionHasAnotherCaseIsStillACopyAndIsNeverPurged)
{
    makeFile("Backup1 of Press.ZTR", "the file being opened");
    makeFile("Backup2 of Press.ztr");
    CurrentFilePath = inBackup("Backup1 of Press.ZTR").toStdString();
    backup.Prepare();
    EXPECT_EQ(BackupFileLoaded, -1);
    EXPECT_EQ(content("Backup1 of Press.ZTR"), "the file being opened");
    EXPECT_TRUE(exists("Backup2 of Press.ztr"));
}

// Opened through a link outside the backup folder, a copy is no copy by its path, but the purge leaves it.
TEST_F(BackupCopiesTest, ThePurgeNeverDeletesTheFileBeingOpened)
{
    makeFile("Backup1 of Press.ztr", "the file being opened");
    makeFile("Backup2 of Press.ztr");
    const QString link = sandbox.path(QStringLiteral("Press link.ztr"));
    ASSERT_TRUE(QFile::link(inBackup("Backup1 of Press.ztr"), link));
    CurrentFilePath = ToPath(link);
    backup.Prepare();
    EXPECT_EQ(BackupFileLoaded, 0);
    EXPECT_EQ(folder(), QStringList{"Backup1 of Press.ztr"});
}

// Names that are not UTF-8 beside the copies (a cp1252 name, in the backup folder and in a kept-copies
// folder) hide none of them: every copy an end left is kept, named in the box and later purged, whatever its
// place in the folder's order; the neighbours stay as they are.
TEST_F(BackupCopiesTest, NoCopyIsMissedBecauseOfANeighboursName)
{
    {
        CurrentFilePath = sandbox.path("docs/Press.ztr").toStdString();
        BackupCopies ended;
        ended.Prepare();
    }  // ends without WindowClosed: the next open keeps what the end left
    const QList<QByteArray> neighbours = {"caf\xE9.ztr", "Gr\xF6\xDF" "e.ztr", "Backup\xE9 of Mixer.ztr"};
    test::FilesNamedInBytes theirs;
    for (const QByteArray& name : neighbours)
        theirs.add(backupDir, name, "a file of the user's");
    QStringList copies;
    for (const char* document : {"Press.ztr", "Linie 2 nach Service.ztr", "noext"})
        for (int n = 1; n <= 3; ++n)
            copies << QStringLiteral("Backup%1 of %2").arg(n).arg(QString::fromUtf8(document));
    for (const QString& copy : copies)
        makeFile(copy);

    CurrentFilePath.clear();
    backup.Prepare();
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes->shown[0].title, BackupCopies::KeptTitle);
    const QString box = sandbox.boxes->shown[0].shownText();
    for (const QString& copy : copies) {
        SCOPED_TRACE(copy.toStdString());
        EXPECT_FALSE(exists(copy));
        EXPECT_TRUE(exists(QStringLiteral("Kept 1/") + copy));
        EXPECT_TRUE(box.contains(QStringLiteral("    ") + copy + QStringLiteral("\r\n")));
    }
    for (const QByteArray& name : neighbours)
        theirs.add(inBackup(QStringLiteral("Kept 1")), name, "a file of the user's");

    // After a normal close, the next open purges every copy, in the backup folder and in "Kept 1".
    backup.WindowClosed();
    BackupCopies next;
    next.Prepare();
    for (const QString& copy : copies) {
        SCOPED_TRACE(copy.toStdString());
        EXPECT_FALSE(exists(QStringLiteral("Kept 1/") + copy));
    }
    const FolderListing kept = ListFolder(inBackup(QStringLiteral("Kept 1")));
    EXPECT_TRUE(kept.names.isEmpty()) << kept.names.join(QChar(' ')).toStdString();
    const QList<QByteArray> sorted = {"Backup\xE9 of Mixer.ztr", "Gr\xF6\xDF" "e.ztr", "caf\xE9.ztr"};
    EXPECT_EQ(kept.otherNames, sorted);
    EXPECT_EQ(ListFolder(backupDir).otherNames, kept.otherNames);
}

TEST_F(BackupCopiesTest, BackupCopyTestLooksAtTheFolderAndTheNameStart)
{
    QDir().mkpath(backupDir);
    EXPECT_TRUE(BackupCopies::IsBackupCopyPath(inBackup("Backup3 of Untitled2.ztr").toStdString()));
    EXPECT_TRUE(BackupCopies::IsBackupCopyPath(inBackup("Backup3 of Untitled2.Ztr").toStdString()));
    EXPECT_TRUE(BackupCopies::IsBackupCopyPath((backupDir + "/../Backup/Backup1 of A.ztr").toStdString()));
    // Whatever the document's name ends in: every name the purge deletes.
    for (const char* name : {"Backup3 of Untitled2.txt", "Backup1 of noext", "Backup1 of trail.", "Backup plan.txt",
                             ".Backup-new of noext", "Kept 2/Backup1 of noext"})
        EXPECT_TRUE(BackupCopies::IsBackupCopyPath(inBackup(name).toStdString())) << name;
    EXPECT_FALSE(BackupCopies::IsBackupCopyPath(inBackup("backup3 of Untitled2.ztr").toStdString()));
    EXPECT_FALSE(BackupCopies::IsBackupCopyPath(inBackup(".Open document 12.1").toStdString()));
    EXPECT_FALSE(BackupCopies::IsBackupCopyPath(inBackup("Kept 2/.Open document 12.1").toStdString()));
    EXPECT_FALSE(BackupCopies::IsBackupCopyPath((sandbox.root() + "/Backup1 of A.ztr").toStdString()));
    EXPECT_FALSE(BackupCopies::IsBackupCopyPath(""));
}

// The names the program takes are one rule. A file under any of them, in the backup folder or a kept-copies
// folder, is deleted or moved away by the open that follows an end (which keeps the end's copies) and the
// open after that (which purges); a file under any other name stays where it is, as it was. A save refuses
// exactly the names so taken, and says in which folder.
TEST_F(BackupCopiesTest, TheNamesTheCleanUpTakesAreTheNamesASaveRefuses)
{
    using Taken = BackupCopies::TakenName;
    struct Case {
        QString name;
        Taken taken;
    };
    const std::vector<Case> cases = {
        {"Backup plan.txt", Taken::InBackupFolder},
        {".Backup-new of Mine.ztr", Taken::InBackupFolder},
        {"Backup2 of Mine.ztr ", Taken::InBackupFolder},
        {"Backup", Taken::InBackupFolder},
        {saveTempOf("Mine.ztr"), Taken::InBackupFolder},  // a staged copy's temporary file
        {".Open document 1.1", Taken::InBackupFolder},    // read as a marker, and removed as an end's
        {"backup1 of a.ztr", Taken::None},
        {"Mine.ztr", Taken::None},
        {".Backup-new of", Taken::None},
        {"..Backup-new of Mine.ztr", Taken::None},  // no temporary file's name
        {"Kept 2/Backup plan.txt", Taken::InKeptFolder},
        {"Kept 2/.Backup-new of Mine.ztr", Taken::InKeptFolder},
        {"Kept 2/" + saveTempOf("Mine.ztr"), Taken::InKeptFolder},
        {"Kept 2/notes.ztr", Taken::None},
        {"Kept 2/backup1 of a.ztr", Taken::None},
        {"Kept 2/.Open document 1.1", Taken::None},  // markers lie in the backup folder only
        {"Kept 2/sub/Backup1 of a.ztr", Taken::None},
        {"Kept 1234567890/Backup1 of a.ztr", Taken::None},  // a number too long: no kept-copies folder
        {"Kept/Backup1 of a.ztr", Taken::None},
    };
    {
        CurrentFilePath = sandbox.path("docs/Press.ztr").toStdString();
        BackupCopies ended;
        ended.Prepare();
    }  // ends without WindowClosed: the next open keeps what the end left
    // What a file holds does not save it: each is cut short, as a copy that an end interrupted.
    const std::string text = CurrentDocument->FileText();
    const QByteArray cutShort = QByteArray::fromStdString(text.substr(0, text.size() / 2));
    for (const Case& c : cases)
        makeFile(c.name, cutShort);

    CurrentFilePath.clear();
    backup.Prepare();
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes->shown[0].title, BackupCopies::KeptTitle);
    backup.WindowClosed();
    BackupCopies next;
    next.Prepare();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(BackupCopies::NameTakenByProgram(ToPath(inBackup(c.name))), c.taken);
        EXPECT_EQ(content(c.name), c.taken == Taken::None ? cutShort : QByteArray("<missing>"));
    }
    next.WindowClosed();

    // The same names however the path reaches them; a marker in the making is the program's as well.
    QDir().mkpath(inBackup("Kept 2"));
    const QString current = QDir::currentPath();
    QDir::setCurrent(backupDir);
    const std::vector<std::pair<QString, Taken>> paths = {
        {backupDir + "/./Backup plan.txt", Taken::InBackupFolder},
        {"./Backup plan.txt", Taken::InBackupFolder},
        {"Kept 2/../Backup1 of a.ztr", Taken::InBackupFolder},
        {"./Kept 2/Backup1 of a.ztr", Taken::InKeptFolder},
        {"./backup1 of a.ztr", Taken::None},
        {"./.Opening document 1.1", Taken::InBackupFolder},
        {sandbox.path("docs/Backup plan.txt"), Taken::None},
        {"", Taken::None},
    };
    for (const auto& [path, taken] : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(BackupCopies::NameTakenByProgram(ToPath(path)), taken);
    }
    QDir::setCurrent(current);
}

// The name a saved backup copy is offered under: the document's own, wherever the copy lies.
TEST_F(BackupCopiesTest, ACopysDocumentNameIsTheNameAfterItsNumber)
{
    const std::pair<QString, std::string> cases[] = {
        {inBackup("Backup1 of A.ztr"), "A.ztr"},
        {inBackup("Kept 2/Backup10 of Untitled1.ztr"), "Untitled1.ztr"},
        {inBackup("Backup3 of A (2).ztr"), "A (2).ztr"},
        {inBackup("Backup1 of Backup2 of A.ztr"), "Backup2 of A.ztr"},
        {inBackup("Backup1 of 日本語.ztr"), "日本語.ztr"},
        {inBackup("Backup of A.ztr"), "Backup of A.ztr"},
        {inBackup("Backup01 of A.ztr"), "Backup01 of A.ztr"},
        {inBackup("Backup.ztr"), "Backup.ztr"},
        {inBackup("Backup1 of noext"), "noext"},
        {inBackup(".Backup-new of trail."), "trail."},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(BackupCopies::DocumentName(ToPath(path)), name) << path.toStdString();
}

TEST_F(BackupCopiesTest, WithCopiesOffNothingIsWrittenButTheFolderIsMadeAndPurged)
{
    setting("Enabled", "0");
    makeFile("Backup1 of Old.ztr");
    backup.Prepare();
    EXPECT_EQ(BackupEnabled, 0);
    EXPECT_TRUE(QFileInfo(backupDir).isDir());
    EXPECT_TRUE(folder().isEmpty());
    EXPECT_TRUE(backup.tmrBackup->isActive()) << "the ticks run and do nothing";
    ticks(20);
    EXPECT_TRUE(folder().isEmpty());
}

TEST_F(BackupCopiesTest, AFailedCopyKeepsTheEarlierCopiesAndIsReportedOnce)
{
    setting("Interval", "1");
    setting("Files", "3");
    backup.Prepare();
    CurrentDocument->Application = "first";
    ticks(1);
    CurrentDocument->Application = "second";
    ticks(1);
    const QByteArray newest = content("Backup1 of Untitled1.ztr");
    const QByteArray older = content("Backup2 of Untitled1.ztr");

    // Something in the way of the new copy: the write fails.
    ASSERT_TRUE(QDir().mkpath(inBackup(".Backup-new of Untitled1.ztr")));
    CurrentDocument->Application = "third";
    ticks(3);
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u) << "reported once, not at every copy";
    EXPECT_EQ(sandbox.boxes->shown[0].title, BackupCopies::FailureTitle);
    // The box names the copy that could not be written, not the file it is staged in.
    EXPECT_NE(sandbox.boxes->shown[0].text.find(ToAnsi(inBackup("Backup1 of Untitled1.ztr")) + ": "), std::string::npos);
    EXPECT_EQ(sandbox.boxes->shown[0].text.find(".Backup-new"), std::string::npos);
    EXPECT_EQ(content("Backup1 of Untitled1.ztr"), newest);
    EXPECT_EQ(content("Backup2 of Untitled1.ztr"), older);
    EXPECT_FALSE(exists("Backup3 of Untitled1.ztr"));
    EXPECT_TRUE(backup.tmrBackup->isActive());
    EXPECT_TRUE(CurrentDocument->Application == "third") << "the document is untouched";

    // Once the way is clear the chain moves on; a later failure is reported again.
    QDir().rmdir(inBackup(".Backup-new of Untitled1.ztr"));
    ticks(1);
    EXPECT_TRUE(content("Backup1 of Untitled1.ztr").contains("third"));
    EXPECT_EQ(content("Backup2 of Untitled1.ztr"), newest);
    QDir().mkpath(inBackup(".Backup-new of Untitled1.ztr"));
    ticks(1);
    EXPECT_EQ(sandbox.boxes->shown.size(), 2u);
}

// The failure box says the earlier copies are kept only when this chain has some: not for a first copy,
// not for the first copy of a new name (the copies of the old name are another chain's), not when the
// folder cannot be made.
TEST_F(BackupCopiesTest, TheFailureBoxSaysTheEarlierCopiesAreKeptOnlyWhenThereAreSome)
{
    setting("Interval", "1");
    const std::string kept = "The earlier backup copies are kept.";
    struct Case {
        const char* what;
        std::function<void(BackupCopies& window)> before;  // after the preparation, before the failing copy
        bool earlierKept;
    };
    auto blockStaging = [&](const QString& base) { ASSERT_TRUE(QDir().mkpath(inBackup(".Backup-new of " + base))); };
    auto copies = [](BackupCopies& window, int count) {
        for (int copy = 0; copy < count; ++copy)
            window.tmrBackup_Timer();
    };
    const std::vector<Case> cases = {
        {"the first copy", [&](BackupCopies&) { blockStaging("Untitled1.ztr"); }, false},
        {"a later copy",
         [&](BackupCopies& window) {
             copies(window, 2);
             blockStaging("Untitled1.ztr");
         },
         true},
        {"the first copy after a Save As",
         [&](BackupCopies& window) {
             copies(window, 2);
             CurrentFilePath = sandbox.path("docs/Press.ztr").toStdString();
             window.DocumentSavedAs();
             blockStaging("Press.ztr");
         },
         false},
        {"the folder cannot be made",
         [&](BackupCopies& window) {
             copies(window, 1);
             QDir(backupDir).removeRecursively();
             test::WriteTextFile(backupDir, "a file where the folder would go");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(backupDir);
        QDir(backupDir).removeRecursively();
        sandbox.boxes->shown.clear();
        CurrentFilePath.clear();
        BackupCopies window;
        window.setCaptionSource([] { return std::string("Untitled1"); });
        window.Prepare();
        c.before(window);
        window.tmrBackup_Timer();
        ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
        const MsgBoxRequest& box = sandbox.boxes->shown[0];
        EXPECT_EQ(box.title, BackupCopies::FailureTitle);
        EXPECT_EQ(box.text.find(kept) != std::string::npos, c.earlierKept) << box.text;
        window.WindowClosed();
    }
    QFile::remove(backupDir);
}

// A box that names a copy, its folder or a document names it as it is on disk, in any script: the box of
// kept copies, the failure box, and the File Not Found box of a kept copy whose folder went away. A name
// in Latin letters stays right in the box's Windows-1252 text as well.
TEST_F(BackupCopiesTest, BoxesNameCopiesAsTheyAreOnDisk)
{
    setting("Interval", "1");
    struct Case {
        const char* what;
        std::function<void(BackupCopies& window, const QString& name)> run;  // shows the box, naming a copy of name
        std::string title;
        std::function<QString(const QString& name)> named;  // what the box names
    };
    const std::vector<Case> cases = {
        {"the box of kept copies",
         [&](BackupCopies& window, const QString& name) {
             {
                 CurrentFilePath = ToPath(sandbox.path("docs/") + name);
                 BackupCopies ended;
                 ended.Prepare();
                 ended.tmrBackup_Timer();
             }  // the program ends
             CurrentFilePath.clear();
             window.Prepare();
         },
         BackupCopies::KeptTitle, [&](const QString& name) { return "    Backup1 of " + name + "\r\n"; }},
        {"the failure box",
         [&](BackupCopies& window, const QString& name) {
             CurrentFilePath = ToPath(sandbox.path("docs/") + name);
             window.Prepare();
             ASSERT_TRUE(QDir().mkpath(inBackup(".Backup-new of " + name)));
             window.tmrBackup_Timer();
         },
         BackupCopies::FailureTitle, [&](const QString& name) { return inBackup("Backup1 of " + name) + ": "; }},
        {"File Not Found for a kept copy whose folder is gone",
         [&](BackupCopies&, const QString& name) {
             CurrentFilePath = ToPath(inBackup("Kept 1/Backup1 of " + name));
             CheckFileLocation(CurrentFilePath);
         },
         "File Not Found", [&](const QString& name) { return inBackup("Kept 1/Backup1 of " + name) + "\r\n"; }},
    };
    for (const QString& name : {QStringLiteral("日本語.ztr"), QStringLiteral("Café.ztr")}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + name.toStdString());
            QDir(backupDir).removeRecursively();
            sandbox.boxes->shown.clear();
            BackupCopies window;
            c.run(window, name);
            window.WindowClosed();
            ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
            const MsgBoxRequest& box = sandbox.boxes->shown[0];
            EXPECT_EQ(box.title, c.title);
            EXPECT_TRUE(box.shownText().contains(c.named(name))) << box.shownText().toStdString();
            if (name.startsWith(QStringLiteral("Caf"))) {
                EXPECT_NE(box.text.find(ToAnsi(c.named(name))), std::string::npos) << box.text;
            }
        }
    }
}

// An end found at a window's first copy: the copy is written and the timer runs again before the box of
// kept copies shows. While the box stands the window's copies go on, and another window's first copy
// finds the end dealt with: no second box for it.
TEST_F(BackupCopiesTest, CopiesGoOnWhileTheBoxOfAnEndFoundAtAFirstCopyStands)
{
    setting("Interval", "1");
    const std::string other = sandbox.path("docs/Other.ztr").toStdString();
    CurrentFilePath = other;
    backup.Prepare();
    BackupCopies secondWindow;
    secondWindow.Prepare();
    {
        CurrentFilePath = sandbox.path("docs/Press.ztr").toStdString();
        BackupCopies ended;
        ended.Prepare();
        CurrentDocument->Application = "lost work";
        ended.tmrBackup_Timer();
    }  // the program that had Press.ztr open ends
    CurrentFilePath = other;
    CurrentDocument->Application = "typed before the box";

    bool timerRunsUnderTheBox = false;
    QByteArray copyAtTheBox;
    int boxesOpen = 0;
    sandbox.boxes->onShow = [&](const MsgBoxRequest&) {
        if (boxesOpen++ != 0)
            return;  // a box shown under the first one
        timerRunsUnderTheBox = backup.tmrBackup->isActive();
        copyAtTheBox = content("Backup1 of Other.ztr");
        CurrentDocument->Application = "typed under the box";
        backup.tmrBackup_Timer();        // the window's next tick, under its box
        secondWindow.tmrBackup_Timer();  // the other window's first copy
    };
    backup.tmrBackup_Timer();
    sandbox.boxes->onShow = nullptr;

    ASSERT_EQ(sandbox.boxes->shown.size(), 1u) << "one box for one end";
    EXPECT_EQ(sandbox.boxes->shown[0].title, BackupCopies::KeptTitle);
    EXPECT_TRUE(timerRunsUnderTheBox);
    EXPECT_TRUE(copyAtTheBox.contains("typed before the box"));
    EXPECT_TRUE(content("Backup1 of Other.ztr").contains("typed under the box"));
    EXPECT_TRUE(content("Backup2 of Other.ztr").contains("typed before the box"));
    EXPECT_TRUE(content("Backup1 of Other (2).ztr").contains("typed under the box")) << "the other window's copy";
    EXPECT_TRUE(content("Kept 1/Backup1 of Press.ztr").contains("lost work"));
    EXPECT_TRUE(backup.tmrBackup->isActive());
    secondWindow.WindowClosed();
    backup.WindowClosed();
}

// A temporary file of a copy cut short goes with its chain: the chain's next copy removes its own, the
// open that purges the copies removes every one. A temporary file that a save is writing stays, and so
// does one that holds a whole copy (the newest copy of a program that ended without its marker).
TEST_F(BackupCopiesTest, TemporaryFilesOfCopiesCutShortGoWithTheirChain)
{
    setting("Interval", "1");
    CurrentFilePath = sandbox.path("docs/Press.ztr").toStdString();
    backup.Prepare();
    makeCutShortTemp("Press.ztr");
    makeCutShortTemp("Other.ztr");
    ticks(1);
    EXPECT_FALSE(exists(saveTempOf("Press.ztr"))) << "the chain's own goes with its next copy";
    EXPECT_TRUE(exists(saveTempOf("Other.ztr"))) << "another chain's stays";

    makeCutShortTemp("Press.ztr");
    makeFile(saveTempOf("Whole.ztr"), QByteArray::fromStdString(CurrentDocument->FileText()));
    makeCutShortTemp("Written.ztr");
    LockHeldElsewhere save(inBackup(saveTempOf("Written.ztr")));  // a save writing it right now
    ASSERT_TRUE(save.held());
    backup.WindowClosed();
    CurrentFilePath = sandbox.path("docs/Third.ztr").toStdString();
    BackupCopies next;
    next.Prepare();
    EXPECT_TRUE(sandbox.boxes->shown.empty());
    EXPECT_EQ(folder(), (QStringList{saveTempOf("Whole.ztr"), saveTempOf("Written.ztr")}));
    next.WindowClosed();
}

// The program ends while Press.ztr is open (its window never closes normally): the next open keeps its
// copies, whatever it opens, and names them once in a box; after that the purge is as before.
TEST_F(BackupCopiesTest, CopiesOfADocumentLeftOpenAreKeptByTheNextOpenWhichNamesThemOnce)
{
    setting("Interval", "1");
    struct Next {
        const char* what;
        std::string path;  // "" for a new document
    };
    const std::vector<Next> cases = {
        {"the same document", sandbox.path("docs/Press.ztr").toStdString()},
        {"another document", sandbox.path("docs/Other.ztr").toStdString()},
        {"a new document", ""},
    };
    for (const Next& next : cases) {
        SCOPED_TRACE(next.what);
        QDir(backupDir).removeRecursively();
        sandbox.boxes->shown.clear();
        makeFile("Backup1 of Earlier.ztr");  // purged when Press.ztr opened
        {
            CurrentFilePath = sandbox.path("docs/Press.ztr").toStdString();
            BackupCopies window;
            window.Prepare();
            for (int copy = 0; copy < 11; ++copy)  // copies 1 to 5, and copy 10 left from a larger setting
                window.tmrBackup_Timer();
            makeFile("Backup10 of Press.ztr");
            EXPECT_EQ(markers().size(), 1u);
        }  // ends without WindowClosed, as when the program is killed
        const QStringList left = folder();
        ASSERT_EQ(left.size(), 6);

        CurrentFilePath = next.path;
        backup.Prepare();
        EXPECT_TRUE(folder().isEmpty()) << "every copy moved out of the chain's way";
        EXPECT_EQ(kept("Kept 1"), left);
        ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
        const MsgBoxRequest& box = sandbox.boxes->shown[0];
        EXPECT_EQ(box.title, BackupCopies::KeptTitle);
        EXPECT_EQ(box.icon(), MsgExclamation);
        EXPECT_EQ(box.buttons(), MsgOkOnly);
        EXPECT_EQ(box.text, "Backup copies were kept because the program ended with a document open:\r\n\r\n" +
                                ToAnsi(backupDir) +
                                "/Kept 1\r\n"
                                "    Backup1 of Press.ztr\r\n    Backup2 of Press.ztr\r\n    Backup3 of Press.ztr\r\n"
                                "    Backup4 of Press.ztr\r\n    Backup5 of Press.ztr\r\n    Backup10 of Press.ztr\r\n\r\n"
                                "To keep the work of a copy: close this document, open the copy with File Open\r\n"
                                "and save it with Save As under a name outside the backup folder.\r\n\r\n"
                                "The copies stay until a document that is not a backup copy is opened after\r\n"
                                "this one is closed. Opening a backup copy deletes none.");
        EXPECT_EQ(markers().size(), 1u) << "only the marker of the window now open";
        EXPECT_TRUE(backup.tmrBackup->isActive());

        // This window closes normally: the next open, this same document again as much as any other,
        // purges every copy and says nothing, as the box warned.
        backup.WindowClosed();
        EXPECT_TRUE(markers().isEmpty());
        CurrentFilePath = next.path;
        BackupCopies again;
        again.Prepare();
        EXPECT_TRUE(folder().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(inBackup("Kept 1")));
        EXPECT_EQ(sandbox.boxes->shown.size(), 1u);
        again.WindowClosed();
    }
}

TEST_F(BackupCopiesTest, ABackupCopyOpenedAfterTheEndLeavesTheMarkerForTheNextOpen)
{
    makeFile("Backup1 of Press.ztr");
    makeFile("Backup2 of Press.ztr");
    {
        CurrentFilePath = sandbox.path("docs/Press.ztr").toStdString();
        BackupCopies window;
        window.Prepare();
    }
    makeFile("Backup1 of Press.ztr");
    makeFile("Backup2 of Press.ztr");
    const QStringList left = markers();
    ASSERT_EQ(left.size(), 1);

    // Opening a copy purges nothing anyway: its box is the only one, the marker stays.
    CurrentFilePath = inBackup("Backup1 of Press.ztr").toStdString();
    backup.Prepare();
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes->shown[0].title, "Backup File Load");
    EXPECT_TRUE(markers().contains(left.front()));
    EXPECT_EQ(markers().size(), 2) << "and the window's own while it is open";
    backup.WindowClosed();
    EXPECT_EQ(markers(), left);

    // The next document that would purge keeps the copies and names them.
    CurrentFilePath.clear();
    BackupCopies next;
    next.Prepare();
    ASSERT_EQ(sandbox.boxes->shown.size(), 2u);
    EXPECT_EQ(sandbox.boxes->shown[1].title, BackupCopies::KeptTitle);
    EXPECT_TRUE(folder().isEmpty());
    EXPECT_EQ(kept("Kept 1"), (QStringList{"Backup1 of Press.ztr", "Backup2 of Press.ztr"}));
}

// A document left open before its first copy leaves nothing to keep: no box, the usual purge. A copy
// staged beside the chain is complete (the writer gives it its name only when it is whole): left by an
// end, it is kept as the newest copy of its document.
TEST_F(BackupCopiesTest, AMarkerWithoutCopiesShowsNothingAndThePurgeGoesOn)
{
    {
        BackupCopies window;
        window.Prepare();
    }
    backup.Prepare();
    EXPECT_TRUE(sandbox.boxes->shown.empty());
    EXPECT_TRUE(folder().isEmpty());
    EXPECT_EQ(markers().size(), 1u);
    backup.WindowClosed();

    {
        BackupCopies window;
        window.Prepare();
    }
    CurrentDocument->Application = "staged work";
    test::WriteTextFile(inBackup(".Backup-new of Untitled1.ztr"), QByteArray::fromStdString(CurrentDocument->FileText()));
    backup.Prepare();
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes->shown[0].title, BackupCopies::KeptTitle);
    EXPECT_TRUE(folder().isEmpty());
    EXPECT_EQ(kept("Kept 1"), QStringList{"Backup1 of Untitled1.ztr"});
    EXPECT_TRUE(content("Kept 1/Backup1 of Untitled1.ztr").contains("staged work"));
}

// Copies that the program's end left must outlive every copy chain that follows: the same document
// opened again (one copy kept and five), a new Untitled1 after a crashed Untitled1, two ends in a row, a
// backup folder removed while the document was open, a document named like a kept copy, an end while a
// kept copy is open, an end between the staging write and its rename (one copy kept and five), an end
// between the complete temporary file and its rename to the staging name, another program's window still
// open on the same data folder, another program's end between this open and its first copy or before its
// Save As, two programs keeping the same copies at once, and a file of the user's named "Kept 1". After
// the next open its chain writes its first copy and goes round a whole rotation; the kept copies keep
// their bytes, the box names each where it lies, and while it is up the window's own marker is there.
TEST_F(BackupCopiesTest, CopiesLeftByAnEndOutliveEveryChainThatFollows)
{
    setting("Interval", "1");  // a copy every tick
    const std::string press = sandbox.path("docs/Press.ztr").toStdString();
    const std::string pressLookalike = sandbox.path("docs/Backup1 of Press.ztr").toStdString();

    // One session that ends without a normal close: its document holds work, copies are written, and the
    // window goes without WindowClosed, as when the program is killed.
    auto session = [&](const std::string& path, const std::string& work, int copies, bool removeFolderFirst = false) {
        CurrentFilePath = path;
        auto window = std::make_unique<BackupCopies>();
        window->setCaptionSource([] { return std::string("Untitled1"); });
        window->Prepare();
        if (removeFolderFirst)
            QDir(backupDir).removeRecursively();
        CurrentDocument->Application = work;
        for (int copy = 0; copy < copies; ++copy)
            window->tmrBackup_Timer();
        return window;
    };
    auto endedSession = [&](const std::string& path, const std::string& work, int copies,
                            bool removeFolderFirst = false) { session(path, work, copies, removeFolderFirst); };
    // Another program's window, open until the case ends it.
    std::unique_ptr<BackupCopies> programOne;
    // The newest copy written whole under its staging name, the end coming before its rename.
    auto staged = [&](const QString& base, const std::string& work) {
        CurrentDocument->Application = work;
        test::WriteTextFile(inBackup(".Backup-new of " + base), QByteArray::fromStdString(CurrentDocument->FileText()));
    };
    // The temporary file the writer makes for the staged copy of a document, as the end left it.
    auto saveTemp = [](const QString& base) {
        return FromPath(SaveTempStem(ToPath(".Backup-new of " + base), 255)) + QStringLiteral("0000abcd");
    };
    const std::string elsewhere = sandbox.path("elsewhere/Press.ztr").toStdString();
    // Another copy of the program whose window stays open: its lock is held by another process.
    std::unique_ptr<LockHeldElsewhere> otherProgram;

    struct Case {
        const char* what;
        const char* files;
        std::function<void()> ended;  // the sessions that ended
        std::string nextPath;         // what the next open opens ("" for File New)
        // Each kept copy, as "<folder>/<name>", with the work it must hold; the box names them.
        std::vector<std::pair<QString, std::string>> keptCopies;
        // Files that no box names and that stay as they are.
        std::vector<std::pair<QString, std::string>> alone = {};
        QString chain = {};  // the name the next session's copies carry, when not its document's
        std::function<void()> afterOpen = {};  // what comes between the next open and its first copy
    };
    const std::vector<Case> cases = {
        {"the same document reopened, one copy kept", "1",
         [&] { endedSession(press, "lost work", 3); }, press,
         {{"Kept 1/Backup1 of Press.ztr", "lost work"}}},
        {"the same document reopened, five copies kept", "5",
         [&] { endedSession(press, "lost work", 2); }, press,
         {{"Kept 1/Backup1 of Press.ztr", "lost work"}, {"Kept 1/Backup2 of Press.ztr", "lost work"}}},
        {"File New after a crashed Untitled1", "5",
         [&] { endedSession("", "lost untitled work", 1); }, "",
         {{"Kept 1/Backup1 of Untitled1.ztr", "lost untitled work"}}},
        {"two ends in a row before any normal close", "2",
         [&] {
             endedSession(press, "first end", 1);
             endedSession(press, "second end", 1);  // its open keeps the first end's copies
             sandbox.boxes->shown.clear();
         },
         press,
         {{"Kept 1/Backup1 of Press.ztr", "first end"}, {"Kept 2/Backup1 of Press.ztr", "second end"}}},
        {"the folder removed, then made again by a copy", "5",
         [&] { endedSession(press, "lost work", 1, true); }, press,
         {{"Kept 1/Backup1 of Press.ztr", "lost work"}}},
        {"a document named like a kept copy", "1",
         [&] { endedSession(press, "lost work", 1); }, pressLookalike,
         {{"Kept 1/Backup1 of Press.ztr", "lost work"}}},
        {"an end while a kept copy is open", "5",
         [&] {
             endedSession(press, "lost work", 1);
             {
                 CurrentFilePath = press;  // keeps the copies in Kept 1 and closes normally
                 BackupCopies reopened;
                 reopened.Prepare();
                 reopened.WindowClosed();
             }
             CurrentFilePath = ToPath(inBackup("Kept 1/Backup1 of Press.ztr"));
             BackupCopies showsTheCopy;
             showsTheCopy.Prepare();
             BackupEnabled = 1;
             sandbox.boxes->shown.clear();
         },  // ends without WindowClosed while the copy is open
         press,
         {{"Kept 1/Backup1 of Press.ztr", "lost work"}}},
        {"an end while the box of an opened kept copy is up", "5",
         [&] {
             endedSession(press, "lost work", 1);
             {
                 CurrentFilePath = press;
                 BackupCopies reopened;
                 reopened.Prepare();
                 reopened.WindowClosed();
             }
             // The end leaves the folder as it is while the box is up: markers made after it are none.
             QStringList markersWhileTheBoxIsUp;
             sandbox.boxes->onShow = [&](const MsgBoxRequest&) { markersWhileTheBoxIsUp = markers(); };
             CurrentFilePath = ToPath(inBackup("Kept 1/Backup1 of Press.ztr"));
             {
                 BackupCopies showsTheCopy;
                 showsTheCopy.Prepare();
             }
             sandbox.boxes->onShow = nullptr;
             for (const QString& marker : markers())
                 if (!markersWhileTheBoxIsUp.contains(marker))
                     QFile::remove(inBackup(marker));
             BackupEnabled = 1;
             sandbox.boxes->shown.clear();
         },
         press,
         {{"Kept 1/Backup1 of Press.ztr", "lost work"}}},
        {"an end between the staging write and its rename, one copy kept", "1",
         [&] {
             endedSession(press, "older work", 2);
             staged("Press.ztr", "lost work");
         },
         press,
         {{"Kept 1/Backup1 of Press.ztr", "lost work"}, {"Kept 1/Backup2 of Press.ztr", "older work"}}},
        {"an end between the staging write and its rename, five copies kept, the chain half moved up", "5",
         [&] {
             endedSession(press, "older work", 2);
             QDir(backupDir).rename("Backup2 of Press.ztr", "Backup3 of Press.ztr");
             QDir(backupDir).rename("Backup1 of Press.ztr", "Backup2 of Press.ztr");
             staged("Press.ztr", "lost work");
         },
         press,
         {{"Kept 1/Backup1 of Press.ztr", "lost work"},
          {"Kept 1/Backup3 of Press.ztr", "older work"},
          {"Kept 1/Backup4 of Press.ztr", "older work"}}},
        {"another program's window open on the same document, its lock held by another process", "1",
         [&] {
             endedSession(press, "lost work", 1);
             CurrentFilePath = press;
             QString marker;
             {
                 BackupCopies other;
                 other.Prepare();  // keeps the copies of the end in Kept 1
                 CurrentDocument->Application = "the other program's work";
                 other.tmrBackup_Timer();
                 marker = markers().front();
             }
             otherProgram = std::make_unique<LockHeldElsewhere>(inBackup(marker));
             ASSERT_TRUE(otherProgram->held());
             sandbox.boxes->shown.clear();
         },
         press, {},
         {{"Kept 1/Backup1 of Press.ztr", "lost work"}, {"Backup1 of Press.ztr", "the other program's work"}},
         "Press (2).ztr"},
        {"an end between the complete temporary file and its rename to the staging name", "5",
         [&] {
             endedSession(press, "older work", 2);
             CurrentDocument->Application = "lost work";
             test::WriteTextFile(inBackup(saveTemp("Press.ztr")), QByteArray::fromStdString(CurrentDocument->FileText()));
             // Another document's temporary file, cut short: no copy, left as it is.
             const std::string text = CurrentDocument->FileText();
             test::WriteTextFile(inBackup(saveTemp("Other.ztr")), QByteArray::fromStdString(text.substr(0, text.size() / 2)));
         },
         press,
         {{"Kept 1/Backup1 of Press.ztr", "lost work"},
          {"Kept 1/Backup2 of Press.ztr", "older work"},
          {"Kept 1/Backup3 of Press.ztr", "older work"}},
         {{saveTemp("Other.ztr"), std::string(VersionLine)}}},
        {"another program's end between this open and its first copy", "1",
         [&] { programOne = session(press, "lost work", 1); }, elsewhere,
         {{"Kept 1/Backup1 of Press.ztr", "lost work"}}, {}, {},
         [&] { programOne.reset(); }},
        {"another program's end before this one's Save As", "1",
         [&] { programOne = session(press, "lost work", 1); }, sandbox.path("elsewhere/Other.ztr").toStdString(),
         {{"Kept 1/Backup1 of Press.ztr", "lost work"}},
         {{"Backup1 of Other.ztr", "the next session"}},
         "Press.ztr",
         [&] {
             backup.tmrBackup_Timer();  // its first copy, while the other program's window is open
             programOne.reset();
             CurrentFilePath = elsewhere;
             backup.DocumentSavedAs();
         }},
        {"two programs keeping the same copies at once", "5",
         [&] {
             endedSession(press, "lost work", 2);
             // The other program keeps them just after this one found them.
             BackupCopies::BeforeKeptCopiesMove = [&] {
                 BackupCopies::BeforeKeptCopiesMove = nullptr;
                 const std::string next = CurrentFilePath;
                 CurrentFilePath = sandbox.path("elsewhere/Other.ztr").toStdString();
                 BackupCopies other;
                 other.Prepare();
                 other.WindowClosed();
                 CurrentFilePath = next;
                 sandbox.boxes->shown.clear();  // its box is on its own screen
             };
         },
         press,
         {{"Kept 1/Backup1 of Press.ztr", "lost work"}, {"Kept 1/Backup2 of Press.ztr", "lost work"}}},
        {"a file of the user's named Kept 1", "5",
         [&] {
             test::WriteTextFile(inBackup("Kept 1"), "the user's file");
             endedSession(press, "lost work", 1);
         },
         press,
         {{"Kept 2/Backup1 of Press.ztr", "lost work"}},
         {{"Kept 1", "the user's file"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        otherProgram.reset();
        programOne.reset();
        QDir(backupDir).removeRecursively();
        sandbox.boxes->shown.clear();
        setting("Files", c.files);
        c.ended();

        CurrentFilePath = c.nextPath;
        CurrentDocument->Application = "the next session";
        const std::size_t boxes = c.keptCopies.empty() ? 0u : 1u;
        QStringList markersAtTheBox;
        sandbox.boxes->onShow = [&](const MsgBoxRequest&) { markersAtTheBox = markers(); };
        backup.Prepare();
        if (c.afterOpen)
            c.afterOpen();
        // The first copy of the next session.
        backup.tmrBackup_Timer();
        sandbox.boxes->onShow = nullptr;
        BackupCopies::BeforeKeptCopiesMove = nullptr;
        ASSERT_EQ(sandbox.boxes->shown.size(), boxes);
        const std::string text = boxes ? sandbox.boxes->shown[0].text : std::string();
        if (boxes) {
            EXPECT_EQ(sandbox.boxes->shown[0].title, BackupCopies::KeptTitle);
            // Made before the markers of the end went: no moment without an end or an open window.
            ASSERT_EQ(markers().size(), otherProgram ? 2 : 1) << "the end's markers went";
            for (const QString& marker : markers())
                EXPECT_TRUE(markersAtTheBox.contains(marker)) << marker.toStdString();
        }
        std::map<QString, QByteArray> keptBytes;
        for (const auto& [copy, work] : c.keptCopies) {
            const QFileInfo where(inBackup(copy));
            EXPECT_NE(text.find(ToAnsi(where.absolutePath()) + "\r\n"), std::string::npos) << text;
            EXPECT_NE(text.find("    " + ToAnsi(where.fileName()) + "\r\n"), std::string::npos) << text;
            EXPECT_EQ(text.find("Auto-Backup"), std::string::npos) << "copies stay on";
            keptBytes[copy] = content(copy);
            EXPECT_TRUE(keptBytes[copy].contains(QByteArray::fromStdString(work))) << copy.toStdString();
        }
        for (const auto& [file, work] : c.alone) {
            EXPECT_EQ(text.find(ToAnsi(QFileInfo(file).fileName())), std::string::npos) << text;
            keptBytes[file] = content(file);
            EXPECT_TRUE(keptBytes[file].contains(QByteArray::fromStdString(work))) << file.toStdString();
        }

        // The first copy of the next session, then a whole rotation and more.
        const QString chain = !c.chain.isEmpty() ? c.chain
                                                 : QFileInfo(FromPath(c.nextPath.empty() ? "Untitled1.ztr" : c.nextPath)).fileName();
        EXPECT_TRUE(content("Backup1 of " + chain).contains("the next session"));
        for (int copy = 0; copy < BackupCopies::MaxCopies + 1; ++copy)
            backup.tmrBackup_Timer();
        for (const auto& [copy, bytes] : keptBytes)
            EXPECT_EQ(content(copy), bytes) << copy.toStdString();
        EXPECT_TRUE(sandbox.boxes->shown.size() == boxes) << "no failure box";
        if (c.keptCopies.empty())
            continue;

        // A kept copy opens as a backup copy: its own box, no copy written, nothing purged.
        backup.WindowClosed();
        const QString first = c.keptCopies.front().first;
        CurrentFilePath = ToPath(inBackup(first));
        BackupCopies opened;
        opened.Prepare();
        ASSERT_EQ(sandbox.boxes->shown.size(), 2u);
        EXPECT_EQ(sandbox.boxes->shown[1].title, "Backup File Load");
        BackupEnabled = 1;  // as a later document's preparation reads it again
        for (const auto& [copy, bytes] : keptBytes)
            EXPECT_EQ(content(copy), bytes) << copy.toStdString();
    }
    backup.WindowClosed();
}

// Another copy of the program on the same data folder (another session, another machine sharing the
// home folder; here an object whose marker lock stands for it) has Press.ztr open. Its window is no end:
// opens in this program leave its copies and its marker alone and show no box, and this program's copies
// of a document of the same name go on under a name of their own. Once it ends abnormally, the next open
// keeps its copies.
TEST_F(BackupCopiesTest, AnotherProgramsOpenWindowIsNoEndUntilItEnds)
{
    setting("Interval", "1");
    setting("Files", "2");
    const std::string press = sandbox.path("docs/Press.ztr").toStdString();
    CurrentFilePath = press;
    auto first = std::make_unique<BackupCopies>();
    first->Prepare();
    CurrentDocument->Application = "the first program's work";
    first->tmrBackup_Timer();
    first->tmrBackup_Timer();
    const QStringList firstsCopies = folder();
    ASSERT_EQ(firstsCopies, (QStringList{"Backup1 of Press.ztr", "Backup2 of Press.ztr"}));
    const QString firstsMarker = markers().front();

    for (const std::string& path : {sandbox.path("docs/Other.ztr").toStdString(), press}) {
        SCOPED_TRACE(path);
        CurrentFilePath = path;
        CurrentDocument->Application = "the second program's work";
        backup.Prepare();
        EXPECT_TRUE(sandbox.boxes->shown.empty());
        EXPECT_TRUE(markers().contains(firstsMarker));
        EXPECT_EQ(markers().size(), 2);
        for (int copy = 0; copy < 3; ++copy)
            backup.tmrBackup_Timer();
        for (const QString& copy : firstsCopies)
            EXPECT_TRUE(content(copy).contains("the first program's work")) << copy.toStdString();
        backup.WindowClosed();  // a normal close: the open after it still purges nothing of the first's
    }
    EXPECT_TRUE(exists("Backup1 of Press (2).ztr"));
    EXPECT_TRUE(exists("Backup1 of Other.ztr"));

    first.reset();  // the first program ends abnormally
    CurrentFilePath = press;
    backup.Prepare();
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes->shown[0].title, BackupCopies::KeptTitle);
    for (const QString& copy : firstsCopies)
        EXPECT_TRUE(content("Kept 1/" + copy).contains("the first program's work")) << copy.toStdString();
    EXPECT_EQ(markers().size(), 1) << "only this window's own";
    backup.WindowClosed();
}

// A window that shows a backup copy writes no copies but leaves its marker while it is open. Saved in the
// backup folder it still shows a copy; saved under a name outside it, it starts its own copies as any
// document does, and leaves the copies it came from as they are.
TEST_F(BackupCopiesTest, ABackupCopySavedOutsideTheBackupFolderStartsItsOwnCopies)
{
    setting("Interval", "1");
    makeFile("Backup1 of Press.ztr", "the copy opened");
    makeFile("Backup2 of Press.ztr", "an older copy");
    CurrentFilePath = inBackup("Backup1 of Press.ztr").toStdString();
    backup.Prepare();
    EXPECT_EQ(markers().size(), 1);
    ticks(3);
    EXPECT_EQ(folder(), (QStringList{"Backup1 of Press.ztr", "Backup2 of Press.ztr"}));

    CurrentFilePath = inBackup("Backup7 of Press.ztr").toStdString();
    backup.DocumentSavedAs();
    EXPECT_EQ(BackupFileLoaded, -1);
    EXPECT_FALSE(backup.tmrBackup->isActive());

    CurrentFilePath = sandbox.path("docs/Recovered.ztr").toStdString();
    CurrentDocument->Application = "recovered";
    backup.DocumentSavedAs();
    EXPECT_EQ(BackupFileLoaded, 0);
    EXPECT_EQ(BackupEnabled, 1);
    EXPECT_TRUE(backup.tmrBackup->isActive());
    EXPECT_EQ(backup.tmrBackup->interval(), Intervals().backupFirstMs);
    ticks(2);
    EXPECT_TRUE(content("Backup1 of Recovered.ztr").contains("recovered"));
    EXPECT_TRUE(exists("Backup2 of Recovered.ztr"));
    EXPECT_EQ(content("Backup1 of Press.ztr"), "the copy opened");
    EXPECT_EQ(content("Backup2 of Press.ztr"), "an older copy");
    EXPECT_EQ(markers().size(), 1);
    backup.WindowClosed();
    EXPECT_TRUE(markers().isEmpty());
}

// Another program reads a window's marker for the names its copies carry. A new name goes to a new file,
// locked, which then replaces the marker in one step: a reader sees the old list or the new one whole,
// never an emptied or half written one, and never the marker unlocked.
TEST_F(BackupCopiesTest, TheMarkersListOfNamesIsReplacedWholeNeverRewrittenInPlace)
{
    setting("Interval", "1");
    CurrentFilePath = sandbox.path("docs/Press.ztr").toStdString();
    backup.Prepare();
    ticks(1);
    ASSERT_EQ(markers().size(), 1);
    const QString marker = markers().front();
    QFile reader(inBackup(marker));  // another program that opened the marker just before the change
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));

    CurrentFilePath = sandbox.path("docs/Recovered.ztr").toStdString();
    backup.DocumentSavedAs();
    ticks(1);
    EXPECT_EQ(reader.readAll(), "Press.ztr\n") << "the list it opened, whole";
    EXPECT_EQ(markers(), QStringList{marker});
    QFile now(inBackup(marker));
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll(), "Press.ztr\nRecovered.ztr\n");
    EXPECT_NE(::flock(now.handle(), LOCK_EX | LOCK_NB), 0) << "locked before it took the name";
    EXPECT_EQ(folder(), (QStringList{"Backup1 of Press.ztr", "Backup1 of Recovered.ztr"})) << "nothing else left";
    backup.WindowClosed();
    EXPECT_TRUE(markers().isEmpty());
}

// No copy before the window's marker names its chain: neither while the list of names cannot be written (a
// full disk as the chain takes its name) nor while the marker itself cannot be made. Another program would
// take the same name for its copies, and after an end nothing would tell these copies from those of a
// window closed normally. One box says so; the copy comes at the first tick that can write the list, not an
// interval later.
TEST_F(BackupCopiesTest, NoCopyUntilTheMarkerNamesItsChain)
{
    struct Case {
        const char* what;
        bool markerMade;  // only the new lists are blocked, not the marker of the window's preparation
    };
    for (const Case& c : {Case{"the list cannot be written", true}, Case{"the marker cannot be made", false}}) {
        SCOPED_TRACE(c.what);
        QDir(backupDir).removeRecursively();
        sandbox.boxes->shown.clear();
        // A window's files beside the markers take the next numbers after a probe's marker.
        QString probeMarker;
        {
            BackupCopies probe;
            probe.Prepare();
            ASSERT_EQ(markers().size(), 1);
            probeMarker = markers().front();
            probe.WindowClosed();
        }
        const QStringList blocks = blockMarkerFiles(probeMarker, c.markerMade ? 2 : 1, 30);

        BackupCopies window;
        window.setCaptionSource([] { return std::string("Untitled1"); });
        window.Prepare();
        ASSERT_EQ(markers().size(), c.markerMade ? 1 : 0);
        for (int tick = 1; tick <= 7; ++tick)  // the copy is due at the fifth
            window.tmrBackup_Timer();
        EXPECT_FALSE(exists("Backup1 of Untitled1.ztr"));
        EXPECT_TRUE(folder().isEmpty()) << "no copy, staged or whole";
        if (c.markerMade) {
            EXPECT_EQ(content(markers().front()), QByteArray()) << "the list as the preparation wrote it";
        } else {
            EXPECT_TRUE(markers().isEmpty());
        }
        ASSERT_EQ(sandbox.boxes->titles(), std::vector<std::string>{BackupCopies::FailureTitle});
        EXPECT_NE(sandbox.boxes->shown[0].text.find(ToAnsi(inBackup("Backup1 of Untitled1.ztr")) +
                                                     ": the backup folder is full or not writable"),
                  std::string::npos)
            << sandbox.boxes->shown[0].text;
        EXPECT_TRUE(window.tmrBackup->isActive());

        for (const QString& block : blocks)
            QDir().rmdir(block);
        window.tmrBackup_Timer();
        EXPECT_TRUE(exists("Backup1 of Untitled1.ztr")) << "at the next tick";
        ASSERT_EQ(markers().size(), 1);
        EXPECT_EQ(content(markers().front()), QByteArray("Untitled1.ztr\n"));
        EXPECT_EQ(sandbox.boxes->shown.size(), 1u);
        window.WindowClosed();
    }
}

// A name chosen while it could not be listed is no one's: another program that lists it meanwhile keeps it,
// and this window's copies take the next free name once its own list can be written.
TEST_F(BackupCopiesTest, ANameThatCouldNotBeListedIsChosenAgain)
{
    setting("Interval", "1");
    backup.Prepare();
    ASSERT_EQ(markers().size(), 1);
    const QString own = markers().front();
    const QStringList blocks = blockMarkerFiles(own, 1, 20);
    ticks(1);
    EXPECT_FALSE(exists("Backup1 of Untitled1.ztr"));

    // Another program's window, open, lists the same name and writes its copy.
    makeFile(".Open document 1.1", "Untitled1.ztr\n");
    LockHeldElsewhere other(inBackup(".Open document 1.1"));
    ASSERT_TRUE(other.held());
    makeFile("Backup1 of Untitled1.ztr", "the other program's copy");

    for (const QString& block : blocks)
        QDir().rmdir(block);
    ticks(1);
    EXPECT_EQ(content("Backup1 of Untitled1.ztr"), "the other program's copy");
    EXPECT_TRUE(exists("Backup1 of Untitled1 (2).ztr"));
    EXPECT_EQ(content(own), QByteArray("Untitled1 (2).ztr\n"));
    backup.WindowClosed();
}

// The marker is there whenever the open document has a copy: written again by a copy that finds it gone.
TEST_F(BackupCopiesTest, ACopyWritesTheMarkerAgainWhenItIsGone)
{
    setting("Interval", "1");
    backup.Prepare();
    ASSERT_EQ(markers().size(), 1);
    const QString marker = markers().front();
    QFile::remove(inBackup(marker));
    backup.tmrBackup_Timer();
    EXPECT_EQ(markers(), QStringList{marker});
    QDir(backupDir).removeRecursively();
    backup.tmrBackup_Timer();
    EXPECT_EQ(markers(), QStringList{marker});
    EXPECT_TRUE(exists("Backup1 of Untitled1.ztr"));
    backup.WindowClosed();
    EXPECT_TRUE(markers().isEmpty());
}

// A copy that cannot be moved out of the chain's way stays where it is, is named where it lies, and the
// window writes no copy that could rotate it away.
TEST_F(BackupCopiesTest, AKeptCopyThatCannotMoveStopsThisWindowsCopies)
{
    setting("Interval", "1");
    {
        CurrentFilePath = sandbox.path("docs/Press.ztr").toStdString();
        BackupCopies window;
        window.Prepare();
        window.tmrBackup_Timer();
    }
    const QByteArray work = content("Backup1 of Press.ztr");
    // Every name a kept-copies folder could take is a file of the user's.
    for (int number = 1; number <= 1000; ++number)
        test::WriteTextFile(inBackup(QStringLiteral("Kept %1").arg(number)), "a file where the folder would go");
    backup.Prepare();
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_NE(sandbox.boxes->shown[0].text.find(ToAnsi(backupDir) + "\r\n    Backup1 of Press.ztr\r\n"),
              std::string::npos);
    EXPECT_NE(sandbox.boxes->shown[0].text.find("Auto-Backup will be disabled while this document is open."),
              std::string::npos);
    for (int copy = 0; copy < 12; ++copy)
        backup.tmrBackup_Timer();
    EXPECT_EQ(content("Backup1 of Press.ztr"), work);
    EXPECT_FALSE(exists("Backup2 of Press.ztr"));
}

} // namespace
} // namespace km391

namespace km391 {
namespace {

TEST_F(BackupCopiesTest, RunsOnTheWindowsOwnTimerAndTickCount)
{
    QTimer windowTimer;
    std::int16_t windowTicks = 3;  // the window's load puts 0 there before the preparation
    BackupCopies copies(nullptr, &windowTimer, &windowTicks);
    copies.setCaptionSource([] { return std::string("Untitled4"); });
    EXPECT_EQ(copies.tmrBackup, &windowTimer);
    copies.Prepare();
    EXPECT_EQ(windowTicks, 0);
    EXPECT_TRUE(windowTimer.isActive());
    EXPECT_EQ(windowTimer.interval(), Intervals().backupFirstMs);
    for (int i = 0; i < 4; ++i)
        copies.tmrBackup_Timer();
    EXPECT_EQ(windowTicks, 4);
    copies.tmrBackup_Timer();
    EXPECT_EQ(windowTicks, 0);
    EXPECT_TRUE(exists("Backup1 of Untitled4.ztr"));
    EXPECT_EQ(windowTimer.interval(), Intervals().backupTickMs);
}

} // namespace
} // namespace km391
