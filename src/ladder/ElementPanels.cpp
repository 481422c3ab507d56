#include "ladder/ElementPanels.h"

#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "document/c3318m200.h"
#include "widgets/BoldFrame.h"
#include "widgets/FocusHelp.h"
#include "ladder/LDFuncPanel.h"
#include "ladder/LadderEditor.h"
#include "widgets/LadderGeometry.h"
#include "widgets/ListIndex.h"
#include "ladder/modElements.h"
#include "widgets/StatusHelp.h"
#include "widgets/Twips.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace km391 {

namespace {

constexpr int FramesLeft = 7140;
constexpr int FramesWidth = 3855;
constexpr int NumberFrameTop = 2820;

} // namespace

ElementPanels::ElementPanels(LadderEditor& editor, QWidget* page) : QObject(page), m_editor(editor)
{
    build(page);
}

ElementPanels::~ElementPanels() = default;

void ElementPanels::build(QWidget* page)
{
    const auto frame = [&](const char* name, const char* caption, QRect where) {
        auto* box = MakeBoldFontFrame(page, QString::fromLatin1(caption), QString::fromLatin1(name));
        box->setGeometry(where);
        box->setMouseTracking(true);
        box->installEventFilter(this);
        box->hide();
        return box;
    };
    const auto option = [&](QGroupBox* box, const QString& name, QButtonGroup* group, int index) {
        auto* button = new QRadioButton(box);
        button->setObjectName(name);
        button->setFont(FrameContentFont(box));
        button->setMouseTracking(true);
        button->installEventFilter(this);
        group->addButton(button, index);
        return button;
    };

    fraElemInfo = frame("fraElemInfo", "General Information",
                        TabPageRect(FramesLeft, 360, FramesWidth, 615));
    lblElemSym = new QLabel(QStringLiteral("Symbol:"), fraElemInfo);
    lblElemSym->setObjectName(QStringLiteral("lblElemSym"));
    lblElemSym->setFont(FrameContentFont(fraElemInfo));
    lblElemSym->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceTwips(lblElemSym, 60, 270, 675, 255);
    lblElemSym->setMouseTracking(true);
    lblElemSym->installEventFilter(this);
    cboElemSym = MakeDropDownList(fraElemInfo, QStringLiteral("cboElemSym"));
    cboElemSym->setFont(FrameContentFont(fraElemInfo));
    PlaceTwips(cboElemSym, 780, 240, 1455, 315);
    connect(cboElemSym, &QComboBox::activated, this, [this](int) { cboElemSym_Click(); });
    WatchFocusHelp(cboElemSym, 1402);

    fraElemType = frame("fraElemType", "Contact Type", TabPageRect(FramesLeft, 1020, FramesWidth, 1755));
    m_typeGroup = new QButtonGroup(this);
    for (int i = 0; i < ElemTypeButtons; ++i) {
        QRadioButton* button = option(fraElemType, QStringLiteral("optElemType%1").arg(i), m_typeGroup, i);
        // One row every 210 twips; the buttons are as high as that so no caption overlaps the next.
        button->setGeometry(i < 7 ? TwipsRect(60, 240 + 210 * i, 1755, 210) : TwipsRect(1920, 240 + 210 * (i - 7), 1755, 210));
        optElemType[static_cast<std::size_t>(i)] = button;
        connect(button, &QRadioButton::clicked, this, [this, i] { optElemType_Click(i); });
        WatchFocusHelp(button, [this] { ShowStatusHelp(1501, fraElemType->title().toStdString()); });
    }
    fraElemNum = frame("fraElemNum", "Contact Number",
                       TabPageRect(FramesLeft, NumberFrameTop, FramesWidth, 555));
    m_numGroup = new QButtonGroup(this);
    for (int i = 0; i < ElemNumButtons; ++i) {
        QRadioButton* button = option(fraElemNum, QStringLiteral("optElemNum%1").arg(i), m_numGroup, i);
        button->setText(QString::number(i + 1));
        optElemNum[static_cast<std::size_t>(i)] = button;
        connect(button, &QRadioButton::clicked, this, [this, i] { optElemNum_Click(i); });
        WatchFocusHelp(button, [this] { ShowStatusHelp(1601, fraElemNum->title().toStdString()); });
    }
    fraCoilModifier = frame("fraCoilModifier", "Coil Modifier",
                            TabPageRect(FramesLeft, 3420, FramesWidth, 555));
    m_modGroup = new QButtonGroup(this);
    for (int i = 0; i < CoilModifierButtons; ++i) {
        QRadioButton* button = option(fraCoilModifier, QStringLiteral("optCoilModifier%1").arg(i), m_modGroup, i);
        optCoilModifier[static_cast<std::size_t>(i)] = button;
        connect(button, &QRadioButton::clicked, this, [this, i] { optCoilModifier_Click(i); });
        WatchFocusHelp(button, [this] {
            const std::string key = SelectedElementKey();
            const bool pin = !key.empty() && (key[0] == 'C' || key[0] == 'T');
            ShowStatusHelp(pin ? 1801 : 1800, key);
        });
    }
    const TwipsBox first = CoilModifierPlace("K", 0);
    PlaceTwips(optCoilModifier[0], first.left, first.top, first.width, first.height);
    ldFunc = new LDFuncPanel(m_editor.document(), page, [this] { return SelectedElementKey(); });
    ldFunc->onPointerArrow = [this] {
        if (m_editor.mousePointer() != PointerArrow) {
            m_editor.setMousePointer(PointerArrow);
        }
    };
    // Button 0 of the type and number arrays is checked when the window opens.
    optElemType[0]->setChecked(true);
    optElemNum[0]->setChecked(true);
}

bool ElementPanels::eventFilter(QObject* watched, QEvent* event)
{
    // Over the panels the window's pointer is the arrow again (the picture sets the tool pointers).
    if (event->type() == QEvent::MouseMove && m_editor.mousePointer() != PointerArrow) {
        m_editor.setMousePointer(PointerArrow);
    }
    return QObject::eventFilter(watched, event);
}

// ---- Program-made checks ----

void ElementPanels::checkOnly(QButtonGroup* group, int index)
{
    QAbstractButton* button = group->button(index);
    if (button != nullptr) {
        button->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) {
        b->setChecked(false);
    }
    group->setExclusive(true);
}

int ElementPanels::checkedIndex(const QButtonGroup* group) const
{
    return group->checkedId();
}

// ---- LadderPanels ----

void ElementPanels::hideElementPanels(int part)
{
    LayoutElemTypeOptions(HideTypeFrames, part);
    LayoutCoilModifier("", part);
    FillElemSymbolCombo(part);
    ldFunc->LayoutLDFuncPanel("", PartNone);
}

void ElementPanels::showElement(const LadderPanelSelection& s)
{
    const int kind = s.part;
    if (kind != KindContact && kind != KindCoil) {
        hideElementPanels(kind);
        return;
    }
    LayoutElemTypeOptions(ElemTypeIndex(s.letter, kind), kind);
    LayoutCoilModifier(s.letter, kind);
    checkOnly(m_typeGroup, ElemTypeIndex(s.letter, kind));
    checkOnly(m_numGroup, s.numberIndex >= 0 && s.numberIndex < ElemNumButtons ? s.numberIndex : -1);
    if (kind == KindCoil) {
        checkOnly(m_modGroup, s.modifierButton);
    }
    FillElemSymbolCombo(kind);
    ShowElemInfo(s.col, s.rung, kind);
    elementChanged();
}

// ---- Type and number panels ----

void ElementPanels::LayoutElemTypeOptions(int TypeIndex, int Kind)
{
    if (TypeIndex == HideTypeFrames) {
        fraElemType->hide();
        labelNumberButtons(HideTypeFrames, Kind);
        return;
    }
    if (std::make_pair(TypeIndex, Kind) == m_lastTypePanel) {
        fraElemType->show();
        fraElemNum->show();
        return;
    }
    if (Kind == KindContact || Kind == KindCoil) {
        const int count = ElemTypeCount(Kind);
        for (int i = 0; i < ElemTypeButtons; ++i) {
            QRadioButton* button = optElemType[static_cast<std::size_t>(i)];
            if (i < count) {
                button->setText(QString::fromLatin1(ElemTypeCaption(i, Kind).c_str()));
            }
            button->setVisible(i < count);
        }
        fraElemType->setTitle(Kind == KindContact ? QStringLiteral("Contact Type") : QStringLiteral("Coil Type"));
        fraElemInfo->setTitle(Kind == KindContact ? QStringLiteral("Contact General Information")
                                                  : QStringLiteral("Coil General Information"));
        fraElemType->show();
        labelNumberButtons(TypeIndex, Kind);
    } else if (Kind == 0 || Kind == PartNone || Kind == PartWireLR) {
        fraElemType->hide();
    } else {
        return;
    }
    m_lastTypePanel = {TypeIndex, Kind};
}

void ElementPanels::labelNumberButtons(int typeIndex, int kind)
{
    if (typeIndex == HideTypeFrames) {
        fraElemNum->hide();
        return;
    }
    if (std::make_pair(typeIndex, kind) == m_lastNumberCaptions) {
        fraElemNum->show();
        return;
    }
    const int count = ElemNumberCount(typeIndex, kind);
    for (int j = 0; j < ElemNumButtons; ++j) {
        QRadioButton* button = optElemNum[static_cast<std::size_t>(j)];
        button->setText(QString::fromLatin1(ElemNumberCaption(typeIndex, kind, j).c_str()));
        button->setVisible(j < count);
        button->setEnabled(j < count && !ElemNumberDisabled(typeIndex, kind, j));
    }
    fraElemNum->setTitle(kind == KindContact ? QStringLiteral("Contact Number") : QStringLiteral("Coil Number"));
    layoutNumberButtons(ElemTypeLetter(typeIndex, kind));
    fraElemNum->show();
    m_lastNumberCaptions = {typeIndex, kind};
}

void ElementPanels::layoutNumberButtons(const std::string& letter)
{
    if (letter == m_lastNumberLayout || ElemNumberFrameHeight(letter) == 0) {
        return;
    }
    for (int j = 0; j < ElemNumButtons; ++j) {
        const TwipsBox box = ElemNumberPlace(letter, j);
        PlaceTwips(optElemNum[static_cast<std::size_t>(j)], box.left, box.top, box.width, box.height);
    }
    QRect frame = fraElemNum->geometry();
    frame.setHeight(Twips(ElemNumberFrameHeight(letter)));
    fraElemNum->setGeometry(frame);
    m_lastNumberLayout = letter;
}

std::string ElementPanels::checkNumberOption()
{
    const std::string number = m_editor.document().Elements(m_editor.CurrentCol, m_editor.CurrentRung, AttrNumber);
    if (!IsElemNumberText(number)) {
        return "";
    }
    const int index = std::stoi(number) - 1;
    if (index >= 0 && index < ElemNumButtons) {
        checkOnly(m_numGroup, index);
    }
    return number;
}

void ElementPanels::optElemType_Click(int Index)
{
    const int kind = m_editor.CellPart;
    if ((kind != KindContact && kind != KindCoil) || !ValidRung(m_editor.CurrentRung)) {
        return;
    }
    const std::string letter = ElemTypeLetter(Index, kind);
    if (letter.empty()) {
        return;
    }
    c3318m200& doc = m_editor.document();
    const int col = m_editor.CurrentCol;
    const int rung = m_editor.CurrentRung;
    const std::string number = checkNumberOption();
    if (!number.empty()) {
        const std::string kept = ClampElemNumber(letter, number);
        if (kept != number) {
            storeNumber(kept, kind);
        }
    }
    storeLetter(letter, kind);
    doc.SetElements(col, rung, AttrTypeName, ElemTypeCaption(Index, kind).substr(2));
    LayoutElemTypeOptions(Index, kind);
    checkOnly(m_typeGroup, Index);

    if (kind == KindCoil) {
        LayoutCoilModifier(letter, KindCoil);
        if (m_editor.tools().PressedElemButton() != 0) {
            storeModifier(letter, 0);
        } else if (m_editor.tools().PressedEditButton() == EditToolPointer) {
            storeModifier(letter, checkedIndex(m_modGroup));
        }
    } else {
        fraCoilModifier->hide();
    }
    drawLabel();
    elementChanged();
}

void ElementPanels::optElemNum_Click(int Index)
{
    const int kind = m_editor.CellPart;
    if ((kind != KindContact && kind != KindCoil) || !ValidRung(m_editor.CurrentRung)) {
        return;
    }
    storeNumber(std::to_string(Index + 1), kind);
    drawLabel();
    elementChanged();
}

void ElementPanels::elementChanged()
{
    // The special-function frame follows the element's type and number.
    const c3318m200& doc = m_editor.document();
    const std::string letter = doc.Elements(m_editor.CurrentCol, m_editor.CurrentRung, AttrLetter);
    ldFunc->LayoutLDFuncPanel(letter, m_editor.CellPart);
    if (ldFunc->shown()) {
        ldFunc->FillLDFuncPanel(letter, doc.Elements(m_editor.CurrentCol, m_editor.CurrentRung, AttrNumber));
    }
}

// ---- Stores of the current cell ----

void ElementPanels::storeLetter(const std::string& letter, int kind)
{
    c3318m200& doc = m_editor.document();
    const int col = m_editor.CurrentCol;
    const int rung = m_editor.CurrentRung;
    doc.SetElements(col, rung, AttrLetter, letter);
    doc.SetElements(col, rung, AttrLetterCode, EncodeElement(letter, doc.Elements(col, rung, AttrSymbol), kind));
}

void ElementPanels::storeNumber(const std::string& number, int kind)
{
    c3318m200& doc = m_editor.document();
    const int col = m_editor.CurrentCol;
    const int rung = m_editor.CurrentRung;
    checkOnly(m_numGroup, std::stoi(number) - 1);
    doc.SetElements(col, rung, AttrNumber, number);
    doc.SetElements(col, rung, AttrNumberCode, EncodeElement(number, doc.Elements(col, rung, AttrSymbol), kind));
}

void ElementPanels::storeCodes(int kind)
{
    c3318m200& doc = m_editor.document();
    const int col = m_editor.CurrentCol;
    const int rung = m_editor.CurrentRung;
    const std::string symbol = doc.Elements(col, rung, AttrSymbol);
    doc.SetElements(col, rung, AttrLetterCode, EncodeElement(doc.Elements(col, rung, AttrLetter), symbol, kind));
    const std::string number = doc.Elements(col, rung, AttrNumber);
    // A cell without a number keeps its number code (the encoder would give a lone high digit).
    if (IsElemNumberText(number)) {
        doc.SetElements(col, rung, AttrNumberCode, EncodeElement(number, symbol, kind));
    }
}

void ElementPanels::storeModifier(const std::string& letter, int buttonIndex)
{
    const int index = CoilModifierIndexFor(letter, buttonIndex);
    if (index < 0) {
        return;
    }
    checkOnly(m_modGroup, index);
    c3318m200& doc = m_editor.document();
    doc.SetElements(m_editor.CurrentCol, m_editor.CurrentRung, AttrWireCode, CoilModifierCode(index, letter));
    doc.SetElements(m_editor.CurrentCol, m_editor.CurrentRung, AttrWireName, CoilModifierLabel(letter, index));
}

void ElementPanels::drawLabel()
{
    const c3318m200& doc = m_editor.document();
    const int col = m_editor.CurrentCol;
    const int rung = m_editor.CurrentRung;
    const int part = col == CoilColumn ? PartCoil : PartContact;
    const std::string label = doc.Elements(col, rung, AttrLetter) + doc.Elements(col, rung, AttrNumber);
    const std::string code = part == PartCoil ? doc.Elements(col, rung, AttrWireCode) : std::string();
    const LadderDrawContext ctx = m_editor.drawContext();
    DrawElementLabel(ctx, *ctx.screen, m_editor.SnapXCalc(), m_editor.SnapYCalc(), label, code, part,
                     ctx.highlightColor);
    m_editor.pictureChanged();
}

// ---- Symbol and coil modifier ----

void ElementPanels::LayoutCoilModifier(const std::string& Letter, int Part)
{
    QRect numberFrame = fraElemNum->geometry();
    numberFrame.moveTop(Twips(NumberFrameTop - TabStripTwips));
    fraElemNum->setGeometry(numberFrame);

    const std::string caption = CoilModifierFrameCaption(Letter);
    if (!caption.empty()) {
        fraCoilModifier->setTitle(QString::fromLatin1(caption.c_str()));
        for (int i = 0; i < CoilModifierButtons; ++i) {
            QRadioButton* button = optCoilModifier[static_cast<std::size_t>(i)];
            const std::string text = CoilModifierCaption(Letter, i);
            if (text.empty()) {
                button->hide();
                continue;
            }
            const TwipsBox box = CoilModifierPlace(Letter, i);
            PlaceTwips(button, box.left, box.top, box.width, box.height);
            button->setText(QString::fromLatin1(text.c_str()));
            button->setProperty("Tag", QString::fromLatin1(CoilModifierTag(Letter, i).c_str()));
            button->show();
        }
    }
    if (Part == PartCoil) {
        const int top = CoilModifierFrameTop(Letter);
        if (top != 0) {
            fraCoilModifier->setGeometry(TabPageRect(FramesLeft, top, FramesWidth, 555));
            fraCoilModifier->show();
        }
    } else if (Part == PartJunction || Part == PartContact || Part == PartNone || Part == PartWireLR) {
        fraCoilModifier->hide();
    }
}

void ElementPanels::FillElemSymbolCombo(int Part)
{
    cboElemSym->clear();
    if (Part == PartContact) {
        cboElemSym->addItem(QStringLiteral("Contact NO"));
        cboElemSym->addItem(QStringLiteral("Contact NC"));
        cboElemSym->setCurrentIndex(-1);
        fraElemInfo->show();
    } else if (Part == PartCoil) {
        cboElemSym->addItem(QStringLiteral("Coil NO"));
        cboElemSym->setCurrentIndex(-1);
        fraElemInfo->show();
    } else if (Part == PartJunction || Part == PartNone || Part == PartWireLR) {
        fraElemInfo->hide();
    }
}

void ElementPanels::ShowElemInfo(int Col, int Rung, int Part)
{
    if (Part == PartJunction || Part == PartNone || Part == PartWireLR) {
        fraElemInfo->hide();
        return;
    }
    // The view must not outlive the text it looks into: keep the stored symbol alive.
    const std::string stored = m_editor.document().Elements(Col, Rung, AttrSymbol);
    const std::string_view key = CanonicalSymbol(stored);
    int entry = -1;
    if (Part == PartContact) {
        entry = key == SymContactNO ? 0 : key == SymContactNC ? 1 : -1;
    } else if (Part == PartCoil) {
        entry = key == SymCoilNO ? 0 : -1;
    }
    if (entry >= 0) {
        cboElemSym->setCurrentIndex(entry);
        cboElemSym_Click();
    }
}

void ElementPanels::cboElemSym_Click()
{
    c3318m200& doc = m_editor.document();
    const int col = m_editor.CurrentCol;
    const int rung = m_editor.CurrentRung;
    const int part = m_editor.CellPart;
    if (!ValidRung(rung) || col < 1 || col > CoilColumn) {
        return;
    }
    checkOnly(m_typeGroup, ElemTypeIndex(doc.Elements(col, rung, AttrLetter), part));
    checkNumberOption();
    const LadderDrawContext ctx = m_editor.drawContext();
    const int x = m_editor.SnapXCalc();
    const int y = m_editor.SnapYCalc();
    const int entry = cboElemSym->currentIndex();
    if (part == PartContact) {
        if (entry == 0 || entry == 1) {
            doc.SetElements(col, rung, AttrSymbol, std::string(entry == 0 ? SymContactNO : SymContactNC));
            if (entry == 0) {
                DrawContactNO(ctx, *ctx.screen, x, y, PartContact, ctx.highlightColor);
            } else {
                DrawContactNC(ctx, *ctx.screen, x, y, PartContact, ctx.highlightColor);
            }
        }
        cboElemSym->setEnabled(true);
        lblElemSym->setEnabled(true);
    } else if (part == PartCoil) {
        if (entry == 0) {
            doc.SetElements(col, rung, AttrSymbol, std::string(SymCoilNO));
            DrawCoil(ctx, *ctx.screen, x, y, PartCoil, ctx.highlightColor);
        }
        cboElemSym->setEnabled(false);
        lblElemSym->setEnabled(false);
    } else {
        return;
    }
    storeCodes(part);
    drawLabel();
}

void ElementPanels::optCoilModifier_Click(int Index)
{
    if (m_editor.CellPart != PartCoil || !ValidRung(m_editor.CurrentRung)) {
        return;
    }
    const std::string letter = ElemTypeLetter(checkedIndex(m_typeGroup), PartCoil);
    if (letter.empty()) {
        return;
    }
    storeModifier(letter, Index);
    drawLabel();
}

std::string ElementPanels::SelectedElementKey() const
{
    const int type = checkedIndex(m_typeGroup);
    const int number = checkedIndex(m_numGroup);
    if (number < 0) {
        return "";
    }
    const QString caption = type >= 0 ? optElemType[static_cast<std::size_t>(type)]->text() : QString();
    return ElementKey(caption.left(1).toStdString(), number + 1);
}

} // namespace km391
