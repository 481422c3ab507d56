// The Messages/Screens tab as the user sees it: nothing cut, and a picture for the record.
#include "editor/DocumentWindowFixture.h"
#include "editor/MessagesScreensPage.h"
#include "messages/MessagesScreensTab.h"
#include "platform/FlexGrid.h"
#include "shell/frmAbout.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>

namespace km391 {
namespace {

class MessagesScreensLayout : public test::DocumentWindowFixture {
protected:
    // The small sans-serif the layouts were measured for.
    void SetUp() override
    {
        m_font = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
        DocumentWindowFixture::SetUp();
    }
    void TearDown() override
    {
        DocumentWindowFixture::TearDown();
        QApplication::setFont(m_font);
    }

private:
    QFont m_font;
};

TEST_F(MessagesScreensLayout, GridsShowEveryTextWholeAndAPictureIsTaken)
{
    mdi->resize(Twips(11450), Twips(8750));
    New();
    ASSERT_TRUE(WindowOpen());
    Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabMessages);
    QApplication::processEvents();
    MessagesScreensTab& tab = *Window()->pageMessages->messages;
    for (int range = 0; range < MessagesScreensTab::Ranges; ++range) {
        tab.SelectMessage(range, 0);
        for (FlexGrid* grid : {tab.grdMsg, tab.grdVar, tab.grdScrMsgs, tab.grdScreen}) {
            for (const auto& [row, col] : grid->cutCells())
                ADD_FAILURE() << grid->objectName().toStdString() << " cell " << row << "/" << col << " \""
                              << grid->textMatrix(row, col).toStdString() << "\" is cut (range " << range << ")";
            // The grid fits in its frame.
            const QRect frame = grid->parentWidget()->rect();
            EXPECT_TRUE(frame.contains(grid->geometry())) << grid->objectName().toStdString();
        }
    }
    tab.SelectMessage(0, 0);
    QApplication::processEvents();
    const QPixmap picture = mdi->grab();
    ASSERT_FALSE(picture.isNull());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/messages-screens.png")));
}

} // namespace
} // namespace km391
