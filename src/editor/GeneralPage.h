#pragma once
// The General tab of the document window: power-up and retention, program key and password, the
// Reset and Run key actions, the RS-232 and RS-485 settings, and the buttons that put parts of the
// document back to factory values.
//
// Every choice is written into the document at once. Combo handlers store only while the page's
// storesAllowed() says so (the window is shown and not being filled); a fill while the window is shown
// (after a defaults button) counts as the user's choice for every control whose value changes. The
// password and the RTU address are entry fields (widgets/EntryField.h): they store only what their check
// accepts.
#include "editor/DocumentPage.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace km391 {

class FlexGrid;

class GeneralPage : public DocumentPage {
    Q_OBJECT
public:
    static constexpr int KeyPositions = 13;
    static constexpr int DefaultButtons = 15;

    // What the page calls in the other pages of the document window (the window sets them). Each has a
    // default that does nothing, except setCommPort (the program's serial port: SetCommPort).
    struct Seams {
        // cboViewKey of the Messages/Screens tab := ViewKeyScroll.
        std::function<void(int viewKeyScroll)> setViewKey;
        // Refreshes after a defaults button.
        std::function<void()> loadMessages;   // LoadMessages
        std::function<void()> loadParaSets;   // the HSC Parameter Sets tab
        std::function<void()> redrawLadder;   // the ladder picture
        std::function<void()> loadSummary;    // the Summary Info tab
        std::function<void()> refreshScreens; // LoadScrMsgsGrid, then the selected optScr's Click
        // The serial control's port number and settings text ("9600,O,7,1"); the port is not opened.
        std::function<void(const std::string& portNumber, const std::string& settings)> setCommPort;
    };

    GeneralPage(c3318m200& document, TabHost host = {}, QWidget* parent = nullptr);
    ~GeneralPage() override;

    Seams& seams() { return m_seams; }

    // ---- Controls, by the names the rest of the program uses ----
    QGroupBox* fraPowerUpDown = nullptr;
    QComboBox* cboPowerUp = nullptr;
    QGroupBox* fraRetain = nullptr;
    std::array<QLabel*, 4> lblRetain{};
    std::array<QComboBox*, 4> cboRetain{};
    QGroupBox* fraPgmKey = nullptr;
    QComboBox* cboPgmKey = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QGroupBox* fraKeys = nullptr;
    std::array<QRadioButton*, 2> optKeys{};
    std::array<QLabel*, KeyPositions> lblIn{};
    std::array<QComboBox*, KeyPositions> cboKeys{};
    FlexGrid* grdKeys = nullptr;
    QCheckBox* chkDeviceDisplay = nullptr;
    QGroupBox* fraComm = nullptr;
    QLabel* lblCommPort = nullptr;
    std::array<QComboBox*, 4> cboRS232{};
    std::array<QComboBox*, 3> cboRS485{};
    QLineEdit* txtRTUAddr = nullptr;
    QGroupBox* fraDefaults = nullptr;
    std::array<QPushButton*, DefaultButtons> cmdDefaults{};

    // The key highlighted in optKeys and grdKeys (0 Reset, 1 Run).
    int HighlightedKey = 0;

    // ---- Procedures ----
    // Fills the tab (and the View key list of the Messages/Screens tab) from the document.
    void LoadGeneral();
    void LayoutKeysGrid();
    void FillKeysGrid();
    // Row 1 Reset key, 2 Run key; Col 1-13.
    void ShowKeyCombos(int Row);
    void StoreKeyRow(int Row);
    // One grid cell in the form chkDeviceDisplay selects: letters when checked, words when not.
    std::string KeyCellText(const std::string& Text, int Col) const;
    // A key action changed elsewhere (the I/O overview): its grid cell, and its list when the key is
    // the one being edited. key 0 Reset, 1 Run; position 1-12.
    void ShowKeyAction(int key, int position, char letter);
    // The selected key (0 Reset, 1 Run).
    int SelectedKey() const;
    // The tab control got the focus back: the selected key is repainted when the highlight colour
    // changed since it was painted.
    void RefreshHighlight() override;
    // The Tab key's stops are the page's default: every control that takes the focus by Tab, which on
    // this tab are txtPassword, cboPgmKey, cboPowerUp, cboRetain, optKeys, cboKeys, chkDeviceDisplay,
    // cmdDefaults, cboRS232, cboRS485 and txtRTUAddr (the key grid is reached by clicking only).

    // ---- Event handlers ----
    void optKeys_Click(int Index);
    void cboKeys_Click(int Index);
    void chkDeviceDisplay_Click();
    void cboPowerUp_Click();
    void cboRetain_Click(int Index);
    void cboPgmKey_Click();
    void cboRS232_Click(int Index);
    void cboRS485_Click(int Index);
    void cmdDefaults_Click(int Index);

private:
    // The tab's controls, one step per frame, then the page's layout.
    void buildControls();
    void buildPowerFrame();
    void buildPgmKeyFrame();
    void buildCommFrame();
    void buildDefaultsFrame();
    void buildKeysFrame();
    void connectHandlers();
    void storePcCommSettings();
    static void call(const std::function<void()>& seam);

    Seams m_seams;
};

} // namespace km391
