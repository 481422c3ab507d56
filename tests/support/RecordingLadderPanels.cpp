/*
 * Keeps the editor's latest calls in public fields; hiding leaves the last selection in place.
 */
#include "support/RecordingLadderPanels.h"

namespace km391 {

void RecordingLadderPanels::hideElementPanels(int part)
{
    visible = false;
    lastHidePart = part;
}

void RecordingLadderPanels::showElement(const LadderPanelSelection& shown)
{
    visible = true;
    selection = shown;
}

} // namespace km391
