#pragma once
// One tab page of the document window. Each of the six tabs has its own page class (its own files), so
// the window's life cycle stays in frm3318m200 and a page's author only touches the page's files.
//
// Every page is built the same way: it edits the window's document and reaches the window only through
// its TabHost (whether the window is loading, bringing its tab to the front, the focus of the tab
// control, the commit of the field being edited, the window its dialogs stand over). A page calls no
// other page; where one must reach another, the window sets a hook of the page (GeneralPage::Seams,
// HscConfigurationPage::Seams). Pages can be built without a window:
//
//     auto* page = new SummaryInfoPage(document, host, tabs);   // host: loading, bringToFront
//
// What the window calls in a page:
// - its named fill routines while the window loads, hidden, with loading() true (see each page's
//   header for the names and the order);
// - BeforeTabStops / TabSelected when the user selects the page's tab (around SetTabStops);
// - RefreshHighlight when the tab control gets the focus back;
// - TabStopControls when the tab's controls become the Tab key's stops;
// - UnloadPage when the window unloads.
// A store into the document from a control's handler must check loading() (nothing is stored while the
// hidden window is being filled) and then write the member at once: the window keeps no change flag, its
// close prompt compares the document with its file.
#include "editor/TabHost.h"

#include <QList>
#include <QWidget>

#include <string>

class QDialog;

namespace km391 {

class c3318m200;

class DocumentPage : public QWidget {
    Q_OBJECT
public:
    DocumentPage(c3318m200& document, TabHost host, QWidget* parent = nullptr);

    // The window's configuration document.
    c3318m200& document() const { return m_document; }
    // What the page needs from the window that holds it.
    const TabHost& host() const { return m_host; }
    // True while the window fills its pages.
    bool loading() const { return m_host.isLoading(); }
    // A choice is stored: the window holding the page is shown (the MDI child, else the top-level
    // window) and not loading.
    bool storesAllowed() const;

    // The parent of the page's dialogs: the document window, else the page.
    QWidget* dialogParent();
    // Places a dialog over the document window ("CenterCenter" or "CenterBottom") and shows it modally;
    // without a window the dialog is shown where it is.
    int ShowDialogAt(QDialog* dialog, const std::string& position);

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

    // ---- The Tab key's stops ----
    // The window takes the stop of every control away (ClearTabStop), then gives the controls of the tab
    // shown theirs back (SetTabStop). TakesTabFocus tells whether a control is reached by the Tab key of
    // its own (before ClearTabStop touched it).
    static bool TakesTabFocus(const QWidget* control);
    static void ClearTabStop(QWidget* control);
    static void SetTabStop(QWidget* control);

private:
    c3318m200& m_document;
    TabHost m_host;
};

} // namespace km391
