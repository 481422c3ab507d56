#include "platform/FolderListing.h"

#include <QFile>
#include <QRegularExpression>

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

namespace {
// Walks a name that need not be UTF-8: text(its UTF-8 parts, each whole), byte(each byte that begins no whole
// UTF-8 character).
template <class Text, class Byte>
void walkName(const QByteArray& name, Text text, Byte byte)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name.at(i));
        const qsizetype length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length > 0 && i + length <= name.size()) {
            const QByteArray piece = name.mid(i, length);
            if (length == 1 || QFile::encodeName(QFile::decodeName(piece)) == piece) {
                i += length;
                continue;
            }
        }
        if (i > start)
            text(QFile::decodeName(name.mid(start, i - start)));
        byte(lead);
        start = ++i;
    }
    if (name.size() > start)
        text(QFile::decodeName(name.mid(start)));
}
} // namespace

QString EscapedName(const QByteArray& name)
{
    QString escaped;
    walkName(
        name, [&](const QString& text) { escaped += text; },
        [&](unsigned char byte) { escaped += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, QChar('0')); });
    return escaped;
}

QString RenameGlob(const QByteArray& name)
{
    QString glob;
    walkName(
        name,
        [&](const QString& text) {
            static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._+,=@%/-]+$"));
            glob += plain.match(text).hasMatch() ? text : QChar('\'') + QString(text).replace(QChar('\''), QStringLiteral("'\\''")) + QChar('\'');
        },
        [&](unsigned char) {
            if (!glob.endsWith(QChar('*')))
                glob += QChar('*');
        });
    return glob;
}

} // namespace km391
