// Every window of the program (the list in ProgramWindows.h), each tab brought to the front in turn: every
// caption, list entry and grid heading is shown whole and nothing needs a scroll bar. Screenshots of each go
// to <build>/screenshots/layout/.
#include "layout/ProgramWindows.h"
#include "platform/ApplicationLook.h"
#include "support/LayoutCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace km391 {
namespace {

using test::WindowEntry;
using test::Windows;

class WindowLayout : public test::ProgramWindowFixture, public ::testing::WithParamInterface<WindowEntry> {};

TEST_P(WindowLayout, ShowsEveryCaptionWholeWithoutScrolling)
{
    QWidget* window = GetParam().open(*mdi);
    ASSERT_NE(window, nullptr);
    test::expectLayoutWhole(window, QString::fromLatin1(GetParam().name), GetParam().designed);
    closeOpened(window);
}

INSTANTIATE_TEST_SUITE_P(AllWindows, WindowLayout, ::testing::ValuesIn(Windows()),
                         [](const ::testing::TestParamInfo<WindowEntry>& info) { return std::string(info.param.name); });

// The check measures with the program's own font, whatever the platform plugin.
TEST(LayoutFont, IsTheApplicationFont)
{
    const QFontInfo info(QApplication::font());
    EXPECT_EQ(info.family(), QString::fromLatin1(ApplicationFontFamily));
    EXPECT_EQ(info.pointSize(), ApplicationFontPoints);
}

// The check itself finds what it is meant to find.
TEST(LayoutCheck, FindsCutCaptionsCutListsAndScrolling)
{
    QWidget window;
    window.setFixedSize(200, 100);
    auto* label = new QLabel(QStringLiteral("Terminating Character"), &window);
    label->setGeometry(0, 0, 40, 20);
    auto* list = new QComboBox(&window);
    list->addItems({QStringLiteral("Para. Set 1 Only"), QStringLiteral("Current Para. Set")});
    list->setGeometry(0, 30, 60, 22);
    auto* edge = new QLabel(QStringLiteral("Out 9 (K9)"), &window);
    edge->setGeometry(180, 60, 80, 20);
    window.show();
    test::settle();
    const QStringList problems = test::LayoutProblems(&window);
    EXPECT_EQ(problems.filter(QStringLiteral("Terminating Character")).size(), 1) << problems.join('\n').toStdString();
    EXPECT_EQ(problems.filter(QStringLiteral("list entry cut")).size(), 2) << problems.join('\n').toStdString();
    EXPECT_EQ(problems.filter(QStringLiteral("cut by the edge")).size(), 1) << problems.join('\n').toStdString();

    label->setGeometry(0, 0, 150, 20);
    list->setGeometry(0, 30, 150, 22);
    edge->setGeometry(100, 60, 80, 20);
    EXPECT_EQ(test::LayoutProblems(&window), QStringList());
}

// Controls side by side must not lie over each other (a frame included) unless the window names the
// pair, and an option stays inside its frame, under the border and clear of the title.
TEST(LayoutCheck, FindsControlsOverEachOtherAndOptionsOnTheirFrame)
{
    QWidget window;
    window.setFixedSize(320, 160);
    auto* frame = new QGroupBox(QStringLiteral("Screen Preview"), &window);
    frame->setObjectName(QStringLiteral("fraPreview"));
    frame->setGeometry(0, 0, 200, 80);
    auto* onTitle = new QRadioButton(QStringLiteral("1"), frame);
    onTitle->setGeometry(4, 0, 40, 14);
    auto* onBorder = new QRadioButton(QStringLiteral("2"), frame);
    onBorder->setGeometry(150, 66, 40, 14);  // on the bottom border, inside the box
    auto* inside = new QRadioButton(QStringLiteral("3"), frame);
    inside->setGeometry(60, 30, 40, 14);
    auto* button = new QPushButton(QStringLiteral("Start"), &window);
    button->setObjectName(QStringLiteral("cmdStart"));
    button->setGeometry(180, 10, 100, 30);
    window.show();
    test::settle();
    const QStringList problems = test::LayoutProblems(&window);
    const auto count = [&](const QString& text) { return problems.filter(text).size(); };
    EXPECT_EQ(count(QStringLiteral("\"1\": lies over the title of QGroupBox fraPreview")), 1) << problems.join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("\"2\": crosses the border of QGroupBox fraPreview")), 1) << problems.join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("\"3\"")), 0) << problems.join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("QGroupBox fraPreview: lies over QPushButton cmdStart")), 1)
        << problems.join('\n').toStdString();
    // Named as designed, the pair passes; the options do not.
    const QStringList designed =
        test::LayoutProblems(&window, {{QStringLiteral("cmdStart"), QStringLiteral("fraPreview")}});
    EXPECT_EQ(designed.filter(QStringLiteral("lies over QPushButton")).size(), 0) << designed.join('\n').toStdString();
    EXPECT_EQ(designed.size(), 2) << designed.join('\n').toStdString();

    onTitle->move(4, 24);
    onBorder->move(150, 50);
    button->move(210, 10);
    EXPECT_EQ(test::LayoutProblems(&window), QStringList());
}

// A drop-down list of up to 13 entries opens with all of them in view.
TEST(LayoutCheck, DropDownListsOpenWithThirteenEntriesInView)
{
    QWidget window;
    auto* list = new QComboBox(&window);
    for (int i = 0; i < DropDownVisibleItems; ++i)
        list->addItem(QStringLiteral("Entry %1").arg(i + 1));
    window.show();
    test::settle();
    EXPECT_GE(list->maxVisibleItems(), DropDownVisibleItems);
    list->showPopup();
    test::settle();
    EXPECT_FALSE(list->view()->verticalScrollBar()->isVisible());
    list->hidePopup();
}

} // namespace
} // namespace km391
