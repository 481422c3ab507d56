#pragma once
// The controls of the document window's "HSC Parameter Sets" tab: the ten parameter sets of the
// high-speed counter in a grid, the twelve values of the selected set in entry boxes, the number of sets
// in use, where the unit takes each value from, and Copy/Paste of a whole set onto others.
//
// Values are stored in the document as fixed-width digit texts without a point ("000500"); the tab shows
// them with the decimals the document gives at that moment (CountDP, RateDP, TotalMode): 0005.00. Every
// accepted change goes into the document at once.
//
// What the window calls:
//
//     page->LoadParaSets();       // while the window loads (third fill), and after the HSC defaults were restored
//     page->RefreshParaSets();    // when the tab is shown again (BeforeTabStops), and after an HSC dialog
//                                 // changed decimals
//     page->RefreshHighlight();   // when the tab control gets the focus back (a new highlight colour)
#include "editor/DocumentPage.h"
#include "widgets/OptionPainting.h"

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
class EntryField;
class FlexGrid;

class ParameterSetsPage : public DocumentPage {
    Q_OBJECT

public:
    static constexpr int Sets = 10;
    static constexpr int Fields = 12;

    // What a value field is: its caption, width in digits and decimals.
    struct FieldForm {
        int digits = 0;
        int decimals = 0;
        std::string mask;     // "0000.00"
        std::string minText;  // "0000.00"
        std::string maxText;  // "9999.99"
        int maxLength = 0;    // of its box
    };
    // Field k (0 to 11) as the document's decimals make it now.
    static FieldForm FormOf(const c3318m200& document, int field);
    // The field's name: its caption without the final ":" ("Totalizer Preset").
    static std::string FieldName(int field);
    // The shown text of a stored value of field k: "012345" with two decimals is "0123.45".
    static std::string ShownText(const c3318m200& document, int field, const std::string& stored);
    // The stored value of field k of set (1 to 10).
    static std::string StoredValue(const c3318m200& document, int field, int set);

    ParameterSetsPage(c3318m200& document, TabHost host = {}, QWidget* parent = nullptr);
    ~ParameterSetsPage() override;

    // Fills the whole tab from the document and selects set 1. Stores nothing.
    void LoadParaSets();
    // Lays out the grid and the copy buttons.
    void InitParaSetGrid();
    // Writes the shown texts of set (1 to 10) into its grid row.
    void ShowParaSetRow(int set);
    // Sets the boxes' limits and copies the selected set's grid row into them.
    void LoadParaSetBoxes();
    void SetParaSetMaxLengths();
    // HighlightParaSet's b that redraws every set.
    static constexpr int RepaintAll = 99;
    // Gives set a (index 0-9) the selected look and set b the in-use look; b = RepaintAll redraws every
    // set (sets beyond the number in use grey, their options disabled).
    void HighlightParaSet(int a, int b);

    // Redraws the rows and the boxes when the document's decimals no longer match what the grid shows.
    // The window calls it when the tab becomes current; dialogs that change decimals may call it too.
    void RefreshParaSets();
    // The tab is selected: RefreshParaSets.
    void BeforeTabStops() override;
    // Repaints the selected set when it is not drawn in the program's highlight colour.
    void RefreshHighlight() override;
    // Selects set index (0-9) as a click on its option does.
    void SelectParaSet(int index);
    // The selected set's index (0-9), as the option buttons show it.
    int selectedParaSet() const;

    // ---- Controls, named as the program names them ----
    QGroupBox* fraParaSetEdit = nullptr;
    QGroupBox* fraParaSelect = nullptr;
    QGroupBox* fraPSCurr = nullptr;
    std::array<QLabel*, 5> lblPS{};
    QComboBox* cboPSUsed = nullptr;
    std::array<QRadioButton*, Sets> optParaSet{};
    std::array<QLineEdit*, Fields> txtPS{};
    std::array<QLabel*, 2 * Fields> lblRunData{};
    std::array<QComboBox*, Fields> cboParaSel{};
    FlexGrid* grdPS = nullptr;
    std::array<QPushButton*, Sets> cmdPSCopy{};

private:
    // The tab's frames, one step each, and the status-line help of their controls.
    void buildEditFrame();
    void buildSelectFrame();
    void buildCurrentFrame();
    void watchStatusHelp();
    bool canStore() const;
    int setsInUse() const;
    void applyLook(int index, OptionLook look, bool setEnabled);
    void updateFieldRule(int field);
    void resetCopyButtons();
    // An accepted value of a field: into the document; then shown in the grid, the copy buttons reset.
    void txtPS_Accepted(int field, const std::string& text);
    void showParaSetValue(int field, const std::string& text);
    void cboPSUsed_Click(int listIndex);
    void cboParaSel_Click(int field, int listIndex);
    void cmdPSCopy_Click(int index);
    bool rowsOutOfDate() const;

    std::array<EntryField*, Fields> m_fields{};
    // The stored values of the last copied set, in field order; empty until the first Copy.
    std::array<std::string, Fields> ParaSetCopyBuffer{};
    bool m_copied = false;
    int PrevParaSet = 0;
};

} // namespace km391
