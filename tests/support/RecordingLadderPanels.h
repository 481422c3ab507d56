#pragma once
// Element panels for the ladder editor's tests: they show nothing and keep what the editor last told
// them.
#include "ladder/LadderPanels.h"

namespace km391 {

class RecordingLadderPanels final : public LadderPanels {
public:
    void hideElementPanels(int part) override;
    void showElement(const LadderPanelSelection& selection) override;

    // True from showElement until the next hideElementPanels.
    bool visible = false;
    // The part of the last hideElementPanels; -1 before the first.
    int lastHidePart = -1;
    // The element of the last showElement.
    LadderPanelSelection selection;
};

} // namespace km391
