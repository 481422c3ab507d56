#include "editor/ParameterSetsPage.h"

#include "base/MlString.h"
#include "base/Zintar.h"
#include "document/c3318m200.h"
#include "platform/Ansi.h"
#include "widgets/EntryField.h"
#include "widgets/Globals.h"
#include "widgets/ListIndex.h"
#include "widgets/Twips.h"
#include "widgets/FlexGrid.h"
#include "widgets/FocusHelp.h"
#include "widgets/KeptSelection.h"
#include "widgets/OptionPainting.h"
#include "widgets/TabOrder.h"
#include "platform/ProgramColor.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace km391 {
namespace {

// Where a field's decimals come from.
enum class Decimals { Count, None, Totalizer, Rate };

struct ParaSetField {
    const char* caption;
    int digits;
    Decimals decimals;
    long headingId;
    const char* heading;
    int columnWidth;  // twips
};

// The twelve values of a set, in the order used everywhere on the tab.
constexpr std::array<ParaSetField, ParameterSetsPage::Fields> FieldTable{{
    {"Preset 1:", 6, Decimals::Count, 1258, "Preset ", 800},
    {"Preset 2:", 6, Decimals::Count, 1258, "Preset ", 800},
    {"Preset 3:", 6, Decimals::Count, 1258, "Preset ", 800},
    {"Preset 4:", 6, Decimals::Count, 1258, "Preset ", 800},
    {"Preset 5:", 6, Decimals::Count, 1258, "Preset ", 800},
    {"Prewarn:", 5, Decimals::Count, 1874, "Prewarn", 700},
    {"Batch Preset:", 6, Decimals::None, 306, "Batch Preset", 700},
    {"Totalizer Preset:", 8, Decimals::Totalizer, 307, "Totalizer Preset", 1025},
    {"Main Cnt Offset:", 6, Decimals::Count, 1259, "Main Cnt Offset", 825},
    {"Totalizer Offset:", 8, Decimals::Totalizer, 1260, "Totalizer Offset", 1025},
    {"Rate High Preset:", 5, Decimals::Rate, 1261, "RH Preset", 700},
    {"Rate Low Preset:", 5, Decimals::Rate, 1262, "RL Preset", 700},
}};

std::string GridHeading(int field)
{
    const ParaSetField& info = FieldTable[static_cast<std::size_t>(field)];
    if (field <= 4)
        return GetText(info.headingId, info.heading) + std::to_string(field + 1);
    return GetText(info.headingId, info.heading);
}

void StoreValue(c3318m200& doc, int field, int set, std::string_view value)
{
    switch (field) {
    case 0: doc.SetPreset1(set, value); break;
    case 1: doc.SetPreset2(set, value); break;
    case 2: doc.SetPreset3(set, value); break;
    case 3: doc.SetPreset4(set, value); break;
    case 4: doc.SetPreset5(set, value); break;
    case 5: doc.SetPrewarn(set, value); break;
    case 6: doc.SetBatchPreset(set, value); break;
    case 7: doc.SetTotalPreset(set, value); break;
    case 8: doc.SetMainCntOffset(set, value); break;
    case 9: doc.SetTotalOffset(set, value); break;
    case 10: doc.SetRHPreset(set, value); break;
    default: doc.SetRLPreset(set, value); break;
    }
}

// Grid geometry (twips).
constexpr int HeadingRowHeight = 450;
constexpr int SetRowHeight = 270;
constexpr int SetColumnWidth = 450;
constexpr int GridLeft = 720;
constexpr int ParaSetGridTop = 300;
constexpr int CopyButtonWidth = 600;

const char* const NotSelectedCaption = "Paste";
const char* const SelectedCaption = "Copy";

std::string CopyCaption()
{
    return GetText(118, SelectedCaption);
}

std::string PasteCaption()
{
    return GetText(1161, NotSelectedCaption);
}

} // namespace

// ---- Field forms ----

ParameterSetsPage::FieldForm ParameterSetsPage::FormOf(const c3318m200& document, int field)
{
    const ParaSetField& info = FieldTable.at(static_cast<std::size_t>(field));
    const int countDP = document.CountDP;
    int dp = 0;
    switch (info.decimals) {
    case Decimals::Count: dp = countDP; break;
    case Decimals::None: dp = 0; break;
    case Decimals::Totalizer: dp = document.TotalMode == 3 ? 0 : countDP; break;
    case Decimals::Rate: dp = document.RateDP; break;
    }
    FieldForm form;
    form.digits = info.digits;
    form.decimals = std::clamp(dp, 0, info.digits);
    form.mask = ZeroMask(form.decimals, form.digits);
    form.minText = InsertDecimalPoint(form.decimals, std::string(static_cast<std::size_t>(info.digits), '0'));
    form.maxText = InsertDecimalPoint(form.decimals, std::string(static_cast<std::size_t>(info.digits), '9'));
    // The box takes a point whenever the decimals of its kind are above 0 (the totalizer fields also when
    // they show none because of the totalizer mode).
    switch (info.decimals) {
    case Decimals::None: form.maxLength = info.digits; break;
    case Decimals::Rate: form.maxLength = info.digits + (document.RateDP > 0 ? 1 : 0); break;
    default: form.maxLength = info.digits + (countDP > 0 ? 1 : 0); break;
    }
    // A field that is all decimals (the prewarn with five count decimals) shows as ".12345", but the point
    // typed first into the box becomes "0.": one more place, so that all its decimals can be typed.
    if (form.decimals == form.digits)
        ++form.maxLength;
    return form;
}

std::string ParameterSetsPage::FieldName(int field)
{
    std::string caption = FieldTable.at(static_cast<std::size_t>(field)).caption;
    caption.pop_back();  // the ":"
    return caption;
}

std::string ParameterSetsPage::ShownText(const c3318m200& document, int field, const std::string& stored)
{
    return InsertDecimalPoint(FormOf(document, field).decimals, stored);
}

std::string ParameterSetsPage::StoredValue(const c3318m200& document, int field, int set)
{
    switch (field) {
    case 0: return document.Preset1(set);
    case 1: return document.Preset2(set);
    case 2: return document.Preset3(set);
    case 3: return document.Preset4(set);
    case 4: return document.Preset5(set);
    case 5: return document.Prewarn(set);
    case 6: return document.BatchPreset(set);
    case 7: return document.TotalPreset(set);
    case 8: return document.MainCntOffset(set);
    case 9: return document.TotalOffset(set);
    case 10: return document.RHPreset(set);
    default: return document.RLPreset(set);
    }
}

// ---- Construction ----

ParameterSetsPage::ParameterSetsPage(c3318m200& document, TabHost host, QWidget* parent)
    : DocumentPage(document, std::move(host), parent)
{
    setObjectName(QStringLiteral("ParameterSetsPage"));
    buildEditFrame();
    buildSelectFrame();
    buildCurrentFrame();
    InitParaSetGrid();
    SetParaSetMaxLengths();
    // Tab takes the twelve values, and the twelve value sources, in the tab's field order.
    KeepGivenTabOrder(fraParaSetEdit);
    KeepGivenTabOrder(fraParaSelect);
    watchStatusHelp();
    setMinimumSize(Twips(120 + 10935), Twips(3720 - TabStripTwips + 3480));
}

void ParameterSetsPage::buildEditFrame()
{
    // Modify Parameter Set Values
    fraParaSetEdit = new QGroupBox(QStringLiteral("Modify Parameter Set Values"), this);
    fraParaSetEdit->setObjectName(QStringLiteral("fraParaSetEdit"));
    fraParaSetEdit->setGeometry(TabPageRect(120, 360, 5295, 3315));

    lblPS[4] = new QLabel(QStringLiteral(" Para. Sets Max. Used:"), fraParaSetEdit);
    lblPS[4]->setObjectName(QStringLiteral("lblPS(4)"));
    PlaceTwips(lblPS[4], 120, 300, 2040, 315);
    QStringList setCounts;
    for (int i = 1; i <= Sets; ++i)
        setCounts << QString::number(i);
    cboPSUsed = MakeDropDownList(fraParaSetEdit, QStringLiteral("cboPSUsed"), setCounts);
    PlaceTwips(cboPSUsed, 2220, 270, 795, 315);
    connect(cboPSUsed, &QComboBox::activated, this, &ParameterSetsPage::cboPSUsed_Click);

    for (int i = 0; i < Sets; ++i) {
        auto* option = new QRadioButton(QString::number(i + 1), fraParaSetEdit);
        option->setObjectName(QStringLiteral("optParaSet(%1)").arg(i));
        PlaceTwips(option, 300 + (i % 5) * 975, 660 + (i / 5) * 285, 800, 255);
        connect(option, &QRadioButton::clicked, this, [this, i] { SelectParaSet(i); });
        optParaSet[i] = option;
    }
    optParaSet[0]->setChecked(true);

    lblPS[0] = new QLabel(fraParaSetEdit);
    lblPS[0]->setObjectName(QStringLiteral("lblPS(0)"));
    PlaceTwips(lblPS[0], 120, 1230, 2535, 255);
    lblPS[2] = new QLabel(fraParaSetEdit);
    lblPS[2]->setObjectName(QStringLiteral("lblPS(2)"));
    PlaceTwips(lblPS[2], 2640, 1230, 2535, 255);

    for (int k = 0; k < Fields; ++k) {
        const int row = k % 6;
        const bool right = k >= 6;
        auto* label = new QLabel(QString::fromLatin1(FieldTable[k].caption), fraParaSetEdit);
        label->setObjectName(QStringLiteral("lblRunData(%1)").arg(k));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(right ? TwipsRect(2580, 1500 + row * 285, 1590, 285)
                                 : TwipsRect(120, 1500 + row * 285, 1380, 285));
        lblRunData[k] = label;

        auto* box = new QLineEdit(fraParaSetEdit);
        box->setObjectName(QStringLiteral("txtPS(%1)").arg(k));
        box->setAlignment(Qt::AlignRight);
        box->setAcceptDrops(false);
        PlaceTwips(box, right ? 4230 : 1560, 1500 + row * 285, 975, 285);
        m_fields[k] = new EntryField(box, NumberRule{}, [this, k](const std::string& text) { txtPS_Accepted(k, text); },
                                     [this, k](const std::string& text) { showParaSetValue(k, text); });
        connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
            if (text == QStringLiteral("0."))
                box->setCursorPosition(2);
        });
        txtPS[k] = box;
    }
}

void ParameterSetsPage::buildSelectFrame()
{
    // Parameter Value Selection
    fraParaSelect = new QGroupBox(QStringLiteral("Parameter Value Selection"), this);
    fraParaSelect->setObjectName(QStringLiteral("fraParaSelect"));
    fraParaSelect->setGeometry(TabPageRect(5460, 360, 5595, 3315));
    // The lists are a little wider than the unit's dialogs had them, so "Current Para. Set" shows whole.
    for (int i : {1, 3}) {
        lblPS[i] = new QLabel(QStringLiteral("Use Value From"), fraParaSelect);
        lblPS[i]->setObjectName(QStringLiteral("lblPS(%1)").arg(i));
        lblPS[i]->setAlignment(Qt::AlignCenter);
        PlaceTwips(lblPS[i], i == 1 ? 840 : 3870, 300, 1695, 255);
    }
    for (int k = 0; k < Fields; ++k) {
        const int row = k % 6;
        const bool right = k >= 6;
        auto* label = new QLabel(QString::fromLatin1(FieldTable[k].caption), fraParaSelect);
        label->setObjectName(QStringLiteral("lblRunData(%1)").arg(k + Fields));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(right ? TwipsRect(2520, 600 + row * 420, 1320, 315)
                                 : TwipsRect(30, 600 + row * 420, 780, 315));
        lblRunData[k + Fields] = label;

        auto* list = MakeDropDownList(fraParaSelect, QStringLiteral("cboParaSel(%1)").arg(k),
                                      {"Para. Set 1 Only", "Current Para. Set"});
        PlaceTwips(list, right ? 3870 : 840, 600 + row * 420, 1695, 315);
        connect(list, &QComboBox::activated, this, [this, k](int index) { cboParaSel_Click(k, index); });
        cboParaSel[k] = list;
    }
}

void ParameterSetsPage::buildCurrentFrame()
{
    // Current HSC Parameter Sets
    fraPSCurr = new QGroupBox(QStringLiteral("Current HSC Parameter Sets"), this);
    fraPSCurr->setObjectName(QStringLiteral("fraPSCurr"));
    fraPSCurr->setGeometry(TabPageRect(120, 3720, 10935, 3480));
    grdPS = NewTableGrid(Sets + 1, Fields + 1, 1, 1, fraPSCurr);
    grdPS->setObjectName(QStringLiteral("grdPS"));
    grdPS->setFrameShape(QFrame::NoFrame);
    grdPS->setStyleDrawnText(true);
    grdPS->setFocusPolicy(Qt::StrongFocus);  // a Tab-key stop of the tab
    grdPS->setActsOnClick(true);
    QFont gridFont = grdPS->font();
    gridFont.setPointSizeF(7.5);  // the columns are as narrow as the unit's values
    grdPS->setFont(gridFont);
    for (int i = 0; i < Sets; ++i) {
        auto* button = new QPushButton(QString::fromStdString(PasteCaption()), fraPSCurr);
        button->setObjectName(QStringLiteral("cmdPSCopy(%1)").arg(i));
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdPSCopy_Click(i); });
        cmdPSCopy[i] = button;
    }
}

void ParameterSetsPage::watchStatusHelp()
{
    for (QRadioButton* option : optParaSet)
        WatchFocusHelp(option, 901);
    WatchFocusHelp(cboPSUsed, 903);
    for (int k = 0; k < Fields; ++k)
        WatchFocusHelp(cboParaSel[k], 905, [k] { return FieldName(k); });
    for (QPushButton* button : cmdPSCopy)
        WatchFocusHelp(button, 906, [button] { return ToAnsi(button->text()); });
    for (int k = 0; k < Fields; ++k) {
        // A value box is on this tab: a refused value taking the focus back brings the tab forward.
        WatchFocus(txtPS[k], [this, k] {
            this->host().bringTabToFront();
            updateFieldRule(k);
        });
        WatchFocusHelp(txtPS[k], 902, [this, k] {
            const FieldForm form = FormOf(this->document(), k);
            return FieldName(k) + " for Parameter Set " + std::to_string(selectedParaSet() + 1) +
                   ".  Range: " + form.minText + " to " + form.maxText + ".";
        });
    }
}

ParameterSetsPage::~ParameterSetsPage() = default;

bool ParameterSetsPage::canStore() const
{
    return !loading();
}

int ParameterSetsPage::setsInUse() const
{
    return std::clamp(static_cast<int>(document().ParaSetsMaxUsed), 1, Sets);
}

int ParameterSetsPage::selectedParaSet() const
{
    const int index = SelectedOptionIndex(optParaSet);
    return index == NoOptionSelected ? 0 : index;
}

// ---- Filling ----

void ParameterSetsPage::LoadParaSets()
{
    // A number in use or a value source that the lists do not offer (a damaged file) shows as an empty
    // choice; the document keeps it until the user picks one.
    const int used = document().ParaSetsMaxUsed;
    cboPSUsed->setCurrentIndex(used >= 1 && used <= Sets ? used - 1 : -1);
    for (int i = 1; i <= Fields; ++i) {
        const int source = document().ParaSetSel(i);
        cboParaSel[i - 1]->setCurrentIndex(source <= 1 ? source : -1);
    }
    InitParaSetGrid();
    for (int set = 1; set <= Sets; ++set)
        ShowParaSetRow(set);
    LoadParaSetBoxes();
    optParaSet[0]->setChecked(true);
    SelectParaSet(0);
    HighlightParaSet(0, RepaintAll);
}

void ParameterSetsPage::InitParaSetGrid()
{
    grdPS->setRowHeight(0, Twips(HeadingRowHeight));
    grdPS->setCellText(0, 0, QString::fromStdString(GetText(1873, "Para Set")));
    for (int set = 1; set <= Sets; ++set) {
        grdPS->setRowHeight(set, Twips(SetRowHeight));
        grdPS->setCellText(set, 0, QString::number(set));
    }
    for (int column = 0; column <= Fields; ++column) {
        grdPS->setColWidth(column, Twips(column == 0 ? SetColumnWidth : FieldTable[column - 1].columnWidth));
        if (column > 0)
            grdPS->setCellText(0, column, QString::fromStdString(GridHeading(column - 1)));
    }
    grdPS->setGeometry(Twips(GridLeft), Twips(ParaSetGridTop), grdPS->columnsWidth(), grdPS->rowsHeight());

    // Button i stands beside grid row i + 1.
    for (int i = 0; i < Sets; ++i)
        cmdPSCopy[i]->setGeometry(Twips(GridLeft) - Twips(CopyButtonWidth) - Twips(30),
                                  Twips(ParaSetGridTop) + Twips(HeadingRowHeight) + i * Twips(SetRowHeight),
                                  Twips(CopyButtonWidth), Twips(SetRowHeight));
}

void ParameterSetsPage::ShowParaSetRow(int set)
{
    if (set < 1 || set > Sets)
        return;
    for (int column = 1; column <= Fields; ++column) {
        const std::string shown = ShownText(document(), column - 1, StoredValue(document(), column - 1, set));
        grdPS->setCellText(set, column, FromAnsi(shown));
    }
}

void ParameterSetsPage::updateFieldRule(int field)
{
    const FieldForm form = FormOf(document(), field);
    QLineEdit* box = txtPS[field];
    // The box entered keeps what its entry selected (the whole text, as the user comes to it) and the caret where
    // it was.
    SetMaxLengthKeepingSelection(box, form.maxLength);
    m_fields[field]->setRule(NumberRule{form.mask, FieldName(field), form.minText, form.maxText});
}

void ParameterSetsPage::SetParaSetMaxLengths()
{
    for (int k = 0; k < Fields; ++k)
        updateFieldRule(k);
}

void ParameterSetsPage::LoadParaSetBoxes()
{
    SetParaSetMaxLengths();
    const int row = selectedParaSet() + 1;
    for (int k = 0; k < Fields; ++k)
        txtPS[k]->setText(grdPS->textMatrix(row, k + 1));
}

// ---- Selection and looks ----

void ParameterSetsPage::SelectParaSet(int index)
{
    if (index < 0 || index >= Sets)
        return;
    optParaSet[index]->setChecked(true);
    LoadParaSetBoxes();
    const QString caption = QString::fromStdString(GetText(1195, "   Value   (Para. Set ")) +
                            QString::number(index + 1) + QStringLiteral(")");
    lblPS[0]->setText(caption);
    lblPS[2]->setText(caption);
    HighlightParaSet(index, PrevParaSet);
    resetCopyButtons();
    PrevParaSet = index;
}

void ParameterSetsPage::applyLook(int index, OptionLook look, bool setEnabled)
{
    // The option button: a grey one is disabled, the others enabled when setEnabled says so.
    if (setEnabled && look != OptionLook::Grey)
        optParaSet[index]->setEnabled(true);
    PaintOptionButton(optParaSet[index], look);

    // The grid row, which cannot be used while grey; the background of column 0 stays that of the headings.
    const int row = index + 1;
    grdPS->setRowEnabled(row, look != OptionLook::Grey);
    const QColor back = look == OptionLook::Grey ? ColorFromRGB(GrayCellBackColor) : grdPS->windowBackColor();
    const QColor fore = look == OptionLook::Highlighted ? ColorFromRGB(HighlightColor)
                        : look == OptionLook::Plain     ? grdPS->palette().color(QPalette::Text)
                                                        : ColorFromRGB(GrayCellForeColor);
    for (int column = 0; column <= Fields; ++column) {
        grdPS->setCellFontBold(row, column, look == OptionLook::Highlighted);
        if (column > 0)
            grdPS->setCellBackColor(row, column, back);
        grdPS->setCellForeColor(row, column, fore);
    }
}

void ParameterSetsPage::HighlightParaSet(int a, int b)
{
    if (a < 0 || a >= Sets)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (b == RepaintAll) {
        const int used = setsInUse();
        for (int i = 0; i < Sets; ++i) {
            if (i + 1 > used)
                applyLook(i, OptionLook::Grey, true);
            else if (i != a)
                applyLook(i, OptionLook::Plain, true);
        }
    } else if (b >= 0 && b < Sets) {
        applyLook(b, OptionLook::Plain, false);
    }
    applyLook(a, OptionLook::Highlighted, false);
    QGuiApplication::restoreOverrideCursor();
}

void ParameterSetsPage::RefreshHighlight()
{
    const int index = SelectedOptionIndex(optParaSet);
    if (index == NoOptionSelected)
        return;
    if (optParaSet[index]->palette().color(QPalette::Active, QPalette::WindowText) != ColorFromRGB(HighlightColor))
        SelectParaSet(index);
}

bool ParameterSetsPage::rowsOutOfDate() const
{
    for (int set = 1; set <= Sets; ++set)
        for (int column = 1; column <= Fields; ++column)
            if (grdPS->textMatrix(set, column) !=
                FromAnsi(ShownText(document(), column - 1, StoredValue(document(), column - 1, set))))
                return true;
    return false;
}

void ParameterSetsPage::RefreshParaSets()
{
    SetParaSetMaxLengths();
    if (!rowsOutOfDate())
        return;
    grdPS->setRedraw(false);
    for (int set = 1; set <= Sets; ++set)
        ShowParaSetRow(set);
    LoadParaSetBoxes();
    grdPS->setRedraw(true);
}

void ParameterSetsPage::BeforeTabStops()
{
    RefreshParaSets();
}

// ---- Handlers ----

// After a set is selected, the number in use changes or a value is accepted: the selected set's button
// copies, every other one is a disabled Paste.
void ParameterSetsPage::resetCopyButtons()
{
    const int used = setsInUse();
    const int selected = selectedParaSet();
    for (int i = 0; i < Sets; ++i) {
        if (i == selected) {
            cmdPSCopy[i]->setText(QString::fromStdString(CopyCaption()));
            cmdPSCopy[i]->setEnabled(i <= used - 1);
        } else {
            cmdPSCopy[i]->setText(QString::fromStdString(PasteCaption()));
            cmdPSCopy[i]->setEnabled(false);
        }
    }
}

void ParameterSetsPage::txtPS_Accepted(int field, const std::string& text)
{
    if (!canStore())
        return;
    const int set = selectedParaSet() + 1;
    StoreValue(document(), field, set, RemoveChar(text, '.'));
}

void ParameterSetsPage::showParaSetValue(int field, const std::string& text)
{
    if (!canStore())
        return;
    resetCopyButtons();
    grdPS->setCellText(selectedParaSet() + 1, field + 1, FromAnsi(text));
}

void ParameterSetsPage::cboPSUsed_Click(int listIndex)
{
    if (!canStore() || listIndex < 0)
        return;
    if (listIndex + 1 != document().ParaSetsMaxUsed) {
        document().ParaSetsMaxUsed = static_cast<std::uint8_t>(listIndex + 1);
        SelectParaSet(0);
        HighlightParaSet(0, RepaintAll);
    }
    resetCopyButtons();
}

void ParameterSetsPage::cboParaSel_Click(int field, int listIndex)
{
    if (!canStore() || listIndex < 0)
        return;
    document().SetParaSetSel(field + 1, static_cast<double>(listIndex));
}

void ParameterSetsPage::cmdPSCopy_Click(int index)
{
    // A value still being edited has been checked before the click reached the button; once accepted, its
    // button reset has turned the Paste buttons off again, and such a button does nothing.
    if (!cmdPSCopy[index]->isEnabled())
        return;
    const std::string caption = ToAnsi(cmdPSCopy[index]->text());
    const int set = index + 1;
    if (caption == CopyCaption()) {
        for (int k = 0; k < Fields; ++k)
            ParaSetCopyBuffer[k] = StoredValue(document(), k, set);
        m_copied = true;
        const int used = setsInUse();
        for (int i = 0; i < Sets; ++i)
            cmdPSCopy[i]->setEnabled(i <= used - 1);
    } else if (caption == PasteCaption()) {
        if (!m_copied || !canStore())
            return;
        for (int k = 0; k < Fields; ++k)
            StoreValue(document(), k, set, ParaSetCopyBuffer[k]);
        ShowParaSetRow(set);
    }
}

} // namespace km391
