/*
 * Edits the modes, times and analog scaling of outputs 1-7 and 8-9, with one group of edit
 * controls for each kind and a grid that shows the settings of its outputs. The grids are the
 * working copy: the document fills them, choosing an output loads the edit controls from its grid
 * row, and a change goes to the grid and through StoreOutputRow to the document. The painting
 * methods read states and modes from the document, so a change must be stored before its row is
 * painted. The analog mode decides which fields can be edited and how the offset and full scale
 * are written.
 */
#include "hsc/frmHSCOutputs.h"

#include "base/MlString.h"
#include "base/Strings.h"
#include "base/Zintar.h"
#include "document/c3318m200.h"
#include "widgets/BoldFrame.h"
#include "widgets/FocusHelp.h"
#include "widgets/FlexGrid.h"
#include "platform/Ansi.h"
#include "widgets/EntryField.h"
#include "widgets/Globals.h"
#include "widgets/WaitCursor.h"
#include "widgets/StatusHelp.h"
#include "widgets/Twips.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace km391 {
namespace {
// The position is the mode number stored in the document and the index in cboOut[1], so the order
// must not change. modeIndex also finds a mode by these exact texts.
const char* const kModes[6] = {"Setpoint/No Timer", "Setpoint/Timed", "Follows Main",
                               "Follows Total",     "Follows Batch",  "Follows Rate"};
// Runs parallel to kModes: entry m is the text number passed to GetText with kModes[m] as the
// second argument.
const int kModeTextIds[6] = {598, 599, 587, 600, 589, 601};

// One entry for each txtOut, at the same index: the number rule of the field and the number of its
// status help. Times have two decimals, so their masks and limits have a point; percentages are
// three digits from 000 to 100.
struct OutputField {
    const char* label;
    const char* mask;  // "" for the offset and full scale, whose rule follows the mode
    const char* minText;
    const char* maxText;
    const char* name;
    int helpId;
};
// txtOut(0-8).
const OutputField kFields[frmHSCOutputs::Fields] = {
    {"Timeout (Sec.)", "00.00", "00.01", "99.99", "Control Output Timeout", 404},
    {"Timeout (Secs.)", "00.00", "00.01", "99.99", "Analog Output Timeout", 406},
    {"On Value (%)", "000", "000", "100", "Analog Output On Value", 407},
    {"Off Value (%)", "000", "000", "100", "Analog Output Off Value", 408},
    {"Prewarn Value (%)", "000", "000", "100", "Analog Output Prewarn Value", 409},
    {"Ramp Up Time (Secs.)", "00.00", "00.00", "99.99", "Analog Output Ramp Up Time", 410},
    {"Ramp Down Time (Secs.)", "00.00", "00.00", "99.99", "Analog Output Ramp Down Time", 411},
    {"Offset Value", "", "", "", "Analog Output Offset", 412},
    {"Full Scale Value", "", "", "", "Analog Output Full Scale", 413},
};

// Which analog fields (txtOut 1-8) a mode uses.
bool fieldUsed(int mode, int field)
{
    // Mode 1 differs from mode 0 only by the time-out, field 1. The four "Follows" modes use just
    // the offset and full scale, fields 7 and 8. Any other number, such as -1 for no selection,
    // uses no field at all.
    switch (mode) {
    case 0: return field >= 2 && field <= 6;
    case 1: return field >= 1 && field <= 6;
    case 2: case 3: case 4: case 5: return field >= 7;
    default: return false;
    }
}

enum class CellPaint { Normal, Grey };

// Analog grid columns 2-9 by mode: grey where the mode does not use the value.
CellPaint analogCell(int mode, int col)
{
    // Column 0 is the output number and column 1 the mode, so column c shows txtOut[c - 1]: column
    // 8 is the offset, field 7.
    return fieldUsed(mode, col - 1) ? CellPaint::Normal : CellPaint::Grey;
}

int modeIndex(const std::string& text)
{
    for (int m = 0; m < 6; ++m)
        if (text == kModes[m])
            return m;
    // Callers rely on -1 for a text that is not a mode, also for an empty one: LoadAnalogEditor
    // then selects nothing, and StoreOutputRow keeps the stored mode.
    return -1;
}
} // namespace

frmHSCOutputs::frmHSCOutputs(c3318m200& document, QWidget* parent) : HscDialog(document, "HSC Output Mode", parent)
{
    setObjectName(QStringLiteral("frmHSCOutputs"));
    // The control frame must come first. Building the analog frame also creates txtOut[0], whose
    // parent and layout belong to the control frame.
    QGroupBox* fraControl = buildControlFrame();
    QGroupBox* fraAnalog = buildAnalogFrame();
    layOut({fraControl, fraAnalog});
    // The lists and fields must exist by now, because the handlers and help texts are attached to
    // them directly.
    watchLists();
    SetUpOutputGrids();
    LoadOutputs();
    fixSize(10500, 7320);
}

// Lays out the edit group in one grid: the seven options in rows 0-6, the two labels in row 7, and
// the timer list in row 8, where buildEntryFields later adds the time-out box at column 1. The
// current settings stand beside it.
QGroupBox* frmHSCOutputs::buildControlFrame()
{
    // Outputs 1-7.
    auto* fraControl = MakeBoldFrame(this, QStringLiteral("Outputs 1-7 (Control Outputs)"),
                                     QStringLiteral("fraControlOutputs"));
    fraCtrlOutEdit = new QGroupBox(QStringLiteral("Modify Control Outputs"), fraControl);
    fraCtrlOutEdit->setObjectName(QStringLiteral("fraCtrlOutEdit"));
    auto* ctrlGroup = new QButtonGroup(this);
    const char* ctrlCaptions[ControlOutputs] = {
        "Output 1 (K1  Relay Form C)", "Output 2 (K2  Relay Form C)", "Output 3 (K3  Relay Form C)",
        "Output 4 (K4  Relay Form A)", "Output 5 (K5  Relay Form A)", "Output 6 (K6  Transistor)",
        "Output 7 (K7  Transistor)"};
    auto* ctrlEdit = new QGridLayout(fraCtrlOutEdit);
    for (int i = 0; i < ControlOutputs; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(ctrlCaptions[i]), fraCtrlOutEdit);
        option->setObjectName(QStringLiteral("optCtrlOut%1").arg(i));
        ctrlGroup->addButton(option, i);
        ctrlEdit->addWidget(option, i, 0, 1, 2);
        // The clicked signal comes from the user and not from setChecked, so code that selects an
        // output itself must also call optCtrlOut_Click.
        connect(option, &QRadioButton::clicked, this, [this, i] { optCtrlOut_Click(i); });
        WatchFocusHelp(option, 414);
        optCtrlOut[static_cast<std::size_t>(i)] = option;
    }
    // One option is checked from the start, so selectedControl has a real selection to work from.
    optCtrlOut[0]->setChecked(true);
    lblCtrlOut[0] = new QLabel(QStringLiteral("Timer"), fraCtrlOutEdit);
    lblCtrlOut[1] = new QLabel(QStringLiteral("Timeout (Sec.)"), fraCtrlOutEdit);
    cboOut[0] = MakeDropDownList(fraCtrlOutEdit, QStringLiteral("cboOut0"), {"Disabled", "Enabled"});
    cboOut[0]->setMinimumWidth(Twips(1455));
    for (int i = 0; i < 2; ++i) {
        lblCtrlOut[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("lblCtrlOut%1").arg(i));
        lblCtrlOut[static_cast<std::size_t>(i)]->setAlignment(Qt::AlignCenter);
        ctrlEdit->addWidget(lblCtrlOut[static_cast<std::size_t>(i)], ControlOutputs, i);
    }
    // The time-out box beside the list is made with the other entry fields (buildEntryFields).
    ctrlEdit->addWidget(cboOut[0], ControlOutputs + 1, 0);
    auto* fraCtrlCurr = new QGroupBox(QStringLiteral("Current Control Output Settings"), fraControl);
    fraCtrlCurr->setObjectName(QStringLiteral("fraCtrlOutCurr"));
    grdCtrlOut = NewTableGrid(ControlOutputs + 1, 3, 1, 1, fraCtrlCurr);
    grdCtrlOut->setObjectName(QStringLiteral("grdCtrlOut"));
    grdCtrlOut->setActsOnClick(false);  // it shows what the lists above choose
    auto* ctrlCurr = new QVBoxLayout(fraCtrlCurr);
    ctrlCurr->addWidget(grdCtrlOut, 0, Qt::AlignCenter);
    auto* control = new QHBoxLayout(fraControl);
    control->addWidget(fraCtrlOutEdit);
    control->addWidget(fraCtrlCurr);
    return fraControl;
}

QGroupBox* frmHSCOutputs::buildAnalogFrame()
{
    // Outputs 8-9.
    auto* fraAnalog = MakeBoldFrame(this, QStringLiteral("Outputs 8-9 (Analog Outputs)"), QStringLiteral("fraAnOut"));
    fraAnOutEdit = new QGroupBox(QStringLiteral("Modify Analog Outputs"), fraAnalog);
    fraAnOutEdit->setObjectName(QStringLiteral("fraAnOutEdit"));
    auto* anEdit = new QGridLayout(fraAnOutEdit);
    auto* anGroup = new QButtonGroup(this);
    const char* anCaptions[2] = {"Output 8 (K8  Analog Output 4-20mA)", "Output 9 (K9  Analog Output 0-10V)"};
    auto* anOptions = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(anCaptions[i]), fraAnOutEdit);
        option->setObjectName(QStringLiteral("optAnOut%1").arg(i));
        anGroup->addButton(option, i);
        anOptions->addWidget(option);
        // As with the control outputs, checking an option in code does not run this handler;
        // LoadOutputs calls it explicitly.
        connect(option, &QRadioButton::clicked, this, [this, i] { optAnOut_Click(i); });
        WatchFocusHelp(option, 415);
        optAnOut[static_cast<std::size_t>(i)] = option;
    }
    anOptions->addStretch(1);
    optAnOut[0]->setChecked(true);
    anEdit->addLayout(anOptions, 0, 0, 1, Fields);
    // The list is filled in the order of kModes, so its index can be used as the mode number
    // without a conversion.
    cboOut[1] = MakeDropDownList(fraAnOutEdit, QStringLiteral("cboOut1"),
                                 {kModes[0], kModes[1], kModes[2], kModes[3], kModes[4], kModes[5]});
    cboOut[1]->setMinimumWidth(Twips(1695));
    // Tab reaches the entry fields after the mode list: the control output time-out, then the analog
    // fields in their row.
    buildEntryFields();
    const char* anLabels[Fields] = {" Mode", "Timeout (Secs.)", "On Value (%)", "Off Value (%)", "Prewarn Value (%)",
                                    "Ramp Up Time (Secs.)", "Ramp Down Time (Secs.)", "Offset Value", "Full Scale Value"};
    // Column i holds label i above field i. Column 0 is the exception: txtOut[0] is the control
    // time-out in the other frame, so the mode list takes that place.
    for (int i = 0; i < Fields; ++i) {
        auto* label = new QLabel(QString::fromLatin1(anLabels[i]), fraAnOutEdit);
        label->setObjectName(QStringLiteral("lblAnOut%1").arg(i));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setWordWrap(i >= 2);
        anEdit->addWidget(label, 1, i);
        anEdit->addWidget(i == 0 ? static_cast<QWidget*>(cboOut[1]) : static_cast<QWidget*>(txtOut[static_cast<std::size_t>(i)]),
                          2, i);
        lblAnOut[static_cast<std::size_t>(i)] = label;
    }
    auto* fraAnCurr = new QGroupBox(QStringLiteral("Current Analog Ouput Settings"), fraAnalog);
    fraAnCurr->setObjectName(QStringLiteral("fraAnOutCurr"));
    grdAnOut = NewTableGrid(3, 10, 1, 1, fraAnCurr);
    grdAnOut->setObjectName(QStringLiteral("grdAnOut"));
    grdAnOut->setActsOnClick(false);  // it shows what the lists above choose
    auto* anCurr = new QVBoxLayout(fraAnCurr);
    anCurr->addWidget(grdAnOut, 0, Qt::AlignLeft);
    auto* analog = new QVBoxLayout(fraAnalog);
    analog->addWidget(fraAnOutEdit);
    analog->addWidget(fraAnCurr);
    return fraAnalog;
}

// Needs both edit groups and the control group's grid layout, which the cast at the end relies on.
// The fields are created in index order, so the control time-out comes first.
void frmHSCOutputs::buildEntryFields()
{
    const int fieldWidths[Fields] = {975, 615, 495, 495, 495, 615, 615, 1035, 1035};
    // Five characters hold a time such as "99.99" and three a percentage. Nine hold eight digits
    // and a point; SetScaleFieldLength later adapts the last two to the mode.
    const int maxLengths[Fields] = {5, 5, 3, 3, 3, 5, 5, 9, 9};
    for (int i = 0; i < Fields; ++i) {
        QWidget* frame = i == 0 ? static_cast<QWidget*>(fraCtrlOutEdit) : static_cast<QWidget*>(fraAnOutEdit);
        auto* field = new QLineEdit(frame);
        field->setObjectName(QStringLiteral("txtOut%1").arg(i));
        field->setAlignment(Qt::AlignRight);
        field->setMaxLength(maxLengths[i]);
        // Wide enough for its longest text, at least the width of the layout.
        field->setFixedWidth(std::max(Twips(fieldWidths[i]),
                                      field->fontMetrics().horizontalAdvance(QString(maxLengths[i], QLatin1Char('0'))) + 12));
        txtOut[static_cast<std::size_t>(i)] = field;
        // The offset and full scale start with empty masks and limits. applyAnalogMode replaces
        // their rule as soon as a mode is loaded or chosen.
        const NumberRule rule{kFields[i].mask, kFields[i].name, kFields[i].minText, kFields[i].maxText};
        // Both callbacks hold their own copy of i. One passes the text to the document and the
        // other shows it in the grid, in the row of the output selected when they run.
        m_fields[static_cast<std::size_t>(i)] =
            new EntryField(field, rule, [this, i](const std::string& text) { storeField(i, text); },
                           [this, i](const std::string& text) { showField(i, text); });
    }
    // The analog fields go into their row with their labels (buildAnalogFrame).
    static_cast<QGridLayout*>(fraCtrlOutEdit->layout())->addWidget(txtOut[0], ControlOutputs + 1, 1, Qt::AlignHCenter);
}

void frmHSCOutputs::watchLists()
{
    // The activated signal is sent only for a user's choice, so setCurrentIndex in the load
    // methods does not store anything.
    for (int i = 0; i < 2; ++i)
        connect(cboOut[static_cast<std::size_t>(i)], &QComboBox::activated, this, [this, i] { cboOut_Click(i); });
    // The help texts are built when the focus arrives, so they name the output selected at that
    // moment and not the one selected here.
    WatchFocusHelp(cboOut[0], [this] { ShowStatusHelp(401, std::to_string(selectedControl())); });
    // selectedAnalog gives grid row 1 or 2; adding 7 gives output 8 or 9.
    WatchFocusHelp(cboOut[1], [this] { ShowStatusHelp(403, std::to_string(selectedAnalog() + 7)); });
    WatchFocusHelp(txtOut[0], [this] { ShowStatusHelp(404, std::to_string(selectedControl())); });
    for (int i = 1; i <= 6; ++i)
        WatchFocusHelp(txtOut[static_cast<std::size_t>(i)],
                       [this, i] { ShowStatusHelp(kFields[i].helpId, std::to_string(selectedAnalog() + 7)); });
    for (int i = 7; i <= 8; ++i)
        WatchFocusHelp(txtOut[static_cast<std::size_t>(i)], [this, i] {
            // The range depends on the mode and on the document's decimals, so it cannot be a
            // fixed text. In mode 5 with a RateDP of 1 it reads 0000.0 to 9999.9.
            const int mode = cboOut[1]->currentIndex();
            ShowStatusHelp(kFields[i].helpId, "Enter Analog Output " + std::to_string(selectedAnalog() + 7) +
                                                  (i == 7 ? " Offset.  " : " Full Scale.  ") + "Range: " +
                                                  scaleRangeText(mode, '0') + " to " + scaleRangeText(mode, '9') + ".");
        });
}

frmHSCOutputs::~frmHSCOutputs() = default;

// ---- The offset and full scale ----

void frmHSCOutputs::scaleShape(int mode, int& hidden, int& decimals) const
{
    // The document keeps an offset or full scale as eight digits without a point. This works out
    // how many leading digits the mode does not show and how many of the rest are decimals. The
    // other scale methods take their layout from here, so the mask, the limits and the shown
    // values agree.
    const c3318m200& doc = document();
    hidden = 0;
    decimals = 0;
    // Mode 2 with a CountDP of 2 shows six digits, two of them decimals: "00123456" appears as
    // "1234.56". Mode 5 shows five digits, so a RateDP of 4 still fits but 5 gives no decimals.
    // Mode 3 has none when TotalMode is 3, and mode 4 never has any.
    switch (mode) {
    case 0: case 1: decimals = doc.CountDP; break;
    case 2: hidden = 2; decimals = doc.CountDP; break;
    case 3: decimals = doc.TotalMode == 3 ? 0 : doc.CountDP; break;
    case 4: hidden = 2; break;
    case 5: hidden = 3; decimals = doc.RateDP; break;
    default: break;
    }
    // Decimals the shown digits cannot hold (a damaged document) are shown as none.
    if (decimals >= 8 - hidden)
        decimals = 0;
}

// Converts between the stored digits and the shown text. "In" goes from the document to the
// screen, "Out" goes back, and "Update" turns shown text into eight digits whatever the mode.
// Another direction gives an empty string.
std::string frmHSCOutputs::ConvertAnalogScaleValue(int Mode, const std::string& Value, const std::string& Direction) const
{
    int hidden = 0;
    int decimals = 0;
    scaleShape(Mode, hidden, decimals);
    if (Direction == "In") {
        if (decimals == 0)
            return Mid(Value, hidden + 1, 8 - hidden);
        // Mid counts from 1, hence hidden + 1. In mode 5 with a RateDP of 1, "00012345" gives
        // "1234" from position 4, then the point and the last digit: "1234.5".
        return Mid(Value, hidden + 1, 8 - hidden - decimals) + "." + Right(Value, decimals);
    }
    // The hidden digits come back as zeros: "1234.5" in mode 5 becomes "000" and "12345". The
    // result has eight digits only if the text holds all the digits the mode shows, as nothing is
    // filled up here.
    if (Direction == "Out")
        return std::string(static_cast<std::size_t>(hidden), '0') + RemoveChar(Value, '.');
    if (Direction == "Update") {
        // Zeros go in on the left, so the digits keep their distance from the right end: "1234.56"
        // becomes "00123456". Eight digits or more stay as they are.
        const std::string digits = RemoveChar(Value, '.');
        return std::string(digits.size() < 8 ? 8 - digits.size() : 0, '0') + digits;
    }
    return {};
}

std::string frmHSCOutputs::scaleRangeText(int mode, char digit) const
{
    int hidden = 0;
    int decimals = 0;
    scaleShape(mode, hidden, decimals);
    // A digit of '0' gives the lowest value and '9' the highest. Mode 2 with a CountDP of 2 gives
    // "0000.00" and "9999.99".
    return InsertDecimalPoint(decimals, std::string(static_cast<std::size_t>(8 - hidden), digit));
}

void frmHSCOutputs::SetScaleFieldLength()
{
    // With no mode selected the lengths stay as they were.
    const int mode = cboOut[1]->currentIndex();
    if (mode < 0)
        return;
    int hidden = 0;
    int decimals = 0;
    scaleShape(mode, hidden, decimals);
    // The extra character is for the point. Modes 0 and 1 get it even without decimals, so they
    // allow 9 characters; mode 4 allows 6, and mode 2 with a CountDP of 2 allows 7.
    const int length = 8 - hidden + (decimals > 0 || mode <= 1 ? 1 : 0);
    txtOut[7]->setMaxLength(length);
    txtOut[8]->setMaxLength(length);
}

// Makes the analog fields match a mode: it enables the ones in use together with their labels,
// then sets the rule and length of the offset and full scale. A mode of -1 disables all eight
// fields and leaves the rules alone.
void frmHSCOutputs::applyAnalogMode(int mode)
{
    for (int field = 1; field <= 8; ++field) {
        txtOut[static_cast<std::size_t>(field)]->setEnabled(fieldUsed(mode, field));
        lblAnOut[static_cast<std::size_t>(field)]->setEnabled(fieldUsed(mode, field));
    }
    if (mode < 0)
        return;
    int hidden = 0;
    int decimals = 0;
    scaleShape(mode, hidden, decimals);
    // The mask has one place for each shown digit and must have the same decimals as the two
    // limits, so the three are made from the same scaleShape result.
    const std::string mask = ZeroMask(decimals, 8 - hidden);
    for (int field = 7; field <= 8; ++field)
        m_fields[static_cast<std::size_t>(field)]->setRule(
            NumberRule{mask, kFields[field].name, scaleRangeText(mode, '0'), scaleRangeText(mode, '9')});
    SetScaleFieldLength();
}

// ---- Grids ----

void frmHSCOutputs::SetUpOutputGrids()
{
    // Widths in twips. They are set before the fitColumnTo calls, which then work from these
    // widths.
    const int ctrlWidths[3] = {800, 1400, 1400};
    for (int col = 0; col < 3; ++col)
        grdCtrlOut->setColWidthTwips(col, ctrlWidths[col]);
    grdCtrlOut->setText(0, 0, "Output");
    grdCtrlOut->setText(0, 1, "Timer");
    grdCtrlOut->setText(0, 2, GetText(351, "Timeout (Sec.)"));
    for (int row = 1; row <= ControlOutputs; ++row)
        grdCtrlOut->setText(row, 0, std::to_string(row));
    for (const char* word : {"Disabled", "Enabled"})
        grdCtrlOut->fitColumnTo(1, word);
    grdCtrlOut->fitColumnTo(2, "Timeout");
    grdCtrlOut->setRowHeightTwips(0, 450);
    grdCtrlOut->fitToContents();

    const int anWidths[10] = {600, 1700, 700, 800, 800, 900, 1000, 1000, 1050, 1050};
    const std::string titles[10] = {GetText(1362, "Output"),
                                    GetText(1269, "Mode"),
                                    GetText(332, "Timeout (Secs.)"),
                                    GetText(333, "On Value (%)"),
                                    GetText(334, "Off Value (%)"),
                                    GetText(335, "Prewarn Value (%)"),
                                    GetText(336, "Ramp Up Time (Secs.)"),
                                    GetText(337, "Ramp Down Time (Secs.)"),
                                    GetText(338, "Offset Value"),
                                    GetText(339, "Full Scale Value")};
    // The title is split at its spaces and fitted word by word, so a column is measured by single
    // words rather than by the whole title.
    for (int col = 0; col < 10; ++col) {
        grdAnOut->setColWidthTwips(col, anWidths[col]);
        grdAnOut->setText(0, col, titles[col]);
        for (const QString& word : FromAnsi(titles[col]).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            grdAnOut->fitColumnTo(col, ToAnsi(word));
    }
    // The mode texts are fitted in full, since any of the six can appear in column 1.
    for (int m = 0; m < 6; ++m)
        grdAnOut->fitColumnTo(1, GetText(kModeTextIds[m], kModes[m]));
    // Eight digits and a point are the longest text a scale value can have.
    grdAnOut->fitColumnTo(8, "00000000.");
    grdAnOut->fitColumnTo(9, "00000000.");
    // Grid rows 1 and 2 stand for outputs 8 and 9; the rest of the code converts with a difference
    // of 7.
    grdAnOut->setText(1, 0, "8");
    grdAnOut->setText(2, 0, "9");
    grdAnOut->setRowHeightTwips(0, 500);
    grdAnOut->fitToContents();
}

void frmHSCOutputs::LoadOutputs()
{
    // The grid must be filled first, because choosing an output loads the edit controls from the
    // grid's text and not from the document.
    FillControlGrid();
    optCtrlOut[0]->setChecked(true);
    optCtrlOut_Click(0);
    // The click handler deals only with the previous and the chosen row. This pass gives the other
    // rows their colours too, such as the grey time-out of a disabled timer.
    for (int row = 1; row <= ControlOutputs; ++row)
        PaintControlRow(row);
    FillAnalogGrid();
    optAnOut[0]->setChecked(true);
    optAnOut_Click(0);
    // Both rows are painted once more, so output 9 also gets its grey cells before anyone selects
    // it.
    PaintAnalogRow(1);
    PaintAnalogRow(2);
}

void frmHSCOutputs::FillControlGrid()
{
    const c3318m200& doc = document();
    for (int n = 1; n <= ControlOutputs; ++n) {
        const std::uint8_t enab = doc.OutputEnab(n);
        // A state other than 0 or 1 is shown as an empty cell. LoadControlEditor then selects
        // nothing in the list, and StoreOutputRow leaves the stored state alone.
        grdCtrlOut->setText(n, 1, enab == 0 ? GetText(558, "Disabled") : enab == 1 ? GetText(586, "Enabled") : "");
        // Times are stored as digits with two decimals implied: "0150" is shown as "01.50".
        grdCtrlOut->setText(n, 2, InsertDecimalPoint(2, doc.OutputTime(n)));
    }
}

void frmHSCOutputs::FillAnalogGrid()
{
    const c3318m200& doc = document();
    for (int k = 1; k <= 2; ++k) {
        const int mode = doc.AOMode(k);
        // A mode the table does not have leaves the cell empty, which also keeps the index inside
        // kModes and kModeTextIds.
        grdAnOut->setText(k, 1, mode < 6 ? GetText(kModeTextIds[mode], kModes[mode]) : "");
        grdAnOut->setText(k, 2, InsertDecimalPoint(2, doc.AOTimeout(k)));
        grdAnOut->setText(k, 3, doc.AOOnValue(k));
        grdAnOut->setText(k, 4, doc.AOOffValue(k));
        grdAnOut->setText(k, 5, doc.AOPWValue(k));
        grdAnOut->setText(k, 6, InsertDecimalPoint(2, doc.AORampUp(k)));
        grdAnOut->setText(k, 7, InsertDecimalPoint(2, doc.AORampDown(k)));
        // The stored digits are read with the output's own mode. For an unknown mode scaleShape
        // hides nothing and sets no point, so the eight digits appear unchanged.
        grdAnOut->setText(k, 8, ConvertAnalogScaleValue(mode, doc.AOOffset(k), "In"));
        grdAnOut->setText(k, 9, ConvertAnalogScaleValue(mode, doc.AOFullScale(k), "In"));
    }
}

// ---- Control outputs ----

int frmHSCOutputs::selectedControl() const
{
    const int index = SelectedOptionIndex(optCtrlOut);
    // With no option checked, output 1 counts as selected, so callers get a valid grid row.
    return index == NoOptionSelected ? 1 : index + 1;
}

// Moves the selection to another control output: it takes the highlight off the old row, loads the
// editor from the new one and remembers the index for the next call.
void frmHSCOutputs::optCtrlOut_Click(int Index)
{
    WaitCursor wait;
    // The old button is reset before the new one is painted. When both are the same, as on a
    // second click, the highlight stays.
    PaintOptionButton(optCtrlOut[static_cast<std::size_t>(PrevCtrlOutIndex)], false);
    PaintOptionButton(optCtrlOut[static_cast<std::size_t>(Index)], true);
    const int prevRow = PrevCtrlOutIndex + 1;
    const std::uint8_t enab = document().OutputEnab(prevRow);
    for (int col = 0; col <= 2; ++col) {
        grdCtrlOut->setCellFontBold(prevRow, col, false);
        // A row with an unknown state keeps its text colours, as in PaintControlRow. Otherwise the
        // time-out of a disabled timer goes back to grey and not to the normal colour.
        if (enab <= 1)
            grdCtrlOut->setCellForeColor(prevRow, col, col == 2 && enab == 0 ? ColorFromRGB(GrayCellForeColor)
                                                                              : grdCtrlOut->windowTextColor());
    }
    LoadControlEditor(Index + 1);
    // Set last, since the lines above still need the old index.
    PrevCtrlOutIndex = Index;
}

// Fills the editor from the grid row. The time-out can be edited only when the timer is enabled,
// though its value is shown in either case.
void frmHSCOutputs::LoadControlEditor(int Row)
{
    const std::string timer = grdCtrlOut->text(Row, 1);
    const bool enabled = timer == "Enabled";
    // A timer state the list does not have selects nothing.
    cboOut[0]->setCurrentIndex(timer == "Disabled" ? 0 : enabled ? 1 : -1);
    txtOut[0]->setEnabled(enabled);
    lblCtrlOut[1]->setEnabled(enabled);
    txtOut[0]->setText(FromAnsi(grdCtrlOut->text(Row, 2)));
    PaintControlRow(Row);
}

void frmHSCOutputs::PaintControlRow(int Row)
{
    const std::uint8_t enab = document().OutputEnab(Row);
    // An unknown state has no colours of its own, so the row stays as it is.
    if (enab > 1)
        return;
    const bool selected = Row == selectedControl();
    const QColor text = selected ? ColorFromRGB(HighlightColor) : grdCtrlOut->windowTextColor();
    for (int col = 0; col <= 2; ++col) {
        grdCtrlOut->setCellFontBold(Row, col, selected);
        grdCtrlOut->setCellForeColor(Row, col, text);
    }
    grdCtrlOut->setCellBackColor(Row, 1, grdCtrlOut->windowBackColor());
    // This comes after the loop on purpose: in a selected row with a disabled timer, the time-out
    // must be grey instead of highlighted.
    if (enab == 0) {
        grdCtrlOut->setCellForeColor(Row, 2, ColorFromRGB(GrayCellForeColor));
        grdCtrlOut->setCellBackColor(Row, 2, ColorFromRGB(GrayCellBackColor));
    } else {
        grdCtrlOut->setCellBackColor(Row, 2, grdCtrlOut->windowBackColor());
    }
}

// ---- Analog outputs ----

int frmHSCOutputs::selectedAnalog() const
{
    // The result is the grid row and the index for the document's AO methods, not the output
    // number.
    return optAnOut[1]->isChecked() ? 2 : 1;
}

// Does for the analog outputs what optCtrlOut_Click does for the others, with the same order:
// reset the old button and row, load the new row, then remember the index.
void frmHSCOutputs::optAnOut_Click(int Index)
{
    WaitCursor wait;
    PaintOptionButton(optAnOut[static_cast<std::size_t>(PrevAnOutIndex)], false);
    PaintOptionButton(optAnOut[static_cast<std::size_t>(Index)], true);
    const int prevRow = PrevAnOutIndex + 1;
    const int mode = document().AOMode(prevRow);
    for (int col = 0; col <= 9; ++col) {
        grdAnOut->setCellFontBold(prevRow, col, false);
        // The grey cells depend on the old row's mode. Columns 0 and 1, number and mode, are never
        // grey; with an unknown mode the other eight all are.
        const bool grey = col >= 2 && analogCell(mode, col) == CellPaint::Grey;
        grdAnOut->setCellForeColor(prevRow, col, grey ? ColorFromRGB(GrayCellForeColor) : grdAnOut->windowTextColor());
    }
    LoadAnalogEditor(Index + 1);
    PrevAnOutIndex = Index;
}

void frmHSCOutputs::LoadAnalogEditor(int Row)
{
    // A mode text the list does not have selects nothing (and leaves every field disabled).
    const int mode = modeIndex(grdAnOut->text(Row, 1));
    cboOut[1]->setCurrentIndex(mode);
    // Must run before the texts are set. QLineEdit cuts a text to its maximum length, so a
    // nine-character offset would lose its end in a field still set to 6 characters for mode 4.
    applyAnalogMode(mode);
    for (int field = 1; field <= 8; ++field)
        txtOut[static_cast<std::size_t>(field)]->setText(FromAnsi(grdAnOut->text(Row, field + 1)));
    PaintAnalogRow(Row);
}

void frmHSCOutputs::PaintAnalogRow(int Row)
{
    const bool selected = Row == selectedAnalog();
    const int mode = document().AOMode(Row);
    const QColor text = selected ? ColorFromRGB(HighlightColor) : grdAnOut->windowTextColor();
    for (int col = 0; col <= 9; ++col) {
        grdAnOut->setCellFontBold(Row, col, selected);
        // A value the mode does not use stays grey even in the selected row, where only its bold
        // type shows the selection.
        if (col >= 2 && analogCell(mode, col) == CellPaint::Grey) {
            grdAnOut->setCellForeColor(Row, col, ColorFromRGB(GrayCellForeColor));
            grdAnOut->setCellBackColor(Row, col, ColorFromRGB(GrayCellBackColor));
            continue;
        }
        grdAnOut->setCellForeColor(Row, col, text);
        // Column 0 holds the output numbers and keeps its own background.
        if (col >= 1)
            grdAnOut->setCellBackColor(Row, col, grdAnOut->windowBackColor());
    }
}

// ---- Choices and entries ----

void frmHSCOutputs::cboOut_Click(int Index)
{
    // Choices count only while the dialog is on the screen.
    if (!isVisible() || Index < 0 || Index > 1)
        return;
    const int chosen = cboOut[static_cast<std::size_t>(Index)]->currentIndex();
    if (chosen < 0)
        return;
    if (Index == 0) {
        const int n = selectedControl();
        // The grid text is changed first because StoreOutputRow reads the state from there, and
        // the row is painted last because PaintControlRow reads it from the document.
        grdCtrlOut->setText(n, 1, chosen == 0 ? GetText(558, "Disabled") : GetText(586, "Enabled"));
        txtOut[0]->setEnabled(chosen == 1);
        lblCtrlOut[1]->setEnabled(chosen == 1);
        StoreOutputRow(n);
        PaintControlRow(n);
        return;
    }
    const int k = selectedAnalog();
    // The new length must be in place before the converted texts are set below. Shortening a field
    // may cut its text, but no digit is lost by that, as the conversion reads the grid.
    SetScaleFieldLength();
    grdAnOut->setText(k, 1, GetText(kModeTextIds[chosen], kModes[chosen]));
    // The digits keep their places counted from the right; the point moves to the new decimals.
    for (int col = 8; col <= 9; ++col) {
        // Going from mode 0 with a CountDP of 2 to mode 5 with a RateDP of 1, "001234.56" becomes
        // "00123456" and then "2345.6". The digits that the new mode hides are dropped and are
        // stored as zeros.
        const std::string shown =
            ConvertAnalogScaleValue(chosen, ConvertAnalogScaleValue(chosen, grdAnOut->text(k, col), "Update"), "In");
        grdAnOut->setText(k, col, shown);
        txtOut[static_cast<std::size_t>(col - 1)]->setText(FromAnsi(shown));
    }
    applyAnalogMode(chosen);
    // PaintAnalogRow takes the mode from the document, so the row has to be stored first or the
    // grey cells would follow the old mode.
    StoreOutputRow(k + 7);
    PaintAnalogRow(k);
}

// Field 0 is the control time-out, column 2 of its grid. Analog field f is column f + 1 in the
// other grid, and its output number is the selected row plus 7.
void frmHSCOutputs::storeField(int field, const std::string& text)
{
    if (field == 0)
        StoreOutputRow(selectedControl(), 2, text);
    else
        StoreOutputRow(selectedAnalog() + 7, field + 1, text);
}

// Changes only the grid, using the same columns as storeField; the document is left to storeField.
void frmHSCOutputs::showField(int field, const std::string& text)
{
    if (field == 0)
        grdCtrlOut->setText(selectedControl(), 2, text);
    else
        grdAnOut->setText(selectedAnalog(), field + 1, text);
}

// Writes a whole output row from the grid to the document. A caller with newly typed text passes
// it with its column, and it is used in place of that cell, so the result does not depend on
// whether the grid already shows it.
void frmHSCOutputs::StoreOutputRow(int Output, int typedColumn, const std::string& typedText)
{
    c3318m200& doc = document();
    const auto cell = [&](const FlexGrid& grid, int row, int col) { return col == typedColumn ? typedText : grid.text(row, col); };
    if (Output >= 1 && Output <= ControlOutputs) {
        const std::string timer = cell(*grdCtrlOut, Output, 1);
        // Any other text, such as the empty cell of an unknown state, leaves the stored state as
        // it was. The time is stored in either case.
        if (timer == "Disabled" || timer == "Enabled")
            doc.SetOutputEnab(Output, timer == "Enabled" ? 1 : 0);
        doc.SetOutputTime(Output, RemoveChar(cell(*grdCtrlOut, Output, 2), '.'));
        return;
    }
    // Output numbers outside 1-9 are ignored.
    if (Output != 8 && Output != 9)
        return;
    const int k = Output - 7;
    // The mode is stored before the scale values, which are converted by it further down.
    if (const int mode = modeIndex(cell(*grdAnOut, k, 1)); mode >= 0)
        doc.SetAOMode(k, mode);
    doc.SetAOTimeout(k, RemoveChar(cell(*grdAnOut, k, 2), '.'));
    // Percentages have no point, so their text is stored as it stands; the times around them lose
    // theirs, "01.50" becoming "0150".
    doc.SetAOOnValue(k, cell(*grdAnOut, k, 3));
    doc.SetAOOffValue(k, cell(*grdAnOut, k, 4));
    doc.SetAOPWValue(k, cell(*grdAnOut, k, 5));
    doc.SetAORampUp(k, RemoveChar(cell(*grdAnOut, k, 6), '.'));
    doc.SetAORampDown(k, RemoveChar(cell(*grdAnOut, k, 7), '.'));
    // Read back from the document and not from the cell: if the cell held no known mode, this is
    // the stored number FillAnalogGrid used, and the digits go back in the layout in which they
    // were shown.
    const int mode = doc.AOMode(k);
    doc.SetAOOffset(k, ConvertAnalogScaleValue(mode, cell(*grdAnOut, k, 8), "Out"));
    doc.SetAOFullScale(k, ConvertAnalogScaleValue(mode, cell(*grdAnOut, k, 9), "Out"));
}

} // namespace km391
