// Another copy of the program (on a computer sharing the folder) or another program saves into the file the open
// document came from. What the user does next asks about his own changes only ("Data has changed." when the
// document differs from what it opened or last saved), and no save writes over the other's work without "File
// Changed": the close's, Exit's and a recent file's Yes, Save As onto the same file, the prompt before a send.
// Every command is chosen in the File menu, opened with Alt+F through the main window.
#include "editor/DocumentWindowFixture.h"

#include "app/Saving.h"
#include "document/DocumentTestSupport.h"
#include "editor/SummaryInfoPage.h"
#include "platform/PathRoutines.h"
#include "widgets/DocumentFiles.h"

#include <QMenu>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km391 {
namespace {

class SavedByAnother : public test::DocumentWindowFixture {
protected:
    SavedByAnother() { startInSetUp = false; }

    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        press = FilePath("Press.ztr");
        other = FilePath("Other.ztr");
        WriteRaw(other, FileOf("Other"));
    }

    // The program started afresh (a case may end with Exit), the boxes and dialogs seen so far and the answers a case
    // left unused forgotten. The first recent item is Other.ztr (an Open puts its file at the head of the list for the
    // next start).
    void Restart()
    {
        // The program ends as the user ends it, the document closed unsaved: a main window gone with its document
        // open is a crash, whose backup copies the next start keeps with a box of its own.
        if (DocumentOpen()) {
            sandbox.boxes->answers = {MsgResult::No};
            mdi->close();
            ASSERT_FALSE(DocumentOpen());
        }
        mdi.reset();
        ResetProgramState();
        sandbox.boxes->shown.clear();
        sandbox.boxes->answers.clear();
        sandbox.dialogs->answers.clear();
        sandbox.dialogs->calls.clear();
        sandbox.dialogs->saveSteps.clear();
        mdi = std::make_unique<frmMDI>();
        mdi->RecentFileList().MaxNum = 5;
        mdi->RecentFileList().Parent = SettingsApp;
        mdi->RecentFileList().Child = "Most_Recently_Used";
        mdi->RecentFileList().Prefix = "Num";
        mdi->RecentFileList().Save(other);
        Start();
        ASSERT_EQ(ToPath(mdi->mnuItemsRecent[1]->data().toString()), other);
    }

    // A file in today's layout whose Application is application, the rest factory values.
    static std::string FileOf(const std::string& application)
    {
        auto document = FactoryDocument();
        document->Application = application;
        return document->FileText();
    }
    static std::string OlderFileOf(const std::string& application)
    {
        return OlderLayoutText(FileOf(application), false, "3318M-200_v1.10");
    }

    // Alt+F through the main window, then item chosen with the mouse in the menu that opens.
    void FromFileMenu(QAction* item)
    {
        test::KeyThroughWindow(Qt::Key_F, Qt::AltModifier, mdi.get());
        test::settle();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_EQ(menu, mdi->mnuFile) << "Alt+F opened no File menu";
        ASSERT_TRUE(item->isVisible() && item->isEnabled()) << item->text().toStdString();
        ASSERT_TRUE(test::ChooseFromMenu(menu, item)) << "the click chose nothing";
        test::settle();
    }

    // The user's own change: a click into Summary Info's Application box (which selects its text) and typing.
    void TypeApplication(const QString& text)
    {
        QLineEdit* box = Window()->pageSummary->txtSummary[0];
        test::settle();  // the window just opened
        test::ClickThroughWindow(box);
        test::settle();
        test::TypeThroughWindow(text, mdi.get());
        ASSERT_EQ(box->text(), text);
    }

    std::vector<std::string> Titles() const { return sandbox.boxes->titles(); }
    // The Save dialogs shown, with the file name each started with.
    std::vector<std::string> SaveDialogs() const
    {
        std::vector<std::string> names;
        for (const auto& call : Dialogs())
            if (call.saving)
                names.push_back(call.request.fileName);
        return names;
    }

    std::string press, other;
};

// The three commands that close the document, and what shows that it went.
struct Way {
    const char* name;
    std::function<QAction*(frmMDI&)> item;
    std::function<bool()> closed;
};

std::vector<Way> ClosingWays(const std::string& recentFile, const std::unique_ptr<frmMDI>& mdi)
{
    return {
        {"File > Close", [](frmMDI& m) { return m.mnuFileClose; }, [] { return !DocumentOpen(); }},
        {"File > Exit", [](frmMDI& m) { return m.mnuFileExit; }, [&mdi] { return !mdi->isVisible(); }},
        {"a recent file", [](frmMDI& m) { return m.mnuItemsRecent[1]; },
         [recentFile] { return DocumentOpen() && CurrentFilePath == recentFile; }},
    };
}

// A document that holds what it opened closes without a question, whatever another did to its file since: nothing
// of the user's would be lost. A file of an older layout still counts as changed (the question offers to write it in
// today's layout), also when another copy rewrote it since with the same values in today's layout.
TEST_F(SavedByAnother, OnlyTheUsersOwnChangesOrAnOlderLayoutAskWhetherToSaveAtAClose)
{
    struct Case {
        const char* what;
        std::string opened;                       // the file as the document opens it
        std::function<std::string()> meanwhile;   // what another writes into it then; empty: nothing
        bool asks;
    };
    const std::vector<Case> cases = {
        {"another copy saved a change", FileOf("Press"), [] { return FileOf("Press BY-B"); }, false},
        {"another program cut it short", FileOf("Press"), [] { return FileOf("Press").substr(0, 20000); }, false},
        {"an older layout, as it was", OlderFileOf("Press"), nullptr, true},
        {"an older layout, rewritten since in today's layout with the same values", OlderFileOf("Press"),
         [] { return FileOf("Press"); }, true},
    };
    for (const Way& way : ClosingWays(other, mdi)) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ", " + c.what);
            Restart();
            WriteRaw(press, c.opened);
            Open(press);
            ASSERT_TRUE(WindowOpen());
            std::string onDisk = c.opened;
            if (c.meanwhile) {
                onDisk = c.meanwhile();
                WriteRaw(press, onDisk);
            }
            Answer(MsgResult::No);
            FromFileMenu(way.item(*mdi));
            EXPECT_TRUE(way.closed());
            if (c.asks) {
                ASSERT_EQ(Titles(), std::vector<std::string>{"Warning"});
                EXPECT_EQ(Boxes()[0].text, "Data has changed.\rDo you want to save file?");
            } else {
                EXPECT_TRUE(Boxes().empty()) << Boxes().front().title;
            }
            EXPECT_TRUE(SaveDialogs().empty());
            EXPECT_EQ(ReadRaw(press), onDisk) << "the file as the other left it";
        }
    }
}

// A document the user changed asks "Data has changed."; its Yes goes through the Save dialog, and before it writes
// over another copy's save, "File Changed". No leaves that file as it is and the document open with the user's
// change (a close that went on would lose it, a save would lose the other's): he can save it under another name.
// Yes writes, and the command goes on.
TEST_F(SavedByAnother, TheYesOfAClosePromptAsksFileChangedAndNoKeepsTheDocumentOpen)
{
    for (const Way& way : ClosingWays(other, mdi)) {
        SCOPED_TRACE(way.name);
        Restart();
        WriteRaw(press, FileOf("Press"));
        Open(press);
        ASSERT_TRUE(WindowOpen());
        frm3318m200* window = Window();
        const std::string caption = window->Caption();
        TypeApplication(QStringLiteral("Press BY-A"));
        const std::string bs = FileOf("Press BY-B");
        WriteRaw(press, bs);

        Answer(MsgResult::Yes);
        ChooseFile(press);
        Answer(MsgResult::No);
        FromFileMenu(way.item(*mdi));
        ASSERT_EQ(Titles(), (std::vector<std::string>{"Warning", "File Changed"}));
        EXPECT_EQ(Boxes()[0].text, "Data has changed.\rDo you want to save file?");
        EXPECT_EQ(Boxes()[1].style, MsgYesNo | MsgExclamation | MsgDefaultButton2);
        EXPECT_EQ(SaveDialogs(), std::vector<std::string>{press});
        EXPECT_EQ(ReadRaw(press), bs);
        EXPECT_FALSE(way.closed());
        EXPECT_TRUE(mdi->isVisible());
        EXPECT_TRUE(WindowOpen());
        EXPECT_EQ(Window(), window);
        EXPECT_EQ(CurrentFilePath, press);
        EXPECT_EQ(Window()->Caption(), caption);
        EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::Open);
        EXPECT_EQ(CurrentDocument->Application, "Press BY-A");
        EXPECT_EQ(Window()->pageSummary->txtSummary[0]->text(), QStringLiteral("Press BY-A"));

        // The same again, and Yes to "File Changed": the user's document is written and the command goes on.
        Answer(MsgResult::Yes);
        ChooseFile(press);
        Answer(MsgResult::Yes);
        FromFileMenu(way.item(*mdi));
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Warning", "File Changed", "Warning", "File Changed"}));
        EXPECT_TRUE(way.closed());
        EXPECT_EQ(ReadRaw(press), FileOf("Press BY-A"));
    }
}

// Save As onto the file the document opened (by its path or through a linked folder) asks "File Changed" when
// another saved into it since; onto any other file, even one an earlier document of this run had open, only the
// dialog's own question whether to replace it.
TEST_F(SavedByAnother, SaveAsOntoTheDocumentsOwnFileAsksFileChanged)
{
    ASSERT_TRUE(QFile::link(sandbox.path(QStringLiteral("files")), sandbox.path(QStringLiteral("linked"))));
    struct Case {
        const char* onto;
        std::string target;
        std::function<void()> start;  // the document the user then changes and saves as target
        bool asks;
    };
    const std::vector<Case> cases = {
        {"the file it opened", press, [&] { Open(press); }, true},
        {"the file it opened, through a linked folder", ToPath(sandbox.path(QStringLiteral("linked/Press.ztr"))),
         [&] { Open(press); }, true},
        {"another file", other, [&] { Open(press); }, false},
        {"a file an earlier document had open",
         press,
         [&] {
             Open(press);
             Close();
             ASSERT_FALSE(DocumentOpen());
             New();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onto);
        Restart();
        WriteRaw(press, FileOf("Press"));
        WriteRaw(other, FileOf("Other"));
        c.start();
        ASSERT_TRUE(WindowOpen());
        const std::string pathBefore = CurrentFilePath;
        TypeApplication(QStringLiteral("Press BY-A"));
        const std::string bs = FileOf("Press BY-B");
        WriteRaw(c.target, bs);

        ChooseFile(c.target);
        Answer(MsgResult::No);
        FromFileMenu(mdi->mnuFileSaveAs);
        EXPECT_EQ(sandbox.dialogs->saveSteps,
                  (std::vector<std::string>{"asked to replace " + c.target, "chose " + c.target}));
        if (c.asks) {
            ASSERT_EQ(Titles(), std::vector<std::string>{"File Changed"});
            EXPECT_EQ(ReadRaw(c.target), bs);
            EXPECT_EQ(CurrentFilePath, pathBefore);
            EXPECT_EQ(CurrentDocument->Application, "Press BY-A");
            // Asked again, Yes writes.
            ChooseFile(c.target);
            Answer(MsgResult::Yes);
            FromFileMenu(mdi->mnuFileSaveAs);
            EXPECT_EQ(Titles(), (std::vector<std::string>{"File Changed", "File Changed"}));
        } else {
            EXPECT_TRUE(Boxes().empty()) << Boxes().front().title;
        }
        EXPECT_EQ(ReadRaw(c.target), FileOf("Press BY-A"));
        EXPECT_EQ(CurrentFilePath, c.target);
    }
}

// The prompt before a send (and before the monitor starts) asks the same question as the close, and its Yes meets
// "File Changed" as well.
TEST_F(SavedByAnother, ThePromptBeforeASendAsksAboutTheUsersChangesAndFileChangedBeforeItWrites)
{
    Restart();
    WriteRaw(press, FileOf("Press"));
    Open(press);
    ASSERT_TRUE(WindowOpen());
    const std::string bs = FileOf("Press BY-B");
    WriteRaw(press, bs);
    SaveIfChanged();
    EXPECT_TRUE(Boxes().empty()) << Boxes().front().title;

    CurrentDocument->Application = "Press BY-A";
    Answer(MsgResult::Yes);
    ChooseFile(press);
    Answer(MsgResult::No);
    SaveIfChanged();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Warning", "File Changed"}));
    EXPECT_EQ(ReadRaw(press), bs);
    EXPECT_EQ(CurrentFilePath, press);
}

} // namespace
} // namespace km391
