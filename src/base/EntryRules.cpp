/*
 * Turns what a user types into number, date and time texts, in two stages. Key filters judge one
 * character at a time and may edit the field themselves; the two typing functions run longer texts
 * through such a filter. The checks then complete and test the whole text and return a verdict,
 * built by the small helpers at the top, with the text to show and, on refusal, the message and
 * selection. No state is kept between calls; only the date check depends on the current day.
 */
#include "base/EntryRules.h"

#include "base/Clock.h"
#include "base/MlString.h"
#include "base/Regional.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "base/Zintar.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace km391 {
namespace {

bool allDigits(std::string_view text)
{
    for (const char c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

// The value of a text of at most a few digits; the callers have checked them.
int smallNumber(std::string_view digits)
{
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

std::string lastTwoDigits(int value)
{
    // The second remainder brings negative values into 0 to 99: -1 gives 99. Small values keep
    // their leading zero, so 7 becomes "07" and 2024 becomes "24".
    const int v = ((value % 100) + 100) % 100;
    return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

bool wholeSelected(const EntryText& box)
{
    return !box.text.empty() && box.selStart == 0 && box.selLength == static_cast<int>(box.text.size());
}

EntryVerdict accepted(std::string text)
{
    return EntryVerdict{std::move(text), std::nullopt};
}

EntryVerdict refused(std::string text, std::string message, int selStart, int selLength, bool beforeBox)
{
    // The title stays empty here, which stands for the usual "Entry Error"; CheckAboveZero fills
    // in its own afterwards.
    EntryRefusal refusal{std::move(message), {}, selStart, selLength, beforeBox};
    return EntryVerdict{std::move(text), std::move(refusal)};
}

EntryVerdict refusedWhole(std::string text, std::string message, bool beforeBox)
{
    // Taken before the call because text is moved away in it; reading the size among the arguments
    // could see an already emptied string.
    const int length = static_cast<int>(text.size());
    return refused(std::move(text), std::move(message), 0, length, beforeBox);
}

// ---- Number fields ----

// Completes a number text to the mask's decimals and writes it with the mask.
std::string completeNumber(std::string text, std::string_view mask)
{
    // InStr counts from 1 and gives 0 when nothing is found, so p is 0 for a mask without a point,
    // and then neither a point nor zeros are added. For "5" with "00.00", p is 3: the text becomes
    // "5.", q is 2, one zero makes it "5.0", and LocaleFormat writes the final "05.00".
    const long p = InStr(mask, ".");
    if (InStr(text, ".") == 0 && p > 0)
        text += ".";
    const long q = InStr(text, ".");
    if (q < p)
        text += Repeat('0', p - q);
    if (!text.empty() && text.front() == '.')
        text.insert(text.begin(), '0');  // a lone point is worth 0, and ".5" is 0.5
    return LocaleFormat(text, mask);
}

// ---- Date fields ----

enum class DateFault { None, General, Month, Day };

struct DateOutcome {
    std::string text;  // the field's text afterwards
    DateFault fault = DateFault::None;
};

// Drops slashes at both ends and reduces each run inside to one, so "/3//4/" becomes "3/4".
// completeDate can then choose the date's shape simply by counting slashes.
std::string collapseSlashes(std::string_view typed)
{
    std::string text(typed);
    while (!text.empty() && text.front() == '/')
        text.erase(text.begin());
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    std::string collapsed;
    for (const char c : text)
        if (!(c == '/' && !collapsed.empty() && collapsed.back() == '/'))
            collapsed += c;
    return collapsed;
}

// Month 01-12 first, then the day of that month; "mm/dd/yy" is the completed text.
DateOutcome testedDate(std::string completed)
{
    // The fixed positions need a two-digit month and day, so every caller pads them first. The
    // month is tested before the day because the day's limit depends on it; with both wrong, only
    // the month is reported.
    const int month = smallNumber(completed.substr(0, 2));
    const int day = smallNumber(completed.substr(3, 2));
    if (month < 1 || month > 12)
        return {std::move(completed), DateFault::Month};
    if (!DayValidForMonth(month, day))
        return {std::move(completed), DateFault::Day};
    return {std::move(completed), DateFault::None};
}

// Fills the parts not typed from today's date. With today at 03/15/24, "7" gives "03/07/24", "12"
// gives "03/12/24" and "4/5" gives "04/05/24". A text without a date shape comes back exactly as
// typed with the General fault, while a month or day fault carries the completed text, so that the
// bad part has a known position.
DateOutcome completeDate(std::string_view typed)
{
    const CivilDate today = Today();
    const std::string tm = lastTwoDigits(today.month);
    const std::string td = lastTwoDigits(today.day);
    const std::string ty = lastTwoDigits(today.year % 100);
    const std::string unchanged(typed);

    const std::string t = collapseSlashes(typed);
    for (const char c : t)
        if (!IsDigit(c) && c != '/')
            return {unchanged, DateFault::General};

    switch (CountChar(t, '/')) {
    case 0:
        if (t.size() == 1 && t != "0")
            return testedDate(tm + "/0" + t + "/" + ty);
        if (t.size() == 2)
            return testedDate(tm + "/" + t + "/" + ty);
        return {unchanged, DateFault::General};  // empty, "0", or three or more characters
    case 1: {
        const auto slash = t.find('/');
        const std::string m = t.substr(0, slash);
        const std::string d = t.substr(slash + 1);
        if (m.empty() || d.empty() || m.size() > 2 || d.size() > 2)
            return {unchanged, DateFault::General};
        const std::string month = m.size() == 1 ? "0" + m : m;
        const std::string day = d.size() == 1 ? "0" + d : d;
        return testedDate(month + "/" + day + "/" + ty);
    }
    case 2: {
        const auto first = t.find('/');
        const auto second = t.find('/', first + 1);
        // Used only when two slashes were typed. One digit is padded, and a part longer than two
        // digits gives way to today's: with today in 2024, "4/5/2024" becomes "04/05/24".
        const auto part = [](const std::string& typedPart, const std::string& todays) {
            if (typedPart.empty() || typedPart.size() > 2)
                return todays;
            return typedPart.size() == 1 ? "0" + typedPart : typedPart;
        };
        const std::string month = part(t.substr(0, first), tm);
        const std::string day = part(t.substr(first + 1, second - first - 1), td);
        const std::string year = part(t.substr(second + 1), ty);
        return testedDate(month + "/" + day + "/" + year);
    }
    default:
        return {unchanged, DateFault::General};
    }
}

// ---- Time fields ----

enum class TimeFault { None, Invalid, Hours, Second };

struct TimeOutcome {
    std::string text;
    TimeFault fault = TimeFault::None;
};

class TimeRules {
public:
    // The 12-hour rule needs both the "HH:MM" format and a first limit of exactly "12". A second
    // limit that is empty, not all digits or longer than four characters falls back to 59; the
    // length test also keeps smallNumber from overflowing.
    TimeRules(std::string_view formatName, std::string_view firstMax, std::string_view secondMax)
        : m_twelveHour(formatName == "HH:MM" && firstMax == "12"),
          m_secondMax(allDigits(secondMax) && !secondMax.empty() && secondMax.size() <= 4 ? smallNumber(secondMax)
                                                                                          : 59)
    {
    }

    // Works out the shape from the colon's position (1-based, 0 for none) and the length, then
    // pads to "hh:mm". "5" gives "05:00", "530" gives "05:30", "1230" gives "12:30", ":5" gives
    // "00:05", "5:3" gives "05:03" and "12:" gives "12:00". Five digits without a colon, or a
    // colon in fourth place or later, are invalid.
    TimeOutcome complete(std::string_view typed) const
    {
        const std::string unchanged(typed);
        const auto invalid = TimeOutcome{unchanged, TimeFault::Invalid};
        const int length = static_cast<int>(typed.size());
        if (length == 0 || length > 5 || CountChar(typed, ':') > 1)
            return invalid;
        for (const char c : typed)
            if (!IsDigit(c) && c != ':')
                return invalid;

        const std::string t(typed);
        const long colon = InStr(t, ":");
        if (colon == 0) {
            switch (length) {
            case 1:
                if (m_twelveHour && t == "0")
                    return invalid;
                return accepted("0" + t + ":00");
            case 2:
                // A bad hour typed alone is Invalid and keeps its text, so "13" stays "13". Typed
                // with minutes, as "1300", it goes through tested and comes back as "13:00" with
                // the Hours fault. The minutes added here are 00, so they need no test against the
                // limit.
                if (m_twelveHour && !hourValid(t))
                    return invalid;
                return accepted(t + ":00");
            case 3: return tested("0" + Left(t, 1) + ":" + Mid(t, 2));
            case 4: return tested(Left(t, 2) + ":" + Mid(t, 3));
            default: return invalid;
            }
        }
        // A leading colon means hour 00, which a 12-hour field then refuses with the Hours fault;
        // other fields accept ":30" as "00:30".
        if (colon == 1) {
            if (length == 1)
                return invalid;
            if (length == 2)
                return tested("00:0" + Mid(t, 2));
            return tested("00:" + Mid(t, 2, 2));
        }
        if (colon == 2) {
            const std::string hour = "0" + Left(t, 1);
            if (length == 2)
                return tested(hour + ":00");
            if (length == 3)
                return tested(hour + ":0" + Mid(t, 3));
            return tested(hour + ":" + Mid(t, 3, 2));
        }
        if (colon == 3) {
            if (length == 3)
                return tested(t + "00");
            if (length == 4)
                return tested(Left(t, 3) + "0" + Mid(t, 4));
            return tested(t);
        }
        return invalid;
    }

private:
    static TimeOutcome accepted(std::string text) { return {std::move(text), TimeFault::None}; }

    static bool hourValid(std::string_view hour)
    {
        const int h = smallNumber(hour);
        return h >= 1 && h <= 12;
    }

    // The same rules for every shape of "hh:mm": the hour of a 12-hour clock first, then the second part.
    TimeOutcome tested(std::string completed) const
    {
        // Only the first fault found is reported: on a 12-hour clock "13:75" is an hours fault,
        // and the minutes come up only once the hour is right.
        if (m_twelveHour && !hourValid(completed.substr(0, 2)))
            return {std::move(completed), TimeFault::Hours};
        if (smallNumber(completed.substr(3, 2)) > m_secondMax)
            return {std::move(completed), TimeFault::Second};
        return accepted(std::move(completed));
    }

    bool m_twelveHour;
    int m_secondMax;
};

} // namespace

// ---- Key filters ----

int FilterNumberKey(EntryText& box, std::string_view mask, int keyChar)
{
    if (keyChar >= '0' && keyChar <= '9')
        return keyChar;
    if (keyChar == '.' || keyChar == ',') {
        if (InStr(mask, ".") == 0)
            return 0;
        // The filter edits the field itself and returns 0, so the caller must not type the point
        // again. Callers have to read text and selection back after the call.
        if (box.text.empty() || wholeSelected(box)) {
            box.text = "0.";
            box.selStart = 2;
            box.selLength = 0;
            return 0;
        }
        if (InStr(box.text, ".") > 0)
            return 0;
        return '.';
    }
    if (keyChar == KeyBackspace) {
        // One key produced both characters of "0.", so one Backspace removes both.
        if (box.text == "0.") {
            box.text.clear();
            box.selStart = 0;
            box.selLength = 0;
            return 0;
        }
        return keyChar;
    }
    return 0;
}

int FilterDateKey(int keyChar)
{
    if ((keyChar >= '0' && keyChar <= '9') || keyChar == '/' || keyChar == KeyBackspace)
        return keyChar;
    if (keyChar == '-')
        return '/';
    return 0;
}

int FilterTimeKey(const EntryText& box, std::string_view mask, int keyChar)
{
    if ((keyChar >= '0' && keyChar <= '9') || keyChar == KeyBackspace)
        return keyChar;
    if (keyChar == ':' && InStr(mask, ":") > 0 && InStr(box.text, ":") == 0)
        return keyChar;
    return 0;
}

int FilterAboveZeroKey(int keyChar, bool pointAllowed)
{
    if (keyChar == KeyBackspace || IsDigit(static_cast<char>(keyChar)))
        return keyChar;
    if (pointAllowed && (keyChar == '.' || keyChar == ','))
        return '.';
    return 0;
}

void TypeThroughFilter(EntryText& box, std::string_view typed, const KeyFilter& filter)
{
    for (const char c : typed) {
        // The cast keeps characters above 127 from reaching the filter as negative numbers.
        const int key = filter(box, static_cast<unsigned char>(c));
        if (key == 0 || key == KeyBackspace)
            continue;
        // Measured after the filter ran, since it may have rewritten the text. The clamps keep a
        // selection that lies outside the text from making replace throw or cut too much.
        const auto length = static_cast<int>(box.text.size());
        const int start = std::clamp(box.selStart, 0, length);
        const int removed = std::clamp(box.selLength, 0, length - start);
        // Selected characters make room for the new one: with a limit of 5, a full text with one
        // character selected gives 5 - 1 + 1 = 5 and still fits. A character that does not fit is
        // skipped and the next one is tried.
        if (length - removed + 1 > box.maxLength)
            continue;
        box.text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(removed), 1,
                         static_cast<char>(key));
        box.selStart = start + 1;
        box.selLength = 0;
    }
}

// Works on a copy and assigns it to box only at the end, so every early return leaves the field as
// it was. An empty typed text succeeds too, and simply deletes the selection.
bool TypeWholeThroughFilter(EntryText& box, std::u16string_view typed, const KeyFilter& filter)
{
    // The text replaces the selection: its keys are typed into the text without it.
    EntryText entry = box;
    const auto length = static_cast<int>(entry.text.size());
    const int start = std::clamp(entry.selStart, 0, length);
    const int selected = std::clamp(entry.selLength, 0, length - start);
    // Removing the selection first lets the filter see the text the keys will really land in: a
    // point pasted over a wholly selected number meets an empty field and becomes "0.".
    entry.text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(selected));
    entry.selStart = start;
    entry.selLength = 0;
    for (const char16_t c : typed) {
        // Tested before the filter is called, because the number filter would take it as the key
        // that empties "0.".
        if (c == KeyBackspace)
            return false;  // a control character, no key of the text
        // A result of 0 can mean a dropped key or a key the filter carried out itself. Comparing
        // with this copy tells them apart: a point into an empty number field changes the text to
        // "0." and goes on, a letter changes nothing and fails the whole text.
        const EntryText before = entry;
        const int key = filter(entry, c);
        if (key == KeyBackspace)
            return false;
        if (key == 0) {
            if (entry.text == before.text && entry.selStart == before.selStart && entry.selLength == before.selLength)
                return false;  // the key would be dropped
            continue;  // the key acted by itself
        }
        const auto size = static_cast<int>(entry.text.size());
        const int at = std::clamp(entry.selStart, 0, size);
        const int removed = std::clamp(entry.selLength, 0, size - at);
        if (size - removed + 1 > entry.maxLength)
            return false;
        entry.text.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(removed), 1, static_cast<char>(key));
        entry.selStart = at + 1;
        entry.selLength = 0;
    }
    // Needed besides the test in the loop, because text written by the filter itself was not
    // measured there: with a limit of 1, a lone point makes "0.", which is too long.
    if (static_cast<int>(entry.text.size()) > entry.maxLength)
        return false;
    box = std::move(entry);
    return true;
}

// ---- Checks ----

bool IsDigitsAndPoint(std::string_view text)
{
    for (const char c : text)
        if (!IsDigit(c) && c != '.')
            return false;
    return true;
}

std::optional<double> EntryValue(std::string_view text)
{
    if (text.empty() || !IsDigitsAndPoint(text) || CountChar(text, '.') > 1)
        return std::nullopt;
    const auto point = text.find('.');
    const auto spelled = [](std::string_view digits) {
        double value = 0;
        for (const char c : digits)
            value = value * 10 + (c - '0');
        return value;
    };
    // When there is no point, npos makes substr take the whole text.
    double value = spelled(text.substr(0, point));
    if (point != std::string_view::npos) {
        const std::string_view decimals = text.substr(point + 1);
        if (!decimals.empty()) {
            double scale = 1;
            for (std::size_t i = 0; i < decimals.size(); ++i)
                scale *= 10;
            // The decimals are read as a whole number and scaled down by their count: "2.25" is 2
            // + 25 / 100.
            value += spelled(decimals) / scale;
        }
    }
    // A text of several hundred digits can overflow to infinity, and infinite decimals over an
    // infinite scale give NaN; both are refused.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string EntryErrorTitle()
{
    return GetText(1616, "Entry Error");
}

std::string DataEntryErrorTitle()
{
    return GetText(1293, "Data Entry Error");
}

std::string EntryRangeMessage(std::string_view fieldName, std::string_view minText, std::string_view maxText)
{
    return std::string(fieldName) + GetText(1619, " MUST be in range") + CrLf + GetText(1620, "of ") +
           std::string(minText) + GetText(1352, " to ") + std::string(maxText) + ".";
}

std::string DateEntryMessage()
{
    return GetText(1618, "Date Entry Error");
}

std::string InvalidTimeMessage(std::string_view fieldName, std::string_view formatName)
{
    return "Invalid entry for " + std::string(fieldName) + "." + CrLf + CrLf + "Format " + std::string(formatName);
}

EntryVerdict CheckEntryRange(std::string_view text, std::string_view mask, std::string_view fieldName,
                             std::string_view minText, std::string_view maxText)
{
    const std::string typed(text);
    const auto refuse = [&] { return refusedWhole(typed, EntryRangeMessage(fieldName, minText, maxText), false); };
    const auto value = EntryValue(text);
    const auto low = EntryValue(minText);
    const auto high = EntryValue(maxText);
    // Both limits are inclusive. They are read by the same rules as the entry, so a limit with a
    // minus sign or any other character EntryValue cannot read makes every entry refused.
    if (!value || !low || !high || *value < *low || *value > *high)
        return refuse();
    try {
        // completeNumber gets its own copy of typed, so a refusal after a failed format still
        // shows the text as entered.
        return accepted(completeNumber(typed, mask));
    } catch (const RuntimeError&) {
        return refuse();  // a mask the formatting cannot use: nothing is stored
    }
}

// Month and day refusals show the completed text and select the two wrong digits before the box
// opens: "13/5" becomes "13/05/" plus today's year, with "13" selected. A text without a date
// shape stays as typed and is selected whole after the box closes.
EntryVerdict CheckDateEntry(std::string_view text)
{
    DateOutcome outcome = completeDate(text);
    switch (outcome.fault) {
    case DateFault::None: return accepted(std::move(outcome.text));
    case DateFault::Day:
        return refused(std::move(outcome.text), GetText(1615, "Day is out of Range."), 3, 2, true);
    case DateFault::Month:
        return refused(std::move(outcome.text), GetText(1617, "Month Range Error.  Month Range: 01 to 12"), 0, 2,
                       true);
    case DateFault::General: break;
    }
    return refusedWhole(std::move(outcome.text), DateEntryMessage(), false);
}

EntryVerdict CheckTimeEntry(std::string_view text, std::string_view formatName, std::string_view fieldName,
                            std::string_view firstMax, std::string_view secondMax)
{
    // complete always returns a text to show: the padded time when a part is out of range, which
    // makes the fixed selections at 0 and 3 below correct, or the typed text when it is Invalid.
    TimeOutcome outcome = TimeRules(formatName, firstMax, secondMax).complete(text);
    const std::string name(fieldName);
    switch (outcome.fault) {
    case TimeFault::None: return accepted(std::move(outcome.text));
    case TimeFault::Hours:
        return refused(std::move(outcome.text),
                       name + " " + GetText(1621, "hours") + " are out" + CrLf + "of range.  Range: 01 to 12.", 0,
                       2, true);
    case TimeFault::Second: {
        const std::string part = formatName == "MM:SS" ? GetText(1623, "seconds") : GetText(1622, "minutes");
        return refused(std::move(outcome.text),
                       name + " " + part + GetText(1624, " are out") + CrLf +
                           GetText(1625, "of range.  Range: 00 to 59."),
                       3, 2, true);
    }
    case TimeFault::Invalid: break;
    }
    return refusedWhole(std::move(outcome.text), InvalidTimeMessage(name, formatName), true);
}

EntryVerdict CheckAboveZero(std::string_view text, std::string_view message, std::string_view fallback)
{
    double value = 0;
    try {
        value = LocaleToNumber(text);
    } catch (const RuntimeError&) {
        value = 0;  // no number: refused like zero
    }
    // An accepted text is returned just as typed; unlike CheckEntryRange, nothing is padded or
    // formatted.
    if (value > 0)
        return accepted(std::string(text));
    const std::string shown(fallback.empty() ? text : fallback);
    EntryVerdict verdict = refusedWhole(shown, std::string(message), false);
    // refusedWhole always fills in the refusal, so it can be dereferenced here without a test.
    verdict.refusal->title = DataEntryErrorTitle();
    return verdict;
}

} // namespace km391
