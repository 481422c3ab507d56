#pragma once
// frmHSCRate, "HSC Rate": the rate indicator's mode, which of its presets are in use, its decimal
// point, scale, update and zero times, and the actions at the rate high and rate low presets
// (RHPresetAction, RLPresetAction), edited with the matrix editor in two rows.
//
// RatePresetEnab 4 (a second "RL/RH Enabled" that the unit cannot take) is shown and handled as 3.
#include "hsc/HscDialog.h"
#include "hsc/MatrixEditor.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace km391 {

class EntryField;
class FlexGrid;

class frmHSCRate : public HscDialog, private MatrixEditor::Table {
    Q_OBJECT
public:
    static constexpr int HighRow = 1;
    static constexpr int LowRow = 2;
    static constexpr int Outputs = 9;

    explicit frmHSCRate(c3318m200& document, QWidget* parent = nullptr);
    ~frmHSCRate() override;

    // The shape a rate scale text is written in, by its value: "0.000" below 10, "00.00" below 100,
    // "000.0" below 1000, "0000." up to 9999; a value that rounds up into the next shape takes that
    // shape (9.9996 is written 10.00). A text that is no number, or too large, gets "0.000" (the range
    // check refuses it).
    static std::string RateScaleMask(std::string_view text);

    MatrixEditor& editor() { return *m_editor; }
    // cboRate(0-2): rate mode, rate preset, rate DP. lblRate(0-5), txtRate(0-2): scale, update, zero.
    std::array<QComboBox*, 3> cboRate{};
    std::array<QLabel*, 6> lblRate{};
    std::array<QLineEdit*, 3> txtRate{};
    QPushButton* cmdScaleCalc = nullptr;
    FlexGrid* grdRate = nullptr;
    std::vector<QRadioButton*> optRateOut;
    std::vector<QComboBox*> cboRateOut;
    std::vector<QLabel*> lblRateOut;
    QCheckBox* chkDeviceDisplay = nullptr;

    void cboRate_Click(int Index);
    void PaintRateRows();
    // Opens the rate scale calculator over the main window.
    void cmdScaleCalc_Click();

private:
    void SetUpMatrixGrid();
    void FillMatrixGrid();
    void LoadMatrixDialog();
    void StoreMatrixRow(int Row);
    void applyListChange(int Index);
    void enableByMode(bool enabled);
    // The rate preset entry shown: 0-3, a stored 4 as 3; -1 for a value the list does not have.
    int presetEntry() const;

    MatrixChoices cellChoices(int row, int col) const override;
    void storeCell(int row, int col) override;
    void optionClick(int option) override;
    void comboHelp(int row, int combo) const override;

    MatrixEditor* m_editor = nullptr;
    EntryField* m_scaleField = nullptr;
};

} // namespace km391
