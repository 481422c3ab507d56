#pragma once
// frmHSCMainPresets, "HSC Main Presets": the largest preset value (PresetMax), how many presets
// are in use (FinalPreset), the preset active after a reset and after a parameter-set increment,
// and the actions at presets 1-5 and at the prewarn (MainPresetAction(1-6)), edited with the
// matrix editor. Presets beyond the final preset are grey and cannot be chosen; the prewarn row has
// no prewarn, auto-recycle and increment-batch columns.
#include "hsc/HscDialog.h"
#include "hsc/MatrixEditor.h"

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace km391 {

class EntryField;
class FlexGrid;

class frmHSCMainPresets : public HscDialog, private MatrixEditor::Table {
    Q_OBJECT
public:
    static constexpr int PrewarnRow = 6;
    static constexpr int Columns = 12;
    // PaintPresetRows' choice that repaints every row after a change of the final preset.
    static constexpr int RepaintAll = 99;

    explicit frmHSCMainPresets(c3318m200& document, QWidget* parent = nullptr);
    ~frmHSCMainPresets() override;

    MatrixEditor& editor() { return *m_editor; }
    QLineEdit* txtMaxPreset = nullptr;
    std::array<QComboBox*, 2> cboFinalPreset{};
    std::array<QLabel*, 2> lblFinalPreset{};
    QComboBox* cboPSChange = nullptr;
    QLabel* lblPSChange = nullptr;
    FlexGrid* grdMP = nullptr;
    std::vector<QRadioButton*> optMP;
    std::vector<QComboBox*> cboMP;
    std::vector<QLabel*> lblMP;
    QCheckBox* chkDeviceDisplay = nullptr;

    void PaintPresetRows(int Choice);
    void cboFinalPreset_Click(int Index);
    void cboPSChange_Click();

private:
    void SetUpMatrixGrid();
    void FillMatrixGrid();
    void LoadMatrixDialog();
    void StoreMatrixRow(int Row);
    // The final preset the list shows; a stored value the list does not have counts as the
    // presets it names, at most five.
    int finalPreset() const;
    void enablePresetLists();

    MatrixChoices cellChoices(int row, int col) const override;
    void storeCell(int row, int col) override;
    void optionClick(int option) override;
    void comboHelp(int row, int combo) const override;

    MatrixEditor* m_editor = nullptr;
    EntryField* m_maxPresetField = nullptr;
    std::string m_minText;
    std::string m_maxText;
};

} // namespace km391
