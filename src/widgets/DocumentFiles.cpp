#include "widgets/DocumentFiles.h"

#include "base/MlString.h"
#include "base/Strings.h"
#include "base/Zintar.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "platform/PathRoutines.h"
#include "platform/ProgramFolders.h"
#include "widgets/Globals.h"

#include <QDir>
#include <QFileInfo>

namespace km391 {

namespace {
constexpr int kLongestCaptionPath = 60;
} // namespace

QString FileCaption(const std::string& path)
{
    // Counted and cut in characters of the file system's name, not in its bytes.
    std::u32string shown = FromPath(path).toStdU32String();
    if (shown.size() > static_cast<std::size_t>(kLongestCaptionPath))
        shown = ShortenPath(shown);
    return QStringLiteral("(") + QString::fromStdU32String(shown) + QStringLiteral(")");
}

std::string DocsPath()
{
    QString docs = DocsFolder();
    if (docs.isEmpty())
        docs = Folders().dataHome + QStringLiteral("/KM391/Docs");
    return ToPath(QDir::cleanPath(docs));
}

std::string CheckFileLocation(const std::string& Path)
{
    const std::string name = GetNamePart(Path);
    std::string folder = GetFolderPart(Path);
    if (folder.empty() && !Path.empty() && Path.front() == PathSeparator)
        folder = std::string(1, PathSeparator);
    const QFileInfo folderInfo(FromPath(folder.empty() ? std::string(".") : folder));

    // A folder that is gone or cannot be searched (a removed medium, a share that is not mounted):
    // offer the "Docs" folder instead.
    if (!folderInfo.isDir() || !folderInfo.isExecutable()) {
        const QString text = FromAnsi(GetText(1608, "File Is Not Accessible:") + CrLf + "  ") + FromPath(CurrentFilePath) +
                             FromAnsi(CrLf + CrLf + GetText(1609, "Click Yes to Save File As:") + CrLf + "  ") +
                             FromPath(DocsPath() + PathSeparator + name) +
                             FromAnsi(CrLf + CrLf + GetText(1610, "Click No to Continue Without Saving."));
        return MsgBoxWithPaths(text, MsgYesNo, GetText(1611, "File Not Found")) == MsgResult::Yes ? LocationSaveAs
                                                                                                 : LocationCancelSave;
    }

    const QFileInfo file(FromPath(Path));
    const std::string found = file.isFile() ? ToPath(file.fileName()) : std::string();
    if (!found.empty() && EqualsNoCase(found, name))
        return LocationFileExists;
    return MsgBox(GetText(1606, "The current file has been deleted from its location.  Save File?"), MsgYesNo,
                  GetText(1607, "File Deleted")) == MsgResult::Yes
               ? LocationFileNotFound
               : LocationCancelSave;
}

} // namespace km391
