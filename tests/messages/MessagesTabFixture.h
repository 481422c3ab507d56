#pragma once
// A new document's window with the Messages/Screens tab in front and every message blank.
#include "editor/DocumentWindowFixture.h"
#include "editor/MessagesScreensPage.h"
#include "messages/MessageTestSupport.h"
#include "messages/MessagesScreensTab.h"
#include "widgets/FlexGrid.h"
#include "widgets/SpinButton.h"
#include "widgets/Twips.h"

#include <QAbstractButton>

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
    // The document changed behind the tab: refill it as the defaults buttons do.
    void reload() const
    {
        tab().LoadMessages();
        tab().RefreshScreens();
    }
    // The matrix row of a message, 0 when it is not listed.
    int matrixRow(const char* type, int number) const { return FindScrMsgsRow(*tab().grdScrMsgs, type, number); }
    QString preview(int line) const { return tab().grdScreen->textMatrix(line, 1); }
    bool spinShown(int line) const { return !tab().spnMsg[static_cast<std::size_t>(line - 1)]->isHidden(); }
    static void clickCell(FlexGrid* grid, int row, int col)
    {
        const QRect cell = grid->cellRect(row, col);
        ASSERT_FALSE(cell.isEmpty()) << row << "/" << col;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QString cell(int row, int col) const { return tab().grdMsg->textMatrix(row, col); }
    bool highlighted(int row) const
    {
        const FlexGrid& grid = *tab().grdMsg;
        for (int col = 0; col <= 2; ++col)
            if (!grid.cellFontBold(row, col) || grid.cellForeColor(row, col) != QColor(240, 0, 0))
                return false;
        return true;
    }
};

} // namespace km391::test
