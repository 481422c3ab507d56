/*
 * Edits a message in its text form so that a variable behaves as one unit, although it lives in
 * two places: a run of mark characters in text and a six-digit descriptor in tag. Variables are
 * numbered from 1 in the order of both, and their positions are worked out from the widths on each
 * call, through EditVarStart, instead of being stored in the buffer. Those positions are one-based
 * and inclusive, while selStart is a zero-based caret offset, hence the many steps of one. Keys
 * and clicks first widen the selection to whole variables or test the caret against their runs.
 * EditArrowRule compares with a snapshot from UpdateEditPositions, which has to describe the state
 * before the key.
 */
#include "document/MsgEditBuffer.h"

#include "base/Strings.h"
#include "document/MsgCodec.h"
#include "document/VarCatalogue.h"

#include <algorithm>

namespace km391 {

namespace {

constexpr std::size_t kDescriptorDigits = 6;

// Negative positions become 0, since a plain cast would turn them into huge offsets. The upper end
// is not limited here; callers do that where it matters.
std::size_t at(int position)
{
    return static_cast<std::size_t>(std::max(position, 0));
}

// Caret-relative bounds of the selection: first = selStart + 1, last = selStart + selLength.
int selFirst(const MsgEditBuffer& box)
{
    return box.selStart + 1;
}

// Without a selection, last is one less than first: selStart 4 gives 5 and 4. The tests below rely
// on this empty range.
int selLast(const MsgEditBuffer& box)
{
    return box.selStart + box.selLength;
}

} // namespace

int EditVarCount(const MsgEditBuffer& box)
{
    // Integer division leaves an incomplete descriptor at the end of tag uncounted.
    return static_cast<int>(box.tag.size() / kDescriptorDigits);
}

std::string EditVarDescriptor(const MsgEditBuffer& box, int i)
{
    if (i < 1 || i > EditVarCount(box))
        return {};
    return box.tag.substr(kDescriptorDigits * at(i - 1), kDescriptorDigits);
}

// Walks the runs from the left, because adjacent variables form one unbroken row of marks that
// only the widths can divide. With "AB", a variable of width 5 and one of width 4, the first
// starts at 3; the search resumes at offset 7 and finds the second at 8. The result 0 means there
// is no such run.
int EditVarStart(const MsgEditBuffer& box, int i)
{
    if (i < 1 || i > EditVarCount(box))
        return 0;
    std::size_t search = 0;
    for (int k = 1; k <= i; ++k) {
        const std::size_t found = box.text.find(VarMarkChar, search);
        if (found == std::string::npos)
            return 0;
        if (k == i)
            return static_cast<int>(found) + 1;
        const int width = VarWidth(EditVarDescriptor(box, k));
        if (width <= 0)
            return 0; // a descriptor that names no variable has no run to skip
        search = found + static_cast<std::size_t>(width);
    }
    return 0;
}

int EditVarEnd(const MsgEditBuffer& box, int i)
{
    const int start = EditVarStart(box, i);
    if (start == 0)
        return 0;
    return start + VarWidth(EditVarDescriptor(box, i)) - 1;
}

// Only the first cell of a run has to lie in the selection, so callers that need whole variables
// widen it first. A bare caret gives 0, and with several variables the lowest number wins.
int EditVarAtSelection(const MsgEditBuffer& box)
{
    const int first = selFirst(box);
    const int last = selLast(box);
    for (int i = 1; i <= EditVarCount(box); ++i) {
        const int s = EditVarStart(box, i);
        if (s != 0 && first <= s && s <= last)
            return i;
    }
    return 0;
}

int EditInsertIndex(const MsgEditBuffer& box)
{
    const int count = EditVarCount(box);
    // A caret directly before a run counts as before it: with a start of 3 and selStart 2 the new
    // variable takes this number and the old one moves up.
    for (int i = 1; i <= count; ++i)
        if (box.selStart < EditVarStart(box, i))
            return i;
    return count + 1;
}

bool WidenSelStart(int s, int e, int& first, int& last)
{
    // The selection begins inside the run and reaches its end or beyond: run 3-7 and selection 5-9
    // give 3-9.
    if (s < first && first <= e && e <= last) {
        first = s;
        return true;
    }
    return false;
}

bool WidenSelEnd(int s, int e, int& first, int& last)
{
    // The selection ends inside the run: run 3-7 and selection 1-4 give 1-7.
    if (first <= s && s <= last && last < e) {
        last = e;
        return true;
    }
    return false;
}

bool WidenSelSpan(int s, int e, int& first, int& last)
{
    // The selection lies strictly within the run: 4-5 in run 3-7 gives 3-7. A bare caret inside
    // counts too, as selStart 4 is the range 5-4, but a caret at either edge does not.
    if (s < first && last < e) {
        first = s;
        last = e;
        return true;
    }
    return false;
}

int EditSelectWholeVars(MsgEditBuffer& box)
{
    const int count = EditVarCount(box);
    if (count == 0)
        return 0;
    int first = selFirst(box);
    int last = selLast(box);
    int n = 0;
    // One pass is enough: runs do not overlap, so widening to the edge of one never ends in the
    // middle of another.
    for (int i = 1; i <= count; ++i) {
        const int s = EditVarStart(box, i);
        if (s == 0)
            continue;
        const int e = EditVarEnd(box, i);
        if (!WidenSelStart(s, e, first, last) && !WidenSelEnd(s, e, first, last))
            WidenSelSpan(s, e, first, last);
        if (first <= s && s <= last)
            ++n;
    }
    box.selStart = first - 1;
    box.selLength = last - first + 1;
    return n;
}

int EditSelectVarAtCaret(MsgEditBuffer& box)
{
    const int caret = box.selStart;
    for (int i = 1; i <= EditVarCount(box); ++i) {
        const int s = EditVarStart(box, i);
        const int e = EditVarEnd(box, i);
        // For run 3-7 the carets 3 to 6 are inside; 2 and 7 stand at its edges and select nothing.
        if (s != 0 && s <= caret && caret < e) {
            box.selStart = s - 1;
            box.selLength = e - s + 1;
            return i;
        }
    }
    return 0;
}

std::string CutChars(std::string_view text, int from, int to)
{
    const std::size_t length = text.size();
    const std::size_t head = std::min(at(from - 1), length);
    // Keeping the tail from starting before the head means that a to below from removes nothing
    // and repeats nothing. Cutting 2 to 3 from "ABCDE" gives "ADE".
    const std::size_t tailStart = std::min(std::max(at(to), head), length);
    std::string out(text.substr(0, head));
    out.append(text.substr(tailStart));
    return out;
}

void EditDeleteVar(MsgEditBuffer& box, int i, bool alsoText)
{
    const int count = EditVarCount(box);
    if (i < 1 || i > count)
        return;
    // The characters must go before the descriptor, because finding the run needs the descriptor's
    // width and number in tag.
    if (alsoText) {
        const int s = EditVarStart(box, i);
        if (s != 0)
            box.text = CutChars(box.text, s, EditVarEnd(box, i));
    }
    box.tag.erase(kDescriptorDigits * at(i - 1), kDescriptorDigits);
}

// The caller supplies a width that matches the descriptor and makes sure there is room, as neither
// is checked here. The selection stays as it was, so the caret ends up before the new run.
void EditInsertVar(MsgEditBuffer& box, int i, std::string_view descriptor, int width)
{
    const int count = EditVarCount(box);
    const int index = std::clamp(i, 1, count + 1);
    box.tag.insert(kDescriptorDigits * at(index - 1), descriptor);
    const std::size_t caret = std::min(at(box.selStart), box.text.size());
    box.text.insert(caret, at(width), VarMarkChar);
}

void EditReplaceVar(MsgEditBuffer& box, int i, std::string_view descriptor, int oldWidth, int newWidth)
{
    if (i < 1 || i > EditVarCount(box))
        return;
    box.tag.replace(kDescriptorDigits * at(i - 1), kDescriptorDigits, descriptor);
    // The run is replaced at the caret, not at a position looked up from i, so the caret must
    // already stand directly before variable i.
    const std::size_t caret = std::min(at(box.selStart), box.text.size());
    box.text.replace(caret, std::min(at(oldWidth), box.text.size() - caret), at(newWidth), VarMarkChar);
}

bool EditBufferConsistent(const MsgEditBuffer& box)
{
    if (box.tag.size() % kDescriptorDigits != 0 || box.text.size() > static_cast<std::size_t>(MsgTextBytes))
        return false;
    const int count = EditVarCount(box);
    if (count > MsgMaxVars)
        return false;
    std::size_t pos = 0;
    int k = 0;
    // Text and tag are matched in one walk. Jumping a whole width at a time makes the next mark
    // the start of the next variable, even when two runs touch.
    while (pos < box.text.size()) {
        const auto c = static_cast<unsigned char>(box.text[pos]);
        if (c == static_cast<unsigned char>(VarMarkChar)) {
            ++k;
            if (k > count)
                return false;
            const int width = VarWidth(EditVarDescriptor(box, k));
            if (width <= 0 || pos + static_cast<std::size_t>(width) > box.text.size())
                return false;
            for (int j = 0; j < width; ++j)
                if (box.text[pos + static_cast<std::size_t>(j)] != VarMarkChar)
                    return false;
            pos += static_cast<std::size_t>(width);
            continue;
        }
        if (!IsPrintableAscii(c) && c != static_cast<unsigned char>(MsgBlockChar))
            return false;
        ++pos;
    }
    // Fewer runs than descriptors would leave a descriptor without characters.
    return k == count;
}

bool IsMsgTextChar(char c)
{
    return IsPrintableAscii(static_cast<unsigned char>(c)) || c == MsgBlockChar;
}

bool EditInsertText(MsgEditBuffer& box, std::string_view typed)
{
    // Typing never replaces a variable. Even when refused, the selection stays widened to whole
    // variables.
    if (EditSelectWholeVars(box) > 0)
        return false;
    std::string chars;
    for (char c : typed)
        if (IsMsgTextChar(c))
            chars += c;
    // Selected characters are about to go and free their room: with maxLength 21, 20 characters
    // and 3 selected, 17 are kept and 4 may be typed. Anything beyond is cut off.
    const int kept = static_cast<int>(box.text.size()) - box.selLength;
    const int room = std::max(box.maxLength - kept, 0);
    if (static_cast<int>(chars.size()) > room)
        chars.resize(at(room));
    if (chars.empty())
        return false;
    box.text.replace(at(box.selStart), at(box.selLength), chars);
    box.selStart += static_cast<int>(chars.size());
    box.selLength = 0;
    return true;
}

bool EditInsertBlockChar(MsgEditBuffer& box)
{
    // The block character goes in front of a selection instead of replacing it, so the full text
    // length counts against maxLength.
    if (EditSelectWholeVars(box) > 0 || static_cast<int>(box.text.size()) >= box.maxLength)
        return false;
    box.text.insert(at(box.selStart), 1, MsgBlockChar);
    box.selStart += 1;
    box.selLength = 0;
    return true;
}

namespace {

// Removes variable i, characters and descriptor, and leaves the caret at caret.
void removeVar(MsgEditBuffer& box, int i, int caret)
{
    EditDeleteVar(box, i, true);
    box.selStart = caret;
    box.selLength = 0;
}

} // namespace

bool EditDeleteKey(MsgEditBuffer& box, bool backspace)
{
    const int count = EditVarCount(box);
    if (box.selLength == 0) {
        const int caret = box.selStart;
        for (int i = 1; i <= count; ++i) {
            const int s = EditVarStart(box, i);
            const int e = EditVarEnd(box, i);
            if (s == 0)
                continue;
            const bool inside = s <= caret && caret < e;
            // Backspace reaches a run that ends at the caret, Delete one that starts right after
            // it. For run 3-7 that is caret 7 and caret 2, and both leave the caret at 2.
            const bool touched = backspace ? e == caret : s == caret + 1;
            if (inside || touched) {
                removeVar(box, i, inside || backspace ? s - 1 : caret);
                return true;
            }
        }
        if (backspace) {
            if (caret <= 0)
                return false;
            box.text.erase(at(caret - 1), 1);
            box.selStart = caret - 1;
            return true;
        }
        if (caret >= static_cast<int>(box.text.size()))
            return false;
        box.text.erase(at(caret), 1);
        return true;
    }
    // Widening comes first, so that a selection touching part of a variable is treated as holding
    // it and half a run is never erased.
    EditSelectWholeVars(box);
    if (const int v = EditVarAtSelection(box); v > 0) {
        removeVar(box, v, box.selStart);
        return true;
    }
    box.text.erase(at(box.selStart), at(box.selLength));
    box.selLength = 0;
    return true;
}

bool EditClipboardAllowed(MsgEditBuffer& box)
{
    // The question has a side effect: a selection that cuts into a variable is widened before the
    // answer is given.
    return EditSelectWholeVars(box) == 0;
}

void EditArrowRule(MsgEditBuffer& box, const MsgEditSnapshot& before, bool leftUp)
{
    const int S = box.selStart;
    const int L = box.selLength;
    const int E = S + L;
    const auto selectVar = [&box](const MsgEditSnapshot::Span& v) {
        box.selStart = v.first - 1;
        box.selLength = v.last - v.first + 1;
    };
    const auto caretTo = [&box](int caret) {
        box.selStart = caret;
        box.selLength = 0;
    };
    for (const auto& v : before.VarPositions) {
        if (v.first == 0)
            continue;
        // Tells a key that leaves a selected variable from one that enters it. Leaving puts the
        // caret on the side the key points to: for run 3-7, offset 2 or 7.
        const bool wasSelected = before.LastSelStart == v.first - 1 && before.LastSelLength == v.last - v.first + 1;
        if (leftUp) {
            if (L == 0 && wasSelected)
                return caretTo(v.first - 1);
            // A caret that stepped left from 7 into run 3-7 is now at 6, so the whole run is
            // selected; stepping right from 2 gives 3, the matching case below.
            if ((L == 0 && S == v.last - 1) || (L > 0 && v.first - 1 <= S && S <= v.last - 1))
                return selectVar(v);
        } else {
            if (L == 0 && wasSelected)
                return caretTo(v.last);
            if ((L == 0 && S == v.first) || (L > 0 && v.first <= E && E <= v.last))
                return selectVar(v);
        }
    }
    // Reached only when the selection ends in none of the runs. If it still starts at a variable,
    // it has grown past that variable and collapses to the caret behind it.
    if (!leftUp && L > 0)
        for (const auto& v : before.VarPositions)
            if (v.first != 0 && v.first - 1 == S)
                return caretTo(v.last);
}

void EditClickRule(MsgEditBuffer& box)
{
    if (box.selLength == 0) {
        EditSelectVarAtCaret(box);
        return;
    }
    // A drag over variables is reduced to the first of them; a drag over plain text keeps its
    // selection.
    if (EditSelectWholeVars(box) > 0) {
        const int v = EditVarAtSelection(box);
        box.selStart = EditVarStart(box, v) - 1;
        box.selLength = EditVarEnd(box, v) - box.selStart;
    }
}

void UpdateEditPositions(const MsgEditBuffer& box, MsgEditSnapshot& snapshot)
{
    // Clearing first leaves unused entries with a start of 0, which EditArrowRule skips; otherwise
    // positions of deleted variables would linger.
    snapshot.VarPositions.fill({});
    const int count = std::min(EditVarCount(box), MsgMaxVars);
    for (int i = 1; i <= count; ++i)
        snapshot.VarPositions[at(i - 1)] = {EditVarStart(box, i), EditVarEnd(box, i)};
    snapshot.LastText = box.text;
    snapshot.LastSelStart = box.selStart;
    snapshot.LastSelLength = box.selLength;
    snapshot.LastVarCount = EditVarCount(box);
    snapshot.LastSelVar = EditVarAtSelection(box);
}

} // namespace km391
