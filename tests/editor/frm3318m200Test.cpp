// The document window: load, tabs, tab stops, the close prompt on every way of closing, and unload.
#include "editor/DocumentWindowFixture.h"

#include "editor/GeneralPage.h"
#include "editor/SummaryInfoPage.h"
#include "platform/Settings.h"
#include "platform/PathRoutines.h"
#include "app/Saving.h"
#include "base/Version.h"
#include "widgets/Twips.h"
#include "widgets/EntryField.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTabBar>
#include <QTimer>

namespace km391 {
namespace {

using DocumentWindow = test::DocumentWindowFixture;

// ---- Load ----

TEST_F(DocumentWindow, LoadMakesThePcSerialSettingsFollowTheDocument)
{
    // The two numbers are the codes stored in the document; the three strings are what the PC
    // settings must hold once it is loaded. The order of the cases matters: in {4, 9} the parity 9
    // is in no list, so "E" and "7" stay from the case before, and in {7, 1} the baud 7 leaves
    // "1200" while parity 1 still sets "O".
    struct Case {
        int baud;
        int parity;
        std::string pcBaud, pcParity, pcDataLen;
    };
    // Values outside the lists leave the setting as it was (here the one of the previous case).
    const std::vector<Case> cases = {
        {0, 0, "19200", "E", "7"}, {1, 1, "9600", "O", "7"}, {2, 2, "4800", "N", "8"},
        {3, 0, "2400", "E", "7"},  {4, 9, "1200", "E", "7"}, {7, 1, "1200", "O", "7"},
    };
    // The trace shows n before it is raised, so a failure under trace 0 concerns rs232_1.ztr.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        auto document = FactoryDocument();
        document->RS232Baud = static_cast<std::uint8_t>(c.baud);
        document->RS232Parity = static_cast<std::uint8_t>(c.parity);
        const std::string path = FilePath("rs232_" + std::to_string(++n) + ".ztr");
        // The text goes to disk directly and comes back through Open, so codes outside the lists
        // reach the load as a file would bring them.
        WriteRaw(path, document->FileText());
        Open(path);
        ASSERT_TRUE(WindowOpen());
        EXPECT_EQ(PcBaud, c.pcBaud);
        EXPECT_EQ(PcParity, c.pcParity);
        EXPECT_EQ(PcDataLen, c.pcDataLen);
        // The load has to update the stored settings as well as the variables, so both are read
        // back.
        EXPECT_EQ(GetSetting(SettingsApp, "CommSetup", "Baud"), c.pcBaud);
        EXPECT_EQ(GetSetting(SettingsApp, "CommSetup", "Parity"), c.pcParity);
        EXPECT_EQ(GetSetting(SettingsApp, "CommSetup", "DataLen"), c.pcDataLen);
        // These two answers are the same for all the baud rates here, 19200 included.
        EXPECT_EQ(GetSetting(SettingsApp, "CommSetup", "CommUse19200"), "N");
        EXPECT_EQ(GetSetting(SettingsApp, "CommSetup", "CommAsk19200"), "Y");
        // No answer is queued, because a document that was just opened and not edited closes
        // without a question. It must be gone before the next case opens its own.
        Close();
        ASSERT_FALSE(DocumentOpen());
    }
}

TEST_F(DocumentWindow, LoadRunsHiddenWithTheLoadingFlagAndTheCreatorShowsTheWindow)
{
    // CreateDocumentWindow takes no document, so the current one has to be in place before the
    // call.
    CurrentDocument = FactoryDocument();
    frm3318m200* window = CreateDocumentWindow();
    EXPECT_EQ(CurrentDocWindow, window);
    EXPECT_FALSE(window->isVisible());
    // A child of a hidden window is not visible in any case, so isHidden() is asked for the tab
    // control's own state.
    EXPECT_TRUE(window->sstDocTabs->isHidden());
    // The loading flag must be down again by the time the creator has the window, although nothing
    // has been shown yet.
    EXPECT_FALSE(window->loading());
    EXPECT_EQ(window->size(), QSize(750, 512));
    window->Show();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->sstDocTabs->isVisible());
    EXPECT_EQ(mdi->mdiArea->activeSubWindow(), window);
}

// The same kind of never-saved document raises a question when its window is on screen; a window
// that was never shown has to skip it.
TEST_F(DocumentWindow, AHiddenWindowClosesWithoutAQuestion)
{
    CurrentDocument = FactoryDocument();
    frm3318m200* window = CreateDocumentWindow();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(Boxes().empty());
    // The window is read after its close, so closing must not destroy the object at once.
    EXPECT_TRUE(window->unloaded());
}

// ---- Tabs ----

TEST_F(DocumentWindow, EachTabShowsItsStatusHelp)
{
    New();
    QTabBar* bar = Window()->sstDocTabs->tabBar();
    // Indexed by tab number. The parenthesised pair of strings is one entry, the one for tab 4.
    const char* help[] = {
        "Enter/Edit summary information about this program configuration",
        "Enter/Edit High Speed Counter Configuration data parameters",
        "Create/Edit Messages and Screens",
        "Enter/Edit Parameter Set data",
        ("To add to the ladder choose an add tool and click on grid to place. To modify the ladder diagram choose an "
         "edit tool and click on item."),
        "Enter/Edit General data parameters",
    };
    // Each click after the first goes to a different tab and the six texts all differ, so a status
    // line that missed a change would show the wrong one.
    for (int tab : {5, 4, 3, 2, 1, 0}) {
        SCOPED_TRACE(tab);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        EXPECT_EQ(Window()->sstDocTabs->currentIndex(), tab);
        EXPECT_EQ(ToAnsi(mdi->txtStatus->text()), help[tab]);
    }
}

TEST_F(DocumentWindow, TabReachesOnlyTheControlsOfTheTabInView)
{
    New();
    frm3318m200* window = Window();
    // Both fields are added after the window has loaded, so the tab change has to reach controls
    // that did not exist at load. The pages own them as their parents.
    auto* summaryField = new QLineEdit(window->pageSummary);
    auto* generalField = new QLineEdit(window->pageGeneral);
    window->sstDocTabs->setCurrentIndex(frm3318m200::TabGeneral);
    // A line edit starts with both the Tab and the click bit in its focus policy. Only the Tab bit
    // may be taken away, so the bits are tested one by one.
    EXPECT_FALSE(summaryField->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(generalField->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(window->sstDocTabs->tabBar()->focusPolicy() & Qt::TabFocus);
    // Clicking still works on a control that is not a tab stop.
    EXPECT_TRUE(summaryField->focusPolicy() & Qt::ClickFocus);

    // Going back shows that the Tab bit is restored to a field that had lost it, not merely
    // removed from the page left behind.
    window->sstDocTabs->setCurrentIndex(frm3318m200::TabSummary);
    EXPECT_TRUE(summaryField->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(generalField->focusPolicy() & Qt::TabFocus);
}

TEST_F(DocumentWindow, ShowDialogAtPlacesTheDialogRelativeToTheWindow)
{
    New();
    frm3318m200* window = Window();
    for (const std::string position : {"CenterCenter", "CenterBottom"}) {
        SCOPED_TRACE(position);
        QDialog dialog(mdi.get());
        dialog.resize(200, 100);
        const QSize d = dialog.frameGeometry().size();
        QPoint where;
        // ShowDialogAt returns only when the dialog has closed. The timer fires inside the
        // dialog's own event loop, notes where it stands and closes it; without it the call would
        // wait for a user.
        QTimer::singleShot(0, &dialog, [&] {
            where = dialog.frameGeometry().topLeft();
            dialog.reject();
        });
        window->ShowDialogAt(&dialog, position);
        // Only the size of this rectangle is used; the origin comes from the main window.
        const QRect w = window->frameGeometry();
        const QPoint main = mdi->frameGeometry().topLeft();
        // With a window 750 wide and a dialog frame 200 wide, the dialog stands (750 - 200) / 2 +
        // 5 = 280 to the right of the main window's left edge.
        EXPECT_EQ(where.x(), (w.width() - d.width()) / 2 + main.x() + 5);
        // For a window 512 high and a dialog frame 100 high, the bottom position is 47 + 512 - 100
        // - 7 = 452 below the main window's top, and the centred one is (512 - 100) / 2 + 47 =
        // 253.
        const int top = position == "CenterBottom" ? main.y() + 47 + w.height() - d.height() - 7
                                                   : (w.height() - d.height()) / 2 + main.y() + 47;
        EXPECT_EQ(where.y(), top);
    }
}

// ---- Close prompt ----

TEST_F(DocumentWindow, NeverSavedDocumentAsksEvenWhenNothingWasEdited)
{
    New();
    // Answers are queued before the action that raises the box and are used up in order.
    Answer(MsgResult::No);
    Close();
    ASSERT_EQ(Boxes().size(), 1u);
    const MsgBoxRequest& box = Boxes().front();
    EXPECT_EQ(box.text, "Data has not been saved.\rDo you want to save file?");
    EXPECT_EQ(box.title, "Warning");
    EXPECT_EQ(box.style, MsgYesNoCancel | MsgQuestion);
    EXPECT_FALSE(DocumentOpen());
    // Window() still gives the closed window here, although DocumentOpen() is already false.
    EXPECT_FALSE(Window()->isVisible());
}

TEST_F(DocumentWindow, ChangedDocumentAsksAndUnchangedOneClosesSilently)
{
    const std::string path = FilePath("plant.ztr");
    NewSavedDocument(path);
    Close();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(DocumentOpen());

    // Opened again from disk, so the edit below is measured against what was read and not against
    // what was saved in this session.
    Open(path);
    // The change is made in the document itself, past the pages, so the question can only come
    // from comparing contents.
    CurrentDocument->SetElements(3, 40, 1, "X");
    Answer(MsgResult::No);
    Close();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().front().text, "Data has changed.\rDo you want to save file?");
    EXPECT_EQ(Boxes().front().style, MsgYesNoCancel | MsgQuestion);
    EXPECT_FALSE(DocumentOpen());
    // No: nothing written, the path and the dialog's file name are emptied.
    EXPECT_EQ(ReadRaw(path).find("\"X\""), std::string::npos);
    EXPECT_EQ(CurrentFilePath, "");
    EXPECT_EQ(mdi->cdlCommon.fileName, "");
}

TEST_F(DocumentWindow, YesSavesThroughTheDialogPrefilledWithThePathAndCloses)
{
    const std::string path = FilePath("yes.ztr");
    NewSavedDocument(path);
    CurrentDocument->Application = "saved at close";
    Answer(MsgResult::Yes);
    ChooseFile(path);
    Close();
    EXPECT_FALSE(DocumentOpen());
    // The request holds what the program offered, not what the test chose, so this checks the
    // prefilled name.
    EXPECT_EQ(Dialogs().back().request.fileName, path);
    EXPECT_NE(ReadRaw(path).find("\"saved at close\""), std::string::npos);
}

TEST_F(DocumentWindow, CancelKeepsTheWindowItsDocumentAndTheMenus)
{
    New();
    frm3318m200* window = Window();
    CurrentDocument->Application = "kept";
    Answer(MsgResult::Cancel);
    Close();
    // The same pointer as before shows that the window was kept, not closed and opened again.
    EXPECT_EQ(Window(), window);
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(CurrentDocument->Application, "kept");
    EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::Open);
    EXPECT_FALSE(mdi->mnuFileNew->isEnabled());
    EXPECT_TRUE(mdi->mnuFileSave->isEnabled());
}

TEST_F(DocumentWindow, CancellingTheSaveDialogOrAFailedSaveKeepsTheWindowOpen)
{
    // The two flags give four cases: a new or a saved document, each with the dialog cancelled or
    // with a write that fails.
    struct Case {
        const char* name;
        bool neverSaved;
        bool failWrite;
    };
    for (const Case& c : {Case{"new, dialog cancelled", true, false}, Case{"new, write failed", true, true},
                          Case{"changed, dialog cancelled", false, false}, Case{"changed, write failed", false, true}}) {
        SCOPED_TRACE(c.name);
        if (c.neverSaved)
            New();
        else
            NewSavedDocument(FilePath("keep.ztr"));
        // Path and caption are noted before the attempt, since a save that did not happen must
        // leave both as they were, even when another file was chosen.
        const std::string pathBefore = CurrentFilePath;
        const std::string captionBefore = Window()->Caption();
        CurrentDocument->Application = c.name;
        Answer(MsgResult::Yes);
        // A file marked read-only is not replaced, whoever asks.
        const std::string readOnly = FilePath("read-only.ztr");
        if (c.failWrite) {
            WriteRaw(readOnly, "kept as it is");
            QFile::setPermissions(FromPath(readOnly), QFileDevice::ReadOwner);
            ChooseFile(readOnly);
        } else {
            CancelDialog();
        }
        // The boxes of earlier cases are still in the list, so the check counts from here.
        const std::size_t boxesBefore = Boxes().size();
        Close();
        EXPECT_TRUE(WindowOpen());
        EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::Open);
        EXPECT_EQ(CurrentDocument->Application, c.name);
        EXPECT_EQ(CurrentFilePath, pathBefore);
        EXPECT_EQ(Window()->Caption(), captionBefore);
        // The question, and for a failed write the box that names the failure.
        ASSERT_EQ(Boxes().size(), boxesBefore + (c.failWrite ? 2u : 1u));
        if (c.failWrite) {
            // rfind from position 0 matches only at the start, so the rest of the message may
            // vary.
            EXPECT_EQ(Boxes().back().text.rfind("Error number  70", 0), 0u);
            EXPECT_EQ(ReadRaw(readOnly), "kept as it is");
            // Both failing cases use this name, and the second could not write its file over a
            // read-only one.
            QFile::remove(FromPath(readOnly));
        }
        // The document still counts as changed: the next close asks again.
        Answer(MsgResult::No);
        // Besides proving that the question returns, this leaves no document open for the next
        // case.
        Close();
        EXPECT_FALSE(DocumentOpen());
        EXPECT_EQ(Boxes().back().style, MsgYesNoCancel | MsgQuestion);
    }
}

TEST_F(DocumentWindow, ExitPassesThroughTheClosePromptAndCancelStopsIt)
{
    New();
    Answer(MsgResult::Cancel);
    mdi->mnuFileExit->trigger();
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::Open);

    // Yes and then Cancel in the Save dialog stops the exit too.
    Answer(MsgResult::Yes);
    CancelDialog();
    mdi->mnuFileExit->trigger();
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_TRUE(WindowOpen());

    Answer(MsgResult::No);
    mdi->mnuFileExit->trigger();
    EXPECT_FALSE(mdi->isVisible());
    EXPECT_FALSE(DocumentOpen());
    // One question for each of the three attempts; the cancelled Save dialog does not count as a
    // box.
    EXPECT_EQ(Boxes().size(), 3u);
}

TEST_F(DocumentWindow, TheCloseBoxCommitsTheFieldBeingEditedBeforeTheQuestion)
{
    const std::string path = FilePath("closebox.ztr");
    NewSavedDocument(path);
    QLineEdit* field = AddApplicationField(Window()->pageSummary);
    // The text is typed and the focus stays in the field. If the close compared before committing
    // it, the document would still equal its file and the window would close without asking.
    TypeInto(field, QStringLiteral("typed before the close box"));
    Answer(MsgResult::Yes);
    ChooseFile(path);
    // The subwindow's close box sends the window its close event.
    Window()->close();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().front().text, "Data has changed.\rDo you want to save file?");
    EXPECT_FALSE(DocumentOpen());
    EXPECT_NE(ReadRaw(path).find("\"typed before the close box\""), std::string::npos);
}

TEST_F(DocumentWindow, TheMainWindowsCloseBoxAlsoCommitsAndAsks)
{
    const std::string path = FilePath("mainclose.ztr");
    NewSavedDocument(path);
    QLineEdit* field = AddApplicationField(Window()->pageSummary);
    TypeInto(field, QStringLiteral("typed"));
    Answer(MsgResult::Cancel);
    mdi->close();
    ASSERT_EQ(Boxes().size(), 1u);
    // The commit comes before the question, so Cancel keeps the typed text in the document.
    EXPECT_EQ(CurrentDocument->Application, "typed");
    EXPECT_TRUE(mdi->isVisible());
}

// The commit before a command runs no event loop: a timer that is due (the backup copy's, the monitor's
// poll) runs after it, never in the middle of it. The field is committed, and the user is still in it.
TEST_F(DocumentWindow, TheCommitRunsNoTimerInTheMiddle)
{
    New();
    QLineEdit* field = AddApplicationField(Window()->pageSummary);
    TypeInto(field, QStringLiteral("typed"));
    field->setSelection(1, 2);
    bool timerRan = false;
    // Due at once, this timer would fire in the first event loop that runs, which makes it a probe
    // for one inside the commit.
    QTimer::singleShot(0, Window(), [&] { timerRan = true; });
    EXPECT_TRUE(EntryField::commitFocused(Window()));
    EXPECT_FALSE(timerRan);
    EXPECT_EQ(CurrentDocument->Application, "typed");
    EXPECT_TRUE(field->hasFocus());
    // Two characters from position 1 of "typed" are "yp": the commit must leave the selection
    // alone.
    EXPECT_EQ(field->selectedText(), QStringLiteral("yp"));
    // Shows that the timer was live all along; otherwise the check that it had not run would prove
    // nothing. It also lets it run while the variable it writes still exists.
    EXPECT_TRUE(QTest::qWaitFor([&] { return timerRan; }, test::HangLimitMs));
}

TEST_F(DocumentWindow, RunningLadderMonitorRefusesTheClose)
{
    New();
    // The flag is a number: -1 stands for running and 0 for stopped.
    LDMonitorRunning = -1;
    Close();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().front().title, "Ladder Diagram Monitor Mode");
    EXPECT_EQ(Boxes().front().text, "The Ladder Diagram Monitor is running!\r\n\r\nClick the Stop LD Monitor button "
                                    "before\r\nclosing this program.");
    EXPECT_EQ(Boxes().front().style, MsgOkOnly | MsgExclamation);
    EXPECT_TRUE(WindowOpen());
    // The flag is not part of the window, so it is put back before anything else tries to close.
    LDMonitorRunning = 0;
}

TEST_F(DocumentWindow, DeletedFileAtCloseIsOfferedAndNoClosesUnsaved)
{
    const std::string path = FilePath("deleted.ztr");
    NewSavedDocument(path);
    ASSERT_TRUE(QFile::remove(FromAnsi(path)));
    Answer(MsgResult::No);
    Close();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().front().title, "File Deleted");
    EXPECT_FALSE(DocumentOpen());
    // Answering No must not write the deleted file again.
    EXPECT_FALSE(QFileInfo::exists(FromAnsi(path)));
}

TEST_F(DocumentWindow, UnreachableFolderAtCloseMovesThePathToDocs)
{
    const std::string folder = FilePath("mount");
    QDir().mkpath(FromAnsi(folder));
    NewSavedDocument(folder + "/remote.ztr");
    // The whole folder goes, not just the file, which leads to a different question from that of a
    // deleted file.
    ASSERT_TRUE(QDir(FromAnsi(folder)).removeRecursively());
    // The file name is kept and only the folder changes: mount/remote.ztr becomes remote.ztr in
    // the "Docs" folder.
    const std::string docsCopy = DocsPath() + "/remote.ztr";
    Answer(MsgResult::Yes);
    CancelDialog();
    Close();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().front().title, "File Not Found");
    EXPECT_EQ(Dialogs().back().request.fileName, docsCopy);
    // Cancelled: the window stays, with the path and caption moved to the "Docs" folder together.
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(CurrentFilePath, docsCopy);
    EXPECT_EQ(Window()->Caption(), "(" + docsCopy + ")");
}

// The close compares the document with what it opened or last saved; a file it never read nor wrote is compared as
// it lies on disk: here one of the same name in the "Docs" folder, where a close whose folder could not be reached
// moved the path (its Save dialog cancelled). One that cannot be compared says why and counts as changed.
TEST_F(DocumentWindow, FileThatCannotBeComparedShowsTheErrorAndCountsAsChanged)
{
    const std::string folder = FilePath("share");
    QDir().mkpath(FromAnsi(folder));
    NewSavedDocument(folder + "/cut.ztr");
    ASSERT_TRUE(QDir(FromAnsi(folder)).removeRecursively());
    Answer(MsgResult::Yes);
    CancelDialog();
    // This first close only moves the path; nothing has yet been read from or written to the new
    // place.
    Close();
    const std::string docsFile = DocsPath() + "/cut.ztr";
    ASSERT_EQ(CurrentFilePath, docsFile);
    ASSERT_TRUE(WindowOpen());
    const std::string full = FactoryDocument()->FileText();
    QDir().mkpath(FromPath(DocsPath()));
    // Only the first third of a full document's text, so the file exists but cannot be read to its
    // end.
    WriteRaw(docsFile, full.substr(0, full.size() / 3));
    // Drops the box of the first close, so that indexes 0 and 1 below belong to the second.
    sandbox.boxes->shown.clear();
    // The error box comes first and takes Ok; without this entry it would use up the Cancel meant
    // for the question.
    Answer(MsgResult::Ok);
    Answer(MsgResult::Cancel);
    Close();
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, "Error number  62");
    EXPECT_EQ(Boxes()[0].title, "KM391");
    EXPECT_EQ(Boxes()[1].text, "Data has changed.\rDo you want to save file?");
    EXPECT_TRUE(WindowOpen());
}

TEST_F(DocumentWindow, UnloadPutsTheMenusBackAndEmptiesThePath)
{
    const std::string path = FilePath("unload.ztr");
    NewSavedDocument(path);
    // The monitor is switched on and off again first, so the menus are checked after a monitor run
    // as well as a plain open.
    mdi->SetMonitorRunning(true);
    mdi->SetMonitorRunning(false);
    Close();
    EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::None);
    EXPECT_EQ(CurrentFilePath, "");
    EXPECT_EQ(mdi->cdlCommon.fileName, "");
    EXPECT_EQ(ToAnsi(mdi->txtStatus->text()), "");
    for (QAction* on : {mdi->mnuFileNew, mdi->mnuFileOpen, mdi->mnuFileReceive})
        EXPECT_TRUE(on->isEnabled());
    for (QAction* off : {mdi->mnuFileClose, mdi->mnuFileSave, mdi->mnuFileSaveAs, mdi->mnuFilePrint,
                         mdi->mnuFileSend, mdi->mnuSetupOptions})
        EXPECT_FALSE(off->isEnabled());
    // The document object stays until the next document replaces it.
    EXPECT_NE(CurrentDocument, nullptr);
}

// The main window with a document open, as a picture for the record.
TEST_F(DocumentWindow, ScreenshotOfAnOpenDocument)
{
    mdi->resize(Twips(11450), Twips(8750));
    New();
    // Lets pending layout and painting finish before the picture is taken.
    QApplication::processEvents();
    const QPixmap picture = mdi->grab();
    ASSERT_FALSE(picture.isNull());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    // Saving a picture does not create its folder, so this has to come first.
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/document.png")));
}

} // namespace
} // namespace km391
