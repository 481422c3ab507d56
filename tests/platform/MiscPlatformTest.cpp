#include "base/Clock.h"
#include "platform/Ansi.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramColor.h"
#include "platform/Timing.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace km391 {
namespace {

TEST(Ansi, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(ToAnsi(FromAnsi(all)), all);
    EXPECT_EQ(FromAnsi("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(FromAnsi("\xFC"), QString(QChar(0xFC)));
    EXPECT_EQ(ToAnsi(QString(QChar(0x4E2D))), "?");
}

// Program colours are red + 256 * green + 65536 * blue, both ways.
TEST(ProgramColor, ConvertsEachChannelBothWays)
{
    struct Case {
        std::int32_t rgb;
        QColor color;
    };
    const Case cases[] = {
        {240, QColor(240, 0, 0)},          {65280, QColor(0, 255, 0)},    {16711680, QColor(0, 0, 255)},
        {13816530, QColor(210, 210, 210)}, {197121, QColor(1, 2, 3)},     {0, QColor(0, 0, 0)},
        {16777215, QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorFromRGB(c.rgb), c.color) << c.rgb;
        EXPECT_EQ(RGBFromColor(c.color), c.rgb) << c.rgb;
    }
}

TEST(FileDialogFilters, PairsBecomeQtNameFilters)
{
    EXPECT_EQ(QtNameFilters("KM391 Configuration Program (*.ztr)|*.ztr|All Files (*.*)|*.*"),
              "KM391 Configuration Program (*.ztr);;All Files (*.*)");
    EXPECT_EQ(QtNameFilters("Text|*.txt;*.log"), "Text (*.txt *.log)");
    EXPECT_EQ(QtNameFilters(""), "");
}

TEST(FileDialogs, FakeAnswersFromItsScriptThenCancels)
{
    test::PlatformSandbox sandbox;
    sandbox.dialogs->answers.push_back(test::FakeFileDialogs::Chosen("/tmp/a.ztr", true));
    FileDialogRequest request;
    request.flags = OfnPathMustExist | OfnFileMustExist;
    const FileDialogResult first = ShowOpen(request);
    EXPECT_FALSE(first.cancelled);
    EXPECT_EQ(first.path, "/tmp/a.ztr");
    EXPECT_EQ(first.flags, OfnPathMustExist | OfnFileMustExist | OfnReadOnly);
    EXPECT_TRUE(ShowSave(request).cancelled);
    ASSERT_EQ(sandbox.dialogs->calls.size(), 2u);
    EXPECT_TRUE(sandbox.dialogs->calls[1].saving);
}

TEST(FileDialogs, RealOpenDialogOffersTheReadOnlyBoxAndReportsIt)
{
    test::PlatformSandbox sandbox;
    const QString file = test::WriteTextFile(sandbox.path(QStringLiteral("docs/a.ztr")), "x");
    bool sawBox = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* box = dialog->findChild<QCheckBox*>();
        sawBox = box != nullptr;
        if (box)
            box->setChecked(true);
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    });
    QtFileDialogs real;
    FileDialogRequest request;
    request.filter = "KM391 Configuration Program (*.ztr)|*.ztr|All Files (*.*)|*.*";
    request.initialFolder = sandbox.path(QStringLiteral("docs")).toStdString();
    request.flags = OfnPathMustExist | OfnFileMustExist;
    const FileDialogResult result = real.open(request);
    EXPECT_TRUE(sawBox);
    ASSERT_FALSE(result.cancelled);
    EXPECT_EQ(QString::fromStdString(result.path), file);
    EXPECT_TRUE(result.flags & OfnReadOnly);
}

TEST(FileDialogs, RealDialogCancelledReportsCancel)
{
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QtFileDialogs real;
    EXPECT_TRUE(real.save(FileDialogRequest{}).cancelled);
}

TEST(Timing, QtEventPumpRunsPendingEventsForTheCore)
{
    InstallQtEventPump();
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    PumpEvents();
    EXPECT_TRUE(ran);
    SetEventPump({});
}

TEST(Timing, IntervalsCanBeShortenedAndRestored)
{
    TimerIntervals fast;
    fast.replyTimeoutMs = 5;
    SetIntervals(fast);
    EXPECT_EQ(Intervals().replyTimeoutMs, 5);
    ResetIntervals();
    EXPECT_EQ(Intervals().replyTimeoutMs, 1000);
    EXPECT_EQ(Intervals().splashMs, 2000);
}

} // namespace
} // namespace km391
