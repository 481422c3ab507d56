// The Messages/Screens tab shows every text whole in each message range (the shared layout check
// sees the tab as it opens; the ranges change the grids' headings and columns).
#include "editor/DocumentWindowFixture.h"
#include "editor/MessagesScreensPage.h"
#include "messages/MessagesScreensTab.h"
#include "widgets/Twips.h"
#include "support/LayoutCheck.h"
#include "widgets/FlexGrid.h"

#include <QComboBox>
#include <QScrollBar>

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

// A change of display format keeps the preview's height: every line of the format shows, with its
// heading whole and no scroll bar.
TEST_F(MessagesScreensLayout, EveryDisplayFormatShowsAllItsLines)
{
    mdi->resize(Twips(11450), Twips(8750));
    New();
    ASSERT_TRUE(WindowOpen());
    Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabMessages);
    MessagesScreensTab& tab = *Window()->pageMessages->messages;
    const int height = tab.grdScreen->height();
    // The new document's messages stand on line 4, so the three-line format is left out.
    for (const int format : {3, 1, 4, 2, 3}) {
        tab.cboDispFormat->setCurrentIndex(format);
        QApplication::processEvents();
        EXPECT_EQ(Window()->document().DispFormat, format);
        EXPECT_EQ(tab.grdScreen->height(), height) << "format " << format;
        EXPECT_FALSE(tab.grdScreen->verticalScrollBar()->isVisible()) << "format " << format;
        EXPECT_FALSE(tab.grdScreen->horizontalScrollBar()->isVisible()) << "format " << format;
        EXPECT_EQ(tab.grdScreen->rowsHeight(), tab.grdScreen->viewport()->height()) << "format " << format;
        EXPECT_EQ(test::LayoutProblems(Window()).join(QLatin1Char('\n')).toStdString(), "") << "format " << format;
    }
}

} // namespace
} // namespace km391
