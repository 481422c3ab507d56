#pragma once
// The element types and numbers the element panels offer, and the conversions the editor uses
// across its panels: type button <-> letter, the number kept when an element changes type, the
// captions of the number buttons and their places, the coil modifiers of each coil type.
//
// Kind: 1 contact (columns 1-6), 2 coil (column 7). Places are in twips inside their frame.
#include "document/LadderCodec.h"

#include <string>
#include <string_view>

namespace km391 {

// Type buttons: 13 for contacts (0-12), 11 for coils (0-10).
inline constexpr int ElemTypeButtons = 13;
// Number buttons 0-17 stand for the numbers 1-18.
inline constexpr int ElemNumButtons = 18;

// Caption of type button index for kind ("A Comparator"); "" outside the kind's table.
std::string ElemTypeCaption(int typeIndex, int kind);
// Number of type buttons the kind shows (13, 11; 0 for any other kind).
int ElemTypeCount(int kind);
// The letter of type button index for kind; "" outside the kind's table or for another kind.
std::string ElemTypeLetter(int typeIndex, int kind);
// The button index of letter (either case) for kind; "Default" (either case) gives I for contacts and
// K for coils; any other text, or another kind, gives 0.
int ElemTypeIndex(std::string_view letter, int kind);
// The highest element number of a letter (either case); 0 for any other text.
int ElemNumberMax(std::string_view letter);
// The number to keep when an element changes to type letter: number itself when its value is at most
// the letter's maximum, else "1". number must be decimal digits.
std::string ClampElemNumber(std::string_view letter, std::string_view number);
// True for one to four decimal digits.
bool IsElemNumberText(std::string_view number);

// Caption of number button index (0-17) for type button typeIndex of kind: the number, followed by the
// type's suffix ("1 F1 Key", "15 Count Input A").
std::string ElemNumberCaption(int typeIndex, int kind, int buttonIndex);
// How many number buttons the type shows (0 outside the kind's table).
int ElemNumberCount(int typeIndex, int kind);
// Number buttons shown but disabled: I contacts 11-14.
bool ElemNumberDisabled(int typeIndex, int kind, int buttonIndex);

struct TwipsBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
// Place of number button j when the buttons are laid out for letter (exact case).
TwipsBox ElemNumberPlace(std::string_view letter, int buttonIndex);
// Height of the number frame for letter; 0 for a letter with no layout.
int ElemNumberFrameHeight(std::string_view letter);

// ---- Coil modifiers ----
inline constexpr int CoilModifierButtons = 4;
// The frame caption for a coil letter (exact case); "" for a letter that is no coil type.
std::string CoilModifierFrameCaption(std::string_view letter);
// Caption and code of modifier button index for a coil letter (exact case); "" when the button is
// hidden for that type or the letter is no coil type.
std::string CoilModifierCaption(std::string_view letter, int buttonIndex);
std::string CoilModifierTag(std::string_view letter, int buttonIndex);
// Left and width of modifier buttons 1-3 for the letter (button 0 never moves); {0,0} unchanged.
TwipsBox CoilModifierPlace(std::string_view letter, int buttonIndex);
// Top of the modifier frame below the number frame of the letter; 0 for no coil type.
int CoilModifierFrameTop(std::string_view letter);
// The modifier button a coil of letter (either case) ends on when the button index was chosen under
// another type: the index itself where the type has it, else 0; -1 for a letter that is no coil type.
int CoilModifierIndexFor(std::string_view letter, int buttonIndex);
// The code of modifier button index for letter (either case), with the fall-back of
// CoilModifierIndexFor; "" for a letter that is no coil type.
std::string CoilModifierCode(int buttonIndex, std::string_view letter);
// "Pin: " for counter and timer coils, "Mod: " for the others.
std::string CoilModifierLabel(std::string_view letter, int buttonIndex);

// The element key: letter followed by number ("T3"); "" without a number.
std::string ElementKey(std::string_view letter, int number);

} // namespace km391

namespace km391 {

class c3318m200;

// Stores the user's name of element letter/number (either case) with every double quote held as the
// character 17, as the document files it. A letter that names no element, or a number outside
// 1..the letter's name count, changes nothing (false).
bool SetElemNameText(c3318m200& doc, std::string_view letter, int number, std::string_view name);

} // namespace km391
