#pragma once
// frmHSCOutputs, "HSC Output Mode": the timers of the control outputs 1-7 (OutputEnab, OutputTime)
// and the analog outputs 8 and 9 (AOMode and the values of each mode). Each group has a grid of
// every output, an option array that chooses the output being edited and its editor; each accepted
// entry or choice stores the whole output into the document at once.
//
// The analog offset and full scale are stored as eight digits without a point whatever the mode;
// the dialog shows them in the digits and decimals of the quantity the mode follows
// (ConvertAnalogScaleValue).
#include "hsc/HscDialog.h"

#include <array>
#include <cstdint>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace km391 {

class EntryField;
class FlexGrid;

class frmHSCOutputs : public HscDialog {
    Q_OBJECT
public:
    static constexpr int ControlOutputs = 7;
    static constexpr int Fields = 9;

    explicit frmHSCOutputs(c3318m200& document, QWidget* parent = nullptr);
    ~frmHSCOutputs() override;

    // Direction "In": stored eight digits to the shown value; "Out": a shown value to the stored
    // eight digits; "Update": a value shown in any mode to eight digits without a point. Any other
    // direction gives "". The count and rate decimals are read from the document at each call.
    std::string ConvertAnalogScaleValue(int Mode, const std::string& Value, const std::string& Direction) const;

    QGroupBox* fraCtrlOutEdit = nullptr;  // "Modify Control Outputs"
    QGroupBox* fraAnOutEdit = nullptr;    // "Modify Analog Outputs"
    std::array<QRadioButton*, ControlOutputs> optCtrlOut{};
    std::array<QLabel*, 2> lblCtrlOut{};
    std::array<QRadioButton*, 2> optAnOut{};
    std::array<QLabel*, Fields> lblAnOut{};
    // cboOut(0) control output timer, cboOut(1) analog output mode.
    std::array<QComboBox*, 2> cboOut{};
    // txtOut(0) control output time-out; txtOut(1-8) analog time-out, on, off, prewarn, ramp up,
    // ramp down, offset, full scale.
    std::array<QLineEdit*, Fields> txtOut{};
    FlexGrid* grdCtrlOut = nullptr;
    FlexGrid* grdAnOut = nullptr;
    int PrevCtrlOutIndex = 0;
    int PrevAnOutIndex = 0;

    void optCtrlOut_Click(int Index);
    void optAnOut_Click(int Index);
    void cboOut_Click(int Index);
    void PaintControlRow(int Row);
    void PaintAnalogRow(int Row);
    // Stores one output (1-7 or 8-9) from its grid row; typedText, when typedColumn is one of the row's
    // columns, stands for that cell (the value of a field being stored, not yet shown in the grid).
    void StoreOutputRow(int Output, int typedColumn = -1, const std::string& typedText = {});

private:
    // The two frames, one step each; the nine entry fields are one step of their own, made after the
    // mode list.
    QGroupBox* buildControlFrame();
    QGroupBox* buildAnalogFrame();
    void buildEntryFields();
    // The lists' handlers and the status-line help of the lists and fields.
    void watchLists();
    void SetUpOutputGrids();
    void LoadOutputs();
    void FillControlGrid();
    void FillAnalogGrid();
    void LoadControlEditor(int Row);
    void LoadAnalogEditor(int Row);
    void SetScaleFieldLength();
    // The analog fields, their labels and the offset and full-scale rules for the mode shown.
    void applyAnalogMode(int mode);
    // An accepted entry of field `field`: the selected output's row stored with it (the document only),
    // then shown in its cell of the grid.
    void storeField(int field, const std::string& text);
    void showField(int field, const std::string& text);
    int selectedControl() const;
    int selectedAnalog() const;
    // Digits not shown (D) and decimals (P) of the offset and full scale in a mode.
    void scaleShape(int mode, int& hidden, int& decimals) const;
    std::string scaleRangeText(int mode, char digit) const;

    std::array<EntryField*, Fields> m_fields{};
};

} // namespace km391
