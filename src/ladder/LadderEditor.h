#pragma once
// The ladder editor's state and logic, without widgets: the current cell, the cell part, the tool bars'
// state, "Auto-Fill Left", the scroll position of the picture, and the operations that change the
// document's ladder and draw on the picture's canvas. The Ladder Diagram tab forwards its events here
// and shows what this state says; the element panels plug in through LadderPanels.
#include "widgets/LadderCanvas.h"
#include "ladder/LadderPanels.h"
#include "ladder/LadderTools.h"
#include "ladder/modDraw.h"

#include <cstdint>
#include <string>

namespace km391 {

class c3318m200;

// The window's mouse pointer.
enum LadderPointer : int { PointerArrow = 1, PointerHourglass = 11, PointerNoDrop = 12, PointerCustom = 99 };

// Mouse buttons as the handlers receive them.
enum LadderMouseButton : int { MouseLeft = 1, MouseRight = 2, MouseMiddle = 4 };

// What the editor asks of the widget that shows it.
class LadderEditorHost {
public:
    virtual ~LadderEditorHost() = default;
    // The picture's canvas changed: show it.
    virtual void pictureChanged() = 0;
    // The window's pointer changed (mousePointer(), pointerIcon()).
    virtual void pointerChanged() {}
    // The picture's tool tip changed (toolTip()).
    virtual void toolTipChanged() {}
    // Start the 250 ms one-shot timer whose end calls tmrName_Timer().
    virtual void startNameTimer() {}
};

class LadderEditor {
public:
    explicit LadderEditor(c3318m200& document);

    c3318m200& document() const { return m_doc; }
    void setCanvas(LadderCanvas* canvas) { m_canvas = canvas; }
    LadderCanvas* canvas() const { return m_canvas; }
    void setHost(LadderEditorHost* host) { m_host = host; }
    // The element panels; until they plug in, and after nullptr, the editor has none.
    void setPanels(LadderPanels* panels) { m_panels = panels != nullptr ? panels : &m_noPanels; }
    LadderPanels& panels() const { return *m_panels; }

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
    // The attribute stores, also for the element panels. They write the document only; the panels show
    // the new state themselves. kind: 1 contact, 2 coil, 5 horizontal wire in an element position.
    // "Default" stands for I (contacts) or K (coils) as letter and 1 as number. Returns the letter stored.
    std::string StoreElemLetter(int col, int rung, const std::string& letter, int kind);
    void StoreLetterCode(int col, int rung, const std::string& letter, int kind);
    // Returns the number stored.
    std::string StoreElemNumber(int col, int rung, const std::string& number, int kind);
    void StoreNumberCode(int col, int rung, const std::string& number, int kind);
    void StoreTypeName(int col, int rung, const std::string& text);
    // Kind 1 or 2: the key of element button buttonIndex (0: the pressed one); kind 5: of wire button
    // buttonIndex. Returns the key stored ("" for other kinds).
    std::string StoreKindKey(int col, int rung, int kind, int buttonIndex);
    // buttonIndex CodeOnly stores code; otherwise the key and wire code of wire button buttonIndex (0: the
    // pressed one).
    static constexpr int CodeOnly = 99;
    void StoreJunctionCode(int col, int rung, int buttonIndex, const std::string& code);
    // buttonIndex 0 stores name; otherwise the key of wire button buttonIndex.
    void StoreWireName(int col, int rung, int buttonIndex, const std::string& name);
    // A contact (part 1) whose junction was never used gets a blank junction; a coil (part 2) gets the
    // modifier code (modCode "Default": the first of the coil's group) and its label, and its label is
    // redrawn. Returns the code stored ("" for a contact).
    std::string StoreCoilModifier(int col, int rung, const std::string& letter, const std::string& modCode, int part);
    std::string CellKindKey(int col, int rung) const;

    // What the panels show for the element of (col, rung) as part (1 or 2).
    LadderPanelSelection selectionOf(int col, int rung, int part) const;

    // ---- Mouse on the picture (ladder units; button: LadderMouseButton bits) ----
    void MouseDown(int button, float x, float y);
    void MouseMove(int button, float x, float y);
    void MouseUp(int button, float x, float y);

    // ---- Pointer feedback ----
    int mousePointer() const { return m_pointer; }
    // The picture of a custom pointer (an image key of the tool pictures, or "DeleteAll").
    const std::string& pointerIcon() const { return m_pointerIcon; }
    void setMousePointer(int pointer, const std::string& icon = {});
    // The pointer for the pressed tools over a point of part partCode.
    void SetLadderPointer(int elemTool, int wireTool, int editTool, int partCode, float x, float y);
    // Refreshes the picture's tool tip, at most once per run of the name timer.
    void ShowElementNameTip(float x, float y);
    std::string ElementNameAt(int x, int y, int topRung) const;
    void tmrName_Timer() { m_nameTimerRunning = false; }
    bool nameTimerRunning() const { return m_nameTimerRunning; }
    const std::string& toolTip() const { return m_toolTip; }

    // ---- Rung commands (rung 1 to LastUsedRung) ----
    void ClearRungAt(int rung);
    void DeleteRungAt(int rung);
    // Asks first when rung 100 is used; No changes nothing.
    void InsertRungAt(int rung);

    // ---- Drag tools ----
    // Delete rectangle: the feedback for the pointer part, and the erase between two parts.
    void ShowDeleteRectangle(int col, int rung, int part);
    void DeleteRectangle(int col1, int rung1, int part1, int col2, int rung2, int part2);
    // Or patterns: the previews during the drag and the store at the release.
    void PreviewOrPatternDown(int endRung, int sweepRung, int pattern, float x, float y);
    void PreviewOrPatternUp(int endRung, int sweepRung, int pattern, float x, float y);
    void StoreOrPattern(int col, int startRung, int endCol, int endRung, int pattern);
    // Redraws the anchor junction of an Or drag as it was before the drag.
    void RestoreAnchorJunction();
    // Writes the blank values of one part: 0 junction, 1 and 5 element position, 2 coil position.
    void EraseCellData(int col, int rung, int part);

    // ---- Drag state ----
    int AnchorCol = 0;
    int AnchorRung = 0;
    int AnchorPart = 0;
    float AnchorX = 0;
    float AnchorY = 0;
    bool DragActive = false;
    int PressRefused = 0;
    int OrLimitRung = 0;
    std::string AnchorWireCode;
    int SweepMinRung = 101;
    int SweepMaxRung = 0;
    int SweepMinCol = 8;
    int SweepMaxCol = 0;
    bool RectLeft = false;
    bool RectRight = false;
    bool RectUp = false;
    int RectDown = 0;
    // The element that carries the highlight lines (MarkedX 0: none yet).
    float MarkedX = 0;
    int MarkedY = 0;
    int MarkedPart = 0;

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
    void unmark();
    void mark(float x, int y, int part);
    void selectWithPointer(float x, float y);
    void startDeleteRectangle(float x, float y);
    void trackDeleteRectangle(int part, int rung, float x, float y);
    void releaseDeleteRectangle();
    void releaseEditTool(float x, float y);
    void releaseWireTool(float x, float y);
    void releaseElementTool(float x, float y);
    // Blank rungs before rung go back to never used, up to the first rung with content.
    void trimBefore(int rung);
    // The delete rectangle's feedback.
    struct RungSpan {
        int first;
        int last;
    };
    RungSpan sweptRows() const;
    // Columns firstCol..lastCol of rows in the highlight colour, but for the element position of column
    // noElementCol and the junction of column noJunctionCol.
    void highlightBlock(int firstCol, int lastCol, RungSpan rows, int noElementCol, int noJunctionCol);
    void highlightColumn(RungSpan rungs, int part);
    void drawAnchorColumnWire(int wireTool, int y);
    void eraseAnchorColumnJunctions(int firstRung, int lastRung);
    void restoreColumn(int firstRung, int lastRung);
    void restoreLeftOf(int col, int part);
    void restoreRightOf(int col, int part);
    void restoreRowsOutside(int rung);
    bool hitTest(int x, int y, int anchorMode);

    c3318m200& m_doc;
    LadderCanvas* m_canvas = nullptr;
    LadderEditorHost* m_host = nullptr;
    NoLadderPanels m_noPanels;
    LadderPanels* m_panels = &m_noPanels;
    LadderTools m_tools;
    int m_top = 0;
    int m_pointer = PointerArrow;
    std::string m_pointerIcon;
    std::string m_toolTip;
    bool m_nameTimerRunning = false;
    int m_redraws = 0;
    int m_lastRectCol = 0;
    int m_lastRectRung = 0;
};

} // namespace km391
