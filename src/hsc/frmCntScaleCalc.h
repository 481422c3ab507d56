#pragma once
// frmCntScaleCalc, "Count Scale Calculator": Count Scale = Count DP Factor / Pulses per Item. Save
// writes CountScale and CountDP and puts them into the main counter dialog's scale box and
// decimal point list.
#include "hsc/ScaleCalculator.h"

namespace km391 {

class frmHSCMainCnt;

class frmCntScaleCalc : public ScaleCalculator {
    Q_OBJECT
public:
    // Filled from document (hidden); mainCounter gets the results of Save.
    frmCntScaleCalc(c3318m200& document, frmHSCMainCnt* mainCounter, QWidget* parent = nullptr);

private:
    std::vector<QLineEdit*> inputs() const override;
    double scaleOf(double ppi) const override;
    bool inRange(double scale) const override;
    std::string shownInRange(double scale) const override;
    std::string shownOutOfRange(double scale) const override;
    bool savable(const std::string& text) const override;
    void save() override;

    frmHSCMainCnt* m_mainCounter;
};

} // namespace km391
