#pragma once
// Where the program finds its resources and keeps its writable files.
//
// Resources (Icons, the help file) are looked up beside the executable, then in the installed share
// folder. Writable folders (Docs, Docs/Backup) live in the user's data folder. Settings files live in
// the user's config folder and the single-instance lock in the runtime folder. Tests replace the
// whole layout with SetFolders so that nothing touches the real home folder.
#include <QString>
#include <QStringList>

namespace km391 {

struct FolderLayout {
    QString programFile;       // absolute path of the running program
    QStringList resourceDirs;  // searched in this order
    QString dataHome;          // the user's data folder (XDG data home); ours is dataHome/KM391
    QString configHome;        // the user's config folder; settings files are configHome/KM391/<app>.ini
    QString runtimeDir;        // the user's runtime folder, for the single-instance lock
};

// The layout of this run: the one SetFolders installed, else the standard one.
const FolderLayout& Folders();
void SetFolders(const FolderLayout& layout);
void ResetFolders();  // back to the standard layout
FolderLayout StandardFolders();

// The folder that holds the program file, without a trailing separator.
QString ProgramFolder();
// Full path of a resource (e.g. "Icons/KM391 Image.jpg"); empty when it is not installed.
QString FindResource(const QString& relativePath);
// The user's writable document folders, created on demand; empty when they cannot be created.
QString DocsFolder();
QString BackupFolder();
// Folder of the settings files.
QString SettingsFolder();

} // namespace km391
