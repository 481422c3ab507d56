#pragma once
// Configuration files on disk: reading one whole, replacing one safely, and taking its items one
// after another.
//
// A file is a sequence of items, one per line, each line ending in CR LF. A text item is a double
// quote, the text, a double quote (line breaks inside are part of the text); a number item is the
// number's decimal digits.
#include <cstdint>
#include <string>
#include <string_view>

namespace km391 {

// The whole content of the regular file at path. RuntimeError 53 when it does not exist, 76 when its
// folder does not, 70 when it may not be read, 52 for an empty or too long name, 75 otherwise.
std::string ReadWholeFile(const std::string& path);

// Replaces the file at path with bytes: they go to a new file in the same folder, which is flushed to
// disk and then moved over the target in one step. On any failure the target stays as it was, the
// new file is removed and a RuntimeError reaches the caller: 76 the folder does not exist, 70 no
// permission (a target marked read-only counts as such, and so does a folder without write
// permission, since the new file cannot be made there), 61 disk full or the file-size limit reached,
// 52 bad name, 75 otherwise. New files that earlier saves of the same target left behind unfinished
// are removed first. SIGXFSZ is set to be ignored (unless the program handles it), so that a
// file-size limit fails the write instead of ending the program.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

// The name of a save's new file, beside the target named `name`, is SaveTempStem(name, nameMax)
// followed by 8 lower-case hexadecimal digits; it is never longer than nameMax (the folder's longest
// name), however long the target's name is. IsSaveTempOf tells whether a folder entry is named so.
std::string SaveTempStem(std::string_view name, std::size_t nameMax);
bool IsSaveTempOf(std::string_view entry, std::string_view stem);
// True when a folder entry is named as the temporary file of any save.
bool IsSaveTemp(std::string_view entry);

// Takes the items of a configuration file held in memory, one after another.
class ConfigFileReader {
public:
    // A UTF-8 byte-order mark at the start, as some editors write one, is passed over.
    explicit ConfigFileReader(std::string bytes);
    // Reads the whole file at path (errors as ReadWholeFile).
    static ConfigFileReader Open(const std::string& path) { return ConfigFileReader(ReadWholeFile(path)); }

    // The next item. Blanks before it are passed over. A text item gives the characters between its
    // quotes and the rest of its line is passed over; any other item ends at the next comma or line
    // end, trailing blanks dropped. RuntimeError 62 at the end of the file or in a text item that is
    // never closed.
    std::string ReadItem();
    // The same for an item that may hold at most maxLength characters: a longer one fails with
    // RuntimeError 6 before it is copied.
    std::string ReadItem(std::size_t maxLength);
    // The next item as a byte: RuntimeError 13 when it is no number, 6 when it is outside 0-255.
    std::uint8_t ReadByteItem();
    // True when nothing but blanks is left to read.
    bool AtEnd() const;

private:
    std::string m_bytes;
    std::size_t m_pos = 0;
};

} // namespace km391
