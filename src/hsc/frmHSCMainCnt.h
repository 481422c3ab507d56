#pragma once
// frmHSCMainCnt, "HSC Main Counter": the count input mode and resolution, which counters the reset
// input resets, the count decimal point, the count scale and what an automatic recycle does with the
// scaler remainder. Resolution "X4" exists only in mode "Quadrature".
#include "hsc/HscDialog.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

namespace km391 {

class EntryField;

class frmHSCMainCnt : public HscDialog {
    Q_OBJECT
public:
    explicit frmHSCMainCnt(c3318m200& document, QWidget* parent = nullptr);
    ~frmHSCMainCnt() override;

    // cboMainCnt(0-4): count input mode, resolution, reset input, count DP, auto-recycle.
    std::array<QComboBox*, 5> cboMainCnt{};
    // lblMainCnt: 0 mode, 1 resolution, 2 reset input, 4 count DP, 5 auto-recycle (3 unused).
    std::array<QLabel*, 6> lblMainCnt{};
    QLabel* lblCntScale = nullptr;
    QLineEdit* txtCntScale = nullptr;
    QPushButton* cmdScaleCalc = nullptr;

    void cboMainCnt_Click(int Index);
    // Opens the count scale calculator over the main window.
    void cmdScaleCalc_Click();

private:
    void LoadMainCounter();
    // Ties the resolution list to the count input mode.
    void ApplyResolutionRule(int mode);

    bool m_loading = false;
};

} // namespace km391
