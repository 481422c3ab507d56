// Every file of a folder is listed, whatever other names lie there: a name that is not UTF-8 (a cp1252 name,
// "caf\xE9.ztr") hides no neighbour, in the program's own listings and in the Open and Save dialogs; the dialogs
// name what they cannot show.
#include "platform/Ansi.h"
#include "platform/FileDialogs.h"
#include "platform/FolderListing.h"
#include "support/ListKeys.h"
#include "support/ModalDialogs.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QList>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace km391 {
namespace {

// The folder of the report, "service" in the sandbox: the names in the order the disk listed them there, one of
// them Latin-1. Returns its path.
QString ServiceFolder(const test::PlatformSandbox& sandbox, test::FilesNamedInBytes& files)
{
    const QString folder = sandbox.path(QStringLiteral("service"));
    for (const char* name : {"gamma.ztr", "alpha.ztr", "delta.ztr", "caf\xE9.ztr", "zeta.ztr",
                                   "Linie 2 nach Service.ztr", "beta.ztr"})
        files.add(folder, name);
    return folder;
}

TEST(FolderListing, EveryEntryIsReadAndTheNamesThatAreNotUtf8AreKeptApart)
{
    test::PlatformSandbox sandbox;
    test::FilesNamedInBytes files;
    const QString folder = ServiceFolder(sandbox, files);
    files.add(folder, "Gr\xC3\xB6\xC3\x9F" "e.ztr");  // UTF-8
    files.add(folder, ".hidden");
    QDir().mkpath(folder + QStringLiteral("/Unterordner"));
    files.add(folder + QStringLiteral("/Unterordner"), "x.ztr");
    files.add(folder, "Alt\xE9");

    const FolderListing listing = ListFolder(folder);
    EXPECT_TRUE(listing.read);
    EXPECT_EQ(listing.names, (QStringList{".hidden", "Gr\u00F6\u00DFe.ztr", "Linie 2 nach Service.ztr", "Unterordner",
                                          "alpha.ztr", "beta.ztr", "delta.ztr", "gamma.ztr", "zeta.ztr"}));
    EXPECT_EQ(listing.otherNames, (QList<QByteArray>{"Alt\xE9", "caf\xE9.ztr"}));
    EXPECT_FALSE(ListFolder(folder + QStringLiteral("/none")).read);
}

// What Qt's dialog lists in the folder it shows, in its order, and its note under the list.
QStringList Listed(const QFileDialog* dialog)
{
    const auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QStringList names;
    for (int row = 0; view != nullptr && row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    return names;
}
QString Note(const QFileDialog* dialog)
{
    const QLabel* note = test::UnlistedNote(dialog);
    if (note == nullptr || !note->isVisible())
        return QString();
    // A note with nothing to say stays hidden, not a blank strip under the list.
    return note->text().isEmpty() ? QStringLiteral("(an empty note shown)") : note->text();
}

// What the dialog lists and its note.
struct Shown {
    QStringList listed;
    QString note;
    bool operator==(const Shown&) const = default;
};

std::string Described(const Shown& shown)
{
    return (shown.listed.join(QStringLiteral(" | ")) + QStringLiteral("\nnote: ") + shown.note).toStdString();
}

// Whether the dialog comes to show what is expected by test::HangLimitMs; when not, what it shows then.
::testing::AssertionResult ComesToShow(const QFileDialog& dialog, const Shown& expected)
{
    const auto shown = [&dialog] { return Shown{Listed(&dialog), Note(&dialog)}; };
    if (QTest::qWaitFor([&] { return shown() == expected; }, test::HangLimitMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shown:\n" << Described(shown()) << "\nexpected:\n" << Described(expected);
}

// Qt's Open, Save As and PDF dialogs over the folder of the report: every file with a UTF-8 name is listed, with
// another filter too ("All Files (*.*)" takes a name without a dot), and also once the folder changed; the note
// names at once the Latin-1 files the filter takes, which no dialog can show, and how to rename them; a file listed
// is chosen as any other.
TEST(FolderListing, TheDialogsListEveryFileWhoseNameIsUtf8AndNameTheOthers)
{
    test::PlatformSandbox sandbox;
    test::FilesNamedInBytes files;
    const QString folder = ServiceFolder(sandbox, files);
    files.add(folder, "notes.txt");
    files.add(folder, "noext");
    files.add(folder, "alt\xE9.txt");
    QDir().mkpath(folder + QStringLiteral("/Unterordner"));
    const QStringList ztr = {"Unterordner", "alpha.ztr", "beta.ztr", "delta.ztr", "gamma.ztr", "Linie 2 nach Service.ztr",
                             "zeta.ztr"};
    const QString cafe = QStringLiteral(
        "Not shown: names that are not UTF-8, which this dialog cannot show or open:\n    caf\\xE9.ztr\nRename such a "
        "name in a terminal opened in this folder, then choose it here: convmv -f cp1252 -t utf-8 --notest -- caf*.ztr "
        "(package convmv).");
    const QString both = QStringLiteral(
        "Not shown: names that are not UTF-8, which this dialog cannot show or open:\n    alt\\xE9.txt\n    caf\\xE9.ztr\n"
        "Rename such a name in a terminal opened in this folder, then choose it here: convmv -f cp1252 -t utf-8 --notest -- "
        "alt*.txt caf*.ztr (package convmv).");
    const QStringList all = {"Unterordner", "alpha.ztr", "beta.ztr", "delta.ztr", "gamma.ztr", "Linie 2 nach Service.ztr",
                             "noext", "notes.txt", "zeta.ztr"};
    struct Case {
        const char* dialog;
        bool saving;
        std::string filter;
        Shown first;
        const char* otherFilter;  // chosen next
        Shown other;
    };
    const std::string configFilter = "KM391 Configuration Program (*.ztr)|*.ztr|All Files (*.*)|*.*";
    const Case cases[] = {
        {"Open", false, configFilter, {ztr, cafe}, "All Files (*.*)", {all, both}},
        {"Save As", true, configFilter, {ztr, cafe}, "All Files (*.*)", {all, both}},
        {"Print to PDF", true, "PDF Files (*.pdf)|*.pdf|KM391 Configuration Program (*.ztr)|*.ztr", {{"Unterordner"}, {}},
         "KM391 Configuration Program (*.ztr)", {ztr, cafe}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        Shown expectedAfterLate = c.other;
        expectedAfterLate.listed.insert(expectedAfterLate.listed.indexOf(QStringLiteral("Linie 2 nach Service.ztr")),
                                        QStringLiteral("late.ztr"));
        FileDialogRequest request;
        request.title = c.dialog;
        request.filter = c.filter;
        request.initialFolder = ToPath(sandbox.root());
        FileDialogResult result;
        // Each step builds on the one before: the first that fails ends the case, and the test.
        test::WhileFileDialogIsOpen(
            [&] { result = c.saving ? QtFileDialogs().save(request) : QtFileDialogs().open(request); },
            [&](QFileDialog& dialog) {
                // The folder's path typed and taken, as the user does: the name box's completion reads the folder as
                // its path is typed, before the dialog shows it.
                test::EnterFileName(&dialog, folder + QChar('/'));
                ASSERT_TRUE(ComesToShow(dialog, c.first));
                // The other filter, chosen as the user does.
                auto* filters = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                ASSERT_TRUE(test::ChooseByKeys(filters, c.otherFilter));
                ASSERT_TRUE(ComesToShow(dialog, c.other));
                // A file written meanwhile (the program on another computer saved it) is listed as well.
                files.add(folder, "late.ztr");
                ASSERT_TRUE(ComesToShow(dialog, expectedAfterLate));
                QFile::remove(folder + QStringLiteral("/late.ztr"));
                test::ClickThroughWindow(test::FileNameBox(&dialog));
                test::EnterFileName(&dialog, QStringLiteral("zeta.ztr"));
                EXPECT_FALSE(dialog.isVisible()) << "zeta.ztr was not taken";
            });
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(result.cancelled);
        EXPECT_EQ(result.path, ToPath(folder + QStringLiteral("/zeta.ztr")));
    }
}

} // namespace
} // namespace km391
