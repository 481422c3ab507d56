// The note under the Open, Save As and Print to PDF lists names each entry the dialog cannot show, its name not being
// UTF-8, on a line of its own, and gives the command that renames them: pasted into a terminal as it stands, it renames
// every name the note lists.
#include "platform/Ansi.h"
#include "platform/FileDialogs.h"
#include "platform/RenameCommand.h"
#include "support/ModalDialogs.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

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

// The dialog's note once it shows; nullptr when it has not by test::HangLimitMs.
QLabel* ShownNote(const QFileDialog& dialog)
{
    QLabel* note = test::UnlistedNote(&dialog);
    return note != nullptr && QTest::qWaitFor([note] { return note->isVisible(); }, test::HangLimitMs) ? note : nullptr;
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
        const QLabel* shown = ShownNote(dialog);
        ASSERT_NE(shown, nullptr) << "no note";
        note = shown->text();
        dialog.reject();
    });
    if (HasFatalFailure())
        return;

    const QStringList lines = note.split(QChar('\n'));
    const QString opening = QStringLiteral("Rename such a name in a terminal opened in this folder, then choose it here: ");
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

// The note's text is selected and copied as any text the user reads, under each dialog: all of it by a drag across it,
// or by a click in it and Ctrl+A, and its command alone by the keys, then Ctrl+C. The clipboard holds what was
// selected as shown, the command ready for a terminal.
TEST(RenameCommand, TheNoteIsSelectedAndCopiedByTheMouseOrTheKeys)
{
    test::PlatformSandbox sandbox;
    test::FilesNamedInBytes files;
    const QString folder = sandbox.path(QStringLiteral("service"));
    files.add(folder, "a.ztr");
    files.add(folder, "c1\xC2\x85u\xE9.ztr");  // a control character: a name the user cannot type as it is shown
    const QString command = QStringLiteral("convmv -f cp1252 -t utf-8 --notest -- $'c1\\xC2\\x85u'*.ztr");
    const QString afterCommand = QStringLiteral(" (package convmv).");
    const auto keys = [](Qt::Key key, Qt::KeyboardModifiers modifiers, qsizetype times, QWidget* inWindow) {
        for (qsizetype i = 0; i < times; ++i)
            test::KeyThroughWindow(key, modifiers, inWindow);
    };
    struct Gesture {
        const char* name;
        std::function<void(QLabel&)> select;
        bool commandAlone;  // what it selects: the command, else the whole note
    };
    const Gesture gestures[] = {
        {"a drag across it",
         [](QLabel& note) {
             const QRect text = note.contentsRect();
             test::DragThroughWindow(&note, text.topLeft() + QPoint(1, 1), text.bottomRight() - QPoint(1, 1));
         },
         false},
        {"a click in it, Ctrl+A",
         [](QLabel& note) {
             test::ClickThroughWindow(&note);
             test::KeyThroughWindow(Qt::Key_A, Qt::ControlModifier, &note);
         },
         false},
        {"a click in it, Ctrl+End, Left past the command's end, Shift+Left over it",
         [&](QLabel& note) {
             test::ClickThroughWindow(&note);
             test::KeyThroughWindow(Qt::Key_End, Qt::ControlModifier, &note);
             keys(Qt::Key_Left, Qt::NoModifier, afterCommand.size(), &note);
             keys(Qt::Key_Left, Qt::ShiftModifier, command.size(), &note);
         },
         true},
    };
    struct Dialog {
        const char* title;
        bool saving;
        std::string filter;
    };
    const Dialog dialogs[] = {
        {"Open", false, "KM391 Configuration Program (*.ztr)|*.ztr|All Files (*.*)|*.*"},
        {"Save As", true, "KM391 Configuration Program (*.ztr)|*.ztr|All Files (*.*)|*.*"},
        {"Print to PDF", true, "KM391 Configuration Program (*.ztr)|*.ztr|PDF Files (*.pdf)|*.pdf"},
    };
    for (const Dialog& d : dialogs) {
        for (const Gesture& gesture : gestures) {
            SCOPED_TRACE(std::string(d.title) + ", " + gesture.name);
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            FileDialogRequest request;
            request.title = d.title;
            request.filter = d.filter;
            request.initialFolder = ToPath(folder);
            QString shown;
            test::WhileFileDialogIsOpen(
                [&] { d.saving ? QtFileDialogs().save(request) : QtFileDialogs().open(request); },
                [&](QFileDialog& dialog) {
                    QLabel* note = ShownNote(dialog);
                    ASSERT_NE(note, nullptr) << "no note";
                    shown = note->text();
                    gesture.select(*note);
                    test::KeyThroughWindow(Qt::Key_C, Qt::ControlModifier, &dialog);
                    test::settle();
                    EXPECT_TRUE(dialog.isVisible()) << "the keys closed the dialog";
                    dialog.reject();
                });
            EXPECT_TRUE(shown.endsWith(command + afterCommand)) << shown.toStdString();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), gesture.commandAlone ? command : shown);
        }
    }
}


// The entry of the note's menu (a right click in it) that reads entry, the menu left open; nullptr when there is none.
QAction* NoteMenuEntry(QLabel& note, const QString& entry)
{
    test::ClickThroughWindow(&note, note.contentsRect().center(), Qt::RightButton);
    test::settle();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr)
        return nullptr;
    const QList<QAction*> actions = menu->actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [&entry](const QAction* action) {
        return action->text().remove(QChar('&')).section(QChar('\t'), 0, 0) == entry;
    });
    return found != actions.end() ? *found : nullptr;
}

// Chooses entry in the note's menu by a click.
void ChooseInNoteMenu(QLabel& note, const QString& entry)
{
    QAction* action = NoteMenuEntry(note, entry);
    ASSERT_NE(action, nullptr) << "no " << entry.toStdString() << " in the note's menu";
    EXPECT_TRUE(action->isEnabled()) << entry.toStdString();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    test::ClickThroughWindow(menu, menu->actionGeometry(action).center());
    test::settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A selection made in the note, however it was made and copied, leaves the typing where it was: what is typed after it
// (a name, Backspace, a paste) goes into the name box as it stood before (the name offered, selected, is replaced), and
// Enter takes the name, the one offered when Enter comes alone, under each dialog, as though the note had not been
// touched.
TEST(RenameCommand, WhatIsTypedAfterTheNoteGoesToTheFileName)
{
    test::PlatformSandbox sandbox;
    test::FilesNamedInBytes files;
    const QString folder = sandbox.path(QStringLiteral("service"));
    files.add(folder, "a.ztr");
    files.add(folder, "zz.ztr");
    files.add(folder, "caf\xE9.ztr");
    const QString clipboard = QStringLiteral("zz.ztr");  // as the test begins each case
    const auto drag = [](QLabel& note) {
        const QRect text = note.contentsRect();
        test::DragThroughWindow(&note, text.topLeft() + QPoint(1, 1), text.bottomRight() - QPoint(1, 1));
    };
    const auto typeName = [](QWidget* dialog) { test::TypeThroughWindow(QStringLiteral("zz.ztr"), dialog); };
    struct Gesture {
        const char* name;
        std::function<void(QLabel&)> inNote;
        bool copies;                       // the whole note reaches the clipboard
        std::function<void(QWidget*)> keys;  // then, before Enter
        const char* taken;                 // the name Enter takes: nullptr the one offered, "" none
    };
    const Gesture gestures[] = {
        {"nothing, a name typed", [](QLabel&) {}, false, typeName, "zz.ztr"},
        {"a drag across it, a name typed", drag, false, typeName, "zz.ztr"},
        {"a click in it, a name typed", [](QLabel& note) { test::ClickThroughWindow(&note); }, false, typeName, "zz.ztr"},
        {"a drag, Ctrl+C, a name typed",
         [&](QLabel& note) {
             drag(note);
             test::KeyThroughWindow(Qt::Key_C, Qt::ControlModifier, &note);
         },
         true, typeName, "zz.ztr"},
        {"a click in it, Ctrl+A, Ctrl+C, a name typed",
         [](QLabel& note) {
             test::ClickThroughWindow(&note);
             test::KeyThroughWindow(Qt::Key_A, Qt::ControlModifier, &note);
             test::KeyThroughWindow(Qt::Key_C, Qt::ControlModifier, &note);
         },
         true, typeName, "zz.ztr"},
        {"a drag, Copy in its menu, a name typed",
         [&](QLabel& note) {
             drag(note);
             ChooseInNoteMenu(note, QStringLiteral("Copy"));
         },
         true, typeName, "zz.ztr"},
        {"Select All and Copy in its menu, a name typed",
         [](QLabel& note) {
             ChooseInNoteMenu(note, QStringLiteral("Select All"));
             ChooseInNoteMenu(note, QStringLiteral("Copy"));
         },
         true, typeName, "zz.ztr"},
        {"a click in it, its menu with nothing selected, Esc, a name typed",
         [](QLabel& note) {
             test::ClickThroughWindow(&note);
             const QAction* copy = NoteMenuEntry(note, QStringLiteral("Copy"));
             ASSERT_NE(copy, nullptr) << "no Copy in the note's menu";
             EXPECT_FALSE(copy->isEnabled()) << "Copy of nothing";
             test::KeyThroughWindow(Qt::Key_Escape, Qt::NoModifier, QApplication::activePopupWidget());
             test::settle();
             EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
         },
         false, typeName, "zz.ztr"},
        {"a drag across it, Enter alone", drag, false, [](QWidget*) {}, nullptr},
        {"a drag across it, Backspace", drag, false,
         [](QWidget* dialog) { test::KeyThroughWindow(Qt::Key_Backspace, Qt::NoModifier, dialog); }, ""},
        {"a drag across it, Delete", drag, false,
         [](QWidget* dialog) { test::KeyThroughWindow(Qt::Key_Delete, Qt::NoModifier, dialog); }, ""},
        {"a drag across it, Ctrl+V", drag, false,
         [](QWidget* dialog) { test::KeyThroughWindow(Qt::Key_V, Qt::ControlModifier, dialog); }, "zz.ztr"},
    };
    struct Dialog {
        const char* title;
        bool saving;
        std::string filter;
        std::string offered;  // the name the dialog offers, selected
        std::string defaultExtension;
    };
    const Dialog dialogs[] = {
        {"Open", false, "KM391 Configuration Program (*.ztr)|*.ztr|All Files (*.*)|*.*", "a.ztr", ""},
        {"Save As", true, "KM391 Configuration Program (*.ztr)|*.ztr|All Files (*.*)|*.*", "Press.ztr", ""},
        {"Print to PDF", true, "KM391 Configuration Program (*.ztr)|*.ztr|PDF Files (*.pdf)|*.pdf", "Press.pdf", "pdf"},
    };
    for (const Dialog& d : dialogs) {
        for (const Gesture& gesture : gestures) {
            SCOPED_TRACE(std::string(d.title) + ", " + gesture.name);
            QGuiApplication::clipboard()->setText(clipboard);
            FileDialogRequest request;
            request.title = d.title;
            request.filter = d.filter;
            request.initialFolder = ToPath(folder);
            request.fileName = ToPath(folder + QChar('/')) + d.offered;
            request.defaultExtension = d.defaultExtension;
            FileDialogResult result;
            QString shown;
            bool openAfterEnter = false;
            test::WhileFileDialogIsOpen(
                [&] { result = d.saving ? QtFileDialogs().save(request) : QtFileDialogs().open(request); },
                [&](QFileDialog& dialog) {
                    QLabel* note = ShownNote(dialog);
                    ASSERT_NE(note, nullptr) << "no note";
                    shown = note->text();
                    gesture.inNote(*note);
                    gesture.keys(&dialog);
                    test::KeyThroughWindow(Qt::Key_Return, Qt::NoModifier, &dialog);
                    test::settle();
                    openAfterEnter = dialog.isVisible();
                    if (openAfterEnter)
                        dialog.reject();
                });
            const std::string taken = gesture.taken == nullptr ? d.offered : std::string(gesture.taken);
            if (taken.empty()) {
                EXPECT_TRUE(openAfterEnter) << "Enter took a name the keys had deleted";
                EXPECT_TRUE(result.cancelled);
            } else {
                EXPECT_FALSE(openAfterEnter) << "Enter took no name";
                EXPECT_FALSE(result.cancelled);
                EXPECT_EQ(result.path, ToPath(folder + QChar('/')) + taken);
            }
            EXPECT_EQ(QGuiApplication::clipboard()->text(), gesture.copies ? shown : clipboard);
        }
    }
}

} // namespace
} // namespace km391
