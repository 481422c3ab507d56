// The tool bars' state: one pressed tool, Auto-Fill Left's visibility, help ids, buttons' data.
#include "ladder/LadderTools.h"
#include "widgets/StatusHelp.h"

#include <gtest/gtest.h>

#include <string>

namespace km391 {
namespace {

// Checks the state behind the tool bars on a bare LadderTools object, with no window or widget.
// Each test builds its own object, so no pressed tool carries over between tests. ButtonClick
// takes a bar and a button index counted from 1, and the getters for the pressed button answer 0
// when their bar has none. Within a test the clicks build on each other: a press in one bar must
// release the tool pressed before it, whichever bar that was in, and the help id follows the
// pressed button.
TEST(LadderTools, OnePressedToolAndAutoFillVisibility)
{
    LadderTools tools;
    tools.ButtonClick(BarEdit, EditToolPointer);
    EXPECT_EQ(tools.PressedEditButton(), 1);
    EXPECT_EQ(tools.PressedElemButton(), 0);
    EXPECT_EQ(tools.PressedWireButton(), 0);
    EXPECT_FALSE(tools.fillLeftVisible());

    tools.ButtonClick(BarWire, WireToolLUD);
    tools.ButtonClick(BarWire, WireToolLR);
    EXPECT_EQ(tools.PressedWireButton(), 6);
    EXPECT_FALSE(tools.pressed(BarWire, WireToolLUD));
    EXPECT_EQ(tools.PressedEditButton(), 0);
    EXPECT_TRUE(tools.fillLeftVisible());
    tools.ButtonClick(BarWire, WireToolSpace);
    EXPECT_FALSE(tools.fillLeftVisible());

    tools.ButtonClick(BarWire, WireToolLR);
    tools.ButtonClick(BarElem, 2);
    EXPECT_EQ(tools.PressedElemButton(), 2);
    EXPECT_EQ(tools.PressedWireButton(), 0);
    EXPECT_TRUE(tools.fillLeftVisible());

    // A click on the pressed tool leaves it pressed.
    tools.ButtonClick(BarElem, 2);
    EXPECT_EQ(tools.PressedElemButton(), 2);

    // Releasing leaves no tool for the moment.
    tools.ReleaseToolButtons();
    EXPECT_EQ(tools.PressedElemButton() + tools.PressedWireButton() + tools.PressedEditButton(), 0);
}

TEST(LadderTools, HelpOfTheBars)
{
    LadderTools tools;
    EXPECT_EQ(tools.HelpIdOfBar(BarElem), 0);
    EXPECT_EQ(tools.HelpIdOfBar(BarEdit), 0);
    // With nothing pressed, the wire bar still answers its general id while the other two answer
    // 0, so a nonzero id does not prove that a tool is pressed.
    EXPECT_EQ(tools.HelpIdOfBar(BarWire), 1201); // any case but WireLR
    const struct {
        int bar;
        int index;
        int id;
        const char* text;
    } cases[] = {
        {BarElem, 1, 1101, "Add NO Contact Mode.  Click in contact position to add."},
        {BarElem, 2, 1102, "Add NC Contact Mode.  Click in contact position to add."},
        {BarElem, 3, 1103, "Add NO Coil Mode.  Click in coil position to add."},
        {BarWire, 6, 1202, "Add Wire (Horizontal) Mode.  Click in wire or contact position to add."},
        {BarWire, 13, 1201, "Add Wire Mode.  Click in wire position to add."},
        {BarEdit, 1, 1301, "Edit Element Mode.  Click on contact or coil to edit data."},
        {BarEdit, 2, 1302, "Delete Element Mode.  Click on contact, coil, or wire to delete."},
        {BarEdit, 3, 1303,
         "Clear Rung Mode.  Click on rung to clear all data.Note: Higher number rungs maintain their position."},
        {BarEdit, 4, 1304,
         "Delete Rung Mode.  Click on rung to delete.  Note: Higher number rungs move to next lower rung number."},
        {BarEdit, 5, 1305,
         "Insert Rung Mode.  Click on rung insertion position.  Note: Higher number rungs move to next higher rung "
         "number."},
    };
    // One object runs through all rows, so each click starts from the tool of the row before. Wire
    // button 6 gives 1202 and button 13 then has to fall back to 1201.
    for (const auto& c : cases) {
        tools.ButtonClick(c.bar, c.index);
        EXPECT_EQ(tools.HelpIdOfBar(c.bar), c.id);
        EXPECT_EQ(StatusHelpText(c.id), c.text);
    }
}

TEST(LadderTools, ButtonsCarryTheirKeysCodesAndTips)
{
    LadderTools tools;
    // The counts are asserted, not just expected, because the loop below reads wire buttons up to
    // 16; a wrong count ends the test first.
    ASSERT_EQ(tools.buttonCount(BarElem), 3);
    ASSERT_EQ(tools.buttonCount(BarWire), 16);
    ASSERT_EQ(tools.buttonCount(BarEdit), 5);
    const char* codes[] = {"23", "26", "2B", "27", "2F", "25", "2A", "20", "29", "2C", "2E", "2D", "", "", "", ""};
    for (int i = 1; i <= 16; ++i) {
        // Buttons count from 1 and the array from 0: button 6 is compared with codes[5], "25".
        EXPECT_STREQ(tools.button(BarWire, i).description, codes[i - 1]) << i;
    }
    EXPECT_STREQ(tools.button(BarWire, 6).key, "WireLR");
    EXPECT_STREQ(tools.button(BarWire, 8).toolTip, "Clear Wire");
    // Buttons 13 and 15 share one tip, as do 14 and 16, so a tip does not identify a button.
    EXPECT_STREQ(tools.button(BarWire, 13).toolTip, tools.button(BarWire, 15).toolTip);
    EXPECT_STREQ(tools.button(BarWire, 14).toolTip, tools.button(BarWire, 16).toolTip);
    EXPECT_STREQ(tools.button(BarWire, 13).toolTip, "Add Wire Pattern: Or to Left");
    EXPECT_STREQ(tools.button(BarElem, 2).key, "Contact NC");
    EXPECT_STREQ(tools.button(BarEdit, 3).key, "ClearRow");
    // Key and image key differ for this button, so neither can stand in for the other in a lookup.
    EXPECT_STREQ(tools.button(BarEdit, 3).imageKey, "ClearRung");
    EXPECT_STREQ(tools.button(BarEdit, 2).toolTip, "Delete Elements/Wires");
}

} // namespace
} // namespace km391
