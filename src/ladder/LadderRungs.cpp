// The rung commands: Clear, Delete and Insert Rung.
#include "base/MlString.h"
#include "document/LadderCells.h"
#include "document/c3318m200.h"
#include "ladder/LadderEditor.h"
#include "platform/MessageBox.h"

namespace km391 {

// Walks up from the rung before the given one, turns blank rungs into unused ones and stops at the
// first with content. With content on rung 4 and rungs 5 and 6 blank, a call with 7 erases 6 and
// 5.
void LadderEditor::trimBefore(int rung)
{
    for (int r = rung - 1; r >= 1; --r) {
        if (RungBlank(m_doc, r)) {
            EraseRung(m_doc, r);
        } else if (RungHasContent(m_doc, r)) {
            return;
        }
    }
}

void LadderEditor::ClearRungAt(int rung)
{
    if (!ValidRung(rung)) {
        return;
    }
    setMousePointer(PointerHourglass);
    BlankRung(m_doc, rung);
    // A cleared rung in the middle stays as a blank one; only at the end is it given up, together
    // with the blank rungs before it.
    if (rung == LastUsedRung(m_doc)) {
        EraseRung(m_doc, rung);
        trimBefore(rung);
    }
    // The command succeeded: the plain arrow, not the no-drop pointer.
    setMousePointer(PointerArrow);
    Redraw();
}

void LadderEditor::DeleteRungAt(int rung)
{
    if (!ValidRung(rung)) {
        return;
    }
    setMousePointer(PointerHourglass);
    const int last = LastUsedRung(m_doc);
    if (last < 1) {
        setMousePointer(PointerArrow);
        return;
    }
    // Runs upwards so that each rung is copied before it is overwritten: deleting rung 3 of 6
    // copies 4 to 3, 5 to 4 and 6 to 5, and then rung 6 is erased. The rung must not lie past the
    // last used one, which releaseEditTool checks.
    for (int r = rung + 1; r <= last; ++r) {
        CopyRung(m_doc, r, r - 1);
    }
    EraseRung(m_doc, last);
    if (last == rung) {
        trimBefore(rung);
    }
    Redraw();
    setMousePointer(PointerArrow);
}

void LadderEditor::InsertRungAt(int rung)
{
    if (!ValidRung(rung)) {
        return;
    }
    setMousePointer(PointerHourglass);
    int last = LastUsedRung(m_doc);
    if (last < 1) {
        setMousePointer(PointerArrow);
        return;
    }
    if (last == LadderRungs) {
        const std::string text = GetText(1202, "Rung 100 data will be lost after new rung is inserted!") + "\r" +
                                 GetText(1203, "Proceed with Insert?");
        if (MsgBox(text, MsgYesNo | MsgQuestion | MsgDefaultButton1, "Warning") != MsgResult::Yes) {
            setMousePointer(PointerArrow);
            return;
        }
        EraseRung(m_doc, LadderRungs);
        // With rung 100 gone, rungs without content before it are erased too, and last becomes the
        // nearest rung that has content.
        for (int r = LadderRungs - 1; r >= 1; --r) {
            if (RungHasContent(m_doc, r)) {
                last = r;
                break;
            }
            EraseRung(m_doc, r);
        }
    }
    // Runs downwards so no rung is overwritten before it is copied: inserting at 3 with last 5
    // copies 5 to 6, 4 to 5 and 3 to 4.
    for (int r = last; r >= rung; --r) {
        if (r < LadderRungs) {
            CopyRung(m_doc, r, r + 1);
        }
    }
    if (rung > last) {
        EraseRung(m_doc, rung);
    } else if (rung == LadderRungs) {
        EraseRung(m_doc, LadderRungs);
    } else {
        BlankRung(m_doc, rung);
    }
    Redraw();
    setMousePointer(PointerArrow);
}

} // namespace km391
