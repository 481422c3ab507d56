/*
 * Checks the two pictures of the message editor: the ruler with its caret, variable brackets and
 * label, and the bracket with texts that shows how long a display line may be. Each test draws on
 * a RecordingCanvas, which keeps a list of operations, and then searches that list for the
 * expected boxes, lines and texts. The expected positions are worked out from the left margin of
 * 35 and the cell width, so cell n, counted from 0, starts at 35 + 135 * n. Drawing also returns a
 * result, the selected variable's label or what to do with the too-long note, and this is checked
 * alongside.
 */
#include "messages/MsgPictures.h"

#include "document/MsgCodec.h"
#include "support/RecordingCanvas.h"

#include "support/MsgEditTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace km391;

namespace {

// The recording canvas measures "MS Sans Serif" at 50 units per character and 100 high.
constexpr double CW = 135;
// Width, height and cell width. The 21 cells of a message end at 35 + 21 * 135 = 2870, inside the
// width of 2955; the second picture differs only in its height.
const MsgPictureArea kEdit{2955, 315, CW};
const MsgPictureArea kLength{2955, 435, CW};
constexpr LadderColor kBack = 0xF0F0F0;  // red, green and blue 240

// The picture holds a '#' for each cell of a variable, and the tag the variables' descriptors one
// after another, six characters each. The selection start counts cells from 0.
MsgEditBuffer box(const std::string& picture, std::string tag, int selStart = 0, int selLength = 0)
{
    return test::EditBox(picture, std::move(tag), selStart, selLength);
}

// Finds the operation anywhere in the list, so the order of drawing is not checked; a test that
// cares about it looks at ops().front().
bool has(const RecordingCanvas& canvas, const CanvasOp& op)
{
    const auto& ops = canvas.ops();
    return std::find(ops.begin(), ops.end(), op) != ops.end();
}

std::vector<std::string> texts(const RecordingCanvas& canvas)
{
    std::vector<std::string> out;
    for (const auto& op : canvas.ops())
        if (op.kind == CanvasOp::Text)
            out.push_back(op.text);
    return out;
}

int count(const RecordingCanvas& canvas, CanvasOp::Kind kind)
{
    return static_cast<int>(std::count_if(canvas.ops().begin(), canvas.ops().end(),
                                          [kind](const CanvasOp& op) { return op.kind == kind; }));
}

// The result refers into the canvas's own list and is good only while the canvas lives and is not
// drawn on. With no text recorded, a static empty operation is returned, so the checks fail on its
// values instead of reading past the list.
const CanvasOp& firstText(const RecordingCanvas& canvas)
{
    for (const auto& op : canvas.ops())
        if (op.kind == CanvasOp::Text)
            return op;
    static const CanvasOp none;
    return none;
}

} // namespace

TEST(MsgPictures, RulerAndCaretOfAnEmptyMessage)
{
    RecordingCanvas c;
    const SelectedVarLabel label = DrawVarMarkers(c, box("", ""), kEdit);
    EXPECT_FALSE(label.shown);
    // The background must be the first operation, as it would otherwise wipe out what was drawn
    // before it.
    EXPECT_EQ(c.ops().front(), RecordingCanvas::Box(0, 0, 2955, 315, kBack));
    // 20 ticks a cell apart, 63 high (a fifth of the picture), every fifth one two pixels wide.
    for (int i = 1; i <= 20; ++i) {
        // Tick 1 stands at 35 + 135 = 170 and tick 20 at 2735. Each fifth tick is a filled box 15
        // wide instead of a line, the first from 710 to 725.
        const double x = 35 + CW * i;
        if (i % 5 == 0) {
            EXPECT_TRUE(has(c, RecordingCanvas::Box(x, 0, x + 15, 63, LadderBlack))) << i;
        } else {
            EXPECT_TRUE(has(c, RecordingCanvas::Line(x, 0, x, 63, LadderBlack))) << i;
        }
    }
    // The triangle at the caret (x 35) pointing up, the ruler cleared under it.
    EXPECT_TRUE(has(c, RecordingCanvas::Box(35 - CW / 4, 0, 35 + CW / 4, 105, kBack)));
    // The tip is at the top edge at x 35, the base at y 105, a third of the height, a quarter cell
    // to each side: from 1.25 to 68.75.
    EXPECT_TRUE(has(c, RecordingCanvas::Line(35 - CW / 4, 105, 35, 0, LadderBlack)));
    EXPECT_TRUE(has(c, RecordingCanvas::Line(35, 0, 35 + CW / 4, 105, LadderBlack)));
    EXPECT_TRUE(has(c, RecordingCanvas::Line(35 - CW / 4, 105, 35 + CW / 4, 105, LadderBlack)));
    EXPECT_TRUE(texts(c).empty());
}

TEST(MsgPictures, NumberedBracketUnderAVariable)
{
    RecordingCanvas c;
    // A width-3 variable in cells 3-5, the caret at 0.
    DrawVarMarkers(c, box("ab###", "023030"), kEdit);
    // The bracket's baseline is at half the height, 157.5, and its end ticks rise to 157.5 - 0.6 *
    // 107.5 = 93.
    const double yT = 157.5 - 0.6 * (157.5 - 50);
    // Cells 3 to 5 run from 305 to 710. The left end is set in by a fifth of a cell, to 332, which
    // keeps it apart from a bracket that ends where this one starts.
    const double xL = 35 + CW * 2 + CW / 5;
    const double xR = 35 + CW * 5;
    const double xC = 35 + CW * 3.5;
    EXPECT_TRUE(has(c, RecordingCanvas::Line(xL, 157.5, xL, yT, LadderBlack)));
    EXPECT_TRUE(has(c, RecordingCanvas::Line(xR, 157.5, xR, yT, LadderBlack)));
    // The baseline is broken for the number, which is 50 wide and centred at 507.5. Each half
    // reaches 5 into the text's width, so the gap runs from 487.5 to 527.5.
    EXPECT_TRUE(has(c, RecordingCanvas::Line(xL, 157.5, xC - 25 + 5, 157.5, LadderBlack)));
    EXPECT_TRUE(has(c, RecordingCanvas::Line(xC + 25 - 5, 157.5, xR, 157.5, LadderBlack)));
    ASSERT_EQ(texts(c), std::vector<std::string>{"1"});
    EXPECT_DOUBLE_EQ(firstText(c).x1, xC - 25);
    EXPECT_DOUBLE_EQ(firstText(c).y1, 157.5 - 50);
    EXPECT_EQ(firstText(c).font, "MS Sans Serif");
}

TEST(MsgPictures, NotchedBracketAndLabelForTheSelectedVariable)
{
    RecordingCanvas c;
    // Two variables, the second (a View/Edit preset, cells 6-12) selected.
    const SelectedVarLabel label = DrawVarMarkers(c, box("###ab#######", "023030" "1B3731", 5, 7), kEdit);
    ASSERT_TRUE(label.shown);
    EXPECT_EQ(label.caption, "CPS Preset 1\n (View/Edit)");
    // The selected variable starts at cell 5, counted from 0, and is 7 wide, so its middle is 35 +
    // 135 * 8.5 = 1182.5. The notch and the label share this centre.
    const double xC = 35 + CW * (5 + 3.5);
    EXPECT_DOUBLE_EQ(label.centre, xC);
    EXPECT_EQ(texts(c), std::vector<std::string>{"1"}); // only the first is numbered
    const double yT = 157.5 - 0.6 * (157.5 - 50);
    const double xL = 35 + CW * 5 + CW / 5;
    // End ticks as high as a numbered bracket's; the notch points down at the label.
    EXPECT_TRUE(has(c, RecordingCanvas::Line(xL, 157.5, xL, yT, LadderBlack)));
    // y grows downwards, so adding 70 puts the tip of the notch below the baseline, at 227.5.
    EXPECT_TRUE(has(c, RecordingCanvas::Line(xC - CW / 4, 157.5, xC, 157.5 + 70, LadderBlack)));
    EXPECT_TRUE(has(c, RecordingCanvas::Line(xC, 157.5 + 70, xC + CW / 4, 157.5, LadderBlack)));
    // No caret triangle while a variable is selected.
    EXPECT_FALSE(has(c, RecordingCanvas::Box(35 + CW * 5 - CW / 4, 0, 35 + CW * 5 + CW / 4, 105, kBack)));

    RecordingCanvas bit;
    EXPECT_EQ(DrawVarMarkers(bit, box("###", "013431", 0, 3), kEdit).caption, "R1 Contact\n (Bit)");
}

TEST(MsgPictures, LineCapacityBracketsAndTexts)
{
    struct Case {
        MsgLineChoice line;
        int textLength;
        TooLongNote note;
        std::vector<std::string> texts;
        int bracketCells; // 0: no bracket
    };
    const Case cases[] = {
        {{false, 1, 7}, 9, TooLongNote::Show, {"Display *", "Length=7"}, 7},
        {{false, 2, 10}, 10, TooLongNote::Hide, {"Display Format", "Line Length=10"}, 10},
        {{false, 3, 21}, 4, TooLongNote::Hide, {"Display Format", "Line Length=21"}, 21},
        {{false, 0, 0}, 4, TooLongNote::Hide, {"Message Line No. is set to 0, the", "message will not be displayed."}, 0},
        {{false, 5, 0}, 4, TooLongNote::Hide, {"This line number is not displayed", "by unit in current display format"}, 0},
        {{true, 0, 0}, 4, TooLongNote::Hide, {"Display Format", "Line Length=21"}, 21},
        {{false, 6, 0}, 30, TooLongNote::Keep, {}, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.line.lineIndex) + (k.line.password ? " password" : ""));
        RecordingCanvas c;
        EXPECT_EQ(DrawLineCapacity(c, kLength, k.line, k.textLength), k.note);
        EXPECT_EQ(c.ops().front(), RecordingCanvas::Box(0, 0, 2955, 435, kBack));
        EXPECT_EQ(texts(c), k.texts);
        EXPECT_EQ(count(c, CanvasOp::Line), k.bracketCells > 0 ? 4 : 0);
        if (k.bracketCells > 0) {
            // The right upright stands at the end of the last cell that fits: for 7 cells at 35 +
            // 945 = 980.
            const double xR = 35 + CW * k.bracketCells;
            EXPECT_TRUE(has(c, RecordingCanvas::Line(35, 105, 35, 392, LadderBlack)));
            EXPECT_TRUE(has(c, RecordingCanvas::Line(xR, 105, xR, 392, LadderBlack)));
        }
        if (!k.texts.empty()) {
            const CanvasOp& top = firstText(c);
            // The texts are centred over the bracket, or, where there is none, over the middle of
            // the 21 cells at 1452.5. "Display *" is 9 * 50 = 450 wide, so over 7 cells it starts
            // at 507.5 - 225 = 282.5.
            const double middle = k.bracketCells > 0 ? 35 + CW * k.bracketCells / 2.0 : 35 + 10.5 * CW;
            EXPECT_DOUBLE_EQ(top.x1, middle - 50.0 * static_cast<double>(k.texts[0].size()) / 2);
            EXPECT_DOUBLE_EQ(top.y1, 5);
        }
    }
    // Nothing at all on the print line: only the cleared picture.
    RecordingCanvas p;
    DrawLineCapacity(p, kLength, {false, 6, 0}, 3);
    EXPECT_EQ(count(p, CanvasOp::Box), 1);
}
