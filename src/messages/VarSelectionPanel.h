#pragma once
// The message editor's variable selection panel (fraVarCurr): a variable is chosen in four steps,
// each an array of option buttons: the group, a subgroup of it, for the numbered families a number,
// and for value variables the view mode ("View Only" or "View/Edit"). The number of subgroups, the
// captions, the Number frame, the places and sizes of the frames and which choices can be made
// follow the group and subgroup chosen (document/VarCatalogue.h holds what each choice offers).
//
// Selecting an option from code runs its click handler, as a user's click does, but only when the
// selection changes. The panel never leaves the number on a hidden or greyed button, so its choice
// always names a variable the panel offers.
#include <QGroupBox>
#include <QHash>
#include <QRect>

#include <array>
#include <string>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace km391 {

class VarSelectionPanel : public QGroupBox {
    Q_OBJECT
public:
    // ShowVarFrame modes besides a group index 0-14.
    static constexpr int ShowForAdding = 99;
    static constexpr int HidePanel = 999;

    explicit VarSelectionPanel(QWidget* parent = nullptr);

    // The edited message is the password message: only "Miscellaneous" can be chosen then, and is
    // the default group of "Add Variable". Other messages offer every group but "Miscellaneous".
    void setPasswordMessage(bool password);

    // 99 shows the panel for adding with the default group; 999 hides it (the choice stays);
    // a group index shows it with that group's subgroups, captions, numbers and frames.
    void ShowVarFrame(int Mode);
    // Sets group, subgroup, number and view mode to the variable the descriptor names; the caller
    // then calls ShowVarFrame with the selected group.
    void SetVarSelection(const std::string& Descriptor);

    // The choice, as the selected button index of each array (9999 when none is selected).
    int ViewMode() const;
    int Group() const;
    int Subgroup() const;
    int Number() const;
    // Index of the array's selected button; 9999 when none is selected.
    static int SelectedOptionIndex(const QButtonGroup* array);
    // The descriptor of the choice (MakeVarDescriptor); "" for a choice that names no variable.
    std::string Descriptor() const;

    // A control's place and size in twips, as last set (relative to its frame).
    QRect twips(const QWidget* control) const { return m_twips.value(control); }

    QGroupBox* fraVarGrp = nullptr;
    QGroupBox* fraVarGrpSub = nullptr;
    QGroupBox* fraVarNum = nullptr;
    QGroupBox* fraVarEdit = nullptr;
    std::array<QRadioButton*, 15> optVarGrp{};
    std::array<QRadioButton*, 17> optVarGrpSub{};
    std::array<QRadioButton*, 17> optVarNum{};
    std::array<QRadioButton*, 2> optVarEdit{};
    // The dialog's command buttons 3 ("OK to Add") and 4 ("Cancel Add"), which stand in this frame.
    QPushButton* cmdMsgVar3 = nullptr;
    QPushButton* cmdMsgVar4 = nullptr;

private:
    void optVarGrp_Click(int Index);
    void optVarGrpSub_Click(int Index);
    void ShowVarSubgroups(int Group);
    void LayoutVarSubgroups(int Group);
    void ShowVarNumbers(int Group, int Subgroup);
    void LayoutVarNumbers(int Group, int Subgroup);
    void ApplyVarGroupRules();
    // Only "Miscellaneous" in the password message; every group but it in the others.
    void enableGroups();
    // Moves the number to the first shown, enabled one when the selected one is hidden or greyed.
    void KeepNumberOffered();

    // Selects button index of the array; runs the array's click handler when the selection changes.
    void select(QButtonGroup* array, int index);
    // Places control at a rectangle given in twips and keeps the twips for the moves below, which
    // change one side and keep the others exactly.
    void place(QWidget* control, int left, int top, int width, int height);
    void setTop(QWidget* control, int top);
    void setHeight(QWidget* control, int height);
    // Places count buttons column by column, rows to a column.
    template <std::size_t N>
    void layoutGrid(std::array<QRadioButton*, N>& buttons, int count, int rows, int width, int pitch);

    QButtonGroup* m_grp = nullptr;
    QButtonGroup* m_sub = nullptr;
    QButtonGroup* m_num = nullptr;
    QButtonGroup* m_edit = nullptr;
    QHash<const QWidget*, QRect> m_twips;
    bool m_password = false;
};

} // namespace km391
