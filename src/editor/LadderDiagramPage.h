#pragma once
// The "Ladder Diagram" tab: the ladder picture with its scroll bar, the three tool bars and
// "Auto-Fill Left". The editing logic lives in LadderEditor (src/ladder); this page shows its state and
// forwards the controls' events to it.
//
// For the ladder monitor: SetMonitorMode(true/false) disables and enables editing as the monitor's start
// and stop do; DrawMonitorLamp draws one lamp on the picture; editor() and drawContext() give the rest.
#include "editor/DocumentPage.h"
#include "ladder/LadderEditor.h"
#include "monitor/LadderMonitor.h"

#include <memory>

class QCheckBox;
class QPushButton;
class QScrollBar;
class QTimer;

namespace km391 {

class ElementPanels;
class ImageCanvas;
class MonitorGrids;
class LadderPicture;
class LadderToolBar;

class LadderDiagramPage : public DocumentPage, private LadderEditorHost, private LadderMonitorHost {
    Q_OBJECT
public:
    // The page needs a window (host.window): the monitor and the dialogs stand over it.
    LadderDiagramPage(c3318m200& document, TabHost host, QWidget* parent = nullptr);
    ~LadderDiagramPage() override;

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

    LadderEditor& editor() { return *m_editor; }
    ImageCanvas& canvas() { return *m_canvas; }
    LadderDrawContext drawContext() const { return m_editor->drawContext(); }

    // ---- For the ladder monitor ----
    // Start (true): the tool bars disabled (the pressed tool stays), the element panels hidden, no
    // current cell, full redraw. Stop (false): the tool bars and vsbLD enabled, full redraw.
    void SetMonitorMode(bool running) override;
    // One element's state lamp at its element anchor (x, y) on the picture.
    void DrawMonitorLamp(int x, int y, bool state, bool isNC) override;

    // "Element Names": the element names dialog for the type being edited, then the visible rungs
    // redrawn so the new names show.
    void cmdNames_Click();
    // "Ladder Diagram Data Display": the data display dialog over the document window.
    void cmdLD_Data_Click();

    // Controls.
    ElementPanels* panels = nullptr;
    QPushButton* cmdNames = nullptr;
    QPushButton* cmdLD_Data = nullptr;
    LadderToolBar* tlbElem = nullptr;
    LadderToolBar* tlbWire = nullptr;
    LadderToolBar* tlbEdit = nullptr;
    QCheckBox* chkFillLeftMode = nullptr;
    LadderPicture* picLD = nullptr;
    QScrollBar* vsbLD = nullptr;
    // Throttles the picture's element-name tool tip (250 ms, one shot).
    QTimer* tmrName = nullptr;
    // Starts and stops the ladder monitor; its caption says which ("Start LD Monitor", "Stop LD Monitor").
    QPushButton* cmdMonLD = nullptr;
    // The monitor's poll (500 ms), running only while the monitor runs and no poll is under way.
    QTimer* tmrMonLD = nullptr;

    LadderMonitor& monitor() { return *m_monitor; }
    // grdMonLD_A, grdMonLD_C, grdMonLD_T, grdMonLD_R.
    MonitorGrids& grids() override { return *m_grids; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pictureChanged() override;
    void pointerChanged() override;
    void toolTipChanged() override;
    void startNameTimer() override;
    // What the monitor asks of the windows above the tab (LadderMonitorHost).
    DocumentWindowHost& monitorWindow() override;
    const c3318m200& monitoredDocument() const override;
    void SaveBeforeSend() override;
    void SetMainWindowMonitoring(bool running) override;
    void pictureMouse(int action, Qt::MouseButton button, Qt::MouseButtons buttons, QPointF ladder);
    // The tool bars and the check box show the editor's tool state.
    void showTools();
    void toolButtonClick(int bar, int index);
    void vsbLD_Change(int value);

    std::unique_ptr<ImageCanvas> m_canvas;
    std::unique_ptr<LadderEditor> m_editor;
    LadderMonitor* m_monitor = nullptr;
    std::unique_ptr<MonitorGrids> m_grids;
};

} // namespace km391
