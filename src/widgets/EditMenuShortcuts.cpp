#include "widgets/EditMenuShortcuts.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>

namespace km391 {

void ShowNoShortcutsDropped(QMenu* menu, const DroppedKey& dropped)
{
    if (menu == nullptr || !dropped)
        return;
    for (QAction* entry : menu->actions()) {
        // A standard edit menu writes an entry's shortcut after a tab in its caption ("Select All\tCtrl+A").
        const QString caption = entry->text();
        const qsizetype tab = caption.indexOf(QLatin1Char('\t'));
        if (tab >= 0) {
            const QKeySequence shown = QKeySequence::fromString(caption.mid(tab + 1), QKeySequence::NativeText);
            if (!shown.isEmpty() && dropped(shown[0]))
                entry->setText(caption.left(tab));
        }
        if (!entry->shortcut().isEmpty() && dropped(entry->shortcut()[0]))
            entry->setShortcut(QKeySequence());
    }
}

} // namespace km391
