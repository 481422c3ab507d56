/*
 * Builds the MIME package and the desktop entry as plain texts, writes them with an optional icon
 * below the user's data folder, and then lets the desktop's own tools index them. RegisterFileType
 * drives this: it checks its input before touching the disk, writes the files, and runs the tools
 * last because they read what was written. A runner in the registration goes before the
 * process-wide one that SetToolRunner stores, and RunTool falls back to QProcess when neither is
 * set.
 */
#include "platform/FileAssociation.h"

#include "base/RuntimeError.h"
#include "document/ConfigFile.h"
#include "platform/Ansi.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <string_view>

namespace km391 {
namespace {
// Replaces the file with content as every file of the program is written (a failure leaves the old
// one); its folders are made as needed. False when it could not be written.
bool writeFile(const QString& path, const QByteArray& content)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    try {
        ReplaceFileContents(ToPath(path), std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null image cannot be saved, so it ends as an empty array, which RegisterFileType takes as
    // "no icon".
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

bool hasControlCharacter(const QString& s)
{
    // A line feed in the program path would end the Exec line early and start a line of its own in
    // the entry.
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}
} // namespace

namespace {
ToolRunner& installedRunner()
{
    // Made on the first call, so a runner can be set at any time, even before main.
    static ToolRunner runner;
    return runner;
}
} // namespace

void SetToolRunner(ToolRunner runner)
{
    installedRunner() = std::move(runner);
}

int RunTool(const QString& program, const QStringList& arguments)
{
    if (installedRunner())
        return installedRunner()(program, arguments);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // Every wait blocks the caller. A tool that does not start, runs too long or crashes gives -1,
    // as distinct from its own exit code.
    if (!process.waitForStarted(5000))
        return -1;
    if (!process.waitForFinished(30000)) {
        process.kill();
        // Gives the killed process a moment to end before the QProcess is destroyed.
        process.waitForFinished(1000);
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString DesktopExecValue(const QString& programPath)
{
    // Inside the quotes, ", `, $ and \ take a backslash; % is doubled so that it is no field code.
    QString quoted;
    // For example, /opt/a$b/5% becomes "/opt/a\$b/5%%" %f, quotes included.
    for (const QChar c : programPath) {
        if (c == QChar('"') || c == QChar('`') || c == QChar('$') || c == QChar('\\'))
            quoted.append(QChar('\\'));
        if (c == QChar('%'))
            quoted.append(QChar('%'));
        quoted.append(c);
    }
    return QStringLiteral("\"") + quoted + QStringLiteral("\" %f");
}

QString DesktopEntryText(const QString& programPath)
{
    // The value of a key is itself a string whose backslashes are escaped once more.
    QString exec = DesktopExecValue(programPath);
    // This must follow the quoting, since a reader undoes the two in reverse: $ in the path is \$
    // after quoting and \\$ in the file, and one backslash ends as four.
    exec.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Version=1.0\n");
    text += QStringLiteral("Name=KM391\n");
    text += QStringLiteral("GenericName=Controller Configuration\n");
    text += QStringLiteral("Comment=The KM391 Configuration Program\n");
    text += QStringLiteral("Exec=") + exec + QStringLiteral("\n");
    text += QStringLiteral("Icon=km391\n");
    text += QStringLiteral("Terminal=false\n");
    // The same constant names the type in the MIME package; the two must agree for the entry to be
    // offered for these files.
    text += QStringLiteral("MimeType=") + QString::fromLatin1(ZtrMimeType) + QStringLiteral(";\n");
    text += QStringLiteral("Categories=Utility;Engineering;\n");
    return text;
}

QString MimePackageText()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>KM391 configuration file</comment>\n"
                          "    <icon name=\"km391\"/>\n"
                          "    <glob pattern=\"*.ztr\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(QString::fromLatin1(ZtrMimeType));
}

bool RegisterFileType(const FileTypeRegistration& registration)
{
    // An empty data folder would make QDir mean the current one, and a relative program path would
    // depend on where the desktop starts it.
    if (registration.dataHome.isEmpty() || registration.programPath.isEmpty() ||
        hasControlCharacter(registration.programPath) || !QFileInfo(registration.programPath).isAbsolute())
        return false;
    const QDir data(registration.dataHome);
    const QString mimeDir = data.filePath(QStringLiteral("mime"));
    const QString appsDir = data.filePath(QStringLiteral("applications"));

    // Both results are kept apart so that the second file is tried even when the first fails.
    const bool mimeWritten = writeFile(mimeDir + QStringLiteral("/packages/km391.xml"), MimePackageText().toUtf8());
    const bool entryWritten = writeFile(appsDir + QChar('/') + QString::fromLatin1(DesktopFileName),
                                        DesktopEntryText(registration.programPath).toUtf8());
    // The icon is optional: its failure does not count. It is written unscaled, so the caller
    // supplies it at 128x128.
    if (const QByteArray icon = pngOf(registration.icon); !icon.isEmpty())
        writeFile(data.filePath(QStringLiteral("icons/hicolor/128x128/apps/km391.png")), icon);
    if (!mimeWritten || !entryWritten)
        return false;

    const auto find = registration.findTool ? registration.findTool
                                            : [](const QString& name) { return QStandardPaths::findExecutable(name); };
    const ToolRunner run = registration.runTool ? registration.runTool : ToolRunner(&RunTool);
    const QString updateMime = find(QStringLiteral("update-mime-database"));
    // The tool takes the mime folder itself and looks for packages below it.
    if (!updateMime.isEmpty())
        run(updateMime, {mimeDir});
    const QString updateDesktop = find(QStringLiteral("update-desktop-database"));
    if (!updateDesktop.isEmpty())
        run(updateDesktop, {appsDir});
    return true;
}

} // namespace km391
