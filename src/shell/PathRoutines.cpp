/*
 * Takes paths apart, makes them absolute and shortens them for display. GetLongFullPath asks the
 * file system; the other routines work on the text alone.
 */
#include "shell/PathRoutines.h"

#include "base/Strings.h"

#include <filesystem>
#include <system_error>

namespace km391 {
namespace {
constexpr long kShortLength = 60;

// A count of 0 gives an empty string, which ShortenPath relies on when it drops just one folder.
std::string dots(long count)
{
    std::string out;
    for (long i = 0; i < count; ++i)
        out += std::string(1, PathSeparator) + "...";
    return out;
}
} // namespace

// Rewrites Path in place; an empty path, or one that cannot be made absolute, stays as it is.
void GetLongFullPath(std::string& Path)
{
    if (Path.empty())
        return;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(Path), ec);
    if (ec)
        return;
    // Resolve what exists (links, "..") and keep the rest as written.
    const std::filesystem::path full = std::filesystem::weakly_canonical(absolute, ec);
    // If resolving fails, ".." is still taken out by working on the text alone.
    Path = ec ? absolute.lexically_normal().string() : full.string();
}

void SplitAtLastSeparator(const std::string& Path, std::string& Name, std::string& Folder)
{
    const auto pos = Path.find_last_of(PathSeparator);
    if (pos == std::string::npos) {
        Name = Path;
        Folder.clear();
        return;
    }
    Name = Path.substr(pos + 1);
    Folder = Path.substr(0, pos);
}

std::string TrimAtNull(const std::string& Text)
{
    const auto pos = Text.find('\0');
    return pos == std::string::npos ? Text : Text.substr(0, pos);
}

std::string GetFolderPart(const std::string& Path)
{
    const auto pos = Path.find_last_of(PathSeparator);
    return pos == std::string::npos ? std::string() : Path.substr(0, pos);
}

std::string ShortenPath(const std::string& Path)
{
    const long len = static_cast<long>(Path.size());
    if (len <= kShortLength)
        return Path;
    const std::string sep(1, PathSeparator);
    const bool network = Path.rfind(sep + sep, 0) == 0;

    // n counts the separators; last and prev are the 1-based positions of the last two, 0 where
    // there is none.
    long n = 0;
    long last = 0;
    long prev = 0;
    for (long i = 1; i <= len; ++i) {
        if (Path[static_cast<std::size_t>(i - 1)] == PathSeparator) {
            ++n;
            prev = last;
            last = i;
        }
    }
    // The two leading separators of a network path do not count. Its head runs to the separator
    // after the server name, as in "//srv/".
    if (network)
        n -= 2;
    const long headEnd = network ? InStr(Path, sep, 3) : InStr(Path, sep);
    const std::string head = Left(Path, headEnd);
    const long nameLength = len - last;  // Len - Last
    const std::string cutName = Mid(Path, last, 45) + "..." + Right(Path, 6);

    if (n <= 0)
        return Path;  // a full path always holds a separator; leave anything else alone
    // With a head such as "C:/" the result has 3 + 48 + 3 + 6 = 60 characters.
    if (n == 1)
        return head + Mid(Path, headEnd + 1, 48) + "..." + Right(Path, 6);  // after "C:/": position 4
    if (n == 2) {
        if (nameLength <= 57)
            return head + "..." + Mid(Path, last);
        return head + "..." + cutName;
    }
    // The last folder is kept when it fits along with the name. A long path of the form
    // "C:/a/b/c/name" has n = 4 and becomes "C:/.../.../c/name", one "..." for each dropped
    // folder.
    if (len - prev <= 58)
        return head + "..." + dots(n - 3) + Mid(Path, prev);
    if (nameLength >= 58)
        return head + "..." + dots(n - 2) + cutName;
    return head + "..." + dots(n - 2) + Mid(Path, last);
}

} // namespace km391
