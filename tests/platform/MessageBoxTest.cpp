#include "platform/MessageBox.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace km391 {
namespace {

TEST(MsgBox, FakeRecordsTheBoxAndAnswersFromItsScript)
{
    test::PlatformSandbox sandbox;
    sandbox.boxes->answers = {MsgResult::No};

    EXPECT_EQ(MsgBox("Save changes?", MsgYesNoCancel | MsgQuestion, "Warning"), MsgResult::No);
    EXPECT_EQ(MsgBox("Done."), MsgResult::Ok);  // script empty: the default button

    ASSERT_EQ(sandbox.boxes->shown.size(), 2u);
    const MsgBoxRequest& first = sandbox.boxes->shown[0];
    EXPECT_EQ(first.title, "Warning");
    EXPECT_EQ(first.text, "Save changes?");
    EXPECT_EQ(first.icon(), MsgQuestion);
    EXPECT_EQ(first.buttons(), MsgYesNoCancel);
    // A box that names no title shows the program's.
    EXPECT_EQ(sandbox.boxes->shown[1].title, "KM391");
}

TEST(MsgBox, DefaultAndEscapeAnswersFollowTheButtons)
{
    struct Case {
        int style;
        MsgResult defaultAnswer;
        MsgResult escapeAnswer;
    };
    const Case cases[] = {
        {MsgOkOnly, MsgResult::Ok, MsgResult::Ok},
        {MsgOkCancel, MsgResult::Ok, MsgResult::Cancel},
        {MsgOkCancel | MsgDefaultButton2, MsgResult::Cancel, MsgResult::Cancel},
        {MsgYesNo, MsgResult::Yes, MsgResult::No},
        {MsgYesNo | MsgDefaultButton2, MsgResult::No, MsgResult::No},
        {MsgYesNoCancel | MsgDefaultButton3, MsgResult::Cancel, MsgResult::Cancel},
        {MsgAbortRetryIgnore | MsgDefaultButton2, MsgResult::Retry, MsgResult::Abort},
        {MsgRetryCancel, MsgResult::Retry, MsgResult::Cancel},
        {MsgYesNo | MsgDefaultButton3, MsgResult::Yes, MsgResult::No},  // no third button: the first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultAnswer(c.style), c.defaultAnswer) << c.style;
        EXPECT_EQ(EscapeAnswer(c.style), c.escapeAnswer) << c.style;
    }
}

TEST(MsgBox, RealBoxShowsTitleTextIconAndReturnsThePressedButton)
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttonCount = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::No)->click();
    });
    QtMessageBoxes real;
    const MsgResult answer = real.show({"Line one\r\nLine two", "Warning", MsgYesNoCancel | MsgExclamation});
    EXPECT_EQ(answer, MsgResult::No);
    EXPECT_EQ(title, "Warning");
    EXPECT_EQ(text, "Line one\nLine two");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttonCount, 3);
}

TEST(MsgBox, RealBoxClosedWithEscapeGivesTheEscapeAnswer)
{
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->reject();
    });
    QtMessageBoxes real;
    EXPECT_EQ(real.show({"Stop?", "KM391", MsgYesNo | MsgCritical}), MsgResult::No);
}

} // namespace
} // namespace km391
