/*
 * Keeps a list of recent files in the settings store, with no copy in memory between calls.
 * Readers first take the count through num(), which limits whatever text is stored to a usable
 * range, and then fetch the numbered entries. Save reads the whole list, reorders it in a local
 * vector and writes it back, the count first. LeadingWholeNumber does the tolerant reading of the
 * count.
 */
#include "app/classMRU.h"

#include "platform/Settings.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace km391 {

long LeadingWholeNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // A plus sign is skipped but not copied, because from_chars does not accept one.
        if (text[i] == '-')
            number.push_back('-');
        ++i;
    }
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && number.size() < 40) {
        number.push_back(text[i++]);
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        number.push_back(text[i++]);
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && number.size() < 60) {
            number.push_back(text[i++]);
            digits = true;
        }
    }
    // A lone sign or point, as in "-" or ".", ends here as 0.
    if (!digits)
        return 0;
    // An exponent ("1e3") belongs to the number as well.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // j looks ahead on its own, so an "e" without digits after it is ignored: "3e" gives 3,
        // "2e1" gives 20.
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent.push_back(text[j++]);
        std::size_t expDigits = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9' && expDigits < 4) {
            exponent.push_back(text[j++]);
            ++expDigits;
        }
        if (expDigits > 0)
            number += exponent;
    }
    double value = 0;  // from_chars: the same result whatever the user's locale
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Too large a number is beyond every limit; too small a one is 0.
        const bool tiny = number.find("e-") != std::string::npos;
        // from_chars leaves value unchanged when the result is out of range, so it is set here:
        // "1e999" ends as 32767 after the clamp, "1e-999" as 0.
        value = tiny ? 0.0 : (number[0] == '-' ? -1e300 : 1e300);
    }
    const double rounded = std::nearbyint(value);  // the default rounding: half to even
    // Clamped while still a double, since converting a double that does not fit into long is
    // undefined. "2.5" gives 2 and "3.5" gives 4.
    return static_cast<long>(std::clamp(rounded, -32768.0, 32767.0));
}

std::string classMRU::countKey() const
{
    return Prefix + "Num";
}

std::string classMRU::entryKey(int index) const
{
    return Prefix + std::to_string(index);
}

std::string classMRU::entry(int index) const
{
    return GetPathSetting(Parent, Child, entryKey(index), "");
}

std::int16_t classMRU::num() const
{
    const long stored = LeadingWholeNumber(GetSetting(Parent, Child, countKey(), ""));
    // A negative MaxNum counts as 0, which also keeps the clamp's bounds in order. A stored 12
    // with MaxNum 5 gives 5.
    const long limit = std::max<long>(0, MaxNum);
    return static_cast<std::int16_t>(std::clamp<long>(stored, 0, limit));
}

std::string classMRU::Last() const
{
    return entry(1);
}

void classMRU::setLast(const std::string& varMRU)
{
    // The count is not touched: on an empty list the entry is stored, but GetArray does not return
    // it.
    SavePathSetting(Parent, Child, entryKey(1), varMRU);
}

void classMRU::GetArray(std::vector<std::string>& varArray) const
{
    const int count = num();
    if (count <= 0)
        return;
    varArray.assign(static_cast<std::size_t>(count), std::string());
    for (int i = 1; i <= count; ++i)
        varArray[static_cast<std::size_t>(i - 1)] = entry(i);
}

void classMRU::Save(const std::string& varMRU) const
{
    if (MaxNum < 1)
        return;
    int count = num();
    if (count <= 0) {
        SaveSetting(Parent, Child, countKey(), "1");
        SavePathSetting(Parent, Child, entryKey(1), varMRU);
        return;
    }
    std::vector<std::string> entries(static_cast<std::size_t>(count));
    int found = 0;  // 1-based slot of the last exact match
    for (int i = 1; i <= count; ++i) {
        entries[static_cast<std::size_t>(i - 1)] = entry(i);
        if (entries[static_cast<std::size_t>(i - 1)] == varMRU)
            found = i;
    }
    if (found == 0) {
        if (count < MaxNum)
            ++count;
        // In a full list of five the insert makes six entries and the resize drops the oldest; a
        // shorter list grows by one.
        entries.insert(entries.begin(), varMRU);
        entries.resize(static_cast<std::size_t>(count));
    } else {
        // The count stays the same: saving c into a, b, c gives c, a, b.
        entries.erase(entries.begin() + (found - 1));
        entries.insert(entries.begin(), varMRU);
    }
    SaveSetting(Parent, Child, countKey(), std::to_string(count));
    for (int i = 1; i <= count; ++i)
        SavePathSetting(Parent, Child, entryKey(i), entries[static_cast<std::size_t>(i - 1)]);
}

void classMRU::Clear() const
{
    // The count lies in the same section, so num() gives 0 afterwards.
    DeleteSetting(Parent, Child);
}

void classMRU::ClearParent() const
{
    DeleteSetting(Parent);
}

} // namespace km391
