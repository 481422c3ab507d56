#pragma once
// The selection of a one-line box as the user moves into it, one rule for every box of the program: the entry
// fields (widgets/EntryField.h), the summary lines, the Bit On/Off boxes.
#include <Qt>

class QEvent;
class QLineEdit;

namespace km391 {

// The selection of a one-line box as the user brings the focus into it: by Tab, Shift+Tab or a shortcut the
// whole text is selected at once; by a click of the left button it is selected once the button is released,
// unless the press dragged a selection of its own (Shift+click extends the selection from the caret, as in every
// desktop program); by a press of any other button it is selected as the button goes down: the right button's edit
// menu acts on it (Paste replaces the value, as typing does) and Esc out of the menu leaves it, the middle button's
// paste replaces it as the button is released (widgets/PasteRule.h), and a button the box has no use for (the back
// and forward buttons) does nothing else there, in or out of the box. A click into a box that already has the focus
// keeps the line edit's own ways (the caret placed, a middle click pasting at the caret). A box that gets the focus
// as its page is turned to (a click on the tab, the page keys, code turning the page back) is entered as by Tab:
// the page was away, and the user comes to the box anew. The box's event filter passes every event of the box to
// filter(), which selects the whole text when the rule says so, in the box's way (the caret at the end, or at the
// start for a name that is to show its beginning). Entry fields follow it, and so do the summary lines and the Bit
// On/Off boxes.
// That selection is the program's, made for the user's typing: it never becomes the desktop's selection (what a
// middle click pastes, platform/PrimarySelection.h), which stays what the user selected last. A selection the user
// makes does (a drag, a double click, Shift+click, Shift with the arrows, Home or End): the line edit hands it over
// itself, as in every X program, and this rule leaves those gestures to it.
// A visit of the menu bar by the keyboard (Alt) leaves the box's selection as it was (SelectionAtMenuBar), and
// so does the focus given back after a box, a dialog, a popup or another window.
class SelectOnEntry {
public:
    // Where the caret stands in the whole text selected.
    enum class CaretAt : unsigned char { End, Start };

    // Passes one event of box through the rule; true when the rule took the event (a press of the middle button as
    // it enters the box, a release it handled first, a button of no use).
    bool filter(QLineEdit* box, QEvent* event, CaretAt caret = CaretAt::End);
    // The focus has come and the box selects something of its own (the part a refusal found at fault): nothing
    // of this rule waits for a release or for the page shown.
    void focusTakenByTheBox();

private:
    bool wholeTextOnFocus(QLineEdit* box, const QEvent* event);

    bool m_clickFocus = false;   // the focus came with a mouse press; the button decides when the text is selected
    bool m_shownAgain = false;   // the box's page has just been shown, and the focus has not come since
};

// Gives a one-line box that is no entry field the same rule: the whole text is selected as the user moves
// into it. The rule lives as long as the box.
void SelectWholeTextOnEntry(QLineEdit* box);

} // namespace km391
