// Clear, Delete and Insert Rung through the rung tools' releases.
#include "LadderEditingSupport.h"
#include "support/TestSupport.h"

#include <string>
#include <vector>

namespace km391 {
namespace {

using test::ElementX;
using test::RowY;

class LadderRungs : public test::LadderEditing {
protected:
    // Rungs 1..last with content, each with its own mark.
    void Ladder(int last)
    {
        for (int r = 1; r <= last; ++r) {
            ContentRung(r);
        }
    }
    std::string MarkOf(int rung) const { return doc.Elements(1, rung, AttrLetter) + doc.Elements(1, rung, AttrNumber); }
    static std::string Made(int rung) { return "M" + std::to_string(rung % 16 + 1); }
    void RungTool(int tool, int rung)
    {
        Tool(BarEdit, tool);
        editor.setTopRung(std::min(rung - 1, LadderMaxTopRung));
        Click(ElementX(4), RowY(rung, editor.topRung()));
    }

    test::PlatformSandbox sandbox;
};

TEST_F(LadderRungs, ClearRung)
{
    Ladder(10);
    RungTool(EditToolClearRow, 4);
    EXPECT_TRUE(RungBlank(doc, 4));
    EXPECT_EQ(LastUsedRung(doc), 10);
    EXPECT_EQ(editor.mousePointer(), PointerArrow);
    EXPECT_FALSE(panels.visible);

    BlankRung(doc, 8);
    BlankRung(doc, 9);
    RungTool(EditToolClearRow, 10);
    EXPECT_EQ(LastUsedRung(doc), 7);
    EXPECT_TRUE(RungEmpty(doc, 8));
    // Below the last used rung nothing happens.
    const std::string before = doc.FileText();
    RungTool(EditToolClearRow, 9);
    EXPECT_EQ(doc.FileText(), before);
}

TEST_F(LadderRungs, DeleteRung)
{
    Ladder(10);
    RungTool(EditToolDeleteRow, 4);
    for (int r = 4; r <= 9; ++r) {
        EXPECT_EQ(MarkOf(r), Made(r + 1)) << r;
    }
    EXPECT_TRUE(RungEmpty(doc, 10));
    EXPECT_EQ(editor.mousePointer(), PointerArrow);

    // The last rung, with the one before it blank: both go.
    BlankRung(doc, 8);
    RungTool(EditToolDeleteRow, 9);
    EXPECT_EQ(LastUsedRung(doc), 7);

    // Rung 100 used: rung 50 goes, the rest moves up, no question.
    Ladder(100);
    RungTool(EditToolDeleteRow, 50);
    EXPECT_EQ(MarkOf(50), Made(51));
    EXPECT_EQ(MarkOf(99), Made(100));
    EXPECT_TRUE(RungEmpty(doc, 100));
    EXPECT_TRUE(sandbox.boxes->shown.empty());

    // The only used rung: the ladder becomes empty.
    for (int r = 1; r <= 100; ++r) {
        EraseRung(doc, r);
    }
    ContentRung(1);
    RungTool(EditToolDeleteRow, 1);
    EXPECT_EQ(LastUsedRung(doc), 0);
}

TEST_F(LadderRungs, InsertRung)
{
    Ladder(10);
    RungTool(EditToolInsertRow, 4);
    EXPECT_TRUE(RungBlank(doc, 4));
    for (int r = 5; r <= 11; ++r) {
        EXPECT_EQ(MarkOf(r), Made(r - 1)) << r;
    }
    EXPECT_TRUE(sandbox.boxes->shown.empty());
}

TEST_F(LadderRungs, InsertRungAsksBeforeRung100IsLost)
{
    Ladder(60);
    for (int r = 61; r <= 99; ++r) {
        FillRungSpaces(doc, r);
    }
    ContentRung(100);
    const std::string before = doc.FileText();

    sandbox.boxes->answers.push_back(MsgResult::No);
    RungTool(EditToolInsertRow, 50);
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    const MsgBoxRequest& box = sandbox.boxes->shown[0];
    EXPECT_EQ(box.text, "Rung 100 data will be lost after new rung is inserted!\rProceed with Insert?");
    EXPECT_EQ(box.title, "Warning");
    EXPECT_EQ(box.buttons(), MsgYesNo);
    EXPECT_EQ(box.icon(), MsgQuestion);
    EXPECT_EQ(box.defaultButton(), 0);
    EXPECT_EQ(doc.FileText(), before);
    EXPECT_EQ(editor.mousePointer(), PointerArrow);

    sandbox.boxes->answers.push_back(MsgResult::Yes);
    RungTool(EditToolInsertRow, 50);
    EXPECT_TRUE(RungBlank(doc, 50));
    for (int r = 51; r <= 61; ++r) {
        EXPECT_EQ(MarkOf(r), Made(r - 1)) << r;
    }
    for (int r = 62; r <= 100; ++r) {
        EXPECT_TRUE(RungEmpty(doc, r)) << r;
    }
}

TEST_F(LadderRungs, InsertRungAtTheEndsWithRung100Used)
{
    // Rung 80 of a ladder with content to 60, blanks to 99 and rung 100: erased back to 60, 80 stays empty.
    Ladder(60);
    for (int r = 61; r <= 99; ++r) {
        FillRungSpaces(doc, r);
    }
    ContentRung(100);
    sandbox.boxes->answers.push_back(MsgResult::Yes);
    RungTool(EditToolInsertRow, 80);
    EXPECT_EQ(LastUsedRung(doc), 60);
    EXPECT_EQ(MarkOf(60), Made(60));

    // Rung 1 while rung 100 is the only rung with content: everything erased, rung 1 blank.
    for (int r = 1; r <= 99; ++r) {
        BlankRung(doc, r);
    }
    ContentRung(100);
    sandbox.boxes->answers.push_back(MsgResult::Yes);
    RungTool(EditToolInsertRow, 1);
    EXPECT_TRUE(RungBlank(doc, 1));
    EXPECT_EQ(LastUsedRung(doc), 1);
}

} // namespace
} // namespace km391
