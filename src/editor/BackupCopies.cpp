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

#include <algorithm>
#include <cmath>
#include <exception>

namespace km391 {
namespace {
const QString kCopyPrefix = QStringLiteral("Backup");
// A new copy is written under this name first; it does not match "Backup*".
const QString kStagingPrefix = QStringLiteral(".Backup-new of ");
// The marker of an open document: this prefix, the process id, a dot and a number.
const QString kMarkerPrefix = QStringLiteral(".Open document ");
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

// The copies in a folder ("Backup*" files), by document, then by number: "Backup2 of A.ztr" before
// "Backup10 of A.ztr".
QStringList copiesIn(const QDir& folder)
{
    QStringList copies = folder.entryList({kCopyPrefix + QChar('*')}, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    auto order = [](const QString& name) {
        qsizetype end = kCopyPrefix.size();
        while (end < name.size() && name.at(end).isDigit())
            ++end;
        return std::make_pair(name.mid(end), name.mid(kCopyPrefix.size(), end - kCopyPrefix.size()).toLongLong());
    };
    std::sort(copies.begin(), copies.end(), [&](const QString& a, const QString& b) { return order(a) < order(b); });
    return copies;
}
} // namespace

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

BackupCopies::~BackupCopies() = default;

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

    if (IsBackupCopyPath(CurrentFilePath)) {
        BackupFileLoaded = -1;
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
        tmrBackup->stop();
        return;
    }

    BackupFileLoaded = 0;
    // Whatever its name, the document being opened is never moved or deleted.
    const QString opened = CurrentFilePath.empty() ? QString() : comparablePath(FromPath(CurrentFilePath));
    if (!keepCopiesLeftOpen(opened))
        purgeFolder(opened);
    markOpen();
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

// Markers left by windows that never closed normally: the copies in the backup folder move into a
// kept-copies folder of their own, where no copy chain (of this document or any other) reaches them, and
// the box names every kept copy where it now lies, those of earlier ends included. They stay until an
// open that follows a normal close purges the folder. True when copies were kept.
bool BackupCopies::keepCopiesLeftOpen(const QString& openedPath)
{
    WindowClosed();  // a marker of this object's own earlier preparation is none left behind
    const QString dir = BackupFolder();
    if (dir.isEmpty())
        return false;
    QDir backup(dir);
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::CaseSensitive;
    const QStringList markers = backup.entryList({kMarkerPrefix + QChar('*')}, files);
    if (markers.isEmpty())
        return false;

    QStringList folders = keptFolders(backup);
    QStringList loose = copiesIn(backup);
    loose.removeIf([&](const QString& copy) { return comparablePath(backup.filePath(copy)) == openedPath; });
    QStringList stuck;  // copies that could not move
    if (!loose.isEmpty()) {
        const long long number = folders.isEmpty() ? 1 : keptFolderNumber(folders.back()) + 1;
        const QString folder = kKeptPrefix + QString::number(number);
        if (backup.mkdir(folder))
            folders.append(folder);
        for (const QString& copy : loose) {
            if (!backup.rename(copy, folder + QChar('/') + copy))
                stuck.append(copy);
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
    for (const QString& marker : markers)
        QFile::remove(backup.filePath(marker));
    return !list.empty();
}

// Writes this window's marker, or writes it again when it is gone (the folder was removed, or an earlier
// write failed). Nothing depends on it succeeding: the next copy tries again.
void BackupCopies::markOpen()
{
    const QString dir = BackupFolder();
    if (dir.isEmpty())
        return;
    if (m_marker.isEmpty()) {
        static int windows = 0;
        m_marker = dir + QChar('/') + kMarkerPrefix + QString::number(QCoreApplication::applicationPid()) +
                   QChar('.') + QString::number(++windows);
    }
    if (QFileInfo::exists(m_marker))
        return;
    try {
        ReplaceFileContents(ToPath(m_marker), {});
    } catch (const RuntimeError&) {
        // Tried again before the next copy.
    }
}

void BackupCopies::WindowClosed()
{
    if (m_marker.isEmpty())
        return;
    QFile::remove(m_marker);
    m_marker.clear();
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
    const std::string base = BaseName();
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

    // Room for the new copy: copies from the last one kept upwards go, the rest move up by one.
    const int files = std::clamp<int>(BackupFiles, 1, MaxCopies);
    auto fail = [&](const QString& path, const char* what) {
        QFile::remove(staging);
        failure = ToAnsi(path) + ": " + what;
        return false;
    };
    for (int n = MaxCopies; n >= files; --n) {
        const QString copy = CopyPath(n, base);
        if (QFileInfo::exists(copy) && !QFile::remove(copy))
            return fail(copy, "cannot be deleted.");
    }
    for (int n = files - 1; n >= 1; --n) {
        const QString copy = CopyPath(n, base);
        if (QFileInfo::exists(copy) && !QFile::rename(copy, CopyPath(n + 1, base)))
            return fail(copy, "cannot be renamed.");
    }
    if (!QFile::rename(staging, first))
        return fail(first, "cannot be written.");
    return true;
}

} // namespace km391
