#include "platform/MessageBox.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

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

// A box that names a path shows it as it is on disk, in any script; its Windows-1252 record has "?" for
// the characters without a code.
TEST(MsgBox, ARealBoxNamesPathsAsTheyAreOnDisk)
{
    const QString text = QStringLiteral("Kept:\r\n    Backup1 of 日本語.ztr\r\n    Backup1 of Café.ztr");
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    const auto fake = std::make_shared<test::FakeMessageBoxes>();
    SetMessageBoxes(fake);
    MsgBoxWithPaths(text, MsgOkOnly, "Backup Copies Kept");
    SetMessageBoxes(nullptr);
    ASSERT_EQ(fake->shown.size(), 1u);
    EXPECT_EQ(fake->shown[0].text, "Kept:\r\n    Backup1 of ???.ztr\r\n    Backup1 of Caf\xE9.ztr");
    QtMessageBoxes real;
    real.show(fake->shown[0]);
    EXPECT_EQ(shown, QStringLiteral("Kept:\n    Backup1 of 日本語.ztr\n    Backup1 of Café.ztr"));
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

// A box is never so narrow that the window manager cuts its title: the run-time error box's "Error number  13" under
// "KM391" is as wide as the title in the desktop's title font, bold, with room beside it for the title bar's icon
// and three buttons, each at least as wide as a line of that font is tall; so is the box whose text scrolls. A title
// longer than the screen is wide still leaves the box on the screen.
TEST(MsgBox, ARealBoxNeverCutsItsTitle)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    std::string shortLines;
    for (int line = 1; line <= 200; ++line)
        shortLines += std::to_string(line) + "\r\n";
    struct Case {
        const char* what;
        std::string text;
        std::string title;
    };
    const Case cases[] = {
        {"the run-time error box", "Error number  13", "KM391"},
        {"a short text under a longer title", "Done.", "Ladder Diagram Element Names"},
        {"a title wider than the screen", "Error number  13", std::string(400, 'W')},
        {"a text too tall for a message box, of short lines", shortLines, "Backup Copies Kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QRect shown;
        QRect screen;
        QTimer::singleShot(0, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                shown = box->frameGeometry();
                screen = box->screen()->availableGeometry();
                box->close();
            }
        });
        QtMessageBoxes real;
        real.show({c.text, c.title, MsgOkOnly});
        ASSERT_FALSE(shown.isEmpty());
        const int title = metrics.horizontalAdvance(QString::fromStdString(c.title)) + 4 * metrics.lineSpacing();
        EXPECT_GE(shown.width(), std::min(title, screen.width() / 2)) << "the title is cut";
        EXPECT_TRUE(screen.contains(shown)) << shown.width() << " x " << shown.height() << " on " << screen.width()
                                            << " x " << screen.height();
    }
}

// A box is as wide as its title needs in the title bar and no wider: the title, bold in the desktop's title font (or
// the application's font where that is larger), and a quarter more, beside four times a line of that font and a
// third more (the window's icon and its three buttons, each as wide as the bar is tall). A box that its text makes
// wider is as wide as its text needs, as the same box without a title (the question's text, here, is wider than
// "Warning" needs, which a window manager showed whole at that width). A title too long for the screen is cut at its
// end, and its box is as wide as a box may be: a message box 40 pixels narrower than the widest a message box grows
// (on a screen up to 1024 pixels wide, the screen's width), which leaves room for the window manager's frame; the box
// whose text scrolls two thirds of the screen.
TEST(MsgBox, ARealBoxIsAsWideAsItsTitleNeedsAndNoWider)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    if (QApplication::font().pointSizeF() > font.pointSizeF())
        font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const auto needs = [&](const std::string& title) {
        return metrics.horizontalAdvance(QString::fromStdString(title)) * 5 / 4 + 4 * metrics.lineSpacing() * 4 / 3;
    };
    // A box as the user meets it: its width (its frame left out) and title, and the width of its screen.
    struct Shown {
        int width = 0;
        QString title;
        int screen = 0;
    };
    const auto show = [](const MsgBoxRequest& request) {
        Shown shown;
        QTimer::singleShot(0, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                shown = {box->width(), box->windowTitle(), box->screen()->availableGeometry().width()};
                box->close();
            }
        });
        QtMessageBoxes().show(request);
        return shown;
    };
    const auto widestMessageBox = [](int screen) { return screen <= 1024 ? screen : std::min(screen - 480, 1000); };
    std::string shortLines;
    for (int line = 1; line <= 200; ++line)
        shortLines += std::to_string(line) + "\r\n";
    const std::string question = "Data has not been saved.\rDo you want to save file?";
    const std::string changed = "The current file has been changed on disk since it was opened or saved here:\r\n  "
                                "/home/user/Docs/Press.ztr\r\n\r\nSave over it? The changes made to the file will be "
                                "lost.\r\n\r\nClick No to leave the file as it is; Save As saves this document under "
                                "another name.";
    const std::string tooLong(400, 'W');
    struct Case {
        const char* what;
        MsgBoxRequest request;
        std::function<int(const Shown&)> expected;
    };
    const Case cases[] = {
        {"the run-time error box",
         {"Error number  13", "KM391", MsgOkOnly},
         [&](const Shown&) { return needs("KM391"); }},
        {"a short text under a long title",
         {"Done.", "Ladder Diagram Element Names", MsgOkOnly | MsgInformation},
         [&](const Shown&) { return needs("Ladder Diagram Element Names"); }},
        {"a text that scrolls under a long title",
         {shortLines, "Ladder Diagram Element Names", MsgOkOnly},
         [&](const Shown&) { return needs("Ladder Diagram Element Names"); }},
        {"the question before a document goes unsaved, its title short",
         {question, "Warning", MsgYesNo | MsgQuestion},
         [&](const Shown&) {
             return std::max(show({question, "", MsgYesNo | MsgQuestion}).width, needs("Warning"));
         }},
        {"the question before a file changed on disk is written over, its text wide",
         {changed, "File Changed", MsgYesNo | MsgExclamation},
         [&](const Shown&) {
             return std::max(show({changed, "", MsgYesNo | MsgExclamation}).width, needs("File Changed"));
         }},
        {"a title too long for the screen",
         {"Error number  13", tooLong, MsgOkOnly},
         [&](const Shown& shown) { return widestMessageBox(shown.screen) - 40; }},
        {"a title too long for the screen over a text that scrolls",
         {shortLines, tooLong, MsgOkOnly},
         [&](const Shown& shown) { return shown.screen * 2 / 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Shown shown = show(c.request);
        ASSERT_GT(shown.width, 0) << "no box came";
        EXPECT_EQ(shown.width, c.expected(shown));
        if (c.request.title == tooLong) {
            const bool cutAtItsEnd = shown.title.endsWith(QChar(0x2026)) &&
                                     tooLong.starts_with(shown.title.chopped(1).toStdString());
            EXPECT_TRUE(cutAtItsEnd) << shown.title.toStdString();
        } else {
            EXPECT_EQ(shown.title.toStdString(), c.request.title);
        }
    }
}

// A box whose text is taller than the screen, or holds a line wider than a box may be, still fits the
// screen: its text scrolls and a long line wraps, every line there to read. It closes with its button,
// Enter and Escape as any box does.
TEST(MsgBox, ARealBoxNeverOutgrowsTheScreen)
{
    std::string manyLines = "The program ended while a document was open. Its backup copies were kept:\r\n\r\n";
    for (int folder = 1; folder <= 20; ++folder) {
        manyLines += "/home/user/.local/share/KM391/Docs/Backup/Kept " + std::to_string(folder) + "\r\n";
        for (int copy = 1; copy <= 10; ++copy)
            manyLines += "    Backup" + std::to_string(copy) + " of Press.ztr\r\n";
        manyLines += "\r\n";
    }
    manyLines += "Open one with File Open to get its work back.";
    const std::string longName = "The program ended while a document was open. Its backup copies were kept:\r\n\r\n"
                                 "/home/user/.local/share/KM391/Docs/Backup/Kept 1\r\n    Backup1 of " +
                                 std::string(200, 'N') + ".ztr\r\n";
    enum class Close { Button, Enter, Escape };
    struct Case {
        const char* what;
        std::string text;
        int style;
        Close close;
        MsgResult answer;
    };
    const Case cases[] = {
        {"200 lines, closed with OK", manyLines, MsgOkOnly | MsgExclamation, Close::Button, MsgResult::Ok},
        {"200 lines, closed with Enter", manyLines, MsgOkOnly | MsgExclamation, Close::Enter, MsgResult::Ok},
        {"200 lines, closed with Escape", manyLines, MsgOkOnly | MsgExclamation, Close::Escape, MsgResult::Ok},
        {"200 lines, Yes and No, closed with Escape", manyLines, MsgYesNo | MsgQuestion, Close::Escape, MsgResult::No},
        {"a 200-character name, closed with OK", longName, MsgOkOnly | MsgExclamation, Close::Button, MsgResult::Ok},
        {"a 200-character name, closed with Enter", longName, MsgOkOnly | MsgExclamation, Close::Enter, MsgResult::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QRect shown;
        QRect screen;
        QString text;
        bool sideways = true;
        bool closedByTheUser = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            shown = box->frameGeometry();
            screen = box->screen()->availableGeometry();
            if (auto* area = box->findChild<QPlainTextEdit*>()) {
                text = area->toPlainText();
                sideways = area->horizontalScrollBar()->maximum() > 0;
            }
            switch (c.close) {
            case Close::Button:
                for (QPushButton* button : box->findChildren<QPushButton*>())
                    if (button->text().remove(QChar('&')) == QStringLiteral("OK"))
                        button->click();
                break;
            case Close::Enter:
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
                break;
            case Close::Escape:
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Escape);
                break;
            }
            closedByTheUser = !box->isVisible();
            if (!closedByTheUser)
                box->close();
        });
        QtMessageBoxes real;
        EXPECT_EQ(real.show({c.text, "Backup Copies Kept", c.style}), c.answer);
        EXPECT_TRUE(closedByTheUser);
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_TRUE(screen.contains(shown)) << shown.width() << " x " << shown.height() << " on " << screen.width()
                                            << " x " << screen.height();
        EXPECT_EQ(text, QString::fromStdString(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
            << "every line there to read";
        EXPECT_FALSE(sideways) << "a long line wraps";
    }
}

} // namespace
} // namespace km391
