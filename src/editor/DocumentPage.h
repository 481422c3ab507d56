#pragma once
// One tab page of the document window. Each of the six tabs has its own page class (its own files), so
// the window's life cycle stays in frm3318m200 and a page's author only touches the page's files.
//
// What the window calls in a page:
// - its named fill routines while the window loads, hidden, with window().loading() true (see each
//   page's header for the names and the order);
// - BeforeTabStops / TabSelected when the user selects the page's tab (around SetTabStops);
// - RefreshHighlight when the tab control gets the focus back;
// - TabStopControls when the tab's controls become the Tab key's stops;
// - UnloadPage when the window unloads.
// A store into the document from a control's handler must check window().loading() (nothing is stored
// while the hidden window is being filled) and then write the member at once: the window keeps no
// change flag, its close prompt compares the document with its file.
#include "editor/TabHost.h"

#include <QList>
#include <QWidget>

namespace km391 {

class c3318m200;
class frm3318m200;

class DocumentPage : public QWidget {
    Q_OBJECT
public:
    DocumentPage(frm3318m200& window, QWidget* parent = nullptr);

    frm3318m200& window() const { return m_window; }
    // The window's configuration document.
    c3318m200& document() const;
    // What a tab on this page needs from the window: loading while the window fills, and the window's
    // tab tabIndex brought to the front.
    TabHost tabHost(int tabIndex);

    // Runs when the tab is selected, before the window makes the tab's controls tab stops.
    virtual void BeforeTabStops() {}
    // Runs when the tab is selected, after the tab stops are set and before the status-line help.
    virtual void TabSelected() {}
    // The tab control got the focus back: option groups repaint their highlight in HighlightColor.
    virtual void RefreshHighlight() {}
    // The controls the Tab key reaches while this tab is shown. Default: every control of the page
    // that takes the focus by Tab.
    virtual QList<QWidget*> TabStopControls() const;
    // The window unloads: stop what runs on the page's behalf.
    virtual void UnloadPage() {}

private:
    frm3318m200& m_window;
};

} // namespace km391
