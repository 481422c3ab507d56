// The HSC Configuration tab of the document window: its buttons, their help, and the dialogs they
// open over the window, which change nothing until the user does.
#include "editor/DocumentWindowFixture.h"

#include "editor/HscConfigurationPage.h"
#include "hsc/frmHSCInputs.h"
#include "hsc/frmHSCMainPresets.h"
#include "hsc/frmHSCTotBatch.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <iterator>

namespace km391 {
namespace {

using HscTab = test::DocumentWindowFixture;

HscConfigurationPage& page()
{
    // Reads the current document window, so a test must first open a document with New() or
    // NewSavedDocument().
    return *CurrentDocWindow->pageHSC;
}

// Clicks button index; while its dialog is open, runs inside(dialog) and then presses Done.
// Returns the dialog's class name, or "" when no dialog opened.
std::string OpenFromTab(int index, const std::function<void(QDialog&)>& inside = {})
{
    std::string opened;
    // Queued before the click because a modal dialog keeps the click at the end of this function
    // from returning; the timer then fires inside the dialog's own event loop. The lambda refers
    // to this function's locals, so it has to run before the function returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The meta-object's name carries the namespace, as in "km391::frmHSCRate", so expected
        // names must be written the same way.
        opened = dialog->metaObject()->className();
        if (inside)
            inside(*dialog);
        // Closing the dialog ends its event loop, which lets the outer mouse click return.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdDone")), Qt::LeftButton);
    });
    QTest::mouseClick(page().cmdHSC[static_cast<std::size_t>(index)], Qt::LeftButton);
    test::settle();
    return opened;
}

TEST_F(HscTab, ButtonsShowTheirCaptionsAndHelp)
{
    New();
    Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabHSC);
    const struct {
        const char* caption;
        const char* help;
    } buttons[] = {
        {"Main Counter", "Enter/Edit HSC Main Counter data parameters"},
        {"Main Presets", "Enter/Edit HSC Main Presets data parameters"},
        {"Totalizer and Batch", "Enter/Edit HSC Total and Batch data parameters"},
        {"Rate", "Enter/Edit HSC Rate data parameters"},
        {"Output Mode", "Enter/Edit HSC Output Mode data parameters"},
        {"Inputs", "Enter/Edit HSC Inputs data parameters"},
        {"I/O Overview", "Enter/Edit I/O data parameters"},
    };
    // Stops the test when the table and the page disagree in number, since the loop below uses the
    // table's index for cmdHSC.
    ASSERT_EQ(std::size(buttons), static_cast<std::size_t>(HscConfigurationPage::Buttons));
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        SCOPED_TRACE(i);
        QPushButton* button = page().cmdHSC[i];
        EXPECT_EQ(ToAnsi(button->text()), buttons[i].caption);
        // Focus policies are bit sets: Qt::StrongFocus, for example, contains the TabFocus bit, so
        // the bit is tested rather than equality.
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
        button->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(ToAnsi(mdi->txtStatus->text()), buttons[i].help);
    }
    // With the focus off the buttons and on the tab bar, the status line must change from the last
    // button's help to the tab's own text.
    Window()->sstDocTabs->tabBar()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ToAnsi(mdi->txtStatus->text()), "Enter/Edit High Speed Counter Configuration data parameters");
}

TEST_F(HscTab, EachButtonOpensItsDialogAndDoneLeavesTheFileUnchanged)
{
    const std::string path = FilePath("hsc.ztr");
    // The document is saved first so that CheckFile has a file to compare with; here it returns
    // false while the two agree, and true once they differ.
    NewSavedDocument(path);
    Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabHSC);
    struct Case {
        int button;
        const char* dialog;
    };
    for (const Case& c : {Case{0, "km391::frmHSCMainCnt"}, Case{1, "km391::frmHSCMainPresets"},
                          Case{2, "km391::frmHSCTotBatch"}, Case{3, "km391::frmHSCRate"},
                          Case{4, "km391::frmHSCOutputs"}, Case{5, "km391::frmHSCInputs"},
                          Case{6, "km391::frmHSC_IO"}}) {
        SCOPED_TRACE(c.dialog);
        // Starts as a null rectangle of width 0 for each case, so a positive width also shows that
        // the callback ran while the dialog was open.
        QRect placed;
        EXPECT_EQ(OpenFromTab(c.button, [&](QDialog& dialog) { placed = dialog.frameGeometry(); }), c.dialog);
        // Placed over the document window's area.
        EXPECT_GT(placed.width(), 0);
        EXPECT_FALSE(CurrentDocument->CheckFile(path));
    }
    // Buttons whose dialogs are not there yet open nothing.
}

TEST_F(HscTab, AChoiceInADialogReachesTheDocumentAndMakesTheFileDiffer)
{
    const std::string path = FilePath("inputs.ztr");
    NewSavedDocument(path);
    Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabHSC);
    OpenFromTab(5, [](QDialog& dialog) {
        // The cast is unchecked and relies on button 5 opening frmHSCInputs, as the test above
        // expects.
        auto& inputs = static_cast<frmHSCInputs&>(dialog);
        QComboBox* list = inputs.cboIn[4];
        list->setFocus(Qt::TabFocusReason);
        // On a closed list, the Down key selects the next entry, which counts as a user's change.
        QTest::keyClick(list, Qt::Key_Down);
    });
    // The U stands at index 4 counting from zero, the same index as the list changed in cboIn.
    EXPECT_EQ(CurrentDocument->InputAction(1), "----U--------");
    EXPECT_TRUE(CurrentDocument->CheckFile(path));
}

// Pictures of the dialogs, for the record.
TEST_F(HscTab, ScreenshotsOfTheDialogs)
{
    New();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    // Saving a picture does not create directories, so the folder is made first; mkpath also
    // succeeds when it already exists.
    QDir().mkpath(folder);
    struct Shot {
        int button;
        const char* file;
    };
    for (const Shot& shot : {Shot{0, "hsc-main-counter.png"}, Shot{1, "hsc-main-presets.png"},
                             Shot{2, "hsc-totalizer-batch.png"}, Shot{3, "hsc-rate.png"}, Shot{4, "hsc-outputs.png"},
                             Shot{5, "hsc-inputs.png"}, Shot{6, "hsc-io-overview.png"}}) {
        OpenFromTab(shot.button, [&](QDialog& dialog) {
            // Lets pending layout and paint events run before the picture is taken.
            QApplication::processEvents();
            EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/") + QString::fromLatin1(shot.file)));
        });
    }
}

} // namespace
} // namespace km391
