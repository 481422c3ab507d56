#pragma once
// The file commands of the main window: New, Open, a recent file, the file named on the command line
// and Close. Each way in creates one configuration document (CurrentDocument) and one document
// window (CurrentDocWindow) and puts the menus into the state "open".
#include <string>

namespace km391 {

class frm3318m200;

// What the Send and Receive dialogs ask of the document window (the main window sets it up).
void InstallTransferDocumentHooks();

// True while a document window is open (loaded and not yet unloaded).
bool DocumentOpen();
// The one commit of the commands: the field being edited in the open document window stores the value typed
// so far, the user staying in it. True when there is none or the value was stored; false when the field
// refused it (its box came and the user is back in the field): the command then does nothing. A close
// commits in the document window's own close (once), not here.
bool CommitActiveField();

void FileNew();
void FileOpen();
// index: the recent item (1-5); path: the full path it holds.
void OpenRecentFile(int index, const std::string& path);
void OpenCommandLineFile(const std::string& fullPath);
// Closes the document window after its close prompt. True when no document is open afterwards.
bool FileClose();
// Closes the document window as File > Close does, the field being edited committed first (a refused value
// keeps it open); fromCloseBox (the main window's close button) stores an accepted value as typed and drops a
// refused one, without a box. False when the window stays open.
bool CloseDocument(bool fromCloseBox);

// Creates the document window of CurrentDocument, hidden, and runs its load; it becomes
// CurrentDocWindow and the previous window goes. For every creator (also Receive). Failures of the
// load reach the caller and leave no window.
frm3318m200* CreateDocumentWindow();

// The version tag of a file's first item.
struct VersionTag {
    std::string dataFileVersion;  // "2.01" from "3318M-200_v2.01"; "1.00" without a "v"
    std::string versionLine;      // the item with this program's version in place of the file's
};
VersionTag SplitVersionTag(const std::string& firstItem);
// False when the file was written by a newer program (a higher major, or the same major and a higher
// minor; the revision takes no part). RuntimeError 13 when the version is not made of numbers.
bool DataFileVersionReadable(const std::string& dataFileVersion);
// The text of the "Update Required" box for a refused version.
std::string UpdateRequiredText(const std::string& dataFileVersion);

} // namespace km391
