// New, Open, recent files, the command-line file and Close, driven through the main window's menus.
#include "editor/DocumentWindowFixture.h"

#include "document/DocumentTestSupport.h"

#include "platform/PathRoutines.h"
#include "app/Saving.h"
#include "editor/SummaryInfoPage.h"
#include "editor/frm3318m200.h"

#include <QPlainTextEdit>

#include <functional>

#include <sys/stat.h>

namespace km391 {
namespace {

using test::DocumentWindowFixture;

// The file text of document with another first item.
std::string WithFirstItem(const c3318m200& document, const std::string& firstItem)
{
    // Only the first item is replaced and the rest keeps the current layout, so a refusal of such
    // a file can come only from its version tag.
    return document.FileText(firstItem);
}

// The older layouts are the current one without the items they lack.
std::string OlderLayout(const c3318m200& document, const std::string& firstItem, bool v100)
{
    // The v100 flag goes with a first item that has no version tag at all, which is read as
    // version 1.00.
    return OlderLayoutText(document.FileText(), v100, firstItem);
}

using FileCommands = DocumentWindowFixture;

TEST_F(FileCommands, NewShowsAnUntitledWindowWithSixTabsInsideTheMainWindow)
{
    New();
    ASSERT_TRUE(WindowOpen());
    frm3318m200* window = Window();
    EXPECT_EQ(window->Caption(), "Untitled1");
    // The document window is itself the sub-window of the MDI area, not a widget inside one.
    EXPECT_TRUE(mdi->mdiArea->subWindowList().contains(window));
    EXPECT_TRUE(window->sstDocTabs->isVisible());
    ASSERT_EQ(window->sstDocTabs->count(), 6);
    const QStringList captions = {"Summary Info",       "HSC Configuration", "Messages/Screens",
                                  "HSC Parameter Sets", "Ladder Diagram",    "General"};
    for (int tab = 0; tab < 6; ++tab)
        EXPECT_EQ(window->sstDocTabs->tabText(tab), captions[tab]);
    EXPECT_EQ(window->sstDocTabs->currentIndex(), 0);
    EXPECT_EQ(ToAnsi(mdi->txtStatus->text()), "Enter/Edit summary information about this program configuration");

    EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::Open);
    // One document at a time: what would bring in another is disabled while one is open, and what
    // needs a document is enabled.
    for (QAction* off : {mdi->mnuFileNew, mdi->mnuFileOpen, mdi->mnuFileReceive})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    for (QAction* on : {mdi->mnuFileClose, mdi->mnuFileSave, mdi->mnuFileSaveAs, mdi->mnuFilePrint, mdi->mnuFileSend})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();

    // Compares the contents, not the pointers: a new document equals a factory one in every item
    // the comparison covers.
    EXPECT_TRUE(*CurrentDocument == *FactoryDocument());
    // The window works on the very object CurrentDocument points to, not on a copy. That is why
    // tests can edit CurrentDocument and find the edit in what Save writes.
    EXPECT_EQ(&window->document(), CurrentDocument.get());
    // The empty path marks a document that was never saved, and makes Save ask for one.
    EXPECT_EQ(CurrentFilePath, "");
    EXPECT_EQ(CurrentVersionLine, "3318M-200_v2.30");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(FileCommands, CloseThenNewCountsOnToUntitled2)
{
    New();
    // A new document has no file, so Close asks even without an edit, and the answer must be
    // ready.
    Answer(MsgResult::No);
    Close();
    EXPECT_FALSE(DocumentOpen());
    EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::None);
    EXPECT_TRUE(mdi->mnuFileNew->isEnabled());
    New();
    ASSERT_TRUE(WindowOpen());
    // The number goes on counting through the run of the program; it does not start again when no
    // window is left.
    EXPECT_EQ(Window()->Caption(), "Untitled2");
    // Only the new window is left in the main window.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A window released with deleteLater lives until its DeferredDelete event is delivered. The
    // line above delivers these now, so the closed window can't be counted.
    EXPECT_EQ(mdi->mdiArea->subWindowList().size(), 1);
}

TEST_F(FileCommands, OpenReadsASavedFileBackIntoAnEqualDocumentAndHeadsTheRecentList)
{
    const std::string path = FilePath("press.ztr");
    New();
    CurrentDocument->Application = "Press line 4";
    // Values from different parts of the document are changed, so that a part lost in writing or
    // reading breaks the comparison below.
    CurrentDocument->SetPreset1(3, "1234");
    CurrentDocument->SetElements(7, 12, 1, "S");
    // A copy by value, which stays as it was saved whatever becomes of CurrentDocument.
    const c3318m200 saved = *CurrentDocument;
    SaveAs(path);
    Close();
    ASSERT_FALSE(DocumentOpen());
    // With the old object gone, the equality below can come only from what was read from the file.
    CurrentDocument.reset();

    Open(path);
    ASSERT_TRUE(WindowOpen());
    EXPECT_TRUE(*CurrentDocument == saved);
    EXPECT_EQ(Window()->Caption(), "(" + path + ")");
    EXPECT_EQ(CurrentFilePath, path);
    EXPECT_EQ(mdi->RecentFileList().Last(), path);
    EXPECT_EQ(mdi->cdlCommon.initialFolder, GetFolderPart(path));
    EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::Open);
    // The Open dialog: the configuration filter, the file and its folder must exist.
    const auto& open = Dialogs().back();
    EXPECT_FALSE(open.saving);
    EXPECT_EQ(open.request.filter, "KM391 Configuration Program (*.ztr)|*.ztr|All Files (*.*)|*.*");
    EXPECT_EQ(open.request.filterIndex, 1);
    // 6144 is 2048 + 4096, one bit for the folder and one for the file.
    EXPECT_EQ(open.request.flags, 6144);
}

TEST_F(FileCommands, CancelledOpenChangesNothing)
{
    CancelDialog();
    mdi->mnuFileOpen->trigger();
    EXPECT_FALSE(DocumentOpen());
    EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::None);
    EXPECT_TRUE(Boxes().empty());
    // The recent list is touched only when a file has been chosen.
    EXPECT_EQ(mdi->RecentFileList().num(), 0);
}

// Checks which versions may be read by a program of version 2.30. The last digit doesn't count:
// 2.31 and 2.39 open, while 2.40 and 3.00 are refused.
TEST_F(FileCommands, VersionGateReadsOlderAndSameMinorFilesAndRefusesNewerOnes)
{
    struct Case {
        std::string firstItem;
        bool opens;
        std::string versionLineAfter;
    };
    const std::vector<Case> cases = {
        {"3318M-200_v2.30", true, "3318M-200_v2.30"},  {"3318M-200_v2.01", true, "3318M-200_v2.30"},
        {"3318M-200_v2.31", true, "3318M-200_v2.30"},  {"3318M-200_v2.39", true, "3318M-200_v2.30"},
        {"3318M-200_v2.40", false, "3318M-200_v2.30"}, {"3318M-200_v3.00", false, "3318M-200_v2.30"},
    };
    const auto document = FactoryDocument();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstItem);
        // Each case has its own file name, so the check of the recent list can't be met by the
        // entry of an earlier case.
        const std::string path = FilePath("gate" + std::to_string(++n) + ".ztr");
        WriteRaw(path, WithFirstItem(*document, c.firstItem));
        const std::size_t boxesBefore = Boxes().size();
        frm3318m200* windowBefore = Window();
        // A value no file could give, so a pass shows that this Open set the line, also when it
        // refused the file.
        CurrentVersionLine = "stale";
        Open(path);
        EXPECT_EQ(DocumentOpen(), c.opens);
        EXPECT_EQ(CurrentVersionLine, c.versionLineAfter);
        // The recent list holds the file even when it was refused.
        EXPECT_EQ(mdi->RecentFileList().Last(), path);
        if (c.opens) {
            EXPECT_EQ(Boxes().size(), boxesBefore);
            // The tag in the file may differ from the program's, as 2.01 does, and the document
            // still counts as unchanged: the layout is the current one.
            Close();  // unchanged: no question
            EXPECT_FALSE(DocumentOpen());
        } else {
            ASSERT_EQ(Boxes().size(), boxesBefore + 1);
            const MsgBoxRequest& box = Boxes().back();
            EXPECT_EQ(box.title, "Update Required");
            EXPECT_EQ(box.icon(), MsgExclamation);
            EXPECT_EQ(box.buttons(), MsgOkOnly);
            // The first 11 characters are "3318M-200_v", so for 3318M-200_v2.40 the message names
            // v2.40.
            EXPECT_EQ(box.text, "This data file was created by v" + c.firstItem.substr(11) +
                                    " of this program.\r\n\r\nThe current program version (v2.30) can not read this "
                                    "file.\r\n\r\nContact your local representative for assistance.");
            EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::None);
            EXPECT_EQ(Window(), windowBefore);  // no new window
        }
    }
}

TEST_F(FileCommands, FileBeginningWithAByteOrderMarkOpens)
{
    // Some editors put a UTF-8 byte-order mark before the first line.
    auto document = FactoryDocument();
    document->Application = "Edited elsewhere";
    const std::string path = FilePath("bom.ztr");
    // The mark takes three bytes ahead of the opening quote of the first item. Unless it is
    // skipped, that item doesn't begin with its quote.
    WriteRaw(path, "\xEF\xBB\xBF" + document->FileText());
    const std::size_t boxesBefore = Boxes().size();
    Open(path);
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(Boxes().size(), boxesBefore);
    // The mark must not end up in any item, and the silent Close below shows that it doesn't count
    // as a change either.
    EXPECT_TRUE(*CurrentDocument == *document);
    EXPECT_EQ(CurrentVersionLine, "3318M-200_v2.30");
    Close();  // the same contents: no question
    EXPECT_EQ(Boxes().size(), boxesBefore);
    EXPECT_FALSE(DocumentOpen());
}

TEST_F(FileCommands, OlderLayoutsOpenAndCountAsChanged)
{
    struct Case {
        std::string firstItem;
        bool v100;
        std::string versionLineAfter;
    };
    const std::vector<Case> cases = {
        {"3318M-200_v1.10", false, "3318M-200_v2.30"},
        {"3318M-200", true, "3318M-200_v2.30"},
    };
    auto document = FactoryDocument();
    // Differs from the factory text, so finding it again shows that the items before it were read
    // in step although the layout lacks some.
    document->Application = "Old mixer";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstItem);
        const std::string path = FilePath(c.v100 ? "old100.ztr" : "old110.ztr");
        WriteRaw(path, OlderLayout(*document, c.firstItem, c.v100));
        Open(path);
        ASSERT_TRUE(WindowOpen());
        EXPECT_EQ(CurrentDocument->Application, "Old mixer");
        EXPECT_EQ(CurrentVersionLine, c.versionLineAfter);
        // An older layout differs from its file until it is saved again.
        const std::size_t boxesBefore = Boxes().size();
        Answer(MsgResult::No);
        Close();
        ASSERT_EQ(Boxes().size(), boxesBefore + 1);
        // Nothing was edited here. The document now holds items its file lacks, and that alone
        // makes it changed, unlike a v2.01 file in the current layout.
        EXPECT_EQ(Boxes().back().text, "Data has changed.\rDo you want to save file?");
        EXPECT_FALSE(DocumentOpen());
    }
}

TEST_F(FileCommands, DamagedFilesShowTheErrorNumberAndOpenNoWindow)
{
    const auto document = FactoryDocument();
    const std::string full = document->FileText();
    // The first two cases run out of text, one in the middle and one at once. The other two have a
    // version that can't be read as a number, dot, number: vX.YZ has letters and v230 has no dot.
    struct Case {
        std::string name;
        std::string bytes;
        int number;
    };
    const std::vector<Case> cases = {
        {"short.ztr", full.substr(0, full.size() / 2), ErrInputPastEnd},
        {"empty.ztr", "", ErrInputPastEnd},
        {"letters.ztr", WithFirstItem(*document, "3318M-200_vX.YZ"), ErrTypeMismatch},
        {"nodot.ztr", WithFirstItem(*document, "3318M-200_v230"), ErrTypeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = FilePath(c.name);
        WriteRaw(path, c.bytes);
        Open(path);
        EXPECT_FALSE(DocumentOpen());
        EXPECT_EQ(Window(), nullptr);
        // The failure comes in the middle of opening, so the menus must be back in the state
        // without a document, or New and Open would stay disabled.
        EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::None);
        ASSERT_FALSE(Boxes().empty());
        // The boxes of the earlier cases are still in the list; the last one belongs to this file.
        const MsgBoxRequest& box = Boxes().back();
        EXPECT_EQ(box.text, "Error number  " + std::to_string(c.number));
        EXPECT_EQ(box.title, "KM391");
        EXPECT_EQ(box.style, MsgOkOnly);
        // The error path has to take back the wait cursor as the normal path does.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// A text far past anything a box takes (any text item past 1024 characters, the comments past 65536
// with every line break counting two) makes a file damaged: it is refused whole before anything of
// it reaches a window, and the file is left alone.
TEST_F(FileCommands, TextsFarPastAnyBoxAreRefusedAndTheFileIsLeftAlone)
{
    // damage puts one overlong text into a factory document; the first item is a field of its own
    // because it is not part of the document but an argument of FileText.
    struct Case {
        std::string name;
        std::function<void(c3318m200&)> damage;
        std::string firstItem = "3318M-200_v2.30";
    };
    std::string lineBreaks;
    // 32768 line breaks of two characters are 65536, exactly the limit, so the "c" added in the
    // case below is the one character too many.
    for (int i = 0; i < 32768; ++i)
        lineBreaks += "\r\n";
    // Most cases are one past their limit: 1025 against 1024, and 65537 against 65536. The lone LF
    // and CR cases hold only 32769 characters but count 2 x 32768 + 1 = 65537. The first item has
    // 9 + 1024 + 6 = 1039.
    const std::vector<Case> cases = {
        {"application.ztr", [](c3318m200& d) { d.Application = std::string(1025, 'a'); }},
        {"by.ztr", [](c3318m200& d) { d.By = std::string(1025, 'b'); }},
        {"date.ztr", [](c3318m200& d) { d.MakeDate = std::string(1025, '1'); }},
        {"comments.ztr", [](c3318m200& d) { d.AppComments = std::string(65537, 'c'); }},
        // Every line break counts as two characters, as the comments box counts it.
        {"crlf.ztr", [&](c3318m200& d) { d.AppComments = lineBreaks + "c"; }},
        {"lf.ztr", [](c3318m200& d) { d.AppComments = std::string(32768, '\n') + "c"; }},
        {"cr.ztr", [](c3318m200& d) { d.AppComments = "c" + std::string(32768, '\r'); }},
        {"word.ztr", [](c3318m200& d) { d.AppComments = std::string(1 << 20, 'w'); }},
        {"model.ztr", [](c3318m200& d) { d.Model = std::string(1025, 'M'); }},
        {"rtu.ztr", [](c3318m200& d) { d.RS485RTUAddr = std::string(1025, '1'); }},
        {"first.ztr", [](c3318m200&) {}, "3318M-200" + std::string(1024, ' ') + "_v2.30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = FactoryDocument();
        c.damage(*document);
        // FileText writes overlong texts as they are; the limit is applied on reading, which is
        // what lets the test build such a file.
        const std::string bytes = document->FileText(c.firstItem);
        const std::string path = FilePath(c.name);
        WriteRaw(path, bytes);
        const std::size_t boxesBefore = Boxes().size();
        Open(path);
        EXPECT_FALSE(DocumentOpen());
        EXPECT_EQ(Window(), nullptr);
        ASSERT_EQ(Boxes().size(), boxesBefore + 1);
        EXPECT_EQ(Boxes().back().text, "Error number  " + std::to_string(ErrOverflow));
        EXPECT_EQ(Boxes().back().title, "KM391");
        // Byte for byte as written: a refused file is neither shortened nor converted.
        EXPECT_EQ(ReadRaw(path), bytes);
    }
}

// A file whose texts are longer than the boxes take when typing (a hand-edited or older file) opens:
// the boxes show every text whole, closing asks nothing, and Save writes the file back byte for byte.
TEST_F(FileCommands, TextsLongerThanTheBoxesOpenWholeAndSaveBackUnchanged)
{
    auto document = FactoryDocument();
    document->Application = std::string(43, 'a');
    document->By = std::string(31, 'b');
    // Exactly 1024, the longest text item that still opens; 1025 is refused in the test above.
    document->For_ = std::string(1024, 'f');
    document->MakeDate = "12/31/1999";
    std::string comments;
    for (int line = 0; line < 1024; ++line)  // 1024 lines of 62 characters and CR LF: 65536
        comments += std::string(62, static_cast<char>('A' + line % 26)) + "\r\n";
    document->AppComments = comments;
    document->Model = std::string(1024, 'M');
    const std::string path = FilePath("long texts.ztr");
    const std::string bytes = document->FileText();
    WriteRaw(path, bytes);
    const std::size_t boxesBefore = Boxes().size();
    Open(path);
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(Boxes().size(), boxesBefore);
    EXPECT_TRUE(*CurrentDocument == *document);
    SummaryInfoPage& tab = *Window()->pageSummary;
    EXPECT_EQ(tab.txtSummary[0]->text(), QString(43, u'a'));
    EXPECT_EQ(tab.txtSummary[1]->text(), QString(31, u'b'));
    EXPECT_EQ(tab.txtSummary[2]->text(), QString(1024, u'f'));
    EXPECT_EQ(tab.txtDate->text(), QStringLiteral("12/31/1999"));
    QString shown = tab.txtComments->toPlainText();
    // The box gives one line feed for each break, so the breaks are added once more to count them
    // as two: 1024 x 63 + 1024 = 65536.
    EXPECT_EQ(shown.size() + shown.count(u'\n'), 65536);
    // replace changes shown itself, so the count above has to come first.
    EXPECT_EQ(shown.replace(u'\n', QStringLiteral("\r\n")), FromAnsi(comments));

    // The user passes through every box: nothing changes.
    for (QWidget* box : {static_cast<QWidget*>(tab.txtSummary[0]), static_cast<QWidget*>(tab.txtSummary[1]),
                         static_cast<QWidget*>(tab.txtSummary[2]), static_cast<QWidget*>(tab.txtDate),
                         static_cast<QWidget*>(tab.txtComments), static_cast<QWidget*>(tab.txtSummary[0])}) {
        box->setFocus(Qt::TabFocusReason);
        test::settle();
    }
    EXPECT_TRUE(*CurrentDocument == *document);
    struct stat opened {};
    struct stat saved {};
    // Only the file's inode number is used. Equal bytes alone would also be found if Save had
    // written nothing; a new number shows that a new file took the place of the old one.
    ASSERT_EQ(::stat(path.c_str(), &opened), 0);
    Save();
    ASSERT_EQ(::stat(path.c_str(), &saved), 0);
    EXPECT_NE(saved.st_ino, opened.st_ino) << "Save wrote a new file";
    EXPECT_EQ(ReadRaw(path), bytes);
    Close();
    EXPECT_FALSE(DocumentOpen());
    EXPECT_EQ(Boxes().size(), boxesBefore) << "nothing to save, nothing refused";
}

TEST_F(FileCommands, DamagedFileLeavesThePreviousDocumentObjectAlone)
{
    New();
    CurrentDocument->Application = "kept";
    Answer(MsgResult::No);
    // Closing doesn't drop the document: CurrentDocument still points to it, and the failed Open
    // below must leave it so.
    Close();
    // This second pointer keeps the object alive, so a new document can't turn up at the same
    // address and pass for the old one.
    const auto before = CurrentDocument;
    const std::string path = FilePath("cut.ztr");
    const std::string full = FactoryDocument()->FileText();
    // Only the last 100 bytes are missing, so reading fails after nearly all items have been read.
    // Had they gone straight into the existing object, "kept" would be overwritten by then.
    WriteRaw(path, full.substr(0, full.size() - 100));
    Open(path);
    EXPECT_EQ(CurrentDocument, before);
    EXPECT_EQ(CurrentDocument->Application, "kept");
}

TEST_F(FileCommands, OpenWithTheReadOnlyBoxTickedMakesSaveAskForAPath)
{
    const std::string path = FilePath("ro.ztr");
    WriteRaw(path, FactoryDocument()->FileText());
    // The second argument ticks the dialog's read-only box. The file itself stays writable, so
    // only the tick can be what sends Save to the dialog.
    Open(path, true);
    ASSERT_TRUE(WindowOpen());
    const std::size_t dialogsBefore = Dialogs().size();
    const std::string copy = FilePath("copy.ztr");
    ChooseFile(copy);
    Save();
    ASSERT_EQ(Dialogs().size(), dialogsBefore + 1);
    EXPECT_TRUE(Dialogs().back().saving);
    EXPECT_EQ(CurrentFilePath, copy);
    EXPECT_TRUE(QFileInfo::exists(FromAnsi(copy)));
}

class RecentFiles : public DocumentWindowFixture {
protected:
    // The constructor runs before SetUp, in time to keep the fixture from starting the program.
    // The tests start it themselves, after the list has been filled.
    RecentFiles() { startInSetUp = false; }

    // Two files in the recent list; the main window shows them from its start.
    void SetUpList()
    {
        first = FilePath("first.ztr");
        second = FilePath("second.ztr");
        auto document = FactoryDocument();
        document->Application = "first";
        WriteRaw(first, document->FileText());
        document->Application = "second";
        WriteRaw(second, document->FileText());
        // The list is set up by hand, since the program has not started yet.
        mdi->RecentFileList().MaxNum = 5;
        mdi->RecentFileList().Parent = SettingsApp;
        mdi->RecentFileList().Child = "Most_Recently_Used";
        mdi->RecentFileList().Prefix = "Num";
        // The entry saved last comes first, so saving second before first makes first the item 1
        // of the menu and second the item 2.
        mdi->RecentFileList().Save(second);
        mdi->RecentFileList().Save(first);
        Start();
        // An ASSERT here ends only SetUpList; the test that called it goes on.
        ASSERT_TRUE(mdi->mnuItemsRecent[2]->isVisible());
    }

    std::vector<std::string> List() const
    {
        std::vector<std::string> entries;
        mdi->RecentFileList().GetArray(entries);
        return entries;
    }

    std::string first, second;
};

TEST_F(RecentFiles, ARecentItemOpensItsFileWithoutReorderingTheList)
{
    SetUpList();
    mdi->mnuItemsRecent[2]->trigger();
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(CurrentDocument->Application, "second");
    EXPECT_EQ(CurrentFilePath, second);
    // Open by the dialog puts its file at the head of the list; a recent item leaves the order
    // alone, so second stays in place 2.
    EXPECT_EQ(List(), (std::vector<std::string>{first, second}));
}

TEST_F(RecentFiles, ARecentItemClosesTheOpenDocumentFirstAndCancelKeepsIt)
{
    SetUpList();
    mdi->mnuItemsRecent[1]->trigger();
    ASSERT_TRUE(WindowOpen());
    frm3318m200* window = Window();
    // Without an edit the document would close with no question, and there would be nothing to
    // cancel.
    CurrentDocument->Application = "edited";

    Answer(MsgResult::Cancel);
    mdi->mnuItemsRecent[2]->trigger();
    // Cancel has to stop the command before the second file is read: window, document, path and
    // menus all stay.
    EXPECT_EQ(Window(), window);
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(CurrentDocument->Application, "edited");
    EXPECT_EQ(CurrentFilePath, first);
    EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::Open);

    // The same item again, now answered with No: the edit is dropped, the first window closes and
    // the second file opens in a new one.
    Answer(MsgResult::No);
    mdi->mnuItemsRecent[2]->trigger();
    ASSERT_TRUE(WindowOpen());
    EXPECT_NE(Window(), window);
    EXPECT_EQ(CurrentDocument->Application, "second");
}

TEST_F(RecentFiles, ADeletedRecentFileShowsTheMissingFileNumberAfterClosingTheDocument)
{
    SetUpList();
    mdi->mnuItemsRecent[1]->trigger();
    ASSERT_TRUE(WindowOpen());
    ASSERT_TRUE(QFile::remove(FromAnsi(second)));
    // Nothing was edited, so the open document closes without a question. Only then is the missing
    // file noticed, which leaves the program with no document at all.
    mdi->mnuItemsRecent[2]->trigger();
    EXPECT_FALSE(DocumentOpen());
    EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::None);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().text, "Error number  53");
}

TEST_F(RecentFiles, ARecentFileSavesInPlaceAfterAReadOnlyOpen)
{
    SetUpList();
    // Opening first puts it at the head, where it already was, so item 2 below is still second.
    Open(first, true);
    ASSERT_TRUE(WindowOpen());
    Close();
    mdi->mnuItemsRecent[2]->trigger();
    ASSERT_TRUE(WindowOpen());
    const std::size_t dialogsBefore = Dialogs().size();
    CurrentDocument->Application = "saved in place";
    Save();
    // Being read-only belongs to the one Open. If it outlived the Close, Save would ask for a path
    // here.
    EXPECT_EQ(Dialogs().size(), dialogsBefore);
    EXPECT_NE(ReadRaw(second).find("\"saved in place\""), std::string::npos);
}

class CommandLine : public DocumentWindowFixture {
protected:
    // Start is left to the tests, because the arguments have to be given at the start of the
    // program.
    CommandLine() { startInSetUp = false; }
};

TEST_F(CommandLine, TheFileNamedAtStartUpOpensAndHeadsTheRecentList)
{
    const std::string path = FilePath("start.ztr");
    auto document = FactoryDocument();
    document->Application = "from the command line";
    WriteRaw(path, document->FileText());
    // A relative path is made full.
    QDir::setCurrent(FromAnsi(GetFolderPart(path)));
    // The first argument is the program's own name and the second the file, relative to the folder
    // made current above.
    Start({QStringLiteral("ostrane"), QStringLiteral("start.ztr")});
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(CurrentDocument->Application, "from the command line");
    // The full path and not "start.ztr": a relative one would point elsewhere as soon as the
    // current folder changed.
    EXPECT_EQ(CurrentFilePath, path);
    EXPECT_EQ(Window()->Caption(), "(" + path + ")");
    EXPECT_EQ(mdi->RecentFileList().Last(), path);
    EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::Open);
}

TEST_F(CommandLine, NoArgumentOpensNothing)
{
    // Without a file name the start must stay silent, not end in an error box about a missing
    // file.
    Start();
    EXPECT_FALSE(DocumentOpen());
    EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::None);
    EXPECT_TRUE(Boxes().empty());
}

TEST(VersionTag, SplitsTheFirstItemAndJudgesTheDataFileVersion)
{
    // line is what CurrentVersionLine becomes: the name from the file with the program's own
    // version, as in OTHER_v2.01, which gives OTHER_v2.30. An item without a tag counts as version
    // 1.00.
    struct Case {
        std::string firstItem;
        std::string version;
        std::string line;
        bool readable;
    };
    // 10.00 shows that the versions are compared as numbers: as text, "10.00" would sort before
    // "2.30" and be let through.
    const std::vector<Case> cases = {
        {"3318M-200_v2.30", "2.30", "3318M-200_v2.30", true},
        {"3318M-200_v1.10", "1.10", "3318M-200_v2.30", true},
        {"3318M-200", "1.00", "3318M-200_v2.30", true},
        {"OTHER_v2.01", "2.01", "OTHER_v2.30", true},
        {"3318M-200_v2.39", "2.39", "3318M-200_v2.30", true},
        {"3318M-200_v2.40", "2.40", "3318M-200_v2.30", false},
        {"3318M-200_v3.00", "3.00", "3318M-200_v2.30", false},
        {"3318M-200_v10.00", "10.00", "3318M-200_v2.30", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstItem);
        const VersionTag tag = SplitVersionTag(c.firstItem);
        EXPECT_EQ(tag.dataFileVersion, c.version);
        EXPECT_EQ(tag.versionLine, c.line);
        // The tag is split even when the version is too new; whether it can be read is judged
        // separately, from the version alone.
        EXPECT_EQ(DataFileVersionReadable(tag.dataFileVersion), c.readable);
    }
    // Each text breaks the form of digits, dot, digits: nothing at all, no dot, a letter before or
    // after the dot, or a dot alone.
    for (const char* bad : {"", "2", "x.30", "2.x0", "2.3x", "."}) {
        SCOPED_TRACE(bad);
        try {
            DataFileVersionReadable(bad);
            // Reached only when the call returns. The result itself doesn't matter, since a
            // malformed version must raise an error and not count as readable or unreadable.
            ADD_FAILURE() << "no failure";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), ErrTypeMismatch);
        }
    }
}

} // namespace
} // namespace km391
