#pragma once
// Fakes of the platform stand-ins and a sandbox that installs them, so that Qt-side tests answer
// every box and dialog from a script and never touch the real home folder.
//
//   km391::test::PlatformSandbox sandbox;          // temp folders, fakes installed
//   sandbox.boxes->answers.push_back(MsgResult::No);
//   ... run the code ...
//   EXPECT_EQ(sandbox.boxes->shown.at(0).title, "Warning");
#include "platform/FileAssociation.h"
#include "platform/FileDialogs.h"
#include "platform/Help.h"
#include "platform/PrimarySelection.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

class QAction;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

#include <deque>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace km391::test {

// Settings kept in memory: app -> section -> key -> value.
class MemorySettingsStore : public SettingsStore {
public:
    using Section = std::map<std::string, std::string>;
    std::map<std::string, std::map<std::string, Section>> data;

    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& defaultValue) override;
    void save(const std::string& app, const std::string& section, const std::string& key,
              const std::string& value) override;
    void remove(const std::string& app, const std::string& section, const std::string& key) override;
    bool has(const std::string& app, const std::string& section, const std::string& key) const;
    int writes = 0;  // number of save calls
};

// Records every box and answers from the script; with the script empty, the box's default button.
class FakeMessageBoxes : public MessageBoxes {
public:
    std::vector<MsgBoxRequest> shown;
    std::deque<MsgResult> answers;
    std::function<void(const MsgBoxRequest&)> onShow;  // runs before the answer is given

    MsgResult show(const MsgBoxRequest& request) override;
    // The titles of the boxes shown, in order.
    std::vector<std::string> titles() const;
};

// Records every box together with what the user sees behind it: the widget that has the focus and
// the text selected in it (when it is a line edit) while the box is open. Answers OK.
class FocusRecordingBoxes : public MessageBoxes {
public:
    struct Shown {
        MsgBoxRequest request;
        QWidget* focus = nullptr;
        QString selectedWhileOpen;
    };
    std::vector<Shown> shown;

    MsgResult show(const MsgBoxRequest& request) override;
};

// The overall deadline of a test's wait for what the program does (a box, a poll, the link at rest): a
// wait ends as soon as what it waits for has happened, and only a test that hangs reaches this.
inline constexpr int HangLimitMs = 30000;

// Lets posted events and queued calls run (a few rounds, for what they post in turn).
void settle();

// Shows a window (a dialog not modal, so that the test goes on) and makes it the active window; false when it
// has not become active by test::HangLimitMs.
bool ShowActive(QWidget* window);
// Makes the window the application's active one, as the window system does when it activates it; none:
// no window is active, as after a box closed with no window manager to activate the window again.
void SetActiveWindow(QWidget* window);

// A click (of the left button unless another is named, with the modifier keys held), or a turn of the wheel (one
// notch: up when steps is 1, down when -1), at `at` of control (its centre by default), as the window system
// delivers them: through its window, to the widget under the mouse there, which passes on what it does not take.
void ClickThroughWindow(QWidget* control, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton,
                        Qt::KeyboardModifiers modifiers = {});
void WheelThroughWindow(QWidget* control, int steps, QPoint at = {});

// A drag with the left button across control, as the window system delivers it through its window: pressed at `from`,
// the mouse moved with it held to `to`, released there.
void DragThroughWindow(QWidget* control, QPoint from, QPoint to);

// The mouse moved across control from `from` to `to` with no button held, as a hand moves it: the window system's
// motion events, a few pixels apart, through its window.
void MoveThroughWindow(QWidget* control, QPoint from, QPoint to);
// An item of an open menu chosen with the mouse, as the user chooses it: the pointer comes onto the menu at its left
// edge, level with the item, moves across to the item and clicks it there. A menu takes a press only from a pointer
// that moved after the menu opened (Qt 6.8 closes the menu at a press where the pointer still stands where it stood
// then, as over the item a click chose before): a click alone, where the last one was, chooses nothing. True when the
// item was triggered.
bool ChooseFromMenu(QMenu* menu, QAction* item);

// A double click of the left button at `at` of control (its centre by default), as X delivers it through the
// window: a press and its release, then a second press within the double-click interval, which Qt hands to the
// widget as a double-click event in place of the press, then its release.
void DoubleClickThroughWindow(QWidget* control, QPoint at = {});
// Text dropped at `at` of control (its centre by default) by a drag from another program that proposes a move, as Qt
// hands a drag over from the window system: the window is entered, moved over and dropped on, and passes each on to
// the widget that takes drops under the point; the drop offers only the action the drag was last told, and none comes
// when it was told none. What the drag heard as it moved there (the answer another program acts on) and what the
// drop did; Qt::IgnoreAction: refused.
// A drag of the program's own, with ownDragKeys held, offers its drop the action Qt makes of those keys, whatever the
// drag was told as it moved: a move with Shift (as with no key, for a text box's text), a copy with Ctrl, and a copy
// with Alt, which asks for a link the text boxes do not offer.
struct DropHeard {
    Qt::DropAction moving = Qt::IgnoreAction;
    Qt::DropAction dropped = Qt::IgnoreAction;
};
DropHeard DropThroughWindow(QWidget* control, const QString& text, QPoint at = {},
                            std::optional<Qt::KeyboardModifiers> ownDragKeys = std::nullopt);
// A key pressed and released in the window of `inWindow` (the active window, by default), as the window system
// delivers it: offered as a shortcut first, then to the window's focus.
void KeyThroughWindow(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* inWindow = nullptr);
// The same with the text the key carries, as X gives it (AltGr's "@" as Qt::Key_At with the group switch; Ctrl+Alt
// with a key's plain character, or with a letter's control character).
void KeyThroughWindow(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers, QWidget* inWindow = nullptr);
// Keys typed faster than the program handles them (Tab and Enter at once): each key's press and release wait in
// the window's queue, as keys wait in the window system's, and the program then takes them one after the other
// before anything it posted meanwhile. Only for keys no shortcut takes: they are not offered as shortcuts.
void QueueKeysToWindow(const std::vector<std::pair<Qt::Key, QString>>& keys, QWidget* inWindow);
// Types text (US ASCII) key by key through the window, as the keyboard does.
void TypeThroughWindow(const QString& text, QWidget* inWindow = nullptr);

// The dialog's name box (Qt's "fileNameEdit").
QLineEdit* FileNameBox(const QFileDialog* dialog);
// The note under the dialog's list that names the entries it cannot show (the program's "unlistedNote"); null when the
// dialog has none.
QLabel* UnlistedNote(const QFileDialog* dialog);
// Types name over what the dialog's name box holds and takes it with Enter, through the dialog's window.
void EnterFileName(QFileDialog* dialog, const QString& name);
// An input method commits text to the focus (a dead key and a letter, a compose sequence), as the platform's
// input method delivers it: straight to the focus object.
void CommitFromInputMethod(const QString& text);

// Records every dialog and answers from the script; with the script empty, "cancelled". A Save dialog takes
// each name as Qt's does: it puts it to SaveNameRefused first (a folder that does not exist, a name the program
// keeps), and a refused name (its box shown) leaves the dialog open, to take the next answer of the script; then,
// under OfnOverwritePrompt, it asks whether to replace an existing file, answered Yes.
class FakeFileDialogs : public FileDialogs {
public:
    struct Call {
        bool saving = false;
        FileDialogRequest request;
    };
    std::vector<Call> calls;
    std::deque<FileDialogResult> answers;
    // Runs as each dialog opens, before it answers (what changes while the user looks at the dialog).
    std::function<void(const Call&)> onShow;
    // False: a Save dialog that hands back any name without putting it to SaveRefused (as a platform's own dialog
    // may), which leaves the refusal to ShowSave.
    bool refusesNames = true;
    // What each answer met in the Save dialogs, in order: "refused <path>", "asked to replace <path>",
    // "chose <path>", "cancelled".
    std::vector<std::string> saveSteps;

    FileDialogResult open(const FileDialogRequest& request) override;
    FileDialogResult save(const FileDialogRequest& request) override;
    // A scripted answer: the path chosen, optionally with the read-only box ticked.
    static FileDialogResult Chosen(const std::string& path, bool readOnly = false);
    static FileDialogResult Cancelled();

private:
    FileDialogResult answer(bool saving, const FileDialogRequest& request);
};

// The desktop's selection that a middle click pastes: empty until a test selects something "in another program".
class FakePrimarySelection : public PrimarySelection {
public:
    QString selected;
    QString text() const override { return selected; }
};

class FakeHelpViewer : public HelpViewer {
public:
    std::vector<QString> opened;
    bool succeeds = true;
    bool openFile(const QString& path) override;
};

// Installs temporary folders and the fakes; restores the real stand-ins when it goes.
class PlatformSandbox {
public:
    enum class Store { Ini, Memory };
    explicit PlatformSandbox(Store store = Store::Ini);
    ~PlatformSandbox();
    PlatformSandbox(const PlatformSandbox&) = delete;
    PlatformSandbox& operator=(const PlatformSandbox&) = delete;

    QString root() const;        // the temporary folder
    QString programFile() const; // root/bin/ostrane
    QString resourceDir() const; // root/share (searched for resources)
    QString dataHome() const;    // root/data
    QString configHome() const;  // root/config
    QString runtimeDir() const;  // root/run
    QString path(const QString& relative) const;

    std::shared_ptr<SettingsStore> settings;   // IniSettingsStore in configHome/KM391, or memory
    std::shared_ptr<MemorySettingsStore> memory;  // set with Store::Memory
    std::shared_ptr<FakeMessageBoxes> boxes;
    std::shared_ptr<FakeFileDialogs> dialogs;
    std::shared_ptr<FakeHelpViewer> help;
    std::shared_ptr<FakePrimarySelection> selection;
    // Helper programs the code ran (update-mime-database, ...), with their arguments.
    std::vector<QStringList> toolRuns;

private:
    QTemporaryDir m_dir;
};

// Writes a small text file (folders made as needed); returns its path.
QString WriteTextFile(const QString& path, const QByteArray& content);
// Files whose names are bytes that need not be UTF-8 ("caf\xE9.ztr", a cp1252 name), removed again when the
// object goes (Qt can remove neither them nor the temporary folder that holds them).
class FilesNamedInBytes {
public:
    FilesNamedInBytes() = default;
    ~FilesNamedInBytes();
    FilesNamedInBytes(const FilesNamedInBytes&) = delete;
    FilesNamedInBytes& operator=(const FilesNamedInBytes&) = delete;
    // Writes the file in folder (made as needed); returns its path, in bytes.
    QByteArray add(const QString& folder, const QByteArray& name, const QByteArray& content = "x");

private:
    QList<QByteArray> m_paths;
};

} // namespace km391::test
