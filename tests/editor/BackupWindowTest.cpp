// The timed backup copies as the document window runs them: New, Open and Save As through the menus,
// the window's own timer.
#include "editor/BackupCopies.h"
#include "editor/DocumentWindowFixture.h"
#include "editor/GeneralPage.h"
#include "editor/MessagesScreensPage.h"
#include "editor/ParameterSetsPage.h"
#include "editor/SummaryInfoPage.h"
#include "hsc/frmHSCMainCnt.h"
#include "messages/MessagesScreensTab.h"
#include "platform/Timing.h"
#include "widgets/DocumentFiles.h"
#include "widgets/FlexGrid.h"

#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Recovered.ztr"); }, 5000));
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup2 of Press.ztr"); }, 5000));
        Window()->tmrBackup->stop();

        mdi.reset();  // the program ends with the window open
        ResetProgramState();
        mdi = std::make_unique<frmMDI>();
        Start();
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup2 of " + QFileInfo(FromPath(next)).fileName()); }, 5000));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, 5000));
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
             ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of B.ztr"); }, 5000));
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
             ASSERT_TRUE(QTest::qWaitFor([&] { return !Boxes().empty(); }, 5000));
         },
         BackupCopies::KeptTitle, QStringLiteral("A.ztr")},
        {"the save question",
         [&] {
             New();
             ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, 5000));
             Answer(MsgResult::Cancel);
             Close();
         },
         "Warning", QStringLiteral("Untitled1.ztr")},
        {"the box of a copy that could not be written",
         [&] {
             ASSERT_TRUE(QDir().mkpath(inBackup(".Backup-new of Untitled1.ztr")));
             New();
             ASSERT_TRUE(QTest::qWaitFor([&] { return !Boxes().empty(); }, 5000));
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
                5000);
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

    // Opened from the backup folder, a file under such a name is no backup copy (no ".ztr"), yet its Save in
    // place is refused as well.
    makeCopy("Backup plan.txt");
    const std::string plan = ToAnsi(inBackup("Backup plan.txt"));
    const std::string opened = ReadRaw(plan);
    Open(plan);
    ASSERT_TRUE(WindowOpen());
    ASSERT_EQ(BackupFileLoaded, 0);
    TypeInto(Window()->pageSummary->txtSummary[0], QStringLiteral("my work"));
    sandbox.boxes->shown.clear();
    const std::size_t dialogs = Dialogs().size();
    Save();
    EXPECT_EQ(Dialogs().size(), dialogs);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("The name Backup plan.txt in the backup folder is kept"), std::string::npos);
    EXPECT_EQ(ReadRaw(plan), opened);
}

// Each copy holds the value being typed in an entry field not yet left, as the field would store it, when
// the field accepts it as it stands; the document keeps its value, and the field its text, caret and
// selection. A value refused (out of range) or unfinished (emptied) leaves the last accepted one in the
// copy, with no box. The Bit On box, which stores its text as the focus leaves it, counts the same way.
TEST_F(BackupWindow, ACopyHoldsTheValueBeingTypedWithoutTouchingTheField)
{
    sandbox.memory->save("KM391_Config", "Backup", "Interval", "1");
    const ShortTicks shortTicks;
    struct Case {
        const char* what;
        int tab;
        std::function<QLineEdit*()> field;
        QString typed;
        std::function<void(c3318m200&)> inTheCopy;  // what the copy holds beside the document
        bool altAlone = false;  // the focus waits at the menu bar (Alt) while the copy is written
    };
    const auto general = [this] { return Window()->pageGeneral; };
    std::unique_ptr<frmHSCMainCnt> mainCounter;  // an HSC dialog over the window, as its button opens it
    const auto countScale = [&] {
        mainCounter = std::make_unique<frmHSCMainCnt>(*CurrentDocument, Window());
        mainCounter->show();
        QApplication::setActiveWindow(mainCounter.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(mainCounter.get()));
        return mainCounter->txtCntScale;
    };
    const std::vector<Case> cases = {
        {"a password", frm3318m200::TabGeneral, [&] { return general()->txtPassword; }, QStringLiteral("55"),
         [](c3318m200& d) { d.Password = "000055"; }},
        {"an address", frm3318m200::TabGeneral, [&] { return general()->txtRTUAddr; }, QStringLiteral("12"),
         [](c3318m200& d) { d.RS485RTUAddr = "012"; }},
        {"an address out of range", frm3318m200::TabGeneral, [&] { return general()->txtRTUAddr; },
         QStringLiteral("300"), [](c3318m200&) {}},
        {"a password emptied", frm3318m200::TabGeneral, [&] { return general()->txtPassword; }, QString(),
         [](c3318m200&) {}},
        {"the Bit On box", frm3318m200::TabMessages,
         [this] { return Window()->pageMessages->messages->txtBitMsg[0]; }, QStringLiteral("YES"),
         [](c3318m200& d) { d.BitOnMsg = "YES"; }},
        {"the Bit On box, Alt alone", frm3318m200::TabMessages,
         [this] { return Window()->pageMessages->messages->txtBitMsg[0]; }, QStringLiteral("YES"),
         [](c3318m200& d) { d.BitOnMsg = "YES"; }, true},
        {"a password, Alt alone", frm3318m200::TabGeneral, [&] { return general()->txtPassword; }, QStringLiteral("55"),
         [](c3318m200& d) { d.Password = "000055"; }, true},
        {"the Main Counter dialog's count scale", frm3318m200::TabHSC, countScale, QStringLiteral("2"),
         [](c3318m200& d) { d.CountScale = "200000"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        New();
        ASSERT_TRUE(WindowOpen());
        ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, 5000));
        QTabBar* tabs = Window()->sstDocTabs->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.tab).center());
        QLineEdit* field = c.field();
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClick(field, Qt::Key_Delete);  // the click selected the whole text
        QTest::keyClicks(field, c.typed);
        ASSERT_EQ(field->text(), c.typed);
        const auto before = std::make_shared<c3318m200>(*CurrentDocument);
        c3318m200 expected = *CurrentDocument;
        c.inTheCopy(expected);
        if (c.altAlone) {
            QTest::keyClick(field, Qt::Key_Alt);
            ASSERT_EQ(QApplication::focusWidget(), mdi->menuBar());
        }

        QFile::remove(inBackup("Backup1 of Untitled1.ztr"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, 5000));
        if (c.altAlone)
            QTest::keyClick(mdi->menuBar(), Qt::Key_Escape);
        EXPECT_TRUE(ReadRaw(ToAnsi(inBackup("Backup1 of Untitled1.ztr"))) == expected.FileText());
        EXPECT_TRUE(*CurrentDocument == *before) << "the document keeps the value last stored";
        EXPECT_TRUE(field->hasFocus());
        EXPECT_EQ(field->text(), c.typed);
        EXPECT_EQ(field->cursorPosition(), c.typed.size());
        EXPECT_FALSE(field->hasSelectedText());
        EXPECT_TRUE(Boxes().empty());

        Window()->tmrBackup->stop();
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(field, QStringLiteral("1"));  // a value the close takes
        mainCounter.reset();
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, 5000));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists("Backup1 of Untitled1.ztr"); }, 5000));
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
