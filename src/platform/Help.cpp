/*
 * Finds the help file and hands its path to a replaceable viewer held in one shared pointer; a
 * failure at either step ends in a message box.
 */
#include "platform/Help.h"

#include "base/Strings.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolders.h"

#include <QDesktopServices>
#include <QUrl>

namespace km391 {
namespace {
std::shared_ptr<HelpViewer>& installedViewer()
{
    static std::shared_ptr<HelpViewer> viewer;
    return viewer;
}

HelpViewer& viewer()
{
    // The pointer is null before first use and after SetHelpViewer(nullptr); either way the
    // desktop's viewer is made here, so callers can use the reference unchecked. It holds until
    // another viewer is installed.
    if (!installedViewer())
        installedViewer() = std::make_shared<DesktopHelpViewer>();
    return *installedViewer();
}
} // namespace

bool DesktopHelpViewer::openFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void SetHelpViewer(std::shared_ptr<HelpViewer> v)
{
    installedViewer() = std::move(v);
}

QString HelpFilePath()
{
    return FindResource(QString::fromLatin1(HelpFileName));
}

void ShowHelpContents()
{
    const QString path = HelpFilePath();
    // An empty path stops here, so the viewer is asked only for a file that was found.
    if (path.isEmpty()) {
        MsgBox(std::string("The help file ") + HelpFileName +
                   " is not installed." + CrLf + CrLf +
                   "It is looked for beside the program and in its share folder.",
               MsgOkOnly | MsgExclamation, "KM391 Help");
        return;
    }
    // The path stays a QString right into the box; only the fixed text goes through FromAnsi.
    if (!viewer().openFile(path))
        MsgBoxWithPaths(FromAnsi("The help file could not be shown:" + CrLf) + path +
                            FromAnsi(CrLf + CrLf + "No program is set up to show HTML files."),
                        MsgOkOnly | MsgExclamation, "KM391 Help");
}

void ShowHelpOnHelp()
{
    MsgBox("The KM391 help opens in your web browser." + CrLf + CrLf +
           "Use the browser's contents links, its Find command (Ctrl+F) and its Back button to move through "
           "the topics.",
           MsgOkOnly | MsgInformation, "How to Use Help");
}

} // namespace km391
