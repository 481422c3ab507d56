// The General tab inside the document window: filled at load without storing, stores while shown,
// commits the password with the window's commands.
#include "editor/DocumentWindowFixture.h"
#include "editor/GeneralPage.h"
#include "editor/ParameterSetsPage.h"
#include "support/ListKeys.h"
#include "support/SerialPortFake.h"
#include "serial/CommLink.h"
#include "serial/modComm.h"
#include "widgets/FlexGrid.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace km391 {
namespace {

// Drives the tab through the window's own tab control and real key strokes or clicks, so the page
// is on show and gets its events as it would from a user.
class GeneralWindow : public test::DocumentWindowFixture {
protected:
    GeneralPage& general() const { return *Window()->pageGeneral; }
    void showGeneralTab() { Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabGeneral); }
    // A failed ASSERT_TRUE returns from this helper only; the calling test runs on with the
    // failure recorded.
    static void choose(QComboBox* combo, int index) { ASSERT_TRUE(test::ChooseByKeys(combo, index)); }
};

TEST_F(GeneralWindow, OpeningFillsTheTabAndStoresNothing)
{
    // The values differ from the factory ones and go through a file, so the texts checked below
    // can only come from loading it. Stored numbers pick list items: RS232Parity 1 shows as "Odd".
    auto document = FactoryDocument();
    document->RS232Baud = 1;
    document->RS232Parity = 1;
    document->PowerUp = 1;
    document->Password = "000042";
    document->RunKeyAction = "I---U--------";
    const std::string path = FilePath("Press.ztr");
    WriteRaw(path, document->FileText());
    Open(path);
    ASSERT_TRUE(WindowOpen());
    showGeneralTab();
    EXPECT_EQ(general().cboRS232[0]->currentText(), "9600");
    EXPECT_EQ(general().cboRS232[1]->currentText(), "Odd");
    EXPECT_EQ(general().cboPowerUp->currentText(), "Run Enabled");
    EXPECT_EQ(general().txtPassword->text(), "000042");
    EXPECT_EQ(general().grdKeys->textMatrix(2, 1), "Increm");
    // Compares the whole document, so a single field stored back while the tab is filled or shown
    // fails here.
    EXPECT_TRUE(*CurrentDocument == *document);

    Close();
    EXPECT_TRUE(Boxes().empty()) << "the document still equals its file";
    EXPECT_FALSE(DocumentOpen());
}

TEST_F(GeneralWindow, ChoicesInTheShownWindowReachTheDocumentAndThePort)
{
    FakeSerialPort port;
    CommLink link(port);
    SetProgramCommLink(&link);
    // The pointer owns nothing: its deleter ignores the link and only clears the program's
    // reference. Declared last, it is destroyed first, so the program lets go of the link before
    // link and port die, even when an ASSERT leaves the test early.
    const std::unique_ptr<CommLink, void (*)(CommLink*)> uninstall(&link, [](CommLink*) { SetProgramCommLink(nullptr); });
    New();
    ASSERT_TRUE(WindowOpen());
    // Port and settings start at values that differ from those expected below, so the checks pass
    // only if the choice really rewrites them.
    port.setCommPort("7");
    ASSERT_TRUE(port.setSettings("1200,N,8,1"));
    showGeneralTab();

    // One choice of parity renews the whole port setup: the number goes from 7 to 1 and the
    // settings from 1200,N,8,1 to 19200,O,7,1.
    choose(general().cboRS232[1], 1);
    EXPECT_EQ(CurrentDocument->RS232Parity, 1);
    EXPECT_EQ(PcParity, "O");
    EXPECT_EQ(port.commPort(), "1");
    EXPECT_EQ(port.settings(), "19200,O,7,1");
    EXPECT_FALSE(port.isOpen()) << "the port is not opened";

    QTest::mouseClick(general().optKeys[1], Qt::LeftButton);
    choose(general().cboKeys[0], 1);
    EXPECT_EQ(CurrentDocument->RunKeyAction, "I------------");

    QTest::mouseClick(general().cmdDefaults[10], Qt::LeftButton);
    EXPECT_EQ(CurrentDocument->RunKeyAction, "-------------");
    EXPECT_EQ(CurrentDocument->RS232Parity, 0);
    EXPECT_EQ(PcParity, "E");
}

TEST_F(GeneralWindow, ClosingCommitsThePasswordBeingTyped)
{
    NewSavedDocument(FilePath("Mixer.ztr"));
    showGeneralTab();
    TypeInto(general().txtPassword, QStringLiteral("123"));
    // The answer is lined up before Close, because the question about changed data is raised
    // during that call.
    Answer(MsgResult::No);
    Close();
    EXPECT_EQ(CurrentDocument->Password, "000123");
    ASSERT_FALSE(Boxes().empty());
    EXPECT_NE(Boxes().back().text.find("Data has changed."), std::string::npos);
}

TEST_F(GeneralWindow, ANewHighlightColourShowsWhenTheTabControlGetsTheFocus)
{
    New();
    showGeneralTab();
    QTest::mouseClick(general().optKeys[1], Qt::LeftButton);
    HighlightColor = RGBColor(190, 0, 200);
    // The focus first goes to the option so that the tab bar gains it anew; a widget that already
    // has the focus receives no focus event, and the new colour would not be picked up.
    general().optKeys[1]->setFocus(Qt::MouseFocusReason);
    Window()->sstDocTabs->tabBar()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(general().optKeys[1]->palette().color(QPalette::WindowText), QColor(190, 0, 200));
}

// A control shows its help as soon as it gets the focus, by the mouse as by the Tab key; the help
// stays while its drop-down list is open and goes when the focus moves on.
TEST_F(GeneralWindow, ClickingAControlShowsItsHelpAsTheTabKeyDoes)
{
    New();
    struct Case {
        int tab;
        // A function rather than a pointer, so each control is looked up when its case runs.
        std::function<QWidget*()> control;
        const char* help;
    };
    const std::vector<Case> cases = {
        {frm3318m200::TabGeneral, [this] { return general().cboPowerUp; }, "Select Power-Up Run Enabled/Disabled"},
        {frm3318m200::TabGeneral, [this] { return general().cboRetain[2]; }, "Memory"},
        {frm3318m200::TabGeneral, [this] { return general().cboKeys[4]; }, "Reset Key"},
        {frm3318m200::TabGeneral, [this] { return general().optKeys[1]; }, "Select Key to modify"},
        {frm3318m200::TabParaSets, [this] { return Window()->pageParaSets->cboParaSel[1]; }, "Preset 2"},
        {frm3318m200::TabParaSets, [this] { return Window()->pageParaSets->cboPSUsed; }, "Maximum Parameter Sets"},
    };
    for (const Case& c : cases) {
        Window()->sstDocTabs->setCurrentIndex(c.tab);
        // Parking the focus on the tab control gives a known status text to compare with; a click
        // that left the help alone would then be noticed.
        Window()->sstDocTabs->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QString tabHelp = mdi->txtStatus->text();
        QWidget* control = c.control();
        SCOPED_TRACE(control->objectName().toStdString());
        // The click lands near the left edge because a radio button reacts only on its indicator
        // and label, not on empty space to the right.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
        test::settle();
        const QString help = mdi->txtStatus->text();
        EXPECT_NE(help, tabHelp);
        EXPECT_FALSE(help.isEmpty());
        EXPECT_TRUE(help.contains(QString::fromLatin1(c.help))) << help.toStdString();
        // Only a click that opened a drop-down list leaves a popup here; option buttons skip this
        // part.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            test::settle();
            EXPECT_EQ(mdi->txtStatus->text().toStdString(), help.toStdString()) << "the help stays when the list closes";
        }
        ASSERT_TRUE(control->hasFocus());
        // Reached with the Tab key, the control shows the same help.
        Window()->sstDocTabs->setFocus(Qt::TabFocusReason);
        // The focus was moved away just before, since setting it on a control that already has it
        // would raise no event and prove nothing.
        control->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(mdi->txtStatus->text().toStdString(), help.toStdString());
    }
}

} // namespace
} // namespace km391
