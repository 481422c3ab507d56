#pragma once
// Where the document's file is: the filter of the file dialogs, the caption of a file, the "Docs"
// folder, the check that a file is still where the document says (the close prompt and the save
// before a send ask it), and what the document last read or wrote there.
#include <QString>

#include <string>

namespace km391 {

class c3318m200;

// Filter of every Open and Save dialog of the configuration files.
inline constexpr const char* ConfigFileFilter = "KM391 Configuration Program (*.ztr)|*.ztr|All Files (*.*)|*.*";

// Caption of the document window of a file: "(" path ")", the path shortened (ShortenPath) when it
// has more than 60 characters.
QString FileCaption(const std::string& path);
// The "Docs" folder beside the program (the user's data folder), without a trailing separator.
std::string DocsPath();

// Results of CheckFileLocation.
inline constexpr const char* LocationFileExists = "FileExists";
inline constexpr const char* LocationFileNotFound = "FileNotFound";
inline constexpr const char* LocationSaveAs = "SaveAs";
inline constexpr const char* LocationCancelSave = "CancelSave";
// Whether the document's file is still where Path says. A missing file asks "File Deleted" (Yes:
// "FileNotFound", No: "CancelSave"); a folder that cannot be reached asks "File Not Found", offering
// the "Docs" folder (Yes: "SaveAs", No: "CancelSave").
std::string CheckFileLocation(const std::string& Path);

// The open document's file as the program last read it (an open) or wrote it (a save). Another program (another
// copy of this one, on a computer sharing the folder) may save into the file after that: the close prompt asks
// about the document's own changes only, and every save asks before it writes over that work ("File Changed",
// app/Saving).
void NoteFileAsOnDisk(const std::string& path, std::string bytes);
// A new document window knows nothing of any file yet: what an earlier document read or wrote is none of its own.
void ForgetFileAsOnDisk();
// The bytes last read or written at path (or at the same file reached by another path), nullptr when none are
// known.
const std::string* FileAsLastSeen(const std::string& path);
// Whether document differs from its file at path, the question of the close prompt and of the save before a send:
// compared with what the document opened or last saved there, so that another program's save since changes
// nothing of the answer; with the file on disk when nothing of it is known. A file of an older layout counts as
// changed (c3318m200::CheckFile). Errors: those of reading the file on disk.
bool DocumentDiffersFromItsFile(const c3318m200& document, const std::string& path);

} // namespace km391
