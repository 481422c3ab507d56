// The small shared pieces of the windows: the painting of option buttons.
#include "widgets/Globals.h"
#include "widgets/OptionPainting.h"
#include "platform/ProgramColor.h"

#include <QGroupBox>
#include <QPalette>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace km391 {
namespace {

// A highlighted option is bold in the highlight colour; a plain one goes back to the frame's text colour.
TEST(OptionPainting, HighlightAndBackToPlain)
{
    QGroupBox frame;
    QPalette framePalette = frame.palette();
    framePalette.setColor(QPalette::WindowText, QColor(10, 20, 30));
    frame.setPalette(framePalette);
    auto* option = new QRadioButton(QStringLiteral("Reset Key"), &frame);

    PaintOptionButton(option, true);
    EXPECT_TRUE(option->font().bold());
    EXPECT_EQ(option->palette().color(QPalette::WindowText), ColorFromRGB(HighlightColor));
    EXPECT_EQ(option->palette().color(QPalette::ButtonText), ColorFromRGB(HighlightColor));

    PaintOptionButton(option, false);
    EXPECT_FALSE(option->font().bold());
    EXPECT_EQ(option->palette().color(QPalette::WindowText), QColor(10, 20, 30));
    EXPECT_EQ(option->palette().color(QPalette::ButtonText), QColor(10, 20, 30));
}

// A choice not in use: normal type, disabled, in the frame's greyed text, also after it was highlighted;
// painting it plain again leaves it disabled, and grey, until its owner enables it.
TEST(OptionPainting, GreyIsDisabledInTheStylesGreyedText)
{
    QGroupBox frame;
    QPalette framePalette = frame.palette();
    framePalette.setColor(QPalette::Active, QPalette::WindowText, QColor(10, 20, 30));
    framePalette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(10, 20, 30));
    framePalette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 150));
    frame.setPalette(framePalette);
    auto* option = new QRadioButton(QStringLiteral("3"), &frame);

    PaintOptionButton(option, OptionLook::Highlighted);
    PaintOptionButton(option, OptionLook::Grey);
    EXPECT_FALSE(option->isEnabled());
    EXPECT_FALSE(option->font().bold());
    EXPECT_EQ(option->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(150, 150, 150));
    EXPECT_EQ(option->palette().color(QPalette::Active, QPalette::WindowText), QColor(10, 20, 30));

    PaintOptionButton(option, OptionLook::Plain);
    EXPECT_FALSE(option->isEnabled());
    EXPECT_EQ(option->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(150, 150, 150));
    EXPECT_EQ(option->palette().color(QPalette::Active, QPalette::WindowText), QColor(10, 20, 30));
    option->setEnabled(true);
    PaintOptionButton(option, OptionLook::Highlighted);
    EXPECT_TRUE(option->isEnabled());
    EXPECT_EQ(option->palette().color(QPalette::Active, QPalette::WindowText), ColorFromRGB(HighlightColor));
}

} // namespace
} // namespace km391
