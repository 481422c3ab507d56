#pragma once
// The document's page keys: Ctrl+Tab and Ctrl+PageDown turn to the next page of the tab control the focus is in,
// Ctrl+Shift+Tab and Ctrl+PageUp to the one before, wherever the focus is there (a field, a list, a grid, the tab
// strip), as a click on the page's tab does. They are taken at the control they are for, before it sees them, so a
// list or a spin box never reads Ctrl+PageDown as a move of its own; in a window without pages they do nothing.
// The check before another control acts (widgets/CheckBeforeActing.h) hands every key on to TakePageKey first, with
// its check of the field being edited; this file stands below it and knows nothing of fields.

#include <functional>

class QKeyEvent;
class QObject;
class QWidget;

namespace km391 {

// Takes event when it is a page key at the control it is for (receiver): true when it was taken, and then it never
// reaches the control. The page turns only after refused(tabs), the check of the field being edited before the tab
// control acts, has let it (returned false); a refusal keeps the page.
bool TakePageKey(QObject* receiver, const QKeyEvent* event, const std::function<bool(QWidget* tabs)>& refused);

} // namespace km391
