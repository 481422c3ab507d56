#pragma once
// HscDialog: what every HSC configuration dialog shares. A modal dialog with a fixed border and
// no title-bar buttons, sized to its contents, that edits the document it was given in place: every
// change is stored at once and "Done" only closes (there is no cancel). Done first commits the
// entry field being edited; a refused entry keeps the dialog open with the field in focus. Esc does what
// Done does.
// Closing clears the status line.
#include "widgets/ListIndex.h"
#include "widgets/OptionPainting.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace km391 {

class c3318m200;
class EntryField;
struct MatrixChoice;
class MatrixEditor;

// The column captions of the nine outputs, as the HSC dialogs label their combos.
const std::vector<std::string>& OutputComboCaptions();

// The characters of action strings, with their words and combo entries.
namespace action {
extern const MatrixChoice NA;            // "-"  "-"        "- NA"
extern const MatrixChoice Off;           // "0"  "Off"      "0 Off"
extern const MatrixChoice On;            // "1"  "On"       "1 On"
extern const MatrixChoice Prewarn;       // "P"  "Prewarn"  "P Prewarn"
extern const MatrixChoice Compare;       // "C"  "Compare"  "C Compare"
extern const MatrixChoice Reset;         // "R"  "Reset"    "R Rst"
extern const MatrixChoice Inhibit;       // "I"  "Inhibit"  "I Inh"
extern const MatrixChoice ResetInhibit;  // "B"  "Rst&Inh"  "B R&I"
extern const MatrixChoice Increment;     // "I"  "Increm"   "I Increm"
extern const MatrixChoice Unlatch;       // "U"  "Unlatch"  "U Unlatch"
extern const MatrixChoice Latch;         // "L"  "Latch"    "L Latch"
} // namespace action

// A label for a control, right-aligned.
QLabel* MakeFieldLabel(QWidget* parent, const char* caption, const QString& name = {});

// An entry field that stores only once the focus has left it (or the dialog is left by Esc): Enter checks
// and completes the text but stores nothing. A backup copy takes the value being typed all the same.
// Returns field.
EntryField* StoreWhenLeft(EntryField* field);

class HscDialog : public QDialog {
    Q_OBJECT
public:
    HscDialog(c3318m200& document, const char* caption, QWidget* parent);

    c3318m200& document() const { return m_document; }
    QPushButton* cmdDone = nullptr;

    // Done: commits the field being edited, then closes.
    void cmdDone_Click();
    // Esc: the dialog has no cancel, so it leaves as Done does.
    void reject() override;
    void done(int result) override;

protected:
    // Closed by the program (with the main window): closes without the check. The title-bar close button
    // a window manager draws does what Esc does.
    void closeEvent(QCloseEvent* event) override;
    // Opens with the focus on the first control, shown: a key pressed at once never reaches Done unseen.
    void showEvent(QShowEvent* event) override;
    // A bold frame holding a matrix editor: a frame modifyCaption with the edit controls, under it a
    // frame currentCaption with the grid and the check box.
    QGroupBox* matrixFrame(MatrixEditor& editor, const char* caption, const QString& name, const char* modifyCaption,
                           const char* currentCaption);
    // The dialog's layout: the frames one under the other, "Done" at the bottom right.
    void layOut(const std::vector<QWidget*>& frames);
    // Ends the construction: the dialog takes the size its contents need, never less than the
    // given size in twips.
    void fixSize(int minWidthTwips = 0, int minHeightTwips = 0);


private:
    c3318m200& m_document;
    bool m_closing = false;
};

} // namespace km391
