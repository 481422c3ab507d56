#pragma once
// Display message records and their editor text form.
//
// A message record is 48 upper-case hexadecimal digits (24 bytes): the display line as a
// character "0"-"6", the mask of screens 5-8 and of screens 1-4 as hexadecimal digit
// characters, then 21 text bytes. Inside the text a variable is its three-byte descriptor
// (see VarCatalogue.h) followed by spaces up to its width; the first 0x00 byte ends the text.
//
// The editor's text form is 21 characters in which every variable is a run of VarWidth
// characters 127; decoding appends the variables' descriptors (six digits each) after it.
//
// Texts are byte strings (Windows-1252). Damaged input raises RuntimeError: number 13
// (type mismatch) for a digit that is not hexadecimal, number 5 (invalid argument) for a
// record of the wrong length or content the display cannot hold.
#include <string>
#include <string_view>

namespace km391 {

class c3318m200;

inline constexpr int MsgRecordDigits = 48;
inline constexpr int MsgTextBytes = 21;
inline constexpr int MsgTextDigits = 2 * MsgTextBytes;
// Marks one display cell of a variable in the editor's text form; never a text character.
inline constexpr char VarMarkChar = '\x7F';
// The display's block character as it is stored in a message.
inline constexpr char MsgBlockChar = '\x81';
// Highest byte a message text may hold; the display has no characters above it.
inline constexpr unsigned char MsgHighestTextByte = 0x9F;

// Each byte as two upper-case hexadecimal digits; the empty text gives the empty text.
std::string TextToHex(std::string_view text);

// One byte per pair of hexadecimal digits (either case). Fewer than two characters give the
// empty text. A character that is not a hexadecimal digit raises RuntimeError 13; an odd
// number of digits (three or more) raises RuntimeError 5.
std::string HexToText(std::string_view hex);

// The record of a message not in use: line "0", no screens, empty text.
std::string BlankMsgRecord();
// The deleted password message: line "0", no screens, 21 spaces.
std::string deletedPasswordMsgRecord();

// The editor's text form of a record (21 characters) followed by its variable list.
// Raises RuntimeError for a record that is not 48 hexadecimal digits, a text byte of 7F (the
// variable mark) or above MsgHighestTextByte, or a variable that runs past the 21st text byte.
// A descriptor that names no variable ends the text; its digits still go to the variable list.
std::string DecodeMsgRecord(std::string_view record);
// The same for showing a record whatever its text bytes: a byte that DecodeMsgRecord refuses (7F, or
// above MsgHighestTextByte) becomes `unshown` instead. The other failures remain.
std::string DecodeMsgRecordShowing(std::string_view record, char unshown);

// The 42 digits of the text bytes for the editor's text form and its variable list: each run
// of characters 127 that starts a variable becomes the next descriptor of varList and its
// spaces; a run longer than its variable starts the next one. Whatever it accepts decodes back
// to the same text form. Raises RuntimeError 5 when the encoded text would not fit into 21
// bytes, when a variable's descriptor is missing or names no variable, when a run of characters
// 127 is shorter than its variable, and for a character a message cannot hold as text (0x00,
// the variable markers 0x01, 0x02 and 0x1B, and bytes above MsgHighestTextByte).
std::string EncodeMsgText(std::string_view text, std::string_view varList);

// Number of text bytes before the first 0x00 byte, 0-21.
int MsgTextLength(std::string_view record);

// The record's display line as a one-character text ("0"-"6").
std::string MsgLineChar(std::string_view record);

// Characters that display line `line` (0-5) holds in display format `dispFormat` (0-4);
// 0 for line 0, for a line the format lacks and for any value outside those ranges.
int LineCapacity(int dispFormat, int line);

// What the message lists show of a record of the given kind ("Run", "LD" or "Password",
// compared exactly): its first 21 decoded characters, trailing spaces removed except for
// "LD". Any other kind gives the empty text without looking at the record.
std::string msgDisplayTextOf(std::string_view msgType, std::string_view record);

// The variable list of a record of the given kind; any other kind gives the empty text.
std::string msgVarListOf(std::string_view msgType, std::string_view record);

// The record of a message of a document: "Run" RunMessage(n) (1-24), "LD" LD_Display(n, 1) (1-16),
// "Password" PasswordMsg (n unused); a number out of range fails with RuntimeError 9; any other
// kind gives the empty text.
std::string MsgRecordOf(const c3318m200& doc, std::string_view msgType, int n);

// The same for a message of a document: "Run" reads RunMessage(n) (1-24), "LD" reads
// LD_Display(n, 1) (1-16), "Password" reads PasswordMsg (n unused). A number out of range
// fails with RuntimeError 9; any other kind gives the empty text without reading the document.
std::string MsgDisplayText(const c3318m200& doc, std::string_view msgType, int n);
std::string MsgVarList(const c3318m200& doc, std::string_view msgType, int n);
// What the grids and dumps show of a message: MsgDisplayText, or "?" and the record's fault for a
// record that cannot be decoded (a damaged file), so one damaged message never stops a list. A number
// out of range still fails with RuntimeError 9.
std::string MsgTextShown(const c3318m200& doc, std::string_view msgType, int msgNum);

// Characters of display line `line` in the document's display format.
int LineCapacity(const c3318m200& doc, int line);

} // namespace km391
