#include "messages/VarSelectionPanel.h"

#include "base/MlString.h"
#include "document/VarCatalogue.h"
#include "platform/Ansi.h"
#include "widgets/FocusHelp.h"
#include "widgets/Twips.h"

#include <QButtonGroup>
#include <algorithm>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace km391 {

namespace {

constexpr int kOptionHeight = 195;
constexpr int kSubgroupTop = 1530; // under the group frame: its top + its height + 75
constexpr int kNone = 9999;

// Groups whose variables are numbered: Outputs, LL Counters, LL Timers, LL Bits.
bool numbered(int group)
{
    return group == 5 || group == 9 || group == 10 || group == VarGroupBits;
}

struct Grid {
    int height; // of the frame
    int columns;
    int rows;
    int width;  // of a button
    int pitch;  // between columns
};

Grid subgroupGrid(int group)
{
    switch (group) {
    case 1:
        return {1815, 3, 6, 1990, 2000};
    case 2:
    case 5:
        return {975, 2, 3, 2900, 3000};
    case 3:
        return {495, 3, 1, 1990, 2000};
    case 4:
        return {1215, 2, 4, 2900, 3000};
    case 6:
        return {735, 2, 2, 2300, 3000};
    case 7:
        return {495, 0, 0, 2300, 0}; // button 0 only, left where it stands
    case 8:
        return {735, 4, 2, 1490, 1500};
    case 11:
        return {1215, 2, 4, 2490, 3000};
    case 12:
    case 13:
        return {975, 3, 3, 1990, 2000};
    case 14:
        return {1215, 4, 4, 1490, 1500};
    default: // 0, 9, 10 and the default of "Add Variable"
        return {495, 2, 1, 2900, 3000};
    }
}

Grid numberGrid(int group, int subgroup)
{
    if (group == 5)
        return {1455, 2, 5, 2300, 3000};
    if (group != VarGroupBits)
        return {495, 9, 1, 550, 750};
    switch (subgroup) {
    case 1:
        return {1455, 3, 5, 1990, 2000};
    case 3:
        return {1455, 4, 5, 1490, 1500};
    case 6:
        return {1215, 1, 9, 3200, 0};
    case 7:
        return {1215, 2, 4, 2300, 3000};
    case 8:
    case 9:
    case 12:
        return {1455, 2, 5, 2300, 3000};
    case 10:
    case 11:
        return {735, 8, 2, 550, 750};
    default: // contact types A, C, R, T
        return {495, 9, 1, 550, 750};
    }
}

// Group buttons stand in four columns of four rows, each column as wide as its widest caption.
constexpr int kGroupRows = 4;

// Status-line help of each array while one of its buttons has the focus.
constexpr int kGroupHelp = 805;
constexpr int kSubgroupHelp = 806;
constexpr int kNumberHelp = 807;
constexpr int kEditHelp = 808;

// Pixels an option button needs to show its caption whole: indicator, spacing and text.
int neededPixels(const QRadioButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    return room.left() + button->fontMetrics().horizontalAdvance(button->text());
}

// A width in twips of at least the pixels a button needs.
int widened(int twips, const QRadioButton* button)
{
    const int pixels = neededPixels(button);
    return pixels > Twips(twips) ? PixelsToTwips(pixels) : twips;
}

} // namespace

VarSelectionPanel::VarSelectionPanel(QWidget* parent) : QGroupBox(QStringLiteral("Selected Variable"), parent)
{
    setObjectName(QStringLiteral("fraVarCurr"));
    place(this, 120, 2040, 6495, 5115);

    const auto frame = [this](const char* name, const char* caption) {
        auto* box = new QGroupBox(QString::fromLatin1(caption), this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    const auto array = [this](QGroupBox* box, auto& buttons, const char* name, int help) {
        auto* group = new QButtonGroup(this);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            auto* b = new QRadioButton(box);
            b->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(i));
            WatchFocusHelp(b, help);
            group->addButton(b, static_cast<int>(i));
            buttons[i] = b;
        }
        return group;
    };

    fraVarGrp = frame("fraVarGrp", "Variable Group");
    place(fraVarGrp, 120, 240, 6255, 1215);
    m_grp = array(fraVarGrp, optVarGrp, "optVarGrp", kGroupHelp);
    for (int g = 0; g < VarGroupCount; ++g)
        optVarGrp[static_cast<std::size_t>(g)]->setText(FromAnsi(VarGroupCaption(g)));
    int left = 60;
    for (int first = 0; first < VarGroupCount; first += kGroupRows) {
        const int last = std::min(first + kGroupRows, VarGroupCount);
        int width = 0;
        for (int g = first; g < last; ++g)
            width = widened(width, optVarGrp[static_cast<std::size_t>(g)]);
        for (int g = first; g < last; ++g)
            place(optVarGrp[static_cast<std::size_t>(g)], left, 240 + 240 * (g - first), width, kOptionHeight);
        left += width + 60;
    }

    fraVarGrpSub = frame("fraVarGrpSub", "Variable Subgroup");
    place(fraVarGrpSub, 120, 1440, 6240, 1815);
    m_sub = array(fraVarGrpSub, optVarGrpSub, "optVarGrpSub", kSubgroupHelp);
    for (std::size_t j = 0; j < optVarGrpSub.size(); ++j) {
        optVarGrpSub[j]->setText(QStringLiteral("Subgroup"));
        const int c = static_cast<int>(j) / 6;
        const int r = static_cast<int>(j) % 6;
        place(optVarGrpSub[j], c * 2000 + 60, r * 240 + 240, 1575, kOptionHeight);
    }

    fraVarNum = frame("fraVarNum", "Number");
    place(fraVarNum, 120, 3240, 6255, 1215);
    m_num = array(fraVarNum, optVarNum, "optVarNum", kNumberHelp);
    for (std::size_t j = 0; j < optVarNum.size(); ++j) {
        optVarNum[j]->setText(QString::number(j + 1));
        const int c = static_cast<int>(j) / 4;
        const int r = static_cast<int>(j) % 4;
        place(optVarNum[j], c * 1000 + 60, r * 240 + 240, 975, kOptionHeight);
    }

    fraVarEdit = frame("fraVarEdit", "Variable View/Edit");
    place(fraVarEdit, 120, 4560, 2715, 495);
    m_edit = array(fraVarEdit, optVarEdit, "optVarEdit", kEditHelp);
    optVarEdit[0]->setText(QStringLiteral("View Only"));
    optVarEdit[1]->setText(QStringLiteral("View/Edit"));
    place(optVarEdit[0], 60, 240, 1185, kOptionHeight);
    place(optVarEdit[1], 1500, 240, 1185, kOptionHeight);

    cmdMsgVar3 = new QPushButton(QStringLiteral("OK to Add"), this);
    cmdMsgVar3->setObjectName(QStringLiteral("cmdMsgVar3"));
    place(cmdMsgVar3, 3360, 4680, 1455, 315);
    cmdMsgVar3->hide();
    cmdMsgVar4 = new QPushButton(QStringLiteral("Cancel Add"), this);
    cmdMsgVar4->setObjectName(QStringLiteral("cmdMsgVar4"));
    place(cmdMsgVar4, 4920, 4680, 1455, 315);
    cmdMsgVar4->hide();

    // The design choice: "Parameter Set", its first subgroup, number 1, "View/Edit".
    optVarGrp[0]->setChecked(true);
    optVarGrpSub[0]->setChecked(true);
    optVarNum[0]->setChecked(true);
    optVarEdit[1]->setChecked(true);
    enableGroups();

    connect(m_grp, &QButtonGroup::idClicked, this, [this](int id) { optVarGrp_Click(id); });
    connect(m_sub, &QButtonGroup::idClicked, this, [this](int id) { optVarGrpSub_Click(id); });
}

void VarSelectionPanel::setPasswordMessage(bool password)
{
    m_password = password;
    enableGroups();
}

void VarSelectionPanel::enableGroups()
{
    for (int g = 0; g < VarGroupCount; ++g)
        optVarGrp[static_cast<std::size_t>(g)]->setEnabled((g == VarGroupMiscellaneous) == m_password);
}

int VarSelectionPanel::SelectedOptionIndex(const QButtonGroup* array)
{
    const int id = array->checkedId();
    return id < 0 ? kNone : id;
}

int VarSelectionPanel::ViewMode() const
{
    return SelectedOptionIndex(m_edit);
}

int VarSelectionPanel::Group() const
{
    return SelectedOptionIndex(m_grp);
}

int VarSelectionPanel::Subgroup() const
{
    return SelectedOptionIndex(m_sub);
}

int VarSelectionPanel::Number() const
{
    return SelectedOptionIndex(m_num);
}

std::string VarSelectionPanel::Descriptor() const
{
    return MakeVarDescriptor(ViewMode(), Group(), Subgroup(), Number());
}

void VarSelectionPanel::place(QWidget* control, int left, int top, int width, int height)
{
    m_twips.insert(control, QRect(left, top, width, height));
    PlaceTwips(control, left, top, width, height);
}

void VarSelectionPanel::setTop(QWidget* control, int top)
{
    const QRect r = m_twips.value(control);
    place(control, r.left(), top, r.width(), r.height());
}

void VarSelectionPanel::setHeight(QWidget* control, int height)
{
    const QRect r = m_twips.value(control);
    place(control, r.left(), r.top(), r.width(), height);
}

template <std::size_t N>
void VarSelectionPanel::layoutGrid(std::array<QRadioButton*, N>& buttons, int count, int rows, int width, int pitch)
{
    // The widths were measured for a narrower font: a caption that needs more room gets it, and the
    // columns move apart by as much.
    const int designWidth = width;
    for (int j = 0; j < count && j < static_cast<int>(N); ++j)
        width = widened(width, buttons[static_cast<std::size_t>(j)]);
    pitch += width - designWidth;
    for (int j = 0; j < count && j < static_cast<int>(N); ++j) {
        const int c = j / rows;
        const int r = j % rows;
        place(buttons[static_cast<std::size_t>(j)], c * pitch + 60, r * 240 + 240, width, kOptionHeight);
    }
}

void VarSelectionPanel::select(QButtonGroup* array, int index)
{
    QAbstractButton* button = array->button(index);
    if (button == nullptr || button->isChecked())
        return;
    button->setChecked(true);
    if (array == m_grp)
        optVarGrp_Click(index);
    else if (array == m_sub)
        optVarGrpSub_Click(index);
}

void VarSelectionPanel::ShowVarFrame(int Mode)
{
    if (Mode == HidePanel) {
        hide();
        return;
    }
    if (Mode == ShowForAdding) {
        const int defaultGroup = m_password ? VarGroupMiscellaneous : 0;
        select(m_grp, defaultGroup);
    }
    show();
    ShowVarSubgroups(Mode);
}

void VarSelectionPanel::optVarGrp_Click(int Index)
{
    ShowVarFrame(Index);
    if (Index == 5)
        select(m_num, Subgroup() >= 2 && Subgroup() <= 4 ? 7 : 0);
    else if (Index == 8 || Index == 9 || Index == 13)
        select(m_num, 0);
    ApplyVarGroupRules();
    KeepNumberOffered();
}

void VarSelectionPanel::optVarGrpSub_Click(int Index)
{
    const int group = Group();
    if (group == 5)
        select(m_num, Index >= 2 ? 7 : 0);
    else if (group == 13)
        select(m_num, 0);
    ApplyVarGroupRules();
    ShowVarNumbers(group, Index);
    KeepNumberOffered();
}

void VarSelectionPanel::KeepNumberOffered()
{
    const int group = Group();
    const int subgroup = Subgroup();
    if (!numbered(group) || VarNumberEnabled(group, subgroup, Number()))
        return;
    for (int n = 0; n < VarNumberCount(group, subgroup); ++n) {
        if (VarNumberEnabled(group, subgroup, n)) {
            select(m_num, n);
            return;
        }
    }
}

void VarSelectionPanel::ShowVarSubgroups(int Group)
{
    const bool adding = Group == ShowForAdding;
    const bool misc = this->Group() == VarGroupMiscellaneous;
    const int count = adding ? (misc ? 1 : 2) : VarSubgroupCount(Group);
    if (Subgroup() + 1 > count)
        select(m_sub, 0);
    for (int j = 0; j < VarPanelButtons; ++j)
        optVarGrpSub[static_cast<std::size_t>(j)]->setVisible(j < count);
    fraVarEdit->setVisible(Group != VarGroupBits);
    setTop(fraVarGrpSub, kSubgroupTop);

    if (adding && misc) {
        fraVarGrpSub->setTitle(FromAnsi(GetText(1467, "Variables: Miscellaneous")));
        optVarGrpSub[0]->setText(FromAnsi(GetText(101, "Password")));
    } else if (adding) {
        fraVarGrpSub->setTitle(FromAnsi(GetText(93, "Parameter Set")));
        optVarGrpSub[0]->setText(FromAnsi(GetText(1468, "Current Parameter Set #")));
        optVarGrpSub[1]->setText(FromAnsi(GetText(1469, "Display Parameter Set #")));
    } else {
        fraVarGrpSub->setTitle(FromAnsi(VarSubgroupFrameCaption(Group)));
        for (int j = 0; j < count; ++j)
            optVarGrpSub[static_cast<std::size_t>(j)]->setText(FromAnsi(VarSubgroupCaption(Group, j)));
    }
    LayoutVarSubgroups(Group);
    ShowVarNumbers(Group, Subgroup());
}

void VarSelectionPanel::LayoutVarSubgroups(int Group)
{
    const Grid g = subgroupGrid(Group);
    setHeight(fraVarGrpSub, g.height);
    if (g.columns == 0) {
        const QRect r = m_twips.value(optVarGrpSub[0]);
        place(optVarGrpSub[0], r.left(), r.top(), g.width, kOptionHeight);
        return;
    }
    const int count = Group == ShowForAdding ? 2 : VarSubgroupCount(Group);
    layoutGrid(optVarGrpSub, std::min(count, g.columns * g.rows), g.rows, g.width, g.pitch);
}

void VarSelectionPanel::ShowVarNumbers(int Group, int Subgroup)
{
    for (std::size_t j = 0; j < optVarNum.size(); ++j)
        optVarNum[j]->setText(QString::number(j + 1));
    const int grpHeight = m_twips.value(fraVarGrp).height();
    const int subTop = m_twips.value(fraVarGrpSub).top();
    const int subHeight = m_twips.value(fraVarGrpSub).height();
    const int editHeight = m_twips.value(fraVarEdit).height();
    int editTop = 0;
    int commandTop = 0;
    if (numbered(Group)) {
        fraVarNum->show();
        const int count = VarNumberCount(Group, Subgroup);
        for (int j = 0; j < VarPanelButtons; ++j) {
            QRadioButton* b = optVarNum[static_cast<std::size_t>(j)];
            b->setVisible(j < count);
            b->setEnabled(j >= count || VarNumberEnabled(Group, Subgroup, j));
            if (j < count)
                b->setText(FromAnsi(VarNumberCaption(Group, Subgroup, j)));
        }
        LayoutVarNumbers(Group, Subgroup);
        const int numHeight = m_twips.value(fraVarNum).height();
        const bool bits = Group == VarGroupBits;
        editTop = subTop + subHeight + numHeight + 150;
        // The hidden View/Edit frame of "LL Bits" still takes its place.
        setHeight(this, grpHeight + subHeight + numHeight + editHeight + (bits ? 400 : 600));
        commandTop = editTop + (bits ? 15 : 120);
    } else {
        fraVarNum->hide();
        editTop = subTop + subHeight + 75;
        setHeight(this, grpHeight + subHeight + editHeight + 525);
        commandTop = editTop + 120;
    }
    setTop(fraVarEdit, editTop);
    setTop(cmdMsgVar3, commandTop);
    setTop(cmdMsgVar4, commandTop);
}

void VarSelectionPanel::LayoutVarNumbers(int Group, int Subgroup)
{
    const QRect sub = m_twips.value(fraVarGrpSub);
    setTop(fraVarNum, sub.top() + sub.height() + 75);
    const Grid g = numberGrid(Group, Subgroup);
    setHeight(fraVarNum, g.height);
    layoutGrid(optVarNum, std::min(VarNumberCount(Group, Subgroup), g.columns * g.rows), g.rows, g.width,
               g.pitch);
}

void VarSelectionPanel::ApplyVarGroupRules()
{
    enableGroups();
    const int group = Group();
    if (VarViewOnlyForced(group, Subgroup())) {
        optVarEdit[0]->setEnabled(true);
        optVarEdit[0]->setChecked(true);
        optVarEdit[1]->setEnabled(false);
    } else if (group == VarGroupBits) {
        fraVarEdit->hide();
        return;
    } else {
        optVarEdit[0]->setEnabled(true);
        optVarEdit[1]->setEnabled(true);
    }
    fraVarEdit->show();
}

void VarSelectionPanel::SetVarSelection(const std::string& Descriptor)
{
    const VarChoice choice = VarChoiceOf(Descriptor);
    const bool bit = choice.group == VarGroupBits && choice.viewMode < 0;
    if (bit || choice.viewMode >= 0) {
        if (choice.group >= 0) {
            select(m_grp, choice.group);
            if (choice.subgroup >= 0)
                select(m_sub, choice.subgroup);
            if (choice.number >= 0)
                select(m_num, choice.number);
        }
        if (bit) {
            fraVarEdit->hide();
        } else {
            select(m_edit, choice.viewMode);
            fraVarEdit->show();
        }
    }
    ApplyVarGroupRules();
}

} // namespace km391
