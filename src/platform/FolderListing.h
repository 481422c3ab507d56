#pragma once
// The entries of a folder as the file system holds them. Names are read as UTF-8, the file system's encoding
// here; Qt's own listings (QDir, QDirIterator and the file dialogs' model) pass over a name that is not UTF-8 on
// Qt 6.4 and end at it on Qt 6.8, so every entry after it in the folder's order goes unseen. This reads every
// entry on both, and keeps the names that are not UTF-8 apart, as their bytes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace km391 {

struct FolderListing {
    bool read = false;            // false: the folder cannot be opened
    QStringList names;            // every entry whose name is UTF-8, sorted; "." and ".." left out
    QList<QByteArray> otherNames; // the bytes of every other name, sorted
};
FolderListing ListFolder(const QString& folder);

// A name that is not UTF-8 as text on one line: its UTF-8 parts as they are, each other byte, and each byte of a
// control character (a line end, a tab), as "\xE9" ("caf\xE9.ztr", "Linie\x0A2\xE9.ztr").
QString EscapedName(const QByteArray& name);
// A word for the shell, on one line, that matches the name: its UTF-8 parts as they are, quoted where the shell would
// read them otherwise ('...', or $'...' with "\n" and the like where they hold a control character), each run of
// other bytes as "*" ("caf*.ztr", "'Linie 2 '*.ztr", $'Linie\n2'*.ztr).
QString RenameGlob(const QByteArray& name);
// The command that renames the names, read as cp1252, to UTF-8, pasted into a terminal as one line: each name matched
// by its RenameGlob, once, after the options' end, so that a name beginning with "-" is renamed as the others.
QString RenameCommand(const QList<QByteArray>& names);

} // namespace km391
