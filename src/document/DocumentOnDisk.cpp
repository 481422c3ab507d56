#include "document/DocumentOnDisk.h"

#include "document/ConfigFile.h"
#include "document/c3318m200.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace km391 {
namespace {

// The document's file as it was last read or written here.
struct FileOnDisk {
    std::string path;
    std::string bytes;
};
FileOnDisk& fileAsOnDisk()
{
    static FileOnDisk file;
    return file;
}

// The same file: the same path, or one that leads to it through a link. Paths are the file system's own bytes.
bool sameFile(const std::string& one, const std::string& other)
{
    if (one == other)
        return true;
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(std::filesystem::path(one), error);
    if (error)
        return false;
    const std::filesystem::path otherReal = std::filesystem::canonical(std::filesystem::path(other), error);
    return !error && real == otherReal;
}

} // namespace

void NoteFileAsOnDisk(const std::string& path, std::string bytes)
{
    fileAsOnDisk() = {path, std::move(bytes)};
}

void ForgetFileAsOnDisk()
{
    fileAsOnDisk() = {};
}

const std::string* FileAsLastSeen(const std::string& path)
{
    const FileOnDisk& known = fileAsOnDisk();
    if (known.path.empty() || path.empty() || !sameFile(known.path, path))
        return nullptr;
    return &known.bytes;
}

bool DocumentDiffersFromItsFile(const c3318m200& document, const std::string& path)
{
    if (const std::string* known = FileAsLastSeen(path)) {
        ConfigFileReader file(*known);
        return document.CheckFile(file);
    }
    return document.CheckFile(path);
}

} // namespace km391
