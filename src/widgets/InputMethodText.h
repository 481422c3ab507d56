#pragma once
// Text an input method commits (a dead key and a letter, a compose sequence, an on-screen keyboard) is typed text,
// one rule for every box of the program that takes typing: each character comes to the box as a key press of its
// own, so the box's rule for a typed key decides it, as it decides a key of another keymap (a Greek keymap's "α",
// an emoji key). What the box's keys would drop is dropped, without a word and never turned into "?"; what they
// would type is typed, and only that counts against the box's length. What the input method is still composing goes
// on to the box without the committed text.
//
// The boxes that paste by the rule take their input method's text so (widgets/PasteRule.h); a box that keeps its
// text in a way of its own (the message editor, Summary Info's comments) asks for it itself.
class QWidget;

namespace km391 {

// box takes the text an input method commits as typed keys, for as long as it lives.
void TypesInputMethodText(QWidget* box);

} // namespace km391
