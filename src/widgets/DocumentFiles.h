#pragma once
// Where the document's file is: the filter of the file dialogs, the caption of a file, the "Docs"
// folder, and the check that a file is still where the document says (the close prompt and the save
// before a send ask it). What the document last read or wrote there is document/DocumentOnDisk.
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

} // namespace km391
