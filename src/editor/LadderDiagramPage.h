#pragma once
// The "Ladder Diagram" tab: the ladder editor, its tool bars and the ladder monitor.
#include "editor/DocumentPage.h"

namespace km391 {

class LadderDiagramPage : public DocumentPage {
    Q_OBJECT
public:
    explicit LadderDiagramPage(frm3318m200& window, QWidget* parent = nullptr);

    // Prepares the ladder editor (fifth fill of the window's load).
    void InitLadderEditor();
    // Prepares the monitor grids, right after InitLadderEditor.
    void InitMonitorGrids();
    // Draws the ladder as the scroll bar's change does (end of the load, and when the tab
    // control gets the focus back).
    void RedrawLadder();

    // Gives the focus to the main window before the tab stops are set.
    void BeforeTabStops() override;
    // Releases every tool button, presses the Pointer tool and hides chkFillLeftMode.
    void TabSelected() override;
    // Stops the ladder monitor when it runs, and its timer.
    void UnloadPage() override;
};

} // namespace km391
