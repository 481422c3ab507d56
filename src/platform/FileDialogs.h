#pragma once
// The Open and Save dialogs, with the flags of the common file dialog the file commands rely on.
#include <functional>
#include <memory>
#include <string>

namespace km391 {

enum FileDialogFlag : int {
    OfnReadOnly = 0x1,          // in: the read-only box starts ticked; out: the user ticked it
    OfnOverwritePrompt = 0x2,   // Save: ask before replacing an existing file
    OfnHideReadOnly = 0x4,      // Open: no read-only box
    OfnPathMustExist = 0x800,
    OfnFileMustExist = 0x1000,  // Open: only existing files can be chosen
};

struct FileDialogRequest {
    std::string title;
    // Pairs of description and pattern joined by "|":
    // "KM391 Configuration Program (*.ztr)|*.ztr|All Files (*.*)|*.*"
    std::string filter;
    int filterIndex = 1;  // 1-based pair that starts selected
    std::string initialFolder;
    std::string fileName;
    std::string defaultExtension;  // without the dot, added to a typed name that has none
    int flags = 0;
};

struct FileDialogResult {
    bool cancelled = true;
    std::string path;  // full path of the chosen file
    int flags = 0;     // the request's flags, with OfnReadOnly set when the box was ticked
    int filterIndex = 1;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual FileDialogResult open(const FileDialogRequest& request) = 0;
    virtual FileDialogResult save(const FileDialogRequest& request) = 0;
};

// QFileDialog (Qt's own dialog, so the read-only box can sit in it), owned by the active window.
class QtFileDialogs : public FileDialogs {
public:
    FileDialogResult open(const FileDialogRequest& request) override;
    FileDialogResult save(const FileDialogRequest& request) override;
};

// Installs the dialogs ShowOpen/ShowSave use; nullptr restores the real ones.
void SetFileDialogs(std::shared_ptr<FileDialogs> dialogs);
FileDialogResult ShowOpen(const FileDialogRequest& request);
FileDialogResult ShowSave(const FileDialogRequest& request);

// A file written at path would lie under a name the program keeps for its own files (its backup copies),
// which it deletes in time: the save is refused, its box shown, and true returned. notDone says what did not
// happen ("The report was not printed"). Every save of a file the user names asks it; the main window sets
// the rule as it starts, and without one nothing is refused.
using SaveRefusal = std::function<bool(const std::string& path, const std::string& notDone)>;
void SetSaveRefusal(SaveRefusal refusal);
bool SaveRefused(const std::string& path, const std::string& notDone);

// "Desc (*.ztr)|*.ztr|All Files (*.*)|*.*" as Qt name filters: "Desc (*.ztr)", "All Files (*.*)".
std::string QtNameFilters(const std::string& filter);

} // namespace km391
