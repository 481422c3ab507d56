// The Messages/Screens tab shows every text whole in each message range (the shared layout check
// sees the tab as it opens; the ranges change the grids' headings and columns).
#include "editor/DocumentWindowFixture.h"
#include "editor/MessagesScreensPage.h"
#include "messages/MessagesScreensTab.h"
#include "shell/frmAbout.h"
#include "support/LayoutCheck.h"

namespace km391 {
namespace {

class MessagesScreensLayout : public test::DocumentWindowFixture {};

TEST_F(MessagesScreensLayout, EveryRangeShowsItsTextsWhole)
{
    mdi->resize(Twips(11450), Twips(8750));
    New();
    ASSERT_TRUE(WindowOpen());
    Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabMessages);
    MessagesScreensTab& tab = *Window()->pageMessages->messages;
    for (int range = 0; range < MessagesScreensTab::Ranges; ++range) {
        tab.SelectMessage(range, range == MessagesScreensTab::PasswordRange ? 0 : 7);
        QApplication::processEvents();
        EXPECT_EQ(test::LayoutProblems(Window()).join(QLatin1Char('\n')).toStdString(), "") << "range " << range;
    }
}

} // namespace
} // namespace km391
