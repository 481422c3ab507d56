// The main counter dialog: the resolution rule, the lists, and the count scale entry.
#include "hsc/HscDialogTestSupport.h"

#include "base/Regional.h"
#include "hsc/frmHSCMainCnt.h"

#include <QLabel>
#include <QPushButton>

namespace km391 {
namespace {

using MainCounterDialog = test::HscDialogTest;

// The field shows one digit, a point and five decimals, while the document holds the same six
// digits without the point. Both separators must give equal results.
TEST_F(MainCounterDialog, CountScaleIsStoredInItsSixDigitsWhateverTheDecimalSeparator)
{
    struct Case {
        const char* typed;
        const char* shownAfter;
        const char* stored;
    };
    // ",5" is completed to "0.50000" and stored as "050000". The leading zero is kept, so the
    // stored length stays at six.
    const std::vector<Case> cases = {
        {"9.99999", "9.99999", "999999"}, {"0.00001", "0.00001", "000001"}, {"1.5", "1.50000", "150000"},
        {",5", "0.50000", "050000"},      {"2", "2.00000", "200000"},
    };
    for (const char* separator : {".", ","}) {
        // Replaces the source of the locale's separator for the passes that follow. It has to be
        // set before the dialog opens.
        SetLocaleInfoSource([separator](std::int32_t) { return std::string(separator); });
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(separator) + " " + c.typed);
            // Starts each case from the same known value, so that a result left by the case before
            // cannot pass for a new one.
            doc.CountScale = "100000";
            auto& d = open<frmHSCMainCnt>();
            EXPECT_EQ(ToAnsi(d.txtCntScale->text()), "1.00000");
            typeAndLeave(d.txtCntScale, c.typed);
            EXPECT_EQ(ToAnsi(d.txtCntScale->text()), c.shownAfter);
            EXPECT_EQ(doc.CountScale, c.stored);
        }
    }
    // Takes the replaced source away again, so that the comma does not carry over into later
    // tests. A failed EXPECT does not return, so the line is still reached.
    SetLocaleInfoSource({});
    EXPECT_TRUE(sandbox.boxes->shown.empty());
}

TEST_F(MainCounterDialog, CountScaleOutOfRangeOrEmptyIsRefusedWithTheRangeBox)
{
    // Covers zero in two spellings, a number under the smallest step, one over the top and no
    // number at all.
    for (const char* typed : {"0", "10", "", "0.", "0.000001"}) {
        SCOPED_TRACE(typed);
        doc.CountScale = "250000";
        auto& d = open<frmHSCMainCnt>();
        expectRefusedOnLeaving(d.txtCntScale, typed, "Count Scale MUST be in range\r\nof 0.00001 to 9.99999.");
        // The refused text must not reach the document, which keeps the scale it had on opening.
        EXPECT_EQ(doc.CountScale, "250000");
    }
}

// Follows the resolution as the count mode changes. The stored number is the index in the list, so
// X1 is 0, X2 is 1 and X4 is 2.
TEST_F(MainCounterDialog, ResolutionX4ExistsOnlyForQuadrature)
{
    doc.CountInputMode = 6;
    doc.CntResolution = 2;
    auto& d = open<frmHSCMainCnt>();
    EXPECT_EQ(shown(d.cboMainCnt[1]), "X4");
    choose(d.cboMainCnt[0], "Add/Subtract");
    EXPECT_EQ(doc.CountInputMode, 1);
    // The X4 entry is gone in this mode, so the stored 2 falls back to 0, which is X1 and not the
    // nearer X2.
    EXPECT_EQ(doc.CntResolution, 0);
    EXPECT_EQ(shown(d.cboMainCnt[1]), "X1");
    EXPECT_EQ(entries(d.cboMainCnt[1]), (std::vector<std::string>{"X1", "X2"}));

    choose(d.cboMainCnt[1], "X2");
    EXPECT_EQ(doc.CntResolution, 1);
    choose(d.cboMainCnt[0], "Quadrature");
    EXPECT_EQ(entries(d.cboMainCnt[1]), (std::vector<std::string>{"X1", "X2", "X4"}));
    // X2 exists in both lists, so it survives the list being filled again. Returning to quadrature
    // does not bring X4 back.
    EXPECT_EQ(shown(d.cboMainCnt[1]), "X2");
    EXPECT_EQ(doc.CntResolution, 1);

    choose(d.cboMainCnt[0], "Disabled");
    EXPECT_FALSE(d.cboMainCnt[1]->isEnabled());
    EXPECT_FALSE(d.lblMainCnt[1]->isEnabled());
    // Disabling the counter greys the resolution but does not reset it.
    EXPECT_EQ(doc.CntResolution, 1);
}

TEST_F(MainCounterDialog, OpeningChangesOnlyAnX4ResolutionOutsideQuadrature)
{
    struct Case {
        int mode, resolution, resolutionAfter;
    };
    // Mode 3 cannot have X4, so its 2 becomes 0. Mode 6 is quadrature and keeps it. Mode 0 keeps
    // its 2 as well, and a resolution of 1 is left alone in mode 5.
    for (const Case& c : {Case{3, 2, 0}, Case{6, 2, 2}, Case{0, 2, 2}, Case{5, 1, 1}}) {
        SCOPED_TRACE(c.mode * 10 + c.resolution);
        doc.CountInputMode = static_cast<std::uint8_t>(c.mode);
        doc.CntResolution = static_cast<std::uint8_t>(c.resolution);
        doc.CntResetInput = 5;
        doc.CountDP = 3;
        doc.AutoRecycle = 1;
        doc.CountScale = "012345";
        // A copy with just the resolution altered. Comparing whole documents later catches a
        // change to any other member, such as the scale being rewritten.
        c3318m200 expected = doc;
        expected.CntResolution = static_cast<std::uint8_t>(c.resolutionAfter);
        auto& d = open<frmHSCMainCnt>();
        EXPECT_EQ(shown(d.cboMainCnt[2]), "Reset Main/Batch");
        // The index in this list equals the number of decimals: 3 gives "000.000".
        EXPECT_EQ(shown(d.cboMainCnt[3]), "000.000");
        EXPECT_EQ(ToAnsi(d.txtCntScale->text()), "0.12345");
        QTest::mouseClick(d.cmdDone, Qt::LeftButton);
        EXPECT_TRUE(doc == expected);
    }
}

// The document is read right after each choice, before Done, because choosing is what stores the
// value.
TEST_F(MainCounterDialog, ListsStoreTheirIndex)
{
    auto& d = open<frmHSCMainCnt>();
    choose(d.cboMainCnt[2], "Reset Total/Batch");
    EXPECT_EQ(doc.CntResetInput, 6);
    choose(d.cboMainCnt[3], "0.00000");
    EXPECT_EQ(doc.CountDP, 5);
    choose(d.cboMainCnt[4], "Saves Scaler Remainder");
    EXPECT_EQ(doc.AutoRecycle, 1);
}

TEST_F(MainCounterDialog, StatusHelp)
{
    auto& d = open<frmHSCMainCnt>();
    const char* help[5] = {"Select Count Input Mode", "Select Resolution", "Select Reset Input",
                           "Select Count Decimal Point", "Select Auto-Recycle"};
    for (std::size_t i = 0; i < 5; ++i) {
        // Tab focus is given directly to each combo, and its index must match the order of the
        // texts.
        d.cboMainCnt[i]->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(statusLine, help[i]) << i;
    }
    d.txtCntScale->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Enter Count Scale.  Range 0.00001 to 9.99999");
}

} // namespace
} // namespace km391
