// Stored values that no entry of an HSC dialog's lists stands for (a file edited by hand, or written
// by another version): the lists select nothing, a cell or field shows the value as stored, Done
// stores nothing, and a later choice stores only itself.
#include "hsc/HscDialogTestSupport.h"

#include "hsc/frmHSCMainCnt.h"
#include "hsc/frmHSCMainPresets.h"
#include "hsc/frmHSCTotBatch.h"

#include <QPushButton>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace km391 {
namespace {

class HscOddValues : public test::HscDialogTest {
public:
    using test::HscDialogTest::open;

protected:
    // What an opened dialog shows of the odd values.
    struct Opened {
        std::vector<QComboBox*> blank;                           // the lists that select nothing
        std::vector<std::pair<std::string, std::string>> shown;  // a cell's or field's text, as stored
        std::vector<std::pair<std::string, bool>> holds;         // what else holds, by name
        QPushButton* done;
        QComboBox* choice;                                       // the list the later choice is made in
    };
    // One dialog: the odd values it is opened on, what it then shows, and a later choice with the one
    // change it stores.
    struct Case {
        const char* dialog;
        std::function<void(c3318m200&)> store;
        std::function<Opened(HscOddValues&)> open;
        const char* entry;
        std::function<void(c3318m200&)> chosen;
    };
    static std::vector<Case> cases()
    {
        return {
            {"Main Counter",
             [](c3318m200& d) {
                 d.CountInputMode = 9;
                 d.CntResetInput = 12;
                 d.CountScale = "12";
             },
             [](HscOddValues& t) {
                 auto& dlg = t.open<frmHSCMainCnt>();
                 return Opened{{dlg.cboMainCnt[0], dlg.cboMainCnt[2]},
                               {{ToAnsi(dlg.txtCntScale->text()), "12"}},
                               {},
                               dlg.cmdDone,
                               dlg.cboMainCnt[2]};
             },
             "Reset Total/Batch", [](c3318m200& d) { d.CntResetInput = 6; }},
            {"Main Presets",
             [](c3318m200& d) {
                 d.FinalPreset = 9;
                 d.PresetAfterReset = 4;
                 d.PresetOnPSChange = 200;
                 d.SetMainPresetAction(1, "0Z0---------");
             },
             [](HscOddValues& t) {
                 auto& dlg = t.open<frmHSCMainPresets>();
                 Opened opened{{dlg.cboFinalPreset[0], dlg.cboFinalPreset[1], dlg.cboPSChange, dlg.cboMP[1]},
                               {{dlg.grdMP->text(1, 2), "Z"}},
                               {},
                               dlg.cmdDone,
                               dlg.cboPSChange};
                 // Every preset can still be edited.
                 for (std::size_t option = 0; option < 6; ++option)
                     opened.holds.emplace_back("preset option " + std::to_string(option) + " enabled",
                                               dlg.optMP[option]->isEnabled());
                 return opened;
             },
             "Unchanged", [](c3318m200& d) { d.PresetOnPSChange = 1; }},
            // "C" has no entry in the batch row; "P" none in outputs 1-7.
            {"Totalizer and Batch",
             [](c3318m200& d) {
                 d.BatchMode = 1;
                 d.BatchPresetEnab = 1;
                 d.BatchPresetAction = "0C-----P-C";
             },
             [](HscOddValues& t) {
                 auto& dlg = t.open<frmHSCTotBatch>();
                 return Opened{{dlg.cboTB_Out[1], dlg.cboTB_Out[7], dlg.cboTB_Out[9]},
                               {{dlg.grdTB->text(2, 2), "C"}},
                               {{"the batch row is edited", dlg.optTB[1]->isChecked()}},
                               dlg.cmdDone,
                               dlg.cboTB_Out[2]};
             },
             "1 On", [](c3318m200& d) { d.BatchPresetAction = "0C1----P-C"; }},
        };
    }
};

TEST_F(HscOddValues, ListsSelectNothingDoneStoresNothingAndAChoiceStoresOnlyItself)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.dialog);
        doc.DefaultAll();
        c.store(doc);
        const c3318m200 before = doc;

        const Opened opened = c.open(*this);
        for (std::size_t i = 0; i < opened.blank.size(); ++i) {
            EXPECT_EQ(opened.blank[i]->currentIndex(), -1) << "list " << i;
            EXPECT_EQ(shown(opened.blank[i]), "") << "list " << i;
        }
        for (const auto& [text, stored] : opened.shown)
            EXPECT_EQ(text, stored);
        for (const auto& [what, holds] : opened.holds)
            EXPECT_TRUE(holds) << what;
        EXPECT_TRUE(doc == before) << "opening stored something";
        QTest::mouseClick(opened.done, Qt::LeftButton);
        test::settle();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(doc == before) << "Done stored something";

        choose(c.open(*this).choice, c.entry);
        c3318m200 expected = before;
        c.chosen(expected);
        EXPECT_TRUE(doc == expected) << "the choice stored more than itself";
    }
}

} // namespace
} // namespace km391
