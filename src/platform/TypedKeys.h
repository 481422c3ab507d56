#pragma once
// What a key types, read the same way by every field of the program, and the control a key is for.
//
// A key types its text when it comes alone or with Shift, or with AltGr, the level-3 shift as X reports it (the
// group-switch modifier), which gives a keymap's third characters ("@", "{", "~" on a German keymap). A key with
// Ctrl or with Alt types nothing: it is a command, a shortcut or a menu's letter. Ctrl+Alt with a key is such a
// chord too, whatever text it carries: under X it comes with the key's plain character (a digit, a point, a keypad
// digit) or a control character (a letter), never with an AltGr character, so reading it as AltGr would type a
// character the user did not ask for and never the one meant.
#include <QString>

class QKeyEvent;
class QObject;
class QWidget;

namespace km391 {

// The printable text the key types in a text field; empty when it types nothing (a command, a chord, a key
// that moves the caret).
QString TypedText(const QKeyEvent* event);

// The characters of text that a text of the program takes (base/Strings.h: IsPrintableAscii), the others dropped.
QString PrintableAsciiOnly(const QString& text);

// The key is Alt with another key, Ctrl+Alt included, and not AltGr: a chord that a menu title, a caption's
// letter or a shortcut may take. Alt, Shift, Ctrl, Meta or AltGr pressed alone is no chord.
bool IsAltChord(const QKeyEvent* event);

// The control a key that reaches `inWindow`'s window goes to: the keyboard grabber, else the open popup's focus
// (or the popup), else that window's focus widget (or the window itself when nothing in it has the focus). The
// window system hands a key to a top-level window, whether or not Qt counts that window as the active one (a
// focus-follows-mouse window manager, a remote desktop), and Qt passes it on to this control and then up through
// its parents: a key rule judges the key here, once. Without a window: the application's focus widget.
QWidget* ControlTheKeyIsFor(const QWidget* inWindow = nullptr);

// receiver is the control the key is for (see above) in the window it belongs to.
bool IsTheKeysControl(const QObject* receiver);

} // namespace km391
