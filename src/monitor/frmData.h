#pragma once
// The ladder data display "Ladder Diagram Data Display": a modal, read-only window that lists the
// current document's ladder in one grid, a view at a time. Views 0-16 list the contacts and coils in
// the rungs in use (all, or those of one letter), views 17-20 the settings of the comparators,
// counters, clocks and timers the ladder uses, view 21 the matrix of element numbers in use.
//
// The view last shown is kept in the settings store ("LDData" in "DisplayFormat") when the window
// closes and shown again at the next opening. Each view is built afresh from CurrentDocument.
#include <QDialog>

#include <array>
#include <string_view>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace km391 {

class FlexGrid;
struct DataCell;
class c3318m200;
class DocumentWindowHost;

class frmData : public QDialog {
    Q_OBJECT
public:
    static constexpr int ViewCount = 22;
    static constexpr int ElementViews = 17; // views 0-16 list elements

    explicit frmData(QWidget* parent = nullptr);
    ~frmData() override;

    // The stored view: "LDData" as a number 0-21; anything else gives view 0.
    static int StoredView();
    // The caption of a view's option button, which is also its grid title.
    static const char* ViewCaption(int view);

    // The selected view (DataView).
    int DataView() const;

    // A click on optDisp(Index): builds that view.
    void optDisp_Click(int Index);

    // ---- The grid, view by view ----
    void LayoutDataGrid(int View);
    void ListElements(int View);
    void ListFunctionSettings(int View);

    // Cell writers: make the grid cell current and write it, shade it or leave it.
    // LadderColumn 1-7: Y is a rung and the function is the number of the element in that cell;
    // LadderColumn 0: Y is the function number (the settings lists).
    void ShowCoilCodeCell(int LadderColumn, int Rung, int GridColumn, int GridRow, std::string_view Kind);
    void ShowComparatorCell(int LadderColumn, int Y, int GridColumn, int GridRow);
    void ShowCounterPreset(int LadderColumn, int Y, int GridColumn, int GridRow);
    void ShowRTCCell(int LadderColumn, int Y, int GridColumn, int GridRow);
    void ShowTimerCell(int LadderColumn, int Y, int GridColumn, int GridRow);
    void ShowDisplayMessage(int LadderColumn, int Rung, int GridColumn, int GridRow);

    // Controls.
    QGroupBox* fraDisplaySel = nullptr;
    std::array<QRadioButton*, ViewCount> optDisp{};
    FlexGrid* grdData = nullptr;
    QPushButton* cmdClose = nullptr;

public slots:
    // Closing by any way saves the view first.
    void done(int result) override;

private:
    const c3318m200* document() const;
    int functionNumber(int LadderColumn, int Y) const;
    void writeCell(int GridRow, int GridColumn, const DataCell& cell);
};

// The Ladder Diagram tab's "Ladder Diagram Data Display" button: shows frmData modally, centred on
// the document window.
void ShowLadderDataDisplay(DocumentWindowHost& window);

} // namespace km391
