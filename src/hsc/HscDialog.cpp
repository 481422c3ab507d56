/*
 * Gives the HSC dialogs one common way out and shared building blocks for their contents. Done,
 * Esc and a window manager's close button all lead to cmdDone_Click(), which commits the field
 * being edited before it accepts; a close from program code skips that check through m_closing.
 * Either way done() clears the status line. The contents are built with matrixFrame(), then
 * layOut(), then fixSize(), which needs the finished layout.
 */
#include "hsc/HscDialog.h"

#include "widgets/BoldFrame.h"
#include "widgets/FocusHelp.h"
#include "hsc/MatrixEditor.h"
#include "widgets/EntryField.h"
#include "widgets/Globals.h"
#include "widgets/StatusHelp.h"
#include "widgets/TabOrder.h"
#include "widgets/Twips.h"
#include "widgets/FlexGrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>

#include <algorithm>

namespace km391 {

const std::vector<std::string>& OutputComboCaptions()
{
    // An entry's index is its output number minus one: index 3 holds Out 4. Entries 0 to 6 end in
    // a space that an exact comparison must include.
    static const std::vector<std::string> captions = {
        "Out 1 (K1) Form C ",     "Out 2 (K2) Form C ", "Out 3 (K3) Form C ",
        "Out 4 (K4) Form A ",     "Out 5 (K5) Form A ", "Out 6 (K6) Transistor ",
        "Out 7 (K7) Transistor ", "Out 8 (K8) 4-20mA",  "Out 9 (K9) 0-10V"};
    return captions;
}

namespace action {
const MatrixChoice NA{"-", "-", "- NA"};
const MatrixChoice Off{"0", "Off", "0 Off"};
const MatrixChoice On{"1", "On", "1 On"};
const MatrixChoice Prewarn{"P", "Prewarn", "P Prewarn"};
const MatrixChoice Compare{"C", "Compare", "C Compare"};
const MatrixChoice Reset{"R", "Reset", "R Rst"};
const MatrixChoice Inhibit{"I", "Inhibit", "I Inh"};
const MatrixChoice ResetInhibit{"B", "Rst&Inh", "B R&I"};
// Shares its first string "I" with Inhibit, so that string identifies the action only in a list
// that offers just one of the two.
const MatrixChoice Increment{"I", "Increm", "I Increm"};
const MatrixChoice Unlatch{"U", "Unlatch", "U Unlatch"};
const MatrixChoice Latch{"L", "Latch", "L Latch"};
} // namespace action

QLabel* MakeFieldLabel(QWidget* parent, const char* caption, const QString& name)
{
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

namespace {
// Set while the dialog is left by a key (Esc) rather than by a button that took the focus.
bool g_leavingByKey = false;
} // namespace

EntryField* StoreWhenLeft(EntryField* field)
{
    QLineEdit* edit = field->edit();
    // Esc moves no focus, so hasFocus() alone would block storing on that way out; g_leavingByKey
    // lifts the condition then.
    field->setStoresOnlyWhen([edit] { return !edit->hasFocus() || g_leavingByKey; });
    return field;
}

HscDialog::HscDialog(c3318m200& document, const char* caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_document(document)
{
    setWindowTitle(QString::fromLatin1(caption));
    setModal(true);
    cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
    WatchFocusHelp(cmdDone, 5000);
}

void HscDialog::cmdDone_Click()
{
    // False means the field refused its value and keeps the focus, so the dialog stays open.
    if (!EntryField::commitFocused(this))
        return;
    accept();
}

void HscDialog::reject()
{
    if (m_closing) {
        QDialog::reject();  // closed with the main window: the program is ending
        return;
    }
    // There is no cancel: Esc leaves as Done does, the field being edited checked and stored first.
    const QScopedValueRollback<bool> leaving(g_leavingByKey, true);
    // The flag falls back when this returns, also after a refusal, so typing on in the field again
    // stores nothing until it is left.
    cmdDone_Click();
}

void HscDialog::closeEvent(QCloseEvent* event)
{
    // Spontaneous events come from the window system; a close() call in the program takes the path
    // below.
    if (event->spontaneous()) {
        // The close button a window manager draws on the title bar: leaves as Esc and Done do, so a
        // refused entry keeps the dialog open.
        event->ignore();
        reject();
        return;
    }
    // QDialog::closeEvent() calls reject() on a visible dialog; with m_closing set, that call
    // closes at once instead of letting a refused value hold the dialog open.
    const QScopedValueRollback<bool> closing(m_closing, true);
    QDialog::closeEvent(event);
}

void HscDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Restoring a minimized window also sends a show event, a spontaneous one, which must not move
    // the focus away from the user's field.
    if (!event->spontaneous())
        FocusFirstTabStop(this);
}

void HscDialog::done(int result)
{
    ShowStatusHelp(0);
    QDialog::done(result);
}

QGroupBox* HscDialog::matrixFrame(MatrixEditor& editor, const char* caption, const QString& name,
                                  const char* modifyCaption, const char* currentCaption)
{
    QGroupBox* frame = MakeBoldFrame(this, QString::fromLatin1(caption), name);
    auto* modify = new QGroupBox(QString::fromLatin1(modifyCaption), frame);
    modify->setLayout(editor.makeEditLayout());
    auto* current = new QGroupBox(QString::fromLatin1(currentCaption), frame);
    auto* currentLayout = new QVBoxLayout(current);
    // Adding the editor's widgets to this layout makes the group box their parent, so they are
    // deleted with the dialog.
    currentLayout->addWidget(editor.grid);
    currentLayout->addWidget(editor.chkDeviceDisplay);
    auto* frames = new QVBoxLayout(frame);
    frames->addWidget(modify);
    frames->addWidget(current);
    return frame;
}

void HscDialog::layOut(const std::vector<QWidget*>& frames)
{
    // Call this once: a widget that already has a layout does not take a second one.
    auto* top = new QVBoxLayout(this);
    for (QWidget* frame : frames)
        top->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdDone);
    top->addLayout(buttons);
}

void HscDialog::fixSize(int minWidthTwips, int minHeightTwips)
{
    if (QLayout* top = layout()) {
        top->activate();
        const QSize hint = top->sizeHint();
        // The larger size wins in each direction: a hint 500 wide against a converted minimum of
        // 420 gives 500, so contents are not cut off.
        setFixedSize(std::max(hint.width(), Twips(minWidthTwips)), std::max(hint.height(), Twips(minHeightTwips)));
    }
}

} // namespace km391
