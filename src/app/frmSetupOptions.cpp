/*
 * Builds the Setup Options window and turns clicks in it into changes of the shared highlight and
 * backup values. The constructor lays out the controls, Form_Load fills them from those values,
 * and Form_Activate finishes the selection when the window is first shown. Most handlers write to
 * memory and to the settings store at once, but a swatch reached by focus alone just moves the
 * mark, and its colour is taken on OK. The backup timer is stopped in Form_Load and settled again
 * in Form_Unload, which done() runs however the dialog ends.
 */
#include "app/frmSetupOptions.h"

#include "base/Version.h"
#include "editor/BackupCopies.h"
#include "editor/frm3318m200.h"
#include "platform/Settings.h"
#include "platform/Timing.h"
#include "widgets/Globals.h"
#include "widgets/ListIndex.h"
#include "app/frmAbout.h"
#include "app/frmMDI.h"
#include "platform/ProgramColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <string>

namespace km391 {
namespace {
// The position in this table is also the entry number in cboBackup[0]: the constructor fills the
// list from it, Form_Load searches it and cboBackup_Click indexes it. Entry 3, for example, is 15
// minutes.
constexpr int kIntervals[] = {2, 5, 10, 15, 30};

// A caption wider than its place (the user's font may be larger than the layout's) grows to the right,
// or to the left for a right-aligned label, so no text is cut.
void fitCaption(QWidget* widget, bool growLeft = false)
{
    const QSize wanted = widget->sizeHint();
    QRect r = widget->geometry();
    if (wanted.width() > r.width()) {
        // QRect's right() is left + width - 1, hence the + 1. With left 100, width 50 and a wanted
        // width of 70, right() is 149 and the new left is 80, so the right edge stays put. The
        // left edge stops at 0, inside the parent.
        if (growLeft)
            r.setLeft(std::max(0, r.right() + 1 - wanted.width()));
        else
            r.setWidth(wanted.width());
    }
    if (wanted.height() > r.height()) {
        // The centre is read before setTop, which moves only the top edge and so would shift it.
        // Top 10 and height 13 give centre 16; a wanted height of 20 then starts at 6.
        const int centre = r.center().y();
        r.setTop(centre - wanted.height() / 2);
        r.setHeight(wanted.height());
    }
    widget->setGeometry(r);
}
} // namespace

// ---- ColorSwatch ----

ColorSwatch::ColorSwatch(QWidget* parent) : EachClickActs(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setMarked(false);
}

// The palette paints the box, since the constructor turned on the automatic background fill;
// m_color is kept for paintEvent, which chooses a contrasting pen from it.
void ColorSwatch::setColor(std::int32_t color)
{
    m_color = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFromRGB(color));
    setPalette(pal);
    update();
}

void ColorSwatch::setMarked(bool marked)
{
    m_marked = marked;
    // The marked swatch is three-dimensional with a single border: a sunken frame.
    setFrameStyle(marked ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    setLineWidth(marked ? 2 : 0);
    update();
}

void ColorSwatch::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QFrame::mousePressEvent(event);
}

// A click counts when the left button went down on this swatch and comes up inside it. Dragging
// off before release gives no click, although the press has already brought the focus and with it
// the mark.
void ColorSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}

void ColorSwatch::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    emit focused();
}

void ColorSwatch::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The style option carries the keyboard flag when the window's focus was last moved by keys,
    // so a mouse click leaves the dotted frame out.
    if (!(option.state & QStyle::State_HasFocus) || !(option.state & QStyle::State_KeyboardFocusChange))
        return;
    QPainter painter(this);
    QPen pen(ColorFromRGB(m_color).lightness() < 128 ? Qt::white : Qt::black);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    // drawRect with a one pixel pen covers one pixel more to the right and below than the
    // rectangle's size. Taking 3 off there and 2 at the left and top therefore leaves an even
    // margin of 2 pixels.
    painter.drawRect(contentsRect().adjusted(2, 2, -3, -3));
}

// ---- frmSetupOptions ----

frmSetupOptions::frmSetupOptions(QTimer* backupTimer, QWidget* parent) : QDialog(parent), m_backupTimer(backupTimer)
{
    setObjectName(QStringLiteral("frmSetupOptions"));
    setWindowTitle(QStringLiteral("Setup Options"));
    // Fixed border, no minimise, maximise or control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Twips(5190), Twips(4575));

    fraHighlight = new QGroupBox(QStringLiteral("Highlight"), this);
    fraHighlight->setObjectName(QStringLiteral("fraHighlight"));
    PlaceTwips(fraHighlight, 120, 180, 4935, 1755);

    fraHighlightStyle = new QGroupBox(QStringLiteral("Highlight Style"), fraHighlight);
    fraHighlightStyle->setObjectName(QStringLiteral("fraHighlightStyle"));
    PlaceTwips(fraHighlightStyle, 420, 300, 4095, 675);

    optStyle[0] = new QRadioButton(QStringLiteral("Color Only"), fraHighlightStyle);
    PlaceTwips(optStyle[0], 480, 240, 1095, 375);
    optStyle[1] = new QRadioButton(QStringLiteral("Color and Lines"), fraHighlightStyle);
    PlaceTwips(optStyle[1], 2100, 240, 1455, 375);
    for (int i = 0; i < 2; ++i) {
        optStyle[i]->setObjectName(QStringLiteral("optStyle%1").arg(i));
        connect(optStyle[i], &QRadioButton::clicked, this, [this, i] { optStyle_Click(i); });
    }

    for (int i = 0; i < SwatchCount; ++i) {
        picColor[i] = new ColorSwatch(fraHighlight);
        picColor[i]->setObjectName(QStringLiteral("picColor%1").arg(i));
        PlaceTwips(picColor[i], 420 + 600 * i, 1140, 435, 375);
        connect(picColor[i], &ColorSwatch::clicked, this, [this, i] { picColor_Click(i); });
        connect(picColor[i], &ColorSwatch::focused, this, [this, i] { picColor_GotFocus(i); });
    }

    fraBackup = new QGroupBox(QStringLiteral("Backup"), this);
    fraBackup->setObjectName(QStringLiteral("fraBackup"));
    PlaceTwips(fraBackup, 120, 2040, 4935, 1875);

    chkBackup = new QCheckBox(QStringLiteral("Auto-Backup Enabled"), fraBackup);
    chkBackup->setObjectName(QStringLiteral("chkBackup"));
    PlaceTwips(chkBackup, 180, 240, 2055, 375);
    connect(chkBackup, &QCheckBox::clicked, this, [this] { chkBackup_Click(); });

    const char* labelTexts[] = {"Backup Interval (Minutes):", "# of Backup Files Retained (See Note):",
                                "Note: Backup files are retained until next File Open."};
    for (int i = 0; i < 3; ++i) {
        lblBackup[i] = new QLabel(QString::fromLatin1(labelTexts[i]), fraBackup);
        lblBackup[i]->setObjectName(QStringLiteral("lblBackup%1").arg(i));
    }
    lblBackup[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblBackup[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceTwips(lblBackup[0], 1080, 780, 2235, 195);
    PlaceTwips(lblBackup[1], 420, 1140, 2895, 195);
    PlaceTwips(lblBackup[2], 600, 1500, 3675, 195);

    QStringList intervals;
    for (int minutes : kIntervals)
        intervals << QString::number(minutes);
    QStringList copies;
    for (int n = 1; n <= BackupCopies::MaxCopies; ++n)
        copies << QString::number(n);
    cboBackup[0] = MakeDropDownList(fraBackup, QStringLiteral("cboBackup0"), intervals);
    cboBackup[1] = MakeDropDownList(fraBackup, QStringLiteral("cboBackup1"), copies);
    PlaceTwips(cboBackup[0], 3360, 720, 735, 315);
    PlaceTwips(cboBackup[1], 3360, 1080, 735, 315);

    // Fitting comes after all placing in this group, because fitCaption starts from the geometry
    // PlaceTwips has set. The two right-aligned labels grow to the left, away from the lists
    // beside them.
    fitCaption(optStyle[0]);
    fitCaption(optStyle[1]);
    fitCaption(chkBackup);
    fitCaption(lblBackup[0], true);
    fitCaption(lblBackup[1], true);
    fitCaption(lblBackup[2]);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    PlaceTwips(cmdOK, 2280, 4080, 915, 375);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    Form_Load();

    // Connected after the load, and guarded by visibility as well, so the values put in while
    // loading are not taken as choices.
    for (int i = 0; i < 2; ++i)
        connect(cboBackup[i], &QComboBox::currentIndexChanged, this, [this, i] { cboBackup_Click(i); });
}

std::int32_t frmSetupOptions::SwatchColor(int index) const
{
    switch (index) {
    case 0: return RedClr;
    case 1: return GrnClr;
    case 2: return BluClr;
    case 3: return BrnClr;
    case 4: return MagClr;
    case 5: return OrgClr;
    case 6: return BlkClr;
    default: return RedClr;
    }
}

// A colour that matches no swatch counts as swatch 0. Such a stored colour opens with the first
// swatch marked, and OK then replaces it with RedClr.
int frmSetupOptions::SwatchOf(std::int32_t color) const
{
    for (int i = 0; i < SwatchCount; ++i)
        if (SwatchColor(i) == color)
            return i;
    return 0;
}

// Runs inside the constructor, before the window is visible. The swatch colours must be set first,
// since SwatchOf compares against them.
void frmSetupOptions::Form_Load()
{
    RedClr = DefaultHighlightColor;
    GrnClr = RGBColor(0, 180, 0);
    BluClr = RGBColor(0, 0, 210);
    BrnClr = RGBColor(180, 70, 0);
    MagClr = RGBColor(190, 0, 200);
    OrgClr = RGBColor(230, 120, 0);
    BlkClr = RGBColor(0, 0, 0);
    for (int i = 0; i < SwatchCount; ++i)
        picColor[i]->setColor(SwatchColor(i));

    optStyle[0]->setEnabled(SwatchOf(HighlightColor) != BlackSwatch);

    if (m_backupTimer)
        m_backupTimer->stop();

    // With BackupFileLoaded at -1 the box is cleared and locked. The chkBackup_Click call below
    // then sets BackupEnabled to 0 in memory but leaves the stored setting as it was.
    if (BackupFileLoaded == -1) {
        chkBackup->setChecked(false);
        chkBackup->setEnabled(false);
    } else {
        chkBackup->setChecked(BackupEnabled == 1);
        chkBackup->setEnabled(true);
    }
    // setChecked does not emit clicked, so the handler is called by hand to grey or enable the
    // lists and labels to match the box.
    chkBackup_Click();

    // An interval missing from the table, such as 7, leaves -1 and an empty selection;
    // BackupInterval keeps its value until an entry is chosen. An interval of 5 selects entry 1.
    int intervalEntry = -1;
    for (int i = 0; i < static_cast<int>(std::size(kIntervals)); ++i)
        if (kIntervals[i] == BackupInterval)
            intervalEntry = i;
    cboBackup[0]->setCurrentIndex(intervalEntry);
    // A stored number outside 1 to 10 selects nothing.
    cboBackup[1]->setCurrentIndex(BackupFiles >= 1 && BackupFiles <= BackupCopies::MaxCopies ? BackupFiles - 1 : -1);
}

void frmSetupOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can get more than one show event; the flag keeps a later one from resetting the
    // mark and the focus.
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

void frmSetupOptions::Form_Activate()
{
    const int swatch = SwatchOf(HighlightColor);
    // Black goes with lines only (a store written before OK took that rule may hold black without them).
    if (HighlightStyle == 0 && swatch != BlackSwatch)
        optStyle[0]->setChecked(true);
    else if (HighlightStyle == 1 || swatch == BlackSwatch)
        optStyle[1]->setChecked(true);
    markOnly(swatch);
    picColor[swatch]->setColor(SwatchColor(swatch));
    picColor[swatch]->setFocus(Qt::OtherFocusReason);
}

void frmSetupOptions::markOnly(int index)
{
    for (int i = 0; i < SwatchCount; ++i)
        picColor[i]->setMarked(i == index);
}

void frmSetupOptions::storeHighlight()
{
    SaveSetting(SettingsApp, "Highlight", "Color", std::to_string(HighlightColor));
    SaveSetting(SettingsApp, "Highlight", "Style", std::to_string(HighlightStyle));
}

void frmSetupOptions::picColor_Click(int index)
{
    if (!isVisible() || index < 0 || index >= SwatchCount)
        return;
    if (index == BlackSwatch)
        takeLinesWithBlack();
    else
        optStyle[0]->setEnabled(true);
    markOnly(index);
    HighlightColor = SwatchColor(index);
    storeHighlight();
    for (ColorSwatch* swatch : picColor)
        swatch->update();
}

// The handler is called directly because setChecked emits no clicked signal, and without it style
// 1 would not be stored. "Color Only" is greyed last, once the selection has moved off it.
void frmSetupOptions::takeLinesWithBlack()
{
    // Black alone would not show on the ladder's black ink: it always comes with lines.
    optStyle[1]->setChecked(true);
    optStyle_Click(1);
    optStyle[0]->setEnabled(false);
}

// Moves the mark without touching HighlightColor or the store, so tabbing across the swatches
// changes no colour until OK or a click.
void frmSetupOptions::picColor_GotFocus(int index)
{
    if (!isVisible() || index < 0 || index >= SwatchCount)
        return;
    markOnly(index);
}

void frmSetupOptions::optStyle_Click(int index)
{
    if (!isVisible())
        return;
    HighlightStyle = static_cast<std::uint8_t>(index);
    SaveSetting(SettingsApp, "Highlight", "Style", std::to_string(HighlightStyle));
}

// Unlike the other handlers this one has no visibility test, because Form_Load relies on it before
// the window is shown.
void frmSetupOptions::chkBackup_Click()
{
    const bool ticked = chkBackup->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(cboBackup[0]), static_cast<QWidget*>(cboBackup[1]),
                       static_cast<QWidget*>(lblBackup[0]), static_cast<QWidget*>(lblBackup[1])})
        w->setEnabled(ticked);
    if (BackupFileLoaded != -1)
        SaveSetting(SettingsApp, "Backup", "Enabled", ticked ? "1" : "0");
    BackupEnabled = ticked ? 1 : 0;
}

void frmSetupOptions::cboBackup_Click(int index)
{
    if (!isVisible())
        return;
    const int entry = cboBackup[index]->currentIndex();
    if (index == 0) {
        if (entry < 0 || entry >= static_cast<int>(std::size(kIntervals)))
            return;
        BackupInterval = static_cast<std::int16_t>(kIntervals[entry]);
        SaveSetting(SettingsApp, "Backup", "Interval", std::to_string(BackupInterval));
    } else {
        if (entry < 0)
            return;
        // The list starts at 1 copy, so entry 0 means 1 and entry 4 means 5.
        BackupFiles = static_cast<std::int16_t>(entry + 1);
        SaveSetting(SettingsApp, "Backup", "Files", std::to_string(BackupFiles));
    }
}

// Takes the colour from the mark, which may have moved by focus since the last click.
// HighlightColor is set before storeHighlight writes colour and style together.
void frmSetupOptions::cmdOK_Click()
{
    for (int i = 0; i < SwatchCount; ++i) {
        if (picColor[i]->marked()) {
            HighlightColor = SwatchColor(i);
            // The mark moved to black by the keyboard takes the lines as a click on black does.
            if (i == BlackSwatch)
                takeLinesWithBlack();
            break;
        }
    }
    storeHighlight();
    accept();
}

// accept() and reject() both end here, so the timer is settled after Escape as well as after OK.
void frmSetupOptions::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void frmSetupOptions::Form_Unload()
{
    // A second call to done() must not restart the timer's countdown.
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (!m_backupTimer)
        return;
    if (BackupEnabled == 1) {
        // The timer restarts with backupFirstMs, not with the minutes chosen in the list; those
        // are left in BackupInterval.
        m_backupTimer->setInterval(Intervals().backupFirstMs);
        m_backupTimer->start();
    } else {
        m_backupTimer->stop();
    }
}

void ShowSetupOptionsDialog(frmMDI& mdi, QTimer* backupTimer)
{
    frmSetupOptions dialog(backupTimer, &mdi);
    mdi.PlaceDialog(&dialog);
    dialog.exec();
}

void ShowSetupOptions(frmMDI& mdi)
{
    frm3318m200* window = CurrentDocWindow;
    // Without a usable document window there is no timer to hold, and the null pointer makes
    // Form_Load and Form_Unload skip the timer steps. The settings can still be changed.
    if (!window || window->unloaded()) {
        ShowSetupOptionsDialog(mdi, nullptr);
        return;
    }
    const int tab = window->sstDocTabs->currentIndex();
    ShowSetupOptionsDialog(mdi, window->tmrBackup);
    window->sstDocTabs->setCurrentIndex(tab);
    // The focus is back in the control the user was in (the dialog gave it back); a new highlight colour
    // shows at once, as when the tab control gets the focus.
    window->RefreshHighlights();
}

} // namespace km391
