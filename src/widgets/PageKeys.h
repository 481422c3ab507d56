#pragma once
// The document's page keys: Ctrl+Tab and Ctrl+PageDown turn to the next page of the tab control the focus is in,
// Ctrl+Shift+Tab and Ctrl+PageUp to the one before, wherever the focus is there (a field, a list, a grid, the tab
// strip), as a click on the page's tab does. The check before another control acts (widgets/CheckBeforeActing)
// takes these keys at the control they are for, checks the field being edited first and then turns the page, so a
// list or a spin box never reads Ctrl+PageDown as a move of its own; in a window without pages they do nothing.

class QKeyEvent;
class QTabWidget;
class QWidget;

namespace km391 {

// 1 for a key that turns to the next page, -1 for one that turns to the page before, 0 for any other key.
int PageTurnOf(const QKeyEvent* event);

// The tab control whose page the keys of control turn: the one that holds it, or the one a document window holds
// when the window itself has the focus; nullptr in a window without pages.
QTabWidget* TabControlOf(QWidget* control);

// The next enabled page from the current one in direction step (1 or -1), round the end; -1 when there is none.
int NextPage(const QTabWidget* tabs, int step);

// Turns tabs to the next enabled page in direction step, as the tab control's own keys do: with the focus gone
// from the page turned away, the tab strip has it.
void TurnPage(QTabWidget* tabs, int step);

} // namespace km391
