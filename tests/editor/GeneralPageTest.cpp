/*
 * Drives the General tab with mouse and key events and checks where a choice lands: in the
 * document, in the Pc globals and their stored settings, or in the calls the tab makes to its
 * surroundings. The fixture puts a factory document in CurrentDocument; a test may alter it, then
 * load() creates the tab and fills it while hidden. Filling a hidden tab must store nothing, so
 * tests that expect a choice to be stored show the tab first. The port and the other tabs are
 * replaced by functions that record their calls, which the tests compare with the expected ones.
 */
#include "editor/GeneralPage.h"

#include "document/c3318m200.h"
#include "widgets/Globals.h"
#include "widgets/StatusHelp.h"
#include "widgets/FlexGrid.h"
#include "support/ListKeys.h"
#include "support/StatusLineFrame.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace km391 {
namespace {

class GeneralPageTest : public ::testing::Test {
protected:
    // The document and the Pc values are globals that tests change, so they are set anew here for
    // each test. The expected port strings, such as "1:19200,E,7,1", start from these values.
    GeneralPageTest()
    {
        CurrentDocument = std::make_shared<c3318m200>();
        CurrentDocument->DefaultAll();
        // The highlight test expects this same green on the chosen key and its grid row.
        HighlightColor = RGBColor(0, 180, 0);
        PcPort = "1";
        PcBaud = "19200";
        PcParity = "E";
        PcDataLen = "7";
        PcStopBits = "1";
    }
    ~GeneralPageTest() override
    {
        // The global outlives the fixture, so the document is dropped here and not left for a
        // later test.
        CurrentDocument.reset();
    }

    // Needs CurrentDocument to be set, which the constructor sees to.
    c3318m200& doc() { return *CurrentDocument; }

    // Creates the tab with recording seams and fills it while hidden, as the window's load does.
    GeneralPage& load()
    {
        // The seams are set before LoadGeneral runs, so calls made by the fill itself are recorded
        // too.
        tab = std::make_unique<GeneralPage>(doc());
        auto& s = tab->seams();
        s.setCommPort = [this](const std::string& port, const std::string& settings) {
            // Port and settings become one string, for example "2:2400,E,7,1", so a single
            // comparison checks both.
            commPortCalls.push_back(port + ":" + settings);
        };
        s.setViewKey = [this](int value) { viewKey = value; };
        // The names are kept in the order of the calls, and the defaults test compares the whole
        // list, so the order of the refreshes counts as well.
        s.loadMessages = [this] { refreshes.push_back("messages"); };
        s.loadParaSets = [this] { refreshes.push_back("parasets"); };
        s.redrawLadder = [this] { refreshes.push_back("ladder"); };
        s.loadSummary = [this] { refreshes.push_back("summary"); };
        s.refreshScreens = [this] { refreshes.push_back("screens"); };
        tab->LoadGeneral();
        return *tab;
    }
    // The fill comes before the show, as in load(); from here on a change in a list counts as the
    // user's choice and is stored.
    GeneralPage& loadAndShow()
    {
        load();
        EXPECT_TRUE(test::ShowActive(tab.get()));
        return *tab;
    }
    // Row 0 holds the headings, row 1 the Reset key and row 2 the Run key. Column 0 names the key,
    // and column c shows character c - 1 of its action string.
    std::string cell(int row, int col) const { return tab->grdKeys->textMatrix(row, col).toStdString(); }
    std::string stored(const char* section, const char* key)
    {
        return sandbox.memory->get("KM391_Config", section, key, "<none>");
    }
    // Chooses a list entry with the keyboard, as a user does on a closed drop-down list.
    static void choose(QComboBox* combo, int index) { ASSERT_TRUE(test::ChooseByKeys(combo, index)); }
    // Clicks a check box on its box, at the left end.
    static void tick(QCheckBox* box)
    {
        // A check box can be wider than its box and caption, and a click on the blank rest does
        // not toggle it, so the click goes near the left edge.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    static void typeAndEnter(QLineEdit* box, const char* text)
    {
        box->setFocus();
        // With the old text selected, the first key typed replaces it and nothing is appended.
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Declared before the tab, so it is built first and destroyed after it. The settings are held
    // in memory, where stored() reads them.
    test::PlatformSandbox sandbox{test::PlatformSandbox::Store::Memory};
    std::unique_ptr<GeneralPage> tab;
    std::vector<std::string> commPortCalls;
    std::vector<std::string> refreshes;
    // Starts at -1, a value the tests do not expect from the tab, so a missing call is seen.
    int viewKey = -1;
    std::string statusLine;
    // Passes each status text to statusLine, which is declared above it and so outlives it.
    test::StatusLineFrame statusFrame{[this](const std::string& text) { statusLine = text; }};
};

// Filling moves the lists just as a user would, so this guards against taking the fill for a
// choice. RS232Baud 1 shows 9600 while the PC stays at 19200; a fill that stored would change
// PcBaud.
TEST_F(GeneralPageTest, FillWhileHiddenShowsTheDocumentAndStoresNothing)
{
    doc().PgmKeyEnab = 0;
    doc().Password = "000042";
    doc().ViewKeyScroll = 3;
    doc().PowerUp = 1;
    doc().RetainLLDisplay = 16;
    doc().RS232Baud = 1;
    doc().RS232Parity = 2;
    doc().RS232TermChar = 1;
    doc().RS485RTUWrite = 2;
    doc().RS485RTUAddr = "017";
    // Thirteen characters, one for each column from 1: the U in fifth place appears as "Unlatch"
    // in column 5, the L after it as "Latch" in column 6.
    doc().RunKeyAction = "IRRRUL-------";
    PcPort = "3";
    // Copied after the changes above, so the later comparison covers the whole document and not
    // just the fields set here.
    const c3318m200 before = doc();

    auto& t = load();
    EXPECT_EQ(t.cboPgmKey->currentText(), "Key Disabled");
    EXPECT_FALSE(t.txtPassword->isEnabled());
    EXPECT_FALSE(t.lblPassword->isEnabled());
    EXPECT_EQ(t.txtPassword->text(), "000042");
    EXPECT_EQ(viewKey, 3);
    EXPECT_EQ(t.cboPowerUp->currentText(), "Run Enabled");
    // The stored number is the position in the list: 16 selects the entry "1 to 16".
    EXPECT_EQ(t.cboRetain[3]->currentText(), "1 to 16");
    EXPECT_EQ(t.cboRetain[0]->count(), 9);
    EXPECT_EQ(t.cboRetain[2]->count(), 17);
    EXPECT_EQ(t.cboRS232[0]->currentText(), "9600");
    EXPECT_EQ(t.cboRS232[1]->currentText(), "None");
    EXPECT_EQ(t.cboRS232[3]->currentText(), "CR-LF");
    EXPECT_EQ(t.cboRS485[2]->currentText(), "All Editable");
    EXPECT_EQ(t.txtRTUAddr->text(), "017");
    EXPECT_EQ(t.lblCommPort->text(), "Port: 3  (From Comm Setup)");
    // Without a stored choice the grid shows words.
    EXPECT_FALSE(t.chkDeviceDisplay->isChecked());
    EXPECT_EQ(cell(2, 1), "Increm");
    EXPECT_EQ(cell(2, 2), "Reset");
    EXPECT_EQ(cell(2, 5), "Unlatch");
    EXPECT_EQ(cell(2, 6), "Latch");
    EXPECT_EQ(cell(1, 1), "-");
    EXPECT_EQ(cell(0, 5), "Out 1  (K1)");
    EXPECT_EQ(cell(0, 13), "Out 9  (K9)");
    EXPECT_EQ(cell(2, 0), "Run");

    EXPECT_TRUE(doc() == before);
    EXPECT_TRUE(commPortCalls.empty());
    EXPECT_EQ(stored("CommSetup", "Baud"), "<none>");
    EXPECT_EQ(PcBaud, "19200");
}

TEST_F(GeneralPageTest, ChoosingAnActionStoresTheWholeKeyStringInTheFormShown)
{
    auto& t = loadAndShow();
    for (int c = 1; c <= 13; ++c)
        ASSERT_EQ(cell(1, c), "-");

    // The action lists serve both keys; this button decides which key's string they change.
    QTest::mouseClick(t.optKeys[1], Qt::LeftButton);
    choose(t.cboKeys[0], 1);
    EXPECT_EQ(doc().RunKeyAction, "I------------");
    EXPECT_EQ(doc().ResetKeyAction, "-------------");
    EXPECT_EQ(cell(2, 1), "Increm");

    tick(t.chkDeviceDisplay);
    EXPECT_EQ(cell(2, 1), "I");
    // Chosen while the grid shows letters: the "I" chosen earlier under words must survive. List
    // 12 writes the last character, where entry 2 is L.
    choose(t.cboKeys[12], 2);
    EXPECT_EQ(doc().RunKeyAction, "I-----------L");
    EXPECT_EQ(cell(2, 13), "L");

    // Back on the Reset key, a choice in list 3 changes the fourth character of its string and
    // must leave the Run string alone.
    QTest::mouseClick(t.optKeys[0], Qt::LeftButton);
    choose(t.cboKeys[3], 1);
    EXPECT_EQ(doc().ResetKeyAction, "---R---------");
    EXPECT_EQ(doc().RunKeyAction, "I-----------L");
}

TEST_F(GeneralPageTest, SwitchingTheDisplayFormConvertsEveryCellAndLeavesTheDocument)
{
    doc().ResetKeyAction = "-RRRUUUUUUUUU";
    doc().RunKeyAction = "I---LLLLLLLLL";
    auto& t = loadAndShow();
    ASSERT_EQ(cell(1, 5), "Unlatch");

    tick(t.chkDeviceDisplay);
    EXPECT_EQ(stored("DisplayFormat", "General"), "1");
    // In the device form each cell is the character itself, so column c is compared with position
    // c - 1 of the string.
    for (int c = 1; c <= 13; ++c) {
        EXPECT_EQ(cell(1, c), doc().ResetKeyAction.substr(c - 1, 1));
        EXPECT_EQ(cell(2, c), doc().RunKeyAction.substr(c - 1, 1));
    }
    // The second tick has to turn letters back into words, so U in the last column reads "Unlatch"
    // again.
    tick(t.chkDeviceDisplay);
    EXPECT_EQ(stored("DisplayFormat", "General"), "0");
    EXPECT_EQ(cell(1, 13), "Unlatch");
    EXPECT_EQ(cell(2, 13), "Latch");
    EXPECT_EQ(cell(1, 2), "Reset");
    EXPECT_EQ(doc().ResetKeyAction, "-RRRUUUUUUUUU");
    EXPECT_EQ(doc().RunKeyAction, "I---LLLLLLLLL");
}

TEST_F(GeneralPageTest, TheStoredDisplayFormOpensTheNextWindow)
{
    // Saved before load(), because the form is taken from the settings while the tab is created
    // and filled.
    sandbox.memory->save("KM391_Config", "DisplayFormat", "General", "1");
    doc().RunKeyAction = "I---U--------";
    auto& t = load();
    EXPECT_TRUE(t.chkDeviceDisplay->isChecked());
    EXPECT_EQ(cell(2, 1), "I");
    EXPECT_EQ(cell(2, 5), "U");
}

TEST_F(GeneralPageTest, ChoosingTheRunKeyHighlightsItAndShowsItsActions)
{
    // Traced through the lists: I, R and U are entry 1 of their lists, L is entry 2 and a dash is
    // entry 0. Lists 0, 2 and 4 therefore show 1, list 5 shows 2 and list 6 shows 0.
    doc().RunKeyAction = "I-R-UL-------";
    auto& t = loadAndShow();
    EXPECT_TRUE(t.optKeys[0]->font().bold());
    EXPECT_EQ(t.cboKeys[0]->currentIndex(), 0);

    QTest::mouseClick(t.optKeys[1], Qt::LeftButton);
    const QColor green(0, 180, 0);
    EXPECT_EQ(t.HighlightedKey, 1);
    EXPECT_TRUE(t.optKeys[1]->font().bold());
    EXPECT_FALSE(t.optKeys[0]->font().bold());
    EXPECT_EQ(t.optKeys[1]->palette().color(QPalette::WindowText), green);
    // Starts at column 0 because the key's name is highlighted along with its actions, while the
    // other key's row stays plain.
    for (int col = 0; col <= 13; ++col) {
        EXPECT_TRUE(t.grdKeys->cellFontBold(2, col));
        EXPECT_EQ(t.grdKeys->cellForeColor(2, col), green);
        EXPECT_FALSE(t.grdKeys->cellFontBold(1, col));
    }
    EXPECT_EQ(t.cboKeys[0]->currentIndex(), 1);
    EXPECT_EQ(t.cboKeys[2]->currentIndex(), 1);
    EXPECT_EQ(t.cboKeys[4]->currentIndex(), 1);
    EXPECT_EQ(t.cboKeys[5]->currentIndex(), 2);
    EXPECT_EQ(t.cboKeys[6]->currentIndex(), 0);
    EXPECT_EQ(doc().RunKeyAction, "I-R-UL-------") << "choosing a key changes no action";
}

TEST_F(GeneralPageTest, ProgramKeyGreysThePasswordWithoutTouchingIt)
{
    auto& t = loadAndShow();
    // Kept to show that disabling and enabling the box leaves the password as it was.
    const std::string password = doc().Password;
    ASSERT_TRUE(t.txtPassword->isEnabled());
    choose(t.cboPgmKey, 0);
    EXPECT_EQ(doc().PgmKeyEnab, 0);
    EXPECT_FALSE(t.txtPassword->isEnabled());
    EXPECT_FALSE(t.lblPassword->isEnabled());
    choose(t.cboPgmKey, 1);
    EXPECT_EQ(doc().PgmKeyEnab, 1);
    EXPECT_TRUE(t.txtPassword->isEnabled());
    EXPECT_TRUE(t.lblPassword->isEnabled());
    EXPECT_EQ(doc().Password, password);
}

TEST_F(GeneralPageTest, PasswordIsCompletedToSixDigitsOnEnterAndStaysSelected)
{
    auto& t = loadAndShow();
    // The letter is dropped, and the remaining 123 is filled with zeros on the left to six digits.
    typeAndEnter(t.txtPassword, "12a3");
    EXPECT_EQ(doc().Password, "000123");
    EXPECT_EQ(t.txtPassword->text(), "000123");
    EXPECT_TRUE(t.txtPassword->hasFocus());
    EXPECT_EQ(t.txtPassword->selectedText(), "000123");
    EXPECT_TRUE(sandbox.boxes->shown.empty());

    // Leaving the box stores too.
    t.txtPassword->selectAll();
    QTest::keyClicks(t.txtPassword, "98");
    // Tab ends the edit by moving the focus away, the other way to store; 98 becomes 000098.
    QTest::keyClick(t.txtPassword, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(doc().Password, "000098");
}

TEST_F(GeneralPageTest, RtuAddressOutOfRangeIsRefusedAndASmallOneIsPadded)
{
    auto& t = loadAndShow();
    // One above the top of the range. The document keeps 000, and the refused text stays selected
    // so that typing replaces it.
    typeAndEnter(t.txtRTUAddr, "248");
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes->shown[0].title, "Entry Error");
    EXPECT_EQ(sandbox.boxes->shown[0].text, "Modbus RTU Address MUST be in range\r\nof 000 to 247.");
    EXPECT_EQ(doc().RS485RTUAddr, "000");
    EXPECT_TRUE(t.txtRTUAddr->hasFocus());
    EXPECT_EQ(t.txtRTUAddr->selectedText(), "248");

    // A value in range is filled to three digits, in the document and in the box.
    typeAndEnter(t.txtRTUAddr, "7");
    EXPECT_EQ(doc().RS485RTUAddr, "007");
    EXPECT_EQ(t.txtRTUAddr->text(), "007");
    EXPECT_EQ(t.txtRTUAddr->selectedText(), "007");
}

TEST_F(GeneralPageTest, Rs232BaudAndParityAlsoSetThePcAndItsStoredSettings)
{
    struct Case {
        int parity;
        const char* pcParity;
        const char* dataLen;
    };
    // Parity also decides the data length: None goes with 8 bits, Odd and Even with 7. Even comes
    // last so that the PC is back at E,7 for the baud check after the loop.
    for (const Case& c : {Case{1, "O", "7"}, Case{2, "N", "8"}, Case{0, "E", "7"}}) {
        SCOPED_TRACE(c.pcParity);
        // The tab is created on the first pass and kept, so each later choice starts from the
        // parity chosen before it.
        if (!tab)
            loadAndShow();
        // Cleared so that the call checked below comes from this choice.
        commPortCalls.clear();
        choose(tab->cboRS232[1], c.parity);
        EXPECT_EQ(doc().RS232Parity, c.parity);
        EXPECT_EQ(PcParity, c.pcParity);
        EXPECT_EQ(PcDataLen, c.dataLen);
        EXPECT_EQ(stored("CommSetup", "Parity"), c.pcParity);
        EXPECT_EQ(stored("CommSetup", "DataLen"), c.dataLen);
        // A parity choice saves the baud too, though it has not changed.
        EXPECT_EQ(stored("CommSetup", "Baud"), "19200");
        // Stops the test here if there was no call, since back() on an empty vector is undefined.
        ASSERT_FALSE(commPortCalls.empty());
        EXPECT_EQ(commPortCalls.back(), std::string("1:19200,") + c.pcParity + "," + c.dataLen + ",1");
    }

    // Changed after the tab was filled: the port has to be read when the call is made, not
    // remembered from the fill.
    PcPort = "2";
    choose(tab->cboRS232[0], 3);
    EXPECT_EQ(doc().RS232Baud, 3);
    EXPECT_EQ(PcBaud, "2400");
    EXPECT_EQ(stored("CommSetup", "Baud"), "2400");
    EXPECT_EQ(commPortCalls.back(), "2:2400,E,7,1");
}

TEST_F(GeneralPageTest, OtherCommunicationChoicesTouchOnlyTheDocument)
{
    auto& t = loadAndShow();
    choose(t.cboRS232[2], 2);
    choose(t.cboRS232[3], 1);
    choose(t.cboRS485[0], 4);
    choose(t.cboRS485[1], 1);
    choose(t.cboRS485[2], 1);
    EXPECT_EQ(doc().RS232Handshake, 2);
    EXPECT_EQ(doc().RS232TermChar, 1);
    EXPECT_EQ(doc().RS485Baud, 4);
    EXPECT_EQ(doc().RS485Parity, 1);
    EXPECT_EQ(doc().RS485RTUWrite, 1);
    // Unlike RS-232 baud and parity, these choices do not reach the PC's own port or its settings.
    EXPECT_TRUE(commPortCalls.empty());
    EXPECT_EQ(stored("CommSetup", "Baud"), "<none>");
    EXPECT_EQ(stored("CommSetup", "Parity"), "<none>");
}

TEST_F(GeneralPageTest, PowerUpAndRetentionStoreTheirIndex)
{
    auto& t = loadAndShow();
    choose(t.cboPowerUp, 1);
    // The four retention choices differ from one another, so a list wired to another list's field
    // would show up.
    choose(t.cboRetain[0], 0);
    choose(t.cboRetain[1], 8);
    choose(t.cboRetain[2], 2);
    choose(t.cboRetain[3], 9);
    EXPECT_EQ(doc().PowerUp, 1);
    EXPECT_EQ(doc().RetainLLCnt, 0);
    EXPECT_EQ(doc().RetainLLTimer, 8);
    EXPECT_EQ(doc().RetainLLMemory, 2);
    EXPECT_EQ(doc().RetainLLDisplay, 9);
}

TEST_F(GeneralPageTest, ValuesNoListHasSelectNothingAndStoreNothing)
{
    // Values beyond the end of their lists leave the lists without a selection. That -1 must not
    // be written back to the document, nor turned into a PC baud rate.
    doc().PowerUp = 7;
    doc().RS232Baud = 9;
    auto& t = load();
    EXPECT_EQ(t.cboPowerUp->currentIndex(), -1);
    EXPECT_EQ(t.cboRS232[0]->currentIndex(), -1);
    // Shown first, because a hidden tab stores nothing and the refill would prove little.
    t.show();
    t.cmdDefaults[11]->click();  // any refill while shown
    EXPECT_EQ(doc().PowerUp, 7);
    EXPECT_EQ(PcBaud, "19200");
}

TEST_F(GeneralPageTest, GeneralDefaultsResetThatPartAndShowItAtOnce)
{
    auto& t = loadAndShow();
    choose(t.cboRS232[0], 2);
    choose(t.cboRS232[1], 1);
    choose(t.cboPowerUp, 1);
    QTest::mouseClick(t.optKeys[1], Qt::LeftButton);
    choose(t.cboKeys[4], 2);
    typeAndEnter(t.txtRTUAddr, "99");
    doc().ViewKeyScroll = 5;
    doc().Application = "Mixer";
    // Drops the calls made by the choices above, so a call found at the end comes from the
    // defaults button.
    commPortCalls.clear();

    // The expected result is a copy reset by the document's own method, so a button that resets
    // too much or too little makes the comparison fail.
    c3318m200 expected = doc();
    expected.DefaultGeneral();
    QTest::mouseClick(t.cmdDefaults[10], Qt::LeftButton);
    EXPECT_TRUE(doc() == expected);
    EXPECT_EQ(doc().Application, "Mixer");
    EXPECT_EQ(viewKey, 0);
    EXPECT_EQ(t.cboRS232[0]->currentText(), "19200");
    EXPECT_EQ(t.cboPowerUp->currentIndex(), 0);
    EXPECT_EQ(t.txtRTUAddr->text(), "000");
    EXPECT_EQ(cell(2, 5), "-");
    EXPECT_TRUE(t.optKeys[0]->isChecked());
    // The refill counts as the user's choice: the PC follows the document again.
    EXPECT_EQ(PcBaud, "19200");
    EXPECT_EQ(PcParity, "E");
    EXPECT_EQ(stored("CommSetup", "Baud"), "19200");
    EXPECT_FALSE(commPortCalls.empty());
    // None of the other tabs shows what this button resets, so none is asked to refresh.
    EXPECT_TRUE(refreshes.empty());
}

TEST_F(GeneralPageTest, EachDefaultsButtonResetsItsPartAndRefreshesWhatShowsIt)
{
    using Method = void (c3318m200::*)();
    // One row for each button: its place in cmdDefaults, its caption, the document method it must
    // match and the refreshes it must ask for, in order.
    struct Case {
        int index;
        const char* caption;
        Method method;
        std::vector<std::string> refreshes;
    };
    const std::vector<Case> cases = {
        {0, "All", &c3318m200::DefaultAll, {"messages", "parasets", "ladder", "summary", "screens"}},
        {1, "HSC Main Cnt", &c3318m200::DefaultHSCMainCounter, {}},
        {2, "HSC Presets", &c3318m200::DefaultHSCMainPresets, {}},
        {3, "HSC Tot./Bat.", &c3318m200::DefaultHSCTotalBatch, {}},
        {4, "HSC Rate", &c3318m200::DefaultHSCRate, {}},
        {5, "HSC Out. Mode", &c3318m200::DefaultHSCOutputs, {}},
        {6, "HSC Inputs", &c3318m200::DefaultHSCInputs, {}},
        {7, "Run Msg's", &c3318m200::DefaultRunMessages, {"messages", "screens"}},
        {8, "HSC Para. Sets", &c3318m200::DefaultHSCParaData, {"parasets"}},
        {9, "Ladder Diagram", &c3318m200::DefaultLDData, {"ladder"}},
        {10, "General", &c3318m200::DefaultGeneral, {}},
        {11, "Summary Info", &c3318m200::DefaultSummary, {"summary"}},
        {12, "All HSC Config.", &c3318m200::DefaultHSCConfigData, {}},
        {13, "All Msg's", &c3318m200::DefaultMessages, {"messages", "screens"}},
        {14, "LD Msg's", &c3318m200::DefaultLDMessages, {"messages", "screens"}},
    };
    auto& t = loadAndShow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // A document that differs from the factory everywhere a button can reach.
        doc().DefaultRunMsgTest();
        // These changes are made again on each pass, because the button pressed in the pass before
        // has reset some of them.
        doc().DefaultLDMsgTest();
        doc().Application = "Mixer";
        doc().CountDP = 3;
        doc().RateDP = 2;
        doc().TotalMode = 3;
        doc().SetPreset1(2, "000123");
        doc().SetInputAction(1, "UUUUUUUUU");
        doc().SetElements(1, 1, 1, "X");
        doc().PowerUp = 1;
        doc().PresetMax = "000001";
        doc().SetOutputTime(3, "0007");
        c3318m200 expected = doc();
        (expected.*c.method)();
        // Without a difference to begin with, a button that does nothing would pass.
        ASSERT_FALSE(doc() == expected) << "the case shows nothing";
        refreshes.clear();

        EXPECT_EQ(t.cmdDefaults[c.index]->text().toStdString(), c.caption);
        QTest::mouseClick(t.cmdDefaults[c.index], Qt::LeftButton);
        EXPECT_TRUE(doc() == expected);
        EXPECT_EQ(refreshes, c.refreshes);
    }
}

TEST_F(GeneralPageTest, StatusLineNamesTheSelectedKeyAndTheOutput)
{
    auto& t = loadAndShow();
    QTest::mouseClick(t.optKeys[1], Qt::LeftButton);
    // The output lists begin at index 4, so list 5 is Output 2. The text also names the key chosen
    // with the option buttons.
    t.cboKeys[5]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Set Output 2 State for Run Key.  Selections: - = No Action, U = Unlatch, L = Latch");
    t.cboKeys[1]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Select Main Counter Setting for Run Key.  Selections: - = No Action, R = Reset");
    t.cboRetain[2]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Select Ladder Logic Memory to Retain");
    t.cmdDefaults[3]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Click to Set HSC Tot./Bat. to Default Values");
    // This list has no help text, so the line must be emptied and not keep the text of the control
    // before it.
    t.cboRS232[0]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "");
}

} // namespace
} // namespace km391

namespace km391 {
namespace {

TEST_F(GeneralPageTest, ANewHighlightColourShowsWhenTheTabsGetTheFocusBack)
{
    auto& t = loadAndShow();
    QTest::mouseClick(t.optKeys[1], Qt::LeftButton);
    // Setting the global alone repaints nothing; RefreshHighlight carries the new colour to the
    // chosen key and its row.
    HighlightColor = RGBColor(0, 0, 210);  // chosen in the setup options meanwhile
    t.RefreshHighlight();
    EXPECT_EQ(t.optKeys[1]->palette().color(QPalette::WindowText), QColor(0, 0, 210));
    EXPECT_EQ(t.grdKeys->cellForeColor(2, 3), QColor(0, 0, 210));
    EXPECT_TRUE(t.optKeys[1]->isChecked());
}

TEST_F(GeneralPageTest, InsideAHiddenMdiChildNothingIsStored)
{
    QMdiArea area;
    area.show();
    auto* child = new QMdiSubWindow;
    tab = std::make_unique<GeneralPage>(doc());
    // setWidget makes the child window the owner, and the area in turn owns the child. The pointer
    // must give the page up, or it would be deleted twice.
    GeneralPage* t = tab.release();
    child->setWidget(t);
    area.addSubWindow(child);
    child->hide();
    t->LoadGeneral();
    // No user reaches a list of a hidden window: the key is sent to the list itself.
    ASSERT_EQ(t->cboPowerUp->currentIndex(), 0);
    // The list moves from 0 to 1 but the document stays at 0. Being hidden has to be judged by the
    // page's real visibility, which a hidden parent takes away.
    QTest::keyClick(t->cboPowerUp, Qt::Key_Down);
    ASSERT_EQ(t->cboPowerUp->currentIndex(), 1);
    EXPECT_EQ(doc().PowerUp, 0) << "the main window is shown, the document window is not";
    child->show();
    // The list already stands at 1 from the hidden key press, so it goes through 0 to make a
    // change that is stored.
    choose(t->cboPowerUp, 1);
    choose(t->cboPowerUp, 0);
    choose(t->cboPowerUp, 1);
    EXPECT_EQ(doc().PowerUp, 1);
}

} // namespace
} // namespace km391

namespace km391 {
namespace {

TEST_F(GeneralPageTest, AShortKeyStringKeepsEveryChoiceAtItsPosition)
{
    doc().RunKeyAction = "I";  // only an edited file holds such a string
    auto& t = loadAndShow();
    QTest::mouseClick(t.optKeys[1], Qt::LeftButton);
    // List 4 writes the fifth character. The string has one character, so the gap and the rest are
    // filled with dashes to the full thirteen; otherwise U would land in second place.
    choose(t.cboKeys[4], 1);
    EXPECT_EQ(doc().RunKeyAction, "I---U--------");
}

} // namespace
} // namespace km391
