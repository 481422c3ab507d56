#include "platform/RenameCommand.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace km391 {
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

// A line end, a tab or another control character (C0, DEL or C1): it would break the line of a note or a command.
bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

QString escapedByte(unsigned char byte)
{
    return QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, QChar('0'));
}

// A character as the escapes of its UTF-8 bytes ("\x0A").
QString escapedBytes(QChar c)
{
    QString escaped;
    for (const char byte : QString(c).toUtf8())
        escaped += escapedByte(static_cast<unsigned char>(byte));
    return escaped;
}

// Text holding a control character as one word of the shell on one line: $'...', each control character as "\n",
// "\t" or the escapes of its bytes, a quote and a backslash escaped.
QString ansiCQuoted(const QString& text)
{
    QString quoted = QStringLiteral("$'");
    for (const QChar c : text) {
        if (c == QChar('\n'))
            quoted += QStringLiteral("\\n");
        else if (c == QChar('\t'))
            quoted += QStringLiteral("\\t");
        else if (c == QChar('\\') || c == QChar('\''))
            quoted += QStringLiteral("\\") + c;
        else if (isControl(c))
            quoted += escapedBytes(c);
        else
            quoted += c;
    }
    return quoted + QChar('\'');
}
} // namespace

QString EscapedName(const QByteArray& name)
{
    QString escaped;
    walkName(
        name,
        [&](const QString& text) {
            for (const QChar c : text)
                escaped += isControl(c) ? escapedBytes(c) : QString(c);
        },
        [&](unsigned char byte) { escaped += escapedByte(byte); });
    return escaped;
}

QString RenameGlob(const QByteArray& name)
{
    QString glob;
    walkName(
        name,
        [&](const QString& text) {
            static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._+,=@%/-]+$"));
            if (plain.match(text).hasMatch())
                glob += text;
            else if (std::any_of(text.begin(), text.end(), isControl))
                glob += ansiCQuoted(text);
            else
                glob += QChar('\'') + QString(text).replace(QChar('\''), QStringLiteral("'\\''")) + QChar('\'');
        },
        [&](unsigned char) {
            if (!glob.endsWith(QChar('*')))
                glob += QChar('*');
        });
    return glob;
}

QString RenameCommand(const QList<QByteArray>& names)
{
    QStringList globs;
    for (const QByteArray& name : names)
        globs << RenameGlob(name);
    globs.removeDuplicates();
    return QStringLiteral("convmv -f cp1252 -t utf-8 --notest -- ") + globs.join(QChar(' '));
}

} // namespace km391
