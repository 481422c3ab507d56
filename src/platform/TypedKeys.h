#pragma once
// What a key types, read the same way by every field of the program, and the control a key is for.
//
// A key types its text when it comes alone or with Shift, or as AltGr gives a keymap's third characters ("@",
// "{", "~" on a German keymap). AltGr comes in two forms: with the group-switch modifier, or as Ctrl+Alt with
// its text (how Windows keymaps and remote desktops deliver it). A key with Ctrl or with Alt alone types
// nothing: it is a command, a shortcut or a menu's letter.
#include <QString>

class QKeyEvent;
class QObject;
class QWidget;

namespace km391 {

// The key is typed with AltGr, in either form, and carries printable text.
bool TypedWithAltGr(const QKeyEvent* event);

// The printable text the key types in a text field; empty when it types nothing (a command, a chord, a key
// that moves the caret).
QString TypedText(const QKeyEvent* event);

// The key is Alt with another key, not AltGr in either form: a chord that a menu title, a caption's letter or
// a shortcut may take. Alt, Shift, Ctrl, Meta or AltGr pressed alone is no chord.
bool IsAltChord(const QKeyEvent* event);

// The control a key goes to now: the keyboard grabber, else the open popup's focus (or the popup), else the
// focus widget. The window system hands a key to the top-level window first, and Qt passes it on to this
// control and then up through its parents: a key rule judges the key here, once.
QWidget* ControlTheKeyIsFor();

// receiver is the control the key is for (see above), or the window itself when nothing in it has the focus.
bool IsTheKeysControl(const QObject* receiver);

} // namespace km391
