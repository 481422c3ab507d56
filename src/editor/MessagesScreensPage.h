#pragma once
// The "Messages/Screens" tab: messages, variables, display format, bit messages and screens. The tab's
// content (MessagesScreensTab) lives with the other message windows, below the document window; the
// page holds it and plugs it into the window: its document, the window's shown and loading state
// (storesAllowed), and the window's calls to a page.
#include "editor/DocumentPage.h"

namespace km391 {

class MessagesScreensTab;

class MessagesScreensPage : public DocumentPage {
    Q_OBJECT
public:
    MessagesScreensPage(c3318m200& document, TabHost host = {}, QWidget* parent = nullptr);

    // The tab's controls and procedures (grdMsg, optMsgRange, grdScrMsgs ... by their names).
    MessagesScreensTab* messages = nullptr;

    // Fills the message part of the tab (second fill of the window's load).
    void LoadMessages();
    // Fills the screens part of the tab, right after LoadMessages.
    void LoadScreens();

    // Marks the screens that the ladder drives (screen coils) and sets the label under them.
    void TabSelected() override;
    // Repaints the selected message (optMsgSel) in HighlightColor.
    void RefreshHighlight() override;
    // optMsgRange, cboDispFormat, optScr, cmdMsgEdit, cmdScrLineEdit, cboViewKey and txtBitMsg.
    QList<QWidget*> TabStopControls() const override;
};

} // namespace km391
