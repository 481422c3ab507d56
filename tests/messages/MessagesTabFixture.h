#pragma once
// A new document in the document window with the Messages/Screens tab in front and every message
// blank, for the tests that drive the tab and what it opens.
#include "editor/DocumentWindowFixture.h"
#include "editor/MessagesScreensPage.h"
#include "messages/MessageTestSupport.h"
#include "messages/MessagesScreensTab.h"

namespace km391::test {

class MessagesTabFixture : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        New();
        ASSERT_TRUE(WindowOpen());
        Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabMessages);
        BlankAllMessages(doc());
    }
    c3318m200& doc() const { return Window()->document(); }
    MessagesScreensTab& tab() const { return *Window()->pageMessages->messages; }
};

} // namespace km391::test
