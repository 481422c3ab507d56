#include "document/ConfigFile.h"

#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "document/c3318m200.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace km391 {

namespace {

constexpr int ErrDiskFull = 61;

bool FolderExists(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return true;
    struct stat st {};
    return ::stat(slash == 0 ? "/" : path.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

[[noreturn]] void ThrowReadError(int err, const std::string& path)
{
    if (err == ENOENT && !FolderExists(path))
        err = ENOTDIR;
    switch (err) {
    case ENOENT: throw RuntimeError(ErrFileNotFound);
    case ENOTDIR: throw RuntimeError(ErrPathNotFound);
    case EACCES:
    case EPERM: throw RuntimeError(ErrPermissionDenied);
    case ENAMETOOLONG: throw RuntimeError(ErrBadFileName);
    default: throw RuntimeError(ErrPathFileAccess);
    }
}

[[noreturn]] void ThrowWriteError(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR: throw RuntimeError(ErrPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: throw RuntimeError(ErrPermissionDenied);
    case ENOSPC:
    case EDQUOT:
    case EFBIG: throw RuntimeError(ErrDiskFull, "Disk full");
    case ENAMETOOLONG: throw RuntimeError(ErrBadFileName);
    default: throw RuntimeError(ErrPathFileAccess);
    }
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : m_fd(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = other.release();
        }
        return *this;
    }
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Temporary files of a save sit beside the target and are named
//     "." + the target's name + "." + 8 hex digits of a hash of that name + ".km391save." + 8 hex digits,
// with the target's name shortened where needed so that the whole name is no longer than the folder
// allows for any name. Files named so by a save that never finished (the program was ended meanwhile)
// are removed by the next save of the same target. A save keeps its temporary file locked (flock)
// while it exists, so a file that can be locked belongs to no save that is still running.
constexpr std::string_view TempMark = ".km391save.";
constexpr std::size_t TempUniqueDigits = 8;

std::string Hex8(std::uint32_t value)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i, value >>= 4)
        out[static_cast<std::size_t>(i)] = digits[value & 0xF];
    return out;
}

std::uint32_t NameHash(std::string_view name)
{
    std::uint32_t h = 2166136261u; // FNV-1a
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Digits as the temporary files' names write them: 0-9 and a-f.
bool LowerHexDigits(std::string_view digits)
{
    for (const char c : digits)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace

std::string SaveTempStem(std::string_view name, std::size_t nameMax)
{
    const std::size_t fixed = 1 + 1 + 8 + TempMark.size() + TempUniqueDigits;
    std::size_t keep = nameMax > fixed ? std::min(name.size(), nameMax - fixed) : 0;
    // Never cut a UTF-8 character in two.
    if (keep < name.size())
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;
    return "." + std::string(name.substr(0, keep)) + "." + Hex8(NameHash(name)) + std::string(TempMark);
}

bool IsSaveTempOf(std::string_view entry, std::string_view stem)
{
    return entry.size() == stem.size() + TempUniqueDigits && entry.substr(0, stem.size()) == stem &&
           LowerHexDigits(entry.substr(stem.size()));
}

bool IsSaveTemp(std::string_view entry)
{
    // "." + a name (perhaps shortened, perhaps empty) + "." + 8 hex digits + the mark + 8 hex digits
    const std::size_t tail = 1 + 8 + TempMark.size() + TempUniqueDigits;
    if (entry.size() < 1 + tail || entry.front() != '.')
        return false;
    const std::string_view end = entry.substr(entry.size() - tail);
    return end.front() == '.' && LowerHexDigits(end.substr(1, 8)) && end.substr(9, TempMark.size()) == TempMark &&
           LowerHexDigits(end.substr(9 + TempMark.size()));
}

namespace {

struct TempFile {
    Descriptor file{-1};
    Descriptor lock{-1}; // a second handle on the file that holds its lock until the save ends
    std::string name;    // inside the folder
};

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Creates a new temporary file in the folder and locks it. A file removed by another save's clean-up
// between its creation and its lock is given up for another name.
TempFile CreateTempFile(int dir, const std::string& stem)
{
    static std::atomic<std::uint32_t> counter{0};
    const auto clock = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::uint32_t unique = NameHash(std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                                              std::to_string(clock));
        TempFile temp;
        temp.name = stem + Hex8(unique);
        temp.file = Descriptor(::openat(dir, temp.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (temp.file.get() < 0) {
            if (errno == EEXIST)
                continue;
            ThrowWriteError(errno);
        }
        temp.lock = Descriptor(::dup(temp.file.get()));
        int locked = -1;
        if (temp.lock.get() >= 0)
            while ((locked = ::flock(temp.lock.get(), LOCK_EX)) != 0 && errno == EINTR) {
            }
        if (locked != 0) {
            const int err = errno;
            ::unlinkat(dir, temp.name.c_str(), 0);
            ThrowWriteError(err);
        }
        struct stat mine {};
        struct stat named {};
        if (::fstat(temp.file.get(), &mine) == 0 &&
            ::fstatat(dir, temp.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(mine, named))
            return temp;
    }
    throw RuntimeError(ErrPathFileAccess);
}

// Gives up on a temporary file: closes and removes it, then reports the failure.
[[noreturn]] void Abandon(TempFile& temp, int dir, int err)
{
    if (temp.file.get() >= 0)
        ::close(temp.file.release());
    ::unlinkat(dir, temp.name.c_str(), 0);
    ThrowWriteError(err);
}

// Removes the temporary files of earlier saves of the same target that were never finished. Nothing
// here makes a save fail: a folder that cannot be listed, or a file that cannot be opened, is left.
void RemoveAbandonedTemps(int dir, const std::string& stem)
{
    const int listingFd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listingFd < 0)
        return;
    DIR* listing = ::fdopendir(listingFd);
    if (listing == nullptr) {
        ::close(listingFd);
        return;
    }
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(listing))
        if (IsSaveTempOf(entry->d_name, stem))
            found.emplace_back(entry->d_name);
    ::closedir(listing);

    for (const std::string& name : found) {
        Descriptor file(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        struct stat named {};
        if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
            continue;
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue; // a save is writing it right now
        if (::fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named))
            ::unlinkat(dir, name.c_str(), 0);
    }
}

// Without this, a write past the process's file-size limit (ulimit -f) ends the program with SIGXFSZ
// and every unsaved change is lost; ignored, the write fails with EFBIG and is reported. A handler that
// the program installed itself is left alone.
void IgnoreFileSizeSignal()
{
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        (current.sa_flags & SA_SIGINFO) == 0) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, nullptr);
    }
}

} // namespace

std::string ReadWholeFile(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        throw RuntimeError(ErrBadFileName);
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        ThrowReadError(errno, path);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        ThrowReadError(errno, path);
    if (!S_ISREG(st.st_mode))
        throw RuntimeError(ErrPathFileAccess);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowReadError(errno, path);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

void ReplaceFileContents(const std::string& path, std::string_view bytes)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        throw RuntimeError(ErrBadFileName);
    IgnoreFileSizeSignal();

    // A link is followed, so the file it points at is the one replaced.
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) != nullptr)
            target = resolved;
    }
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode))
            throw RuntimeError(ErrPathFileAccess);
        // A file marked read-only is not replaced, whoever asks.
        if ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            throw RuntimeError(ErrPermissionDenied);
    }

    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty())
        throw RuntimeError(ErrBadFileName);

    // The temporary file is created, cleaned up and renamed through a handle on its folder, which
    // stays valid when the folder is moved or renamed meanwhile.
    Descriptor dir(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        ThrowWriteError(errno);
    const long nameMax = ::fpathconf(dir.get(), _PC_NAME_MAX);
    const std::string stem = SaveTempStem(name, nameMax > 0 ? static_cast<std::size_t>(nameMax) : NAME_MAX);
    RemoveAbandonedTemps(dir.get(), stem);

    TempFile temp = CreateTempFile(dir.get(), stem);
    if (exists)
        ::fchmod(temp.file.get(), st.st_mode & 07777);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(temp.file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Abandon(temp, dir.get(), errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(temp.file.get()) != 0 && errno != EINVAL)
        Abandon(temp, dir.get(), errno);
    if (::close(temp.file.release()) != 0)
        Abandon(temp, dir.get(), errno);
    // The target is named by its path: a folder moved away meanwhile makes the save fail rather than
    // write somewhere the user did not ask for.
    if (::renameat(dir.get(), temp.name.c_str(), AT_FDCWD, target.c_str()) != 0)
        Abandon(temp, dir.get(), errno);
    // Make the new name durable as well.
    Descriptor listing(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listing.get() >= 0)
        ::fsync(listing.get());
}

ConfigFileReader::ConfigFileReader(std::string bytes) : m_bytes(std::move(bytes))
{
    if (m_bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        m_pos = 3;
}

std::string ConfigFileReader::ReadItem()
{
    return ReadItem(std::string::npos);
}

std::string ConfigFileReader::ReadItem(std::size_t maxLength)
{
    const std::size_t n = m_bytes.size();
    std::size_t p = m_pos;
    while (p < n && IsBlank(m_bytes[p]))
        ++p;
    if (p >= n) {
        m_pos = n;
        throw RuntimeError(ErrInputPastEnd);
    }
    std::string item;
    if (m_bytes[p] == '"') {
        const std::size_t close = m_bytes.find('"', p + 1);
        if (close == std::string::npos) {
            m_pos = n;
            throw RuntimeError(ErrInputPastEnd);
        }
        if (close - p - 1 > maxLength) {
            m_pos = n;
            throw RuntimeError(ErrOverflow);
        }
        item.assign(m_bytes, p + 1, close - p - 1);
        p = close + 1;
        // Pass over the rest of the line, up to and including a comma or the line end.
        while (p < n && m_bytes[p] != ',' && m_bytes[p] != '\r' && m_bytes[p] != '\n')
            ++p;
    } else {
        std::size_t e = p;
        while (e < n && m_bytes[e] != ',' && m_bytes[e] != '\r' && m_bytes[e] != '\n')
            ++e;
        std::size_t last = e;
        while (last > p && IsBlank(m_bytes[last - 1]))
            --last;
        if (last - p > maxLength) {
            m_pos = n;
            throw RuntimeError(ErrOverflow);
        }
        item.assign(m_bytes, p, last - p);
        p = e;
    }
    if (p < n) {
        if (m_bytes[p] == '\r' && p + 1 < n && m_bytes[p + 1] == '\n')
            p += 2;
        else
            ++p;
    }
    m_pos = p;
    return item;
}

std::uint8_t ConfigFileReader::ReadByteItem()
{
    return c3318m200::ToByte(ReadItem());
}

bool ConfigFileReader::AtEnd() const
{
    std::size_t p = m_pos;
    while (p < m_bytes.size() && IsBlank(m_bytes[p]))
        ++p;
    return p >= m_bytes.size();
}

} // namespace km391
