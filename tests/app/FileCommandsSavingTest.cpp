// Save, Save As and the prompt before a send, driven through the main window's menus.
#include "editor/DocumentWindowFixture.h"

#include "platform/PathRoutines.h"
#include "app/Saving.h"

#include <functional>
#include <vector>

namespace km391 {
namespace {

using Saving = test::DocumentWindowFixture;

// Takes one document through two Saves: the first has no path and must ask for one, the second
// must write to that path without asking. The dialog count is 1 after both, so a second dialog
// would show.
TEST_F(Saving, SaveOfANewDocumentAsksForAPathThenSavesInPlace)
{
    New();
    const std::string path = FilePath("line1.ztr");
    // The answer is set before the command that needs it, because Save has run the whole dialog by
    // the time it returns.
    ChooseFile(path);
    Save();
    ASSERT_EQ(Dialogs().size(), 1u);
    const auto& dialog = Dialogs().front();
    EXPECT_TRUE(dialog.saving);
    EXPECT_EQ(dialog.request.fileName, "");
    EXPECT_EQ(dialog.request.filter, "KM391 Configuration Program (*.ztr)|*.ztr|All Files (*.*)|*.*");
    EXPECT_EQ(dialog.request.filterIndex, 1);
    EXPECT_EQ(dialog.request.flags, OfnOverwritePrompt);

    EXPECT_EQ(CurrentFilePath, path);
    EXPECT_EQ(Window()->Caption(), "(" + path + ")");
    EXPECT_EQ(mdi->cdlCommon.initialFolder, GetFolderPart(path));
    const std::string written = ReadRaw(path);
    // The fixed number of lines catches an item added to or lost from the layout. The comparison
    // with FileText below can't, since both sides would change together.
    ASSERT_EQ(Lines(written).size(), 6844u);
    EXPECT_EQ(Lines(written).front(), "\"3318M-200_v2.30\"");
    // Compared inside EXPECT_TRUE so that a failure doesn't print two texts of 6844 lines.
    EXPECT_TRUE(written == FactoryDocument()->FileText());

    CurrentDocument->Application = "second save";
    Save();
    EXPECT_EQ(Dialogs().size(), 1u);
    EXPECT_NE(ReadRaw(path).find("\"second save\""), std::string::npos);
    EXPECT_EQ(Window()->Caption(), "(" + path + ")");
    EXPECT_TRUE(Boxes().empty());
}

// Two copies of the program on one file (two computers sharing the home folder), or another program that rewrote
// it: Save in place asks before it writes over what was saved there since this document was opened or last saved,
// also when that save was a Save As under another name. No leaves the file and the document as they are, and Save
// As is still at hand; Yes writes. Each case has a file of its own, so that what the program knows of another file
// answers for none.
TEST_F(Saving, SaveAsksBeforeWritingOverAFileChangedOnDiskSinceItWasOpenedOrSaved)
{
    // Plays the other copy of the program: it replaces the file with a document whose application
    // text is its own, and returns the bytes on disk, against which a refused Save is checked.
    const auto savedByB = [&](const std::string& path) {
        auto b = FactoryDocument();
        b->Application = "Press BY-B";
        WriteRaw(path, b->FileText());
        return ReadRaw(path);
    };
    // Each start must leave a document open whose current file is the path it is given; the loop
    // then changes that file from outside.
    struct Case {
        const char* since;
        std::string path;
        std::function<void(const std::string& path)> start;
    };
    const std::vector<Case> cases = {
        {"opened", FilePath("Press.ztr"),
         [&](const std::string& path) {
             WriteRaw(path, FactoryDocument()->FileText());
             Open(path);
         }},
        {"saved as a new document", FilePath("Press new.ztr"), [&](const std::string& path) { NewSavedDocument(path); }},
        {"saved under another name", FilePath("Press copy.ztr"),
         [&](const std::string& path) {
             const std::string line4 = FilePath("Line 4.ztr");
             WriteRaw(line4, FactoryDocument()->FileText());
             Open(line4);
             CurrentDocument->Application = "Press BY-A, first";
             SaveAs(path);
             // An ASSERT inside a lambda leaves only the lambda, and the loop body would still run
             // on.
             ASSERT_EQ(CurrentFilePath, path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.since);
        const std::string& press = c.path;
        c.start(press);
        ASSERT_TRUE(WindowOpen());
        // Cleared for each case, so that the counts of 1 and 2 below hold in every round. The
        // dialogs are not cleared, and are compared with a count taken before the Save.
        sandbox.boxes->shown.clear();
        CurrentDocument->Application = "Press BY-A";
        // Written after the document was opened or saved, and different from it in content: this
        // is the change Save has to notice.
        const std::string bs = savedByB(press);

        const std::size_t dialogs = Dialogs().size();
        Answer(MsgResult::No);
        Save();
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].title, "File Changed");
        // With Yes and No as the buttons, the second one is the default, so a hasty Enter leaves
        // the other user's work in place.
        EXPECT_EQ(Boxes()[0].style, MsgYesNo | MsgExclamation | MsgDefaultButton2);
        EXPECT_EQ(Boxes()[0].shownText().toStdString(),
                  "The current file has been changed on disk since it was opened or saved here:\r\n  " + press +
                      "\r\n\r\nSave over it? The changes made to the file will be lost.\r\n\r\nClick No to leave the "
                      "file as it is; Save As saves this document under another name.");
        EXPECT_EQ(ReadRaw(press), bs);
        EXPECT_EQ(CurrentDocument->Application, "Press BY-A");
        EXPECT_EQ(CurrentFilePath, press);
        // No ends the command there: the text names Save As, but no dialog may come up by itself.
        EXPECT_EQ(Dialogs().size(), dialogs);

        // Asked again at the next Save; Yes writes, and a Save after that asks nothing.
        Answer(MsgResult::Yes);
        // Having asked once settles nothing: the file still holds the other copy's bytes, so the
        // same question comes again and the count goes from 1 to 2.
        Save();
        ASSERT_EQ(Boxes().size(), 2u);
        EXPECT_NE(ReadRaw(press).find("\"Press BY-A\""), std::string::npos);
        CurrentDocument->Application = "Press BY-A again";
        Save();
        // After Yes the bytes on disk are this program's own, and become what the next Save
        // compares with. A third box here would mean that the overwrite was not remembered.
        EXPECT_EQ(Boxes().size(), 2u);
        EXPECT_NE(ReadRaw(press).find("\"Press BY-A again\""), std::string::npos);
        // Just saved, so it closes without a question, and the next case can use New or Open,
        // which are disabled while a document is open.
        Close();
        ASSERT_FALSE(DocumentOpen());
    }
}

// What leaves no other work to lose is written without a question: the file as opened (an older layout
// converted too), rewritten by another program with the same bytes, or gone.
TEST_F(Saving, SaveWritesWithoutAQuestionWhenNoOtherWorkIsInTheFile)
{
    const std::string press = FilePath("Press.ztr");
    std::string older = FactoryDocument()->FileText();
    // The first match is in the first item, and both tags have 6 characters, so only the version
    // changes: 3318M-200_v2.30 becomes 3318M-200_v2.01.
    older.replace(older.find("_v2.30"), 6, "_v2.01");
    struct Case {
        const char* what;
        std::string file;
        // Runs between the edit and the Save, as another program would.
        std::function<void()> meanwhile;
    };
    const std::vector<Case> cases = {
        {"unchanged", FactoryDocument()->FileText(), [] {}},
        {"an older layout, converted as it opened", older, [] {}},
        {"rewritten with the same bytes", FactoryDocument()->FileText(),
         [&] { WriteRaw(press, FactoryDocument()->FileText()); }},
        {"gone", FactoryDocument()->FileText(), [&] { QFile::remove(FromPath(press)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRaw(press, c.file);
        Open(press);
        ASSERT_TRUE(WindowOpen());
        sandbox.boxes->shown.clear();
        CurrentDocument->Application = "saved";
        c.meanwhile();
        Save();
        // The text after << is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(Boxes().empty()) << Boxes().front().text;
        // In the case of the missing file this also shows that Save made it again under the same
        // path.
        EXPECT_NE(ReadRaw(press).find("\"saved\""), std::string::npos);
        Close();
        ASSERT_FALSE(DocumentOpen());
    }
}

TEST_F(Saving, CaptionShowsPathsUpTo60CharactersWholeAndShortensLongerOnes)
{
    New();
    const std::string folder = FilePath("");
    // Keeps the subtraction below from wrapping round, as the sizes are unsigned: with a folder of
    // 49 characters the shortest path still leaves 59 - 49 - 4 = 6 letters.
    ASSERT_LT(folder.size(), 50u);
    // 60 is the last length shown whole and 61 the first one shortened; 59 and 90 stand to either
    // side.
    for (std::size_t length : {59u, 60u, 61u, 90u}) {
        SCOPED_TRACE(length);
        // Fills up with letters to the exact length: for 61 and a folder of 30 characters, 61 - 30
        // - 4 = 27 of them, the 4 being the extension.
        const std::string path = folder + std::string(length - folder.size() - 4, 'n') + ".ztr";
        ASSERT_EQ(path.size(), length);
        SaveAs(path);
        ASSERT_EQ(CurrentFilePath, path);
        const std::string expected = length <= 60 ? path : ShortenPath(path);
        EXPECT_EQ(Window()->Caption(), "(" + expected + ")");
        if (length > 60) {
            // Without this, a ShortenPath that returned its argument would pass the caption check
            // above.
            EXPECT_NE(expected, path);
        }
    }
}

TEST_F(Saving, SaveAsStartsWithTheDialogsLastFileNameAndCancelChangesNothing)
{
    const std::string first = FilePath("a.ztr");
    NewSavedDocument(first);
    CancelDialog();
    mdi->mnuFileSaveAs->trigger();
    EXPECT_EQ(Dialogs().back().request.fileName, first);
    EXPECT_EQ(Dialogs().back().request.flags, OfnOverwritePrompt);
    EXPECT_EQ(CurrentFilePath, first);
    EXPECT_EQ(Window()->Caption(), "(" + first + ")");
}

TEST_F(Saving, FailedSaveAsKeepsThePathAndTheCaptionAndTheFile)
{
    const std::string good = FilePath("good.ztr");
    NewSavedDocument(good);
    // Read before the edit, so that a failed Save As that wrote to the old file would show as a
    // difference.
    const std::string before = ReadRaw(good);
    CurrentDocument->Application = "unsaved edit";
    // A file marked read-only is not replaced, whoever asks.
    const std::string bad = FilePath("read-only.ztr");
    WriteRaw(bad, "kept as it is");
    QFile::setPermissions(FromAnsi(bad), QFileDevice::ReadOwner);
    SaveAs(bad);
    // Made writable again before the first ASSERT, which could otherwise leave the test with a
    // read-only file behind it.
    QFile::setPermissions(FromAnsi(bad), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_EQ(Boxes().size(), 1u);
    // rfind with position 0 finds the text only at the very start, so this checks the beginning
    // and leaves the rest of the message open.
    EXPECT_EQ(Boxes().back().text.rfind("Error number  70 was generated by ", 0), 0u) << Boxes().back().text;
    EXPECT_EQ(Boxes().back().title, "KM391");
    EXPECT_EQ(CurrentFilePath, good);
    EXPECT_EQ(Window()->Caption(), "(" + good + ")");
    EXPECT_EQ(mdi->cdlCommon.initialFolder, GetFolderPart(good));
    EXPECT_EQ(ReadRaw(bad), "kept as it is");
    EXPECT_TRUE(ReadRaw(good) == before);
    // The failure must also take back any wait cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Save goes on writing the document's own file.
    Save();
    // The failed attempt must not have moved the current path, or this Save would go to the
    // read-only file.
    EXPECT_NE(ReadRaw(good).find("\"unsaved edit\""), std::string::npos);
}

TEST_F(Saving, FailedSaveInPlaceReportsAndLeavesTheOldFile)
{
    const std::string path = FilePath("locked.ztr");
    NewSavedDocument(path);
    const std::string before = ReadRaw(path);
    QFile::setPermissions(FromAnsi(path), QFileDevice::ReadOwner);
    CurrentDocument->Application = "cannot be written";
    Save();
    QFile::setPermissions(FromAnsi(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text.rfind("Error number  70 was generated by ", 0), 0u) << Boxes().back().text;
    // Here the document's own file can't be written, so the message has to name a way out.
    EXPECT_NE(Boxes().back().text.find("use Save As to save the document elsewhere."), std::string::npos)
        << Boxes().back().text;
    EXPECT_TRUE(ReadRaw(path) == before);
    EXPECT_EQ(CurrentFilePath, path);
}

TEST_F(Saving, EverySaveDialogAsksBeforeReplacingAFile)
{
    // Save As, Save of a new document, the close prompt's dialog and the prompt before a send.
    New();
    // Each command gets its answers in advance; the close and send prompts need two, Yes to the
    // question and then a cancelled dialog.
    CancelDialog();
    mdi->mnuFileSaveAs->trigger();
    CancelDialog();
    Save();
    Answer(MsgResult::Yes);
    CancelDialog();
    Close();
    Answer(MsgResult::Yes);
    CancelDialog();
    SaveIfChanged();
    // The calls are kept in the order they were made, so index 2 below is the dialog of the close
    // prompt.
    ASSERT_EQ(Dialogs().size(), 4u);
    for (const auto& call : Dialogs()) {
        EXPECT_TRUE(call.saving);
        // Tests the one bit, since the prompted dialogs carry further flags.
        EXPECT_TRUE(call.request.flags & OfnOverwritePrompt) << call.request.flags;
    }
    // The prompted dialogs hide the read-only box and start empty in the "Docs" folder.
    EXPECT_TRUE(Dialogs()[2].request.flags & OfnHideReadOnly);
    EXPECT_EQ(Dialogs()[2].request.initialFolder, DocsPath() + "/");
    EXPECT_EQ(Dialogs()[2].request.fileName, "");
}

TEST_F(Saving, PromptBeforeSendAsksOnlyForAChangedDocument)
{
    const std::string path = FilePath("send.ztr");
    NewSavedDocument(path);
    // Document and file are equal, so the send goes on without a box.
    SaveIfChanged();
    EXPECT_TRUE(Boxes().empty());

    CurrentDocument->Application = "changed";
    Answer(MsgResult::Yes);
    ChooseFile(path);
    SaveIfChanged();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, "Data has changed.\rDo you want to save file?");
    EXPECT_EQ(Boxes().back().title, "Warning");
    EXPECT_EQ(Boxes().back().style, MsgYesNo | MsgQuestion);
    EXPECT_EQ(Dialogs().back().request.fileName, path);
    EXPECT_NE(ReadRaw(path).find("\"changed\""), std::string::npos);
}

// Nothing is edited after New: having no file is reason enough to ask, with a text of its own.
TEST_F(Saving, PromptBeforeSendForANeverSavedDocumentSetsTheCaption)
{
    New();
    Answer(MsgResult::Yes);
    const std::string path = FilePath("first.ztr");
    ChooseFile(path);
    SaveIfChanged();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, "Data has not been saved.\rDo you want to save file?");
    EXPECT_EQ(CurrentFilePath, path);
    EXPECT_EQ(Window()->Caption(), "(" + path + ")");
}

TEST_F(Saving, DeletedFileIsOfferedToBeSavedAgain)
{
    const std::string path = FilePath("gone.ztr");
    NewSavedDocument(path);
    ASSERT_TRUE(QFile::remove(FromAnsi(path)));

    Answer(MsgResult::No);
    // No must not write the file, and must not settle the matter either: the second call asks
    // again and then saves.
    SaveIfChanged();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().title, "File Deleted");
    EXPECT_EQ(Boxes().back().text, "The current file has been deleted from its location.  Save File?");
    EXPECT_EQ(Boxes().back().style, MsgYesNo);
    EXPECT_FALSE(QFileInfo::exists(FromAnsi(path)));

    Answer(MsgResult::Yes);
    ChooseFile(path);
    SaveIfChanged();
    EXPECT_EQ(Dialogs().back().request.fileName, path);
    EXPECT_TRUE(QFileInfo::exists(FromAnsi(path)));
}

TEST_F(Saving, UnreachableFolderOffersTheDocsFolder)
{
    const std::string folder = FilePath("share");
    QDir().mkpath(FromAnsi(folder));
    const std::string path = folder + "/far.ztr";
    NewSavedDocument(path);
    // The whole folder goes, not just the file. With only the file missing the prompt would be the
    // "File Deleted" one.
    ASSERT_TRUE(QDir(FromAnsi(folder)).removeRecursively());

    Answer(MsgResult::Yes);
    // The proposed copy keeps the file's name and changes only the folder: share/far.ztr is
    // offered as far.ztr in the Docs folder.
    const std::string docsCopy = DocsPath() + "/far.ztr";
    ChooseFile(docsCopy);
    SaveIfChanged();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().title, "File Not Found");
    EXPECT_EQ(Boxes().back().text, "File Is Not Accessible:\r\n  " + path + "\r\n\r\nClick Yes to Save File As:\r\n  " +
                                       docsCopy + "\r\n\r\nClick No to Continue Without Saving.");
    EXPECT_EQ(Dialogs().back().request.fileName, docsCopy);
    EXPECT_EQ(CurrentFilePath, docsCopy);
    EXPECT_EQ(Window()->Caption(), "(" + docsCopy + ")");
    EXPECT_TRUE(QFileInfo::exists(FromAnsi(docsCopy)));
}

TEST_F(Saving, SaveCommitsTheFieldBeingEdited)
{
    const std::string path = FilePath("commit.ztr");
    NewSavedDocument(path);
    QLineEdit* field = AddApplicationField(Window()->pageSummary);
    // The text is so far only in the field, which still has the focus. Save comes from a menu, so
    // it has to bring the text into the document before it writes.
    TypeInto(field, QStringLiteral("Typed, not yet left"));
    Save();
    EXPECT_EQ(CurrentDocument->Application, "Typed, not yet left");
    EXPECT_NE(ReadRaw(path).find("\"Typed, not yet left\""), std::string::npos);
    // The user is back in the field.
    EXPECT_TRUE(field->hasFocus());
}

} // namespace
} // namespace km391
