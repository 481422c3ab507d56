#pragma once
// Timed backup copies of the open document, owned by its document window.
//
// The chain. The copies live in the user's Docs/Backup folder as "Backup<n> of <name>", copy 1 the
// newest. When a window loads, Prepare() reads the "Backup" settings and either recognises the document
// as a backup copy (a box says so; nothing is written or deleted while it is open) or empties the folder
// of the last document's copies and arms the timer: 1000 ms ticks until the first copy, a copy after
// BackupInterval ticks, then ticks of a minute. The intervals come from Intervals() (platform/Timing.h).
// A copy is written whole beside the chain first (".Backup-new of <name>", hidden), and only then does
// the chain move up, each copy renamed over the next in one step and the staged copy over copy 1 last,
// so at every moment each copy present is complete and the newest one is copy 1 or the staged copy (or,
// for the moment before the writer gives the staged copy its name, the writer's complete temporary file,
// which an end's copies take as the staged copy). A copy that cannot be written leaves the earlier
// copies as they were; such a failure is reported once (again only after a copy has succeeded in
// between).
//
// Markers and ends. While a window is open (one that shows a backup copy included) a marker file
// (".Open document <pid>.<n>", hidden) lies in the backup folder, locked (flock) by the window for as
// long as it is open and listing the names its copies carry. It is made before the window's load deals
// with anything, and again before any copy finds it gone (the folder was removed, or the first write
// failed); its window removes it when it closes normally (WindowClosed). A marker and each new list of
// names are written whole under another name and locked before they take the marker's name, in one
// step: another program reads the old list or the new one, never an empty or partial one, and never
// finds the marker unlocked while its window is open. The kernel drops the lock when the program ends
// in any way, so a marker that can be locked was left by an end (a crash, a power cut, a killed
// process). No copy is written while the marker is missing or does not list the copy's name (a full disk,
// a file system without locks): the copy waits for the next tick that can write them. An end is dealt
// with where it is first seen: at an open, and before a chain takes a name (its first copy, the first
// copy after a Save As), so no chain takes a name whose copies an end left.
//
// The Kept folders. Dealing with an end moves every copy of the backup folder (but those of windows
// still open, this one's included) into a folder of its own, "Kept <n>" in the backup folder (the next
// number that no file or folder takes), a staged copy, or a complete temporary file of one, as the
// newest of its document (it becomes copy 1, the others move up); names in one box every copy kept
// there (those of earlier ends too); and removes the end's markers. No copy chain reaches a kept-copies
// folder, so the copies there stay as they are until an open that follows a normal close purges them
// with the rest; a copy opened from there is a backup copy like any other. A copy that cannot move stays
// where it is, is named there, and the window writes no copies.
//
// Two programs. A marker whose lock is held belongs to a window still open in another copy of the
// program that uses the same data folder (another session, another machine sharing the home folder):
// an open leaves its copies, its marker and every kept copy alone, purges nothing and shows no box, and
// a chain whose name such a window already writes goes on under "<name> (2).ztr" (the next free
// number). When both deal with the same end at once, a copy already gone from where it was has been
// moved by the other: it is neither stuck nor named there, and neither window stops its copies. A
// marker that cannot be written or removed never stops an open or a close.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>

class QTimer;

namespace km391 {

class c3318m200;

class BackupCopies : public QObject {
    Q_OBJECT
public:
    // The largest number of copies a chain keeps: the setup options offer 1 to this many.
    static constexpr int MaxCopies = 10;
    // The most digits the number of a copy's name ("Backup12 of ...") or of a kept-copies folder
    // ("Kept 12") has; a longer number makes the name none of ours.
    static constexpr int MaxNumberDigits = 9;
    // How many numbers past the highest kept-copies folder are tried for a new one (a file of the user's
    // may take a number).
    static constexpr int KeptFolderTries = 1000;
    // How many names a new marker tries when one is taken, and how often a marker that is replaced while
    // it is read is read again.
    static constexpr int MarkerNameTries = 100;
    static constexpr int MarkerReadTries = 100;
    // A chain's name takes the numbers 2 to this one less ("<name> (2).ztr"); past it, the name as it is.
    static constexpr int ChainNameNumbers = 1000;

    // timer: the window's backup timer, whose ticks the window passes to tmrBackup_Timer; without one
    // the object makes its own and connects it. tickCount: the window's count of ticks; without one
    // the object keeps its own. The document window makes its copies so, on its tmrBackup and
    // BackupTickCount: its load (after every tab was filled and the "Docs" folder was made sure of)
    // calls Prepare, and its unload WindowClosed.
    explicit BackupCopies(QObject* parent = nullptr, QTimer* timer = nullptr, std::int16_t* tickCount = nullptr);
    ~BackupCopies() override;

    // The document to copy (default: CurrentDocument) and the window's caption, which names the
    // copies of a document that has no file yet (default: none, so "Untitled.ztr").
    void setDocumentSource(std::function<const c3318m200*()> source);
    void setCaptionSource(std::function<std::string()> source);

    // The backup timer: the setup options dialog stops it and re-arms it.
    QTimer* tmrBackup = nullptr;
    // Ticks counted since the last copy.
    std::int16_t& BackupTickCount;

    // The backup part of the window's load: marker, settings, backup-copy test, ends, purge, timer.
    void Prepare();
    // The timer's tick.
    void tmrBackup_Timer();
    // The window closed normally: its marker goes, so the next open purges its copies.
    void WindowClosed();
    // The document was saved under a new name: a window that showed a backup copy and now shows a file
    // outside the backup folder starts its own copies, as for any document.
    void DocumentSavedAs();

    // BackupEnabled, BackupFiles and BackupInterval from the settings store (defaults 1, 5, 5).
    static void ReadBackupSettings();
    // True when path names a copy, whatever its ending ("Backup1 of noext" too): a name the purge deletes
    // ("Backup...", a staged copy) in the backup folder or in one of its kept-copies folders.
    static bool IsBackupCopyPath(const std::string& path);
    // Where path lies under a name that is the program's own, so that a file there would be deleted or moved
    // away in time: in the backup folder or in one of its kept-copies folders, a name beginning "Backup" or
    // ".Backup-new of " (copies, staged copies) or the temporary file of a staged copy, and in the backup
    // folder also the markers (".Open document ", ".Opening document "). The purge and an end's keeping read
    // the same rule; a save refuses every such path.
    enum class TakenName { None, InBackupFolder, InKeptFolder };
    static TakenName NameTakenByProgram(const std::string& path);
    // The name of the document a copy was made of, for saving it: "A.ztr" for ".../Backup1 of A.ztr" and for a
    // staged copy ".../.Backup-new of A.ztr"; the file name as it is for any other name.
    static std::string DocumentName(const std::string& copyPath);
    // The name the copies of this document carry: the file name of CurrentFilePath, else UnsavedName of the caption.
    std::string BaseName() const;
    // The file name of a document that has no file yet, from the caption it shows: the caption and ".ztr"
    // ("Untitled1.ztr"), in the file system's bytes; a "/" of the caption becomes "_", since a caption never
    // names a folder.
    static std::string UnsavedName(const std::string& caption);
    // Full path of copy n of a base name in the backup folder ("" when the folder cannot be made).
    static QString CopyPath(int n, const std::string& baseName);

    // The title of the box of a copy that could not be written.
    static constexpr const char* FailureTitle = "Backup Error";
    // The title of the box that names the copies kept after the program ended with a document open.
    static constexpr const char* KeptTitle = "Backup Copies Kept";
    // True for the name of a marker of an open document.
    static bool IsOpenMarker(const QString& fileName);
    // Runs between finding the copies an end left and moving them: tests put there another program that
    // keeps the same copies at that moment.
    static inline std::function<void()> BeforeKeptCopiesMove;

private:
    struct MarkerSurvey;
    // The markers of other windows, live or left by an end.
    MarkerSurvey surveyMarkers() const;
    // The document being opened, in comparable form ("" for none): never moved or deleted.
    QString openedPath() const;
    void purgeFolder(const QString& openedPath);
    bool keepCopiesLeftOpen(const QString& openedPath, const MarkerSurvey& markers);
    // Shows the box of kept copies that keepCopiesLeftOpen left waiting, if any.
    void showKeptBox();
    void markOpen();
    // A new file beside the markers holding this window's list of names, locked: -1 when it cannot be made.
    // Notes in m_locksRefused whether the file system refused the lock.
    int lockedList(const QString& path);
    bool writeClaims();
    void closeMarker();
    // The name this window's copies of the document carry (BaseName, or a free variant of it), once the
    // marker lists it; "" while it cannot.
    QString chainName();
    enum class CopyResult {
        Written,     // or nothing to write
        Failed,      // failure holds what the box says
        AwaitsName,  // the marker could not list the chain's name: no copy yet; failure holds the box's text
    };
    CopyResult writeCopy(QString& failure);

    std::function<const c3318m200*()> m_document;
    std::function<std::string()> m_caption;
    bool m_failureReported = false;
    std::int16_t m_ownTickCount = 0;
    QString m_marker;           // this window's marker, from its preparation until it closes normally
    int m_markerFd = -1;        // open on the marker, holding its lock
    QStringList m_claims;       // the names this window's copies carry, as the marker lists them
    bool m_locksRefused = false;  // the last new list could not be locked: a file system without locks
    QHash<QString, QString> m_chains;  // BaseName -> the name its copies carry
    bool m_holdCopies = false;  // kept copies could not move out of the chain's way: no copies are written
    QString m_keptBox;          // the text of the box naming kept copies, until it is shown
};

} // namespace km391
