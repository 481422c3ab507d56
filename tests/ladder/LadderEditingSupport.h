#pragma once
// Shared by the ladder editor's tests: an editor over a fresh document on a recording canvas with
// recording element panels, and the points of the picture where the cells lie.
#include "document/LadderCells.h"
#include "document/c3318m200.h"
#include "ladder/LadderEditor.h"
#include "widgets/LadderGeometry.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingLadderPanels.h"
#include "widgets/Globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace km391::test {

// Middle of the element position of column col (1-7), of its junction (1-6), and of the row showing rung
// with top rungs scrolled off.
inline float ElementX(int col) { return static_cast<float>(600 * col + 24); }
inline float JunctionX(int col) { return static_cast<float>(600 * col + 324); }
inline float RowY(int rung, int top = 0) { return static_cast<float>(600 * (rung - top) - 300); }

class LadderEditing : public ::testing::Test {
protected:
    LadderEditing() : editor(doc)
    {
        doc.DefaultAll();
        editor.setCanvas(&canvas);
        editor.setPanels(&panels);
        editor.InitLadderEditor();
        LDMonitorRunning = 0;
    }
    ~LadderEditing() override { LDMonitorRunning = 0; }

    void Tool(int bar, int index) { editor.ToolButtonClick(bar, index); }
    void Click(float x, float y, int button = MouseLeft)
    {
        editor.MouseDown(button, x, y);
        editor.MouseUp(button, x, y);
    }
    void Drag(float x1, float y1, float x2, float y2)
    {
        editor.MouseDown(MouseLeft, x1, y1);
        editor.MouseMove(MouseLeft, x2, y2);
        editor.MouseUp(MouseLeft, x2, y2);
    }
    bool Redrawn() const
    {
        return std::any_of(canvas.ops().begin(), canvas.ops().end(),
                           [](const CanvasOp& op) { return op.kind == CanvasOp::Clear; });
    }
    // A rung with content: a contact M<rung> in column 1 and a coil in column 7.
    void ContentRung(int rung)
    {
        const std::string n = std::to_string(rung % 16 + 1);
        SetCell(doc, 1, rung, {"M", n, "25", "48", "6" + std::to_string(rung % 10), "Contact NO", "Memory", "", "WireLR"});
        SetCell(doc, 7, rung, {"K", "1", "34", "46", "61", "Coil NO", "Output", "", "Mod: Normal"});
        FillRungSpaces(doc, rung);
    }
    std::string Mark(int rung) const { return doc.Elements(1, rung, AttrNumberCode); }

    c3318m200 doc;
    RecordingCanvas canvas;
    RecordingLadderPanels panels;
    LadderEditor editor;
};

} // namespace km391::test
