// The Print dialog, driven with clicks and keys: its boxes, its printer list and what Print hands on.
#include "printing/frmPrintSetup.h"
#include "printing/PrintTestSupport.h"
#include "support/ModalDialogs.h"
#include "widgets/Globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace km391 {
namespace {

// Drives the real Print dialog with mouse and keyboard and checks what reaches the printer
// catalog. Most tests use the fake catalog, which records each job's setup, and alter it before
// open() builds the dialog on it. SetUp supplies a fresh current document, and the sandbox catches
// message boxes and answers file dialogs. The PDF tests put a dialog on a local catalog into the
// same member instead, so they must reset it before they return. Box 0 of chkSection governs the
// HSC boxes and box 2, which many checks treat apart from the rest.
class PrintSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurrentDocument = std::make_shared<c3318m200>();
        CurrentDocument->DefaultAll();
        CurrentFilePath.clear();
    }
    // The dialog goes first, while the document it was opened for is still the current one.
    void TearDown() override
    {
        dialog.reset();
        CurrentDocument.reset();
    }
    // Each call replaces the dialog before, so a reference from an earlier call is dead
    // afterwards. Catalog changes belong before the call.
    frmPrintSetup& open()
    {
        dialog = std::make_unique<frmPrintSetup>(catalog);
        EXPECT_TRUE(test::ShowActive(dialog.get()));
        return *dialog;
    }
    // A click on a check box lands on its box, the rest of its width being no part of it.
    static void click(QAbstractButton* button)
    {
        // A null QPoint makes QTest click the middle of the widget, which suits a push button; a
        // check box is hit 7 pixels from its left edge instead.
        const bool checkBox = qobject_cast<QCheckBox*>(button) != nullptr;
        QTest::mouseClick(button, Qt::LeftButton, {}, checkBox ? QPoint(7, button->height() / 2) : QPoint());
    }

    // Members are destroyed in reverse order, so the dialog would go before the catalog it refers
    // to, and the sandbox last.
    test::PlatformSandbox sandbox{test::PlatformSandbox::Store::Memory};
    test::FakePrinterCatalog catalog;
    std::unique_ptr<frmPrintSetup> dialog;
};

// Every section box and whether it is checked and enabled, HSC boxes first.
std::vector<std::pair<bool, bool>> boxStates(const frmPrintSetup& d)
{
    // The position in the result is the box's identity: 0 to 6 are the HSC boxes, and
    // chkSection[i] follows at 7 + i.
    std::vector<std::pair<bool, bool>> states;
    for (QCheckBox* box : d.chkHSCSection)
        states.emplace_back(box->isChecked(), box->isEnabled());
    for (QCheckBox* box : d.chkSection)
        states.emplace_back(box->isChecked(), box->isEnabled());
    return states;
}

TEST_F(PrintSetup, OpensWithEverySectionTickedAndTheHscBoxesLocked)
{
    frmPrintSetup& d = open();
    EXPECT_EQ(d.windowTitle(), "Print");
    EXPECT_EQ(d.fraPrinter->title(), "Printer");
    EXPECT_EQ(d.fraPrintSection->title(), "Sections to Print");
    EXPECT_EQ(d.fraHSCSections->title(), "HSC Configuration");
    const QStringList hsc{"Main Counter", "Main Presets", "Total and Batch", "Rate", "Output Mode", "Inputs",
                          "I/O Overview"};
    const QStringList other{"All HSC Configuration", "Messages/Screens", "Parameter Sets",
                            "Ladder Diagram Special Functions", "Ladder Diagram", "General",
                            "Ladder Diagram Element Names"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(d.chkHSCSection[i]->text(), hsc[i]);
        EXPECT_EQ(d.chkSection[i]->text(), other[i]);
        EXPECT_TRUE(d.chkHSCSection[i]->isChecked());
        EXPECT_FALSE(d.chkHSCSection[i]->isEnabled());
        EXPECT_TRUE(d.chkSection[i]->isChecked());
        // Box 2, Parameter Sets, is locked together with the HSC boxes although it belongs to the
        // other array.
        EXPECT_EQ(d.chkSection[i]->isEnabled(), i != 2) << i;
    }
    EXPECT_EQ(d.cmdSectionSelect[1]->text(), "&Select All");
    EXPECT_EQ(d.cmdSectionSelect[0]->text(), "&Unselect All");
    EXPECT_TRUE(d.cmdPrint->isEnabled());
    EXPECT_FALSE(d.cmdPrint->isDefault());
    EXPECT_FALSE(d.cmdCancel->isDefault());
    // Both names come from the fake catalog, and the default one is selected. It has no settings
    // of its own there, hence letter paper and portrait in the labels.
    EXPECT_EQ(d.cboPrinterName->count(), 2);
    EXPECT_EQ(d.cboPrinterName->currentText(), "Office Laser");
    EXPECT_EQ(d.lblCurrPaperSize->text(), "Letter, 8 1/2 x 11 in.");
    EXPECT_EQ(d.lblCurrOrient->text(), "Portrait");
}

TEST_F(PrintSetup, AllHscUntickedFreesTheEightBoxesWithTheirTicksAndTickedLocksThemAgain)
{
    frmPrintSetup& d = open();
    // The dialog opens with this box ticked, so the first click unticks it: the boxes it governs
    // become free but keep their ticks.
    click(d.chkSection[0]);
    for (QCheckBox* box : d.chkHSCSection)
        EXPECT_TRUE(box->isChecked() && box->isEnabled());
    EXPECT_TRUE(d.chkSection[2]->isChecked() && d.chkSection[2]->isEnabled());

    // One HSC box and Parameter Sets are unticked, so that ticking the governing box again has to
    // restore both ticks as well as lock them.
    click(d.chkHSCSection[3]);
    click(d.chkSection[2]);
    EXPECT_FALSE(d.chkHSCSection[3]->isChecked());
    click(d.chkSection[0]);
    for (QCheckBox* box : d.chkHSCSection)
        EXPECT_TRUE(box->isChecked() && !box->isEnabled());
    EXPECT_TRUE(d.chkSection[2]->isChecked() && !d.chkSection[2]->isEnabled());
}

TEST_F(PrintSetup, UnselectAllClearsAndFreesEveryBoxAndSelectAllTicksThemLockingTheHscFrame)
{
    frmPrintSetup& d = open();
    click(d.cmdSectionSelect[0]);
    for (const auto& [checked, enabled] : boxStates(d))
        EXPECT_TRUE(!checked && enabled);
    click(d.cmdSectionSelect[1]);
    const auto states = boxStates(d);
    for (std::size_t i = 0; i < states.size(); ++i) {
        // Index 7 + 2 is chkSection[2], Parameter Sets, the eighth box that Select All locks by
        // ticking All HSC Configuration.
        const bool inHscFrame = i < 7 || i == 7 + 2;
        EXPECT_TRUE(states[i].first) << i;
        EXPECT_EQ(states[i].second, !inHscFrame) << i;
    }
}

TEST_F(PrintSetup, EachBoxSetsItsOwnFlag)
{
    frmPrintSetup& d = open();
    using Flag = bool PrintSections::*;
    // All HSC Configuration is missing here because it ticks several boxes and so has no single
    // flag to be paired with.
    const std::vector<std::pair<QCheckBox*, Flag>> cases = {
        {d.chkHSCSection[0], &PrintSections::PrintHSCMainCnt},
        {d.chkHSCSection[1], &PrintSections::PrintHSCMainPreset},
        {d.chkHSCSection[2], &PrintSections::PrintHSCTotalAndBatch},
        {d.chkHSCSection[3], &PrintSections::PrintHSCRate},
        {d.chkHSCSection[4], &PrintSections::PrintHSCOutputs},
        {d.chkHSCSection[5], &PrintSections::PrintHSCInputs},
        {d.chkHSCSection[6], &PrintSections::PrintHSCIOOverview},
        {d.chkSection[5], &PrintSections::PrintGeneral},
        {d.chkSection[1], &PrintSections::PrintMessages},
        {d.chkSection[2], &PrintSections::PrintParaSets},
        {d.chkSection[3], &PrintSections::PrintLDSpecFunc},
        {d.chkSection[4], &PrintSections::PrintLadderDiagram},
        {d.chkSection[6], &PrintSections::PrintLDElementNames},
    };
    // Each case is checked against all thirteen flags, so a box that sets a wrong or a second flag
    // fails too.
    const Flag all[] = {&PrintSections::PrintHSCMainCnt,   &PrintSections::PrintHSCMainPreset,
                        &PrintSections::PrintHSCTotalAndBatch, &PrintSections::PrintHSCRate,
                        &PrintSections::PrintHSCOutputs,   &PrintSections::PrintHSCInputs,
                        &PrintSections::PrintHSCIOOverview, &PrintSections::PrintGeneral,
                        &PrintSections::PrintMessages,     &PrintSections::PrintParaSets,
                        &PrintSections::PrintLDSpecFunc,   &PrintSections::PrintLadderDiagram,
                        &PrintSections::PrintLDElementNames};
    for (const auto& [box, flag] : cases) {
        // Unselect All drops the tick of the case before and also frees the HSC boxes; while
        // locked they would ignore the click.
        click(d.cmdSectionSelect[0]);
        click(box);
        const PrintSections s = d.SectionFlags();
        for (Flag f : all)
            EXPECT_EQ(s.*f, f == flag) << box->text().toStdString();
    }
}

TEST_F(PrintSetup, NoPrinterLeavesOnlyCancel)
{
    // Both the list and the default name are emptied, and before open(), since the dialog is built
    // from the catalog.
    catalog.names.clear();
    catalog.defaultName.clear();
    frmPrintSetup& d = open();
    ASSERT_EQ(d.cboPrinterName->count(), 1);
    EXPECT_EQ(d.cboPrinterName->itemText(0), "No Printer Available");
    // The notice is an entry of the list but not a selected one, so no code may take it for a
    // printer name.
    EXPECT_EQ(d.cboPrinterName->currentIndex(), -1);
    EXPECT_FALSE(d.cmdPrint->isEnabled());
    click(d.cmdCancel);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(catalog.started.empty());
}

TEST_F(PrintSetup, LandscapeOrLegalDefaultPrinterPrintsLetterPortraitAndSaysWhatItHad)
{
    // The device name can stay empty, as settingsOf fills it in. The paper label then shows the
    // Letter that will be printed, while the orientation label shows the printer's own Landscape.
    catalog.own[QStringLiteral("Office Laser")] = {{}, PaperLegal, OrientLandscape};
    frmPrintSetup& d = open();
    EXPECT_EQ(d.lblCurrPaperSize->text(), "Letter, 8 1/2 x 11 in.");
    EXPECT_EQ(d.lblCurrOrient->text(), "Landscape");
    click(d.cmdPrint);
    ASSERT_EQ(catalog.started.size(), 1u);
    EXPECT_EQ(catalog.started[0].deviceName, "Office Laser");
    EXPECT_EQ(catalog.started[0].paperSize, PaperLetter);
    EXPECT_EQ(catalog.started[0].orientation, OrientPortrait);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(PrintSetup, KeepsLetterSmallAndNoteAndCallsAnOddOrientationUnknown)
{
    struct Case {
        int paper, orientation, expectedPaper;
        const char* label;
    };
    // Letter Small and Note are kept as they are, while A4 is replaced by Letter. The orientation
    // handed on is Portrait in all three cases, whatever the label says.
    for (const Case& c : {Case{PaperLetterSmall, OrientPortrait, PaperLetterSmall, "Portrait"},
                          Case{PaperNote, OrientUnknown, PaperNote, "Unknown"},
                          Case{PaperA4, OrientPortrait, PaperLetter, "Portrait"}}) {
        catalog.own[QStringLiteral("Office Laser")] = {{}, c.paper, c.orientation};
        // A new dialog each round, so that its labels and setup come from the entry just changed.
        frmPrintSetup& d = open();
        EXPECT_EQ(d.lblCurrOrient->text(), c.label);
        EXPECT_EQ(d.CurrentPrinter().paperSize, c.expectedPaper);
        EXPECT_EQ(d.CurrentPrinter().orientation, OrientPortrait);
    }
}

TEST_F(PrintSetup, APrinterChosenInTheListGetsLetterPortraitAndItsOwnLabels)
{
    // Only the second printer has odd settings, so the label must change from Portrait to
    // Landscape when the selection moves.
    catalog.own[QStringLiteral("Label Printer")] = {{}, PaperOther, OrientLandscape};
    frmPrintSetup& d = open();
    EXPECT_EQ(d.lblCurrOrient->text(), "Portrait");
    d.cboPrinterName->setFocus();
    // On a closed combo box the Down key selects the next entry at once, as a user without a mouse
    // would do it.
    QTest::keyClick(d.cboPrinterName, Qt::Key_Down);
    EXPECT_EQ(d.cboPrinterName->currentText(), "Label Printer");
    EXPECT_EQ(d.lblCurrOrient->text(), "Landscape");
    click(d.cmdPrint);
    ASSERT_EQ(catalog.started.size(), 1u);
    EXPECT_EQ(catalog.started[0].deviceName, "Label Printer");
    EXPECT_EQ(catalog.started[0].paperSize, PaperLetter);
    EXPECT_EQ(catalog.started[0].orientation, OrientPortrait);
}

TEST_F(PrintSetup, UnselectAllThenPrintPrintsNothingAndCloses)
{
    frmPrintSetup& d = open();
    // Without a ticked section Print still closes the dialog, but it starts no job and shows no
    // message.
    click(d.cmdSectionSelect[0]);
    click(d.cmdPrint);
    EXPECT_TRUE(catalog.started.empty());
    EXPECT_TRUE(sandbox.boxes->shown.empty());
    EXPECT_FALSE(d.isVisible());
}

// The PDF writer alone, whatever printers the system has.
class PdfOnlyCatalog : public QtPrinterCatalog {
public:
    // Only the names are overridden; settings and jobs stay those of QtPrinterCatalog, so the
    // tests write real PDF files. With no default name given, they also rely on the dialog
    // selecting the single entry by itself.
    QStringList deviceNames() override { return {QString::fromLatin1(PrintToPdfName)}; }
    QString defaultDeviceName() override { return {}; }
};

TEST_F(PrintSetup, APdfThatCannotReplaceItsFileSaysPrinterErrorOnceAndKeepsTheOldFile)
{
    PdfOnlyCatalog pdfCatalog;
    dialog = std::make_unique<frmPrintSetup>(pdfCatalog);
    ASSERT_TRUE(test::ShowActive(dialog.get()));
    const QString old = test::WriteTextFile(sandbox.path(QStringLiteral("out/report.pdf")), "last week's report");
    // Read-only for everyone, so that replacing the file is refused.
    ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0444), 0);
    // The answer is queued before the click, because the file dialog is asked for while the click
    // is being handled.
    sandbox.dialogs->answers.push_back(test::FakeFileDialogs::Chosen(QFile::encodeName(old).toStdString()));
    click(dialog->cmdPrint);
    // Comparing the whole list of titles proves that the box came up once, not merely that it came
    // up.
    EXPECT_EQ(sandbox.boxes->titles(), std::vector<std::string>{"Printer Error"});
    EXPECT_FALSE(dialog->isVisible());
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "last week's report");
    // Hidden files are listed too, so a temporary file left beside the old report would fail the
    // test.
    EXPECT_EQ(QDir(sandbox.path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("report.pdf")});
    ::chmod(QFile::encodeName(old).constData(), 0644);

    // Printed again to a file that may be replaced: a whole PDF and no box.
    sandbox.boxes->shown.clear();
    dialog = std::make_unique<frmPrintSetup>(pdfCatalog);
    ASSERT_TRUE(test::ShowActive(dialog.get()));
    sandbox.dialogs->answers.push_back(test::FakeFileDialogs::Chosen(QFile::encodeName(old).toStdString()));
    click(dialog->cmdPrint);
    EXPECT_TRUE(sandbox.boxes->shown.empty());
    EXPECT_GE(test::PdfPageCount(old), 1);
    // The catalog is local to this test and is gone before TearDown runs, so the dialog has to be
    // dropped here.
    dialog.reset();
}

// Print to PDF asks for the file in Qt's own Save dialog, which adds ".pdf" to a name without one: a folder's name
// typed there and Enter opens that folder (nothing is written, neither "sub.pdf" nor anything else) and empties
// the name box, so that the next name typed is taken alone, in that folder.
TEST_F(PrintSetup, PrintToPdfOpensAFolderTypedInItsSaveDialog)
{
    PdfOnlyCatalog pdfCatalog;
    // Cleaned once here, so that it can be compared as a string with the dialog's own cleaned path
    // further down.
    const QString out = QDir::cleanPath(sandbox.path(QStringLiteral("out")));
    ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/sub")));
    // Lists the files of both folders by full path, hidden ones included, so a PDF written in the
    // wrong folder shows up as well.
    const auto everything = [&out] {
        QStringList files;
        for (const QString& folder : {out, out + QStringLiteral("/sub")})
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                files << folder + QChar('/') + name;
        return files;
    };
    // The sandbox's scripted dialogs are swapped for Qt's real one, and are put back once the
    // dialog has closed.
    SetFileDialogs(std::make_shared<QtFileDialogs>());
    dialog = std::make_unique<frmPrintSetup>(pdfCatalog);
    ASSERT_TRUE(test::ShowActive(dialog.get()));
    // A failed ASSERT inside the callback leaves only the callback. This flag turns true at its
    // end, so a callback that never ran or stopped early is noticed.
    bool driven = false;
    // The click on Print does not return while the file dialog is open, so the typing happens in
    // the second callback.
    test::WhileFileDialogIsOpen([&] { click(dialog->cmdPrint); }, [&](QFileDialog& files) {
        const QLineEdit* name = test::FileNameBox(&files);
        // Each name typed over what the box holds and taken with Enter, through the dialog's window.
        for (const QString& folder : {out, QStringLiteral("sub")}) {
            SCOPED_TRACE(folder.toStdString());
            test::EnterFileName(&files, folder);
            ASSERT_TRUE(files.isVisible()) << "taken as the PDF's name";
            EXPECT_EQ(name->text().toStdString(), "");
            EXPECT_TRUE(everything().isEmpty()) << everything().join(' ').toStdString();
        }
        // The first name was absolute and "sub" was relative, so ending in out/sub shows that the
        // second was resolved against the folder opened first.
        EXPECT_EQ(QDir::cleanPath(files.directory().absolutePath()).toStdString(), (out + QStringLiteral("/sub")).toStdString());
        test::EnterFileName(&files, QStringLiteral("report"));
        EXPECT_FALSE(files.isVisible());
        driven = true;
    });
    SetFileDialogs(sandbox.dialogs);
    EXPECT_TRUE(driven);
    EXPECT_TRUE(sandbox.boxes->shown.empty());
    // Typed as "report", the name gains ".pdf" and lands in the opened folder; the joined list
    // also proves that no other file was written.
    EXPECT_EQ(everything().join(QChar(' ')).toStdString(), (out + QStringLiteral("/sub/report.pdf")).toStdString());
    EXPECT_GE(test::PdfPageCount(out + QStringLiteral("/sub/report.pdf")), 1);
    dialog.reset();
}

TEST_F(PrintSetup, Screenshot)
{
    frmPrintSetup& d = open();
    // The dialog draws itself into the picture, so windows lying over it on the screen do not
    // matter.
    const QPixmap picture = d.grab();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/print-dialog.png")));
}

} // namespace
} // namespace km391
