#include "platform/PathRoutines.h"

#include "base/Strings.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace km391 {
namespace {
constexpr long kShortLength = 60;

} // namespace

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
    Path = ec ? absolute.lexically_normal().string() : full.string();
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

std::string GetNamePart(const std::string& Path)
{
    const auto pos = Path.find_last_of(PathSeparator);
    return pos == std::string::npos ? Path : Path.substr(pos + 1);
}

namespace {
// The shortening works on characters: on bytes for the Windows-1252 texts, on code points for a path
// shown in a caption, so a character is never cut in two.
template <typename Str>
Str shorten(const Str& Path)
{
    using Char = typename Str::value_type;
    const long len = static_cast<long>(Path.size());
    if (len <= kShortLength)
        return Path;
    const auto text = [](const char* ascii) {
        Str out;
        for (; *ascii; ++ascii)
            out.push_back(static_cast<Char>(*ascii));
        return out;
    };
    // 1-based, never past the end (as Left, Mid and Right of the base strings).
    const auto left = [&](long n) { return Path.substr(0, static_cast<std::size_t>(std::clamp(n, 0L, len))); };
    const auto mid = [&](long start, long n = -1) {
        if (start < 1 || start > len)
            return Str();
        return Path.substr(static_cast<std::size_t>(start - 1), n < 0 ? Str::npos : static_cast<std::size_t>(n));
    };
    const auto right = [&](long n) { return Path.substr(static_cast<std::size_t>(len - std::clamp(n, 0L, len))); };
    const Char sep = static_cast<Char>(PathSeparator);
    const Str dotsText = text("...");
    const auto dots = [&](long count) {
        Str out;
        for (long i = 0; i < count; ++i)
            out += Str(1, sep) + dotsText;
        return out;
    };
    const bool network = len >= 2 && Path[0] == sep && Path[1] == sep;

    long n = 0;
    long last = 0;
    long prev = 0;
    for (long i = 1; i <= len; ++i) {
        if (Path[static_cast<std::size_t>(i - 1)] == sep) {
            ++n;
            prev = last;
            last = i;
        }
    }
    if (network)
        n -= 2;
    const auto found = Path.find(sep, network ? 2 : 0);
    const long headEnd = found == Str::npos ? 0 : static_cast<long>(found) + 1;
    const Str head = left(headEnd);
    const long nameLength = len - last;  // Len - Last
    const Str cutName = mid(last, 45) + dotsText + right(6);

    if (n <= 0)
        return Path;  // a full path always holds a separator; leave anything else alone
    if (n == 1)
        return head + mid(headEnd + 1, 48) + dotsText + right(6);  // the name, after the root's "/"
    if (n == 2) {
        if (nameLength <= 57)
            return head + dotsText + mid(last);
        return head + dotsText + cutName;
    }
    if (len - prev <= 58)
        return head + dotsText + dots(n - 3) + mid(prev);
    if (nameLength >= 58)
        return head + dotsText + dots(n - 2) + cutName;
    return head + dotsText + dots(n - 2) + mid(last);
}
} // namespace

std::string ShortenPath(const std::string& Path)
{
    return shorten(Path);
}

std::u32string ShortenPath(const std::u32string& Path)
{
    return shorten(Path);
}

} // namespace km391
