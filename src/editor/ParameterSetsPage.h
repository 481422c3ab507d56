#pragma once
// The "HSC Parameter Sets" tab: the ten parameter sets and the set selection.
#include "editor/DocumentPage.h"

namespace km391 {

class ParaSetsTab;

class ParameterSetsPage : public DocumentPage {
    Q_OBJECT
public:
    explicit ParameterSetsPage(frm3318m200& window, QWidget* parent = nullptr);

    // Fills the tab from the document (third fill of the window's load).
    void LoadParameterSets();

    // Rebuilds the parameter-set grid when its decimals no longer match the document.
    void BeforeTabStops() override;
    // Repaints the selected parameter set (optParaSet) in HighlightColor.
    void RefreshHighlight() override;

    // The tab's controls (optParaSet, txtPS, grdPS, ...); the HSC dialogs call its RefreshParaSets.
    ParaSetsTab* paraSets = nullptr;
};

} // namespace km391
