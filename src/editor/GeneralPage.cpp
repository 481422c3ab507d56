#include "editor/GeneralPage.h"

#include "base/MlString.h"
#include "base/Numbers.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "base/Version.h"
#include "document/c3318m200.h"
#include "platform/Ansi.h"
#include "widgets/FlexGrid.h"
#include "platform/Settings.h"
#include "widgets/EntryField.h"
#include "widgets/Globals.h"
#include "widgets/ListIndex.h"
#include "widgets/StatusHelp.h"
#include "widgets/Twips.h"
#include "widgets/WaitCursor.h"
#include "serial/modComm.h"
#include "widgets/FocusHelp.h"
#include "widgets/OptionPainting.h"
#include "platform/ProgramColor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace km391 {
namespace {

const char* const kKeyCaptions[GeneralPage::KeyPositions] = {
    "Parameter Set", "Main Counter", "    Totalizer", "Batch Counter", "Out 1 (K1) Form C ",
    "Out 2 (K2) Form C ", "Out 3 (K3) Form C ", "Out 4 (K4) Form A ", "Out 5 (K5) Form A ",
    "Out 6 (K6) Transistor ", "Out 7 (K7) Transistor ", "Out 8 (K8) 4-20mA", "Out 9 (K9) 0-10V"};

// The characters a key combo stores, by list index, for combo index (0-12).
std::vector<std::string> keyChoices(int index)
{
    if (index == 0)
        return {"-", "I"};
    if (index <= 3)
        return {"-", "R"};
    return {"-", "U", "L"};
}

const char* const kBaudTexts[] = {"19200", "9600", "4800", "2400", "1200"};

const char* const kDefaultsCaptions[GeneralPage::DefaultButtons] = {
    "All", "HSC Main Cnt", "HSC Presets", "HSC Tot./Bat.", "HSC Rate", "HSC Out. Mode", "HSC Inputs", "Run Msg's",
    "HSC Para. Sets", "Ladder Diagram", "General", "Summary Info", "All HSC Config.", "All Msg's", "LD Msg's"};

// "None", "1", "1 to 2" ... "1 to last".
QStringList retainEntries(int last)
{
    QStringList entries{QStringLiteral("None"), QStringLiteral("1")};
    for (int n = 2; n <= last; ++n)
        entries << QStringLiteral("1 to %1").arg(n);
    return entries;
}

// Compact frames: small margins and spacing in the frame and every frame inside it, lists, boxes and
// buttons of the unit's other dialogs' height.
void compactFrame(QGroupBox* frame)
{
    for (QLayout* layout : frame->findChildren<QLayout*>()) {
        const bool framesWidget = layout->parentWidget() && layout->parentWidget()->layout() == layout;
        layout->setContentsMargins(framesWidget ? QMargins(3, 0, 3, 1) : QMargins());
        layout->setSpacing(1);
    }
    for (QWidget* control : frame->findChildren<QWidget*>())
        if (qobject_cast<QComboBox*>(control) || qobject_cast<QPushButton*>(control) || qobject_cast<QLineEdit*>(control))
            control->setFixedHeight(Twips(300));
}

} // namespace

GeneralPage::GeneralPage(c3318m200& document, TabHost host, QWidget* parent)
    : DocumentPage(document, std::move(host), parent)
{
    setObjectName(QStringLiteral("GeneralPage"));
    m_seams.setCommPort = SetCommPort;
    buildControls();
    LayoutKeysGrid();
    connectHandlers();
}

GeneralPage::~GeneralPage() = default;

void GeneralPage::call(const std::function<void()>& seam)
{
    if (seam)
        seam();
}

// ---- Building ----

void GeneralPage::buildControls()
{
    buildPowerFrame();
    buildPgmKeyFrame();
    buildCommFrame();
    buildDefaultsFrame();
    buildKeysFrame();

    auto* left = new QVBoxLayout;
    left->addWidget(fraPowerUpDown);
    left->addWidget(fraPgmKey);
    left->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(fraComm, 0, Qt::AlignTop);
    top->addStretch(1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(fraKeys);
    page->addWidget(fraDefaults);
    page->addStretch(1);
    page->setContentsMargins(1, 1, 1, 1);
    page->setSpacing(1);
    top->setSpacing(1);
    left->setSpacing(1);
    for (QLayout* layout : {static_cast<QLayout*>(top), static_cast<QLayout*>(left)})
        layout->setContentsMargins(0, 0, 0, 0);
}

void GeneralPage::buildPowerFrame()
{
    // Power Up/Down, with the retention frame.
    fraPowerUpDown = new QGroupBox(QStringLiteral("Power Up/Down"), this);
    fraPowerUpDown->setObjectName(QStringLiteral("fraPowerUpDown"));
    auto* powerLayout = new QGridLayout(fraPowerUpDown);
    cboPowerUp = MakeDropDownList(fraPowerUpDown, QStringLiteral("cboPowerUp"), {"Run Disabled", "Run Enabled"});
    powerLayout->addWidget(new QLabel(QStringLiteral("Power-Up:"), fraPowerUpDown), 0, 0, Qt::AlignRight);
    powerLayout->addWidget(cboPowerUp, 0, 1, Qt::AlignLeft);
    fraRetain = new QGroupBox(QStringLiteral("Power-Down Ladder Logic Retention"), fraPowerUpDown);
    fraRetain->setObjectName(QStringLiteral("fraRetain"));
    auto* retainLayout = new QGridLayout(fraRetain);
    const char* retainCaptions[] = {"Counters:", "Timers:", "Memory:", "Display:"};
    for (int i = 0; i < 4; ++i) {
        lblRetain[i] = new QLabel(QString::fromLatin1(retainCaptions[i]), fraRetain);
        lblRetain[i]->setObjectName(QStringLiteral("lblRetain%1").arg(i));
        cboRetain[i] =
            MakeDropDownList(fraRetain, QStringLiteral("cboRetain%1").arg(i), retainEntries(i < 2 ? 8 : 16));
        retainLayout->addWidget(lblRetain[i], i / 2, (i % 2) * 2, Qt::AlignRight);
        retainLayout->addWidget(cboRetain[i], i / 2, (i % 2) * 2 + 1);
    }
    powerLayout->addWidget(fraRetain, 1, 0, 1, 2);
    compactFrame(fraPowerUpDown);
}

void GeneralPage::buildPgmKeyFrame()
{
    fraPgmKey = new QGroupBox(QStringLiteral("Program Key"), this);
    fraPgmKey->setObjectName(QStringLiteral("fraPgmKey"));
    auto* keyLayout = new QGridLayout(fraPgmKey);
    cboPgmKey = MakeDropDownList(fraPgmKey, QStringLiteral("cboPgmKey"), {"Key Disabled", "Key Enabled"});
    lblPassword = new QLabel(QStringLiteral("Password:"), fraPgmKey);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    txtPassword = new QLineEdit(fraPgmKey);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setAlignment(Qt::AlignCenter);
    txtPassword->setMaxLength(6);
    txtPassword->setFixedWidth(Twips(1200));
    keyLayout->addWidget(new QLabel(QStringLiteral("Program Key:"), fraPgmKey), 0, 0, Qt::AlignRight);
    keyLayout->addWidget(cboPgmKey, 0, 1, Qt::AlignLeft);
    keyLayout->addWidget(lblPassword, 1, 0, Qt::AlignRight);
    keyLayout->addWidget(txtPassword, 1, 1, Qt::AlignLeft);
    compactFrame(fraPgmKey);
}

void GeneralPage::buildCommFrame()
{
    // Comm Settings: the two RS-232 frames one above the other, RS-485 beside them.
    fraComm = new QGroupBox(QStringLiteral("Comm Settings: RS-232 and RS-485"), this);
    fraComm->setObjectName(QStringLiteral("fraComm"));
    auto* commLayout = new QGridLayout(fraComm);
    lblCommPort = new QLabel(fraComm);
    lblCommPort->setObjectName(QStringLiteral("lblCommPort"));
    commLayout->addWidget(lblCommPort, 0, 0, 1, 2);
    auto* fraRS232Pgm = new QGroupBox(QStringLiteral("RS-232 Programming/Printing"), fraComm);
    auto* fraRS232Prn = new QGroupBox(QStringLiteral("RS-232 Printing Only"), fraComm);
    auto* fraRS485 = new QGroupBox(QStringLiteral("RS-485"), fraComm);
    cboRS232[0] = MakeDropDownList(fraRS232Pgm, QStringLiteral("cboRS2320"), {"19200", "9600", "4800", "2400", "1200"});
    cboRS232[1] = MakeDropDownList(fraRS232Pgm, QStringLiteral("cboRS2321"), {"Even", "Odd", "None"});
    cboRS232[2] = MakeDropDownList(fraRS232Prn, QStringLiteral("cboRS2322"), {"None", "DTR/Busy", "XON/XOFF"});
    cboRS232[3] = MakeDropDownList(fraRS232Prn, QStringLiteral("cboRS2323"), {"CR", "CR-LF"});
    cboRS485[0] = MakeDropDownList(fraRS485, QStringLiteral("cboRS4850"), {"19200", "9600", "4800", "2400", "1200"});
    cboRS485[1] = MakeDropDownList(fraRS485, QStringLiteral("cboRS4851"), {"Even", "Odd", "None"});
    cboRS485[2] = MakeDropDownList(fraRS485, QStringLiteral("cboRS4852"), {"None", "RTC Only", "All Editable"});
    txtRTUAddr = new QLineEdit(fraRS485);
    txtRTUAddr->setObjectName(QStringLiteral("txtRTUAddr"));
    txtRTUAddr->setAlignment(Qt::AlignCenter);
    txtRTUAddr->setMaxLength(6);
    txtRTUAddr->setFixedWidth(Twips(900));
    auto addRow = [](QGroupBox* frame, QGridLayout* layout, int row, const char* caption, QWidget* field) {
        layout->addWidget(new QLabel(QString::fromLatin1(caption), frame), row, 0, Qt::AlignRight);
        layout->addWidget(field, row, 1, Qt::AlignLeft);
    };
    auto* pgmLayout = new QGridLayout(fraRS232Pgm);
    addRow(fraRS232Pgm, pgmLayout, 0, "Baud:", cboRS232[0]);
    addRow(fraRS232Pgm, pgmLayout, 1, "Parity:", cboRS232[1]);
    auto* prnLayout = new QGridLayout(fraRS232Prn);
    addRow(fraRS232Prn, prnLayout, 0, "Handshaking:", cboRS232[2]);
    addRow(fraRS232Prn, prnLayout, 1, "Terminating Character:", cboRS232[3]);
    auto* rs485Layout = new QGridLayout(fraRS485);
    addRow(fraRS485, rs485Layout, 0, "Baud:", cboRS485[0]);
    addRow(fraRS485, rs485Layout, 1, "Parity:", cboRS485[1]);
    addRow(fraRS485, rs485Layout, 2, "Modbus RTU Addr.:", txtRTUAddr);
    addRow(fraRS485, rs485Layout, 3, "Modbus Reg. Edit:", cboRS485[2]);
    rs485Layout->setRowStretch(4, 1);
    commLayout->addWidget(fraRS232Pgm, 1, 0);
    commLayout->addWidget(fraRS232Prn, 2, 0);
    commLayout->addWidget(fraRS485, 1, 1, 2, 1);
    compactFrame(fraComm);
}

void GeneralPage::buildDefaultsFrame()
{
    // Default Configuration Program: two rows of buttons.
    fraDefaults = new QGroupBox(QStringLiteral("Default Configuration Program"), this);
    fraDefaults->setObjectName(QStringLiteral("fraDefaults"));
    auto* defaultsLayout = new QGridLayout(fraDefaults);
    for (int i = 0; i < DefaultButtons; ++i) {
        cmdDefaults[i] = new QPushButton(QString::fromLatin1(kDefaultsCaptions[i]), fraDefaults);
        cmdDefaults[i]->setObjectName(QStringLiteral("cmdDefaults%1").arg(i));
        defaultsLayout->addWidget(cmdDefaults[i], i / 8, i % 8);
    }
    compactFrame(fraDefaults);
}

void GeneralPage::buildKeysFrame()
{
    // Reset/Run Keys. The 13 lists in two rows, each wide enough for its longest entry; the grid
    // below has the columns of the unit's display.
    fraKeys = new QGroupBox(QStringLiteral("Reset/Run Keys"), this);
    fraKeys->setObjectName(QStringLiteral("fraKeys"));
    auto* keysLayout = new QVBoxLayout(fraKeys);
    auto* fraModify = new QGroupBox(QStringLiteral("Modify Reset/Run Keys"), fraKeys);
    auto* modifyLayout = new QGridLayout(fraModify);
    optKeys[0] = new QRadioButton(QStringLiteral("Reset Key"), fraModify);
    optKeys[1] = new QRadioButton(QStringLiteral("Run Key"), fraModify);
    optKeys[0]->setChecked(true);
    auto* keyChoice = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        optKeys[i]->setObjectName(QStringLiteral("optKeys%1").arg(i));
        keyChoice->addWidget(optKeys[i], 0, Qt::AlignLeft);
    }
    modifyLayout->addLayout(keyChoice, 0, 0, 2, 1);
    // The lists in two rows: the counters and the first three outputs, then the other six outputs.
    constexpr int FirstRow = 7;
    QHBoxLayout* rows[2] = {new QHBoxLayout, new QHBoxLayout};
    for (int i = 0; i < KeyPositions; ++i) {
        lblIn[i] = new QLabel(QString::fromLatin1(kKeyCaptions[i]).trimmed(), fraModify);
        lblIn[i]->setObjectName(QStringLiteral("lblIn%1").arg(i));
        lblIn[i]->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        const QString name = QStringLiteral("cboKeys%1").arg(i);
        if (i == 0)
            cboKeys[i] = MakeDropDownList(fraModify, name, {"- NA", "I Increm"});
        else if (i <= 3)
            cboKeys[i] = MakeDropDownList(fraModify, name, {"- NA", "R Rst"});
        else
            cboKeys[i] = MakeDropDownList(fraModify, name, {"- NA", "U Unlatch", "L Latch"});
        auto* cell = new QVBoxLayout;
        cell->addWidget(lblIn[i]);
        cell->addWidget(cboKeys[i]);
        rows[i < FirstRow ? 0 : 1]->addLayout(cell);
    }
    auto* fraCurrent = new QGroupBox(QStringLiteral("Current Reset/Run Key Settings"), fraKeys);
    auto* currentLayout = new QVBoxLayout(fraCurrent);
    grdKeys = NewTableGrid(3, 14, 1, 1, fraCurrent);
    grdKeys->setObjectName(QStringLiteral("grdKeys"));
    grdKeys->setFocusPolicy(Qt::ClickFocus);  // not among the tab's Tab-key stops
    grdKeys->setActsOnClick(true);
    chkDeviceDisplay = new QCheckBox(QStringLiteral("Device Display Format"), fraModify);
    chkDeviceDisplay->setObjectName(QStringLiteral("chkDeviceDisplay"));
    keyChoice->addStretch(1);
    keyChoice->addWidget(chkDeviceDisplay, 0, Qt::AlignLeft);
    rows[0]->addStretch(1);
    rows[1]->addStretch(1);
    modifyLayout->addLayout(rows[0], 0, 1);
    modifyLayout->addLayout(rows[1], 1, 1);
    currentLayout->addWidget(grdKeys, 0, Qt::AlignLeft);
    keysLayout->addWidget(fraModify);
    keysLayout->addWidget(fraCurrent);
    compactFrame(fraKeys);
    for (QHBoxLayout* row : rows)
        row->setSpacing(3);
    // The key grid is as wide as the tab allows: no side margins around it.
    keysLayout->setContentsMargins(0, 0, 0, 1);
    currentLayout->setContentsMargins(0, 0, 0, 1);
}

void GeneralPage::connectHandlers()
{
    for (int i = 0; i < 2; ++i)
        connect(optKeys[i], &QRadioButton::clicked, this, [this, i] { optKeys_Click(i); });
    for (int i = 0; i < KeyPositions; ++i)
        connect(cboKeys[i], &QComboBox::currentIndexChanged, this, [this, i] { cboKeys_Click(i); });
    connect(chkDeviceDisplay, &QCheckBox::clicked, this, [this] { chkDeviceDisplay_Click(); });
    connect(cboPowerUp, &QComboBox::currentIndexChanged, this, [this] { cboPowerUp_Click(); });
    for (int i = 0; i < 4; ++i)
        connect(cboRetain[i], &QComboBox::currentIndexChanged, this, [this, i] { cboRetain_Click(i); });
    connect(cboPgmKey, &QComboBox::currentIndexChanged, this, [this] { cboPgmKey_Click(); });
    for (int i = 0; i < 4; ++i)
        connect(cboRS232[i], &QComboBox::currentIndexChanged, this, [this, i] { cboRS232_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(cboRS485[i], &QComboBox::currentIndexChanged, this, [this, i] { cboRS485_Click(i); });
    for (int i = 0; i < DefaultButtons; ++i)
        connect(cmdDefaults[i], &QPushButton::clicked, this, [this, i] { cmdDefaults_Click(i); });

    // The entry fields: six digits of password, a three-digit RTU address up to 247. Both select their
    // text by the entry fields' rule: whole as the focus comes, and after Enter has accepted the entry.
    new EntryField(txtPassword, NumberRule{"000000", "{Password", "000000", "999999"},
                   [this](const std::string& text) {
                       if (text != document().Password)
                           document().Password = text;
                   });
    new EntryField(txtRTUAddr, NumberRule{"000", GetText(1201, "Modbus RTU Address"), "000", "247"},
                   [this](const std::string& text) { document().RS485RTUAddr = text; });

    // Status-line help.
    auto clear = [] { ShowStatusHelp(0); };
    WatchFocus(cboPgmKey, [] { ShowStatusHelp(701); }, clear);
    WatchFocus(txtPassword, [] { ShowStatusHelp(702); }, clear);
    for (int i = 0; i < 4; ++i)
        WatchFocus(cboRetain[i], [this, i] {
            ShowStatusHelp(703, ToAnsi(lblRetain[i]->text().section(QChar(':'), 0, 0)));
        }, clear);
    WatchFocus(cboPowerUp, [] { ShowStatusHelp(704); }, clear);
    for (int i = 0; i < 2; ++i)
        WatchFocus(optKeys[i], [] { ShowStatusHelp(716); }, clear);
    for (int i = 0; i < KeyPositions; ++i)
        WatchFocus(cboKeys[i], [this, i] {
            const std::string keyName = SelectedKey() == 0 ? GetText(82, "Reset Key") : GetText(83, "Run Key");
            if (i < 4)
                ShowStatusHelp(707 + i, keyName);
            else
                ShowStatusHelp(711, std::to_string(i - 3) + keyName);
        }, clear);
    WatchFocus(chkDeviceDisplay, [] { ShowStatusHelp(5002); }, clear);
    for (int i = 0; i < DefaultButtons; ++i)
        WatchFocus(cmdDefaults[i], [this, i] { ShowStatusHelp(717, ToAnsi(cmdDefaults[i]->text())); }, clear);
    for (QComboBox* combo : cboRS232)
        WatchFocus(combo, clear, clear);
    for (QComboBox* combo : cboRS485)
        WatchFocus(combo, clear, clear);
    WatchFocus(txtRTUAddr, clear, clear);
}

// ---- Reset and Run keys ----

void GeneralPage::LayoutKeysGrid()
{
    // Columns 1-4 are a little wider than on the unit's own display, so the wrapped headings fit.
    const int widths[14] = {650, 900, 720, 720, 720, 775, 775, 775, 775, 775, 775, 775, 775, 775};
    QStringList headings{QString::fromStdString(GetText(1250, "Key")),
                         QString::fromStdString(GetText(1904, "Parameter Set")),
                         QString::fromStdString(GetText(1905, "Main Counter")),
                         QString::fromStdString(GetText(1906, "Totalizer")),
                         QString::fromStdString(GetText(1907, "Batch Counter"))};
    for (int n = 1; n <= 9; ++n)
        headings << QString::fromStdString(GetText(1251, "Out ") + std::to_string(n) + GetText(1252, "  (K") +
                                           std::to_string(n) + ")");
    for (int col = 0; col < 14; ++col) {
        grdKeys->setColWidthTwips(col, widths[col]);
        grdKeys->setCellText(0, col, headings[col]);
    }
    grdKeys->setText(1, 0, GetText(1204, "Reset"));
    grdKeys->setText(2, 0, GetText(1035, "Run"));
    grdKeys->setRowHeightTwips(0, 500);
    const int rowHeight = grdKeys->fontMetrics().height() + 4;
    grdKeys->setRowHeight(1, rowHeight);
    grdKeys->setRowHeight(2, rowHeight);
    grdKeys->setFixedSize(grdKeys->columnsWidth() + 2 * grdKeys->frameWidth(),
                          grdKeys->rowsHeight() + 2 * grdKeys->frameWidth());
}

void GeneralPage::FillKeysGrid()
{
    const c3318m200& d = document();
    for (int c = 1; c <= KeyPositions; ++c) {
        grdKeys->setText(1, c, Mid(d.ResetKeyAction, c, 1));
        grdKeys->setText(2, c, Mid(d.RunKeyAction, c, 1));
    }
}

std::string GeneralPage::KeyCellText(const std::string& Text, int Col) const
{
    if (chkDeviceDisplay->isChecked()) {
        if (Col == 1 && Text == "Increm")
            return "I";
        if (Col >= 2 && Col <= 4 && Text == "Reset")
            return "R";
        if (Col >= 5 && Col <= 13) {
            if (Text == "Unlatch")
                return "U";
            if (Text == "Latch")
                return "L";
        }
    } else {
        if (Col == 1 && Text == "I")
            return "Increm";
        if (Col >= 2 && Col <= 4 && Text == "R")
            return "Reset";
        if (Col >= 5 && Col <= 13) {
            if (Text == "U")
                return "Unlatch";
            if (Text == "L")
                return "Latch";
        }
    }
    return Text;
}

void GeneralPage::ShowKeyCombos(int Row)
{
    if (Row < 1 || Row > 2)
        return;
    for (int c = 1; c <= KeyPositions; ++c) {
        const std::string text = grdKeys->text(Row, c);
        int index = -1;
        if (text == "-")
            index = 0;
        else if (c == 1 && (text == "I" || text == "Increm"))
            index = 1;
        else if (c >= 2 && c <= 4 && (text == "R" || text == "Reset"))
            index = 1;
        else if (c >= 5 && (text == "U" || text == "Unlatch"))
            index = 1;
        else if (c >= 5 && (text == "L" || text == "Latch"))
            index = 2;
        if (index >= 0)
            cboKeys[c - 1]->setCurrentIndex(index);
    }
}

void GeneralPage::StoreKeyRow(int Row)
{
    c3318m200& d = document();
    if (Row < 1 || Row > 2)
        return;
    std::string action;
    for (int c = 1; c <= KeyPositions; ++c) {
        const std::string cell = grdKeys->text(Row, c);
        if (cell.empty()) {
            // A position a short (damaged) string did not have: "no action", so every character
            // stays at its own position.
            action += "-";
        } else if (chkDeviceDisplay->isChecked()) {
            action += cell;
        } else if (c == 1 && cell == "Increm") {
            action += "I";
        } else if (c >= 2 && c <= 4 && cell == "Reset") {
            action += "R";
        } else if (c >= 5 && cell == "Unlatch") {
            action += "U";
        } else if (c >= 5 && cell == "Latch") {
            action += "L";
        } else {
            action += cell;
        }
    }
    (Row == 1 ? d.ResetKeyAction : d.RunKeyAction) = action;
}

int GeneralPage::SelectedKey() const
{
    return optKeys[1]->isChecked() ? 1 : 0;
}

void GeneralPage::RefreshHighlight()
{
    const int key = SelectedKey();
    if (optKeys[key]->palette().color(QPalette::WindowText) != ColorFromRGB(HighlightColor))
        optKeys_Click(key);
}

void GeneralPage::optKeys_Click(int Index)
{
    if (Index < 0 || Index > 1)
        return;
    WaitCursor wait;
    const QColor windowText = palette().color(QPalette::WindowText);
    const QColor highlight = ColorFromRGB(HighlightColor);
    PaintOptionButton(optKeys[HighlightedKey], false);
    PaintOptionButton(optKeys[Index], true);

    ShowKeyCombos(Index + 1);

    auto paintRow = [&](int row, const QColor& color, bool bold) {
        for (int col = 0; col <= KeyPositions; ++col) {
            grdKeys->setCellForeColor(row, col, color);
            grdKeys->setCellFontBold(row, col, bold);
        }
    };
    paintRow(HighlightedKey + 1, windowText, false);
    paintRow(Index + 1, highlight, true);
    HighlightedKey = Index;
}

void GeneralPage::cboKeys_Click(int Index)
{
    if (!storesAllowed() || Index < 0 || Index >= KeyPositions)
        return;
    const int listIndex = cboKeys[Index]->currentIndex();
    const std::vector<std::string> choices = keyChoices(Index);
    if (listIndex < 0 || listIndex >= static_cast<int>(choices.size()))
        return;
    const int row = SelectedKey() + 1;
    const int col = Index + 1;
    grdKeys->setText(row, col, KeyCellText(choices[listIndex], col));
    StoreKeyRow(row);
}

void GeneralPage::chkDeviceDisplay_Click()
{
    WaitCursor wait;
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= KeyPositions; ++col)
            grdKeys->setText(row, col, KeyCellText(grdKeys->text(row, col), col));
    SaveSetting(SettingsApp, "DisplayFormat", "General", chkDeviceDisplay->isChecked() ? "1" : "0");
}

// ---- Power-up, retention, program key, communication ----

void GeneralPage::cboPowerUp_Click()
{
    c3318m200& d = document();
    if (!storesAllowed() || cboPowerUp->currentIndex() < 0)
        return;
    c3318m200::StoreByte(d.PowerUp, cboPowerUp->currentIndex());
}

void GeneralPage::cboRetain_Click(int Index)
{
    c3318m200& d = document();
    if (!storesAllowed() || Index < 0 || Index > 3 || cboRetain[Index]->currentIndex() < 0)
        return;
    std::uint8_t* members[] = {&d.RetainLLCnt, &d.RetainLLTimer, &d.RetainLLMemory, &d.RetainLLDisplay};
    c3318m200::StoreByte(*members[Index], cboRetain[Index]->currentIndex());
}

void GeneralPage::cboPgmKey_Click()
{
    c3318m200& d = document();
    if (!storesAllowed() || cboPgmKey->currentIndex() < 0)
        return;
    const bool enabled = cboPgmKey->currentIndex() == 1;
    lblPassword->setEnabled(enabled);
    txtPassword->setEnabled(enabled);
    c3318m200::StoreByte(d.PgmKeyEnab, cboPgmKey->currentIndex());
}

void GeneralPage::cboRS232_Click(int Index)
{
    c3318m200& d = document();
    if (!storesAllowed() || Index < 0 || Index > 3)
        return;
    const int listIndex = cboRS232[Index]->currentIndex();
    if (listIndex < 0)
        return;
    switch (Index) {
    case 0:
        c3318m200::StoreByte(d.RS232Baud, listIndex);
        PcBaud = kBaudTexts[listIndex];
        storePcCommSettings();
        break;
    case 1:
        c3318m200::StoreByte(d.RS232Parity, listIndex);
        PcParity = listIndex == 0 ? "E" : listIndex == 1 ? "O" : "N";
        PcDataLen = listIndex == 2 ? "8" : "7";
        storePcCommSettings();
        break;
    case 2:
        c3318m200::StoreByte(d.RS232Handshake, listIndex);
        break;
    default:
        c3318m200::StoreByte(d.RS232TermChar, listIndex);
        break;
    }
}

void GeneralPage::storePcCommSettings()
{
    const std::string app = GetText(1840, SettingsApp);
    const std::string section = GetText(1157, "CommSetup");
    SaveSetting(app, section, GetText(1158, "Baud"), PcBaud);
    SaveSetting(app, section, "Parity", PcParity);
    SaveSetting(app, section, "DataLen", PcDataLen);
    if (m_seams.setCommPort)
        m_seams.setCommPort(PcPort, PcSettingsText());
}

void GeneralPage::cboRS485_Click(int Index)
{
    c3318m200& d = document();
    if (!storesAllowed() || Index < 0 || Index > 2 || cboRS485[Index]->currentIndex() < 0)
        return;
    std::uint8_t* members[] = {&d.RS485Baud, &d.RS485Parity, &d.RS485RTUWrite};
    c3318m200::StoreByte(*members[Index], cboRS485[Index]->currentIndex());
}

// ---- Filling and defaults ----

void GeneralPage::LoadGeneral()
{
    const c3318m200& d = document();
    // 1. The display form, as the user left it.
    {
        const QSignalBlocker block(chkDeviceDisplay);
        double stored = 0;
        try {
            stored = Val(GetSetting(SettingsApp, "DisplayFormat", "General", "0"));
        } catch (const RuntimeError&) {
            stored = 0;
        }
        chkDeviceDisplay->setChecked(stored == 1);
    }

    // 2-3. Program key, password, View key, power-up, retention.
    ShowListIndex(cboPgmKey, d.PgmKeyEnab);
    txtPassword->setText(FromAnsi(d.Password));
    if (m_seams.setViewKey)
        m_seams.setViewKey(d.ViewKeyScroll);
    ShowListIndex(cboPowerUp, d.PowerUp);
    ShowListIndex(cboRetain[0], d.RetainLLCnt);
    ShowListIndex(cboRetain[1], d.RetainLLTimer);
    ShowListIndex(cboRetain[2], d.RetainLLMemory);
    ShowListIndex(cboRetain[3], d.RetainLLDisplay);
    const bool keyEnabled = cboPgmKey->currentIndex() == 1;
    lblPassword->setEnabled(keyEnabled);
    txtPassword->setEnabled(keyEnabled);

    // 4. The keys.
    LayoutKeysGrid();
    FillKeysGrid();
    optKeys[0]->setChecked(true);
    ShowKeyCombos(1);
    optKeys_Click(0);
    chkDeviceDisplay_Click();

    // 5-6. Communication.
    lblCommPort->setText(FromAnsi(GetText(1248, "Port: ") + PcPort + GetText(1249, "  (From Comm Setup)")));
    ShowListIndex(cboRS232[0], d.RS232Baud);
    ShowListIndex(cboRS232[1], d.RS232Parity);
    ShowListIndex(cboRS232[2], d.RS232Handshake);
    ShowListIndex(cboRS232[3], d.RS232TermChar);
    ShowListIndex(cboRS485[0], d.RS485Baud);
    ShowListIndex(cboRS485[1], d.RS485Parity);
    txtRTUAddr->setText(FromAnsi(d.RS485RTUAddr));
    ShowListIndex(cboRS485[2], d.RS485RTUWrite);
}

void GeneralPage::cmdDefaults_Click(int Index)
{
    c3318m200& d = document();
    if (Index < 0 || Index >= DefaultButtons)
        return;
    auto messagesAndScreens = [this] {
        call(m_seams.loadMessages);
        call(m_seams.refreshScreens);
    };
    switch (Index) {
    case 0:
        d.DefaultAll();
        call(m_seams.loadMessages);
        call(m_seams.loadParaSets);
        call(m_seams.redrawLadder);
        LoadGeneral();
        call(m_seams.loadSummary);
        call(m_seams.refreshScreens);
        break;
    case 1: d.DefaultHSCMainCounter(); break;
    case 2: d.DefaultHSCMainPresets(); break;
    case 3: d.DefaultHSCTotalBatch(); break;
    case 4: d.DefaultHSCRate(); break;
    case 5: d.DefaultHSCOutputs(); break;
    case 6: d.DefaultHSCInputs(); break;
    case 7:
        d.DefaultRunMessages();
        messagesAndScreens();
        break;
    case 8:
        d.DefaultHSCParaData();
        call(m_seams.loadParaSets);
        break;
    case 9:
        d.DefaultLDData();
        call(m_seams.redrawLadder);
        break;
    case 10:
        d.DefaultGeneral();
        LoadGeneral();
        break;
    case 11:
        d.DefaultSummary();
        call(m_seams.loadSummary);
        break;
    case 12: d.DefaultHSCConfigData(); break;
    case 13:
        d.DefaultMessages();
        messagesAndScreens();
        break;
    case 14:
        d.DefaultLDMessages();
        messagesAndScreens();
        break;
    default: break;
    }
}

void GeneralPage::ShowKeyAction(int key, int position, char letter)
{
    const std::string cell = letter == '-' ? "-" : KeyCellText(std::string(1, letter), position);
    grdKeys->setText(key + 1, position, cell);
    if (optKeys[static_cast<std::size_t>(key)]->isChecked())
        cboKeys[static_cast<std::size_t>(position - 1)]->setCurrentIndex(letter == '-' ? 0 : letter == 'L' ? 2 : 1);
}

} // namespace km391
