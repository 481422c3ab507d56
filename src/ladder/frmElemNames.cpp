#include "ladder/frmElemNames.h"

#include "base/Strings.h"
#include "document/LadderCodec.h"
#include "document/c3318m200.h"
#include "widgets/FocusHelp.h"
#include "ladder/modElements.h"
#include "widgets/BoldFrame.h"
#include "widgets/FlexGrid.h"
#include "widgets/PasteRule.h"
#include "platform/Settings.h"
#include "widgets/Globals.h"
#include "widgets/StatusHelp.h"
#include "widgets/Twips.h"
#include "widgets/CellLook.h"
#include "platform/Ansi.h"
#include "platform/ProgramColor.h"
#include "platform/TypedKeys.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace km391 {

namespace {

struct NameType {
    char letter;
    const char* caption;
    int rows; // grid rows, the heading included
};

constexpr std::array<NameType, frmElemNames::Types> NameTypes = {{
    {'A', "A1-8 Comparator Contacts", 9},
    {'B', "B1-11 Button Contacts", 12},
    {'C', "C1-8 Counter Contacts/Coils", 9},
    {'D', "D1-16 Display Contacts/Coils", 17},
    {'H', "H1-8 HSC Coils", 9},
    {'I', "I1-10,15-18 Input Contacts", 15},
    {'K', "K1-9 Output Contacts/Coils", 10},
    {'L', "L1-9 HSC Latch Coils", 10},
    {'M', "M1-16 Memory Contacts/Coils", 17},
    {'N', "N1-16 Memory Contacts/Coils", 17},
    {'P', "P1-10 Para. Set Contacts/Coils", 11},
    {'R', "R1-8 RTC Contacts", 9},
    {'S', "S1-8 Screen Contacts/Coils", 9},
    {'T', "T1-8 Timer Contacts/Coils", 9},
    {'U', "U1-9 HSC Unlatch Coils", 10},
    {'X', "X1-4 HSC Contacts", 5},
}};

constexpr const char* NoneSelected = "Element Name (None Selected)";

// What a name holds of a paste (and of any text that comes in but by a key): the letters of the file's character
// set, as Summary Info's lines keep them. A typed key gives only the characters 32 to 126 (NameKeyFilter).
bool HoldsNameChar(char32_t c)
{
    return IsAnsiPrintable(c);
}

// The command keys the name box takes among those that carry a control character: copy, Backspace, paste and cut.
bool NameCommandAllowed(int code)
{
    return code == 3 || code == 8 || code == 22 || code == 24;
}

// The Ctrl chords the name box drops (every Ctrl letter but copy, Backspace, paste and cut), so that its edit menu
// shows no shortcut the box would not act on.
bool NameDroppedChord(QKeyCombination key)
{
    if ((key.keyboardModifiers() & (Qt::ControlModifier | Qt::MetaModifier)) == 0)
        return false;
    const int k = key.key();
    return k >= Qt::Key_A && k <= Qt::Key_Z && !NameCommandAllowed(k - Qt::Key_A + 1);
}

// Discards the keys the name box does not take (Enter included): a character a name cannot hold, typed alone, with
// Shift or with AltGr, and a command other than copy, paste, cut and Backspace. Moving keys pass.
class NameKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                return false;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
                return true;
            }
            if (NameDroppedChord(key->keyCombination())) {
                return true;
            }
            if (const QString typed = TypedText(key); !typed.isEmpty()) {
                return PrintableAsciiOnly(typed) != typed;
            }
            const QString text = key->text();
            if (text.size() == 1 && !IsPrintableAscii(text.at(0).unicode()) &&
                !NameCommandAllowed(text.at(0).unicode())) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int frmElemNames::StartTypeIndex(const QString& letter, const std::string& remembered)
{
    if (letter.isEmpty()) {
        // A stored value outside "0"-"15" (edited or damaged settings) falls back to the first type.
        const bool digits = !remembered.empty() && remembered.size() <= 2 &&
                            std::all_of(remembered.begin(), remembered.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int index = digits ? std::stoi(remembered) : -1;
        return index >= 0 && index < Types ? index : 0;
    }
    for (int i = 0; i < Types; ++i) {
        if (letter.size() == 1 && letter.at(0) == QLatin1Char(NameTypes[static_cast<std::size_t>(i)].letter)) {
            return i;
        }
    }
    return 0;
}

int frmElemNames::RowElementNumber(int typeIndex, int row)
{
    return NameTypes[static_cast<std::size_t>(typeIndex)].letter == 'I' && row > 10 ? row + 4 : row;
}

frmElemNames::frmElemNames(c3318m200& document, const QString& letter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(document)
{
    setObjectName(QStringLiteral("frmElemNames"));
    setWindowTitle(QStringLiteral("Ladder Diagram Element Names"));
    setFixedSize(Twips(6945), Twips(5505));
    setModal(true);

    fraElemNames = MakeBoldFontFrame(this, QStringLiteral("Ladder Diagram Element Names"), QStringLiteral("fraElemNames"));
    PlaceTwips(fraElemNames, 120, 120, 2955, 4215);
    for (int i = 0; i < Types; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(NameTypes[static_cast<std::size_t>(i)].caption), fraElemNames);
        option->setObjectName(QStringLiteral("optName%1").arg(i));
        option->setFont(FrameContentFont(fraElemNames));
        PlaceTwips(option, 75, 300 + 240 * i, 2850, 240);
        connect(option, &QRadioButton::clicked, this, [this, i] { optName_Click(i); });
        WatchFocusHelp(option, 2500);
        optName[static_cast<std::size_t>(i)] = option;
    }

    lblName = new QLabel(QString::fromLatin1(NoneSelected), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setAlignment(Qt::AlignCenter);
    PlaceTwips(lblName, 3233, 60, 3495, 195);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMaxLength(MaxNameLength);
    PlaceTwips(txtName, 3653, 300, 2655, 315);
    PastesByTheRule(txtName, HoldsNameChar, NameDroppedChord);
    txtName->installEventFilter(new NameKeyFilter(txtName));
    connect(txtName, &QLineEdit::textEdited, this, [this](const QString& text) { txtName_Edited(text); });
    WatchFocusHelp(txtName, 2501);

    grdName = new FlexGrid(2, 2, this);
    grdName->setObjectName(QStringLiteral("grdName"));
    PlaceTwips(grdName, 3180, 780, 3600, 4110);
    grdName->setFixedRows(1);
    grdName->setFixedCols(1);
    grdName->setActsOnClick(true);
    connect(grdName, &FlexGrid::MouseUp, this, [this](Qt::MouseButton) { grdName_MouseUp(); });
    WatchFocusHelp(grdName, 2502);

    cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    PlaceTwips(cmdDone, 5820, 5040, 1035, 375);
    connect(cmdDone, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    WatchFocusHelp(cmdDone, 5000);

    // Load: the handed-over type or the remembered one.
    m_type = StartTypeIndex(letter, GetSetting("KM391_Config", "DisplayFormat", "ElemName", "0"));
    optName[static_cast<std::size_t>(m_type)]->setChecked(true);
    optName_Click(m_type);
    LayoutNameGrid(m_type);
    FillNameGrid(m_type);
}

frmElemNames::~frmElemNames() = default;

void frmElemNames::setRowLook(int row, bool highlighted)
{
    for (int col = 0; col < 2; ++col) {
        grdName->setCellFontBold(row, col, highlighted);
        grdName->setCellForeColor(row, col, highlighted ? ColorFromRGB(HighlightColor) : QColor());
    }
}

void frmElemNames::LayoutNameGrid(int index)
{
    const NameType& type = NameTypes[static_cast<std::size_t>(index)];
    grdName->setRows(type.rows);
    grdName->setColWidth(0, Twips(800));
    grdName->setColWidth(1, Twips(2800) - grdName->frameWidth() * 2 - 1);
    for (int row = 0; row < type.rows; ++row) {
        setRowLook(row, false);
    }
    grdName->setCellText(0, 0, QStringLiteral("Element"));
    grdName->setCellAlignment(0, 0, Qt::AlignCenter);
    grdName->setCellText(0, 1, QStringLiteral("Element Name (Click to Select)"));
    grdName->setCellAlignment(0, 1, Qt::AlignCenter);
    grdName->setRowHeight(0, Twips(270));
    grdName->setColAlignment(0, Qt::AlignCenter);
    grdName->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    for (int row = 1; row < type.rows; ++row) {
        grdName->setCellText(row, 0, QString(QLatin1Char(type.letter)) + QString::number(RowElementNumber(index, row)));
    }
}

void frmElemNames::FillNameGrid(int index)
{
    const NameType& type = NameTypes[static_cast<std::size_t>(index)];
    const std::string letter(1, type.letter);
    for (int row = 1; row < type.rows; ++row) {
        grdName->setCellText(row, 1, FromAnsi(ElemNameText(m_doc, letter, RowElementNumber(index, row))));
    }
    grdName->setCurrentCell(type.rows - 1, 1);
}

void frmElemNames::optName_Click(int index)
{
    m_type = index;
    if (isVisible()) {
        LayoutNameGrid(index);
        FillNameGrid(index);
    }
    // No row is chosen under the new type: the box is emptied without writing any name.
    LastNameRow = 0;
    txtName->setText(QString());
    txtName->setEnabled(false);
    lblName->setEnabled(false);
    lblName->setText(QString::fromLatin1(NoneSelected));
}

void frmElemNames::grdName_MouseUp()
{
    const int row = grdName->row();
    const int col = grdName->col();
    if (row == 0 || col == 0) {
        return;
    }
    if (LastNameRow >= 1 && LastNameRow < grdName->rows()) {
        setRowLook(LastNameRow, false);
    }
    setRowLook(row, true);
    LastNameRow = row;
    txtName->setText(grdName->textMatrix(row, 1));
    txtName->setEnabled(true);
    txtName->selectAll();
    txtName->setFocus();
    lblName->setText(QStringLiteral("Enter Element Name (%1)").arg(grdName->textMatrix(row, 0)));
    lblName->setEnabled(true);
    grdName->setCol(col);
}

void frmElemNames::txtName_Edited(const QString& typed)
{
    QString text = typed;
    const QString kept = TextKeptOfPaste(typed, HoldsNameChar);
    if (kept != typed) {
        // Control characters, other scripts and emoji are dropped, never made into "?".
        const int cursor = txtName->cursorPosition() - static_cast<int>(typed.size() - kept.size());
        txtName->setText(kept);
        txtName->setCursorPosition(std::max(0, cursor));
        text = kept;
    }
    if (LastNameRow < 1 || LastNameRow >= grdName->rows()) {
        return;
    }
    grdName->setCellText(LastNameRow, 1, text);
    const std::string letter(1, NameTypes[static_cast<std::size_t>(m_type)].letter);
    SetElemNameText(m_doc, letter, RowElementNumber(m_type, LastNameRow), ToAnsi(text));
}

void frmElemNames::done(int result)
{
    if (!m_saved) {
        m_saved = true;
        SaveSetting("KM391_Config", "DisplayFormat", "ElemName", std::to_string(m_type));
        ShowStatusHelp(0);
    }
    QDialog::done(result);
}

void frmElemNames::keyPressEvent(QKeyEvent* event)
{
    // Done is no cancel button, and there is nothing to cancel (every name is stored as it is typed): Esc
    // closes nothing, wherever the focus is.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace km391
