#pragma once
// The "Messages/Screens" tab of the document window: the message list with the variables of the
// selected message, the display format, the bit on/off texts, the View key range, the screen
// preview and the matrix that places messages on the unit's eight screens.
//
// The tab keeps no data of its own: every grid is rebuilt from the document's message records, and
// every change is written into the document at once. One message is selected at any time: the
// checked optMsgRange option (range 0-5) and the checked hidden optMsgSel option (row 0-7). The
// message editor, the matrix, the preview and the screen line editor read and set this pair.
//
// Selecting an option from code (setChecked) runs its handler as a click does, when the selection
// changes; the procedures below also call handlers directly where a refresh must run regardless.
#include "messages/modScreens.h"

#include <QPoint>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace km391 {

class c3318m200;
class FlexGrid;
class SpinButton;

class MessagesScreensTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int Ranges = 6;
    static constexpr int PasswordRange = 5;
    static constexpr int RangeRows = 8;
    static constexpr int VarRows = 7;
    static constexpr int Lines = 5;

    // What the tab calls in the rest of the program.
    struct Seams {
        // Combo choices are stored only while this says so (the window is shown and not being
        // filled). Default: the tab is visible.
        std::function<bool()> storesAllowed;
    };

    MessagesScreensTab(c3318m200& document, QWidget* parent = nullptr);
    ~MessagesScreensTab() override;

    c3318m200& document() const { return m_doc; }
    Seams& seams() { return m_seams; }
    bool storesAllowed() const;

    // ---- Controls, by the names the rest of the program uses ----
    QGroupBox* fraMsgRange = nullptr;
    std::array<QRadioButton*, Ranges> optMsgRange{};
    QGroupBox* fraMsgCurr = nullptr;
    std::array<QPushButton*, 3> cmdMsgEdit{};
    FlexGrid* grdMsg = nullptr;
    FlexGrid* grdVar = nullptr;
    std::array<QRadioButton*, RangeRows> optMsgSel{};  // hidden: the selected row

    QGroupBox* fraBitOnOffMsg = nullptr;
    std::array<QLabel*, 2> lblBitMsg{};
    std::array<QLineEdit*, 2> txtBitMsg{};
    QGroupBox* fraDisplayFormat = nullptr;
    QComboBox* cboDispFormat = nullptr;

    QGroupBox* fraScreens = nullptr;
    QLabel* lblMaxScreenSel1 = nullptr;
    QComboBox* cboViewKey = nullptr;
    QGroupBox* fraScreenNum = nullptr;
    std::array<QRadioButton*, ScreenCount> optScr{};
    std::array<QPushButton*, Lines> cmdScrLineEdit{};  // "Add/Rem Msg's" of line index + 1
    FlexGrid* grdScreen = nullptr;
    std::array<SpinButton*, Lines> spnMsg{};           // steps line index + 1 through its messages
    FlexGrid* grdScrMsgs = nullptr;
    QLabel* lblScreenCoils = nullptr;

    // The optMsgSel index whose grdMsg row is drawn highlighted.
    int HighlightedMsgSel = 0;
    // Display lines of the format last applied by the display-format handler.
    int DispFormatLines = 0;

    // ---- The selection ----
    int SelectedRange() const;   // 0-5
    int SelectedRow() const;     // optMsgSel index 0-7
    int SelectedScreen() const;  // 1-8, the previewed screen
    // "Run", "LD" or "Password", and the message number, of the selected message.
    std::string SelectedMsgType() const;
    int SelectedMsgNum() const;
    // Selects a message in the list as a user's click on its range and row would.
    void SelectMessage(int Range, int Option);
    // The same by type "Run" / "LD" and number; other types and numbers select nothing.
    bool SelectMessage(const std::string& MsgType, int MsgNum);
    static std::string RangeMsgType(int Range);
    static int RangeBase(int Range);

    // ---- Message list ----
    void LoadMessages();
    void LayoutMsgGrid(int RangeIndex);
    void FillMsgGrid(int RangeIndex);
    void SetMsgSelCaptions(int RangeIndex);
    void LayoutVarGrid();
    void FillVarGrid(const std::string& VarIDStr);

    // ---- Screens ----
    void LoadScreens();
    void LayoutScreenGrid();
    // Row height of preview line 1-5 by the display format; places its spin and line buttons.
    void LayoutScreenLine(int Line);
    // Shows the N-th message of that screen line on preview row Line and sets the line's spin button.
    void LoadScreenLine(int Screen, int Line, int N);
    // Shows a message on a preview line at its fitted size and records its matrix row (0: none
    // known); an empty text empties the line.
    void ShowPreviewLine(int Line, const std::string& Text, int MatrixRow);
    void LayoutScrMsgsGrid();
    void LoadScrMsgsGrid();
    void LoadScrMsgsMarks(const std::string& MsgType, int MsgNum, int Row);
    void ShadeScrMsgsCell(int Row, int Col);
    // Packs the "X" marks of one matrix row into the record's screen masks and stores the record.
    void StoreMsgScreenChars(const std::string& MsgTypeStr, int MsgNum, int grdScrMsgsRow);
    // Puts the message of matrix row Row on Screen (On) or takes it off: the matrix cell, the
    // record, and the preview line of the message (the message added, or after a removal the next
    // message of the line on that screen, or nothing). The preview's screen is not changed here.
    void SetScreenMark(int Row, int Screen, bool On);
    // The matrix and the preview of the selected screen again from the document.
    void RefreshScreens();
    // cboViewKey := ViewKeyScroll, as the General tab's loader sets it; a value the list lacks
    // selects nothing.
    void SetViewKey(int ViewKeyScroll);
    // The tab was selected: row 1 of the matrix marks the screens that screen coils drive.
    void MarkScreenCoils();
    // The tab control got the focus back: the selected message is repainted in HighlightColor.
    void RefreshHighlight();
    // "Edit Msg": the message editor on the selected message (SelectedMsgType(), SelectedMsgNum()),
    // modal, its top-left corner at where (screen). The editor writes the record and the edited rows of
    // grdMsg and grdVar itself. A stored message the editor cannot read is refused with a box and left
    // as it is.
    void EditMessage(const QPoint& where);

    // ---- Event handlers ----
    void optMsgRange_Click(int Index);
    void optMsgSel_Click(int Index);
    void grdMsg_Click();
    void cmdMsgEdit_Click(int Index);
    void cboDispFormat_Click();
    void cboViewKey_Click();
    void optScr_Click(int Index);
    void grdScrMsgs_MouseUp();
    void grdScreen_Click();
    // Down (Up false) and up arrows of spnMsg(Index).
    void spnMsg_Spin(int Index, bool Up);
    void cmdScrLineEdit_Click(int Index);
    void txtBitMsg_GotFocus(int Index);
    void showBitMsgStored(int Index);
    void storeBitMsg(int Index);

private:
    // The tab's controls, one step per frame, in the order Tab visits them.
    void buildControls();
    void buildRangeFrame();
    void buildCurrentFrame();
    void buildBitMsgFrame();
    void buildDisplayFormatFrame();
    void buildScreensFrame();
    void connectHandlers();
    void highlightRow(int row, bool on);

    c3318m200& m_doc;
    Seams m_seams;
    // True while LoadMessages shows the document's own display format.
    bool m_formatFromDocument = false;
};

} // namespace km391
