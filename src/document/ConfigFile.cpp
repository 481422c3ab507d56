#include "document/ConfigFile.h"

#include "base/RuntimeError.h"
#include "document/c3318m200.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Gives up on a new file: closes and removes it, then reports the failure.
[[noreturn]] void Abandon(Descriptor& file, const std::string& temp, int err)
{
    ::close(file.release());
    ::unlink(temp.c_str());
    ThrowWriteError(err);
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

    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = (slash == std::string::npos ? std::string() : folder) + "." + name + ".saving-" +
               std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            ThrowWriteError(errno);
    }
    if (fd < 0)
        throw RuntimeError(ErrPathFileAccess);

    Descriptor file(fd);
    if (exists)
        ::fchmod(file.get(), st.st_mode & 07777);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Abandon(file, temp, errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(file.get()) != 0 && errno != EINVAL)
        Abandon(file, temp, errno);
    if (::close(file.release()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        ThrowWriteError(err);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        ThrowWriteError(err);
    }
    // Make the new name durable as well.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

std::string ConfigFileReader::ReadItem()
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
