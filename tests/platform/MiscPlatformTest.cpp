#include "base/Clock.h"
#include "platform/Ansi.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/ProgramColor.h"
#include "platform/Timing.h"

#include "support/ModalDialogs.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIcon>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace km391 {
namespace {

TEST(Ansi, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(ToAnsi(FromAnsi(all)), all);
    EXPECT_EQ(FromAnsi("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(FromAnsi("\xFC"), QString(QChar(0xFC)));
    EXPECT_EQ(ToAnsi(QString(QChar(0x4E2D))), "?");
}

// Program colours are red + 256 * green + 65536 * blue, both ways.
TEST(ProgramColor, ConvertsEachChannelBothWays)
{
    struct Case {
        std::int32_t rgb;
        QColor color;
    };
    const Case cases[] = {
        {240, QColor(240, 0, 0)},          {65280, QColor(0, 255, 0)},    {16711680, QColor(0, 0, 255)},
        {13816530, QColor(210, 210, 210)}, {197121, QColor(1, 2, 3)},     {0, QColor(0, 0, 0)},
        {16777215, QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorFromRGB(c.rgb), c.color) << c.rgb;
        EXPECT_EQ(RGBFromColor(c.color), c.rgb) << c.rgb;
    }
}

TEST(FileDialogFilters, PairsBecomeQtNameFilters)
{
    EXPECT_EQ(QtNameFilters("KM391 Configuration Program (*.ztr)|*.ztr|All Files (*.*)|*.*"),
              "KM391 Configuration Program (*.ztr);;All Files (*.*)");
    EXPECT_EQ(QtNameFilters("Text|*.txt;*.log"), "Text (*.txt *.log)");
    EXPECT_EQ(QtNameFilters(""), "");
}

TEST(FileDialogs, FakeAnswersFromItsScriptThenCancels)
{
    test::PlatformSandbox sandbox;
    sandbox.dialogs->answers.push_back(test::FakeFileDialogs::Chosen("/tmp/a.ztr", true));
    FileDialogRequest request;
    request.flags = OfnPathMustExist | OfnFileMustExist;
    const FileDialogResult first = ShowOpen(request);
    EXPECT_FALSE(first.cancelled);
    EXPECT_EQ(first.path, "/tmp/a.ztr");
    EXPECT_EQ(first.flags, OfnPathMustExist | OfnFileMustExist | OfnReadOnly);
    EXPECT_TRUE(ShowSave(request).cancelled);
    ASSERT_EQ(sandbox.dialogs->calls.size(), 2u);
    EXPECT_TRUE(sandbox.dialogs->calls[1].saving);
}

TEST(FileDialogs, RealOpenDialogOffersTheReadOnlyBoxAndReportsIt)
{
    test::PlatformSandbox sandbox;
    const QString file = test::WriteTextFile(sandbox.path(QStringLiteral("docs/a.ztr")), "x");
    bool sawBox = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* box = dialog->findChild<QCheckBox*>();
        sawBox = box != nullptr;
        if (box)
            box->setChecked(true);
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    });
    QtFileDialogs real;
    FileDialogRequest request;
    request.filter = "KM391 Configuration Program (*.ztr)|*.ztr|All Files (*.*)|*.*";
    request.initialFolder = sandbox.path(QStringLiteral("docs")).toStdString();
    request.flags = OfnPathMustExist | OfnFileMustExist;
    const FileDialogResult result = real.open(request);
    EXPECT_TRUE(sawBox);
    ASSERT_FALSE(result.cancelled);
    EXPECT_EQ(QString::fromStdString(result.path), file);
    EXPECT_TRUE(result.flags & OfnReadOnly);
}

TEST(FileDialogs, RealDialogCancelledReportsCancel)
{
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QtFileDialogs real;
    EXPECT_TRUE(real.save(FileDialogRequest{}).cancelled);
}

// A save refusal installed while the object lives: it refuses every name beginning "Backup" with a box
// that names the path and what was not done.
class BackupNamesRefused {
public:
    BackupNamesRefused()
    {
        SetSaveRefusal([](const std::string& path, const std::string& notDone) {
            if (!QFileInfo(FromPath(path)).fileName().startsWith(QStringLiteral("Backup")))
                return false;
            MsgBox("refused " + path + ": " + notDone, MsgOkOnly | MsgExclamation);
            return true;
        });
    }
    ~BackupNamesRefused() { SetSaveRefusal({}); }
    BackupNamesRefused(const BackupNamesRefused&) = delete;
    BackupNamesRefused& operator=(const BackupNamesRefused&) = delete;
};

// Qt's Save dialog puts the name the user takes (typed, then Enter) to the save refusal before anything else:
// a refused name, of an existing file or of a new one (the default extension added), brings its box alone, no
// question whether to replace the file, and the dialog stays open for another name. An existing name that is
// not refused gets the question, and Yes takes it. Cancel after a refusal ends the dialog with nothing chosen
// and no other box.
TEST(FileDialogs, RealSaveDialogRefusesANameBeforeAskingToReplaceIt)
{
    test::PlatformSandbox sandbox;
    const BackupNamesRefused rule;
    const QString docs = sandbox.path(QStringLiteral("docs"));
    test::WriteTextFile(docs + QStringLiteral("/Backup1 of a.ztr"), "kept");
    test::WriteTextFile(docs + QStringLiteral("/a.ztr"), "mine");
    const std::string inDocs = docs.toStdString() + "/";

    // The boxes of the refusal and Qt's questions, in the order they came.
    std::vector<std::string> seen;
    sandbox.boxes->onShow = [&](const MsgBoxRequest& box) { seen.push_back(box.text); };
    QTimer questions;
    questions.setInterval(5);
    QObject::connect(&questions, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen.push_back("question: " + box->text().toStdString());
            box->button(QMessageBox::Yes)->click();
        }
    });
    questions.start();

    FileDialogRequest request;
    request.filter = "KM391 Configuration Program (*.ztr)|*.ztr";
    request.defaultExtension = "ztr";
    request.initialFolder = docs.toStdString();
    request.flags = OfnOverwritePrompt;
    request.notDone = "Nothing was saved";
    struct Run {
        std::vector<QString> typed;  // each name typed and taken with Enter; the last is then cancelled or taken
        bool cancelAtEnd;
        std::vector<std::string> seen;
    };
    const std::vector<Run> runs = {
        {{QStringLiteral("Backup1 of a.ztr"), QStringLiteral("Backup2 of a"), QStringLiteral("a.ztr")},
         false,
         {"refused " + inDocs + "Backup1 of a.ztr: Nothing was saved", "refused " + inDocs + "Backup2 of a.ztr: Nothing was saved",
          "question: a.ztr already exists.\nDo you want to replace it?"}},
        {{QStringLiteral("Backup1 of a.ztr")}, true, {"refused " + inDocs + "Backup1 of a.ztr: Nothing was saved"}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.typed.back().toStdString());
        seen.clear();
        std::vector<bool> openAfter;  // whether the dialog was still open after each Enter
        FileDialogResult result;
        test::WhileFileDialogIsOpen([&] { result = QtFileDialogs().save(request); }, [&](QFileDialog& dialog) {
            const QLineEdit* name = test::FileNameBox(&dialog);
            for (const QString& typed : run.typed) {
                test::EnterFileName(&dialog, typed);
                openAfter.push_back(dialog.isVisible());
                if (openAfter.back()) {
                    EXPECT_EQ(name->text(), typed) << "the name stays for the user to change";
                }
            }
            if (run.cancelAtEnd)
                dialog.reject();
        });
        EXPECT_EQ(seen, run.seen);
        // The dialog stayed open after each refusal.
        ASSERT_EQ(openAfter.size(), run.typed.size());
        for (std::size_t i = 0; i + 1 < openAfter.size(); ++i) {
            EXPECT_TRUE(openAfter[i]) << i;
        }
        EXPECT_EQ(openAfter.back(), run.cancelAtEnd);
        EXPECT_EQ(result.cancelled, run.cancelAtEnd);
        if (!run.cancelAtEnd) {
            EXPECT_EQ(result.path, inDocs + "a.ztr");
        }
    }
    sandbox.boxes->onShow = nullptr;
}

// Qt's Save dialog, as the Save As and Print to PDF commands ask for it, opens in the folder asked for with the
// name offered. A name typed in a folder that does not exist ("nosuch/x", then Enter through the dialog's window)
// is refused in the dialog: one box titled as the dialog, with the path and the common dialog's words; the dialog
// stays open with the name typed, and nothing is made on disk. The next name typed there is taken.
TEST(FileDialogs, RealSaveDialogRefusesANameInAFolderThatDoesNotExist)
{
    test::PlatformSandbox sandbox;
    const QString docs = sandbox.path(QStringLiteral("plant"));
    ASSERT_TRUE(QDir().mkpath(docs));
    struct Case {
        const char* title;
        std::string filter;
        std::string defaultExtension;
        int flags;
        std::string offered;  // the name the dialog starts with
        QString refused;      // the path the box names, then the path chosen at the end
        QString chosen;
    };
    const Case cases[] = {
        {"Save As", "KM391 Configuration Program (*.ztr)|*.ztr|All Files (*.*)|*.*", "", OfnOverwritePrompt, "",
         docs + QStringLiteral("/nosuch/x"), docs + QStringLiteral("/x")},
        {"Print to PDF", "PDF Files (*.pdf)|*.pdf", "pdf", OfnOverwritePrompt | OfnPathMustExist, "line 3.pdf",
         docs + QStringLiteral("/nosuch/x.pdf"), docs + QStringLiteral("/x.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        sandbox.boxes->shown.clear();
        FileDialogRequest request;
        request.title = c.title;
        request.filter = c.filter;
        request.defaultExtension = c.defaultExtension;
        request.initialFolder = ToPath(docs);
        request.fileName = c.offered;
        request.flags = c.flags;
        bool driven = false;
        FileDialogResult result;
        test::WhileFileDialogIsOpen([&] { result = QtFileDialogs().save(request); }, [&](QFileDialog& dialog) {
            QLineEdit* name = test::FileNameBox(&dialog);
            EXPECT_EQ(QDir::cleanPath(dialog.directory().absolutePath()).toStdString(), docs.toStdString());
            EXPECT_EQ(name->text().toStdString(), c.offered);

            // Typed over what the box holds and taken with Enter, through the dialog's window.
            const auto enter = [&dialog](const QString& typed) {
                test::EnterFileName(&dialog, typed);
                test::settle();
            };
            enter(QStringLiteral("nosuch/x"));
            ASSERT_TRUE(dialog.isVisible()) << "the name in a missing folder was taken";
            EXPECT_EQ(name->text().toStdString(), "nosuch/x");
            ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
            const MsgBoxRequest& box = sandbox.boxes->shown.front();
            EXPECT_EQ(box.title, c.title);
            EXPECT_EQ(box.shownText().toStdString(),
                      (c.refused + QStringLiteral("\rPath does not exist.\rCheck the path and try again.")).toStdString());
            EXPECT_EQ(box.style, MsgOkOnly | MsgExclamation);
            EXPECT_FALSE(QFileInfo::exists(docs + QStringLiteral("/nosuch")));

            enter(QStringLiteral("x"));
            EXPECT_FALSE(dialog.isVisible());
            driven = true;
        });
        EXPECT_TRUE(driven);
        EXPECT_EQ(sandbox.boxes->shown.size(), 1u);
        ASSERT_FALSE(result.cancelled);
        EXPECT_EQ(result.path, ToPath(c.chosen));
        EXPECT_EQ(QDir(docs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(' ').toStdString(), "");
    }
}

// ShowSave holds the rule for dialogs that take a refused name without asking: the refusal's box comes and the
// dialog is shown again, at the folder of that name with the name, until the user picks another or cancels.
TEST(FileDialogs, ShowSaveAsksAgainWhenADialogTookARefusedName)
{
    test::PlatformSandbox sandbox;
    const BackupNamesRefused rule;
    test::FakeFileDialogs* dialogs = sandbox.dialogs.get();
    dialogs->refusesNames = false;  // a dialog that takes a refused name without asking
    FileDialogRequest request;
    request.initialFolder = "/start";
    request.fileName = "first.txt";
    request.notDone = "Nothing was saved";

    const auto answer = [dialogs](std::initializer_list<const char*> names) {
        for (const char* name : names)
            dialogs->answers.push_back(test::FakeFileDialogs::Chosen(name));
    };
    answer({"/tmp/x/Backup one.txt", "/tmp/y/Backup two.txt", "/tmp/y/mine.txt"});
    const FileDialogResult chosen = ShowSave(request);
    ASSERT_FALSE(chosen.cancelled);
    EXPECT_EQ(chosen.path, "/tmp/y/mine.txt");
    const auto& asked = dialogs->calls;
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].request.initialFolder, "/start");
    EXPECT_EQ(asked[1].request.initialFolder, "/tmp/x");
    EXPECT_EQ(asked[1].request.fileName, "/tmp/x/Backup one.txt");
    EXPECT_EQ(asked[2].request.initialFolder, "/tmp/y");
    EXPECT_EQ(asked[2].request.fileName, "/tmp/y/Backup two.txt");
    EXPECT_EQ(sandbox.boxes->titles().size(), 2u);

    answer({"/tmp/x/Backup one.txt"});
    EXPECT_TRUE(ShowSave(request).cancelled);
    ASSERT_EQ(sandbox.boxes->shown.size(), 3u);
    EXPECT_EQ(sandbox.boxes->shown.back().text, "refused /tmp/x/Backup one.txt: Nothing was saved");
}

// Tells which files of a folder anything opened while it watched, and lets a reader of the folder's
// named pipe go on. The folder's opens are reported by inotify (the listing of the folder itself is
// no open of a file). Nobody writes the pipe, so a reader of it waits for good, in open or in its
// first read: every few milliseconds the watchdog opens the pipe for writing without waiting and
// closes it again. That open succeeds only while a reader holds the pipe open, and the close ends the
// reader's wait with an empty read, so a test that reads the pipe by mistake ends and fails instead
// of hanging.
class FolderReadWatchdog {
public:
    FolderReadWatchdog(const QString& folder, const QString& pipeName)
        : m_pipeName(pipeName.toStdString()), m_pipe(QFile::encodeName(folder + QLatin1Char('/') + pipeName)),
          m_inotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_inotify < 0 || ::inotify_add_watch(m_inotify, QFile::encodeName(folder).constData(), IN_OPEN) < 0)
            ADD_FAILURE() << "inotify cannot watch " << folder.toStdString();
        m_thread = std::thread([this] { run(); });
    }
    ~FolderReadWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
        if (m_inotify >= 0)
            ::close(m_inotify);
    }
    // The names of the files opened, in order; the pipe's name when a reader held it open.
    std::vector<std::string> opened()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        collect();
        return m_opened;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stop; })) {
            collect();
            const int fd = ::open(m_pipe.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                m_opened.push_back(m_pipeName);
                ::close(fd);
            }
        }
    }
    // Takes the waiting inotify events (the watchdog's own opens of the pipe left out).
    void collect()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t length;
        while (m_inotify >= 0 && (length = ::read(m_inotify, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const std::string name = event->len ? std::string(event->name) : std::string();
                if (!(event->mask & IN_ISDIR) && !name.empty() && name != m_pipeName)
                    m_opened.push_back(name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    const std::string m_pipeName;
    const QByteArray m_pipe;
    const int m_inotify;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::vector<std::string> m_opened;
    std::thread m_thread;
};

// A folder the Open or the Save dialog shows may hold a file that never answers a read (/proc/kmsg, a
// named pipe nobody writes). Each dialog lists the folder and names every entry by its kind without
// opening any file of it.
TEST(FileDialogs, ListAFolderWithoutReadingItsFiles)
{
    test::PlatformSandbox sandbox;
    const QString folder = sandbox.path(QStringLiteral("docs"));
    test::WriteTextFile(folder + QStringLiteral("/a.ztr"), "x");
    test::WriteTextFile(folder + QStringLiteral("/notes"), "x");
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/a.ztr"), folder + QStringLiteral("/link")));
    const QString pipe = folder + QStringLiteral("/pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        const char* name;
        const char* type;
    } entries[] = {{"a.ztr", "ZTR File"}, {"notes", "File"}, {"sub", "Folder"}, {"link", "Link"}};

    for (const bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "Save" : "Open");
        FolderReadWatchdog watchdog(folder, QStringLiteral("pipe"));
        QStringList types;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* model = dialog->findChild<QFileSystemModel*>();
            ASSERT_NE(model, nullptr);
            // The entries the view shows, each with the type the gathered information gives it.
            const auto listed = [&] {
                const QModelIndex root = model->index(folder);
                if (model->rowCount(root) < 4)
                    return false;
                for (int row = 0; row < model->rowCount(root); ++row)
                    if (model->type(model->index(row, 0, root)).isEmpty())
                        return false;
                return true;
            };
            EXPECT_TRUE(QTest::qWaitFor(listed, test::HangLimitMs));
            for (const auto& entry : entries) {
                const QModelIndex index = model->index(folder + QLatin1Char('/') + QLatin1String(entry.name));
                types << model->type(index);
                EXPECT_FALSE(model->fileIcon(index).isNull()) << entry.name;
            }
            // Every place of the sidebar has its icon, "Computer" (the list of the drives) too.
            auto* sidebar = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
            ASSERT_NE(sidebar, nullptr);
            QStringList places;
            for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
                const QModelIndex place = sidebar->model()->index(row, 0);
                places << place.data().toString();
                EXPECT_FALSE(place.data(Qt::DecorationRole).value<QIcon>().isNull())
                    << place.data().toString().toStdString();
            }
            EXPECT_TRUE(places.contains(QStringLiteral("Computer"))) << places.join(u',').toStdString();
            dialog->reject();
        });
        FileDialogRequest request;
        request.initialFolder = folder.toStdString();
        QtFileDialogs real;
        EXPECT_TRUE((saving ? real.save(request) : real.open(request)).cancelled);
        EXPECT_EQ(watchdog.opened(), std::vector<std::string>{});
        ASSERT_EQ(types.size(), static_cast<qsizetype>(std::size(entries)));
        for (std::size_t i = 0; i < std::size(entries); ++i)
            EXPECT_EQ(types[static_cast<qsizetype>(i)].toStdString(), entries[i].type) << entries[i].name;
    }
}

TEST(Timing, QtEventPumpRunsPendingEventsForTheCore)
{
    InstallQtEventPump();
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    PumpEvents();
    EXPECT_TRUE(ran);
    SetEventPump({});
}

TEST(Timing, IntervalsCanBeShortenedAndRestored)
{
    TimerIntervals fast;
    fast.replyTimeoutMs = 5;
    SetIntervals(fast);
    EXPECT_EQ(Intervals().replyTimeoutMs, 5);
    ResetIntervals();
    EXPECT_EQ(Intervals().replyTimeoutMs, 1000);
    EXPECT_EQ(Intervals().splashMs, 2000);
}

} // namespace
} // namespace km391
