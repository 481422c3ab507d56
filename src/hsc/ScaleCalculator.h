#pragma once
// ScaleCalculator: what the count and rate scale calculators share. A modal dialog that works out a
// scale factor from a decimal point factor and the pulses per item (PPI), shows the scale as the unit
// stores it with the round-off error of that rounding, and writes nothing until Save.
//
// - Every recalculation checks every input first: an input that is no number or not above zero shows
//   "Invalid" and disables Save; nothing is ever divided by an unusable text.
// - Save is enabled only while the scale box holds an in-range scale, and Save checks it again
//   before writing.
// - Cancel closes at once: no entry check, nothing written.
// - An input box refuses an unusable text when it is left or on Enter, and before any other control
//   but Cancel acts, with a "Data Entry Error" box; the focus stays in it with its text selected.
#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace km391 {

class c3318m200;

// The value of a number text, with "." or "," as the point; none for a text that is no number.
std::optional<double> NumberOf(const std::string& text);

class ScaleCalculator : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        const char* caption;
        const char* formula;
        const char* dpLabel;       // "Count Decimal Point:"
        const char* dpfLabel;      // "Count DP Factor (CDPF):"
        const char* dpfFrame;      // "Count DP Factor (CDPF)"
        std::vector<const char*> dpItems;
        const char* outputFrame;   // "Calculated Count Scale/Round-Off Error %"
        const char* scaleLabel;    // "Count Scale:"
        const char* saveCaption;
        int dpHelpId;
    };

    ScaleCalculator(c3318m200& document, const Setup& setup, QWidget* parent);
    ~ScaleCalculator() override;

    c3318m200& document() const { return m_document; }

    QLabel* lblFormula = nullptr;
    QGroupBox* fraInput = nullptr;
    QComboBox* cboDP = nullptr;
    QLineEdit* txtDPF = nullptr;
    std::array<QLabel*, 3> lblDPFChart{};
    QLineEdit* txtPPI = nullptr;
    QLineEdit* txtScale = nullptr;
    QLabel* lblOutofRange = nullptr;
    QLineEdit* txtError = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Works the scale out again from the inputs (only while the dialog is shown).
    void Recalculate();
    void cboDP_Click();
    void cmdSave_Click();
    // Centres the calculator over the main window and shows it modally.
    int showCentred();

protected:
    // The decimal point factor of list index: 10 to the power of the index.
    static std::string FactorText(int index);
    // value written with the first mask whose size holds it (masks for below 10, 100, 1000 ...);
    // beyond them with one "0" per integer digit; "" from 10^11 on.
    static std::string FormatBySize(double value, const std::vector<const char*>& masks);
    // The inputs every calculation needs, in order (PPI last): each must be a number above zero.
    virtual std::vector<QLineEdit*> inputs() const = 0;
    // The scale for usable inputs.
    virtual double scaleOf(double ppi) const = 0;
    virtual bool inRange(double scale) const = 0;
    // The scale as the unit stores it (in range), and by size when out of range ("" when too large).
    virtual std::string shownInRange(double scale) const = 0;
    virtual std::string shownOutOfRange(double scale) const = 0;
    // True when text is a scale Save may write.
    virtual bool savable(const std::string& text) const = 0;
    virtual void save() = 0;

    // Refuses an unusable text of field with a "Data Entry Error" box holding message; the field then
    // shows fallback (if any), and the focus is back in it with its text selected.
    void attachEntryCheck(QLineEdit* field, std::string message, bool pointAllowed, std::string fallback = {});
    // The layout the derived calculator fills: input frame rows, then the output frame.
    QGridLayout* inputLayout() const { return m_inputLayout; }
    QGroupBox* fraCDPF = nullptr;
    QGroupBox* fraPPI = nullptr;

    bool m_loaded = false;

private:
    void setScaleUnusable(bool notANumber);

    c3318m200& m_document;
    QGridLayout* m_inputLayout = nullptr;
};

} // namespace km391
