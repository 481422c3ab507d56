#include "editor/BackupCopies.h"

#include "base/MlString.h"
#include "base/Numbers.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "base/Version.h"
#include "document/ConfigFile.h"
#include "document/c3318m200.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolders.h"
#include "platform/Settings.h"
#include "platform/Timing.h"
#include "widgets/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace km391 {
namespace {
const QString kCopyPrefix = QStringLiteral("Backup");
// A new copy is written under this name first; it does not match "Backup*".
const QString kStagingPrefix = QStringLiteral(".Backup-new of ");
// The marker of an open document: this prefix, the process id, a dot and a number. It is made under the
// second prefix, locked, and only then given its name, so no marker is ever seen unlocked while its
// window is open.
const QString kMarkerPrefix = QStringLiteral(".Open document ");
const QString kNewMarkerPrefix = QStringLiteral(".Opening document ");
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

// The number of a kept-copies folder's name ("Kept 12" -> 12), 0 for any other name.
long long keptFolderNumber(const QString& name)
{
    if (!name.startsWith(kKeptPrefix, Qt::CaseSensitive))
        return 0;
    const QString digits = name.mid(kKeptPrefix.size());
    if (digits.isEmpty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c >= QChar('0') && c <= QChar('9');
        }))
        return 0;
    return digits.toLongLong();
}

// The kept-copies folders of the backup folder dir, oldest first.
QStringList keptFolders(const QDir& dir)
{
    QStringList folders = dir.entryList({kKeptPrefix + QChar('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::CaseSensitive);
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
    while (end < name.size() && end - kCopyPrefix.size() < 9 && name.at(end) >= QChar('0') && name.at(end) <= QChar('9'))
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
    QStringList copies = folder.entryList({kCopyPrefix + QChar('*')}, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    auto order = [](const QString& name) {
        const CopyName copy = copyName(name);
        return copy.number == 0 ? std::make_pair(name, 0LL) : std::make_pair(copy.base, copy.number);
    };
    std::sort(copies.begin(), copies.end(), [&](const QString& a, const QString& b) { return order(a) < order(b); });
    return copies;
}

// The staged copies in a folder, by the name of the copies they were to become copy 1 of.
QStringList stagedIn(const QDir& folder)
{
    QStringList staged = folder.entryList({kStagingPrefix + QChar('*')}, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    staged.sort();
    return staged;
}

// Renames a file over another in one step: the target, when there is one, is replaced, never missing.
bool renameOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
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
    QStringList ended;     // left by an end: nothing holds their lock
    bool anyLive = false;  // a window of another copy of the program is open
    QSet<QString> liveNames;  // the names the copies of open windows carry
};

BackupCopies::MarkerSurvey BackupCopies::surveyMarkers() const
{
    MarkerSurvey survey;
    const QString dir = BackupFolder();
    if (dir.isEmpty())
        return survey;
    const QDir backup(dir);
    const QString own = QFileInfo(m_marker).fileName();
    for (const QString& marker :
         backup.entryList({kMarkerPrefix + QChar('*')}, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive)) {
        if (!m_marker.isEmpty() && marker == own)
            continue;
        const QByteArray path = QFile::encodeName(backup.filePath(marker));
        int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0 && errno != ENOENT)
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            if (errno != ENOENT)
                survey.ended.append(marker);  // cannot be told: its copies are kept
            continue;
        }
        if (lockNow(fd)) {
            survey.ended.append(marker);
        } else {
            survey.anyLive = true;
            QFile file;
            if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
                for (const QByteArray& line : file.readAll().split('\n'))
                    if (!line.isEmpty())
                        survey.liveNames.insert(QFile::decodeName(line));
            }
        }
        ::close(fd);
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

bool BackupCopies::IsBackupCopyPath(const std::string& path)
{
    if (path.empty())
        return false;
    const QFileInfo file(FromPath(path));
    if (!file.fileName().startsWith(kCopyPrefix, Qt::CaseSensitive))
        return false;
    // The extension in any case: a copy opened as "….ZTR" is still a copy and must not be purged.
    if (!file.fileName().endsWith(QStringLiteral(".ztr"), Qt::CaseInsensitive))
        return false;
    const QString backupDir = BackupFolder();
    if (backupDir.isEmpty())
        return false;
    const QString folder = comparablePath(file.absolutePath());
    const QString backup = comparablePath(backupDir);
    if (folder == backup)
        return true;
    // A copy kept after the program ended with its document open.
    const QFileInfo keptFolder(folder);
    return keptFolderNumber(keptFolder.fileName()) != 0 && comparablePath(keptFolder.absolutePath()) == backup;
}

std::string BackupCopies::BaseName() const
{
    std::string name;
    if (!CurrentFilePath.empty()) {
        const std::size_t slash = CurrentFilePath.find_last_of('/');
        name = slash == std::string::npos ? CurrentFilePath : CurrentFilePath.substr(slash + 1);
    } else {
        // The caption is a text; the name is a path, in the file system's bytes.
        name = ToPath(FromAnsi(m_caption ? m_caption() : std::string("Untitled"))) + ".ztr";
        // A caption never names a folder: the copies stay in the backup folder.
        std::replace(name.begin(), name.end(), '/', '_');
    }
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

    if (IsBackupCopyPath(CurrentFilePath)) {
        BackupFileLoaded = -1;
        tmrBackup->stop();
        // It writes no copies, but an end while it is open, its box up included, is an end like any other.
        markOpen();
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
    // Whatever its name, the document being opened is never moved or deleted.
    const QString opened = CurrentFilePath.empty() ? QString() : comparablePath(FromPath(CurrentFilePath));
    const MarkerSurvey markers = surveyMarkers();
    const bool kept = !markers.ended.isEmpty() && keepCopiesLeftOpen(opened, markers);
    // While another copy of the program has a window open, its copies and the kept ones are its own.
    if (!kept && !markers.anyLive)
        purgeFolder(opened);
    markOpen();
    tmrBackup->setInterval(Intervals().backupFirstMs);
    tmrBackup->start();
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

// Deletes the copies of the backup folder and of its kept-copies folders, and each kept-copies folder
// left empty. Other files stay.
void BackupCopies::purgeFolder(const QString& openedPath)
{
    const QString dir = BackupFolder();
    if (dir.isEmpty())
        return;
    auto purge = [&](const QDir& folder) {
        const QFileInfoList entries =
            folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            const QString name = entry.fileName();
            if (!name.startsWith(kCopyPrefix, Qt::CaseSensitive) && !name.startsWith(kStagingPrefix, Qt::CaseSensitive))
                continue;
            if (!openedPath.isEmpty() && comparablePath(entry.absoluteFilePath()) == openedPath)
                continue;
            QFile::remove(entry.absoluteFilePath());  // one that cannot go is dealt with by the next copy
        }
    };
    const QDir backup(dir);
    purge(backup);
    for (const QString& kept : keptFolders(backup)) {
        purge(QDir(backup.filePath(kept)));
        backup.rmdir(kept);  // only when nothing else lies there
    }
}

bool BackupCopies::IsOpenMarker(const QString& fileName)
{
    return fileName.startsWith(kMarkerPrefix, Qt::CaseSensitive);
}

// Markers left by windows that never closed normally: the copies in the backup folder (but those of
// windows still open in another copy of the program) move into a kept-copies folder of their own, where
// no copy chain (of this document or any other) reaches them, a staged copy as copy 1 of its document
// and the other copies of that document one number up. The box names every kept copy where it now lies,
// those of earlier ends included. They stay until an open that follows a normal close purges the
// folder. True when copies were kept.
bool BackupCopies::keepCopiesLeftOpen(const QString& openedPath, const MarkerSurvey& markers)
{
    const QString dir = BackupFolder();
    if (dir.isEmpty())
        return false;
    QDir backup(dir);
    auto movable = [&](const QString& name, const QString& base) {
        return comparablePath(backup.filePath(name)) != openedPath && !markers.liveNames.contains(base);
    };
    // Each file to move, with the name it takes in the kept-copies folder.
    QList<std::pair<QString, QString>> moves;
    QSet<QString> stagedBases;
    for (const QString& staged : stagedIn(backup)) {
        const QString base = staged.mid(kStagingPrefix.size());
        if (movable(staged, base)) {
            stagedBases.insert(base);
            moves.append({staged, kCopyPrefix + QStringLiteral("1 of ") + base});
        }
    }
    for (const QString& copy : copiesIn(backup)) {
        const CopyName parts = copyName(copy);
        if (!movable(copy, parts.base))
            continue;
        const bool up = parts.number != 0 && stagedBases.contains(parts.base);
        moves.append({copy, up ? kCopyPrefix + QString::number(parts.number + 1) + QStringLiteral(" of ") + parts.base
                               : copy});
    }

    if (BeforeKeptCopiesMove)
        BeforeKeptCopiesMove();
    QStringList folders = keptFolders(backup);
    QStringList stuck;  // copies that could not move
    if (!moves.isEmpty()) {
        // The next number that nothing in the backup folder takes: a file of the user's so named stays.
        QString folder;
        long long number = folders.isEmpty() ? 1 : keptFolderNumber(folders.back()) + 1;
        for (int tries = 0; tries < 1000 && folder.isEmpty(); ++tries, ++number) {
            const QString name = kKeptPrefix + QString::number(number);
            const QFileInfo taken(backup.filePath(name));
            if (taken.exists() || taken.isSymLink())
                continue;
            if (!backup.mkdir(name))
                break;  // the folder cannot be written
            folder = name;
            folders.append(folder);
        }
        for (const auto& [from, to] : moves) {
            if (folder.isEmpty() || !backup.rename(from, folder + QChar('/') + to))
                stuck.append(from);
        }
    }
    // A copy that could not move stays where it is, and this window writes no copies that could rename
    // or delete it.
    m_holdCopies = !stuck.isEmpty();

    std::string list;
    auto name = [&](const QDir& folder, const QStringList& copies) {
        if (copies.isEmpty())
            return;
        list += ToAnsi(QDir::toNativeSeparators(folder.absolutePath())) + CrLf;
        for (const QString& copy : copies)
            list += "    " + ToAnsi(copy) + CrLf;
        list += CrLf;
    };
    for (const QString& folder : folders) {
        const QDir kept(backup.filePath(folder));
        name(kept, copiesIn(kept));
    }
    name(backup, stuck);
    if (!list.empty()) {
        std::string text = "The program ended while a document was open. Its backup copies were kept:" +
                           CrLf + CrLf + list +
                           "Open one with File Open to get its work back. Opening any other document" + CrLf +
                           "after this one deletes them.";
        if (m_holdCopies)
            text += CrLf + CrLf + "Auto-Backup will be disabled while this document is open.";
        MsgBox(text, MsgOkOnly | MsgExclamation, KeptTitle);
    }
    for (const QString& marker : markers.ended)
        QFile::remove(backup.filePath(marker));
    return !list.empty();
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
    static int windows = 0;
    const int number = ++windows;
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString fresh = dir + QChar('/') + kNewMarkerPrefix + pid + QChar('.') + QString::number(number);
    const QByteArray freshName = QFile::encodeName(fresh);
    ::unlink(freshName.constData());  // a leftover of this process's own earlier try
    const int fd = ::open(freshName.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return;  // tried again before the next copy
    if (!lockNow(fd)) {
        ::close(fd);
        ::unlink(freshName.constData());
        return;
    }
    // Made again, the marker keeps its name; a new one takes the number of its staging name, or when a
    // file of that name is there already, the next number of this process.
    QString marker = m_marker.isEmpty() ? dir + QChar('/') + kMarkerPrefix + pid + QChar('.') + QString::number(number)
                                        : m_marker;
    for (int tries = 0; tries < 100; ++tries, marker.clear()) {
        if (marker.isEmpty())
            marker = dir + QChar('/') + kMarkerPrefix + pid + QChar('.') + QString::number(++windows);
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
    if (m_markerFd < 0) {
        ::close(fd);
        return;
    }
    writeClaims();
}

// The names this window's copies carry, one a line, in the marker: what another copy of the program
// leaves alone while this window is open.
void BackupCopies::writeClaims()
{
    if (m_markerFd < 0)
        return;
    QByteArray bytes;
    for (const QString& name : m_claims)
        bytes += QFile::encodeName(name) + '\n';
    if (::ftruncate(m_markerFd, 0) != 0)
        return;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(m_markerFd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done), done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        done += written;
    }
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
    const QSet<QString> taken = surveyMarkers().liveNames;
    QString name = wanted;
    for (int number = 2; taken.contains(name) && number < 1000; ++number)
        name = numberedName(wanted, number);
    m_chains.insert(wanted, name);
    if (!m_claims.contains(name)) {
        m_claims.append(name);
        writeClaims();
    }
    return name;
}

void BackupCopies::tmrBackup_Timer()
{
    if (BackupEnabled != 1 || m_holdCopies)
        return;
    tmrBackup->stop();
    ++BackupTickCount;
    if (BackupTickCount >= BackupInterval) {
        std::string failure;
        if (writeCopy(failure)) {
            m_failureReported = false;
        } else if (!m_failureReported) {
            m_failureReported = true;
            MsgBox("The backup copy could not be written." + CrLf + failure + CrLf + CrLf +
                       "The earlier backup copies are kept.",
                   MsgOkOnly | MsgExclamation, FailureTitle);
        }
        BackupTickCount = 0;
        tmrBackup->setInterval(Intervals().backupTickMs);
    }
    tmrBackup->start();
}

bool BackupCopies::writeCopy(std::string& failure)
{
    const c3318m200* document = m_document ? m_document() : nullptr;
    if (!document)
        return true;  // nothing to copy
    const QString dir = BackupFolder();
    if (dir.isEmpty()) {
        failure = "The folder " + ToAnsi(Folders().dataHome) + "/KM391/Docs/Backup cannot be created.";
        return false;
    }
    // The folder may have been made again just now: a document with a copy always has its marker.
    markOpen();
    const std::string base = ToPath(chainName());
    const QString first = CopyPath(1, base);
    const QString staging = dir + QChar('/') + kStagingPrefix + FromPath(base);
    QFile::remove(staging);  // a leftover of an interrupted copy
    try {
        document->WriteFile(nativePath(staging), CurrentVersionLine.empty() ? std::string(VersionLine)
                                                                           : CurrentVersionLine);
    } catch (const std::exception& error) {
        QFile::remove(staging);
        failure = ToAnsi(first) + ": " + error.what();
        return false;
    }

    // Room for the new copy: copies above the number kept go, the rest move up by one, each renamed over
    // the next in one step, and the staged copy over copy 1. At no moment is a copy half there, and the
    // newest is always copy 1 or the staged copy, which the next open after an end keeps as the newest.
    const int files = std::clamp<int>(BackupFiles, 1, MaxCopies);
    auto fail = [&](const QString& path, const char* what) {
        QFile::remove(staging);
        failure = ToAnsi(path) + ": " + what;
        return false;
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
    return true;
}

} // namespace km391
