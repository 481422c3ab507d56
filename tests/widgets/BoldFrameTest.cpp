// Bold frames: the caption bold, the controls inside in the window's type.
#include "widgets/BoldFrame.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace km391 {
namespace {

// Runs one set of checks over both ways of making a bold frame. The window is never shown, so the
// fonts are read after an explicit polish.
TEST(BoldFrame, CaptionBoldWhileTheControlsKeepTheWindowsType)
{
    using Maker = QGroupBox* (*)(QWidget*, const QString&, const QString&);
    struct Case {
        const char* name;
        Maker make;
        bool contentFont;  // the control is given FrameContentFont(frame)
        bool controlBold;
    };
    // The last row is the counter-example: a child without a font of its own inherits the bold set
    // on its parent, so there the radio button is expected bold.
    const Case cases[] = {
        {"style sheet", MakeBoldFrame, false, false},
        {"font, content font given", MakeBoldFontFrame, true, false},
        {"font, content font not given", MakeBoldFontFrame, false, true},
    };
    for (const Case& c : cases) {
        // The window has the program's type, as every window.
        QWidget window;
        // The window is given no font, so the application's font is the measure for size and
        // family.
        const QFont type = QApplication::font();
        QGroupBox* frame = c.make(&window, QStringLiteral("Rate Options"), QStringLiteral("fraRateOptions"));
        auto* option = new QRadioButton(QStringLiteral("Reset"), frame);
        // A font set on the control itself takes precedence over the one inherited from the frame.
        if (c.contentFont)
            option->setFont(FrameContentFont(frame));
        // A style sheet's font reaches a widget when it is polished, which otherwise happens only
        // on showing.
        option->ensurePolished();
        frame->ensurePolished();

        EXPECT_EQ(frame->parentWidget(), &window) << c.name;
        EXPECT_EQ(frame->objectName(), QStringLiteral("fraRateOptions")) << c.name;
        EXPECT_EQ(frame->title(), QStringLiteral("Rate Options")) << c.name;
        EXPECT_TRUE(frame->font().bold()) << c.name;
        EXPECT_EQ(frame->font().pointSizeF(), type.pointSizeF()) << c.name;
        EXPECT_EQ(option->font().bold(), c.controlBold) << c.name;
        EXPECT_EQ(option->font().pointSizeF(), type.pointSizeF()) << c.name;
        EXPECT_EQ(option->font().family(), type.family()) << c.name;
    }
}

} // namespace
} // namespace km391
