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

} // namespace km391
