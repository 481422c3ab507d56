#pragma once
// The element panels at the right of the Ladder Diagram tab: the type and number of the selected
// element (fraElemType, fraElemNum), its symbol (fraElemInfo) and a coil's modifier or pin
// (fraCoilModifier). The editor tells them which element was selected or stored (LadderPanels); a
// click on one of their controls changes that element in the document at once and redraws it in the
// highlight colour.
//
// The frames are children of the tab page, placed at the tab's twips less the tab strip.
#include "ladder/LadderPanels.h"

#include <QObject>

#include <array>
#include <functional>
#include <string>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace km391 {

class LadderEditor;
class LDFuncPanel;

class ElementPanels : public QObject, public LadderPanels {
    Q_OBJECT
public:
    ElementPanels(LadderEditor& editor, QWidget* page);
    ~ElementPanels() override;

    // ---- LadderPanels ----
    void hideElementPanels(int part) override;
    void showElement(const LadderPanelSelection& selection) override;

    // ---- Layout routines ----
    // TypeIndex HideTypeFrames hides the type and number frames.
    static constexpr int HideTypeFrames = 99;
    void LayoutElemTypeOptions(int TypeIndex, int Kind);
    void LayoutCoilModifier(const std::string& Letter, int Part);
    void FillElemSymbolCombo(int Part);
    void ShowElemInfo(int Col, int Rung, int Part);
    // The element key of the selected type and number buttons ("T3"); "" without a number button.
    std::string SelectedElementKey() const;

    // ---- Handlers (the controls' clicks call these) ----
    void optElemType_Click(int Index);
    void optElemNum_Click(int Index);
    void cboElemSym_Click();
    void optCoilModifier_Click(int Index);

    // The special-function frame below the element frames.
    LDFuncPanel* ldFunc = nullptr;

    // Controls.
    QGroupBox* fraElemType = nullptr;
    std::array<QRadioButton*, 13> optElemType{};
    QGroupBox* fraElemNum = nullptr;
    std::array<QRadioButton*, 18> optElemNum{};
    QGroupBox* fraElemInfo = nullptr;
    QLabel* lblElemSym = nullptr;
    QComboBox* cboElemSym = nullptr;
    QGroupBox* fraCoilModifier = nullptr;
    std::array<QRadioButton*, 4> optCoilModifier{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(QWidget* page);
    void layoutNumberButtons(const std::string& letter);
    void labelNumberButtons(int typeIndex, int kind);
    // Checks one button of a group from the program, or none (index out of range).
    static void checkOnly(QButtonGroup* group, int index);
    int checkedIndex(const QButtonGroup* group) const;
    // The stored number of the current cell, its button checked; "" when it is not a number.
    std::string checkNumberOption();
    void storeLetter(const std::string& letter, int kind);
    void storeNumber(const std::string& number, int kind);
    void storeCodes(int kind);
    void storeModifier(const std::string& letter, int buttonIndex);
    void drawLabel();
    void elementChanged();

    LadderEditor& m_editor;
    QButtonGroup* m_typeGroup = nullptr;
    QButtonGroup* m_numGroup = nullptr;
    QButtonGroup* m_modGroup = nullptr;
    // What was last laid out: the type panel (index, kind), the number captions and the number places.
    std::pair<int, int> m_lastTypePanel{0, 0};
    std::pair<int, int> m_lastNumberCaptions{0, 0};
    std::string m_lastNumberLayout;
};

} // namespace km391
