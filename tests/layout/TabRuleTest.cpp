// The Tab key's rule on fixed cases with their answers written out: which of two places reads first,
// which containers are frames, and a window whose containers take the focus themselves (a check box
// group, a scroll area) with their controls in reading order in their place. The program's functions
// and the rule the window walks judge by (layout/TabRule.h) must both give these answers.
#include "layout/TabRule.h"

#include "support/TestSupport.h"
#include "widgets/TabOrder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace km391 {
namespace {

struct PlaceCase {
    const char* what;
    QRect a;
    QRect b;
    bool aFirst;  // a reads before b
    bool bFirst;  // b reads before a
};

TEST(TabRule, WhichOfTwoPlacesReadsFirst)
{
    const PlaceCase cases[] = {
        {"side by side on one line", {0, 0, 50, 20}, {60, 0, 50, 20}, true, false},
        {"side by side, the right one a little higher", {0, 5, 50, 20}, {60, 0, 50, 20}, true, false},
        {"stacked: the higher first, though it stands right", {60, 0, 50, 20}, {0, 30, 50, 20}, true, false},
        {"stacked, touching", {0, 0, 50, 20}, {0, 20, 50, 20}, true, false},
        {"overlap over half the height: one line, left first", {60, 0, 50, 20}, {0, 9, 50, 20}, false, true},
        {"overlap of exactly half: stacked", {60, 0, 50, 20}, {0, 10, 50, 20}, true, false},
        {"overlap under half: stacked", {60, 0, 50, 20}, {0, 15, 50, 20}, true, false},
        {"a short one low beside a tall one: the shorter's height counts", {60, 0, 50, 100}, {0, 85, 50, 20},
         false, true},
        {"a tall one left of a short one inside its rows", {0, 0, 50, 100}, {60, 80, 50, 20}, true, false},
        {"one line, the same left: the higher first", {0, 0, 50, 20}, {0, 4, 80, 20}, true, false},
        {"the same place: neither", {10, 10, 50, 20}, {10, 10, 50, 20}, false, false},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadsBefore(c.a, c.b), c.aFirst);
        EXPECT_EQ(ReadsBefore(c.b, c.a), c.bFirst);
        EXPECT_EQ(test::RuleReadsBefore(c.a, c.b), c.aFirst);
        EXPECT_EQ(test::RuleReadsBefore(c.b, c.a), c.bFirst);
    }
}

TEST(TabRule, WhichContainersAreFrames)
{
    const struct {
        const char* what;
        std::function<QWidget*()> make;
        bool frame;
    } cases[] = {
        {"group box", [] { return new QGroupBox(QStringLiteral("Group")); }, true},
        {"group box with a check box",
         [] {
             auto* box = new QGroupBox(QStringLiteral("Group"));
             box->setCheckable(true);
             return box;
         },
         true},
        {"tab control", [] { return new QTabWidget; }, true},
        {"framed panel",
         [] {
             auto* frame = new QFrame;
             frame->setFrameShape(QFrame::Box);
             return frame;
         },
         true},
        {"sunken panel",
         [] {
             auto* frame = new QFrame;
             frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
             return frame;
         },
         true},
        {"panel without a frame", [] { return new QFrame; }, false},
        {"plain container", [] { return new QWidget; }, false},
        {"scroll area", [] { return new QScrollArea; }, true},
        {"label", [] { return new QLabel(QStringLiteral("Label")); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QWidget> widget(c.make());
        EXPECT_EQ(IsTabFrame(widget.get()), c.frame);
        EXPECT_EQ(test::RuleIsFrame(widget.get()), c.frame);
    }
}

QLineEdit* Field(const char* name, QWidget* parent, int x, int y)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(x, y, 80, 20);
    return field;
}

// A window whose controls were made out of reading order, two of its containers taking the focus
// themselves: Tab goes in reading order, into each container right after the container.
TEST(TabRule, ContainersThatTakeTheFocusKeepTheirControlsInPlace)
{
    test::PlatformSandbox sandbox;
    QWidget window;
    window.resize(260, 280);
    Field("last", &window, 10, 250);  // made first

    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("area"));
    area->setGeometry(10, 140, 220, 100);
    auto* content = new QWidget;
    content->resize(200, 120);
    Field("areaLower", content, 10, 50);
    Field("areaUpper", content, 10, 10);
    area->setWidget(content);

    auto* group = new QGroupBox(QStringLiteral("Checked"), &window);
    group->setObjectName(QStringLiteral("group"));
    group->setCheckable(true);
    group->setGeometry(10, 40, 220, 90);
    Field("groupRight", group, 110, 40);
    Field("groupLeft", group, 10, 40);

    QLineEdit* first = Field("first", &window, 10, 10);
    ASSERT_TRUE(test::ShowActive(&window));
    first->setFocus(Qt::OtherFocusReason);

    QStringList reached{QApplication::focusWidget()->objectName()};
    for (int step = 0; step < 10; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
        reached << QApplication::focusWidget()->objectName();
    }
    const std::string expected = "first group groupLeft groupRight area areaUpper areaLower last";
    EXPECT_EQ(reached.join(' ').toStdString(), expected);

    QStringList back{first->objectName()};
    for (int step = 0; step < 10; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        if (QApplication::focusWidget() == first)
            break;
        back.prepend(QApplication::focusWidget()->objectName());
    }
    back.move(back.size() - 1, 0);
    EXPECT_EQ(back.join(' ').toStdString(), expected);
}

} // namespace
} // namespace km391
