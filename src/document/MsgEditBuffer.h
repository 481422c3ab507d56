#pragma once
// The message editor's edit buffer: the display text of one message, in which every variable
// occupies VarWidth characters 127 (VarMarkChar), beside its variable list (six hexadecimal
// digits per variable, in text order), the selection and the maximum length.
//
// Variables are found by width, not by the boundaries between runs: reading from the left, the
// i-th run of characters 127 belongs to descriptor i and is exactly VarWidth(descriptor i) long,
// so two touching variables are told apart by the width of the first.
//
// Positions count from 1; the caret (selStart) is the number of characters in front of it. The
// routines never throw: an index outside 1..count or a text that disagrees with the list gives
// 0, "" or leaves the buffer alone.
#include <array>
#include <string>
#include <string_view>

namespace km391 {

// A message holds at most 7 variables: 21 characters, the smallest variable 3 wide.
inline constexpr int MsgMaxVars = 7;

struct MsgEditBuffer {
    std::string text;  // display text; variables as runs of VarMarkChar
    std::string tag;   // variable list, six hexadecimal digits per variable
    int selStart = 0;
    int selLength = 0;
    int maxLength = 21;
};

// Number of variables: the length of the list divided by 6.
int EditVarCount(const MsgEditBuffer& box);
// Position of variable i's first character; 0 when there is no such variable.
int EditVarStart(const MsgEditBuffer& box, int i);
// Position of variable i's last character; 0 when there is no such variable.
int EditVarEnd(const MsgEditBuffer& box, int i);
// Descriptor of variable i; "" when there is none.
std::string EditVarDescriptor(const MsgEditBuffer& box, int i);
// Lowest i whose first character lies inside the selection; 0 for none and for a bare caret.
int EditVarAtSelection(const MsgEditBuffer& box);
// Number a variable inserted at the caret gets: 1 + the variables starting at or before the caret.
int EditInsertIndex(const MsgEditBuffer& box);
// Widens the selection so that it cuts no variable; returns the number of variables whose first
// character lies inside the widened selection.
int EditSelectWholeVars(MsgEditBuffer& box);
// A caret strictly inside variable i (after its first, before its last character) selects it and
// returns i; otherwise 0 and nothing changes.
int EditSelectVarAtCaret(MsgEditBuffer& box);
// Removes descriptor i from the list, and with alsoText its characters from the text.
void EditDeleteVar(MsgEditBuffer& box, int i, bool alsoText);
// The text without its characters from..to (1-based, inclusive).
std::string CutChars(std::string_view text, int from, int to);
// Inserts descriptor as variable i and width characters 127 at the caret (a selection stays).
void EditInsertVar(MsgEditBuffer& box, int i, std::string_view descriptor, int width);
// Replaces descriptor i and the oldWidth characters after the caret by newWidth characters 127;
// the caller puts the caret in front of variable i first.
void EditReplaceVar(MsgEditBuffer& box, int i, std::string_view descriptor, int oldWidth, int newWidth);

// The three steps of the widening rule, on a variable's first and last position (s, e) and the
// selection's first and last position. Each returns true when it applied and moved the bounds.
bool WidenSelStart(int s, int e, int& first, int& last);
bool WidenSelEnd(int s, int e, int& first, int& last);
bool WidenSelSpan(int s, int e, int& first, int& last);

// True when the text and the list agree: every character is 32-126, the block character or part
// of a variable, and the runs of characters 127 are exactly the listed variables' widths.
bool EditBufferConsistent(const MsgEditBuffer& box);

struct MsgEditSnapshot;

// ---- Editing by keys, mouse and clipboard ----
// Each keeps the text and the list in step: a variable is never split, overtyped, copied or cut in
// part, and only the codes 32-126 and the block character ever enter the text.

// True for a character a message text may hold as typed: 32-126 and the block character.
bool IsMsgTextChar(char c);

// Typed or pasted text over the selection. The selection is first widened to whole variables; one
// that holds a variable refuses the text. Other characters than IsMsgTextChar are dropped, and the
// rest is cut to what fits within maxLength. Returns false, and changes nothing, when nothing goes in.
bool EditInsertText(MsgEditBuffer& box, std::string_view typed);
// The block character at the caret, in front of any selection (which is given up); refused when the
// selection holds or touches a variable, or the text is at its maximum length.
bool EditInsertBlockChar(MsgEditBuffer& box);
// Delete (backspace false) or Backspace. A bare caret right before (Delete) or right after
// (Backspace) a variable removes the whole variable, Backspace putting the caret where it began; a
// selection holding variables loses only its first variable, the rest of it stays; any other
// selection is removed, any other caret removes the character beside it. Returns true when the
// text changed.
bool EditDeleteKey(MsgEditBuffer& box, bool backspace);
// Cut and copy: allowed when the selection, widened to whole variables, holds none.
bool EditClipboardAllowed(MsgEditBuffer& box);
// The selection after an arrow key (left or up: leftUp true), given the snapshot taken before the
// key: a variable is selected on the way and the next arrow steps past it.
void EditArrowRule(MsgEditBuffer& box, const MsgEditSnapshot& before, bool leftUp);
// The selection after a click: a caret inside a variable selects it; a selection over variables
// becomes the first of them alone.
void EditClickRule(MsgEditBuffer& box);

// The editor's record of the box after each handled key, click, change and command.
struct MsgEditSnapshot {
    struct Span {
        int first = 0;
        int last = 0;
    };
    std::array<Span, MsgMaxVars> VarPositions{};
    std::string LastText;
    int LastSelStart = 0;
    int LastSelLength = 0;
    int LastVarCount = 0;
    int LastSelVar = 0;
};

// Takes the snapshot of the box.
void UpdateEditPositions(const MsgEditBuffer& box, MsgEditSnapshot& snapshot);

} // namespace km391
