// The Messages/Screens tab shows every text whole in each message range (the shared layout check
// sees the tab as it opens; the ranges change the grids' headings and columns).
#include "editor/DocumentWindowFixture.h"
#include "editor/MessagesScreensPage.h"
#include "messages/MessagesScreensTab.h"
#include "widgets/Twips.h"
#include "support/LayoutCheck.h"
#include "widgets/FlexGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <vector>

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

// Only the frames' titles are bold: the options, buttons, labels, lists, boxes and grids inside them are
// drawn in the tab's weight, the nested "Screen Preview" frame's options too.
TEST_F(MessagesScreensLayout, FrameTitlesBoldTheirControlsPlain)
{
    mdi->resize(Twips(11450), Twips(8750));
    New();
    ASSERT_TRUE(WindowOpen());
    Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabMessages);
    QApplication::processEvents();
    MessagesScreensTab& tab = *Window()->pageMessages->messages;
    const QList<QGroupBox*> frames = tab.findChildren<QGroupBox*>();
    ASSERT_EQ(frames.size(), 6);
    for (QGroupBox* frame : frames)
        EXPECT_TRUE(frame->font().bold()) << frame->objectName().toStdString();
    for (QWidget* control : tab.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        for (QWidget* inside : control->findChildren<QWidget*>())
            if (!qobject_cast<QGroupBox*>(inside) && !inside->objectName().isEmpty()) {
                EXPECT_FALSE(inside->font().bold()) << inside->objectName().toStdString();
                EXPECT_EQ(inside->font().pointSizeF(), tab.font().pointSizeF()) << inside->objectName().toStdString();
            }
    // The controls named, each in its own frame.
    std::vector<QWidget*> named{tab.cmdMsgEdit.begin(), tab.cmdMsgEdit.end()};
    named.insert(named.end(), tab.optMsgRange.begin(), tab.optMsgRange.end());
    named.insert(named.end(), tab.optScr.begin(), tab.optScr.end());
    named.insert(named.end(), tab.cmdScrLineEdit.begin(), tab.cmdScrLineEdit.end());
    named.insert(named.end(), {tab.lblBitMsg[0], tab.lblBitMsg[1], tab.txtBitMsg[0], tab.txtBitMsg[1], tab.cboDispFormat,
                               tab.lblMaxScreenSel1, tab.cboViewKey, tab.lblScreenCoils, tab.grdMsg, tab.grdScrMsgs});
    for (QWidget* control : named) {
        EXPECT_TRUE(qobject_cast<QGroupBox*>(control->parentWidget())) << control->objectName().toStdString();
        EXPECT_FALSE(control->font().bold()) << control->objectName().toStdString();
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
