/*
 * Answers folder and resource lookups from one layout shared by the whole process, built on first
 * need or installed by a caller. The lookups read it through Folders() on each call and keep no
 * paths of their own, so a newly installed layout counts from the next call. The document folders
 * are created when asked for, while the settings folder is only named.
 */
#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace km391 {
namespace {
std::optional<FolderLayout>& installed()
{
    static std::optional<FolderLayout> layout;
    return layout;
}

QString ensureFolder(const QString& path)
{
    if (path.isEmpty())
        return {};
    return QDir().mkpath(path) ? QDir::cleanPath(path) : QString();
}
} // namespace

FolderLayout StandardFolders()
{
    FolderLayout f;
    f.programFile = QCoreApplication::applicationFilePath();
    const QString exeDir = QCoreApplication::applicationDirPath();
    f.resourceDirs << exeDir + QStringLiteral("/resources") << exeDir
                   << QDir::cleanPath(exeDir + QStringLiteral("/../share/km391"));
    for (const QString& share : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        f.resourceDirs << share + QStringLiteral("/km391");
    // A build tree keeps the executable one level below the source tree's resources.
    f.resourceDirs << QDir::cleanPath(exeDir + QStringLiteral("/../resources"));
    f.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    f.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    f.runtimeDir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Qt may report no runtime location, so the temporary folder stands in.
    if (f.runtimeDir.isEmpty())
        f.runtimeDir = QDir::tempPath();
    // Keeps the first of equal entries, so the search order stays as built.
    f.resourceDirs.removeDuplicates();
    return f;
}

const FolderLayout& Folders()
{
    // Building the standard layout needs a living QCoreApplication, which supplies the
    // executable's path. The returned reference must not be kept across ResetFolders, which
    // destroys the layout.
    if (!installed())
        installed() = StandardFolders();
    return *installed();
}

void SetFolders(const FolderLayout& layout)
{
    installed() = layout;
}

void ResetFolders()
{
    installed().reset();
}

QString ProgramFolder()
{
    return QFileInfo(Folders().programFile).absolutePath();
}

QString FindResource(const QString& relativePath)
{
    for (const QString& dir : Folders().resourceDirs) {
        const QFileInfo candidate(QDir(dir).filePath(relativePath));
        if (candidate.isFile() && candidate.isReadable())
            return candidate.absoluteFilePath();
    }
    return {};
}

QString DocsFolder()
{
    return ensureFolder(Folders().dataHome + QStringLiteral("/KM391/Docs"));
}

QString BackupFolder()
{
    const QString docs = DocsFolder();
    // Without the empty check, a failed Docs folder would turn this into "/Backup" at the file
    // system's root.
    return docs.isEmpty() ? QString() : ensureFolder(docs + QStringLiteral("/Backup"));
}

QString SettingsFolder()
{
    return Folders().configHome + QStringLiteral("/KM391");
}

} // namespace km391
