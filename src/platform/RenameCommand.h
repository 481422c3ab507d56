#pragma once
// The note under a file dialog's list names the entries the dialog cannot show, their names not being UTF-8 (a cp1252
// name, "caf\xE9.ztr"), and the command that renames them: such a name written on one line, for the eye and as a word
// of the shell, and the command.
#include <QByteArray>
#include <QList>
#include <QString>

namespace km391 {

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
