#pragma once
// The rules of the numeric, date and time entry fields, without any widget (widgets/EntryField.h
// applies them to a field).
//
// Key filters take the field's text and selection (EntryText), may change them, and return the character
// to type (0 drops the key). Checks take the field's text and return an EntryVerdict: the text the field
// shows afterwards and, when the entry is refused, the warning to show and the part of the text to select.
// widgets/EntryField.h applies both to a QLineEdit; nothing here shows a box or touches the document.
//
// Numbers always use "." as the decimal point, whatever the user's regional settings.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace km391 {

// A field's text (Windows-1252) and its selection; selStart is 0-based and is the caret when selLength is 0.
struct EntryText {
    std::string text;
    int selStart = 0;
    int selLength = 0;
    int maxLength = 32767;  // the field's own limit on its length
};

inline constexpr int KeyBackspace = 8;

// ---- Key filters ----

// Digits pass. "." or "," (typed as "."): dropped when the mask has no "."; in an empty or wholly selected
// field the text becomes "0." with the caret after it (and the key is dropped); dropped when the text holds
// a "." already. Backspace in a field holding exactly "0." empties it (the key is dropped). All else dropped.
int FilterNumberKey(EntryText& box, std::string_view mask, int keyChar);
// Digits, "/" and Backspace pass, "-" is typed as "/", all else dropped.
int FilterDateKey(int keyChar);
// Digits and Backspace pass; ":" only when the mask holds one and the text holds none yet; all else dropped.
int FilterTimeKey(const EntryText& box, std::string_view mask, int keyChar);
// Digits and Backspace pass; "." passes, and "," is typed as ".", when pointAllowed (a second point is not
// refused: such a text is simply no number); all else dropped.
int FilterAboveZeroKey(int keyChar, bool pointAllowed);

// A key filter bound to its mask: the character to type for keyChar, 0 to drop it.
using KeyFilter = std::function<int(EntryText& box, int keyChar)>;

// Types the characters of typed one after another into box at its caret, each through filter, as if they
// were pressed in turn (a typed character replaces the selection; none is typed past maxLength). This is how
// pasted or dropped text gets the same treatment as keys.
void TypeThroughFilter(EntryText& box, std::string_view typed, const KeyFilter& filter);
// Types typed into box in place of its selection, but whole or not at all: true when the field's keys take every
// character (a comma taken as the point, "-" as a date's slash, a point into an empty number field making "0.")
// and the result fits maxLength; box then holds what the keys made of it. False, box unchanged, when a key would
// be dropped (a letter, a second point, a character of another script, a control character) or the text would not
// fit. typed is UTF-16, so that a character beyond Windows-1252 is refused as itself.
bool TypeWholeThroughFilter(EntryText& box, std::u16string_view typed, const KeyFilter& filter);

// ---- Checks ----

// True when every character is "0" to "9" or "."; true for the empty text.
bool IsDigitsAndPoint(std::string_view text);

// The value of a number field's text: digits before the first "." plus the digits after it divided by 10 to
// the power of their count (".5" is 0.5, "5." is 5, a lone "." is 0). Empty when the text is empty, holds a
// character other than digits and ".", holds more than one "." or is too long to have a finite value.
std::optional<double> EntryValue(std::string_view text);

struct EntryRefusal {
    std::string message;       // the text of the box
    std::string title;         // the box's title; empty for "Entry Error"
    int selStart = 0;          // the part of the field's text to select (0-based)
    int selLength = 0;
    bool selectBeforeBox = false;  // select before the box opens, else after it closes
};

struct EntryVerdict {
    std::string text;                     // what the field shows afterwards
    std::optional<EntryRefusal> refusal;  // empty when the entry is accepted
    bool refused() const { return refusal.has_value(); }
};

// The title of every refusal box: "Entry Error"; a scale calculator's, "Data Entry Error" (CheckAboveZero).
std::string EntryErrorTitle();
std::string DataEntryErrorTitle();

// What each kind of field says when it refuses a text it cannot read (as the checks below do): a number's range,
// "<fieldName> MUST be in range" CR LF "of <min> to <max>."; a date's "Date Entry Error"; a time's invalid entry,
// "Invalid entry for <fieldName>." CR LF CR LF "Format <formatName>".
std::string EntryRangeMessage(std::string_view fieldName, std::string_view minText, std::string_view maxText);
std::string DateEntryMessage();
std::string InvalidTimeMessage(std::string_view fieldName, std::string_view formatName);

// A number between minText and maxText (decimal texts with "."), completed to the mask's decimals and written
// with the mask: 5 with "00.00" becomes "05.00". Refused, text unchanged and wholly selected after the box,
// with "<fieldName> MUST be in range" CR LF "of <min> to <max>." when the text is empty, holds another
// character or a second ".", or its value is out of range.
EntryVerdict CheckEntryRange(std::string_view text, std::string_view mask, std::string_view fieldName,
                             std::string_view minText, std::string_view maxText);

// A date "mm/dd/yy" completed from the parts typed and from today's date (Today(), base/Clock.h). Refused
// when the month is not 01-12, the day is not in the month, or the text has no date shape.
EntryVerdict CheckDateEntry(std::string_view text);

// A time "hh:mm" (formatName "HH:MM") or "mm:ss" ("MM:SS") completed from the digits typed. firstMax "12"
// with "HH:MM" is a time of a 12-hour clock, whose hour must be 01 to 12; otherwise the first part has no
// limit. The second part may not exceed secondMax.
EntryVerdict CheckTimeEntry(std::string_view text, std::string_view formatName, std::string_view fieldName,
                            std::string_view firstMax, std::string_view secondMax);

// A number above zero, "." or "," as its point. Refused, wholly selected after a box titled "Data Entry Error"
// with message, when the text is no number or not above zero; the field then shows fallback, or its text
// unchanged when fallback is empty.
EntryVerdict CheckAboveZero(std::string_view text, std::string_view message, std::string_view fallback = {});

} // namespace km391
