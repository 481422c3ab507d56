#pragma once
// The layout check: does a window show every caption whole, and does everything fit without scrolling?
//
//   expectLayoutWhole(window, "SetupOptions");
//
// shows the window, brings every tab of every tab control in it to the front in turn and, for each,
// adds a test failure for every problem found and saves a picture of the window as
// <build>/screenshots/layout/<name>[-<tab>].png. A problem is:
// - a label, push button, check box, option button, group box title or tab whose text is wider or
//   taller than the room the style gives it, or that lies (partly) outside a frame that clips it;
// - a drop-down list that cannot show one of its entries whole, or that opens with a scroll bar
//   although it has 13 entries or fewer;
// - a grid heading or cell whose text the grid cuts, or a grid without scroll bars that is too small
//   for its cells;
// - a caption overlapping a neighbouring control;
// - two controls side by side lying over each other, a frame and a control that is not its own
//   included, unless the window's designed pairs name them (by object name, either order);
// - an option button or check box whose indicator or text crosses the border or the title of its frame;
// - a scroll area that shows a scroll bar, or a layout that needs more room than its widget has.
//
// Every window of the program belongs in the list of tests/layout/ProgramWindows.cpp (one line
// each); a window's own tests may call expectLayoutWhole as well.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QWidget;

namespace km391::test {

// Pairs of controls (object names) a window lays over each other on purpose.
using DesignedOverlaps = std::vector<std::pair<QString, QString>>;

// The problems of what the window shows now (its current tabs only), one text each.
QStringList LayoutProblems(QWidget* window, const DesignedOverlaps& designed = {});

// Shows window if it is hidden and checks it tab by tab, with a screenshot of each tab.
void expectLayoutWhole(QWidget* window, const QString& name, const DesignedOverlaps& designed = {});

// The folder the tests save their pictures in (made when missing): <build>/screenshots.
QString ScreenshotFolder();

} // namespace km391::test
