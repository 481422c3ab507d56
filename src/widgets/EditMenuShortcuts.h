#pragma once
// A box's edit menu (a right click, the Menu key) shows each entry's shortcut. Where the box drops a key that the menu
// names (Summary Info's lines and comments drop Ctrl+A and Ctrl+Z), the menu shows no shortcut for that entry, so that
// every key the menu shows does what its entry does; the entries themselves act as before.
#include <QKeyCombination>

#include <functional>

class QMenu;

namespace km391 {

// Whether a box drops a key (its key filter takes it and does nothing).
using DroppedKey = std::function<bool(QKeyCombination)>;

// Takes the shortcut off every entry of menu whose key the box drops.
void ShowNoShortcutsDropped(QMenu* menu, const DroppedKey& dropped);

} // namespace km391
