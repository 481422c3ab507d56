/*
 * Builds the print dialog and turns its state into a call of PrintData. The constructor creates
 * the widgets, connects the section boxes and buttons, and runs Form_Load, which fills the printer
 * list and passes the chosen name to usePrinter; that keeps the job's settings in m_printer. The
 * first section box governs the HSC boxes and the parameter sets box: while it is ticked they are
 * ticked and disabled. On Print, SectionFlags reads the boxes and the flags go out together with
 * m_printer. The list's own signal is connected after Form_Load, so the initial selection does not
 * pass through the click handler.
 */
#include "printing/frmPrintSetup.h"

#include "base/MlString.h"
#include "printing/PrintData.h"
#include "widgets/Globals.h"
#include "widgets/ListIndex.h"
#include "widgets/Twips.h"
#include "widgets/MainFrame.h"
#include "widgets/DialogPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace km391 {
namespace {

// A check box whose caption is wider than its place grows to the right, as far as its frame allows.
void fitCaption(QCheckBox* box)
{
    // The ampersand marks the shortcut letter and is not drawn, so it must not count towards the
    // width.
    const QString text = QString(box->text()).remove(QLatin1Char('&'));
    const int wanted = box->fontMetrics().horizontalAdvance(text) + box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                       box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) + 4;
    // Keeps 2 pixels free at the parent's right edge. A box at x = 10 in a frame 150 wide has room
    // for 138, so a caption wanting 160 is held to 138.
    const int room = box->parentWidget()->width() - box->x() - 2;
    if (wanted > box->width())
        box->resize(std::min(wanted, room), box->height());
}

QLabel* label(const char* name, const QString& text, QWidget* parent, bool rightAligned)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    if (rightAligned)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The boxes stand 240 apart and are 255 high; each keeps to its own 240 so that none covers the next.
QCheckBox* checkBox(const QString& name, const char* caption, QWidget* parent, int left, int top, int width)
{
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(name);
    PlaceTwips(box, left, top, width, 240);
    // Every section starts ticked. No handler is connected yet, so this sets off no
    // chkSection_Click.
    box->setChecked(true);
    return box;
}

QPushButton* button(const QString& name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(name);
    return b;
}

} // namespace

frmPrintSetup::frmPrintSetup(PrinterCatalog& catalog, QWidget* parent, std::string pdfFolder, std::string pdfName)
    : QDialog(parent), m_catalog(catalog), m_pdfFolder(std::move(pdfFolder)), m_pdfName(std::move(pdfName))
{
    setObjectName(QStringLiteral("frmPrintSetup"));
    setWindowTitle(QStringLiteral("Print"));
    // Fixed border, no minimise, maximise or control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Twips(6000), Twips(5220));

    fraPrinter = new QGroupBox(QStringLiteral("Printer"), this);
    fraPrinter->setObjectName(QStringLiteral("fraPrinter"));
    PlaceTwips(fraPrinter, 120, 60, 5775, 1395);
    lblPrinterName = label("lblPrinterName", QStringLiteral("Name:"), fraPrinter, true);
    PlaceTwips(lblPrinterName, 960, 300, 555, 195);
    cboPrinterName = MakeDropDownList(fraPrinter, QStringLiteral("cboPrinterName"));  // the printers: Form_Load
    PlaceTwips(cboPrinterName, 1620, 240, 3975, 315);
    lblPaperSize = label("lblPaperSize", QStringLiteral("Paper Size:"), fraPrinter, true);
    PlaceTwips(lblPaperSize, 240, 720, 1275, 255);
    lblCurrPaperSize = label("lblCurrPaperSize", QString(), fraPrinter, false);
    PlaceTwips(lblCurrPaperSize, 1620, 720, 2895, 255);
    lblOrient = label("lblOrient", QStringLiteral("Paper Orientation:"), fraPrinter, true);
    PlaceTwips(lblOrient, 120, 1020, 1395, 195);
    lblCurrOrient = label("lblCurrOrient", QString(), fraPrinter, false);
    PlaceTwips(lblCurrOrient, 1620, 1020, 3015, 255);

    fraPrintSection = new QGroupBox(QStringLiteral("Sections to Print"), this);
    fraPrintSection->setObjectName(QStringLiteral("fraPrintSection"));
    PlaceTwips(fraPrintSection, 120, 1560, 5775, 3075);
    fraHSCSections = new QGroupBox(QStringLiteral("HSC Configuration"), fraPrintSection);
    fraHSCSections->setObjectName(QStringLiteral("fraHSCSections"));
    PlaceTwips(fraHSCSections, 120, 240, 2535, 2715);

    // The indexes of chkSection do not follow the places on the form; SectionFlags relies on them,
    // so a box must keep its index when it is moved. This one has no flag of its own.
    chkSection[0] = checkBox(QStringLiteral("chkSection0"), "All HSC Configuration", fraHSCSections, 180, 240, 2175);
    linLine1 = new QFrame(fraHSCSections);
    linLine1->setObjectName(QStringLiteral("linLine1"));
    linLine1->setFrameShape(QFrame::HLine);
    linLine1->setFrameShadow(QFrame::Sunken);
    PlaceTwips(linLine1, 180, 585, 2160, 30);
    const char* hscCaptions[] = {"Main Counter", "Main Presets", "Total and Batch", "Rate",
                                 "Output Mode",  "Inputs",       "I/O Overview"};
    // The tops run from 720 to 2160, so the parameter sets box at 2400 continues the same spacing.
    for (int i = 0; i < 7; ++i) {
        chkHSCSection[i] = checkBox(QStringLiteral("chkHSCSection%1").arg(i), hscCaptions[i], fraHSCSections, 180,
                                    720 + 240 * i, 1815);
        // Disabled to match the ticked box above, since chkSection_Click does not run for the
        // initial state.
        chkHSCSection[i]->setEnabled(false);
    }
    chkSection[2] = checkBox(QStringLiteral("chkSection2"), "Parameter Sets", fraHSCSections, 180, 2400, 1755);
    chkSection[2]->setEnabled(false);
    // The right column stands a little left of the layout's 2940 so that the longest caption fits the
    // frame in the program's font.
    constexpr int kRightColumn = 2820;
    chkSection[1] = checkBox(QStringLiteral("chkSection1"), "Messages/Screens", fraPrintSection, kRightColumn, 420, 1995);
    chkSection[4] = checkBox(QStringLiteral("chkSection4"), "Ladder Diagram", fraPrintSection, kRightColumn, 720, 1635);
    chkSection[3] = checkBox(QStringLiteral("chkSection3"), "Ladder Diagram Special Functions", fraPrintSection,
                             kRightColumn, 1020, 2775);
    chkSection[6] = checkBox(QStringLiteral("chkSection6"), "Ladder Diagram Element Names", fraPrintSection, kRightColumn,
                             1320, 2655);
    chkSection[5] = checkBox(QStringLiteral("chkSection5"), "General", fraPrintSection, kRightColumn, 1620, 1815);

    cmdSectionSelect[1] = button(QStringLiteral("cmdSectionSelect1"), "&Select All", fraPrintSection);
    PlaceTwips(cmdSectionSelect[1], 3300, 2460, 1095, 315);
    cmdSectionSelect[0] = button(QStringLiteral("cmdSectionSelect0"), "&Unselect All", fraPrintSection);
    PlaceTwips(cmdSectionSelect[0], 4500, 2460, 1095, 315);
    cmdPrint = button(QStringLiteral("cmdPrint"), "Print", this);
    PlaceTwips(cmdPrint, 3720, 4740, 1035, 375);
    cmdCancel = button(QStringLiteral("cmdCancel"), "Cancel", this);
    PlaceTwips(cmdCancel, 4860, 4740, 1035, 375);

    for (int i = 0; i < 2; ++i)
        connect(cmdSectionSelect[i], &QPushButton::clicked, this, [this, i] { cmdSectionSelect_Click(i); });
    // The toggled signal also fires when code changes the box, so the select buttons reach this
    // handler too. The other section boxes need no reaction.
    connect(chkSection[0], &QCheckBox::toggled, this, [this] { chkSection_Click(0); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Needs the printer list, the two labels and cmdPrint, so it comes after all of them are
    // created.
    Form_Load();

    // Connected after the load, and guarded by visibility as well: entries selected while loading
    // are no choice of the user's.
    connect(cboPrinterName, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            cboPrinterName_Click();
    });
}

void frmPrintSetup::Form_Load()
{
    const QString current = m_catalog.defaultDeviceName();
    cboPrinterName->clear();
    cboPrinterName->addItems(m_catalog.deviceNames());
    if (cboPrinterName->count() == 0) {
        cboPrinterName->addItem(QString::fromStdString(GetText(1573, "No Printer Available")));
        // Adding an entry to an empty list makes it current, so the selection is taken back: the
        // message is no printer. m_printer keeps its initial values in this case.
        cboPrinterName->setCurrentIndex(-1);
        cmdPrint->setEnabled(false);
        return;
    }
    // The system's default printer; the first entry when it is not in the list (no default at all).
    const int index = cboPrinterName->findText(current, Qt::MatchExactly);
    cboPrinterName->setCurrentIndex(index >= 0 ? index : 0);
    // Called directly because the list's signal is not connected yet when the constructor runs
    // this.
    usePrinter(cboPrinterName->currentText());
}

void frmPrintSetup::usePrinter(const QString& deviceName)
{
    m_printer = m_catalog.settingsOf(deviceName);
    // Set here whatever settingsOf returned, so that the job carries the name chosen in the list.
    m_printer.deviceName = deviceName;
    // Any other paper, A4 for example, is replaced by letter.
    if (m_printer.paperSize != PaperLetter && m_printer.paperSize != PaperLetterSmall &&
        m_printer.paperSize != PaperNote)
        m_printer.paperSize = PaperLetter;
    // One text serves the three sizes that can remain at this point.
    lblCurrPaperSize->setText(QString::fromStdString(GetText(1574, "Letter, 8 1/2 x 11 in.")));
    // The label must be set before the orientation is overwritten below; in the other order it
    // would show portrait for every printer.
    if (m_printer.orientation == OrientPortrait)
        lblCurrOrient->setText(QString::fromStdString(GetText(1576, "Portrait")));
    else if (m_printer.orientation == OrientLandscape)
        lblCurrOrient->setText(QString::fromStdString(GetText(1575, "Landscape")));
    else
        lblCurrOrient->setText(QString::fromStdString(GetText(1577, "Unknown")));
    m_printer.orientation = OrientPortrait;
}

void frmPrintSetup::cboPrinterName_Click()
{
    // A disabled Print button means that the list holds only the message entry, whose text must
    // not be looked up as a device name.
    if (cboPrinterName->currentIndex() >= 0 && cmdPrint->isEnabled())
        usePrinter(cboPrinterName->currentText());
}

void frmPrintSetup::chkSection_Click(int index)
{
    if (index != 0)
        return;
    // Ticking the box ticks and locks the dependent boxes. Clearing it only unlocks them: they
    // stay ticked until the user or the unselect button clears them.
    const bool all = chkSection[0]->isChecked();
    for (QCheckBox* box : chkHSCSection) {
        if (all)
            box->setChecked(true);
        box->setEnabled(!all);
    }
    if (all)
        chkSection[2]->setChecked(true);
    chkSection[2]->setEnabled(!all);
}

void frmPrintSetup::cmdSectionSelect_Click(int index)
{
    // Index 1 selects and index 0 unselects. Box 0 comes first, and if its state changes,
    // chkSection_Click runs at once inside setChecked and locks or unlocks the dependent boxes
    // before the loop goes on.
    for (QCheckBox* box : chkSection)
        box->setChecked(index == 1);
    // Needed for unselecting, because clearing box 0 leaves these boxes ticked. setChecked works
    // on disabled boxes as well.
    for (QCheckBox* box : chkHSCSection)
        box->setChecked(index == 1);
}

PrintSections frmPrintSetup::SectionFlags() const
{
    // Disabled boxes are read like the others. This gives the right flags while box 0 is ticked,
    // because its handler has ticked everything it locks.
    PrintSections s;
    s.PrintHSCMainCnt = chkHSCSection[0]->isChecked();
    s.PrintHSCMainPreset = chkHSCSection[1]->isChecked();
    s.PrintHSCTotalAndBatch = chkHSCSection[2]->isChecked();
    s.PrintHSCRate = chkHSCSection[3]->isChecked();
    s.PrintHSCOutputs = chkHSCSection[4]->isChecked();
    s.PrintHSCInputs = chkHSCSection[5]->isChecked();
    s.PrintHSCIOOverview = chkHSCSection[6]->isChecked();
    s.PrintGeneral = chkSection[5]->isChecked();
    s.PrintMessages = chkSection[1]->isChecked();
    s.PrintParaSets = chkSection[2]->isChecked();
    s.PrintLDSpecFunc = chkSection[3]->isChecked();
    s.PrintLadderDiagram = chkSection[4]->isChecked();
    s.PrintLDElementNames = chkSection[6]->isChecked();
    return s;
}

void frmPrintSetup::cmdPrint_Click()
{
    // Without a current document nothing is printed, yet the dialog still closes as accepted.
    // Otherwise it stays open until PrintData returns.
    if (CurrentDocument)
        PrintData(*CurrentDocument, SectionFlags(), CurrentReportContext(), m_catalog, m_printer,
                  JobDocument{CurrentJobName(), m_pdfFolder, m_pdfName});
    accept();
}

void frmPrintSetup::cmdCancel_Click()
{
    reject();
}

void frmPrintSetup::showEvent(QShowEvent* event)
{
    // Measured once the style has polished the boxes.
    for (QCheckBox* box : chkSection)
        fitCaption(box);
    // Showing the dialog again is harmless: a box that is wide enough is left alone, and one held
    // to its frame gets the same width again.
    for (QCheckBox* box : chkHSCSection)
        fitCaption(box);
    QDialog::showEvent(event);
}

void frmPrintSetup::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Esc closes nothing here (Print or Cancel does).
    if (event->key() == Qt::Key_Escape) {
        // QDialog would reject the dialog on Esc. Accepting the event also keeps the key from
        // being passed on to the parent widget.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowPrintSetup(QWidget* parent, const std::string& pdfFolder, const std::string& pdfName)
{
    frmPrintSetup dialog(Printers(), parent, pdfFolder, pdfName);
    // Without a parent there is nothing to place the dialog over, and its position is left to Qt
    // and the window system.
    if (parent)
        PlaceDialogOver(*parent, dialog, 1330);
    // Blocks until the dialog is accepted or rejected; the dialog and its widgets are destroyed on
    // return.
    dialog.exec();
}

} // namespace km391
