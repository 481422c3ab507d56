#pragma once
// frmRateScaleCalc, "Rate Scale Calculator": Rate Scale = Rate Time Units x Rate DP Factor / Pulses
// per Item. Save writes RateScale and RateDP, puts them into the rate dialog's scale box and
// decimal point list, and keeps the rate time units in the settings ("Calculator"/"RateTimeUnits")
// for the next opening.
#include "hsc/ScaleCalculator.h"

#include <array>

namespace km391 {

class frmHSCRate;

class frmRateScaleCalc : public ScaleCalculator {
    Q_OBJECT
public:
    frmRateScaleCalc(c3318m200& document, frmHSCRate* rate, QWidget* parent = nullptr);

    QLineEdit* txtRateTimeUnits = nullptr;
    // cmdRTU(0-3): 1 second, 1 minute, 1 hour, 1 day.
    std::array<QPushButton*, 4> cmdRTU{};

    void cmdRTU_Click(int Index);

private:
    std::vector<QLineEdit*> inputs() const override;
    double scaleOf(double ppi) const override;
    bool inRange(double scale) const override;
    std::string shownInRange(double scale) const override;
    std::string shownOutOfRange(double scale) const override;
    bool savable(const std::string& text) const override;
    void save() override;

    frmHSCRate* m_rate;
};

} // namespace km391
