// A double click on a control that acts on a press or a release of the button does what two clicks do: the
// second click of a double click is a click. One table over the grids, the ladder picture and the buttons, and
// the controls that give the double click a meaning of its own, each gesture sent through the window as X sends
// it, each from a new document.
#include "editor/DocumentWindowFixture.h"
#include "editor/GeneralPage.h"
#include "editor/LadderDiagramPage.h"
#include "editor/MessagesScreensPage.h"
#include "editor/ParameterSetsPage.h"
#include "editor/SummaryInfoPage.h"
#include "document/LadderCells.h"
#include "hsc/frmHSCMainPresets.h"
#include "hsc/frmHSCOutputs.h"
#include "ladder/LadderWidgets.h"
#include "ladder/frmElemNames.h"
#include "messages/MessageTestSupport.h"
#include "messages/MessagesScreensTab.h"
#include "messages/frmScrLineEdit.h"
#include "messages/modScreens.h"
#include "monitor/frmData.h"
#include "monitor/frmDataDebug.h"
#include "widgets/FlexGrid.h"
#include "widgets/SpinButton.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>

namespace km391 {
namespace {

using test::Rec;

// What the second click of a gesture does, beside the first.
enum class SecondClick {
    Counts,   // acts again: one click and two clicks end differently (a toggle, a rung inserted, a dump)
    Repeats,  // does again what the first did: one click and two end alike, and differently from none
    None,     // a grid that only shows: no click changes anything
    Own,      // the double click has a meaning of its own: it ends otherwise than two clicks
};

enum class Gesture { OneClick, TwoClicks, DoubleClick };

// Where a case clicks, and what the window shows of the result beside the document.
struct Target {
    QWidget* control = nullptr;
    QPoint at;
    std::function<QString()> shown;
};

struct Seen {
    std::string document;
    std::string shown;
    bool operator==(const Seen&) const = default;
};

QString CurrentCell(const FlexGrid& grid)
{
    return QStringLiteral("%1 current (%2, %3); ").arg(grid.objectName()).arg(grid.row()).arg(grid.col());
}

// A grid's cell, clicked at its centre.
Target CellOf(FlexGrid* grid, int row, int col, std::function<QString()> shown = {})
{
    return {grid->viewport(), grid->cellRect(row, col).center(), [grid, shown] {
                return CurrentCell(*grid) + (shown ? shown() : QString());
            }};
}

// What a text box shows of the gesture: its selection and caret.
Target TextIn(QLineEdit* box, QPoint at)
{
    return {box, at, [box] {
                return QStringLiteral("%1 selected [%2] caret %3")
                    .arg(box->objectName(), box->selectedText())
                    .arg(box->cursorPosition());
            }};
}

class DoubleClicks : public test::DocumentWindowFixture {
protected:
    void TearDown() override
    {
        dialog.reset();
        DocumentWindowFixture::TearDown();
    }

    c3318m200& doc() const { return Window()->document(); }
    MessagesScreensTab& messages() const { return *Window()->pageMessages->messages; }

    // A new document in place of the one open (dropped unsaved), its window active, the tab in front.
    void NewDocument(int tab)
    {
        dialog.reset();
        if (DocumentOpen()) {
            Answer(MsgResult::No);
            Close();
        }
        New();
        ASSERT_TRUE(WindowOpen());
        Window()->sstDocTabs->setCurrentIndex(tab);
        ASSERT_TRUE(test::ShowActive(mdi.get()));
    }
    // A dialog or window of the case, shown and active.
    template <class Shown>
    Shown* Show(std::unique_ptr<Shown> window)
    {
        Shown* shown = window.get();
        dialog = std::move(window);
        EXPECT_TRUE(test::ShowActive(shown));
        return shown;
    }

    // Two messages on line 2: run message 1 on screen 1, run message 10 on screen 2 only.
    void TwoMessagesOnLineTwo()
    {
        test::BlankAllMessages(doc());
        doc().SetRunMessage(1, Rec('2', 0x01, "FIRST"));
        doc().SetRunMessage(10, Rec('2', 0x02, "TENTH"));
        messages().LoadMessages();
        messages().RefreshScreens();
    }
    // The screen line editor of a line of the screen previewed, as its button opens it.
    frmScrLineEdit* LineEditor(int line)
    {
        auto editor = std::make_unique<frmScrLineEdit>(messages(), Window());
        editor->Tag = QString::number(line);
        return Show(std::move(editor));
    }
    // What the Messages/Screens tab shows of a selection or a toggle.
    QString MessagesShown() const
    {
        const MessagesScreensTab& tab = messages();
        QString shown = QStringLiteral("selected %1/%2; preview").arg(tab.SelectedRange()).arg(tab.SelectedRow());
        for (int line = 1; line <= MessagesScreensTab::Lines; ++line)
            shown += QStringLiteral(" [%1]").arg(tab.grdScreen->textMatrix(line, 1));
        shown += QStringLiteral("; spin on line 2: %1").arg(tab.spnMsg[1]->isHidden() ? "hidden" : "shown");
        return shown;
    }
    // The rungs 1-3 used: a contact at the start of each.
    void ThreeRungs()
    {
        for (int rung = 1; rung <= 3; ++rung) {
            SetCell(doc(), 1, rung, {"I", std::to_string(rung), "25", "45", "61", "Contact NO", "Input", "", "WireLR"});
            FillRungSpaces(doc(), rung);
        }
        Window()->pageLadder->RedrawLadder();
    }
    Target LadderWith(LadderToolBar* bar, int tool)
    {
        ThreeRungs();
        test::ClickThroughWindow(bar->button(tool));
        LadderPicture* picture = Window()->pageLadder->picLD;
        return {picture, picture->toPixel(1224, 300), {}};  // element position 2 of rung 1
    }

    Seen Look(const Target& target) const
    {
        QWidget* focus = QApplication::focusWidget();
        const QString focused = focus == nullptr ? QStringLiteral("none")
                                                 : QString::fromLatin1(focus->metaObject()->className()) + " " +
                                                       focus->objectName();
        return {CurrentDocument ? CurrentDocument->FileText() : std::string(),
                (QStringLiteral("focus %1; ").arg(focused) + (target.shown ? target.shown() : QString())).toStdString()};
    }

    struct Run {
        Seen before;
        Seen after;
    };
    Run Perform(const std::function<Target()>& open, int tab, Gesture gesture)
    {
        NewDocument(tab);
        const Target target = open();
        test::settle();
        Run run{Look(target), {}};
        switch (gesture) {
        case Gesture::OneClick:
            test::ClickThroughWindow(target.control, target.at);
            break;
        case Gesture::TwoClicks:
            test::ClickThroughWindow(target.control, target.at);
            test::ClickThroughWindow(target.control, target.at);
            break;
        case Gesture::DoubleClick:
            test::DoubleClickThroughWindow(target.control, target.at);
            break;
        }
        test::settle();
        run.after = Look(target);
        return run;
    }

    std::unique_ptr<QWidget> dialog;
};

TEST_F(DoubleClicks, SecondClickOfADoubleClickActsAsAClick)
{
    struct Case {
        const char* name;
        int tab;
        std::function<Target()> open;
        SecondClick second;
        const char* doubleShows = "";  // what the double click of its own shows
    };
    const Case cases[] = {
        {"Element Names: a name", frm3318m200::TabLadder,
         [this] {
             auto* names = Show(std::make_unique<frmElemNames>(doc(), QStringLiteral("A"), Window()));
             return CellOf(names->grdName, 3, 1, [names] {
                 return names->lblName->text() + "; box " + names->txtName->text() + " selected [" +
                        names->txtName->selectedText() + "]";
             });
         },
         SecondClick::Repeats},
        {"Screen line editor: (Click On/Off)", frm3318m200::TabMessages,
         [this] {
             TwoMessagesOnLineTwo();
             frmScrLineEdit* editor = LineEditor(2);
             return CellOf(editor->grdLineMsgs, 3, 3, [this, editor] {
                 return "mark [" + editor->grdLineMsgs->textMatrix(3, 3) + "]; " + MessagesShown();
             });
         },
         SecondClick::Counts},
        {"Screen line editor: a message's text", frm3318m200::TabMessages,
         [this] {
             TwoMessagesOnLineTwo();
             frmScrLineEdit* editor = LineEditor(2);
             return CellOf(editor->grdLineMsgs, 3, 2, [this] { return MessagesShown(); });
         },
         SecondClick::Repeats},
        {"Messages/Screens: the screen matrix", frm3318m200::TabMessages,
         [this] {
             TwoMessagesOnLineTwo();
             FlexGrid* matrix = messages().grdScrMsgs;
             return CellOf(matrix, FindScrMsgsRow(*matrix, "Run", 10), ScrMsgsScreenCol, [this] { return MessagesShown(); });
         },
         SecondClick::Counts},
        {"Messages/Screens: the message list", frm3318m200::TabMessages,
         [this] {
             TwoMessagesOnLineTwo();
             return CellOf(messages().grdMsg, 3, 1, [this] { return MessagesShown(); });
         },
         SecondClick::Repeats},
        {"Messages/Screens: the screen preview", frm3318m200::TabMessages,
         [this] {
             TwoMessagesOnLineTwo();
             messages().SelectMessage(1, 4);
             return CellOf(messages().grdScreen, 2, 1, [this] { return MessagesShown(); });
         },
         SecondClick::Repeats},
        {"Messages/Screens: the variables", frm3318m200::TabMessages,
         [this] { return CellOf(messages().grdVar, 2, 1); }, SecondClick::Repeats},
        {"HSC Parameter Sets: the sets grid", frm3318m200::TabParaSets,
         [this] { return CellOf(Window()->pageParaSets->grdPS, 1, 3); }, SecondClick::Repeats},
        {"General: the keys grid", frm3318m200::TabGeneral,
         [this] { return CellOf(Window()->pageGeneral->grdKeys, 2, 3); }, SecondClick::Repeats},
        {"Ladder Diagram Data Display", frm3318m200::TabLadder,
         [this] { return CellOf(Show(std::make_unique<frmData>(Window()))->grdData, 3, 1); }, SecondClick::Repeats},
        {"Main Presets: its grid, which only shows", frm3318m200::TabHSC,
         [this] { return CellOf(Show(std::make_unique<frmHSCMainPresets>(doc()))->grdMP, 2, 2); }, SecondClick::None},
        {"Output Mode: its grid, which only shows", frm3318m200::TabHSC,
         [this] { return CellOf(Show(std::make_unique<frmHSCOutputs>(doc()))->grdCtrlOut, 1, 1); }, SecondClick::None},
        {"Ladder picture: Insert Rung", frm3318m200::TabLadder,
         [this] { return LadderWith(Window()->pageLadder->tlbEdit, EditToolInsertRow); }, SecondClick::Counts},
        {"Ladder picture: Contact NO", frm3318m200::TabLadder,
         [this] { return LadderWith(Window()->pageLadder->tlbElem, 1); }, SecondClick::Repeats},
        {"Data Debug: a dump", frm3318m200::TabSummary,
         [this] {
             auto* debug = Show(std::make_unique<frmDataDebug>());
             return Target{debug->cmdDispVar[9], {}, [debug] { return debug->LogText(); }};
         },
         SecondClick::Counts},
        {"Bit On/Off Messages: the frame's double click", frm3318m200::TabMessages,
         [this] {
             QGroupBox* frame = messages().fraBitOnOffMsg;
             mdi->mnuDataDebug->setVisible(false);
             return Target{frame, QPoint(frame->width() - 6, frame->height() - 6),
                           [this] { return QStringLiteral("Data Debug item shown: %1").arg(mdi->mnuDataDebug->isVisible()); }};
         },
         SecondClick::Own, "Data Debug item shown: 1"},
        {"HSC Parameter Sets: a number field's whole value", frm3318m200::TabParaSets,
         [this] {
             QLineEdit* box = Window()->pageParaSets->txtPS[0];
             return TextIn(box, QPoint(box->width() / 2, box->height() / 2));
         },
         SecondClick::Own, "selected [000000]"},
        {"Summary Info: a text field's word", frm3318m200::TabSummary,
         [this] {
             QLineEdit* box = Window()->pageSummary->txtSummary[0];
             box->setText(QStringLiteral("Press line"));
             box->setCursorPosition(2);  // in "Press"
             const QPoint inPress = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
             box->setCursorPosition(0);
             return TextIn(box, inPress);
         },
         SecondClick::Own, "selected [Press]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Run one = Perform(c.open, c.tab, Gesture::OneClick);
        const Run two = Perform(c.open, c.tab, Gesture::TwoClicks);
        const Run twice = Perform(c.open, c.tab, Gesture::DoubleClick);
        ASSERT_TRUE(one.before == two.before && two.before == twice.before) << "each gesture starts alike";
        EXPECT_TRUE(twice.after.document == two.after.document) << "the document after a double click";
        if (c.second != SecondClick::Own) {
            EXPECT_EQ(twice.after.shown, two.after.shown);
        }
        switch (c.second) {
        case SecondClick::Counts:
            EXPECT_FALSE(one.after == two.after) << "the second click acts again";
            break;
        case SecondClick::Repeats:
            EXPECT_TRUE(one.after == two.after) << one.after.shown << " / " << two.after.shown;
            EXPECT_FALSE(one.after == one.before) << "a click acts";
            break;
        case SecondClick::None:
            EXPECT_TRUE(one.after == one.before && two.after == one.before) << two.after.shown;
            break;
        case SecondClick::Own:
            EXPECT_NE(twice.after.shown.find(c.doubleShows), std::string::npos) << twice.after.shown;
            EXPECT_EQ(two.after.shown.find(c.doubleShows), std::string::npos) << two.after.shown;
            break;
        }
    }
}

} // namespace
} // namespace km391
