#pragma once
// Registers *.ztr files with the desktop: a MIME type and a .desktop entry in the user's data folder,
// so that opening a configuration file starts this program with the file as its one argument.
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace km391 {

// Runs a helper program with an argument list (never through a shell); returns its exit code,
// or -1 when it could not be started.
using ToolRunner = std::function<int(const QString& program, const QStringList& arguments)>;
// Runs the tool through the installed runner, else QProcess (30 s at most).
int RunTool(const QString& program, const QStringList& arguments);
void SetToolRunner(ToolRunner runner);  // empty: QProcess again

struct FileTypeRegistration {
    QString dataHome;     // the user's data folder (the files go to applications/, mime/, icons/)
    QString programPath;  // absolute path of the program to start
    QImage icon;          // the program's icon; written as icons/hicolor/128x128/apps/km391.png
    ToolRunner runTool;   // empty: RunTool (and so the runner SetToolRunner installed)
    // Finds a helper on the PATH; empty result: not installed. Empty function: QStandardPaths.
    std::function<QString(const QString& name)> findTool;
};

inline constexpr const char* ZtrMimeType = "application/x-km391-configuration";
inline constexpr const char* DesktopFileName = "km391.desktop";

// The Exec line's value: the program path quoted and escaped as the desktop entry rules ask, then " %f".
QString DesktopExecValue(const QString& programPath);
QString DesktopEntryText(const QString& programPath);
QString MimePackageText();

// Writes the entry, the MIME package and the icon, then runs update-mime-database and
// update-desktop-database where they are installed (their failure does not undo the files).
// True only when the entry and the MIME package were both written.
bool RegisterFileType(const FileTypeRegistration& registration);

} // namespace km391
