#pragma once
// The "General" tab: keys, power-up, retention, program key, password and serial settings. The page
// holds the tab's content (GeneralTab) and plugs it into the window: its document, its loading flag and
// the other pages that the defaults buttons refresh.
#include "editor/DocumentPage.h"

namespace km391 {

class GeneralTab;

class GeneralPage : public DocumentPage {
    Q_OBJECT
public:
    explicit GeneralPage(frm3318m200& window, QWidget* parent = nullptr);

    // The tab's controls (chkDeviceDisplay, grdKeys, cboKeys, optKeys ... by their names).
    GeneralTab* general = nullptr;

    // Fills the tab from the document (fourth fill of the window's load).
    void LoadGeneral();

    // Repaints the selected key (optKeys) in HighlightColor.
    void RefreshHighlight() override;
    // The Tab key's stops are the page's default: every control that takes the focus by Tab, which on
    // this tab are txtPassword, cboPgmKey, cboPowerUp, cboRetain, optKeys, cboKeys, chkDeviceDisplay,
    // cmdDefaults, cboRS232, cboRS485 and txtRTUAddr (the key grid is reached by clicking only).
};

} // namespace km391
