#pragma once
// The list of the most recently opened files, newest first, kept in the settings store.
//
// Nothing but the four settings lives in memory: every read goes to the store and every change is
// written back at once. Stored under application Parent, section Child: key Prefix + "Num" holds the
// count, keys Prefix + "1".. the paths.
#include <cstdint>
#include <string>
#include <vector>

namespace km391 {

class classMRU {
public:
    std::int16_t MaxNum = 10;
    std::string Parent = "MRU";
    std::string Child = "MRU";
    std::string Prefix = "MRU";

    // The stored count, at most MaxNum; 0 when missing or not a number.
    std::int16_t num() const;
    // Entry 1 ("" when missing); setting it writes entry 1 only.
    std::string Last() const;
    void setLast(const std::string& varMRU);
    // When the count is above 0, varArray becomes entries 1..count (element 0 is entry 1; "" for a
    // missing entry); otherwise varArray is left as it is.
    void GetArray(std::vector<std::string>& varArray) const;
    // Puts varMRU at the head of the list (moving it there when listed, exact case) and writes the list.
    void Save(const std::string& varMRU) const;
    // Deletes the section Child; deletes every section of Parent.
    void Clear() const;
    void ClearParent() const;

private:
    std::string countKey() const;
    std::string entryKey(int index) const;
    std::string entry(int index) const;
};

// The number at the start of a text, as a stored count is read: leading blanks skipped, an optional
// sign, digits with an optional decimal part, rounded half to even; 0 when there is none. Values
// beyond the 16-bit range come back as the nearest end of that range.
long LeadingWholeNumber(const std::string& text);

} // namespace km391
