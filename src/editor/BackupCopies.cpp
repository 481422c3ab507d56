#include "editor/BackupCopies.h"

#include "base/MlString.h"
#include "base/Numbers.h"
#include "base/RuntimeError.h"
#include "base/Version.h"
#include "document/ConfigFile.h"
#include "document/c3318m200.h"
#include "editor/frm3318m200.h"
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
constexpr const char* CrLf = "\r\n";
const QString kCopyPrefix = QStringLiteral("Backup");
// A new copy is written under this name first; it does not match "Backup*".
const QString kStagingPrefix = QStringLiteral(".Backup-new of ");
// The marker of an open document: this prefix, the process id, a dot and a number.
const QString kMarkerPrefix = QStringLiteral(".Open document ");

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

// The path with links and "." resolved where it exists, else cleaned.
QString comparablePath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString comparableFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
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
    return comparableFolder(file.absolutePath()) == comparableFolder(backupDir);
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
    if (!keepCopiesLeftOpen()) {
        const QString keep = CurrentFilePath.empty() ? QString() : comparablePath(FromPath(CurrentFilePath));
        purgeFolder(keep);
    }
    markOpen();
    tmrBackup->setInterval(Intervals().backupFirstMs);
    tmrBackup->start();
}

void BackupCopies::purgeFolder(const QString& keepPath)
{
    const QString dir = BackupFolder();
    if (dir.isEmpty())
        return;
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (!name.startsWith(kCopyPrefix, Qt::CaseSensitive) && !name.startsWith(kStagingPrefix, Qt::CaseSensitive))
            continue;
        // Whatever its name, the document being opened is never deleted.
        if (!keepPath.isEmpty() && comparablePath(entry.absoluteFilePath()) == keepPath)
            continue;
        QFile::remove(entry.absoluteFilePath());  // one that cannot go is dealt with by the next copy
    }
}

bool BackupCopies::IsOpenMarker(const QString& fileName)
{
    return fileName.startsWith(kMarkerPrefix, Qt::CaseSensitive);
}

// Markers left by windows that never closed normally: their copies are kept this once, and the box
// names every copy in the folder (the folder holds only the copies of the documents opened since the
// last purge). True when copies were kept.
bool BackupCopies::keepCopiesLeftOpen()
{
    WindowClosed();  // a marker of this object's own earlier preparation is none left behind
    const QString dir = BackupFolder();
    if (dir.isEmpty())
        return false;
    const QDir folder(dir);
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::CaseSensitive;
    const QStringList markers = folder.entryList({kMarkerPrefix + QChar('*')}, files);
    if (markers.isEmpty())
        return false;
    QStringList copies = folder.entryList({kCopyPrefix + QChar('*')}, files);
    // By document, then by number: "Backup2 of A.ztr" before "Backup10 of A.ztr".
    auto order = [](const QString& name) {
        qsizetype end = kCopyPrefix.size();
        while (end < name.size() && name.at(end).isDigit())
            ++end;
        return std::make_pair(name.mid(end), name.mid(kCopyPrefix.size(), end - kCopyPrefix.size()).toLongLong());
    };
    std::sort(copies.begin(), copies.end(), [&](const QString& a, const QString& b) { return order(a) < order(b); });
    if (!copies.isEmpty()) {
        std::string text = "The program ended while a document was open. The backup copies in the folder" +
                           std::string(CrLf) + ToAnsi(dir) + CrLf + "were kept:" + CrLf + CrLf;
        for (const QString& copy : copies)
            text += ToAnsi(copy) + CrLf;
        text += std::string(CrLf) + "Open one with File Open to get its work back. Opening any other document" +
                CrLf + "after this one deletes them.";
        MsgBox(text, MsgOkOnly | MsgExclamation, KeptTitle);
    }
    for (const QString& marker : markers)
        QFile::remove(folder.filePath(marker));
    return !copies.isEmpty();
}

// Writes this window's marker. Nothing depends on it succeeding.
void BackupCopies::markOpen()
{
    const QString dir = BackupFolder();
    if (dir.isEmpty())
        return;
    static int windows = 0;
    const QString marker = dir + QChar('/') + kMarkerPrefix + QString::number(QCoreApplication::applicationPid()) +
                           QChar('.') + QString::number(++windows);
    try {
        ReplaceFileContents(ToPath(marker), {});
        m_marker = marker;
    } catch (const RuntimeError&) {
        // No marker: after a crash this document's copies would be purged, as they always were.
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
    if (BackupEnabled != 1)
        return;
    tmrBackup->stop();
    ++BackupTickCount;
    if (BackupTickCount >= BackupInterval) {
        std::string failure;
        if (writeCopy(failure)) {
            m_failureReported = false;
        } else if (!m_failureReported) {
            m_failureReported = true;
            MsgBox("The backup copy could not be written." + std::string(CrLf) + failure + CrLf + CrLf +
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
    const std::string base = BaseName();
    const QString staging = dir + QChar('/') + kStagingPrefix + FromPath(base);
    QFile::remove(staging);  // a leftover of an interrupted copy
    try {
        document->WriteFile(nativePath(staging), CurrentVersionLine.empty() ? std::string(VersionLine)
                                                                           : CurrentVersionLine);
    } catch (const std::exception& error) {
        QFile::remove(staging);
        failure = ToAnsi(staging) + ": " + error.what();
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
    const QString first = CopyPath(1, base);
    if (!QFile::rename(staging, first))
        return fail(first, "cannot be written.");
    return true;
}

namespace {
BackupCopies& copiesOf(frm3318m200& window)
{
    auto* copies = window.findChild<BackupCopies*>(QString(), Qt::FindDirectChildrenOnly);
    if (!copies) {
        copies = new BackupCopies(&window, window.tmrBackup, &window.BackupTickCount);
        copies->setDocumentSource([&window] { return &window.document(); });
        copies->setCaptionSource([&window] { return window.Caption(); });
    }
    return *copies;
}
} // namespace

void PrepareBackupCopies(frm3318m200& window)
{
    copiesOf(window).Prepare();
}

void BackupTimerTick(frm3318m200& window)
{
    copiesOf(window).tmrBackup_Timer();
}

void BackupWindowClosed(frm3318m200& window)
{
    copiesOf(window).WindowClosed();
}

} // namespace km391
