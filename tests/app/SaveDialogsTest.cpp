// The Save dialogs of Save As and of Print to the PDF writer, driven through the main window: where the PDF's
// dialog starts and what it offers, and the names both refuse.
#include "editor/DocumentWindowFixture.h"
#include "serial/CommDialogFixture.h"
#include "support/ListKeys.h"
#include "support/ModalDialogs.h"

#include "platform/PathRoutines.h"
#include "platform/Printers.h"
#include "platform/ProgramFolders.h"
#include "printing/frmPrintSetup.h"
#include "serial/frmCommReceive.h"
#include "widgets/DocumentFiles.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace km391 {
namespace {

// Ctrl+P, the PDF writer chosen in the Print dialog and Print pressed, through the windows; the PDF's file dialog
// answers from the script. True when the Print dialog came and was driven.
bool PrintThroughPdfWriter(frmMDI& mdi)
{
    bool driven = false;
    test::WhileModalIsOpen<frmPrintSetup>(
        [&mdi] { test::KeyThroughWindow(Qt::Key_P, Qt::ControlModifier, &mdi); },
        [&driven](frmPrintSetup& print) {
            if (!test::ChooseByKeys(print.cboPrinterName, PrintToPdfName)) {
                print.reject();
                return;
            }
            driven = true;
            test::ClickThroughWindow(print.cmdPrint);
        });
    test::settle();
    return driven;
}

class SaveDialogs : public test::DocumentWindowFixture {
protected:
    SaveDialogs() { startInSetUp = false; }

    void TearDown() override
    {
        QDir::setCurrent(currentBefore);
        DocumentWindowFixture::TearDown();
    }

    // The program started afresh with these arguments, from the folder startedFrom.
    void Restart(const QStringList& arguments)
    {
        mdi.reset();
        ResetProgramState();
        ASSERT_TRUE(QDir().mkpath(startedFrom));
        QDir::setCurrent(startedFrom);
        mdi = std::make_unique<frmMDI>();
        Start(arguments);
    }
    // A file of the factory document in a folder of the sandbox (made as needed); its path.
    std::string DocumentFile(const QString& folder, const QString& name)
    {
        const std::string path = PathIn(folder, name);
        WriteRaw(path, FactoryDocument()->FileText());
        return path;
    }

    bool PrintThroughPdfWriter() { return km391::PrintThroughPdfWriter(*mdi); }

    const QString startedFrom = sandbox.path(QStringLiteral("started here"));
    QString currentBefore = QDir::currentPath();
};

// The dialog starts in the folder of the document's file, wherever the program was started from, and offers the
// name Save offers with ".pdf"; a document with no file of its own (new, or an opened backup copy, whose folder is
// the program's) or whose folder is gone starts in the documents folder.
TEST_F(SaveDialogs, TheFileDialogStartsInTheDocumentsOwnFolder)
{
    const std::string plant = DocumentFile(QStringLiteral("plant/line 3"), QStringLiteral("filler.ztr"));
    struct Case {
        const char* what;
        QStringList arguments;
        std::function<void()> then;  // after the start
        std::string folder;
        std::string offered;
    };
    const std::string gone = DocumentFile(QStringLiteral("removed"), QStringLiteral("gone.ztr"));
    const std::string renamed = PathIn(QStringLiteral("other"), QStringLiteral("renamed.ztr"));
    const Case cases[] = {
        {"named on the command line", {QStringLiteral("ostrane"), FromPath(plant)}, {}, GetFolderPart(plant), "filler.pdf"},
        {"named by a relative path", {QStringLiteral("ostrane"), QStringLiteral("../plant/line 3/filler.ztr")}, {},
         GetFolderPart(plant), "filler.pdf"},
        {"new", {QStringLiteral("ostrane")}, [this] { New(); }, DocsPath(), "Untitled1.pdf"},
        {"opened from the command line, then saved elsewhere", {QStringLiteral("ostrane"), FromPath(plant)},
         [&] { SaveAs(renamed); }, GetFolderPart(renamed), "renamed.pdf"},
        {"a backup copy opened",
         {QStringLiteral("ostrane")},
         [&] { Open(DocumentFile(BackupFolder(), QStringLiteral("Backup1 of filler.ztr"))); },
         DocsPath(), "filler.pdf"},
        {"its folder removed",
         {QStringLiteral("ostrane")},
         [&] {
             Open(gone);
             QDir(FromPath(GetFolderPart(gone))).removeRecursively();
         },
         DocsPath(), "gone.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(c.arguments);
        if (c.then)
            c.then();
        ASSERT_TRUE(WindowOpen());
        const std::size_t boxes = Boxes().size();
        CancelDialog();
        ASSERT_TRUE(PrintThroughPdfWriter());
        ASSERT_FALSE(Dialogs().empty());
        const FileDialogRequest& asked = Dialogs().back().request;
        EXPECT_TRUE(Dialogs().back().saving);
        EXPECT_EQ(asked.title, "Print to PDF");
        EXPECT_EQ(asked.initialFolder, c.folder);
        EXPECT_EQ(asked.fileName, c.offered);
        EXPECT_EQ(Boxes().size(), boxes);  // cancelled: nothing printed, nothing said
        EXPECT_EQ(QDir(startedFrom).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QChar(' ')).toStdString(), "");
    }
}

// A name typed in a folder that does not exist is refused in the dialog, before anything is written: a box
// titled as the dialog says so, and the dialog stays open for another name (the script's next answer), which is
// taken. Cancelled there, the command ends with nothing written and no other box (no "Error number", no "Printer
// Error"); the document keeps its file.
TEST_F(SaveDialogs, ANameInAFolderThatDoesNotExistIsRefusedInTheDialog)
{
    const std::string plant = DocumentFile(QStringLiteral("plant"), QStringLiteral("filler.ztr"));
    struct Case {
        const char* what;
        const char* title;
        std::function<void()> command;
        std::string refused;  // chosen first
        std::string taken;    // chosen next; "": the dialog cancelled
    };
    const std::string folder = GetFolderPart(plant);
    const auto saveAs = [this] { mdi->mnuFileSaveAs->trigger(); };
    const auto print = [this] { ASSERT_TRUE(PrintThroughPdfWriter()); };
    const Case cases[] = {
        {"Save As, then cancelled", "Save As", saveAs, folder + "/nosuch/x", ""},
        {"Save As, then another name", "Save As", saveAs, folder + "/nosuch/x", folder + "/x.ztr"},
        {"Print to PDF, then cancelled", "Print to PDF", print, folder + "/nosuch/x.pdf", ""},
        {"Print to PDF, then another name", "Print to PDF", print, folder + "/nosuch/x.pdf", folder + "/x.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart({QStringLiteral("ostrane"), FromPath(plant)});
        ASSERT_TRUE(WindowOpen());
        sandbox.boxes->shown.clear();
        sandbox.dialogs->saveSteps.clear();
        ChooseFile(c.refused);
        if (c.taken.empty())
            CancelDialog();
        else
            ChooseFile(c.taken);
        c.command();
        test::settle();

        std::vector<std::string> steps{"refused " + c.refused};
        steps.push_back(c.taken.empty() ? "cancelled" : "chose " + c.taken);
        EXPECT_EQ(sandbox.dialogs->saveSteps, steps);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes().front().title, c.title);
        EXPECT_EQ(Boxes().front().shownText().toStdString(), c.refused + "\rPath does not exist.\rCheck the path and try again.");
        EXPECT_EQ(Boxes().front().style, MsgOkOnly | MsgExclamation);
        EXPECT_FALSE(QFileInfo::exists(FromPath(folder + "/nosuch")));
        EXPECT_EQ(QFileInfo::exists(FromPath(c.taken)), !c.taken.empty());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(CurrentFilePath, c.taken.empty() || c.taken.ends_with(".pdf") ? plant : c.taken);
        if (!c.taken.empty())
            QFile::remove(FromPath(c.taken));
    }
}

// The program on the simulated unit, so that a document can be received from File > Receive as well.
class PdfName : public test::CommDialogFixture {
protected:
    // Receive from the File menu, the Receive button pressed through the window; the run's warning answered Yes.
    void Receive()
    {
        Answer(MsgResult::Yes);
        test::WhileModalIsOpen<frmCommReceive>([this] { mdi->mnuFileReceive->trigger(); },
                                               [](frmCommReceive& receive) { test::ClickThroughWindow(receive.cmdReceive); });
        test::settle();
    }
    // The document in the PDF's file dialog: the name it offered ("" when no dialog came), the dialog cancelled.
    std::string OfferedPdfName()
    {
        CancelDialog();
        const std::size_t before = Dialogs().size();
        if (!PrintThroughPdfWriter(*mdi) || Dialogs().size() != before + 1)
            return {};
        return Dialogs().back().request.fileName;
    }
};

// The PDF's dialog offers the name Save offers the document under, with ".pdf": the name a document never saved
// shows (numbered however it came, new or received), its file's name once saved, and for an opened backup copy the
// name of the document it was made of. One run of the program, each document closed before the next comes.
TEST_F(PdfName, ThePdfDialogOffersTheNameSaveOffersWithPdf)
{
    const std::string press = FilePath("Press.ztr");
    const std::string copy = ToPath(BackupFolder() + QStringLiteral("/Backup1 of one.ztr"));
    struct Case {
        const char* what;
        std::function<void()> open;
        std::string caption;  // the window's; "" for a file's, which is its path
        std::string offered;
    };
    const Case cases[] = {
        {"new", [this] { New(); }, "Untitled1", "Untitled1.pdf"},
        {"received", [this] { Receive(); }, "Untitled2", "Untitled2.pdf"},
        {"new, then saved", [&] { New(); SaveAs(press); }, "", "Press.pdf"},
        {"a backup copy opened", [&] { WriteRaw(copy, FactoryDocument()->FileText()); Open(copy); }, "", "one.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        ASSERT_TRUE(WindowOpen());
        if (!c.caption.empty()) {
            EXPECT_EQ(Window()->Caption(), c.caption);
        }
        EXPECT_EQ(OfferedPdfName(), c.offered);
        EXPECT_EQ(Dialogs().back().request.title, "Print to PDF");

        if (CurrentFilePath.empty())
            Answer(MsgResult::No);  // not saved
        Close();
        ASSERT_FALSE(DocumentOpen());
        EXPECT_TRUE(sandbox.boxes->answers.empty());
        EXPECT_TRUE(sandbox.dialogs->answers.empty());
    }
}

} // namespace
} // namespace km391
