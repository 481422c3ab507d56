#pragma once
// The "General" tab: keys, power-up, retention, program key, password and serial settings.
#include "editor/DocumentPage.h"

namespace km391 {

class GeneralPage : public DocumentPage {
    Q_OBJECT
public:
    explicit GeneralPage(frm3318m200& window, QWidget* parent = nullptr);

    // Fills the tab from the document (fourth fill of the window's load).
    void LoadGeneral();

    // Repaints the selected key (optKeys) in HighlightColor.
    void RefreshHighlight() override;
};

} // namespace km391
