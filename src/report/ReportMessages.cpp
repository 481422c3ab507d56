// The report's messages section: display format, bit texts, the run, ladder and password messages
// with their variables, the screens table and the View key's range.
#include "report/Report.h"

#include "base/MlString.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "document/MsgCodec.h"
#include "document/VarCatalogue.h"

#include <vector>

namespace km391 {
namespace {

// A message as the report prints it.
struct PrintedMessage {
    int line = 0;                      // 0 not shown, 1-5 a display line, 6 print
    std::string text;                  // the display text, without leading and trailing blanks
    std::vector<std::string> variables; // six-digit descriptors in the order of the text
};

// What a display cell prints as: plain characters as themselves, a variable's cells and the block
// character as VariableMark, any byte the display or the printer cannot show as UnshownByteMark.
char printedChar(char c)
{
    const auto v = static_cast<unsigned char>(c);
    if (c == VarMarkChar || c == MsgBlockChar)
        return MessageVariableMark;
    if (v >= 0x20 && v < 0x7F)
        return c;
    return UnshownByteMark;
}

PrintedMessage printedMessage(const std::string& record)
{
    PrintedMessage m;
    const std::string lineChar = MsgLineChar(record);
    if (lineChar.size() != 1 || lineChar[0] < '0' || lineChar[0] > '9')
        throw RuntimeError(ErrTypeMismatch, "A message's display line is not a digit.");
    m.line = lineChar[0] - '0';
    const std::string decoded = DecodeMsgRecordShowing(record, UnshownByteMark);
    std::string text = Left(decoded, MsgTextBytes);
    for (char& c : text)
        c = printedChar(c);
    m.text = Trim(text);
    for (std::size_t at = MsgTextBytes; at + 6 <= decoded.size(); at += 6)
        m.variables.push_back(decoded.substr(at, 6));
    return m;
}

std::string accessText(const std::string& descriptor)
{
    const std::string marker = Left(descriptor, 2);
    if (marker == "01")
        return GetText(1024, " (Bit)");
    if (marker == "02")
        return GetText(1025, " (View Only)");
    if (marker == "1B")
        return GetText(1026, " (View/Edit)");
    return {};
}

void appendVariables(ReportLines& out, const PrintedMessage& m, const std::string& label)
{
    for (std::size_t j = 0; j < m.variables.size(); ++j)
        out.append(label + std::to_string(j + 1) + ": " + VarName(m.variables[j]) + accessText(m.variables[j]));
}

// The message line, the line-number line and the variable lines of a message on a line.
void appendMessage(ReportLines& out, const std::string& label, const PrintedMessage& m)
{
    out.append(label + ": " + m.text);
    if (m.line == 6)
        out.append(GetText(1022, "        Line No.: P"));
    else
        out.append(GetText(1023, "        Line No.: ") + std::to_string(m.line));
    appendVariables(out, m, GetText(1027, "        Variable "));
}

std::string displayFormatText(int format)
{
    std::vector<std::string> pieces;
    switch (format) {
    case 0: pieces = {GetText(1007, "3 Lines: Lines 1-2=0.35"), GetText(1008, ", Line 3=0.12")}; break;
    case 1: pieces = {GetText(1009, "4 Lines: Lines 1-3=0.24"), GetText(1010, ", Line 4=0.12")}; break;
    case 2:
        pieces = {GetText(1011, "4 Lines: Line 1=0.35"), GetText(1012, ", Line 2=0.24"),
                  GetText(1013, ", Lines 3-4=0.12")};
        break;
    case 3: pieces = {GetText(1014, "5 Lines: Line 1=0.35"), GetText(1015, ", Lines 2-5=0.12")}; break;
    case 4: pieces = {GetText(1016, "5 Lines: Lines 1-2=0.24"), GetText(1017, ", Lines 3-5=0.12")}; break;
    default: break;
    }
    std::string text;
    for (const std::string& piece : pieces)
        text += piece + "\"";  // the inch sign of the character height
    return text;
}

std::string screenRow(const ScreenTableRow& row)
{
    std::string text = "    " + PadRight(row.type, 6) + std::to_string(row.number) + (row.number < 10 ? "     " : "    ") +
                       std::to_string(row.line) + "     ";
    for (bool on : row.screens)
        text += on ? "X " : "  ";
    return text;
}

} // namespace

void AppendMessages(ReportLines& out, const c3318m200& doc, const std::vector<ScreenTableRow>& screens)
{
    out.append(GetText(1006, "Messages:"));
    out.append(GetText(1018, "  Display Format: ") + displayFormatText(doc.DispFormat));
    out.append(GetText(1019, "  Bit-On  Message: ") + doc.BitOnMsg);
    out.append(GetText(1020, "  Bit-Off Message: ") + doc.BitOffMsg);
    out.append({});
    out.append(GetText(1021, "  Run Messages 1-24 (Line No. > 0):"));
    for (int n = 1; n <= 24; ++n) {
        const PrintedMessage m = printedMessage(doc.RunMessage(n));
        if (m.line >= 1)
            appendMessage(out, (n < 10 ? "     " : "    ") + std::to_string(n), m);
    }
    out.append({});
    out.append(GetText(1028, "  Ladder Diagram Messages D1-16 (Line No. > 0):"));
    for (int n = 1; n <= 16; ++n) {
        const PrintedMessage m = printedMessage(doc.LD_Display(n, 1));
        if (m.line >= 1)
            appendMessage(out, (n < 10 ? "    D" : "   D") + std::to_string(n), m);
    }
    out.append({});
    out.append(GetText(1029, "  Password Message:"));
    const PrintedMessage password = printedMessage(doc.PasswordMsg);
    out.append(GetText(1030, "    Message: ") + password.text);
    appendVariables(out, password, GetText(1031, "      Variable "));
    out.append({});
    out.append(GetText(1032, "  Screens:"));
    out.append(GetText(1033, "    Msg.  Msg.        ----Screens----"));
    out.append(GetText(1034, "    Type  No.   Line  1 2 3 4 5 6 7 8"));
    for (const ScreenTableRow& row : screens) {
        if (row.type.empty())
            break;
        out.append(screenRow(row));
    }
    out.append({});
    out.append(GetText(1037, "  View Key Screen Scroll: ") +
               (doc.ViewKeyScroll == 0 ? std::string("1") : GetText(1036, "1 to ") + std::to_string(doc.ViewKeyScroll + 1)));
    out.append({});
}

} // namespace km391
