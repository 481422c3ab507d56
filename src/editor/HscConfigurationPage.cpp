/*
 * Builds a column of buttons from one table and opens the matching dialog when one is clicked. The
 * button index ties the parts together: it picks the table row, the slot in cmdHSC and the case in
 * CreateDialog, so all three must keep the same order. Index 1, for example, gives "Main Presets",
 * frmHSCMainPresets and the placement "CenterBottom".
 */
#include "editor/HscConfigurationPage.h"

#include "widgets/FocusHelp.h"
#include "hsc/frmHSCInputs.h"
#include "hsc/frmHSC_IO.h"
#include "hsc/frmHSCMainCnt.h"
#include "hsc/frmHSCOutputs.h"
#include "hsc/frmHSCRate.h"
#include "hsc/frmHSCMainPresets.h"
#include "hsc/frmHSCTotBatch.h"
#include "widgets/Twips.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace km391 {
namespace {
struct ButtonInfo {
    const char* caption;
    const char* position;
    int helpId;
};

// A row too many fails to compile, but a missing one is zero-filled and gives a button without a
// caption.
constexpr ButtonInfo kButtons[HscConfigurationPage::Buttons] = {
    {"Main Counter", "CenterCenter", 20},        {"Main Presets", "CenterBottom", 40},
    {"Totalizer and Batch", "CenterCenter", 200}, {"Rate", "CenterCenter", 300},
    {"Output Mode", "CenterBottom", 400},         {"Inputs", "CenterCenter", 500},
    {"I/O Overview", "CenterBottom", 3010},
};
} // namespace

HscConfigurationPage::HscConfigurationPage(c3318m200& document, TabHost host, QWidget* parent)
    : DocumentPage(document, std::move(host), parent)
{
    setObjectName(QStringLiteral("HscConfigurationPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips(600), Twips(480), Twips(600), Twips(480));
    layout->setSpacing(Twips(180));
    for (int i = 0; i < Buttons; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(kButtons[i].caption), this);
        button->setObjectName(QStringLiteral("cmdHSC%1").arg(i));
        button->setMinimumSize(Twips(2400), Twips(495));
        // The index is captured by value because the loop variable is gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, i] { cmdHSC_Click(i); });
        WatchFocusHelp(button, kButtons[i].helpId);
        layout->addWidget(button, 0, Qt::AlignLeft);
        cmdHSC[static_cast<std::size_t>(i)] = button;
    }
    layout->addStretch(1);
}

std::unique_ptr<QDialog> HscConfigurationPage::CreateDialog(int Index)
{
    c3318m200& doc = document();
    QWidget* parent = dialogParent();
    switch (Index) {
    case 0: return std::make_unique<frmHSCMainCnt>(doc, parent);
    case 1: return std::make_unique<frmHSCMainPresets>(doc, parent);
    case 2: return std::make_unique<frmHSCTotBatch>(doc, parent);
    case 3: return std::make_unique<frmHSCRate>(doc, parent);
    case 4: return std::make_unique<frmHSCOutputs>(doc, parent);
    case 5: return std::make_unique<frmHSCInputs>(doc, parent);
    // The callback is read at each opening, so the window can set it after the page is
    // constructed.
    case 6: return std::make_unique<frmHSC_IO>(doc, m_seams.keyActionShown, parent);
    default: return nullptr;
    }
}

void HscConfigurationPage::cmdHSC_Click(int Index)
{
    if (Index < 0 || Index >= Buttons)
        return;
    // The unique_ptr deletes the dialog when this statement ends, which requires ShowDialogAt to
    // return only after closing; deletion also detaches it from its Qt parent, so it isn't deleted
    // twice.
    if (std::unique_ptr<QDialog> dialog = CreateDialog(Index))
        ShowDialogAt(dialog.get(), kButtons[Index].position);
}

} // namespace km391
