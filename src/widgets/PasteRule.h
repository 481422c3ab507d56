#pragma once
// What a paste puts into a one-line box, one rule for every box of the program and every way of pasting: Ctrl+V,
// Shift+Insert, Ctrl+Shift+Insert (the desktop's selection), the edit menu's Paste, a middle click (the desktop's
// selection, platform/PrimarySelection.h) and a drop from elsewhere. The text first passes the box's own character
// rule (what the box's handler of the user's changes, or its validator, takes out), and only what the box keeps of
// it is then cut to the room the box's length leaves: " 123456" pasted into a six-digit field holds 123456, where a
// cut made first would keep " 12345" and then drop the blank. A middle click pastes over the whole text where it
// entered the box (widgets/SelectOnEntry.h selects it as the button goes down), and at the caret its press placed
// in a box the user was already in.
//
// Which box follows the rule is said where the box is made; the message editor's box keeps its message in a buffer
// of its own and pastes through that.
#include <QKeyCombination>

#include <functional>

class QEvent;
class QLineEdit;
class QMenu;
class QString;

namespace km391 {

// Whether a box drops a key (its key filter takes it and does nothing), for its edit menu: see PastesByTheRule.
using DroppedKey = std::function<bool(QKeyCombination)>;

// Puts text into box as a paste of the user's, over its selection or at its caret: the box's rule takes out what it
// refuses, then the rest is cut to the box's length. A read-only box takes nothing.
void PasteIntoBox(QLineEdit* box, const QString& text);

// box follows the rule for as long as it lives: every paste gesture that reaches it goes through PasteIntoBox. Its
// edit menu (a right click, the Menu key) is the line edit's own, its Paste through the rule; where the box drops
// keys that the menu names as its entries' shortcuts (Summary Info's lines drop Ctrl+A and Ctrl+Z), dropped says
// which, and the menu shows no shortcut for them.
void PastesByTheRule(QLineEdit* box, DroppedKey dropped = {});

// Takes the shortcut off every entry of an edit menu whose key the box drops, so that a key the menu shows does what
// its entry does; the entries themselves act as before.
void ShowNoShortcutsDropped(QMenu* menu, const DroppedKey& dropped);

} // namespace km391
