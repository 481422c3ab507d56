#pragma once
// frmHSCInputs, "HSC Inputs": what each of the ten inputs does when it is activated, to the
// parameter set, the main counter, the totalizer, the batch counter and each of the nine outputs
// (InputAction(1-10), thirteen action characters each), edited with the matrix editor.
#include "hsc/HscDialog.h"
#include "hsc/MatrixEditor.h"

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace km391 {

class FlexGrid;

class frmHSCInputs : public HscDialog, private MatrixEditor::Table {
    Q_OBJECT
public:
    static constexpr int Inputs = 10;
    static constexpr int Positions = 13;

    // Builds the dialog and fills it from document (hidden; nothing is stored while it fills).
    explicit frmHSCInputs(c3318m200& document, QWidget* parent = nullptr);
    ~frmHSCInputs() override;

    MatrixEditor& editor() { return *m_editor; }
    // The controls, by their names.
    FlexGrid* grdIn = nullptr;
    std::vector<QRadioButton*> optInNum;
    std::vector<QComboBox*> cboIn;
    std::vector<QLabel*> lblIn;
    QCheckBox* chkDeviceDisplay = nullptr;

private:
    void SetUpMatrixGrid();
    void FillMatrixGrid();
    void LoadMatrixDialog();
    void StoreMatrixRow(int Row);

    MatrixChoices cellChoices(int row, int col) const override;
    void storeCell(int row, int col) override;
    void optionClick(int option) override;
    void comboHelp(int row, int combo) const override;

    MatrixEditor* m_editor = nullptr;
};

} // namespace km391
