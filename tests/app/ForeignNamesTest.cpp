// File names in any language: a path keeps the file system's own bytes (UTF-8) from the dialog, the
// recent list or the command line to every file call, and is shown as the name it is.
#include "editor/DocumentWindowFixture.h"
#include "app/Saving.h"

#include <QDir>
#include <QFileInfo>

namespace km391 {
namespace {

class ForeignNames : public test::DocumentWindowFixture {
protected:
    // Umlaut, sharp s, blanks and an ampersand, in the folder and in the name.
    const QString folder = QString::fromUtf8("Dokumente für Größe & Maß");
    const QString name = QString::fromUtf8("Prüfung Linie 4 & ß.ztr");

    std::string path() const { return PathIn(folder, name); }
    QString fullName() const { return sandbox.path(folder + QChar('/') + name); }
    QString backupDir() const { return sandbox.dataHome() + QStringLiteral("/KM391/Docs/Backup"); }
    void writeFile(const std::string& at, const std::string& application)
    {
        auto document = FactoryDocument();
        document->Application = application;
        WriteRaw(at, document->FileText());
    }
};

TEST_F(ForeignNames, SaveAsWritesTheNameAsSpelledAndTheWindowClosesWithoutAPrompt)
{
    New();
    SaveAs(path());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(CurrentFilePath, path());
    EXPECT_EQ(CurrentFilePath, std::string(fullName().toUtf8().constData()));
    EXPECT_EQ(QDir(sandbox.path(folder)).entryList(QDir::Files), QStringList{name});
    EXPECT_EQ(Window()->windowTitle(), FileCaption(path()));
    EXPECT_TRUE(Window()->windowTitle().endsWith(QChar('/') + name + QChar(')'))) << Window()->windowTitle().toStdString();

    // Unchanged and where it was: no question.
    Close();
    EXPECT_TRUE(Boxes().empty()) << Boxes().front().text;
    EXPECT_FALSE(DocumentOpen());

    // Changed: the question is about the change, not about a file gone.
    Open(path());
    ASSERT_TRUE(WindowOpen());
    CurrentDocument->Application = "edited";
    Answer(MsgResult::No);
    Close();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().front().text.rfind("Data has changed.", 0), 0u) << Boxes().front().text;
}

TEST_F(ForeignNames, AnExistingFileOpensFromTheDialog)
{
    const std::string existing = PathIn(folder, QString::fromUtf8("Größe.ztr"));
    writeFile(existing, "Groesse");
    Open(existing);
    ASSERT_TRUE(WindowOpen());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(CurrentDocument->Application, "Groesse");
}

TEST_F(ForeignNames, BackupCopiesCarryTheName)
{
    New();
    SaveAs(path());
    const QString copy = backupDir() + QStringLiteral("/Backup1 of ") + name;
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(copy); }, test::HangLimitMs));
    EXPECT_EQ(ReadRaw(ToPath(copy)), CurrentDocument->FileText());
}

class ForeignNamesAtStartUp : public ForeignNames {
protected:
    ForeignNamesAtStartUp() { startInSetUp = false; }
};

// Opened once, the file heads the recent list; at the next start its menu item shows the name and
// reopens the file.
TEST_F(ForeignNamesAtStartUp, TheRecentListShowsTheNameAndReopensTheFile)
{
    writeFile(path(), "recent");
    Start();
    Open(path());
    ASSERT_TRUE(WindowOpen());
    Close();
    ASSERT_TRUE(Boxes().empty());
    EXPECT_EQ(mdi->RecentFileList().Last(), path());

    // The next start.
    mdi.reset();
    ResetProgramState();
    mdi = std::make_unique<frmMDI>();
    Start();
    ASSERT_TRUE(mdi->mnuItemsRecent[1]->isVisible());
    // Shown whole, the ampersand as itself and not as an access key.
    QString shown = FromPath(path());
    shown.replace(QChar('&'), QStringLiteral("&&"));
    EXPECT_EQ(mdi->mnuItemsRecent[1]->text(), shown);

    mdi->mnuItemsRecent[1]->trigger();
    ASSERT_TRUE(WindowOpen());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(CurrentFilePath, path());
    EXPECT_EQ(CurrentDocument->Application, "recent");
}

TEST_F(ForeignNamesAtStartUp, TheFileNamedOnTheCommandLineOpens)
{
    writeFile(path(), "from the command line");
    Start({QStringLiteral("ostrane"), fullName()});
    ASSERT_TRUE(WindowOpen());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(CurrentDocument->Application, "from the command line");
    EXPECT_EQ(CurrentFilePath, path());
    EXPECT_EQ(mdi->RecentFileList().Last(), path());
}

} // namespace
} // namespace km391
