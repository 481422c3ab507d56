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
    // Save: what does not happen when the name chosen is refused (SaveRefused), the end of the refusal's box.
    std::string notDone = "The file was not saved";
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
    // Puts each name the user chooses to SaveNameRefused(name, request) as the user takes it, before anything
    // else (before the question whether to replace a file): a refused name (its box shown) leaves the dialog open
    // with that name, for the user to change, so that the dialog is never left for a name that cannot or will not
    // be written.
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
// The Save dialog. A path it returns is never one SaveRefused refuses: should the installed dialogs hand back
// such a name, its refusal's box comes and the dialog is shown again at that folder with that name.
FileDialogResult ShowSave(const FileDialogRequest& request);

// A file written at path would lie under a name the program keeps for its own files (its backup copies),
// which it deletes in time: the save is refused, its box shown, and true returned. notDone says what did not
// happen ("The report was not printed"). Every Save dialog asks it of the name chosen before it takes it; the
// main window sets the rule as it starts, and without one nothing is refused.
using SaveRefusal = std::function<bool(const std::string& path, const std::string& notDone)>;
void SetSaveRefusal(SaveRefusal refusal);
bool SaveRefused(const std::string& path, const std::string& notDone);

// The check every Save dialog makes of a name as the user takes it. A name in a folder that does not exist
// (nothing can be written there) brings a box titled as the dialog: the path, "Path does not exist." and "Check
// the path and try again."; a name SaveRefused refuses brings its own box. True when the name is refused.
bool SaveNameRefused(const std::string& path, const FileDialogRequest& request);

// "Desc (*.ztr)|*.ztr|All Files (*.*)|*.*" as Qt name filters: "Desc (*.ztr)", "All Files (*.*)".
std::string QtNameFilters(const std::string& filter);

} // namespace km391
