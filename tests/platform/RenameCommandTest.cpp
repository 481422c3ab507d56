// The note under the Open, Save As and Print to PDF lists names each entry the dialog cannot show, its name not being
// UTF-8, on a line of its own, and gives the command that renames them: pasted into a terminal as it stands, it renames
// every name the note lists.
#include "platform/Ansi.h"
#include "platform/FileDialogs.h"
#include "platform/RenameCommand.h"
#include "support/ModalDialogs.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

namespace km391 {
namespace {

TEST(RenameCommand, ANameThatIsNotUtf8IsShownWithItsBytesAndMatchedForARename)
{
    struct Case {
        QByteArray name;
        QString escaped;
        QString glob;
    };
    const Case cases[] = {
        {"caf\xE9.ztr", QStringLiteral("caf\\xE9.ztr"), QStringLiteral("caf*.ztr")},
        {"Gr\xC3\xB6\xDF" "e.ztr", QStringLiteral("Gr\u00F6\\xDFe.ztr"), QStringLiteral("'Gr\u00F6'*e.ztr")},
        {"Linie 2 \xE4\xF6.ztr", QStringLiteral("Linie 2 \\xE4\\xF6.ztr"), QStringLiteral("'Linie 2 '*.ztr")},
        {"it's \xE9", QStringLiteral("it's \\xE9"), QStringLiteral("'it'\\''s '*")},
        {"end\xC3", QStringLiteral("end\\xC3"), QStringLiteral("end*")},        // a character cut short
        {"\xC0\xAF" "x", QStringLiteral("\\xC0\\xAFx"), QStringLiteral("*x")},  // an overlong form
        {"\xED\xA0\x80", QStringLiteral("\\xED\\xA0\\x80"), QStringLiteral("*")},  // a surrogate
        // A control character keeps the name on one line, shown and in the shell.
        {"Linie\n2 \xE9.ztr", QStringLiteral("Linie\\x0A2 \\xE9.ztr"), QStringLiteral("$'Linie\\n2 '*.ztr")},
        {"it's\t\\\xE9", QStringLiteral("it's\\x09\\\\xE9"), QStringLiteral("$'it\\'s\\t\\\\'*")},
        {"Zeile\xC2\x85\x7F\xE9", QStringLiteral("Zeile\\xC2\\x85\\x7F\\xE9"), QStringLiteral("$'Zeile\\xC2\\x85\\x7F'*")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapedName(c.name), c.escaped) << c.name.toStdString();
        EXPECT_EQ(RenameGlob(c.name), c.glob) << c.name.toStdString();
    }
}

// A stand-in for convmv, which reads its arguments as convmv does (options anywhere before "--", "-f" and "-t" with a
// value; an unknown option ends it before it renames anything) and writes the names it was given to rename, each
// ended by a zero byte, to the file CONVMV_NAMES. Returns the folder that holds it.
QString ConvmvStandIn(const test::PlatformSandbox& sandbox)
{
    const QString folder = sandbox.path(QStringLiteral("stand-ins"));
    const QString script = test::WriteTextFile(folder + QStringLiteral("/convmv"), R"(#!/bin/sh
names=$CONVMV_NAMES.part
: > "$names"
while [ $# -gt 0 ]; do
    case $1 in
        --) shift; break ;;
        -f|-t) shift; shift ;;
        --notest) shift ;;
        -*) echo "Unknown option: $1" >&2; rm -f "$names"; exit 1 ;;
        *) printf '%s\0' "$1" >> "$names"; shift ;;
    esac
done
for name in "$@"; do printf '%s\0' "$name" >> "$names"; done
mv "$names" "$CONVMV_NAMES"
)");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

// The note lists each name on a line of its own, and its command, pasted into a terminal as it stands, renames every
// name the note lists: one beginning with "-" (which convmv would take for an option, and then rename nothing at
// all), one holding a line end, a tab or another control character, a quote and a backslash, and a folder's name.
TEST(RenameCommand, TheNotesCommandRenamesEveryNameItLists)
{
    test::PlatformSandbox sandbox;
    test::FilesNamedInBytes files;
    const QString folder = sandbox.path(QStringLiteral("odd names"));
    const QByteArray subfolder = QFile::encodeName(folder) + "/Ordner\xE9";
    const QList<QByteArray> names = {"-x\xE9.ztr", "Linie\n2 \xE9.ztr", "Ordner\xE9", "Zeile\xC2\x85\xE9",
                                     "it's\t\\\xE9.ztr"};
    for (const QByteArray& name : names) {
        if (name != "Ordner\xE9")
            files.add(folder, name);
    }
    ASSERT_EQ(::mkdir(subfolder.constData(), 0755), 0);
    const auto removeSubfolder = qScopeGuard([&] { ::rmdir(subfolder.constData()); });

    FileDialogRequest request;
    request.title = "Open";
    request.filter = "All Files (*.*)|*.*";
    request.initialFolder = ToPath(folder);
    QString note;
    test::WhileFileDialogIsOpen([&] { QtFileDialogs().open(request); }, [&](QFileDialog& dialog) {
        const QLabel* shown = test::UnlistedNote(&dialog);
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([shown] { return shown->isVisible(); }, test::HangLimitMs)) << "no note";
        note = shown->text();
        dialog.reject();
    });
    if (HasFatalFailure())
        return;

    const QStringList lines = note.split(QChar('\n'));
    const QString opening = QStringLiteral("Rename such a name in a terminal, then choose it here: ");
    const QString closing = QStringLiteral(" (package convmv).");
    ASSERT_EQ(lines.size(), 7) << note.toStdString();
    EXPECT_EQ(lines.mid(0, 6), (QStringList{
                                   "Not shown: names that are not UTF-8, which this dialog cannot show or open:",
                                   "    -x\\xE9.ztr",
                                   "    Linie\\x0A2 \\xE9.ztr",
                                   "    Ordner\\xE9",
                                   "    Zeile\\xC2\\x85\\xE9",
                                   "    it's\\x09\\\\xE9.ztr",
                               }));
    ASSERT_TRUE(lines.last().startsWith(opening) && lines.last().endsWith(closing)) << lines.last().toStdString();
    const QString command = lines.last().mid(opening.size()).chopped(closing.size());
    EXPECT_FALSE(command.contains(QRegularExpression(QStringLiteral("\\p{Cc}")))) << "it would not paste as one line";

    QProcess shell;
    shell.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString path = environment.value(QStringLiteral("PATH"));
    environment.insert(QStringLiteral("PATH"), ConvmvStandIn(sandbox) + QChar(':') + path);
    const QString given = sandbox.path(QStringLiteral("names given to convmv"));
    environment.insert(QStringLiteral("CONVMV_NAMES"), given);
    shell.setProcessEnvironment(environment);
    shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), command});
    ASSERT_TRUE(shell.waitForFinished(test::HangLimitMs));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString() << command.toStdString();
    QFile list(given);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly)) << "convmv renamed nothing: " << command.toStdString();
    QList<QByteArray> renamed = list.readAll().split('\0');
    renamed.removeLast();  // after the last name's zero
    std::sort(renamed.begin(), renamed.end());
    EXPECT_EQ(renamed, names) << command.toStdString();
}

} // namespace
} // namespace km391
