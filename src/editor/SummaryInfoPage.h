#pragma once
// The "Summary Info" tab: the summary texts and the date the configuration was made.
#include "editor/DocumentPage.h"

namespace km391 {

class SummaryInfoTab;

class SummaryInfoPage : public DocumentPage {
    Q_OBJECT
public:
    explicit SummaryInfoPage(frm3318m200& window, QWidget* parent = nullptr);

    // Fills the tab from the document (first fill of the window's load).
    void LoadSummary();

    // The tab's controls (txtSummary, txtDate).
    SummaryInfoTab* summary = nullptr;
};

} // namespace km391
