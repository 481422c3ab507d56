/*
 * Walks a folder with opendir and readdir, puts each entry in one of two lists by whether its name
 * survives decoding, and sorts both at the end.
 */
#include "platform/FolderListing.h"

#include <QFile>

#include <algorithm>

#include <dirent.h>

namespace km391 {

FolderListing ListFolder(const QString& folder)
{
    FolderListing listing;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr)
        return listing;
    listing.read = true;
    for (;;) {
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr)
            break;  // the end, or a folder that cannot be read on: what was read stands
        const QByteArray bytes(entry->d_name);
        if (bytes == "." || bytes == "..")
            continue;
        const QString name = QFile::decodeName(bytes);
        // Decoding replaces bytes that are not UTF-8, so encoding gives different bytes back: a
        // name holding the byte 0xFF fails this comparison and is kept raw.
        if (QFile::encodeName(name) == bytes)
            listing.names.append(name);
        else
            listing.otherNames.append(bytes);
    }
    ::closedir(dir);
    listing.names.sort();
    std::sort(listing.otherNames.begin(), listing.otherNames.end());
    return listing;
}

} // namespace km391
