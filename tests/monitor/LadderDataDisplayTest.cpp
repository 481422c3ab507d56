// The ladder data display: views, element lists, cell texts, settings lists, the used-numbers
// matrix and the remembered view, driven through the real window.
#include "document/MsgCodec.h"
#include "editor/DocumentWindowFixture.h"
#include "monitor/DataSettingsLists.h"
#include "monitor/LadderTestCells.h"
#include "monitor/frmData.h"
#include "editor/LadderDiagramPage.h"
#include "widgets/FlexGrid.h"
#include "platform/Settings.h"
#include "widgets/Twips.h"
#include "support/LayoutCheck.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

namespace km391 {
namespace {

using test::PutCoil;
using test::PutContact;
using test::PutWire;

// The shade of a cell whose column does not apply to its element. Shaded() compares with exactly
// this colour, so a cell that is merely empty does not count as shaded.
const QColor Gray(210, 210, 210);

// Each test writes ladder elements and function settings into Doc(), opens the dialog, chooses a
// view with Click() and reads the grid back through Cell(), Row() and Shaded(). In the views, row
// 0 holds the title, row 1 the column headings and data starts at row 2. The document is filled
// before Open(), so the tests do not depend on the dialog noticing later changes.
class LadderDataDisplay : public test::DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        New();
        ASSERT_TRUE(CurrentDocument);
    }
    void TearDown() override
    {
        // A Qt parent deletes its children. If the document window went first, the unique_ptr
        // would be left holding a deleted dialog and would delete it a second time.
        m_dialog.reset(); // before the document window that parents it
        DocumentWindowFixture::TearDown();
    }

    // Gives the current document itself, not a copy, so what a test writes here is what the dialog
    // reads.
    c3318m200& Doc() { return *CurrentDocument; }

    // Opens the window as the button does, without waiting for it to close.
    frmData& Open()
    {
        // On a second call the new dialog is constructed before the assignment destroys the old
        // one. A reference kept from an earlier Open() is dead after that.
        m_dialog = std::make_unique<frmData>(CurrentDocWindow);
        m_dialog->show();
        return *m_dialog;
    }
    // Needs an open dialog. The view number is the index of its option button, 0 to 21, and is not
    // checked here.
    void Click(int view)
    {
        QTest::mouseClick(m_dialog->optDisp[static_cast<std::size_t>(view)], Qt::LeftButton);
    }
    FlexGrid& Grid() { return *m_dialog->grdData; }
    QString Cell(int row, int col) { return Grid().textMatrix(row, col); }
    bool Shaded(int row, int col) { return Grid().cellBackColor(row, col) == Gray; }
    // Columns 0.. of a row as one list.
    QStringList Row(int row)
    {
        QStringList texts;
        for (int c = 0; c < Grid().cols(); ++c)
            texts << Cell(row, c);
        return texts;
    }

    std::unique_ptr<frmData> m_dialog;
};

// ---- Layout of every view ----

TEST_F(LadderDataDisplay, EveryViewHasItsTitleHeadersAndWidth)
{
    struct Case {
        int view;
        const char* caption;
        QStringList headers;
        int widthTwips;
    };
    const QStringList coilMod = {"Rung", "Pos.", "ID", "Coil Modifier", "Symbol", "Element Name"};
    const QStringList plain = {"Rung", "Pos.", "ID", "Symbol", "Element Name"};
    const Case cases[] = {
        {0, "All Contacts/Coils",
         {"Rung", "Pos.", "ID", "Element Type", "Input", "Coil Modifier", "Symbol", "Element Name"}, 8050},
        {1, "A1-8 Comparator Contacts",
         {"Rung", "Pos.", "ID", "Source 1", "Comparison", "Source 2", "Constant", "Symbol", "Element Name"}, 9350},
        {2, "B1-11 Button Contacts", plain, 5150},
        {3, "C1-8 Counter Contacts/Coils", {"Rung", "Pos.", "ID", "Input", "Preset", "Symbol", "Element Name"}, 8050},
        {4, "D1-16 Display Contacts/Coils",
         {"Rung", "Pos.", "ID", "Coil Modifier", "Message", "Symbol", "Element Name"}, 8550},
        {5, "H1-8 HSC Coils", coilMod, 6150},
        {6, "I1-10,15-18 Input Contacts", plain, 5150},
        {7, "K1-9 Output Contacts/Coils", coilMod, 6150},
        {8, "L1-9 HSC Latch Coils", coilMod, 6150},
        {9, "M1-16 Memory Contacts/Coils", coilMod, 6150},
        {10, "N1-16 Memory Contacts/Coils", coilMod, 6150},
        {11, "P1-10 Para. Set Contacts/Coils", coilMod, 6150},
        {12, "R1-8 RTC Contacts",
         {"Rung", "Pos.", "ID", "Range Type", "On Day", "On Time", "Off Day", "Off Time", "Symbol", "Element Name"},
         9950},
        {13, "S1-8 Screen Contacts/Coils", coilMod, 6150},
        {14, "T1-8 Timer Contacts/Coils",
         {"Rung", "Pos.", "ID", "Input", "Mode", "Units", "Preset", "Symbol", "Element Name"}, 10250},
        {15, "U1-9 HSC Unlatch Coils", coilMod, 6150},
        {16, "X1-4 HSC Contacts", plain, 5150},
        {17, "A1-8 Comparator Settings", {"ID", "Source 1", "Comparison", "Source 2", "Constant"}, 4950},
        {18, "C1-8 Counter Settings", {"ID", "Preset"}, 2750},
        {19, "R1-8 RTC Settings", {"ID", "Range Type", "On Day", "On Time", "Off Day", "Off Time"}, 5550},
        {20, "T1-8 Timer Settings", {"ID", "Mode", "Units", "Preset"}, 4950},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        Click(c.view);
        EXPECT_EQ(m_dialog->DataView(), c.view);
        EXPECT_EQ(m_dialog->optDisp[static_cast<std::size_t>(c.view)]->text(), QString::fromLatin1(c.caption));
        ASSERT_EQ(Grid().cols(), c.headers.size());
        // Compares the whole heading row at once, so a heading in the wrong column fails as surely
        // as a missing one.
        EXPECT_EQ(Row(1), c.headers);
        // Every column of row 0 carries the same caption; with merging switched on for that row,
        // the equal neighbours show as a single title.
        for (int col = 0; col < Grid().cols(); ++col) {
            EXPECT_EQ(Cell(0, col), QString::fromLatin1(c.caption));
            EXPECT_TRUE(Grid().cellFontBold(0, col));
        }
        EXPECT_TRUE(Grid().mergeRow(0));
        // Two heading rows come on top of at least 20 rows in the element lists (views 0 to 16)
        // and of 8 in the settings lists, one for each function.
        EXPECT_EQ(Grid().rows(), c.view <= 16 ? 22 : 10);
        // The columns leave 250 twips of the grid's width free: view 0 is 8050 wide, so its
        // columns add up to 7800. Each column is rounded to whole pixels, hence the tolerance of
        // 3.
        EXPECT_NEAR(Grid().columnsWidth() + Twips(250), Twips(c.widthTwips), 3);
        EXPECT_EQ(Grid().width(), Twips(c.widthTwips));
        EXPECT_EQ(Grid().x(), Twips(120));
        // A settings list has at most eight entries and always fits, so its scroll bar stays off;
        // an element list may grow and needs one.
        EXPECT_EQ(Grid().verticalScrollBarPolicy(),
                  c.view <= 16 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        EXPECT_TRUE(Grid().isVisible());
        // Every caption and heading shows whole in every view.
        EXPECT_EQ(test::LayoutProblems(m_dialog.get()).join(QStringLiteral("\n")).toStdString(), "");
    }
}

TEST_F(LadderDataDisplay, EmptyLadderShowsHeadersAndEmptyRows)
{
    Open();
    // View 21 is the used-numbers matrix, whose column 0 holds the type letters even when the
    // ladder is empty, so its check starts at column 1.
    for (int view : {0, 9, 17, 21}) {
        SCOPED_TRACE(view);
        Click(view);
        for (int r = 2; r < Grid().rows(); ++r)
            for (int c = view == 21 ? 1 : 0; c < Grid().cols(); ++c)
                EXPECT_EQ(Cell(r, c), QString()) << r << "," << c;
    }
    // The matrix has 18 rows; going back to an element list has to restore the usual 22.
    Click(0);
    EXPECT_EQ(Grid().rows(), 22);
}

// ---- Element lists ----

TEST_F(LadderDataDisplay, ListsElementsInLadderOrderAndStopsAtFirstUnusedRung)
{
    PutContact(Doc(), 1, 1, 'M', 1);
    // A wire is not an element with an ID, so no view may list it: position 2 is missing from the
    // rows expected for rung 1.
    PutWire(Doc(), 2, 1);
    PutContact(Doc(), 3, 1, 'I', 15, true);
    PutCoil(Doc(), 1, 'M', 1, "35");
    PutContact(Doc(), 2, 2, 'M', 1);
    PutCoil(Doc(), 2, 'K', 3, "4E");
    // Rung 3 never used: rung 4 is not listed.
    PutContact(Doc(), 1, 4, 'M', 2);
    // The byte \x11 stands for a double quote in a stored name, so this one shows as Pump "A". The
    // literal is split before the A because the hex escape would otherwise swallow it as a further
    // digit.
    Doc().SetLDName_M(1, std::string("Pump \x11" "A\x11"));

    Open();
    Click(9);
    EXPECT_EQ(Row(2), (QStringList{"1", "1", "M1", "", "Contact NO", "Pump \"A\""}));
    EXPECT_EQ(Row(3), (QStringList{"1", "7", "M1", "Edge Toggle", "Coil NO", "Pump \"A\""}));
    EXPECT_EQ(Row(4), (QStringList{"2", "2", "M1", "", "Contact NO", "Pump \"A\""}));
    EXPECT_EQ(Row(5), (QStringList{"", "", "", "", "", ""}));
    // A contact has no coil modifier, so its cell is shaded; the coil in the next row has one and
    // stays clear.
    EXPECT_TRUE(Shaded(2, 3));
    EXPECT_FALSE(Shaded(3, 3));
    // Names read from the left, the rest centred.
    EXPECT_EQ(Grid().effectiveAlignment(2, 5), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(Grid().effectiveAlignment(2, 4), Qt::AlignCenter);

    // View 0 lists the elements of all types together, ordered by rung and then by position, so
    // the input I15 now stands between the two M1 entries of rung 1.
    Click(0);
    EXPECT_EQ(Row(2), (QStringList{"1", "1", "M1", "Memory", "", "", "Contact NO", "Pump \"A\""}));
    EXPECT_TRUE(Shaded(2, 4));
    EXPECT_TRUE(Shaded(2, 5));
    EXPECT_EQ(Row(3), (QStringList{"1", "3", "I15", "Input", "", "", "Contact NC", ""}));
    EXPECT_EQ(Row(4), (QStringList{"1", "7", "M1", "Memory", "", "Edge Toggle", "Coil NO", "Pump \"A\""}));
    EXPECT_TRUE(Shaded(4, 4));
    EXPECT_FALSE(Shaded(4, 5));
    EXPECT_EQ(Row(6), (QStringList{"2", "7", "K3", "Output", "", "Set", "Coil NO", ""}));
    // Row 7 would be the contact on rung 4; it stays empty because the list ends at the unused
    // rung 3.
    EXPECT_EQ(Cell(7, 2), QString());
}

TEST_F(LadderDataDisplay, CoilCodesByLetter)
{
    struct Case {
        char letter;
        const char* code;
        const char* input;    // nullptr: shaded
        const char* coilMod;  // nullptr: shaded
    };
    // The letter decides which column the code fills: C and T coils use Input, the others here use
    // Coil Modifier. The same code "4A" therefore reads Reset in either column. A code unknown to
    // the letter, such as "34" on a C coil, leaves its cell empty but not shaded.
    const Case cases[] = {
        {'C', "42", "Count In", nullptr}, {'C', "43", "Direction", nullptr}, {'C', "4A", "Reset", nullptr},
        {'T', "4B", "Trigger", nullptr},  {'T', "4A", "Reset", nullptr},     {'K', "34", nullptr, "Normal"},
        {'D', "37", nullptr, "Set"},      {'S', "4E", nullptr, "Set"},       {'U', "4A", nullptr, "Reset"},
        {'H', "99", nullptr, ""},         {'C', "34", "", nullptr},
    };
    // One coil on each rung without a gap, so that the list does not stop early and case i is
    // found at row 2 + i.
    int rung = 1;
    for (const Case& c : cases)
        PutCoil(Doc(), rung++, c.letter, 1, c.code);
    Open();
    Click(0);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(1, c.letter) + c.code);
        const int row = 2 + i;
        if (c.input) {
            EXPECT_EQ(Cell(row, 4), QString::fromLatin1(c.input));
        }
        // A null expectation means that the column does not apply to the letter. Only the shade is
        // checked then, while an empty string still demands an unshaded blank cell.
        EXPECT_EQ(Shaded(row, 4), c.input == nullptr);
        if (c.coilMod) {
            EXPECT_EQ(Cell(row, 5), QString::fromLatin1(c.coilMod));
        }
        EXPECT_EQ(Shaded(row, 5), c.coilMod == nullptr);
    }
}

TEST_F(LadderDataDisplay, GrowsPastTwentyRowsAndScrollsToTop)
{
    // Five rungs of five contacts make 25 entries; with the two heading rows the grid has to grow
    // to 27 rows, the last being rung 5, position 5.
    for (int rung = 1; rung <= 5; ++rung)
        for (int col = 1; col <= 5; ++col)
            PutContact(Doc(), col, rung, 'B', col);
    Open();
    Click(2);
    EXPECT_EQ(Grid().rows(), 27);
    EXPECT_EQ(Row(26), (QStringList{"5", "5", "B5", "Contact NO", ""}));
    // Row 2 is the first below the headings, so the list opens at its beginning although it was
    // filled down to row 26.
    EXPECT_EQ(Grid().topRow(), 2);
    EXPECT_TRUE(Grid().verticalScrollBar()->isVisible());
    EXPECT_GT(Grid().verticalScrollBar()->maximum(), 0);

    // A shorter view clears every old text and shade.
    Click(5);
    EXPECT_EQ(Grid().rows(), 22);
    for (int r = 2; r < Grid().rows(); ++r)
        for (int c = 0; c < Grid().cols(); ++c) {
            EXPECT_EQ(Cell(r, c), QString());
            EXPECT_FALSE(Shaded(r, c));
        }
}

TEST_F(LadderDataDisplay, SpecialFunctionCellsInElementLists)
{
    // Comparators: A1 against an input, A2 against a constant.
    Doc().SetLD_Comparator(1, 1, "3");
    // The fields of a comparator are source 1, comparison, source 2 and constant, in that order.
    // Here "3" reads In14, "1" reads <= and "2" reads In13. What A2 leaves unset keeps the factory
    // code 0, which reads In11 and >=.
    Doc().SetLD_Comparator(1, 2, "1");
    Doc().SetLD_Comparator(1, 3, "2");
    // Code "4" as source 2 means the constant, and only then does the Constant column show a
    // value. A1 compares two inputs, so its constant cell is shaded.
    Doc().SetLD_Comparator(2, 3, "4");
    Doc().SetLD_Comparator(2, 4, "25");
    PutContact(Doc(), 1, 1, 'A', 1);
    PutContact(Doc(), 2, 1, 'A', 2);
    // Timers: T1 seconds, T2 minutes and seconds, T3 unknown units.
    Doc().SetLD_Timer(1, 1, "2");
    // The units decide how the four preset digits are read: "0100" is 01.00 in seconds and 01:00
    // in minutes and seconds. With the unknown units "7" of T3, both the Units and the Preset
    // cells stay blank.
    Doc().SetLD_Timer(1, 3, "0100");
    Doc().SetLD_Timer(2, 2, "1");
    Doc().SetLD_Timer(2, 3, "0100");
    Doc().SetLD_Timer(3, 1, "3");
    Doc().SetLD_Timer(3, 2, "7");
    PutContact(Doc(), 1, 2, 'T', 1);
    PutContact(Doc(), 2, 2, 'T', 2);
    PutCoil(Doc(), 2, 'T', 3, "4B");
    // Clock: no day, noon.
    Doc().SetLD_RTC(1, 1, "7");
    Doc().SetLD_RTC(1, 2, "1200");
    Doc().SetLD_RTC(1, 3, "5");
    Doc().SetLD_RTC(1, 4, "1330");
    Doc().SetLD_RTC(1, 5, "1");
    PutContact(Doc(), 1, 3, 'R', 1);
    // Counter.
    Doc().SetLD_Counter(4, 1, "0250");
    // Code "42" on a counter coil reads Count In, and the preset "0250" comes from the settings of
    // counter 4, not from the coil.
    PutCoil(Doc(), 3, 'C', 4, "42");

    Open();
    Click(1);
    EXPECT_EQ(Row(2), (QStringList{"1", "1", "A1", "In14 (0-10V)", "<=", "In13 (4-20mA)", "", "Contact NO", ""}));
    EXPECT_TRUE(Shaded(2, 6));
    EXPECT_EQ(Row(3), (QStringList{"1", "2", "A2", "In11 (4-20mA)", ">=", "Constant", "25", "Contact NO", ""}));
    EXPECT_FALSE(Shaded(3, 6));

    Click(14);
    EXPECT_EQ(Row(2), (QStringList{"2", "1", "T1", "", "Flash", "Seconds", "01.00", "Contact NO", ""}));
    EXPECT_TRUE(Shaded(2, 3));
    EXPECT_EQ(Row(3), (QStringList{"2", "2", "T2", "", "On Delay", "Min:Sec", "01:00", "Contact NO", ""}));
    EXPECT_EQ(Row(4), (QStringList{"2", "7", "T3", "Trigger", "One-Shot", "", "", "Coil NO", ""}));

    Click(12);
    EXPECT_EQ(Row(2), (QStringList{"3", "1", "R1", "On and Off Days", "--", "12:00P", "FR", "01:30P", "Contact NO", ""}));

    Click(3);
    EXPECT_EQ(Row(2), (QStringList{"3", "7", "C4", "Count In", "0250", "Coil NO", ""}));
}

TEST_F(LadderDataDisplay, DisplayMessagesTrimmedInFixedFontAndDamagedOnesShowTheirFault)
{
    // The record is "100" followed by 21 characters of text. The padding at the end is trimmed for
    // display, but the two spaces inside "RUN  OK" must survive.
    Doc().SetLD_Display(2, 1, TextToHex(std::string("100") + "RUN  OK" + std::string(14, ' ')));
    // A text byte the display cannot hold: the codec refuses the record.
    Doc().SetLD_Display(3, 1, TextToHex(std::string("100") + "AB\x7F" + std::string(18, ' ')));
    PutContact(Doc(), 1, 1, 'D', 2);
    PutCoil(Doc(), 1, 'D', 3, "34");
    Open();
    Click(4);
    EXPECT_EQ(Cell(2, 4), QStringLiteral("RUN  OK"));
    EXPECT_EQ(Grid().cellFontName(2, 4), QStringLiteral("Courier New"));
    // A message that cannot be decoded shows a text starting with "?" in its own cell, and the
    // rest of the row is still filled, as the coil modifier shows.
    EXPECT_TRUE(Cell(3, 4).startsWith(QStringLiteral("?"))) << Cell(3, 4).toStdString();
    EXPECT_EQ(Cell(3, 3), QStringLiteral("Normal"));

    // In view 0 the same cell belongs to the Input column, so both the message text and its fixed
    // font have to be gone after the change of view.
    Click(0);
    EXPECT_EQ(Cell(2, 4), QString());
    EXPECT_NE(Grid().cellFontName(2, 4), QStringLiteral("Courier New"));
}

// ---- Settings lists and the used-numbers matrix ----

TEST_F(LadderDataDisplay, SettingsListsOnlyTheFunctionsInUse)
{
    Doc().SetLD_Comparator(5, 3, "4");
    Doc().SetLD_Comparator(5, 4, "07");
    // A5 stands before A2 on the rung, yet the settings list runs by function number, so A2 comes
    // first.
    PutContact(Doc(), 1, 1, 'A', 5);
    PutContact(Doc(), 2, 1, 'A', 2);
    PutCoil(Doc(), 1, 'C', 3, "4A");
    Doc().SetLD_Counter(3, 1, "1234");
    // Units "2" read Hour:Min, so the preset digits "1530" show as 15:30.
    Doc().SetLD_Timer(2, 3, "1530");
    Doc().SetLD_Timer(2, 2, "2");
    PutContact(Doc(), 1, 2, 'T', 2);
    // After the first never-used rung: neither listed nor marked.
    PutContact(Doc(), 1, 4, 'A', 8);
    PutContact(Doc(), 2, 4, 'T', 1);

    Open();
    Click(17);
    EXPECT_EQ(Row(2), (QStringList{"A2", "In11 (4-20mA)", ">=", "In11 (4-20mA)", ""}));
    // Source 2 of A2 is an input, so its constant is shaded here just as in the element list.
    EXPECT_TRUE(Shaded(2, 4));
    EXPECT_EQ(Row(3), (QStringList{"A5", "In11 (4-20mA)", ">=", "Constant", "07"}));
    for (int r = 4; r <= 9; ++r)
        EXPECT_EQ(Cell(r, 0), QString());
    EXPECT_EQ(Grid().effectiveAlignment(2, 1), Qt::AlignCenter);

    Click(18);
    EXPECT_EQ(Row(2), (QStringList{"C3", "1234"}));
    // Only one counter is in use, so the row after it is empty; the other seven counters have
    // settings in the document but are not listed.
    EXPECT_EQ(Cell(3, 0), QString());

    Click(20);
    EXPECT_EQ(Row(2), (QStringList{"T2", "On Delay", "Hour:Min", "15:30"}));
    EXPECT_EQ(Cell(3, 0), QString());

    // The document holds settings for the RTC functions too, but no R contact stands on the
    // ladder, so the list stays empty.
    Click(19);
    EXPECT_EQ(Cell(2, 0), QString());
}

TEST_F(LadderDataDisplay, UsedNumbersMatrixMarksAndShades)
{
    // The same input is placed twice on purpose: the matrix records whether a number is used, not
    // how often, so both contacts share one mark.
    PutContact(Doc(), 1, 1, 'I', 15);
    PutContact(Doc(), 2, 1, 'I', 15);
    PutContact(Doc(), 3, 1, 'X', 4);
    PutCoil(Doc(), 1, 'D', 16, "34");
    PutContact(Doc(), 1, 3, 'M', 1); // after the never-used rung 2

    Open();
    Click(21);
    // Two heading rows and 16 type letters make 18 rows; the letter column and the numbers 1 to 18
    // make 19 columns.
    ASSERT_EQ(Grid().rows(), 18);
    ASSERT_EQ(Grid().cols(), 19);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("Used Element Numbers (Key: X=Used, Blank=Unused)"));
    EXPECT_EQ(Cell(1, 0), QStringLiteral("Type"));
    EXPECT_EQ(Cell(1, 18), QStringLiteral("18"));
    EXPECT_EQ(Grid().width(), Twips(8950));
    EXPECT_EQ(Grid().height(), Twips(4450));
    EXPECT_EQ(Grid().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    const QString letters = QStringLiteral("ABCDHIKLMNPRSTUX");
    auto rowOf = [&](char letter) { return 2 + static_cast<int>(letters.indexOf(QChar::fromLatin1(letter))); };
    for (int r = 2; r < 18; ++r)
        EXPECT_EQ(Cell(r, 0), QString(letters[r - 2]));
    EXPECT_EQ(Cell(rowOf('I'), 15), QStringLiteral("X"));
    EXPECT_EQ(Cell(rowOf('X'), 4), QStringLiteral("X"));
    EXPECT_EQ(Cell(rowOf('D'), 16), QStringLiteral("X"));
    EXPECT_EQ(Cell(rowOf('M'), 1), QString());
    // Counting the marks over the whole matrix proves that nothing else is marked: three are
    // expected for I15, X4 and D16.
    int marks = 0;
    for (int r = 2; r < 18; ++r)
        for (int c = 1; c < 19; ++c)
            marks += Cell(r, c) == QStringLiteral("X");
    EXPECT_EQ(marks, 3);

    struct Shade {
        char letter;
        int firstShaded;
        int lastShaded;
    };
    for (const Shade& s : {Shade{'I', 11, 14}, Shade{'X', 5, 18}, Shade{'B', 12, 18}, Shade{'D', 17, 18},
                           Shade{'M', 17, 18}, Shade{'N', 17, 18}, Shade{'A', 9, 18}}) {
        SCOPED_TRACE(s.letter);
        for (int c = 1; c < 19; ++c)
            EXPECT_EQ(Shaded(rowOf(s.letter), c), c >= s.firstShaded && c <= s.lastShaded) << c;
    }
    EXPECT_EQ(test::LayoutProblems(m_dialog.get()).join(QStringLiteral("\n")).toStdString(), "");
}

// ---- The remembered view ----

TEST_F(LadderDataDisplay, ClosingRemembersTheViewForTheNextOpening)
{
    Open();
    EXPECT_EQ(m_dialog->DataView(), 0);
    EXPECT_TRUE(m_dialog->optDisp[0]->isChecked());
    EXPECT_EQ(Cell(0, 0), QStringLiteral("All Contacts/Coils"));
    Click(12);
    QTest::mouseClick(m_dialog->cmdClose, Qt::LeftButton);
    EXPECT_FALSE(m_dialog->isVisible());
    // The view is stored as decimal text, so view 12 is read back as "12".
    EXPECT_EQ(GetSetting("KM391_Config", "DisplayFormat", "LDData"), "12");

    Open();
    EXPECT_TRUE(m_dialog->optDisp[12]->isChecked());
    EXPECT_EQ(Cell(0, 0), QStringLiteral("R1-8 RTC Contacts"));
    // Escape closes the dialog by another route and has to leave the stored view as it was.
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(GetSetting("KM391_Config", "DisplayFormat", "LDData"), "12");
}

TEST_F(LadderDataDisplay, StoredViewOutsideTheViewsFallsBackToTheFirst)
{
    // Only "21", the highest view, is accepted here. "22" and "-1" lie just outside the range,
    // "abc" is not a number and the long one is too large for a 32-bit int; these have to give
    // view 0 instead of an index outside optDisp.
    for (const char* stored : {"21", "22", "-1", "abc", "", "999999999999"}) {
        SCOPED_TRACE(stored);
        SaveSetting("KM391_Config", "DisplayFormat", "LDData", stored);
        Open();
        const int expected = std::string(stored) == "21" ? 21 : 0;
        EXPECT_EQ(m_dialog->DataView(), expected);
        EXPECT_TRUE(m_dialog->optDisp[static_cast<std::size_t>(expected)]->isChecked());
        // The column count shows that the grid was really built for the view, 19 for the matrix
        // and 8 for view 0, and not just that the option is checked.
        EXPECT_EQ(Grid().cols(), expected == 21 ? 19 : 8);
    }
}

TEST_F(LadderDataDisplay, StatusHelpOfTheOptionsAndClose)
{
    Open();
    // Widgets get their focus events only in the active window, and it is the arrival of the focus
    // that puts the help text in the status box of the main window.
    ASSERT_TRUE(test::ShowActive(m_dialog.get()));
    m_dialog->optDisp[3]->setFocus(Qt::TabFocusReason);
    test::settle();
    EXPECT_EQ(mdi->txtStatus->text(), QStringLiteral("Select Ladder Diagram Data Type"));
    m_dialog->cmdClose->setFocus(Qt::TabFocusReason);
    test::settle();
    EXPECT_EQ(mdi->txtStatus->text(), QStringLiteral("Click this button to close this dialog box"));
}

TEST_F(LadderDataDisplay, TheLadderTabButtonOpensItModally)
{
    PutContact(Doc(), 1, 1, 'X', 2);
    Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabLadder);
    QString firstId;
    // The button's click does not return until the modal dialog closes, so the checks are queued
    // beforehand and run in the dialog's own event loop. Closing the dialog at the end is what
    // lets the test go on.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmData*>(QApplication::activeModalWidget());
        // Inside the lambda a failed ASSERT leaves only the lambda, not the whole test.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ladder Diagram Data Display"));
        // Row 2, column 2 is the ID of the first element listed. It is copied out because the
        // dialog may no longer be read once it has closed.
        firstId = dialog->grdData->textMatrix(2, 2);
        QTest::mouseClick(dialog->cmdClose, Qt::LeftButton);
    });
    QTest::mouseClick(Window()->pageLadder->cmdLD_Data, Qt::LeftButton);
    EXPECT_EQ(firstId, QStringLiteral("X2"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The wait pointer ends with the display.
    EXPECT_EQ(Window()->pageLadder->editor().mousePointer(), PointerArrow);
}

} // namespace
} // namespace km391
