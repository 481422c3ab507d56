#pragma once
// The ladder editor's state and logic, without widgets: the current cell, the cell part, the tool bars'
// state, "Auto-Fill Left", the scroll position of the picture, and the operations that change the
// document's ladder and draw on the picture's canvas. The Ladder Diagram tab forwards its events here
// and shows what this state says; the element panels plug in through LadderPanels.
#include "ladder/LadderCanvas.h"
#include "ladder/LadderPanels.h"
#include "ladder/LadderTools.h"
#include "ladder/modDraw.h"

#include <cstdint>
#include <string>

namespace km391 {

class c3318m200;

// What the editor asks of the widget that shows it.
class LadderEditorHost {
public:
    virtual ~LadderEditorHost() = default;
    // The picture's canvas changed: show it.
    virtual void pictureChanged() = 0;
};

class LadderEditor {
public:
    explicit LadderEditor(c3318m200& document);

    c3318m200& document() const { return m_doc; }
    void setCanvas(LadderCanvas* canvas) { m_canvas = canvas; }
    LadderCanvas* canvas() const { return m_canvas; }
    void setHost(LadderEditorHost* host) { m_host = host; }
    // The element panels; nullptr puts the stand-in back.
    void setPanels(LadderPanels* panels) { m_panels = panels != nullptr ? panels : &m_standIn; }
    LadderPanels& panels() const { return *m_panels; }
    LadderPanelStandIn& panelStandIn() { return m_standIn; }

    LadderTools& tools() { return m_tools; }
    const LadderTools& tools() const { return m_tools; }

    // vsbLD's value: the rungs scrolled off the top (0-92). Setting it does not redraw.
    int topRung() const { return m_top; }
    void setTopRung(int top);

    // "Auto-Fill Left": ticked when the window opens.
    bool fillLeftChecked = true;

    // The cell being edited or drawn (0 for none) and the part of it (CellPart).
    int CurrentCol = 0;
    int CurrentRung = 0;
    int CellPart = 3;

    // The drawing context of the picture with the program's colours.
    LadderDrawContext drawContext() const;

    // ---- Start, tab, redraw ----
    // Start state: no cell part, the bars with the Pointer tool pressed, the element panels hidden.
    void InitLadderEditor();
    // The tab was selected: every tool released, then the Pointer tool pressed, "Auto-Fill Left" hidden.
    void TabSelected();
    // A click on a tool bar button, and the status-line help it shows (0 none).
    int ToolButtonClick(int bar, int index);
    // The full redraw of the eight visible rungs (vsbLD's change): clears the selection and the
    // highlights and hides the element panels. Afterwards CurrentCol is 0, CurrentRung the rung below
    // the last visible one and CellPart 0.
    void Redraw();

    // ---- Cell store ----
    // Stores the pressed tool into cell part part (0 junction, 1 contact, 2 coil, 5 horizontal wire in
    // an element position) of (col, rung). The caller sets CurrentCol, CurrentRung and CellPart first.
    void StoreCell(int col, int rung, int part);
    // Fills the free positions left of the cell just stored (CurrentCol, CurrentRung) with horizontal
    // wire, down to column 1.
    void AutoFillLeft(int part);
    // The attribute stores.
    void StoreJunctionCode(int col, int rung, int buttonIndex, const std::string& code);
    void StoreWireName(int col, int rung, int buttonIndex, const std::string& name);
    std::string CellKindKey(int col, int rung) const;

    // What the panels show for the element of (col, rung) as part (1 or 2).
    LadderPanelSelection selectionOf(int col, int rung, int part) const;

    // ---- Drawing on the picture ----
    int SnapXCalc() const;
    int SnapYCalc() const;
    // Tells the host the picture changed.
    void pictureChanged();

private:
    void storeElement(int col, int rung, int part);
    void storeElementWire(int col, int rung);
    void fillElementWire(int col, int rung);
    void fillJunctionWire(int col, int rung);
    void blankEmptyRungsUpTo(int rung);

    c3318m200& m_doc;
    LadderCanvas* m_canvas = nullptr;
    LadderEditorHost* m_host = nullptr;
    LadderPanelStandIn m_standIn;
    LadderPanels* m_panels = &m_standIn;
    LadderTools m_tools;
    int m_top = 0;
};

} // namespace km391
