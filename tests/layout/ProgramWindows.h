#pragma once
// Every window of the program, as the window tests open them: the layout check and the walk of the Tab key
// go through the same list.
//
// A new window joins by one line in Windows() (ProgramWindows.cpp): a name and how to open it, with the
// main window started and a new document open (CurrentDocument, CurrentDocWindow). Open the window without
// exec() (show it, or leave it to the test to show); a window the line creates is deleted after the test,
// the main window and the document window stay. Fill it as its own command would first, so that what the
// tests see is what the user sees.
#include "editor/DocumentWindowFixture.h"
#include "support/LayoutCheck.h"

#include <functional>
#include <ostream>
#include <vector>

class QWidget;

namespace km391 {
class frmMDI;
}

namespace km391::test {

struct WindowEntry {
    const char* name;
    std::function<QWidget*(frmMDI& mdi)> open;
    // Controls the window lays over each other on purpose.
    DesignedOverlaps designed = {};
};

void PrintTo(const WindowEntry& entry, std::ostream* out);

const std::vector<WindowEntry>& Windows();

// The main window at its usual size with a new document open, as every window of the list expects it.
class ProgramWindowFixture : public DocumentWindowFixture {
protected:
    void SetUp() override;
    // Deletes a window the list's line created (not the main window nor the document window).
    void closeOpened(QWidget* window);
    // Opens the window of the list by its name, shown and active.
    QWidget* openShown(const char* name);
};

} // namespace km391::test
