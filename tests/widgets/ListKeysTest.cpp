// The tests choose a drop-down list's entry as the user does (Tab to the list, then the arrows), and the walk
// always ends: a list that stops moving, a greyed entry or a list Tab never reaches fails the test at once, with
// the list's name, the entry wanted and where the walk stopped, instead of spinning until the time-out.
#include "support/ListKeys.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace km391;

namespace {

// Eats the arrow keys, as a list would that never moves.
class ArrowsEaten : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Down || key == Qt::Key_Up;
    }
};

class ListKeys : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    // A window with a field, which has the focus, and the list below it.
    void open()
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        field = new QLineEdit(window.get());
        list = new QComboBox(window.get());
        list->setObjectName(QStringLiteral("cboUnits"));
        list->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        layout->addWidget(field);
        layout->addWidget(list);
        ASSERT_TRUE(test::ShowActive(window.get()));
        test::ClickThroughWindow(field);
        ASSERT_EQ(QApplication::focusWidget(), field);
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* field = nullptr;
    QComboBox* list = nullptr;
};

TEST_F(ListKeys, TabReachesTheListAndTheArrowsTheEntry)
{
    EXPECT_TRUE(test::ChooseByKeys(list, "3"));
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(test::ChooseByKeys(list, 0));
    EXPECT_EQ(list->currentText(), QStringLiteral("1"));
}

TEST_F(ListKeys, AWalkThatCannotEndAtTheEntryFailsWithWhereItStopped)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* wanted;
        const char* message;
    };
    ArrowsEaten eaten;
    const std::vector<Case> cases = {
        {"a greyed entry, passed over each way",
         [this] { qobject_cast<QStandardItemModel*>(list->model())->item(1)->setEnabled(false); }, "2",
         "the list cboUnits stopped at \"3\" on the way to \"2\""},
        {"a list that does not move", [&] { list->installEventFilter(&eaten); }, "3",
         "the list cboUnits stopped at \"1\" on the way to \"3\""},
        {"a list Tab never reaches", [this] { list->setFocusPolicy(Qt::ClickFocus); }, "3",
         "Tab never reached the list cboUnits on the way to \"3\""},
        {"no such entry", [] {}, "4", "the list cboUnits has no entry \"4\"; it shows \"1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        c.arrange();
        bool chosen = true;
        EXPECT_NONFATAL_FAILURE(chosen = test::ChooseByKeys(list, c.wanted), c.message);
        EXPECT_FALSE(chosen);
    }
}

} // namespace
