#include "editor/BackupCopies.h"

#include "base/MlString.h"
#include "base/Numbers.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "base/Version.h"
#include "document/ConfigFile.h"
#include "document/c3318m200.h"
#include "platform/Ansi.h"
#include "platform/FolderListing.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolders.h"
#include "platform/Settings.h"
#include "platform/Timing.h"
#include "widgets/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace km391 {
namespace {
const QString kCopyPrefix = QStringLiteral("Backup");
// A new copy is written whole under this name first, beside the copies; it does not begin "Backup".
const QString kStagingPrefix = QStringLiteral(".Backup-new of ");
// The marker of an open document: this prefix, the process id, a dot and a number. It and each new list
// of names in it are written whole under the second prefix, locked, and only then given the marker's
// name, so no marker is ever seen unlocked while its window is open, nor its list half written.
const QString kMarkerPrefix = QStringLiteral(".Open document ");
const QString kNewMarkerPrefix = QStringLiteral(".Opening document ");
// The numbers of this process's markers and of the files that become them.
int markerNumbers = 0;
// Copies kept after the program ended with their document open lie in folders of the backup folder
// named this prefix and a number ("Kept 1", "Kept 2", ...), where no copy chain reaches them.
const QString kKeptPrefix = QStringLiteral("Kept ");

std::int16_t storedInteger(const char* key, std::int16_t defaultValue)
{
    const std::string text = GetSetting(SettingsApp, "Backup", key, std::to_string(defaultValue));
    try {
        const double value = std::nearbyint(Val(text));
        if (value < -32768.0 || value > 32767.0)
            return defaultValue;
        return static_cast<std::int16_t>(value);
    } catch (const RuntimeError&) {
        return defaultValue;
    }
}

// The path as the file system knows it, for the document's writer.
std::string nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The path of a file or folder with links and "." resolved where it exists, else cleaned.
QString comparablePath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// What a file is to the program by its name alone, in the backup folder (Folder::Backup) or in one of its
// kept-copies folders (Folder::Kept). The one rule of the names that are the program's: the purge and an
// end's keeping list the files through it, and a save refuses every name it gives as the program's, so no
// file the user saves is ever deleted or moved away by the program.
enum class Folder { Backup, Kept };
enum class OwnName {
    None,        // the user's: never deleted or moved
    Copy,        // "Backup..." (a copy is "Backup<n> of <name>"): the purge deletes it, an end's keeping moves it
    Staged,      // ".Backup-new of <name>", a copy written whole before it takes its place: as a copy
    StagedTemp,  // the writer's temporary file of a staged copy: the purge deletes it when cut short, an end's
                 // keeping moves it when whole
    Marker,      // ".Open document ...", the marker of a window (backup folder only): removed once its window ended
    NewMarker,   // ".Opening document ...", a marker or list being written (backup folder only): its writer
                 // replaces or removes it
};
OwnName ownName(const QString& name, Folder folder)
{
    if (name.startsWith(kCopyPrefix, Qt::CaseSensitive))
        return OwnName::Copy;
    if (name.startsWith(kStagingPrefix, Qt::CaseSensitive))
        return OwnName::Staged;
    if (name.startsWith(QChar('.') + kStagingPrefix, Qt::CaseSensitive) && IsSaveTemp(ToPath(name)))
        return OwnName::StagedTemp;
    if (folder == Folder::Backup && name.startsWith(kMarkerPrefix, Qt::CaseSensitive))
        return OwnName::Marker;
    if (folder == Folder::Backup && name.startsWith(kNewMarkerPrefix, Qt::CaseSensitive))
        return OwnName::NewMarker;
    return OwnName::None;
}

// The names the purge deletes whenever it meets them: copies and staged copies. A document opened under such a
// name is a copy.
bool purgedAsCopy(OwnName kind)
{
    return kind == OwnName::Copy || kind == OwnName::Staged;
}

// The sorts of entries a listing of a folder of the program's takes.
enum class Entries {
    Files,           // files and links to files
    AllButFolders,   // files and anything else that is no folder (a socket, a link to nothing)
    Folders,         // folders and links to folders
};

// The names of a folder's entries of one sort: every one of them, whatever names lie beside them (Qt's own
// listing ends at a name that is not UTF-8 on Qt 6.8, and a copy after it would be neither kept nor purged, and
// renamed over by a chain of its name).
QStringList entriesIn(const QDir& dir, Entries sort)
{
    QStringList names = ListFolder(dir.absolutePath()).names;
    names.removeIf([&](const QString& name) {
        const QFileInfo entry(dir.filePath(name));
        switch (sort) {
        case Entries::Files:
            return !entry.isFile();
        case Entries::AllButFolders:
            return entry.isDir();
        case Entries::Folders:
            return !entry.isDir();
        }
        return true;
    });
    return names;
}

// The names of a folder's entries (of one sort) that are of one kind of the program's, as the backup folder
// reads them (a copy, a staged copy or its temporary file is one in a kept-copies folder as well).
QStringList namesIn(const QDir& dir, OwnName kind, Entries sort)
{
    QStringList names = entriesIn(dir, sort);
    names.removeIf([&](const QString& name) { return ownName(name, Folder::Backup) != kind; });
    return names;
}

// The number of a kept-copies folder's name ("Kept 12" -> 12), 0 for any other name.
long long keptFolderNumber(const QString& name)
{
    if (!name.startsWith(kKeptPrefix, Qt::CaseSensitive))
        return 0;
    const QString digits = name.mid(kKeptPrefix.size());
    const bool number = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= QChar('0') && c <= QChar('9'); });
    if (digits.isEmpty() || digits.size() > BackupCopies::MaxNumberDigits || !number)
        return 0;
    return digits.toLongLong();
}

// The kept-copies folders of the backup folder dir, oldest first.
QStringList keptFolders(const QDir& dir)
{
    QStringList folders = entriesIn(dir, Entries::Folders);
    folders.removeIf([](const QString& name) { return keptFolderNumber(name) == 0; });
    std::sort(folders.begin(), folders.end(),
              [](const QString& a, const QString& b) { return keptFolderNumber(a) < keptFolderNumber(b); });
    return folders;
}

// A copy's name taken apart: "Backup12 of Press.ztr" -> 12 and "Press.ztr". Number 0 and no base for
// a name not made so (no digits, a leading zero, no " of ").
struct CopyName {
    long long number = 0;
    QString base;
};
CopyName copyName(const QString& name)
{
    if (!name.startsWith(kCopyPrefix, Qt::CaseSensitive))
        return {};
    qsizetype end = kCopyPrefix.size();
    while (end < name.size() && end - kCopyPrefix.size() < BackupCopies::MaxNumberDigits && name.at(end) >= QChar('0') &&
           name.at(end) <= QChar('9'))
        ++end;
    const QString digits = name.mid(kCopyPrefix.size(), end - kCopyPrefix.size());
    static const QString of = QStringLiteral(" of ");
    if (digits.isEmpty() || digits.startsWith(QChar('0')) || name.mid(end, of.size()) != of ||
        end + of.size() >= name.size())
        return {};
    return {digits.toLongLong(), name.mid(end + of.size())};
}

// The copies in a folder ("Backup*" files), by document, then by number: "Backup2 of A.ztr" before
// "Backup10 of A.ztr".
QStringList copiesIn(const QDir& folder)
{
    QStringList copies = namesIn(folder, OwnName::Copy, Entries::Files);
    auto order = [](const QString& name) {
        const CopyName copy = copyName(name);
        return copy.number == 0 ? std::make_pair(name, 0LL) : std::make_pair(copy.base, copy.number);
    };
    std::sort(copies.begin(), copies.end(), [&](const QString& a, const QString& b) { return order(a) < order(b); });
    return copies;
}

bool sameFile(int fd, const QString& path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool lockNow(int fd)
{
    int result = 0;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

// The staged copies in a folder, by the name of the copies they were to become copy 1 of.
QStringList stagedIn(const QDir& folder)
{
    QStringList staged = namesIn(folder, OwnName::Staged, Entries::Files);
    staged.sort();
    return staged;
}

// The temporary files that the writer of a staged copy made, complete or not ("." + the staged copy's
// name + a tag, as ConfigFile names them), by the name of the copies they were to become copy 1 of.
// candidates: names of copies whose temporary file may carry a shortened name.
QList<std::pair<QString, QString>> stagingTempsIn(const QDir& folder, const QSet<QString>& candidates)
{
    const QByteArray dir = QFile::encodeName(folder.absolutePath());
    const long nameMax = ::pathconf(dir.constData(), _PC_NAME_MAX);
    const std::size_t longest = nameMax > 0 ? static_cast<std::size_t>(nameMax) : NAME_MAX;
    auto tempOf = [&](const std::string& entry, const QString& base) {
        return IsSaveTempOf(entry, SaveTempStem(ToPath(kStagingPrefix + base), longest));
    };
    // "." + name + "." + 8 digits + ".km391save." + 8 digits
    static const qsizetype tagLength = 1 + 8 + 11 + 8;
    QList<std::pair<QString, QString>> temps;
    for (const QString& entry : namesIn(folder, OwnName::StagedTemp, Entries::Files)) {
        const std::string bytes = ToPath(entry);
        const QString named = entry.mid(1 + kStagingPrefix.size(), entry.size() - 1 - kStagingPrefix.size() - tagLength);
        if (tempOf(bytes, named)) {
            temps.append({entry, named});
            continue;
        }
        for (const QString& base : candidates)
            if (tempOf(bytes, base)) {
                temps.append({entry, base});
                break;
            }
    }
    return temps;
}

// The number of items a copy holds: a copy cut short holds fewer, or ends without its line break.
std::size_t copyItems()
{
    static const std::size_t items = [] {
        ConfigFileReader file(c3318m200().FileText());
        std::size_t count = 0;
        for (; !file.AtEnd(); ++count)
            file.ReadItem();
        return count;
    }();
    return items;
}

// The lock of a file that a save may be writing.
enum class SaveLock {
    Held,     // a save is writing it right now
    Free,     // a regular file nobody holds
    Unknown,  // it cannot be opened, or is no regular file
};

SaveLock saveLockOf(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return SaveLock::Unknown;
    struct stat info {};
    const SaveLock lock = !lockNow(fd)                                        ? SaveLock::Held
                          : ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? SaveLock::Free
                                                                             : SaveLock::Unknown;
    ::close(fd);
    return lock;
}

// True when the file is a copy written whole: a temporary file that the writer completed, though the end
// came before the writer gave it its name. A file that a save is writing right now (its lock is held) is
// none.
bool wholeCopy(const QString& path)
{
    if (saveLockOf(path) != SaveLock::Free)
        return false;
    try {
        const std::string bytes = ReadWholeFile(nativePath(path));
        if (bytes.size() < CrLf.size() || bytes.compare(bytes.size() - CrLf.size(), CrLf.size(), CrLf) != 0)
            return false;
        ConfigFileReader file(bytes);
        std::size_t count = 0;
        for (; !file.AtEnd(); ++count)
            file.ReadItem();
        return count == copyItems();
    } catch (const std::exception&) {
        return false;  // a text item never closed: cut short
    }
}

// Renames a file over another in one step: the target, when there is one, is replaced, never missing.
bool renameOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// True when nothing is at path.
bool gone(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) != 0 && errno == ENOENT;
}

// All that can be read from an open file, from its start.
QByteArray readFrom(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return bytes;
        bytes.append(buffer, n);
    }
}

// A new file of this process beside the markers: its path, from the folder and a fresh number.
QString freshMarkerPath(const QString& dir, int number)
{
    return dir + QChar('/') + kNewMarkerPrefix + QString::number(QCoreApplication::applicationPid()) + QChar('.') +
           QString::number(number);
}

// "Press.ztr" with number 2 -> "Press (2).ztr".
QString numberedName(const QString& name, int number)
{
    const QString tag = QStringLiteral(" (%1)").arg(number);
    const qsizetype dot = name.lastIndexOf(QChar('.'));
    return dot > 0 ? name.left(dot) + tag + name.mid(dot) : name + tag;
}
} // namespace

// The markers of the backup folder other than this window's own.
struct BackupCopies::MarkerSurvey {
    QStringList ended;         // left by an end: nothing holds their lock
    QSet<QString> endedNames;  // the names the copies of the ended windows carried
    bool anyLive = false;      // a window of another copy of the program is open
    QSet<QString> liveNames;   // the names the copies of open windows carry
};

BackupCopies::MarkerSurvey BackupCopies::surveyMarkers() const
{
    MarkerSurvey survey;
    const QString dir = BackupFolder();
    if (dir.isEmpty())
        return survey;
    const QDir backup(dir);
    const QString own = QFileInfo(m_marker).fileName();
    for (const QString& marker : namesIn(backup, OwnName::Marker, Entries::AllButFolders)) {
        if (!m_marker.isEmpty() && marker == own)
            continue;
        const QString name = backup.filePath(marker);
        const QByteArray path = QFile::encodeName(name);
        // A window that writes a new list replaces its marker: a marker locked here that no longer has its
        // name was replaced after it was opened, and is read again under that name.
        enum class State { Gone, Ended, Live } state = State::Live;
        QByteArray names;
        for (int tries = 0; tries < MarkerReadTries; ++tries) {
            int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (fd < 0 && errno != ENOENT)
                fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (fd < 0) {
                // Gone: its window closed normally. Any other failure cannot be told: its copies are kept.
                state = errno == ENOENT ? State::Gone : State::Ended;
                break;
            }
            const bool locked = lockNow(fd);
            names = readFrom(fd);
            const bool same = !locked || sameFile(fd, name);
            ::close(fd);
            if (same) {
                state = locked ? State::Ended : State::Live;
                break;
            }
        }
        if (state == State::Gone)
            continue;
        if (state == State::Live)
            survey.anyLive = true;
        else
            survey.ended.append(marker);
        for (const QByteArray& line : names.split('\n'))
            if (!line.isEmpty())
                (state == State::Live ? survey.liveNames : survey.endedNames).insert(QFile::decodeName(line));
    }
    return survey;
}

BackupCopies::BackupCopies(QObject* parent, QTimer* timer, std::int16_t* tickCount)
    : QObject(parent), tmrBackup(timer), BackupTickCount(tickCount ? *tickCount : m_ownTickCount)
{
    if (!tmrBackup) {
        tmrBackup = new QTimer(this);
        tmrBackup->setObjectName(QStringLiteral("tmrBackup"));
        tmrBackup->setInterval(Intervals().backupTickMs);
        connect(tmrBackup, &QTimer::timeout, this, &BackupCopies::tmrBackup_Timer);
    }
    m_document = [] { return CurrentDocument.get(); };
}

BackupCopies::~BackupCopies()
{
    closeMarker();  // the marker stays: without WindowClosed this is an end
}

void BackupCopies::setDocumentSource(std::function<const c3318m200*()> source)
{
    m_document = std::move(source);
}

void BackupCopies::setCaptionSource(std::function<std::string()> source)
{
    m_caption = std::move(source);
}

void BackupCopies::ReadBackupSettings()
{
    BackupEnabled = storedInteger("Enabled", 1);
    BackupFiles = storedInteger("Files", 5);
    BackupInterval = storedInteger("Interval", 5);
}

namespace {
// The folder of the program's that a path lies in directly: the backup folder, or one of its kept-copies
// folders (a copy kept after the program ended with its document open); none for any other path.
std::optional<Folder> programFolderOf(const QFileInfo& file)
{
    const QString backupDir = BackupFolder();
    if (backupDir.isEmpty())
        return std::nullopt;
    const QString folder = comparablePath(file.absolutePath());
    const QString backup = comparablePath(backupDir);
    if (folder == backup)
        return Folder::Backup;
    const QFileInfo keptFolder(folder);
    if (keptFolderNumber(keptFolder.fileName()) != 0 && comparablePath(keptFolder.absolutePath()) == backup)
        return Folder::Kept;
    return std::nullopt;
}

// What the file at path is to the program by its name (the kind its folder gives the name); None outside
// the program's folders. The folders are looked at only for a name that can be the program's.
OwnName ownNameAt(const QFileInfo& file, std::optional<Folder>& folder)
{
    // Folder::Backup gives a name the most kinds: a name that is none there is none anywhere.
    if (ownName(file.fileName(), Folder::Backup) == OwnName::None)
        return OwnName::None;
    folder = programFolderOf(file);
    return folder ? ownName(file.fileName(), *folder) : OwnName::None;
}
} // namespace

bool BackupCopies::IsBackupCopyPath(const std::string& path)
{
    if (path.empty())
        return false;
    // Whatever its ending (a document saved as "noext" or "Press.ZTR" has copies of that name): what the purge
    // deletes is a copy, so that an opened one is never purged nor copied, and its Save goes to the documents folder.
    std::optional<Folder> folder;
    return purgedAsCopy(ownNameAt(QFileInfo(FromPath(path)), folder));
}

BackupCopies::TakenName BackupCopies::NameTakenByProgram(const std::string& path)
{
    if (path.empty())
        return TakenName::None;
    std::optional<Folder> folder;
    if (ownNameAt(QFileInfo(FromPath(path)), folder) == OwnName::None)
        return TakenName::None;
    return folder == Folder::Kept ? TakenName::InKeptFolder : TakenName::InBackupFolder;
}

std::string BackupCopies::DocumentName(const std::string& copyPath)
{
    const QString name = QFileInfo(FromPath(copyPath)).fileName();
    const CopyName copy = copyName(name);
    if (copy.number != 0)
        return ToPath(copy.base);
    if (name.startsWith(kStagingPrefix, Qt::CaseSensitive) && name.size() > kStagingPrefix.size())
        return ToPath(name.mid(kStagingPrefix.size()));
    return ToPath(name);
}

std::string BackupCopies::BaseName() const
{
    std::string name;
    if (!CurrentFilePath.empty()) {
        const std::size_t slash = CurrentFilePath.find_last_of('/');
        name = slash == std::string::npos ? CurrentFilePath : CurrentFilePath.substr(slash + 1);
    } else {
        name = UnsavedName(m_caption ? m_caption() : std::string("Untitled"));
    }
    return name;
}

std::string BackupCopies::UnsavedName(const std::string& caption)
{
    // The caption is a text; the name is a path, in the file system's bytes.
    std::string name = ToPath(FromAnsi(caption)) + ".ztr";
    // A caption never names a folder: the copies stay in the backup folder.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

QString BackupCopies::CopyPath(int n, const std::string& baseName)
{
    const QString dir = BackupFolder();
    if (dir.isEmpty())
        return {};
    return dir + QChar('/') + kCopyPrefix + QString::number(n) + QStringLiteral(" of ") + FromPath(baseName);
}

void BackupCopies::Prepare()
{
    ReadBackupSettings();
    BackupTickCount = 0;
    m_holdCopies = false;
    DocsFolder();  // made when missing
    WindowClosed();  // a marker of this object's own earlier preparation is none left behind
    // First of all: while the window deals with the ends it finds (their markers go) and while any box of
    // it is up, another program sees an open window, and an end now is an end like any other. A window
    // that shows a backup copy writes no copies but counts as open all the same.
    markOpen();

    if (IsBackupCopyPath(CurrentFilePath)) {
        BackupFileLoaded = -1;
        tmrBackup->stop();
        std::string text;
        if (BackupEnabled == 1) {
            text = GetText(1180, "You are loading a Backup File.  Backup copies of") + CrLf +
                   GetText(1181, "the last open file will not be purged.") + CrLf + CrLf +
                   GetText(1182, "Auto-Backup will be disabled while the backup file") + CrLf +
                   GetText(1183, "is open.");
            BackupEnabled = 0;  // for this window only; the stored choice stays
        } else {
            text = GetText(1185, "You have loaded a Backup File.  Backup copies of") + CrLf +
                   GetText(1181, "the last open file will not be purged.");
        }
        MsgBox(text, MsgOkOnly | MsgExclamation, GetText(1184, "Backup File Load"));
        return;
    }

    BackupFileLoaded = 0;
    const QString opened = openedPath();
    const MarkerSurvey markers = surveyMarkers();
    const bool kept = !markers.ended.isEmpty() && keepCopiesLeftOpen(opened, markers);
    showKeptBox();
    // While another copy of the program has a window open, its copies and the kept ones are its own.
    if (!kept && !markers.anyLive)
        purgeFolder(opened);
    tmrBackup->setInterval(Intervals().backupFirstMs);
    tmrBackup->start();
}

QString BackupCopies::openedPath() const
{
    // Whatever its name, the document being opened is never moved or deleted.
    return CurrentFilePath.empty() ? QString() : comparablePath(FromPath(CurrentFilePath));
}

void BackupCopies::DocumentSavedAs()
{
    if (BackupFileLoaded != -1 || IsBackupCopyPath(CurrentFilePath))
        return;
    BackupFileLoaded = 0;
    ReadBackupSettings();
    BackupTickCount = 0;
    m_holdCopies = false;
    tmrBackup->setInterval(Intervals().backupFirstMs);
    tmrBackup->start();
}

// Deletes the copies of the backup folder and of its kept-copies folders, the temporary files of copies
// cut short, and each kept-copies folder left empty. Other files stay, and so does a temporary file that
// a save is writing or that holds a whole copy (the newest of a program that ended without its marker).
void BackupCopies::purgeFolder(const QString& openedPath)
{
    const QString dir = BackupFolder();
    if (dir.isEmpty())
        return;
    auto cutShort = [&](const QFileInfo& entry) {
        return saveLockOf(entry.absoluteFilePath()) != SaveLock::Held && !wholeCopy(entry.absoluteFilePath());
    };
    auto purge = [&](const QDir& folder, Folder where) {
        for (const QString& name : entriesIn(folder, Entries::AllButFolders)) {
            const QFileInfo entry(folder.filePath(name));
            const OwnName kind = ownName(entry.fileName(), where);
            if (!purgedAsCopy(kind) && !(kind == OwnName::StagedTemp && cutShort(entry)))
                continue;
            if (!openedPath.isEmpty() && comparablePath(entry.absoluteFilePath()) == openedPath)
                continue;
            QFile::remove(entry.absoluteFilePath());  // one that cannot go is dealt with by the next copy
        }
    };
    const QDir backup(dir);
    purge(backup, Folder::Backup);
    for (const QString& kept : keptFolders(backup)) {
        purge(QDir(backup.filePath(kept)), Folder::Kept);
        backup.rmdir(kept);  // only when nothing else lies there
    }
}

bool BackupCopies::IsOpenMarker(const QString& fileName)
{
    return ownName(fileName, Folder::Backup) == OwnName::Marker;
}

namespace {

// A copy an end left, and the name it takes in the kept-copies folder.
struct KeptMove {
    QString from;
    QString to;
};

QString numberedCopy(long long number, const QString& base)
{
    return kCopyPrefix + QString::number(number) + QStringLiteral(" of ") + base;
}

// What an end left in the backup folder that may move (movable(file name, document name)).
struct LeftFiles {
    // Per document, the files newer than its chain, newest first: the complete temporary file of a staged
    // copy, then the staged copy.
    QHash<QString, QStringList> newer;
    // The numbered copies.
    QStringList copies;
};

LeftFiles surveyLeftFiles(const QDir& backup, const QSet<QString>& endedNames,
                          const std::function<bool(const QString&, const QString&)>& movable)
{
    LeftFiles left;
    const QStringList staged = stagedIn(backup);
    const QStringList copies = copiesIn(backup);
    QSet<QString> known = endedNames;
    for (const QString& name : staged)
        known.insert(name.mid(kStagingPrefix.size()));
    for (const QString& name : copies)
        known.insert(copyName(name).base);
    QList<std::pair<QString, QString>> temps = stagingTempsIn(backup, known);
    std::sort(temps.begin(), temps.end(), [&](const auto& a, const auto& b) {
        return QFileInfo(backup.filePath(a.first)).lastModified() > QFileInfo(backup.filePath(b.first)).lastModified();
    });
    for (const auto& [temp, base] : temps)
        if (movable(temp, base) && wholeCopy(backup.filePath(temp)))
            left.newer[base].append(temp);
    for (const QString& name : staged) {
        const QString base = name.mid(kStagingPrefix.size());
        if (movable(name, base))
            left.newer[base].append(name);
    }
    for (const QString& copy : copies)
        if (movable(copy, copyName(copy).base))
            left.copies.append(copy);
    return left;
}

// The name each file takes in the kept-copies folder: the newer files become copies 1 and up of their
// document, and the document's own copies move up by as many.
QList<KeptMove> planKeptMoves(const LeftFiles& left)
{
    QList<KeptMove> moves;
    for (auto chain = left.newer.cbegin(); chain != left.newer.cend(); ++chain)
        for (qsizetype n = 0; n < chain.value().size(); ++n)
            moves.append({chain.value().at(n), numberedCopy(n + 1, chain.key())});
    for (const QString& copy : left.copies) {
        const CopyName parts = copyName(copy);
        const qsizetype up = parts.number != 0 ? left.newer.value(parts.base).size() : 0;
        moves.append({copy, up ? numberedCopy(parts.number + up, parts.base) : copy});
    }
    return moves;
}

// Moves the files into a new kept-copies folder, numbered after the last one; returns those that could not
// move and are still there. A file already gone was moved by another program keeping the same end just
// now (its box names it); a folder nothing moved into goes again.
QStringList moveIntoKeptFolder(const QDir& backup, const QList<KeptMove>& moves)
{
    QStringList stuck;
    if (moves.isEmpty())
        return stuck;
    // The next number that nothing in the backup folder takes: a file of the user's so named stays.
    const QStringList folders = keptFolders(backup);
    QString folder;
    long long number = folders.isEmpty() ? 1 : keptFolderNumber(folders.back()) + 1;
    for (int tries = 0; tries < BackupCopies::KeptFolderTries && folder.isEmpty(); ++tries, ++number) {
        const QString name = kKeptPrefix + QString::number(number);
        const QFileInfo taken(backup.filePath(name));
        if (taken.exists() || taken.isSymLink())
            continue;
        if (!backup.mkdir(name))
            break;  // the folder cannot be written
        folder = name;
    }
    bool moved = false;
    for (const KeptMove& move : moves) {
        const QString source = backup.filePath(move.from);
        if (!folder.isEmpty() && renameOver(source, backup.filePath(folder + QChar('/') + move.to)))
            moved = true;
        else if (!gone(source))
            stuck.append(move.from);
    }
    if (!moved && !folder.isEmpty())
        backup.rmdir(folder);
    return stuck;
}

// The text of the box that names every kept copy where it lies (those of earlier ends included, and the
// copies that could not move), with the names as they are on disk, in any script; empty when there is none.
QString keptCopiesText(const QDir& backup, const QStringList& stuck, bool copiesHeld)
{
    const QString lineBreak = FromAnsi(CrLf);
    QString list;
    auto name = [&](const QDir& folder, const QStringList& copies) {
        if (copies.isEmpty())
            return;
        list += QDir::toNativeSeparators(folder.absolutePath()) + lineBreak;
        for (const QString& copy : copies)
            list += QStringLiteral("    ") + copy + lineBreak;
        list += lineBreak;
    };
    for (const QString& folder : keptFolders(backup)) {
        const QDir kept(backup.filePath(folder));
        name(kept, copiesIn(kept));
    }
    name(backup, stuck);
    if (list.isEmpty())
        return {};
    // Where the copies are, how to keep their work, and when they go, in the order the user acts; the words
    // hold as well while a kept copy is the document open.
    QString text = FromAnsi("Backup copies were kept because the program ended with a document open:" + CrLf + CrLf) +
                   list +
                   FromAnsi("To keep the work of a copy: close this document, open the copy with File Open" + CrLf +
                            "and save it with Save As under a name outside the backup folder." + CrLf + CrLf +
                            "The copies stay until a document that is not a backup copy is opened after" + CrLf +
                            "this one is closed. Opening a backup copy deletes none.");
    if (copiesHeld)
        text += FromAnsi(CrLf + CrLf + "Auto-Backup will be disabled while this document is open.");
    return text;
}

} // namespace

// Markers left by windows that never closed normally: the copies in the backup folder (but those of
// windows still open, in another copy of the program or this window's own) move into a kept-copies folder
// of their own, where no copy chain (of this document or any other) reaches them, a staged copy, or the
// complete temporary file of one, as copy 1 of its document and the other copies of that document up.
// The box, shown later (showKeptBox), names every kept copy where it now lies, those of earlier ends
// included. They stay until an open that follows a normal close purges the folder. True when copies were
// kept.
bool BackupCopies::keepCopiesLeftOpen(const QString& openedPath, const MarkerSurvey& markers)
{
    const QString dir = BackupFolder();
    if (dir.isEmpty())
        return false;
    const QDir backup(dir);
    const auto movable = [&](const QString& name, const QString& base) {
        return comparablePath(backup.filePath(name)) != openedPath && !markers.liveNames.contains(base) &&
               !m_claims.contains(base);
    };
    const QList<KeptMove> moves = planKeptMoves(surveyLeftFiles(backup, markers.endedNames, movable));
    if (BeforeKeptCopiesMove)
        BeforeKeptCopiesMove();
    const QStringList stuck = moveIntoKeptFolder(backup, moves);
    // A copy that could not move stays where it is, and this window writes no copies that could rename
    // or delete it.
    if (!stuck.isEmpty())
        m_holdCopies = true;
    // The end is dealt with before its box shows: another window's copy while the box is up finds no end
    // left and shows no second box for it.
    for (const QString& marker : markers.ended)
        QFile::remove(backup.filePath(marker));
    m_keptBox = keptCopiesText(backup, stuck, m_holdCopies);
    return !m_keptBox.isEmpty();
}

void BackupCopies::showKeptBox()
{
    if (m_keptBox.isEmpty())
        return;
    const QString text = std::exchange(m_keptBox, QString());
    MsgBoxWithPaths(text, MsgOkOnly | MsgExclamation, KeptTitle);
}

// Writes this window's marker and locks it, or writes it again when it is gone (the folder was removed,
// or an earlier write failed). Nothing depends on it succeeding: the next copy tries again.
void BackupCopies::markOpen()
{
    const QString dir = BackupFolder();
    if (dir.isEmpty())
        return;
    if (m_markerFd >= 0 && sameFile(m_markerFd, m_marker))
        return;
    closeMarker();
    const int number = ++markerNumbers;
    const QString fresh = freshMarkerPath(dir, number);
    const QByteArray freshName = QFile::encodeName(fresh);
    const int fd = lockedList(fresh);
    if (fd < 0)
        return;  // tried again before the next copy
    // Made again, the marker keeps its name; a new one takes the number of its staging name, or when a
    // file of that name is there already, the next number of this process.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QString marker = m_marker.isEmpty() ? dir + QChar('/') + kMarkerPrefix + pid + QChar('.') + QString::number(number)
                                        : m_marker;
    for (int tries = 0; tries < MarkerNameTries; ++tries, marker.clear()) {
        if (marker.isEmpty())
            marker = dir + QChar('/') + kMarkerPrefix + pid + QChar('.') + QString::number(++markerNumbers);
        if (::link(freshName.constData(), QFile::encodeName(marker).constData()) == 0) {
            m_marker = marker;
            m_markerFd = fd;
            break;
        }
        if (errno != EEXIST) {
            // A file system without hard links: the name is this process's own, so a rename does.
            if (!QFileInfo::exists(marker) && !QFileInfo(marker).isSymLink() &&
                ::rename(freshName.constData(), QFile::encodeName(marker).constData()) == 0) {
                m_marker = marker;
                m_markerFd = fd;
            }
            break;
        }
    }
    ::unlink(freshName.constData());
    if (m_markerFd < 0)
        ::close(fd);
}

// The names this window's copies carry, one a line: what another copy of the program leaves alone while
// this window is open. The file is made new (a leftover of this process's own earlier try goes first) and
// locked before anything is written to it.
int BackupCopies::lockedList(const QString& path)
{
    m_locksRefused = false;
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData());
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return -1;
    QByteArray bytes;
    for (const QString& claim : m_claims)
        bytes += QFile::encodeName(claim) + '\n';
    bool whole = lockNow(fd);
    m_locksRefused = !whole;
    for (qsizetype done = 0; whole && done < bytes.size();) {
        const ssize_t written = ::pwrite(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done), done);
        if (written < 0 && errno == EINTR)
            continue;
        whole = written > 0;
        done += whole ? written : 0;
    }
    if (!whole) {
        ::close(fd);
        ::unlink(name.constData());
        return -1;
    }
    return fd;
}

// The marker lists a new name: the whole new list replaces it in one step, locked before it does. False
// when it cannot be written: the old list stays.
bool BackupCopies::writeClaims()
{
    if (m_markerFd < 0)
        return false;
    const QString fresh = freshMarkerPath(QFileInfo(m_marker).absolutePath(), ++markerNumbers);
    const int fd = lockedList(fresh);
    if (fd < 0)
        return false;
    if (!renameOver(fresh, m_marker)) {
        ::close(fd);
        ::unlink(QFile::encodeName(fresh).constData());
        return false;
    }
    ::close(m_markerFd);
    m_markerFd = fd;
    return true;
}

// Lets go of the marker's lock; the file stays, as after an end.
void BackupCopies::closeMarker()
{
    if (m_markerFd >= 0)
        ::close(m_markerFd);
    m_markerFd = -1;
}

void BackupCopies::WindowClosed()
{
    if (m_markerFd >= 0 && sameFile(m_markerFd, m_marker))
        QFile::remove(m_marker);
    closeMarker();
    m_marker.clear();
    m_claims.clear();
    m_chains.clear();
}

QString BackupCopies::chainName()
{
    const QString wanted = FromPath(BaseName());
    const auto known = m_chains.constFind(wanted);
    if (known != m_chains.constEnd())
        return known.value();
    if (m_markerFd < 0)
        return {};  // nothing to list the name in
    // The chain takes a name: an end found since this window opened is dealt with first, as an open deals
    // with it, so the name is never one whose copies an end left.
    const MarkerSurvey markers = surveyMarkers();
    if (!markers.ended.isEmpty())
        keepCopiesLeftOpen(openedPath(), markers);
    QString name = wanted;
    for (int number = 2; markers.liveNames.contains(name) && number < ChainNameNumbers; ++number)
        name = numberedName(wanted, number);
    // The name is the chain's once the marker lists it. Until then it is chosen afresh at every try:
    // another program may take it meanwhile.
    if (!m_claims.contains(name)) {
        m_claims.append(name);
        if (!writeClaims()) {
            m_claims.removeLast();
            return {};
        }
    }
    m_chains.insert(wanted, name);
    return name;
}

void BackupCopies::tmrBackup_Timer()
{
    if (BackupEnabled != 1 || m_holdCopies)
        return;
    tmrBackup->stop();
    ++BackupTickCount;
    QString failure;  // a failure to report
    if (BackupTickCount >= BackupInterval) {
        const CopyResult result = writeCopy(failure);
        if (result == CopyResult::Written)
            m_failureReported = false;
        else if (std::exchange(m_failureReported, true))
            failure.clear();  // reported already
        // A copy that waits for its chain's name is tried again at the next tick, not an interval later.
        BackupTickCount = result == CopyResult::AwaitsName ? static_cast<std::int16_t>(std::max(BackupInterval - 1, 0)) : 0;
        tmrBackup->setInterval(Intervals().backupTickMs);
    }
    tmrBackup->start();
    // The boxes of this tick come once the timer runs again: the copies go on while they stand.
    showKeptBox();
    if (!failure.isEmpty())
        MsgBoxWithPaths(failure, MsgOkOnly | MsgExclamation, FailureTitle);
}

BackupCopies::CopyResult BackupCopies::writeCopy(QString& failure)
{
    const c3318m200* document = m_document ? m_document() : nullptr;
    if (!document)
        return CopyResult::Written;  // nothing to copy
    auto report = [&](const QString& what, bool earlierKept) {
        failure = FromAnsi("The backup copy could not be written." + CrLf) + what;
        if (earlierKept)
            failure += FromAnsi(CrLf + CrLf + "The earlier backup copies are kept.");
        return CopyResult::Failed;
    };
    const QString dir = BackupFolder();
    if (dir.isEmpty())
        return report(FromAnsi("The folder ") + Folders().dataHome + FromAnsi("/KM391/Docs/Backup cannot be created."), false);
    // The folder may have been made again just now: a document with a copy always has its marker.
    markOpen();
    const QString chain = chainName();
    if (m_holdCopies)
        return CopyResult::Written;  // an end's copies could not move out of the way: the box said so
    const std::string base = ToPath(chain.isEmpty() ? FromPath(BaseName()) : chain);
    const QString first = CopyPath(1, base);
    const QString staging = dir + QChar('/') + kStagingPrefix + FromPath(base);
    // Whether any copy of this chain is there to keep the work of before.
    auto earlierKept = [&] {
        for (int n = 1; n <= MaxCopies; ++n)
            if (QFileInfo::exists(CopyPath(n, base)))
                return true;
        return false;
    };
    // No copy before the marker lists its chain: another program would take the same name for its copies,
    // and after an end nothing would tell this window's copies from those of a window closed normally. The
    // marker, or its list of names, could not be written (a full disk, a file system without locks).
    if (chain.isEmpty() || m_markerFd < 0) {
        report(first + FromAnsi(m_locksRefused
                                    ? ": the backup folder cannot lock files, so no copy is written there."
                                    : ": the backup folder is full or not writable, so no copy is written there."),
               !chain.isEmpty() && earlierKept());
        return CopyResult::AwaitsName;
    }
    QFile::remove(staging);  // a leftover of an interrupted copy
    try {
        document->WriteFile(nativePath(staging), CurrentVersionLine.empty() ? std::string(VersionLine)
                                                                           : CurrentVersionLine);
    } catch (const std::exception& error) {
        QFile::remove(staging);
        return report(first + FromAnsi(std::string(": ") + error.what()), earlierKept());
    }

    // Room for the new copy: copies above the number kept go, the rest move up by one, each renamed over
    // the next in one step, and the staged copy over copy 1. At no moment is a copy half there, and the
    // newest is always copy 1 or the staged copy, which the next open after an end keeps as the newest.
    const int files = std::clamp<int>(BackupFiles, 1, MaxCopies);
    auto fail = [&](const QString& path, const char* what) {
        QFile::remove(staging);
        return report(path + FromAnsi(std::string(": ") + what), earlierKept());
    };
    for (int n = MaxCopies; n > files; --n) {
        const QString copy = CopyPath(n, base);
        if (QFileInfo::exists(copy) && !QFile::remove(copy))
            return fail(copy, "cannot be deleted.");
    }
    for (int n = files - 1; n >= 1; --n) {
        const QString copy = CopyPath(n, base);
        if (QFileInfo::exists(copy) && !renameOver(copy, CopyPath(n + 1, base)))
            return fail(copy, "cannot be renamed.");
    }
    if (!renameOver(staging, first))
        return fail(first, "cannot be written.");
    return CopyResult::Written;
}

} // namespace km391
