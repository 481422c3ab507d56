// The small shared pieces of the windows: the painting of option buttons, the drop-down lists.
#include "widgets/Globals.h"
#include "widgets/ListIndex.h"
#include "widgets/OptionPainting.h"
#include "platform/ProgramColor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPalette>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <vector>

namespace km391 {
namespace {

QStringList entriesOf(const QComboBox* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

// Written, kept in a table or worked out: the same list, named, in its frame, without typing, its
// entries in order (a written text is Latin-1, as the program's texts), the first one shown. One made
// empty shows nothing until it is filled; a stored index it does not have selects nothing.
TEST(DropDownList, EveryWayOfGivingTheEntriesMakesTheSameList)
{
    QGroupBox frame;
    const std::vector<const char*> table{"None", "1", "1 to 2", "0.5 \xB5s"};
    const QStringList expected{QStringLiteral("None"), QStringLiteral("1"), QStringLiteral("1 to 2"),
                               QStringLiteral("0.5 \u00B5s")};
    QComboBox* lists[] = {
        MakeDropDownList(&frame, QStringLiteral("cboWritten"), {"None", "1", "1 to 2", "0.5 \xB5s"}),
        MakeDropDownList(&frame, QStringLiteral("cboTable"), table),
        MakeDropDownList(&frame, QStringLiteral("cboWorkedOut"), expected)};
    const char* names[] = {"cboWritten", "cboTable", "cboWorkedOut"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(lists[i]->objectName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(lists[i]->parentWidget(), &frame);
        EXPECT_FALSE(lists[i]->isEditable());
        EXPECT_EQ(entriesOf(lists[i]), expected);
        EXPECT_EQ(lists[i]->currentIndex(), 0);
    }

    QComboBox* later = MakeDropDownList(&frame, QStringLiteral("cboLater"));
    EXPECT_EQ(later->objectName(), QStringLiteral("cboLater"));
    EXPECT_FALSE(later->isEditable());
    EXPECT_EQ(later->count(), 0);
    EXPECT_EQ(later->currentIndex(), -1);

    ShowListIndex(lists[0], 3);
    EXPECT_EQ(lists[0]->currentIndex(), 3);
    ShowListIndex(lists[0], 4);
    EXPECT_EQ(lists[0]->currentIndex(), -1);
    ShowListIndex(lists[0], -2);
    EXPECT_EQ(lists[0]->currentIndex(), -1);
}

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
