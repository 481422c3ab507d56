#pragma once
// Shared by the widget tests of the Ladder Diagram tab: a new document open with its Ladder Diagram
// tab in front.
#include "editor/DocumentWindowFixture.h"
#include "editor/LadderDiagramPage.h"

namespace km391::test {

class LadderTabFixture : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        New();
        ASSERT_TRUE(WindowOpen());
        Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabLadder);
        QApplication::processEvents();
    }
    LadderDiagramPage& page() const { return *Window()->pageLadder; }
    c3318m200& doc() const { return Window()->document(); }
};

} // namespace km391::test
