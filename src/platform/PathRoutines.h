#pragma once
// Routines on file paths for the file commands, window captions and printed reports. Paths use the
// platform's separator "/".
#include <string>

namespace km391 {

inline constexpr char PathSeparator = '/';

// Path becomes the full, absolute path of the file, with "." and ".." resolved; a path that cannot be
// made full stays as it is.
void GetLongFullPath(std::string& Path);
// The text up to its first zero character.
std::string TrimAtNull(const std::string& Text);
// The text before the last separator, which it does not hold; "" without one.
std::string GetFolderPart(const std::string& Path);
// The text after the last separator: the whole path without one.
std::string GetNamePart(const std::string& Path);
// A path of more than 60 characters shortened for display: folders become "..." and a long name
// keeps its start and its last 6 characters.
std::string ShortenPath(const std::string& Path);
// The same on the characters of a path shown in a caption.
std::u32string ShortenPath(const std::u32string& Path);

} // namespace km391
