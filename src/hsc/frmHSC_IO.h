#pragma once
// frmHSC_IO, "HSC I/O Overview": every action of the ten inputs, the Reset and Run keys and the HSC
// events (presets P1-P5, prewarn, totalizer, batch and rate presets) on the nine outputs and on the
// parameter set and counters, in one cross matrix, next to the ladder coils that drive each output.
//
// One row is edited at a time (an output, the parameter set or a counter); each column belongs to
// another action string, and an edit replaces exactly one character of it. Key edits are mirrored
// into the General tab's key grid and lists. Event columns whose preset is not in use are grey and
// cannot be edited.
#include "hsc/HscDialog.h"
#include "hsc/MatrixEditor.h"

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace km391 {

class FlexGrid;

class frmHSC_IO : public HscDialog, private MatrixEditor::Table {
    Q_OBJECT
public:
    static constexpr int Rows = 13;     // row codes 1-13: outputs 1-9, parameter set, counters
    static constexpr int CoilColumn = 24;

    // keys: the document window's General tab, whose key grid and lists mirror key edits (may be
    // nullptr).
    // The General tab shows the Reset and Run key actions this dialog also edits: keyShown is called
    // with the key (0 Reset, 1 Run), the key position (1-12) and the action character stored there.
    using KeyActionShown = std::function<void(int key, int position, char letter)>;
    explicit frmHSC_IO(c3318m200& document, KeyActionShown keyShown = {}, QWidget* parent = nullptr);
    ~frmHSC_IO() override;

    MatrixEditor& editor() { return *m_editor; }
    FlexGrid* grdIO = nullptr;
    std::vector<QRadioButton*> optIO;
    std::vector<QComboBox*> cboIO;
    std::vector<QLabel*> lblIO;
    QCheckBox* chkDeviceDisplay = nullptr;
    int SelectedIORow = 0;

    // The ladder coils (K, L, U) that drive output n, in the order first met; "-" for none.
    std::string CoilsOf(int output) const;
    void EnableEventColumns(int r);

private:
    void BuildIOGrid();
    void LoadIOGrid();
    void StoreKeyCell(int c, int r, char letter);
    // Replaces character pos of text (padding a short text with "-" so every other position stays).
    static std::string WithCharAt(std::string text, int pos, char letter);

    MatrixChoices cellChoices(int row, int col) const override;
    void storeCell(int row, int col) override;
    void optionClick(int option) override;
    void comboHelp(int row, int combo) const override;

    MatrixEditor* m_editor = nullptr;
    KeyActionShown m_keyShown;
};

} // namespace km391
