#pragma once
// What a paste or a drop puts into a one-line box: one rule for every box of the program and every way of pasting
// (Ctrl+V, Shift+Insert, Ctrl+Shift+Insert, the edit menu's Paste, a middle click, a drop from any window or
// program), and what a box tells a drag over it. The rule as the user meets it (a value whole or refused with one
// box, a text composed, kept and cut, a drop as the edit of the box it lands in, a move only where the box takes the
// text whole) is in docs/RULES.md, from "The ways of pasting" on; where each part lives is in docs/DEVELOPING.md.
//
// Each box gives the rule its kind and its character rule, where the box is made: an entry field its key filter
// (widgets/EntryField.h), a text the characters it holds. The message editor and Summary Info's comments keep
// their text in a way of their own; they take what a text keeps of a paste from TextKeptOfPaste. A box that pastes
// by the rule takes an input method's text as typed keys too (widgets/InputMethodText.h).
#include "base/EntryRules.h"
#include "widgets/EditMenuShortcuts.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QLineEdit;
class QObject;

namespace km391 {

enum class PasteKind : unsigned char { Number, Time, Date };

// A number, time or date field: its key filter, and what its refusal of a paste says. A number's paste is digits and
// at most one point before its keys are typed.
struct ValuePasteRule {
    PasteKind kind = PasteKind::Number;
    KeyFilter keys;
    std::string refusal;
    std::string refusalTitle = {};  // empty for "Entry Error"
    // Puts what the keys made of a paste in place of the box's selection, as the field's own edit, which its filter
    // does not type again; empty: the line edit's insert.
    std::function<void(const QString& made)> insert = nullptr;
};

// A text: whether it holds a character (a Unicode code point).
using HoldsChar = std::function<bool(char32_t)>;

// box takes every paste by the rule for as long as it lives. The value rule is asked at each paste, so a field
// whose rule changes (the parameter sets' decimals) is pasted into by the rule of the moment. Its edit menu (a
// right click, the Menu key) is the line edit's own, its Paste through the rule; where a text box drops keys that
// the menu names as its entries' shortcuts (Summary Info's lines drop Ctrl+A and Ctrl+Z), dropped says which, and
// the menu shows no shortcut for them (widgets/EditMenuShortcuts.h).
void PastesByTheRule(QLineEdit* box, std::function<ValuePasteRule()> rule);
void PastesByTheRule(QLineEdit* box, HoldsChar holds, DroppedKey dropped = {});

// A box's refusal of a text: what its one box says, and its title (empty: "Entry Error").
struct PasteRefusal {
    std::string message;
    std::string title;
};

// What a box does with a drop into it while the user is in another control (above): the box's editor of drops,
// which the entry field (widgets/EntryField.h) and a line that stores as typed (EntryField::StoresAsTyped)
// implement. It is made on its box (as the box's child or its field) and registers itself there as it is made; the
// box knows it (of) while it lives, and the drop finds it by the box and calls it by these names.
class DropEditor {
public:
    // The editor of box, or nullptr.
    static DropEditor* of(const QLineEdit* box);

    // The refusal of the whole text the box would hold after the drop, none when the box takes it; it shows nothing.
    virtual std::optional<PasteRefusal> refusalOfDrop(const QString& text) const = 0;
    // The drop is in: the box is left, its value stored and shown as stored.
    virtual void leftAfterDrop() = 0;

    DropEditor(const DropEditor&) = delete;
    DropEditor& operator=(const DropEditor&) = delete;

protected:
    // Registers self, the editor as the object it is (a child of box), as the editor of box.
    DropEditor(QLineEdit* box, QObject* self);
    virtual ~DropEditor();

private:
    QPointer<QObject> m_box;
    QObject* m_self;
};

// How much of a paste or a drop a box took.
enum class Kept : unsigned char { None, Part, Whole };

// What a box takes of a text pasted or dropped into it, worked out before anything changes: the text that goes in,
// and how much of the text given that is.
struct TextTaken {
    QString text;
    Kept kept = Kept::None;
};
// What a text box takes of pasted with room for so many characters, for every box that holds a text (the one-line
// boxes by the rule, Summary Info's comments): the text's line breaks of any kind as "\n", composed and cut to the
// characters holds takes (TextKeptOfPaste), then from its start as much as the room holds, never half a character.
// A line break counts two, as it is stored (CR LF); the one-line boxes hold none. Whole where that is the whole
// text (its line breaks as "\n"), a part where it is less, nothing where nothing is left. A drag's answer and a
// drop's go by what it says (AnswerDragOver, AnswerDrop).
TextTaken TextTakenOfPaste(const QString& pasted, const HoldsChar& holds, int room);

// Tells a drag moving over a box what a drop there would do, by what the box would keep of its text: where the box
// would take it whole, the box's own answer stands; else a copy, so that the source keeps its text (a drop the box
// would refuse still comes, and the box says why), or no drop at all where the drag offers no copy. A drag from
// another program acts on this answer alone: the window system tells it nothing of the drop itself.
void AnswerDragOver(QDragMoveEvent* drag, Kept kept);
// Tells a drop what the box made of its text. The source gives up the text only when the box took it whole: a move,
// whatever keys are held as it is let go (Qt would make Alt, which a window manager's Alt+Tab or Alt+F4 during the
// drag leaves held, a link, and a source that offers no link a copy); a part taken is a copy, and a text refused or
// holding nothing the box takes is no drop at all.
void AnswerDrop(QDropEvent* drop, Kept kept);

// What a paste key brings: the desktop's selection for Ctrl+Shift+Insert (as under X in every text box), else the
// clipboard. For the boxes that take their paste keys themselves (the message editor).
QString TextOfPasteKey(const QKeyEvent* key);

// A box's text (Windows-1252), its selection (or its caret) and its length, as a key filter reads them: the entry
// field types its keys, and a value pasted into a box is typed, through the filter from there.
EntryText EntryTextOf(const QLineEdit* box);

// What a text keeps of pasted: composed (NFC), then only the characters holds takes.
QString TextKeptOfPaste(const QString& pasted, const HoldsChar& holds);

// text with its line breaks of any kind (CR LF, CR, the Unicode line and paragraph separators) as "\n".
QString UnixLineBreaks(QString text);

} // namespace km391
