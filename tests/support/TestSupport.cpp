/*
 * Replaces platform services with scripted fakes and drives widgets through their windows, so that
 * tests run without a user. A PlatformSandbox makes the temporary folders and installs the fakes;
 * the message box and file dialog fakes record each request, run their hook and then take the next
 * queued answer. The mouse helpers map a widget's point into its top-level window and send the
 * event there, and the key helpers send to a named window or the active one. A widget must
 * therefore be shown first, usually with ShowActive(), and settle() afterwards runs what the
 * events left queued.
 */
#include "support/TestSupport.h"

#include "platform/Ansi.h"
#include "platform/ProgramFolders.h"
#include "platform/Timing.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace km391::test {

// Looks each level up with find rather than operator[], so that reading a missing app, section or
// key returns the default without creating an empty entry that a test would then see in data.
std::string MemorySettingsStore::get(const std::string& app, const std::string& section, const std::string& key,
                                     const std::string& defaultValue)
{
    const auto a = data.find(app);
    if (a == data.end())
        return defaultValue;
    const auto s = a->second.find(section);
    if (s == a->second.end())
        return defaultValue;
    const auto k = s->second.find(key);
    return k == s->second.end() ? defaultValue : k->second;
}

void MemorySettingsStore::save(const std::string& app, const std::string& section, const std::string& key,
                               const std::string& value)
{
    // Counts calls, not changes: saving the same value twice adds two.
    ++writes;
    data[app][section][key] = value;
}

void MemorySettingsStore::remove(const std::string& app, const std::string& section, const std::string& key)
{
    const auto a = data.find(app);
    if (a == data.end())
        return;
    // An empty section removes the whole app whatever the key says, and an empty key removes the
    // whole section. With both given only that one entry goes, and the section stays even when it
    // is left empty.
    if (section.empty()) {
        data.erase(a);
        return;
    }
    const auto s = a->second.find(section);
    if (s == a->second.end())
        return;
    if (key.empty())
        a->second.erase(s);
    else
        s->second.erase(key);
}

bool MemorySettingsStore::has(const std::string& app, const std::string& section, const std::string& key) const
{
    const auto a = data.find(app);
    if (a == data.end())
        return false;
    const auto s = a->second.find(section);
    return s != a->second.end() && s->second.count(key) != 0;
}

MsgResult FakeMessageBoxes::show(const MsgBoxRequest& request)
{
    // Recorded before the hook runs, so the hook finds this box at the end of shown and can still
    // queue the answer that is taken below.
    shown.push_back(request);
    if (onShow)
        onShow(request);
    if (answers.empty())
        return DefaultAnswer(request.style);
    const MsgResult answer = answers.front();
    answers.pop_front();
    return answer;
}

std::vector<std::string> FakeMessageBoxes::titles() const
{
    std::vector<std::string> out;
    for (const auto& box : shown)
        out.push_back(box.title);
    return out;
}

MsgResult FocusRecordingBoxes::show(const MsgBoxRequest& request)
{
    Shown box{request, QApplication::focusWidget(), {}};
    // With no focus widget, or one that is not a line edit, the cast gives null and the selection
    // stays empty.
    if (auto* edit = qobject_cast<QLineEdit*>(box.focus))
        box.selectedWhileOpen = edit->selectedText();
    shown.push_back(box);
    return MsgResult::Ok;
}

namespace {

// The window of control and the point `at` of control (its centre by default) in that window's coordinates (a
// top-level widget and its window share them); no window when control is not shown.
std::pair<QWindow*, QPoint> inItsWindow(QWidget* control, QPoint at)
{
    // QPoint(0, 0) counts as null, so a request for the exact top-left corner lands at the centre
    // instead; QPoint(1, 1) is the nearest corner point that can be asked for.
    if (at.isNull())
        at = control->rect().center();
    return {control->window()->windowHandle(), control->mapTo(control->window(), at)};
}

// The window control lies in, and from and to in that window's points (no window: the control is not shown).
struct Across {
    QWindow* window;
    QPoint start;
    QPoint end;
};
Across acrossItsWindow(QWidget* control, QPoint from, QPoint to)
{
    return {control->window()->windowHandle(), control->mapTo(control->window(), from),
            control->mapTo(control->window(), to)};
}

} // namespace

void ClickThroughWindow(QWidget* control, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const auto [window, point] = inItsWindow(control, at);
    if (window != nullptr)  // not shown: nothing to click
        QTest::mouseClick(window, button, modifiers, point);
}

void DragThroughWindow(QWidget* control, QPoint from, QPoint to)
{
    const auto [window, start, end] = acrossItsWindow(control, from, to);
    if (window == nullptr)
        return;  // not shown: nothing to drag across
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    QTest::mouseMove(window, end);
    QTest::mouseRelease(window, Qt::LeftButton, {}, end);
}

void MoveThroughWindow(QWidget* control, QPoint from, QPoint to)
{
    const auto [window, start, end] = acrossItsWindow(control, from, to);
    if (window == nullptr)
        return;  // not shown: nothing to move across
    constexpr int pixelsApart = 4;
    // One step for every 4 pixels of horizontal plus vertical distance: from (1, 10) to (41, 10)
    // the length is 40, which gives 10 steps and 11 events, both ends included. The minimum of 1
    // keeps the division below from dividing by zero when the points coincide or lie closer than 4
    // pixels.
    const int steps = std::max(1, (end - start).manhattanLength() / pixelsApart);
    for (int i = 0; i <= steps; ++i)
        QTest::mouseMove(window, start + (end - start) * i / steps);
}

bool ChooseFromMenu(QMenu* menu, QAction* item)
{
    bool triggered = false;
    // The lambda holds a reference to a local variable, so the connection has to be cut before
    // this function returns; otherwise a later trigger of the item would write to a dead stack
    // slot.
    const QMetaObject::Connection watch = QObject::connect(item, &QAction::triggered, [&triggered] { triggered = true; });
    const QPoint onItem = menu->actionGeometry(item).center();
    MoveThroughWindow(menu, QPoint(1, onItem.y()), onItem);
    ClickThroughWindow(menu, onItem);
    QObject::disconnect(watch);
    return triggered;
}

void DoubleClickThroughWindow(QWidget* control, QPoint at)
{
    // QTest's double click on a window sends the window press, release, press and release in one moment, and the
    // second press becomes a double-click event the way a second press from X does: the widget under the mouse
    // gets press, release, double click, release, as in the real program.
    const auto [window, point] = inItsWindow(control, at);
    if (window != nullptr)
        QTest::mouseDClick(window, Qt::LeftButton, {}, point);
}

DropHeard DropThroughWindow(QWidget* control, const QString& text, QPoint at,
                            std::optional<Qt::KeyboardModifiers> ownDragKeys)
{
    const auto [window, point] = inItsWindow(control, at);
    if (window == nullptr)
        return {};  // not shown: nothing to drop onto
    // The three events below keep only a pointer to this data, so it has to outlive them all.
    QMimeData dragged;
    dragged.setText(text);
    const Qt::DropActions possible = Qt::CopyAction | Qt::MoveAction;
    // With no drag of the program's own running, Qt proposes the action of the keys held: Shift, a move, as a text
    // box of another program proposes, and as a text box's own drag proposes with no key held.
    const Qt::KeyboardModifiers keys = ownDragKeys.value_or(Qt::ShiftModifier);
    // As Qt's drag does: the action a widget accepted as the drag entered is proposed as it moves.
    QDragEnterEvent enter(point, possible, &dragged, Qt::NoButton, keys);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(point, possible, &dragged, Qt::NoButton, keys);
    // Carries the answer to the enter over to the move. If a widget accepted the enter as a copy
    // and leaves the move alone, moving becomes Qt::CopyAction, and a drop from another program
    // then offers a copy only. After a refused enter the move starts unaccepted, and a widget has
    // to accept it itself.
    if (enter.isAccepted() && enter.dropAction() != Qt::IgnoreAction) {
        move.setDropAction(enter.dropAction());
        move.accept();
    }
    QApplication::sendEvent(window, &move);
    DropHeard heard;
    heard.moving = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    if (heard.moving == Qt::IgnoreAction)
        return heard;  // the drag is cancelled at the release: no drop comes
    // Another program's drop offers only the action the drag was last told; the program's own, all it offers.
    QDropEvent drop(QPointF(point), ownDragKeys ? possible : Qt::DropActions(heard.moving), &dragged, Qt::NoButton,
                    keys);
    QApplication::sendEvent(window, &drop);
    heard.dropped = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    return heard;
}

namespace {

QWindow* windowOf(QWidget* inWindow)
{
    QWidget* top = inWindow != nullptr ? inWindow->window() : QApplication::activeWindow();
    return top != nullptr ? top->windowHandle() : nullptr;
}

} // namespace

void KeyThroughWindow(Qt::Key key, Qt::KeyboardModifiers modifiers, QWidget* inWindow)
{
    if (QWindow* window = windowOf(inWindow))
        QTest::keyClick(window, key, modifiers);
    // not shown: nothing takes the key
}

void KeyThroughWindow(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers, QWidget* inWindow)
{
    if (QWindow* window = windowOf(inWindow))
        QTest::sendKeyEvent(QTest::Click, window, key, text, modifiers);
}

void QueueKeysToWindow(const std::vector<std::pair<Qt::Key, QString>>& keys, QWidget* inWindow)
{
    QWindow* window = windowOf(inWindow);
    if (window == nullptr)
        return;
    // Every press and release is posted before the first one is delivered, so whatever a key's
    // handler posts joins the queue behind the remaining keys.
    for (const auto& [key, text] : keys) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // Allocated on the heap because postEvent takes ownership and deletes the event after
            // delivery.
            auto* event = new QKeyEvent(type, key, Qt::NoModifier, text);
            QSpontaneKeyEvent::setSpontaneous(event);
            QCoreApplication::postEvent(window, event);
        }
    }
    QCoreApplication::sendPostedEvents();
}

void TypeThroughWindow(const QString& text, QWidget* inWindow)
{
    for (const QChar c : text) {
        const char ascii = c.toLatin1();
        // No Shift is sent for a capital letter; the text argument carries the case.
        KeyThroughWindow(QTest::asciiToKey(ascii), QString(c), Qt::NoModifier, inWindow);
    }
}

QLineEdit* FileNameBox(const QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QLabel* UnlistedNote(const QFileDialog* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("unlistedNote"));
}

void EnterFileName(QFileDialog* dialog, const QString& name)
{
    // Selects the present name so that the first typed character replaces it. The keys go to
    // whatever has the focus in the dialog, so the name box must have it.
    KeyThroughWindow(Qt::Key_A, Qt::ControlModifier, dialog);
    TypeThroughWindow(name, dialog);
    KeyThroughWindow(Qt::Key_Return, Qt::NoModifier, dialog);
    settle();
}

void CommitFromInputMethod(const QString& text)
{
    QObject* focus = QGuiApplication::focusObject();
    if (focus == nullptr)
        return;
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(focus, &event);
}

void WheelThroughWindow(QWidget* control, int steps, QPoint at)
{
    if (at.isNull())
        at = control->rect().center();
    QWidget* top = control->window();
    const QPoint inTop = control->mapTo(top, at);
    // childAt gives the deepest visible child at the point, or null where only the window itself
    // lies, which then takes the event.
    QWidget* under = top->childAt(inTop);
    if (under == nullptr)
        under = top;
    const QPointF local = under->mapFrom(top, inTop);
    // Qt counts 120 for one notch of the wheel, so steps of -2 gives an angle of -240.
    QWheelEvent event(local, under->mapToGlobal(local), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Calls notify directly because sendEvent would clear the spontaneous mark set just above.
    // From here QApplication offers the event to the parents when the widget ignores it.
    QApplication::instance()->notify(under, &event);
}

void settle()
{
    // The fixed number of rounds lets handlers post further events, yet ends even if something
    // keeps posting to itself. It does not wait for timers that are not yet due.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Qt 6.5 deprecates QApplication::setActiveWindow for QWidget::activateWindow, which asks the window system
// and cannot take the activation away from every window.
void SetActiveWindow(QWidget* window)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
}

bool ShowActive(QWidget* window)
{
    window->show();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // An X server with no window manager activates only a window that is mapped, and only when asked.
        if (!QTest::qWaitForWindowExposed(window, HangLimitMs))
            return false;
        window->activateWindow();
    }
    SetActiveWindow(window);
    return QTest::qWaitForWindowActive(window, HangLimitMs);
}

// Answers both kinds of dialog. An Open dialog hands back the next answer unchecked; a Save dialog
// may use up several, because a refused name moves on to the next one. With "a" refused and "b"
// accepted, saveSteps reads "refused a", "chose b".
FileDialogResult FakeFileDialogs::answer(bool saving, const FileDialogRequest& request)
{
    calls.push_back({saving, request});
    if (onShow)
        onShow(calls.back());
    for (;;) {
        // An empty script and a scripted cancel end the same way, but only the latter has an entry
        // to remove. This also ends the loop when every scripted name was refused.
        if (answers.empty() || answers.front().cancelled) {
            if (!answers.empty())
                answers.pop_front();
            if (saving)
                saveSteps.push_back("cancelled");
            return Cancelled();
        }
        FileDialogResult result = answers.front();
        answers.pop_front();
        if (saving) {
            if (refusesNames && SaveNameRefused(result.path, request)) {
                saveSteps.push_back("refused " + result.path);
                continue;  // the dialog stays open
            }
            if ((request.flags & OfnOverwritePrompt) && QFileInfo::exists(FromPath(result.path)))
                saveSteps.push_back("asked to replace " + result.path);
            saveSteps.push_back("chose " + result.path);
        }
        // The request's flags are passed on except the read-only one, which only the answer may
        // set. A request with OfnReadOnly and OfnOverwritePrompt, answered by Chosen(path), comes
        // back with OfnOverwritePrompt alone.
        result.flags |= request.flags & ~OfnReadOnly;
        return result;
    }
}

FileDialogResult FakeFileDialogs::open(const FileDialogRequest& request)
{
    return answer(false, request);
}

FileDialogResult FakeFileDialogs::save(const FileDialogRequest& request)
{
    return answer(true, request);
}

FileDialogResult FakeFileDialogs::Chosen(const std::string& path, bool readOnly)
{
    FileDialogResult result;
    result.cancelled = false;
    result.path = path;
    result.flags = readOnly ? OfnReadOnly : 0;
    return result;
}

FileDialogResult FakeFileDialogs::Cancelled()
{
    // Relies on a default-built result being a cancelled one, which is why Chosen() has to clear
    // that member.
    return FileDialogResult{};
}

bool FakeHelpViewer::openFile(const QString& path)
{
    opened.push_back(path);
    return succeeds;
}

PlatformSandbox::PlatformSandbox(Store store)
    : boxes(std::make_shared<FakeMessageBoxes>()), dialogs(std::make_shared<FakeFileDialogs>()),
      help(std::make_shared<FakeHelpViewer>()), selection(std::make_shared<FakePrimarySelection>())
{
    FolderLayout layout;
    layout.programFile = programFile();
    layout.resourceDirs = {resourceDir()};
    layout.dataHome = dataHome();
    layout.configHome = configHome();
    layout.runtimeDir = runtimeDir();
    // Makes the folder of the program file but not the file itself, so programFile() names
    // something that does not exist until a test writes it.
    for (const QString& dir : {QFileInfo(programFile()).absolutePath(), resourceDir(), dataHome(), configHome(),
                               runtimeDir()})
        QDir().mkpath(dir);
    // Has to come before the settings store is made, since SettingsFolder() below depends on the
    // layout installed here.
    SetFolders(layout);

    if (store == Store::Memory) {
        memory = std::make_shared<MemorySettingsStore>();
        settings = memory;
    } else {
        settings = std::make_shared<IniSettingsStore>(SettingsFolder().toStdString());
    }
    SetSettingsStore(settings);
    SetMessageBoxes(boxes);
    SetFileDialogs(dialogs);
    SetHelpViewer(help);
    SetPrimarySelection(selection);
    // Runs nothing: it notes the command line and reports exit code 0. The lambda captures this,
    // so it may not stay installed longer than the sandbox lives.
    SetToolRunner([this](const QString& program, const QStringList& arguments) {
        toolRuns.push_back(QStringList{program} + arguments);
        return 0;
    });
    // Short intervals keep tests quick; members not set here keep the defaults of TimerIntervals.
    TimerIntervals fast;
    fast.splashMs = 0;
    fast.replyTimeoutMs = 50;
    fast.backupFirstMs = 10;
    fast.backupTickMs = 50;
    fast.ladderTipMs = 10;
    fast.monitorPollMs = 20;
    fast.commCheckCloseMs = 10;
    SetIntervals(fast);
}

// The body runs before the members are destroyed, so the tool runner and the folder layout are
// withdrawn while toolRuns and the temporary folder still exist.
PlatformSandbox::~PlatformSandbox()
{
    SetSettingsStore(nullptr);
    SetMessageBoxes(nullptr);
    SetFileDialogs(nullptr);
    SetHelpViewer(nullptr);
    SetPrimarySelection(nullptr);
    SetToolRunner({});
    ResetIntervals();
    ResetFolders();
}

QString PlatformSandbox::root() const
{
    return m_dir.path();
}

QString PlatformSandbox::path(const QString& relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

QString PlatformSandbox::programFile() const
{
    return path(QStringLiteral("bin/ostrane"));
}

QString PlatformSandbox::resourceDir() const
{
    return path(QStringLiteral("share"));
}

QString PlatformSandbox::dataHome() const
{
    return path(QStringLiteral("data"));
}

QString PlatformSandbox::configHome() const
{
    return path(QStringLiteral("config"));
}

QString PlatformSandbox::runtimeDir() const
{
    return path(QStringLiteral("run"));
}

QString WriteTextFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // An existing file is truncated. When the file cannot be opened the path is returned all the
    // same, so a caller learns of it only when it uses the file.
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QByteArray FilesNamedInBytes::add(const QString& folder, const QByteArray& name, const QByteArray& content)
{
    QDir().mkpath(folder);
    // Joined as bytes and opened with the POSIX call, so the name reaches the disk exactly as
    // given; a QString name would pass through Qt's encoding first.
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, content.constData(), static_cast<std::size_t>(content.size()));
        ::close(fd);
        // Only files that were really opened are remembered for removal, though the path is
        // returned either way.
        m_paths.append(path);
    }
    return path;
}

FilesNamedInBytes::~FilesNamedInBytes()
{
    // Declare this object after the sandbox whose folder it writes to: it is then destroyed first,
    // and these files are gone when the temporary folder is removed.
    for (const QByteArray& path : m_paths)
        ::unlink(path.constData());
}

} // namespace km391::test
