#pragma once
// Saving the open document: the Save and Save As commands and the routines that offer to save before
// the document leaves the program's hands (before a send, before the ladder monitor starts, and in
// the document window's close prompt).
//
// Every routine writes CurrentDocument through c3318m200::WriteFile, which replaces the file only
// when the new one is complete. CurrentFilePath, the window caption and the dialog's folder change
// only after a write succeeded: a failed or cancelled save leaves them as they were.
#include <QString>

#include <string>

namespace km391 {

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

// The hourglass over the whole program while it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace km391
