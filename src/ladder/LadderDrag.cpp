// The drag tools: the Delete rectangle and the Or wire patterns.
#include "document/LadderCells.h"
#include "document/c3318m200.h"
#include "ladder/LadderEditor.h"
#include "ladder/LadderGeometry.h"

namespace km391 {

void LadderEditor::trackDeleteRectangle(int, int, float, float)
{
}

void LadderEditor::releaseDeleteRectangle()
{
    DragActive = false;
    PressRefused = 0;
    Redraw();
    setMousePointer(PointerArrow);
}

void LadderEditor::ShowDeleteRectangle(int, int, int)
{
}

void LadderEditor::DeleteRectangle(int, int, int, int, int, int)
{
}

void LadderEditor::PreviewOrPatternDown(int, int, int, float, float)
{
}

void LadderEditor::PreviewOrPatternUp(int, int, int, float, float)
{
}

void LadderEditor::StoreOrPattern(int, int, int, int, int)
{
}

} // namespace km391
