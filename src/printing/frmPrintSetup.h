#pragma once
// The "Print" dialog: the printer and the sections of the report to print. Print hands the section
// flags to PrintData on the current document and closes; Cancel closes.
//
// The printer found at load, and any printer chosen in the list afterwards, gets letter paper (letter
// small and note are kept) and portrait orientation for the job; the labels show the paper and the
// orientation the printer had.
#include "platform/Printers.h"
#include "report/Report.h"

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace km391 {

class frmPrintSetup : public QDialog {
    Q_OBJECT
public:
    // pdfFolder: where the file dialog of the PDF writer starts ("": the dialog's own choice); pdfName: the file
    // name it offers ("": an empty name box).
    explicit frmPrintSetup(PrinterCatalog& catalog, QWidget* parent = nullptr, std::string pdfFolder = {},
                           std::string pdfName = {});

    // The thirteen flags from the check boxes, in the order PrintData takes them.
    PrintSections SectionFlags() const;
    // The printer the job goes to, with the paper size and orientation it gets.
    const PrinterSetup& CurrentPrinter() const { return m_printer; }

    QGroupBox* fraPrinter = nullptr;
    QLabel* lblPrinterName = nullptr;
    QComboBox* cboPrinterName = nullptr;
    QLabel* lblPaperSize = nullptr;
    QLabel* lblCurrPaperSize = nullptr;
    QLabel* lblOrient = nullptr;
    QLabel* lblCurrOrient = nullptr;
    QGroupBox* fraPrintSection = nullptr;
    QGroupBox* fraHSCSections = nullptr;
    QFrame* linLine1 = nullptr;
    std::array<QCheckBox*, 7> chkSection{};
    std::array<QCheckBox*, 7> chkHSCSection{};
    std::array<QPushButton*, 2> cmdSectionSelect{};
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Event handlers.
    void cboPrinterName_Click();
    void chkSection_Click(int index);
    void cmdSectionSelect_Click(int index);
    void cmdPrint_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    // Makes the printer of that name the job's printer, forced to letter and portrait, and shows what
    // it had.
    void usePrinter(const QString& deviceName);

    PrinterCatalog& m_catalog;
    PrinterSetup m_printer;
    std::string m_pdfFolder;
    std::string m_pdfName;
};

// The File menu's Print: places the dialog over the given window (the main window) and shows it modally; a PDF
// of the report is first offered in pdfFolder under pdfName.
void ShowPrintSetup(QWidget* parent, const std::string& pdfFolder, const std::string& pdfName);

} // namespace km391
