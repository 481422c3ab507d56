#pragma once
// frmHSCTotBatch, "HSC Totalizer and Batch": the totalizer and batch modes, whether their presets
// are in use, and the actions at the totalizer preset (TotalPresetAction, outputs 1-9) and at the
// batch preset (BatchPresetAction: auto-recycle, then outputs 1-9), edited with the matrix editor
// in two rows. A disabled preset's row is grey; the column lists offer what the edited row takes
// ("C Compare" on the totalizer row, "P Prewarn" for outputs 8-9 of the batch row).
#include "hsc/HscDialog.h"
#include "hsc/MatrixEditor.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace km391 {

class FlexGrid;

class frmHSCTotBatch : public HscDialog, private MatrixEditor::Table {
    Q_OBJECT
public:
    static constexpr int TotalRow = 1;
    static constexpr int BatchRow = 2;
    static constexpr int Columns = 10;

    explicit frmHSCTotBatch(c3318m200& document, QWidget* parent = nullptr);
    ~frmHSCTotBatch() override;

    MatrixEditor& editor() { return *m_editor; }
    // cboTotBat(0-3): totalizer mode, totalizer preset, batch mode, batch preset.
    std::array<QComboBox*, 4> cboTotBat{};
    QLabel* lblTotalMode = nullptr;
    QLabel* lblTotPresetEnab = nullptr;
    QLabel* lblBatchMode = nullptr;
    QLabel* lblBatPresetEnab = nullptr;
    FlexGrid* grdTB = nullptr;
    std::vector<QRadioButton*> optTB;
    std::vector<QComboBox*> cboTB_Out;
    std::vector<QLabel*> lblTB;
    QCheckBox* chkDeviceDisplay = nullptr;

    void cboTotBat_Click(int Index);
    void PaintTBRows();

private:
    void SetUpMatrixGrid();
    void FillMatrixGrid();
    void LoadMatrixDialog();
    void StoreMatrixRow(int Row);
    // The change of list Index, also when it comes from another list's change.
    void applyListChange(int Index);
    void enableListsByMode();

    MatrixChoices cellChoices(int row, int col) const override;
    void storeCell(int row, int col) override;
    void optionClick(int option) override;
    void comboHelp(int row, int combo) const override;

    MatrixEditor* m_editor = nullptr;
};

} // namespace km391
