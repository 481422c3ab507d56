#include "document/MsgEditBuffer.h"

#include "document/MsgCodec.h"
#include "document/VarCatalogue.h"

#include "support/MsgEditTestSupport.h"

#include <gtest/gtest.h>

using namespace km391;

namespace {

// Descriptors of the widths the cases need.
const std::string W3 = "023030"; // Current Parameter Set #
const std::string W4 = "023230"; // LL Counter 1 Value
const std::string W5 = "023330"; // LL Timer 1 Value
const std::string W7 = "023730"; // Main Count Value
const std::string W9 = "023830"; // Totalizer Value

MsgEditBuffer box(const std::string& picture, std::string tag, int selStart = 0, int selLength = 0)
{
    return test::EditBox(picture, std::move(tag), selStart, selLength);
}

std::string picture(const MsgEditBuffer& b)
{
    return test::Picture(b.text);
}

} // namespace

TEST(MsgEditBuffer, EmptyListHasNoVariables)
{
    MsgEditBuffer b = box("abc", "", 1, 1);
    EXPECT_EQ(EditVarCount(b), 0);
    EXPECT_EQ(EditVarStart(b, 1), 0);
    EXPECT_EQ(EditVarEnd(b, 1), 0);
    EXPECT_EQ(EditVarDescriptor(b, 1), "");
    EXPECT_EQ(EditInsertIndex(b), 1);
    EXPECT_EQ(EditSelectWholeVars(b), 0);
    EXPECT_EQ(b.selStart, 1);
    EXPECT_EQ(b.selLength, 1);
    EXPECT_EQ(EditVarAtSelection(b), 0);
}

// Touching runs are told apart by the width of the first, not by a gap.
TEST(MsgEditBuffer, TouchingVariablesAreFoundByWidth)
{
    const MsgEditBuffer b = box("#######x###", W3 + W4 + W3);
    EXPECT_EQ(EditVarCount(b), 3);
    EXPECT_EQ(EditVarStart(b, 1), 1);
    EXPECT_EQ(EditVarEnd(b, 1), 3);
    EXPECT_EQ(EditVarStart(b, 2), 4);
    EXPECT_EQ(EditVarEnd(b, 2), 7);
    EXPECT_EQ(EditVarStart(b, 3), 9);
    EXPECT_EQ(EditVarEnd(b, 3), 11);
    EXPECT_EQ(EditVarStart(b, 4), 0);
    EXPECT_EQ(EditVarStart(b, 0), 0);
    EXPECT_EQ(EditVarDescriptor(b, 2), W4);
    EXPECT_EQ(EditVarDescriptor(b, 4), "");
}

// Routines on a text that disagrees with its list give nothing instead of failing.
TEST(MsgEditBuffer, DisagreeingTextAndListGiveNoPositions)
{
    const MsgEditBuffer missingRun = box("ab###", W3 + W3);
    EXPECT_EQ(EditVarStart(missingRun, 2), 0);
    EXPECT_EQ(EditVarEnd(missingRun, 2), 0);
    const MsgEditBuffer unknown = box("###x###", "FF3030" + W3);
    EXPECT_EQ(EditVarStart(unknown, 1), 1);
    EXPECT_EQ(EditVarEnd(unknown, 1), 0);
    EXPECT_EQ(EditVarStart(unknown, 2), 0);
    EXPECT_FALSE(EditBufferConsistent(missingRun));
    EXPECT_FALSE(EditBufferConsistent(unknown));
}

struct WidenCase {
    const char* picture;
    std::string tag;
    int selStart, selLength;
    int count;                     // result of EditSelectWholeVars
    int wideStart, wideLength;     // selection afterwards
    int varAtSelection;            // EditVarAtSelection on the widened selection
    int insertIndex;               // EditInsertIndex before widening
    int varAtCaret;                // EditSelectVarAtCaret before widening (bare caret only)
};

TEST(MsgEditBuffer, WideningSelectionsOverVariables)
{
    const WidenCase cases[] = {
        // A width-3 variable at 2-4: caret right before it, inside it twice, right after it.
        {"a###", W3, 1, 0, 0, 1, 0, 0, 1, 0},
        {"a###", W3, 2, 0, 1, 1, 3, 1, 2, 1},
        {"a###", W3, 3, 0, 1, 1, 3, 1, 2, 1},
        {"a###", W3, 4, 0, 0, 4, 0, 0, 2, 0},
        // Two plain characters and the first cell of a variable at 3-5: widened to 1-5.
        {"ab###c", W3, 0, 3, 1, 0, 5, 1, 1, 0},
        // Inside a width-5 variable at 3-7: widened to the variable.
        {"ab#####", W5, 3, 3, 1, 2, 5, 1, 2, 0},
        // The selection ends inside the variable: widened to its start.
        {"ab#####cd", W5, 5, 3, 1, 2, 6, 1, 2, 0},
        // Two whole variables: both counted, the first found at the selection.
        {"###x####y", W3 + W4, 0, 8, 2, 0, 8, 1, 1, 0},
        // A selection from inside the first of two touching variables into the second.
        {"#######", W3 + W4, 1, 4, 2, 0, 7, 1, 2, 0},
        // A selection touching no variable is set back to itself.
        {"abc###", W3, 0, 2, 0, 0, 2, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + std::to_string(c.selStart) + "+" + std::to_string(c.selLength));
        MsgEditBuffer b = box(c.picture, c.tag, c.selStart, c.selLength);
        EXPECT_EQ(EditInsertIndex(b), c.insertIndex);
        if (c.selLength == 0) {
            MsgEditBuffer atCaret = b;
            EXPECT_EQ(EditSelectVarAtCaret(atCaret), c.varAtCaret);
            if (c.varAtCaret != 0) {
                EXPECT_EQ(atCaret.selStart, c.wideStart);
                EXPECT_EQ(atCaret.selLength, c.wideLength);
            } else {
                EXPECT_EQ(atCaret.selStart, c.selStart);
                EXPECT_EQ(atCaret.selLength, 0);
            }
        }
        EXPECT_EQ(EditSelectWholeVars(b), c.count);
        EXPECT_EQ(b.selStart, c.wideStart);
        EXPECT_EQ(b.selLength, c.wideLength);
        EXPECT_EQ(EditVarAtSelection(b), c.varAtSelection);
    }
}

TEST(MsgEditBuffer, WideningStepsApplyOnlyToTheirOwnCase)
{
    int first = 4, last = 6;
    EXPECT_FALSE(WidenSelStart(3, 7, first, last)); // ends after the selection
    EXPECT_FALSE(WidenSelEnd(3, 7, first, last));   // begins before it
    EXPECT_TRUE(WidenSelSpan(3, 7, first, last));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 7);
    first = 4, last = 8;
    EXPECT_TRUE(WidenSelStart(3, 5, first, last));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 8);
    first = 1, last = 4;
    EXPECT_TRUE(WidenSelEnd(3, 5, first, last));
    EXPECT_EQ(last, 5);
}

TEST(MsgEditBuffer, CutCharsKeepsTheRest)
{
    EXPECT_EQ(CutChars("abcde", 2, 3), "ade");
    EXPECT_EQ(CutChars("abcde", 1, 5), "");
    EXPECT_EQ(CutChars("abcde", 4, 9), "abc");
    EXPECT_EQ(CutChars("abcde", 9, 12), "abcde");
    EXPECT_EQ(CutChars("", 1, 3), "");
}

TEST(MsgEditBuffer, InsertingAVariableAtTheCaret)
{
    // Caret right before the variable at 3-5: the new one goes first and the old one moves on.
    MsgEditBuffer b = box("ab###", W3, 2);
    const int before = EditInsertIndex(b);
    EXPECT_EQ(before, 1);
    EditInsertVar(b, before, W4, 4);
    EXPECT_EQ(picture(b), "ab#######");
    EXPECT_EQ(b.tag, W4 + W3);
    EXPECT_EQ(EditVarStart(b, 1), 3);
    EXPECT_EQ(EditVarEnd(b, 1), 6);
    EXPECT_EQ(EditVarStart(b, 2), 7);
    EXPECT_EQ(EditVarEnd(b, 2), 9);
    EXPECT_TRUE(EditBufferConsistent(b));

    // Caret after the variable: the new descriptor goes second; a selection is not replaced.
    MsgEditBuffer after = box("ab###cd", W3, 5, 2);
    EXPECT_EQ(EditInsertIndex(after), 2);
    EditInsertVar(after, 2, W4, 4);
    EXPECT_EQ(picture(after), "ab#######cd");
    EXPECT_EQ(after.tag, W3 + W4);
}

TEST(MsgEditBuffer, ReplacingAVariableGrowsTheTextInPlace)
{
    MsgEditBuffer b = box("ab###c###", W3 + W3, 2);
    EditReplaceVar(b, 1, W7, 3, 7);
    EXPECT_EQ(picture(b), "ab#######c###");
    EXPECT_EQ(b.tag, W7 + W3);
    EXPECT_EQ(EditVarStart(b, 2), 11);
    EXPECT_TRUE(EditBufferConsistent(b));
    EditReplaceVar(b, 3, W9, 3, 9); // no variable 3: nothing changes
    EXPECT_EQ(picture(b), "ab#######c###");
}

TEST(MsgEditBuffer, DeletingAVariable)
{
    MsgEditBuffer listOnly = box("a###b####", W3 + W4);
    EditDeleteVar(listOnly, 1, false);
    EXPECT_EQ(listOnly.tag, W4);
    EXPECT_EQ(picture(listOnly), "a###b####");

    MsgEditBuffer both = box("a###b####c", W3 + W4);
    EditDeleteVar(both, 2, true);
    EXPECT_EQ(picture(both), "a###bc");
    EXPECT_EQ(both.tag, W3);
    EditDeleteVar(both, 5, true);
    EXPECT_EQ(both.tag, W3);
}

TEST(MsgEditBuffer, ConsistencyOfTextAndList)
{
    EXPECT_TRUE(EditBufferConsistent(box("", "")));
    EXPECT_TRUE(EditBufferConsistent(box("a\x81~ ###", W3)));
    EXPECT_TRUE(EditBufferConsistent(box("#######", W3 + W4)));
    EXPECT_FALSE(EditBufferConsistent(box("####", W3)));           // run longer than its width
    EXPECT_FALSE(EditBufferConsistent(box("##", W3)));             // run shorter
    EXPECT_FALSE(EditBufferConsistent(box("abc", W3)));            // descriptor without a run
    EXPECT_FALSE(EditBufferConsistent(box("a\x01" "b", "")));      // control character
    EXPECT_FALSE(EditBufferConsistent(box("a\x1B" "b", "")));      // a marker byte
    EXPECT_FALSE(EditBufferConsistent(box("a\x82", "")));
    EXPECT_FALSE(EditBufferConsistent(box("###", W3 + "0237")));   // list not in sixes
    EXPECT_FALSE(EditBufferConsistent(box(std::string(22, 'a'), ""))); // longer than a message
}

TEST(MsgEditBuffer, SnapshotRecordsPositionsAndSelection)
{
    MsgEditBuffer b = box("ab###c####", W3 + W4, 1, 3);
    MsgEditSnapshot s;
    s.VarPositions[5] = {9, 9};
    UpdateEditPositions(b, s);
    EXPECT_EQ(s.VarPositions[0].first, 3);
    EXPECT_EQ(s.VarPositions[0].last, 5);
    EXPECT_EQ(s.VarPositions[1].first, 7);
    EXPECT_EQ(s.VarPositions[1].last, 10);
    EXPECT_EQ(s.VarPositions[5].first, 0);
    EXPECT_EQ(s.LastText, b.text);
    EXPECT_EQ(s.LastSelStart, 1);
    EXPECT_EQ(s.LastSelLength, 3);
    EXPECT_EQ(s.LastVarCount, 2);
    EXPECT_EQ(s.LastSelVar, 1);
}

struct KeyCase {
    const char* picture;
    std::string tag;
    int selStart, selLength;
    bool backspace;
    bool changed;
    const char* after;
    std::string tagAfter;
    int caretAfter;
};

TEST(MsgEditKeys, DeleteAndBackspaceRemoveWholeVariables)
{
    const KeyCase cases[] = {
        // Backspace right after a variable: all of it goes, the caret where it began.
        {"ab###cd", W3, 5, 0, true, true, "abcd", "", 2},
        // Delete right before it: all of it goes, the caret stays.
        {"ab###cd", W3, 2, 0, false, true, "abcd", "", 2},
        // Delete between two touching variables removes the second only.
        {"#######", W3 + W4, 3, 0, false, true, "###", W3, 3},
        // Backspace between them removes the first.
        {"#######", W3 + W4, 3, 0, true, true, "####", W4, 0},
        // Two plain characters and a variable selected: the characters stay.
        {"ab###cd", W3, 0, 5, false, true, "abcd", "", 0},
        // Two variables selected: only the first goes.
        {"a###b####", W3 + W4, 0, 9, true, true, "ab####", W4, 0},
        // A selection cutting into a variable is widened first.
        {"ab###cd", W3, 3, 3, false, true, "abcd", "", 2},
        // Plain characters.
        {"ab###cd", W3, 6, 0, true, true, "ab###d", W3, 5},
        {"ab###cd", W3, 0, 0, false, true, "b###cd", W3, 0},
        {"abcdef", "", 1, 3, false, true, "aef", "", 1},
        // Nothing to remove: Delete at the end, Backspace at the start.
        {"ab###", W3, 5, 0, false, false, "ab###", W3, 5},
        {"ab###", W3, 0, 0, true, false, "ab###", W3, 0},
        // A caret strictly inside a variable (only by code) removes the variable, not one cell.
        {"ab###cd", W3, 3, 0, false, true, "abcd", "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + std::to_string(c.selStart) + "+" + std::to_string(c.selLength)
                     + (c.backspace ? " Backspace" : " Delete"));
        MsgEditBuffer b = box(c.picture, c.tag, c.selStart, c.selLength);
        EXPECT_EQ(EditDeleteKey(b, c.backspace), c.changed);
        EXPECT_EQ(picture(b), c.after);
        EXPECT_EQ(b.tag, c.tagAfter);
        EXPECT_EQ(b.selStart, c.caretAfter);
        EXPECT_EQ(b.selLength, 0);
        EXPECT_TRUE(EditBufferConsistent(b));
    }
}

TEST(MsgEditKeys, InsertedTextIsFilteredAndNeverTouchesAVariable)
{
    MsgEditBuffer b = box("ab###", W3, 2);
    EXPECT_TRUE(EditInsertText(b, "x"));
    EXPECT_EQ(picture(b), "abx###");
    EXPECT_EQ(b.selStart, 3);

    // Control characters, 127 and the variable marker bytes never go in.
    EXPECT_TRUE(EditInsertText(b, std::string("\x01y\x02\x1B\x7F\t\x81z", 8)));
    EXPECT_EQ(picture(b), "abxy\x81z###");
    EXPECT_EQ(b.tag, W3);
    EXPECT_FALSE(EditInsertText(b, std::string("\x01\x7F", 2)));

    // Over a selected variable, or a caret inside one: refused, the variable widened.
    MsgEditBuffer over = box("ab###", W3, 2, 3);
    EXPECT_FALSE(EditInsertText(over, "x"));
    EXPECT_EQ(picture(over), "ab###");
    MsgEditBuffer inside = box("ab###", W3, 3);
    EXPECT_FALSE(EditInsertText(inside, "x"));
    EXPECT_EQ(inside.selStart, 2);
    EXPECT_EQ(inside.selLength, 3);

    // A plain selection is replaced; what does not fit the maximum length is cut.
    MsgEditBuffer full = box("abcdefghij", "", 2, 2);
    full.maxLength = 12;
    EXPECT_TRUE(EditInsertText(full, "WXYZ"));
    EXPECT_EQ(full.text, "abWXYZefghij");
    EXPECT_FALSE(EditInsertText(full, "Q"));
}

TEST(MsgEditKeys, BlockCharacterRespectsVariablesAndTheMaximum)
{
    MsgEditBuffer b = box("ab###", W3, 1, 1);
    EXPECT_TRUE(EditInsertBlockChar(b));
    EXPECT_EQ(picture(b), "a\x81" "b###");
    EXPECT_EQ(b.selStart, 2);
    EXPECT_EQ(b.selLength, 0);

    MsgEditBuffer touching = box("ab###", W3, 1, 2);
    EXPECT_FALSE(EditInsertBlockChar(touching));
    EXPECT_EQ(picture(touching), "ab###");

    MsgEditBuffer full = box(std::string(21, 'a'), "", 4);
    EXPECT_FALSE(EditInsertBlockChar(full));
    EXPECT_EQ(full.text.size(), 21u);
}

TEST(MsgEditKeys, ArrowsSelectAVariableOnTheWayThenStepPastIt)
{
    MsgEditBuffer b = box("ab###cd", W3);
    MsgEditSnapshot before;
    const auto key = [&](int caretAfterPlatform, int lengthAfterPlatform, bool leftUp) {
        UpdateEditPositions(b, before);
        b.selStart = caretAfterPlatform;
        b.selLength = lengthAfterPlatform;
        EditArrowRule(b, before, leftUp);
    };
    b.selStart = 2;
    key(3, 0, false); // Right in front of the variable: selected
    EXPECT_EQ(b.selStart, 2);
    EXPECT_EQ(b.selLength, 3);
    key(5, 0, false); // Right again: behind it
    EXPECT_EQ(b.selStart, 5);
    EXPECT_EQ(b.selLength, 0);
    key(4, 0, true); // Left behind it: selected
    EXPECT_EQ(b.selStart, 2);
    EXPECT_EQ(b.selLength, 3);
    key(2, 0, true); // Left again: in front of it
    EXPECT_EQ(b.selStart, 2);
    EXPECT_EQ(b.selLength, 0);
    key(1, 0, true); // plain text: nothing to do
    EXPECT_EQ(b.selStart, 1);
    // Shift+Right from the caret before the variable ends inside it: the variable is selected.
    b.selStart = 2;
    key(2, 1, false);
    EXPECT_EQ(b.selStart, 2);
    EXPECT_EQ(b.selLength, 3);
}

TEST(MsgEditKeys, ClickSelectsTheVariableUnderIt)
{
    MsgEditBuffer caret = box("ab###cd####", W3 + W4, 3);
    EditClickRule(caret);
    EXPECT_EQ(caret.selStart, 2);
    EXPECT_EQ(caret.selLength, 3);

    MsgEditBuffer drag = box("ab###cd####", W3 + W4, 1, 8);
    EditClickRule(drag);
    EXPECT_EQ(drag.selStart, 2);
    EXPECT_EQ(drag.selLength, 3);

    MsgEditBuffer plain = box("ab###cd####", W3 + W4, 5, 2);
    EditClickRule(plain);
    EXPECT_EQ(plain.selStart, 5);
    EXPECT_EQ(plain.selLength, 2);

    MsgEditBuffer copy = box("ab###cd", W3, 0, 3);
    EXPECT_FALSE(EditClipboardAllowed(copy));
    MsgEditBuffer copyPlain = box("ab###cd", W3, 5, 2);
    EXPECT_TRUE(EditClipboardAllowed(copyPlain));
}
