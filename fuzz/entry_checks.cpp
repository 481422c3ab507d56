// The rules of the numeric, date and time entry fields: what the key filters let into a field, and
// what the checks make of any text a field can hold (typed, or pasted past the filters).
//
// Input: lines (LF). Line 1 is the field's text; line 2 the mask of a number field; line 3 keys to
// type; lines 4 and 5 the lowest and highest value of a number field (line 4 is also the largest
// second part of a time field). Findings: a crash, an
// exception, a filter that lets a character through that its field may not hold, a refusal that
// changes the text or selects outside it, an accepted entry that is not in its completed form or
// range, or a number that is accepted once and refused when checked again.
#include "FuzzSupport.h"
#include "base/Clock.h"
#include "base/EntryRules.h"
#include "base/Numbers.h"
#include "base/RuntimeError.h"
#include "base/Zintar.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace km391;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits with at most one point: the masks the number fields use.
bool isFieldMask(std::string_view mask)
{
    return !mask.empty() && mask.size() <= 10 && IsDigitsAndPoint(mask) && CountChar(mask, '.') <= 1 &&
           mask.find_first_not_of("0.") == std::string_view::npos;
}

// True when text is a number as the mask writes it.
bool writtenWithMask(std::string_view text, std::string_view mask)
{
    try {
        return FormatWithMask(text, mask) == text;
    } catch (const RuntimeError&) {
        return false;
    }
}

// The refusal selects inside the text the field shows.
void checkVerdict(const EntryVerdict& verdict)
{
    if (!verdict.refused())
        return;
    const EntryRefusal& r = *verdict.refusal;
    check(!r.message.empty());
    check(r.selStart >= 0 && r.selLength >= 0);
    check(static_cast<std::size_t>(r.selStart + r.selLength) <= verdict.text.size());
}

// Shape "dd<sep>dd" or "dd/dd/dd".
bool hasShape(std::string_view text, std::string_view shape)
{
    if (text.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !isDigit(text[i]) : text[i] != shape[i])
            return false;
    return true;
}

// Types keys into a field through a filter and checks what the field holds afterwards.
template <class Allowed>
std::string typed(const std::string& start, std::string_view keys, const KeyFilter& filter, int maxLength,
                  Allowed allowed)
{
    EntryText box{start, 0, static_cast<int>(start.size()), maxLength};  // the whole text selected
    TypeThroughFilter(box, keys, filter);
    check(box.text.size() <= static_cast<std::size_t>(std::max<int>(maxLength, static_cast<int>(start.size()))));
    check(box.selStart >= 0 && box.selLength >= 0 &&
          static_cast<std::size_t>(box.selStart + box.selLength) <= box.text.size());
    check(allowed(box.text));
    return box.text;
}

void numberField(std::string_view text, std::string_view mask, std::string_view keys, std::string_view lo,
                 std::string_view hi)
{
    const bool fieldMask = isFieldMask(mask);
    const bool decimal = mask.find('.') != std::string_view::npos;
    const int maxLength = std::max<int>(static_cast<int>(mask.size()), 3);
    const KeyFilter filter = [&](EntryText& box, int key) { return FilterNumberKey(box, mask, key); };
    // From an empty field: digits and at most one point, and a point only where the mask has one.
    const std::string entered = typed({}, keys, filter, maxLength, [&](const std::string& t) {
        const int points = CountChar(t, '.');
        return IsDigitsAndPoint(t) && points <= (decimal ? 1 : 0);
    });

    for (const std::string& entry : {std::string(text), entered}) {
        const EntryVerdict verdict = CheckEntryRange(entry, mask, "Field", lo, hi);
        checkVerdict(verdict);
        if (verdict.refused()) {
            check(verdict.text == entry);
            check(verdict.refusal->selStart == 0 && verdict.refusal->selLength == static_cast<int>(entry.size()));
            continue;
        }
        // Accepted: in the mask's form, within the range, and accepted unchanged when checked again
        // (the bounds are written with the mask, so rounding cannot leave the range).
        check(IsDigitsAndPoint(verdict.text));
        if (!fieldMask || !writtenWithMask(lo, mask) || !writtenWithMask(hi, mask))
            continue;
        const auto value = EntryValue(verdict.text);
        check(value.has_value() && *value >= *EntryValue(lo) && *value <= *EntryValue(hi));
        const EntryVerdict again = CheckEntryRange(verdict.text, mask, "Field", lo, hi);
        check(!again.refused() && again.text == verdict.text);
    }
}

void dateField(std::string_view text, std::string_view keys)
{
    const std::string entered = typed({}, keys, [](EntryText&, int key) { return FilterDateKey(key); }, 8,
                                      [](const std::string& t) {
                                          return t.find_first_not_of("0123456789/") == std::string::npos;
                                      });
    for (const std::string& entry : {std::string(text), entered}) {
        const EntryVerdict verdict = CheckDateEntry(entry);
        checkVerdict(verdict);
        if (!verdict.refused()) {
            check(hasShape(verdict.text, "dd/dd/dd"));
            const int month = std::stoi(verdict.text.substr(0, 2));
            check(month <= 12);
        }
    }
}

void timeField(std::string_view text, std::string_view keys, std::string_view secondMaxLine)
{
    const std::string mask = "00:00";
    const KeyFilter filter = [&](EntryText& box, int key) { return FilterTimeKey(box, mask, key); };
    const std::string entered = typed({}, keys, filter, 5, [](const std::string& t) {
        return CountChar(t, ':') <= 1 && t.find_first_not_of("0123456789:") == std::string::npos;
    });
    const std::string secondMax = secondMaxLine.empty() ? std::string("59") : std::string(secondMaxLine);
    int limit = 59;
    if (secondMax.size() <= 4 && secondMax.find_first_not_of("0123456789") == std::string::npos)
        limit = std::stoi(secondMax);
    for (const std::string& entry : {std::string(text), entered})
        for (const char* format : {"HH:MM", "MM:SS"})
            for (const char* firstMax : {"12", "99"}) {
                const EntryVerdict verdict = CheckTimeEntry(entry, format, "Field", firstMax, secondMax);
                checkVerdict(verdict);
                if (!verdict.refused() && entry.size() <= 5) {
                    check(hasShape(verdict.text, "dd:dd"));
                    check(std::stoi(verdict.text.substr(3)) <= limit);
                }
            }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetTodaySource([] { return CivilDate{2007, 4, 5}; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string_view> in = fuzz::Lines(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto line = [&](std::size_t i, std::string_view otherwise) { return i < in.size() ? in[i] : otherwise; };
    const std::string_view text = in[0];
    const std::string_view mask = line(1, "00.00");
    const std::string_view keys = line(2, text);
    // Bounds as the fields give them: all zeros and all nines of the mask, unless the input names them.
    std::string nines(mask);
    for (char& c : nines)
        c = c == '.' ? '.' : '9';
    std::string zeros(mask);
    for (char& c : zeros)
        c = c == '.' ? '.' : '0';
    const std::string_view lo = line(3, zeros);
    const std::string_view hi = line(4, nines);

    numberField(text, mask, keys, lo, hi);
    dateField(text, keys);
    timeField(text, keys, line(3, ""));
    return 0;
}
