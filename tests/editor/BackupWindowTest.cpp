// The timed backup copies as the document window runs them: New, Open and Save As through the menus,
// the window's own timer.
#include "editor/BackupCopies.h"
#include "editor/DocumentWindowFixture.h"
#include "editor/GeneralPage.h"
#include "editor/MessagesScreensPage.h"
#include "editor/ParameterSetsPage.h"
#include "editor/SummaryInfoPage.h"
#include "hsc/frmHSCMainCnt.h"
#include "hsc/frmHSCMainPresets.h"
#include "hsc/frmHSCOutputs.h"
#include "hsc/frmHSCRate.h"
#include "ladder/ElementPanels.h"
#include "ladder/LDFuncPanel.h"
#include "ladder/LadderTabSupport.h"
#include "messages/MessagesScreensTab.h"
#include "platform/Printers.h"
#include "platform/Timing.h"
#include "report/PrintSurface.h"
#include "widgets/DocumentFiles.h"
#include "widgets/FlexGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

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
        QDir().mkpath(QFileInfo(inBackup(name)).absolutePath());
        WriteRaw(ToAnsi(inBackup(name)), FactoryDocument()->FileText());
    }
    void TearDown() override
    {
        hscDialog.reset();
        DocumentWindowFixture::TearDown();
    }
    // An HSC dialog of the document over its window, shown and active, as its button opens it.
    template <class Dialog>
    Dialog& OpenOver()
    {
        auto* made = new Dialog(*CurrentDocument, Window());
        hscDialog.reset(made);
        EXPECT_TRUE(test::ShowActive(made));
        return *made;
    }
    std::unique_ptr<HscDialog> hscDialog;

    // What every open window shows, window by window: each line edit's text, caret and selection, each
    // list's entry, each grid's cells, each button's caption and state, each label, and the focus.
    static QStringList ShownInEveryWindow()
    {
        QWidgetList windows = QApplication::topLevelWidgets();
        windows.removeIf([](const QWidget* window) { return !window->isVisible(); });
        std::sort(windows.begin(), windows.end(), [](const QWidget* a, const QWidget* b) {
            return std::make_pair(QString::fromLatin1(a->metaObject()->className()), a->windowTitle()) <
                   std::make_pair(QString::fromLatin1(b->metaObject()->className()), b->windowTitle());
        });
        QStringList shown;
        const auto name = [](const QObject* object) {
            return QString::fromLatin1(object->metaObject()->className()) + QChar(' ') + object->objectName();
        };
        for (const QWidget* window : windows) {
            shown << QStringLiteral("window ") + name(window) + QChar(' ') + window->windowTitle();
            for (const QLineEdit* box : window->findChildren<QLineEdit*>())
                shown << QStringLiteral("%1 \"%2\" caret %3 selected %4+%5")
                             .arg(name(box), box->text())
                             .arg(box->cursorPosition())
                             .arg(box->selectionStart())
                             .arg(box->selectedText().size());
            for (const QComboBox* list : window->findChildren<QComboBox*>())
                shown << QStringLiteral("%1 %2 \"%3\"").arg(name(list)).arg(list->currentIndex()).arg(list->currentText());
            for (const FlexGrid* grid : window->findChildren<FlexGrid*>())
                for (int row = 0; row < grid->rows(); ++row)
                    for (int col = 0; col < grid->cols(); ++col)
                        shown << QStringLiteral("%1 (%2,%3) \"%4\"").arg(name(grid)).arg(row).arg(col).arg(grid->textMatrix(row, col));
            for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
                shown << QStringLiteral("%1 \"%2\" %3 %4")
                             .arg(name(button), button->text())
                             .arg(button->isEnabled() ? "on" : "off")
                             .arg(button->isChecked() ? "checked" : "");
            for (const QLabel* label : window->findChildren<QLabel*>())
                shown << QStringLiteral("%1 \"%2\"").arg(name(label), label->text());
        }
        const QWidget* focus = QApplication::focusWidget();
        shown << QStringLiteral("focus ") + (focus != nullptr ? name(focus) : QStringLiteral("none"));
        return shown;
    }

    // The program ends with the document window open, as when the process is killed, and starts again.
    void EndWithTheWindowOpen()
    {
        mdi.reset();
        ResetProgramState();
        mdi = std::make_unique<frmMDI>();
        Start();
    }

    // Ticks of a few milliseconds for the window's timer, while the object lives.
    struct ShortTicks {
        ShortTicks()
        {
            TimerIntervals fast;
            fast.backupFirstMs = 20;
            fast.backupTickMs = 50;
            SetIntervals(fast);
        }
        ~ShortTicks() { ResetIntervals(); }
        ShortTicks(const ShortTicks&) = delete;
        ShortTicks& operator=(const ShortTicks&) = delete;
    };
};

TEST_F(BackupWindow, ANewDocumentIsCopiedOnTheWindowsTimerAndTheChainGrows)
{
    New();
    ASSERT_TRUE(WindowOpen());
    EXPECT_TRUE(Window()->tmrBackup->isActive());
    EXPECT_EQ(Window()->tmrBackup->interval(), Intervals().backupFirstMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, test::HangLimitMs));
    EXPECT_EQ(Window()->tmrBackup->interval(), Intervals().backupTickMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup2 of Untitled1.ztr"); }, test::HangLimitMs));
    EXPECT_EQ(ReadRaw(ToAnsi(inBackup("Backup1 of Untitled1.ztr"))), CurrentDocument->FileText());
}

TEST_F(BackupWindow, SavedUnderANameTheNextCopiesCarryThatName)
{
    sandbox.memory->save("KM391_Config", "Backup", "Interval", "1");
    New();
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, test::HangLimitMs));
    SaveAs(FilePath("Press.ztr"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Press.ztr"); }, test::HangLimitMs));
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
    // Copies are off for this window, not only its timer: ticks enough for a copy, each handled by the window
    // before the spy counts it, write nothing.
    QSignalSpy ticks(Window()->tmrBackup, &QTimer::timeout);
    Window()->tmrBackup->start(Intervals().backupFirstMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() > BackupInterval; }, test::HangLimitMs));
    Window()->tmrBackup->stop();
    EXPECT_EQ(folder(), (QStringList{"Backup1 of Press.ztr", "Backup2 of Press.ztr"}));
    // No copies, but the sign of an open window: an end now is an end like any other.
    EXPECT_EQ(QDir(backupDir()).entryList({".Open document *"}, QDir::Files | QDir::Hidden).size(), 1);

    Close();
    New();
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(BackupFileLoaded, 0);
    EXPECT_FALSE(exists("Backup1 of Press.ztr"));
    EXPECT_FALSE(exists("Backup2 of Press.ztr"));
}

// Saved under a name outside the backup folder, an opened backup copy is a document like any other: its
// copies start; the copy it came from stays as it is.
TEST_F(BackupWindow, ABackupCopySavedOutsideTheBackupFolderIsBackedUp)
{
    sandbox.memory->save("KM391_Config", "Backup", "Interval", "1");
    makeCopy("Backup1 of Press.ztr");
    Open(ToAnsi(inBackup("Backup1 of Press.ztr")));
    ASSERT_TRUE(WindowOpen());
    EXPECT_FALSE(Window()->tmrBackup->isActive());
    TypeInto(Window()->pageSummary->txtSummary[0], QStringLiteral("recovered work"));
    SaveAs(FilePath("Recovered.ztr"));
    EXPECT_EQ(BackupFileLoaded, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Recovered.ztr"); }, test::HangLimitMs));
    EXPECT_TRUE(QByteArray::fromStdString(ReadRaw(ToAnsi(inBackup("Backup1 of Recovered.ztr")))).contains("recovered work"));
    EXPECT_EQ(ReadRaw(ToAnsi(inBackup("Backup1 of Press.ztr"))), FactoryDocument()->FileText());
}

// The program ends while a document is open (simulated: the main window and the document window go
// without closing, as when the process is killed, and the program starts again). The next open, of the
// same document or another, keeps the copies and names them in one box; once its window has closed
// normally, the open after it purges them.
TEST_F(BackupWindow, CopiesOfAWindowThatNeverClosedAreKeptAndNamedByTheNextOpen)
{
    sandbox.memory->save("KM391_Config", "Backup", "Interval", "1");
    const std::string press = FilePath("Press.ztr");
    const std::string other = FilePath("Other.ztr");
    WriteRaw(press, FactoryDocument()->FileText());
    WriteRaw(other, FactoryDocument()->FileText());
    for (const std::string& next : {press, other}) {
        SCOPED_TRACE(next);
        QDir(backupDir()).removeRecursively();
        Open(press);
        ASSERT_TRUE(WindowOpen());
        TypeInto(Window()->pageSummary->txtSummary[0], QStringLiteral("unsaved work"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup2 of Press.ztr"); }, test::HangLimitMs));
        Window()->tmrBackup->stop();

        EndWithTheWindowOpen();
        const std::size_t boxesBefore = Boxes().size();
        Open(next);
        ASSERT_TRUE(WindowOpen());
        ASSERT_EQ(Boxes().size(), boxesBefore + 1);
        EXPECT_EQ(Boxes().back().title, BackupCopies::KeptTitle);
        EXPECT_NE(Boxes().back().text.find(ToAnsi(backupDir()) + "/Kept 1\r\n    Backup1 of Press.ztr\r\n"
                                                                 "    Backup2 of Press.ztr\r\n"),
                  std::string::npos);
        const QByteArray work = QByteArray::fromStdString(ReadRaw(ToAnsi(inBackup("Kept 1/Backup1 of Press.ztr"))));
        EXPECT_TRUE(work.contains("unsaved work"));
        // The reopened document's own copies go round their chain past the kept ones.
        ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup2 of " + QFileInfo(FromPath(next)).fileName()); }, test::HangLimitMs));
        Window()->tmrBackup->stop();
        EXPECT_EQ(QByteArray::fromStdString(ReadRaw(ToAnsi(inBackup("Kept 1/Backup1 of Press.ztr")))), work);
        EXPECT_TRUE(exists("Kept 1/Backup2 of Press.ztr"));

        Close();
        ASSERT_FALSE(DocumentOpen());
        New();
        ASSERT_TRUE(WindowOpen());
        EXPECT_FALSE(exists("Backup1 of Press.ztr"));
        EXPECT_FALSE(exists("Kept 1"));
        EXPECT_EQ(Boxes().size(), boxesBefore + 1) << "the box comes once";
        Answer(MsgResult::No);  // the new document is not saved
        Close();
        ASSERT_FALSE(DocumentOpen());
    }
}

// Copies of a document closed normally, saved or not, are purged by the next open, as they always were.
TEST_F(BackupWindow, AfterANormalCloseTheNextOpenPurgesWithoutABox)
{
    sandbox.memory->save("KM391_Config", "Backup", "Interval", "1");
    New();
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, test::HangLimitMs));
    Answer(MsgResult::No);
    Close();
    ASSERT_FALSE(DocumentOpen());
    const std::size_t boxesBefore = Boxes().size();
    New();
    ASSERT_TRUE(WindowOpen());
    EXPECT_FALSE(exists("Backup1 of Untitled1.ztr"));
    EXPECT_EQ(Boxes().size(), boxesBefore);
}

// The backup folder cannot be made (a file stands in its place): no copy, no marker, and the document
// opens and closes all the same.
TEST_F(BackupWindow, ADocumentOpensWhenTheBackupFolderCannotBeMade)
{
    sandbox.memory->save("KM391_Config", "Backup", "Interval", "30");  // no copy is due while the test runs
    test::WriteTextFile(backupDir(), "not a folder");
    const std::string path = FilePath("Press.ztr");
    WriteRaw(path, FactoryDocument()->FileText());
    Open(path);
    ASSERT_TRUE(WindowOpen());
    EXPECT_TRUE(Boxes().empty());
    Close();
    EXPECT_FALSE(DocumentOpen());
    EXPECT_TRUE(QFileInfo(backupDir()).isFile());
}

// Copies go on under every box: the box of kept copies that an end found at the first copy after a Save
// As brings (as when another program that had A.ztr open was killed meanwhile), the close prompt's save
// question, and the box of a copy that could not be written. While each stands, the window's timer runs
// and what was typed last reaches copy 1.
TEST_F(BackupWindow, CopiesGoOnUnderEveryBox)
{
    sandbox.memory->save("KM391_Config", "Backup", "Interval", "1");
    const ShortTicks shortTicks;
    const std::string b = FilePath("B.ztr");
    WriteRaw(b, FactoryDocument()->FileText());
    const std::string a = PathIn(QStringLiteral("elsewhere"), QStringLiteral("A.ztr"));
    struct Case {
        const char* what;
        std::function<void()> run;  // brings the box
        std::string title;
        QString chain;  // the name the copies carry under the box
    };
    const std::vector<Case> cases = {
        {"the box of kept copies",
         [&] {
             Open(b);
             ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of B.ztr"); }, test::HangLimitMs));
             {
                 // Another program with A.ztr open: a copy, then it is killed.
                 const std::string shown = CurrentFilePath;
                 CurrentFilePath = ToPath(sandbox.path(QStringLiteral("A.ztr")));
                 BackupCopies otherProgram;
                 otherProgram.Prepare();
                 otherProgram.tmrBackup_Timer();
                 CurrentFilePath = shown;
             }
             ASSERT_TRUE(exists("Backup1 of A.ztr"));
             SaveAs(a);
             ASSERT_TRUE(QTest::qWaitFor([&] { return !Boxes().empty(); }, test::HangLimitMs));
         },
         BackupCopies::KeptTitle, QStringLiteral("A.ztr")},
        {"the save question",
         [&] {
             New();
             ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, test::HangLimitMs));
             Answer(MsgResult::Cancel);
             Close();
         },
         "Warning", QStringLiteral("Untitled1.ztr")},
        {"the box of a copy that could not be written",
         [&] {
             ASSERT_TRUE(QDir().mkpath(inBackup(".Backup-new of Untitled1.ztr")));
             New();
             ASSERT_TRUE(QTest::qWaitFor([&] { return !Boxes().empty(); }, test::HangLimitMs));
         },
         BackupCopies::FailureTitle, QStringLiteral("Untitled1.ztr")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sandbox.boxes->shown.clear();
        UntitledCount = 0;
        bool timerRuns = false;
        bool copied = false;
        sandbox.boxes->onShow = [&](const MsgBoxRequest& box) {
            if (box.title != c.title || timerRuns || copied)
                return;
            QDir().rmdir(inBackup(".Backup-new of Untitled1.ztr"));  // the way is clear again
            timerRuns = Window()->tmrBackup->isActive();
            CurrentDocument->Application = "typed under the box";
            copied = QTest::qWaitFor(
                [&] {
                    return QByteArray::fromStdString(ReadRaw(ToPath(inBackup("Backup1 of " + c.chain))))
                        .contains("typed under the box");
                },
                test::HangLimitMs);
        };
        c.run();
        sandbox.boxes->onShow = nullptr;
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().front().title, c.title);
        EXPECT_EQ(Boxes().size(), 1u);
        EXPECT_TRUE(timerRuns);
        EXPECT_TRUE(copied);
        ASSERT_TRUE(WindowOpen());
        Answer(MsgResult::No);
        Close();
        ASSERT_FALSE(DocumentOpen());
    }
}

// A copy kept after an end, opened, edited and saved, by Ctrl+S or by Yes to the save question as it closes:
// the save is a Save As in the documents folder under the document's own name, so the file saved outlives
// the purge of the next open, and the kept copy is left as it was until then.
TEST_F(BackupWindow, AKeptCopySavedOutlivesThePurgeOfTheNextOpen)
{
    const std::string b = FilePath("B.ztr");
    WriteRaw(b, FactoryDocument()->FileText());
    const std::string saved = DocsPath() + "/A.ztr";
    struct Case {
        const char* what;
        std::function<void()> save;
    };
    const std::vector<Case> cases = {
        {"Ctrl+S",
         [&] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
             EXPECT_EQ(CurrentFilePath, saved);
             Close();
         }},
        {"Yes to the save question",
         [&] {
             Answer(MsgResult::Yes);
             Close();
             ASSERT_FALSE(Boxes().empty());
             EXPECT_EQ(Boxes().back().text, "Data has changed.\rDo you want to save file?");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(FromPath(saved));
        makeCopy("Kept 1/Backup1 of A.ztr");
        Open(ToAnsi(inBackup("Kept 1/Backup1 of A.ztr")));
        ASSERT_TRUE(WindowOpen());
        ASSERT_EQ(BackupFileLoaded, -1);
        QLineEdit* application = Window()->pageSummary->txtSummary[0];
        QTest::mouseClick(application, Qt::LeftButton, {}, application->rect().center());
        QTest::keyClicks(application, QStringLiteral("recovered work"));

        const std::size_t dialogsBefore = Dialogs().size();
        ChooseFile(saved);  // the user takes the name proposed
        c.save();
        ASSERT_EQ(Dialogs().size(), dialogsBefore + 1);
        EXPECT_TRUE(Dialogs().back().saving);
        EXPECT_EQ(Dialogs().back().request.initialFolder, DocsPath() + "/");
        EXPECT_EQ(Dialogs().back().request.fileName, saved);
        EXPECT_TRUE(Dialogs().back().request.flags & OfnOverwritePrompt);
        ASSERT_FALSE(DocumentOpen());
        EXPECT_EQ(ReadRaw(ToAnsi(inBackup("Kept 1/Backup1 of A.ztr"))), FactoryDocument()->FileText());

        Open(b);
        ASSERT_TRUE(WindowOpen());
        EXPECT_FALSE(exists("Kept 1")) << "the purge ran";
        EXPECT_NE(ReadRaw(saved).find("\"recovered work\""), std::string::npos);
        Close();
        ASSERT_FALSE(DocumentOpen());
    }
}

// A save never takes a name the program's clean-up takes, in the backup folder or a kept-copies folder: a box
// says so and names the folder, nothing is written, and the document keeps its name and its changes. A file
// saved under any other name there is still there, as saved, after the next open. The same holds for the
// Save of a document opened from there under such a name (written there by another program).
TEST_F(BackupWindow, ASaveUnderANameTheCleanUpTakesIsRefusedAnyOtherStays)
{
    struct Case {
        QString name;  // in the backup folder ("./": relative to it, the current folder)
        const char* refusedIn;  // the folder the box names; nullptr: saved
    };
    const std::vector<Case> cases = {
        {"Backup plan.txt", "in the backup folder"},
        {".Backup-new of Mine.ztr", "in the backup folder"},
        {"Backup2 of Mine.ztr ", "in the backup folder"},
        {"Backup1 of Mine.ztr", "in the backup folder"},
        {"./Backup plan.txt", "in the backup folder"},
        {"Kept 2/Backup plan.txt", "in the folder Kept 2 of the backup folder"},
        {"Kept 2/Backup3 of Mine.ZTR", "in the folder Kept 2 of the backup folder"},
        {"backup1 of a.ztr", nullptr},
        {"./backup1 of a.ztr", nullptr},
        {"Kept 2/backup1 of a.ztr", nullptr},
        {"Kept 2/.Open document 1.1", nullptr},
    };
    const QString current = QDir::currentPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        New();
        ASSERT_TRUE(WindowOpen());
        QDir().mkpath(inBackup("Kept 2"));
        QDir::setCurrent(backupDir());
        TypeInto(Window()->pageSummary->txtSummary[0], QStringLiteral("my work"));
        sandbox.boxes->shown.clear();
        const std::string before = CurrentFilePath;
        const std::string path = ToAnsi(c.name.startsWith(QStringLiteral("./")) ? c.name : inBackup(c.name));
        SaveAs(path);
        if (c.refusedIn != nullptr) {
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_NE(Boxes()[0].text.find(std::string(c.refusedIn) + " is kept for the program's backup copies"),
                      std::string::npos)
                << Boxes()[0].text;
            EXPECT_EQ(CurrentFilePath, before);
            Answer(MsgResult::No);  // the save question as the window closes
        } else {
            EXPECT_TRUE(Boxes().empty());
            EXPECT_EQ(CurrentFilePath, path);
        }
        EXPECT_TRUE(CurrentDocument->Application == "my work");
        Close();
        ASSERT_FALSE(DocumentOpen());
        QDir::setCurrent(current);
        const std::string saved = ReadRaw(ToAnsi(inBackup(c.name)));
        New();  // the next open: an end's copies kept, or the purge
        ASSERT_TRUE(WindowOpen());
        if (c.refusedIn != nullptr) {
            EXPECT_TRUE(saved.empty()) << "nothing written";
            EXPECT_FALSE(exists(c.name));
        } else {
            EXPECT_NE(saved.find("\"my work\""), std::string::npos);
            EXPECT_EQ(ReadRaw(ToAnsi(inBackup(c.name))), saved);
            QFile::remove(inBackup(c.name));
        }
        Answer(MsgResult::No);
        Close();
        ASSERT_FALSE(DocumentOpen());
        UntitledCount = 0;
    }

    // Opened from the backup folder, a file under a name the purge deletes is a copy, whatever its ending: its
    // Save is a Save As in the documents folder.
    makeCopy("Backup plan.txt");
    Open(ToAnsi(inBackup("Backup plan.txt")));
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(BackupFileLoaded, -1);
    std::size_t dialogs = Dialogs().size();
    CancelDialog();
    Save();
    ASSERT_EQ(Dialogs().size(), dialogs + 1);
    EXPECT_EQ(Dialogs().back().request.fileName, DocsPath() + "/Backup plan.txt");
    Close();
    ASSERT_FALSE(DocumentOpen());

    // One under a name of the program's that no purge takes (a marker being written) is no copy, yet its Save in
    // place is refused as well.
    makeCopy(".Opening document 9.9");
    const std::string marker = ToAnsi(inBackup(".Opening document 9.9"));
    const std::string opened = ReadRaw(marker);
    Open(marker);
    ASSERT_TRUE(WindowOpen());
    ASSERT_EQ(BackupFileLoaded, 0);
    TypeInto(Window()->pageSummary->txtSummary[0], QStringLiteral("my work"));
    sandbox.boxes->shown.clear();
    dialogs = Dialogs().size();
    Save();
    EXPECT_EQ(Dialogs().size(), dialogs);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("The name .Opening document 9.9 in the backup folder is kept"), std::string::npos);
    EXPECT_EQ(ReadRaw(marker), opened);
}

// Print to PDF follows the same rule: a report written under a name the clean-up takes would be deleted at the
// next open, so the job does not start and the box says the report was not printed; under any other name the
// report is written and stays.
TEST_F(BackupWindow, APdfUnderANameTheCleanUpTakesIsRefusedAnyOtherStays)
{
    struct Case {
        QString name;
        bool refused;
    };
    for (const Case& c : {Case{QStringLiteral("Backup report.pdf"), true}, Case{QStringLiteral("report.pdf"), false}}) {
        SCOPED_TRACE(c.name.toStdString());
        New();
        ASSERT_TRUE(WindowOpen());
        sandbox.boxes->shown.clear();
        ChooseFile(ToAnsi(inBackup(c.name)));
        std::unique_ptr<PrintSurface> job =
            Printers().startJob(PrinterSetup{QString::fromLatin1(PrintToPdfName)}, {"Untitled1"});
        if (c.refused) {
            EXPECT_EQ(job, nullptr);
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_NE(Boxes()[0].text.find("The report was not printed"), std::string::npos) << Boxes()[0].text;
        } else {
            ASSERT_NE(job, nullptr);
            job->printLine("report");
            job->endDoc();
            job.reset();
            EXPECT_TRUE(Boxes().empty());
        }
        EXPECT_EQ(exists(c.name), !c.refused);
        Answer(MsgResult::No);
        Close();
        ASSERT_FALSE(DocumentOpen());
        New();  // the next open purges
        ASSERT_TRUE(WindowOpen());
        EXPECT_EQ(exists(c.name), !c.refused);
        Answer(MsgResult::No);
        Close();
        QFile::remove(inBackup(c.name));
        UntitledCount = 0;
    }
}

// A Save As of a document and a Print to PDF refuse a name the program keeps (of a file already there, or a new
// one) in their dialog, before anything else: its box comes, with no question whether to replace the file, and
// the dialog stays open for another name, which is written (after the question, for a file already there). A
// Cancel after a refusal ends the save with nothing written and no other box.
TEST_F(BackupWindow, AKeptNameIsRefusedInTheDialogBeforeItsQuestionAndAnotherIsTaken)
{
    struct Case {
        const char* what;
        QString kept;   // in the backup folder
        bool keptExists;
        std::string other;  // a file already there
        std::string box;
        // Runs the save with the answers scripted; true when it wrote (or started writing) its file.
        std::function<bool()> save;
    };
    const std::string mine = DocsPath() + "/mine.ztr";
    const std::string report = DocsPath() + "/report.pdf";
    const auto saveAs = [this] {
        mdi->mnuFileSaveAs->trigger();
        return true;
    };
    const auto printToPdf = [] {
        std::unique_ptr<PrintSurface> job =
            Printers().startJob(PrinterSetup{QString::fromLatin1(PrintToPdfName)}, {"Untitled1"});
        if (job == nullptr)
            return false;
        job->printLine("report");
        job->endDoc();
        return true;
    };
    const std::string notSaved = "The document was not saved: save it under another name or in another folder.";
    const std::string notPrinted = "The report was not printed: save it under another name or in another folder.";
    const std::vector<Case> cases = {
        {"Save As, a copy there", "Backup1 of Mine.ztr", true, mine, notSaved, saveAs},
        {"Save As, a new name", "Backup plan.ztr", false, mine, notSaved, saveAs},
        {"Print to PDF, a file there", "Backup old.pdf", true, report, notPrinted, printToPdf},
        {"Print to PDF, a new name", "Backup report.pdf", false, report, notPrinted, printToPdf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        New();
        ASSERT_TRUE(WindowOpen());
        TypeInto(Window()->pageSummary->txtSummary[0], QStringLiteral("my work"));
        QFile::remove(inBackup(c.kept));
        if (c.keptExists)
            makeCopy(c.kept);
        const std::string keptBefore = ReadRaw(ToAnsi(inBackup(c.kept)));
        WriteRaw(c.other, "older file");
        const std::string kept = ToAnsi(inBackup(c.kept));
        const std::string refusal = "The name " + ToAnsi(c.kept) +
                                    " in the backup folder is kept for the program's backup copies, which it deletes "
                                    "in time.\r" + c.box;

        // The kept name, then another.
        sandbox.boxes->shown.clear();
        sandbox.dialogs->saveSteps.clear();
        std::vector<std::vector<std::string>> stepsAtBox;  // what the dialog had met as each box came
        sandbox.boxes->onShow = [&](const MsgBoxRequest&) { stepsAtBox.push_back(sandbox.dialogs->saveSteps); };
        const std::size_t dialogs = Dialogs().size();
        ChooseFile(kept);
        ChooseFile(c.other);
        EXPECT_TRUE(c.save());
        sandbox.boxes->onShow = nullptr;
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, refusal);
        EXPECT_EQ(Boxes()[0].title, "KM391");
        EXPECT_EQ(Boxes()[0].style, MsgOkOnly | MsgExclamation);
        EXPECT_EQ(stepsAtBox, std::vector<std::vector<std::string>>{{}}) << "the box comes first";
        EXPECT_EQ(sandbox.dialogs->saveSteps,
                  (std::vector<std::string>{"refused " + kept, "asked to replace " + c.other, "chose " + c.other}));
        EXPECT_EQ(Dialogs().size(), dialogs + 1) << "one dialog, open until a name is taken";
        EXPECT_EQ(ReadRaw(ToAnsi(inBackup(c.kept))), keptBefore);
        EXPECT_EQ(exists(c.kept), c.keptExists);
        const std::string written = ReadRaw(c.other);
        EXPECT_NE(written, "older file");
        if (c.other == mine) {
            EXPECT_NE(written.find("\"my work\""), std::string::npos);
            EXPECT_EQ(CurrentFilePath, mine);
        }

        // The kept name, then Cancel.
        sandbox.boxes->shown.clear();
        sandbox.dialogs->saveSteps.clear();
        const std::string before = CurrentFilePath;
        ChooseFile(kept);
        CancelDialog();
        const bool started = c.save();
        EXPECT_TRUE(c.other == mine || !started) << "no report job";
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, refusal);
        EXPECT_EQ(sandbox.dialogs->saveSteps, (std::vector<std::string>{"refused " + kept, "cancelled"}));
        EXPECT_EQ(ReadRaw(ToAnsi(inBackup(c.kept))), keptBefore);
        EXPECT_EQ(ReadRaw(c.other), written);
        EXPECT_EQ(CurrentFilePath, before);

        Answer(MsgResult::No);
        Close();
        ASSERT_FALSE(DocumentOpen());
        sandbox.boxes->answers.clear();
        QFile::remove(FromPath(c.other));
        UntitledCount = 0;
    }
}

// Each copy holds the value being typed in an entry field not yet left, as the field would store it when
// left, if the field accepts it as it stands; the document keeps its value. A value refused (out of range) or
// unfinished (emptied) leaves the last accepted one in the copy, with no box. Every kind of field counts: the
// tabs' fields, the Bit On box (which stores its text as the focus leaves it), a ladder function's fields, and
// the fields of the HSC dialogs over the window (those that store only once left, and those whose value a
// grid shows). Nothing any open window shows changes as the copy is written: no field, caret or selection,
// no list, no grid cell, no button, no label.
TEST_F(BackupWindow, ACopyHoldsTheValueBeingTypedAndNoWindowShowsAnythingElse)
{
    sandbox.memory->save("KM391_Config", "Backup", "Interval", "1");
    const ShortTicks shortTicks;
    struct Case {
        const char* what;
        int tab;
        std::function<QLineEdit*()> field;  // brings up what holds it
        QString typed;
        bool refused = false;   // the copy holds the document as it is
        std::function<void(c3318m200&)> inTheCopy = {};  // beside the document, where the value is plain to tell
        bool altAlone = false;  // the focus waits at the menu bar (Alt) while the copy is written
    };
    const auto general = [this] { return Window()->pageGeneral; };
    const auto bitOn = [this] { return Window()->pageMessages->messages->txtBitMsg[0]; };
    const auto ladder = [this](const char* letter, int box) {
        return [this, letter, box] {
            test::SelectElement(*Window()->pageLadder, Window()->document(), letter, "1");
            return Window()->pageLadder->panels->ldFunc->txtLDFunc[static_cast<std::size_t>(box)];
        };
    };
    const std::vector<Case> cases = {
        {"a password", frm3318m200::TabGeneral, [&] { return general()->txtPassword; }, QStringLiteral("55"), false,
         [](c3318m200& d) { d.Password = "000055"; }},
        {"an address", frm3318m200::TabGeneral, [&] { return general()->txtRTUAddr; }, QStringLiteral("12"), false,
         [](c3318m200& d) { d.RS485RTUAddr = "012"; }},
        {"an address out of range", frm3318m200::TabGeneral, [&] { return general()->txtRTUAddr; },
         QStringLiteral("300"), true},
        {"a password emptied", frm3318m200::TabGeneral, [&] { return general()->txtPassword; }, QString(), true},
        {"a password, Alt alone", frm3318m200::TabGeneral, [&] { return general()->txtPassword; }, QStringLiteral("55"),
         false, [](c3318m200& d) { d.Password = "000055"; }, true},
        {"the summary's date", frm3318m200::TabSummary, [this] { return Window()->pageSummary->txtDate; },
         QStringLiteral("12/25/07"), false, [](c3318m200& d) { d.MakeDate = "12/25/07"; }},
        {"the Bit On box", frm3318m200::TabMessages, bitOn, QStringLiteral("YES"), false,
         [](c3318m200& d) { d.BitOnMsg = "YES"; }},
        {"the Bit On box, Alt alone", frm3318m200::TabMessages, bitOn, QStringLiteral("YES"), false,
         [](c3318m200& d) { d.BitOnMsg = "YES"; }, true},
        {"a parameter value (its grid)", frm3318m200::TabParaSets, [this] { return Window()->pageParaSets->txtPS[0]; },
         QStringLiteral("7")},
        {"a counter preset", frm3318m200::TabLadder, ladder("C", 0), QStringLiteral("12")},
        {"an RTC on time", frm3318m200::TabLadder, ladder("R", 1), QStringLiteral("930")},
        {"the Main Counter dialog's count scale", frm3318m200::TabHSC,
         [this] { return OpenOver<frmHSCMainCnt>().txtCntScale; }, QStringLiteral("2"), false,
         [](c3318m200& d) { d.CountScale = "200000"; }},
        {"the Main Presets dialog's max preset", frm3318m200::TabHSC,
         [this] { return OpenOver<frmHSCMainPresets>().txtMaxPreset; }, QStringLiteral("5")},
        {"the Rate dialog's scale", frm3318m200::TabHSC, [this] { return OpenOver<frmHSCRate>().txtRate[0]; },
         QStringLiteral("2")},
        {"the Rate dialog's update", frm3318m200::TabHSC, [this] { return OpenOver<frmHSCRate>().txtRate[1]; },
         QStringLiteral("5")},
        {"the Rate dialog's zero", frm3318m200::TabHSC, [this] { return OpenOver<frmHSCRate>().txtRate[2]; },
         QStringLiteral("7")},
        {"the Output Mode dialog's control output timeout (its grid)", frm3318m200::TabHSC,
         [this] { return OpenOver<frmHSCOutputs>().txtOut[0]; }, QStringLiteral("5"), false,
         [](c3318m200& d) { d.SetOutputTime(1, "0500"); }},
        {"the Output Mode dialog's analog on value (its grid)", frm3318m200::TabHSC,
         [this] { return OpenOver<frmHSCOutputs>().txtOut[2]; }, QStringLiteral("1"), false,
         [](c3318m200& d) { d.SetAOOnValue(1, "001"); }},
        {"the Output Mode dialog's analog on value out of range", frm3318m200::TabHSC,
         [this] { return OpenOver<frmHSCOutputs>().txtOut[2]; }, QStringLiteral("101"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        New();
        ASSERT_TRUE(WindowOpen());
        CurrentDocument->RateMode = 1;      // the Rate dialog's fields take entries
        CurrentDocument->SetOutputEnab(1, 1);  // and the timeout of control output 1
        ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, test::HangLimitMs));
        QTabBar* tabs = Window()->sstDocTabs->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.tab).center());
        QLineEdit* field = c.field();
        ASSERT_TRUE(field->isVisible() && field->isEnabled());
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        ASSERT_TRUE(field->hasFocus());
        // The whole text goes (a click selects it, but not in a box the dialog gave the focus as it opened).
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, c.typed);
        ASSERT_EQ(field->text(), c.typed);
        const c3318m200 before = *CurrentDocument;
        if (c.altAlone) {
            QTest::keyClick(field, Qt::Key_Alt);
            ASSERT_EQ(QApplication::focusWidget(), mdi->menuBar());
        }
        const QStringList shown = ShownInEveryWindow();

        QFile::remove(inBackup("Backup1 of Untitled1.ztr"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, test::HangLimitMs));
        Window()->tmrBackup->stop();
        EXPECT_EQ(ShownInEveryWindow(), shown);
        const std::string copy = ReadRaw(ToAnsi(inBackup("Backup1 of Untitled1.ztr")));
        EXPECT_TRUE(*CurrentDocument == before) << "the document keeps the value last stored";
        if (c.altAlone)
            QTest::keyClick(mdi->menuBar(), Qt::Key_Escape);
        EXPECT_TRUE(field->hasFocus());
        EXPECT_EQ(field->text(), c.typed);
        EXPECT_EQ(field->cursorPosition(), c.typed.size());
        EXPECT_FALSE(field->hasSelectedText());
        EXPECT_TRUE(Boxes().empty());
        if (c.inTheCopy) {
            c3318m200 expected = before;
            c.inTheCopy(expected);
            EXPECT_TRUE(copy == expected.FileText());
        }
        if (c.refused) {
            EXPECT_TRUE(copy == before.FileText());
        } else {
            // Left, the field stores what the copy held.
            EXPECT_FALSE(copy == before.FileText());
            QTest::keyClick(field, Qt::Key_Tab);
            test::settle();  // the check of a field left runs once the focus has moved on
            EXPECT_TRUE(CurrentDocument->FileText() == copy);
            EXPECT_TRUE(Boxes().empty());
        }

        if (c.refused) {
            QTest::keyClick(field, Qt::Key_Home);
            QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClicks(field, QStringLiteral("1"));  // a value the close takes
        }
        hscDialog.reset();
        Answer(MsgResult::No);
        Close();
        ASSERT_FALSE(DocumentOpen());
        sandbox.boxes->shown.clear();
        UntitledCount = 0;
    }
}

// A parameter value being typed reaches the copy; the grid of the parameter sets and the copy buttons go on
// showing the document.
TEST_F(BackupWindow, AParameterValueBeingTypedReachesTheCopyNotTheGrid)
{
    sandbox.memory->save("KM391_Config", "Backup", "Interval", "1");
    const ShortTicks shortTicks;
    New();
    ASSERT_TRUE(WindowOpen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, test::HangLimitMs));
    QTabBar* tabs = Window()->sstDocTabs->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(frm3318m200::TabParaSets).center());
    ParameterSetsPage& sets = *Window()->pageParaSets;
    QTest::mouseClick(sets.cmdPSCopy[0], Qt::LeftButton);
    const auto buttons = [&] {
        QStringList shown;
        for (const QPushButton* button : sets.cmdPSCopy)
            shown << button->text() + (button->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
        return shown;
    };
    const QStringList buttonsBefore = buttons();
    QLineEdit* field = sets.txtPS[0];
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    ASSERT_TRUE(field->hasFocus());
    const QString cell = sets.grdPS->textMatrix(1, 1);
    const std::string stored = CurrentDocument->FileText();
    QTest::keyClicks(field, QStringLiteral("7"));

    QFile::remove(inBackup("Backup1 of Untitled1.ztr"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, test::HangLimitMs));
    Window()->tmrBackup->stop();
    EXPECT_FALSE(ReadRaw(ToAnsi(inBackup("Backup1 of Untitled1.ztr"))) == stored) << "the copy holds the 7";
    EXPECT_TRUE(CurrentDocument->FileText() == stored);
    EXPECT_EQ(sets.grdPS->textMatrix(1, 1), cell);
    EXPECT_EQ(buttons(), buttonsBefore);
    EXPECT_EQ(field->text(), QStringLiteral("7"));

    // Left, the value is stored and shows in the grid: the copy held what the document now holds.
    const std::string copied = ReadRaw(ToAnsi(inBackup("Backup1 of Untitled1.ztr")));
    QTest::keyClick(field, Qt::Key_Tab);
    test::settle();  // the check of a field left runs once the focus has moved on
    EXPECT_TRUE(CurrentDocument->FileText() == copied);
    EXPECT_NE(sets.grdPS->textMatrix(1, 1), cell);
    EXPECT_TRUE(Boxes().empty());
}

// The steps after a crash hold for a document of any name, one saved without ".ztr" too ("noext", "trail."): its
// copy opens as a copy (the "Backup File Load" box, no copies of its own), its Save offers the document's own name
// in the documents folder, the save's first copy moves the crash's copies, the opened one included, into "Kept 1"
// with a box, and the open of another document after a close deletes them.
TEST_F(BackupWindow, AfterACrashTheStepsHoldForACopyOfAnyName)
{
    sandbox.memory->save("KM391_Config", "Backup", "Interval", "1");
    const std::string other = FilePath("Other.ztr");
    WriteRaw(other, FactoryDocument()->FileText());
    for (const char* name : {"noext", "trail.", "a.b.c.ztr"}) {
        SCOPED_TRACE(name);
        const QString copy1 = QStringLiteral("Backup1 of ") + QString::fromLatin1(name);
        const QString copy2 = QStringLiteral("Backup2 of ") + QString::fromLatin1(name);
        const std::string saved = DocsPath() + "/" + name;
        QDir(backupDir()).removeRecursively();
        NewSavedDocument(saved);
        TypeInto(Window()->pageSummary->txtSummary[0], QStringLiteral("unsaved work"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return exists(copy2); }, test::HangLimitMs));
        Window()->tmrBackup->stop();

        EndWithTheWindowOpen();

        // 1. The newest copy opens as a copy.
        const std::size_t boxesBefore = Boxes().size();
        Open(ToPath(inBackup(copy1)));
        ASSERT_TRUE(WindowOpen());
        ASSERT_EQ(Boxes().size(), boxesBefore + 1);
        EXPECT_EQ(Boxes().back().title, "Backup File Load");
        EXPECT_EQ(BackupFileLoaded, -1);
        EXPECT_FALSE(Window()->tmrBackup->isActive());
        EXPECT_EQ(CurrentDocument->Application, "unsaved work");

        // 2. Ctrl+S offers the document's own name in the documents folder.
        const std::size_t dialogsBefore = Dialogs().size();
        ChooseFile(saved);
        test::KeyThroughWindow(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(Dialogs().size(), dialogsBefore + 1);
        EXPECT_TRUE(Dialogs().back().saving);
        EXPECT_EQ(Dialogs().back().request.initialFolder, DocsPath() + "/");
        EXPECT_EQ(Dialogs().back().request.fileName, saved);
        EXPECT_EQ(CurrentFilePath, saved);
        EXPECT_NE(ReadRaw(saved).find("\"unsaved work\""), std::string::npos);

        // 3. The save's first copy keeps the crash's copies, the one opened too, and names them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return exists(QStringLiteral("Kept 1/") + copy1); }, test::HangLimitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Boxes().size() == boxesBefore + 2; }, test::HangLimitMs));
        EXPECT_EQ(Boxes().back().title, BackupCopies::KeptTitle);
        EXPECT_NE(Boxes().back().text.find(ToPath(backupDir()) + "/Kept 1\r\n    " + ToPath(copy1) + "\r\n    " +
                                           ToPath(copy2) + "\r\n"),
                  std::string::npos)
            << Boxes().back().text;
        EXPECT_NE(ReadRaw(ToPath(inBackup(QStringLiteral("Kept 1/") + copy1))).find("\"unsaved work\""), std::string::npos);
        Window()->tmrBackup->stop();
        EXPECT_FALSE(exists(QStringLiteral("Backup1 of ") + copy1)) << "a copy of the copy";

        // 4. Closed, the next open of another document deletes them.
        Close();
        ASSERT_FALSE(DocumentOpen());
        Open(other);
        ASSERT_TRUE(WindowOpen());
        EXPECT_FALSE(exists(QStringLiteral("Kept 1")));
        EXPECT_EQ(Boxes().size(), boxesBefore + 2);
        Close();
        ASSERT_FALSE(DocumentOpen());
    }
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
