#pragma once
// Saving the open document: the Save and Save As commands and the routines that offer to save before
// the document leaves the program's hands (before a send, before the ladder monitor starts, and in
// the document window's close prompt).
//
// Every routine writes CurrentDocument through c3318m200::WriteFile, which replaces the file only
// when the new one is complete. CurrentFilePath, the window caption and the dialog's folder change
// only after a write succeeded: a failed or cancelled save leaves them as they were.
#include "widgets/DocumentFiles.h"
#include "widgets/WaitCursor.h"

#include <QString>

#include <string>

namespace km391 {

enum class SaveResult { Saved, Cancelled, Failed };

// The Save dialog (asking before it replaces a file) and the write. UseCurrentName: the dialog starts
// with CurrentFilePath; otherwise empty in the "Docs" folder. The caption is left to the caller.
SaveResult SaveFileWithDialog(bool UseCurrentName);
// Offers to save a document that differs from its file, whose file has gone, or that was never
// saved (before a send and before the ladder monitor starts).
void SaveIfChanged();

// The menu commands. Save writes in place when the document has a file that was not opened
// read-only, else it goes through the Save dialog as Save As does.
SaveResult FileSave();
SaveResult FileSaveAs();

// The folder where a file made from the open document (the PDF of its report) is first offered: the folder of
// its file; the documents folder for a document never saved, for an opened backup copy (its folder is the
// program's) and for a file whose folder cannot be reached now.
std::string DocumentFolder();
// The open document's file name, without a folder, as Save offers it: the name of its file; for an opened backup
// copy the name of the document it was made of ("one.ztr" for "Backup1 of one.ztr"). A document never saved, whose
// Save dialog starts empty, has the name it shows and its backup copies carry ("Untitled1.ztr").
std::string DocumentFileName();
// DocumentFileName with extension (".pdf") in place of its own: the name a file made from the open document (the
// PDF of its report) is first offered under.
std::string DocumentFileNameWith(const std::string& extension);

// Every save that writes the file the document opened or last saved (Save in place, Save As or a prompted save
// onto the same file) reads it again first (NoteFileAsOnDisk, document/DocumentOnDisk.h), and when another program
// (another copy of this one, on a computer sharing the folder) changed it since, a box asks whether to write over
// that work (Yes) or leave the file and the document as they are (No: the save counts as cancelled, so a close
// keeps the window open and the user can save under another name). A file that is gone or cannot be read is
// written as before. The title of that box:
inline constexpr const char* FileChangedTitle = "File Changed";

// A name the program keeps for itself in the backup folder or a kept-copies folder (its copies, their staged
// and temporary files, the markers of open windows, BackupCopies::NameTakenByProgram): a file saved there
// would be deleted or moved away with the copies, so nothing is written and a box says why, ending with
// notDone ("The document was not saved"). True when path is refused so. Every save of a file the user names
// reads it: the Save dialogs through the platform's SaveRefused (the main window installs it), as the user
// takes the name and before the question whether to replace the file; the Save in place here.
bool RefusedAsProgramsName(const std::string& path, const std::string& notDone);


} // namespace km391
