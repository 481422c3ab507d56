#include "widgets/StatusHelp.h"

#include "base/Strings.h"
#include "document/c3318m200.h"
#include "widgets/Globals.h"
#include "widgets/MainFrame.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace km391 {
namespace {
struct HelpSentence {
    int id;
    // Fixed text with fields filled from Text: {text} the whole Text, {first} its first character,
    // {last} its last character, {rest} Text without its first character, {after9}/{after13} Text
    // after its first 9/13 characters, {after9t} the same trimmed, {head9t}/{head13t} its first 9/13
    // characters trimmed.
    const char* pattern;
};

// Sorted by id. Ids 0, 5, 30, 412, 413, 505 and 906 are composed in code.
constexpr HelpSentence kSentences[] = {
    {1, "Enter/Edit summary information about this program configuration"},
    {2, "Enter name of the application.  Limit  40 characters."},
    {3, "Enter your name.  Limit 30 characters."},
    {4, "Enter name.  Limit 30 characters."},
    {6, "Enter date prepared.  Format: MM/DD/YY."},
    {10, "Enter/Edit High Speed Counter Configuration data parameters"},
    {20, "Enter/Edit HSC Main Counter data parameters"},
    {21, "Select Count Input Mode"},
    {22, "Select Resolution"},
    {23, "Select Reset Input"},
    {25, "Select Count Decimal Point"},
    {26, "Enter Count Scale.  Range 0.00001 to 9.99999"},
    {27, "Select Auto-Recycle"},
    {28, "Enter Pulses per Item (PPI)"},
    {29, "Click to set Rate Time Units for 1 Second"},
    {40, "Enter/Edit HSC Main Presets data parameters"},
    {41, "Enter Max Preset.  {text}"},
    {42, "Select Final Preset"},
    {43, "Select Preset Active After Reset"},
    {44, "Set Prewarn On/Off for Preset {text}.  Selections: 0 = Off, 1 = On"},
    {45, "Set Auto-Recycle On/Off for Preset {text}.  Selections: 0 = Off, 1 = On"},
    {46, "Set Increment Batch Counter On/Off for Preset {text}.  Selections: 0 = Off, 1 = On"},
    {47, "Set Output {first} State at Preset {last}.  Selections: - = No Action, 0 = Off, 1 = On"},
    {48, "Set Output {first} State at Preset {last}.  Selections: - = No Action, 0 = Off, 1 = On, P=Prewarn"},
    {49, "Set Output {text} State at Prewarn.  Selections: - = No Action, 0 = Off, 1 = On"},
    {50, "Set Output {text} State at Prewarn.  Selections: - = No Action, 0 = Off, 1 = On, P=Prewarn"},
    {51, "Select Preset/Prewarn to modify"},
    {52, "Select Preset Active After Increment Parameter Set"},
    {200, "Enter/Edit HSC Total and Batch data parameters"},
    {201, "Select Totalizer Mode"},
    {202, "Select Totalizer Preset"},
    {203, "Set Output {text} State at Totalizer Preset.  Selections: - = No Action, 0 = Off, 1 = On, C = Compare"},
    {204, "Select Batch Mode"},
    {205, "Select Batch Preset"},
    {206, "Set Auto-Recycle On/Off for Batch Preset "},
    {207, "Set Output {text} State at Batch Preset.  Selections: - = No Action, 0 = Off, 1 = On"},
    {208, "Set Output {text} State at Batch Preset.  Selections: - = No Action, 0 = Off, 1 = On, P = Prewarn"},
    {209, "Select Totalizer or Batch Preset to modify"},
    {300, "Enter/Edit HSC Rate data parameters"},
    {301, "Select Rate Mode"},
    {302, "Select Rate Preset"},
    {303, "Select Rate Decimal Point"},
    {304, "Enter Rate Scale.  Range 0.001 to 9999."},
    {305, "Enter Rate Update.  Range 00.1 to 99.9 Seconds"},
    {306, "Enter Rate Zero.  Range 000.1 to 999.9 Seconds"},
    {307, "Set Output {text} State at Rate High Preset.  Selections: - = No Action, 0 = Off, 1 = On, C = Compare"},
    {308, "Set Output {text} State at Rate Low Preset.  Selections: - = No Action, 0 = Off, 1 = On, C = Compare"},
    {309, "Select Rate High/Low Preset to modify"},
    {310, "Enter Rate Time Units"},
    {400, "Enter/Edit HSC Output Mode data parameters"},
    {401, "Select Control Output {text} Timer Enable"},
    {403, "Select Mode for Analog Output {text}"},
    {404, "Enter Control Output {text} Timeout.  Range: 00.01 to 99.99 Seconds"},
    {406, "Enter Analog Output {text} Timeout.  Range: 00.01 to 99.99 Seconds"},
    {407, "Enter Analog Output {text} On Value.  Range: 0 to 100%"},
    {408, "Enter Analog Output {text} Off Value.  Range: 0 to 100%"},
    {409, "Enter Analog Output {text} Prewarn Value.  Range: 0 to 100%"},
    {410, "Enter Analog Output {text} Ramp Up Time.  Range: 00.00 to 99.99 Seconds"},
    {411, "Enter Analog Output {text} Ramp Down Time.  Range: 00.00 to 99.99 Seconds"},
    {414, "Select Control Output to modify"},
    {415, "Select Analog Output to modify"},
    {500, "Enter/Edit HSC Inputs data parameters"},
    {501, "Select Parameter Set Setting for Input {text}.  Selections: - = No Action, I = Increment"},
    {502, "Select Main Counter Setting for Input {text}.  Selections: - = No Action, R = Reset, I = Inhibit, B = Reset and Inhibit"},
    {503, "Select Totalizer Setting for Input {text}.  Selections: - = No Action, R = Reset, I = Inhibit, B = Reset and Inhibit"},
    {504, "Select Batch Counter Setting for Input {text}.  Selections: - = No Action, R = Reset, I = Inhibit, B = Reset and Inhibit"},
    {506, "Select Input to modify"},
    {700, "Enter/Edit General data parameters"},
    {701, "Select Program Key Enabled/Disabled"},
    {702, "Enter Password.  Range: 000000 to 999999"},
    {703, "Select Ladder Logic {text} to Retain"},
    {704, "Select Power-Up Run Enabled/Disabled"},
    {705, "Select View/Enter Key Screen Scroll"},
    {707, "Select Parameter Set Setting for {text}.  Selections: - = No Action, I = Increment"},
    {708, "Select Main Counter Setting for {text}.  Selections: - = No Action, R = Reset"},
    {709, "Select Totalizer Setting for {text}.  Selections: - = No Action, R = Reset"},
    {710, "Select Batch Counter Setting for {text}.  Selections: - = No Action, R = Reset"},
    {711, "Set Output {first} State for {rest}.  Selections: - = No Action, U = Unlatch, L = Latch"},
    {716, "Select Key to modify"},
    {717, "Click to Set {text} to Default Values"},
    {800, "Create/Edit Messages and Screens"},
    {801, "Select Display Format"},
    {802, "Select Range of Messages to Display"},
    {803, "Select Message to Edit"},
    {804, "Edit Message. To add variable, position cursor and click Add Variable. To delete/change variable, click to select it and click Delete/Change Variable."},
    {805, "Select Variable Group"},
    {806, "Select Variable"},
    {807, "Select Variable Number"},
    {808, "Select Variable View Only or View/Edit"},
    {809, "Click button to {text}"},
    {810, "Select Line Number"},
    {811, "Click to edit current message"},
    {812, "Click to delete current message"},
    {813, "Select Screen to Preview"},
    {814, "Click to Add/Remove Messsages from Line {text} of Current Screen"},
    {815, "Enter 3 character message to display for bit-{text}"},
    {816, "Click to delete all Run and Ladder Messages"},
    {900, "Enter/Edit Parameter Set data"},
    {901, "Select Parameter Set to View/Edit"},
    {902, "Enter {text}"},
    {903, "Select Maximum Parameter Sets Used."},
    {905, "Select Parameter Set for {text}"},
    {1000, "To add to the ladder choose an add tool and click on grid to place. To modify the ladder diagram choose an edit tool and click on item."},
    {1101, "Add NO Contact Mode.  Click in contact position to add."},
    {1102, "Add NC Contact Mode.  Click in contact position to add."},
    {1103, "Add NO Coil Mode.  Click in coil position to add."},
    {1201, "Add Wire Mode.  Click in wire position to add."},
    {1202, "Add Wire (Horizontal) Mode.  Click in wire or contact position to add."},
    {1301, "Edit Element Mode.  Click on contact or coil to edit data."},
    {1302, "Delete Element Mode.  Click on contact, coil, or wire to delete."},
    {1303, "Clear Rung Mode.  Click on rung to clear all data.Note: Higher number rungs maintain their position."},
    {1304, "Delete Rung Mode.  Click on rung to delete.  Note: Higher number rungs move to next lower rung number."},
    {1305, "Insert Rung Mode.  Click on rung insertion position.  Note: Higher number rungs move to next higher rung number."},
    {1402, "Select Element Symbol Type"},
    {1501, "Select {text}"},
    {1601, "Select {text}"},
    {1701, "Click for Ladder Diagram Data Display"},
    {1702, "Click for View/Edit Element Names"},
    {1703, "Click to Select/Unselect Automatic Fill of Horizontal Wires"},
    {1704, "Click to Start/Stop Ladder Diagram Monitor Mode"},
    {1800, "Select Coil Modifier for {text}"},
    {1801, "Select Pin Type for {text}"},
    {2000, "Select Comparator Source 1 for {text}"},
    {2001, "Select Comparision Type for {text}"},
    {2002, "Select Comparator Source 2 for {text}"},
    {2013, "Enter Constant for {text}"},
    {2110, "Enter Counter Preset for {text}"},
    {2200, "Select On Day for {text}"},
    {2201, "Select On Time AM/PM for {text}"},
    {2202, "Select Off Day for {text}"},
    {2203, "Select Off Time AM/PM for {text}"},
    {2204, "Select Range Type for {text}"},
    {2211, "Enter On Time for {text}"},
    {2213, "Enter Off Time for {text}"},
    {2300, "Select Timer Mode for {text}"},
    {2301, "Select Time Units for {text}"},
    {2312, "Enter Preset for {text}"},
    {2400, "Select Ladder Diagram Data Type"},
    {2500, "Select Element Type to View/Edit Names.  Click on Element Name in Grid to Select."},
    {2501, "Enter Element Name"},
    {2502, "Click on Element Name in Grid to Edit"},
    {3000, "Select I/O Type"},
    {3001, "Select Output {first} State when Input {rest} is activated.  Selections: - = No Action, U = Unlatch, L = Latch"},
    {3002, "Select the effect of Input {text} on the Parameter Set.  Selections: - = No Action, I = Increment"},
    {3003, "Select the effect of Input {after13} on {head13t}.  Selections: - = No Action, R = Reset, I = Inhibit, R = Reset & Inhibit"},
    {3004, "Select the effect of the {head9t} on Output {after9}.  Selections: - = No Action, U = Unlatch, L = Latch"},
    {3005, "Select the effect of the {head9t} on the Parameter Set.  Selections: - = No Action, I = Increment"},
    {3006, "Select the effect of the {head9t} on the {after9t}.  Selections: - = No Action, R = Reset, I = Inhibit, B = Reset & Inhibit"},
    {3007, "Select Output {first} State when {rest} coincidence occurs.  Selections: - = No Action, 0 = Off, 1 = On"},
    {3008, "Select Output {first} State when {rest} coincidence occurs.  Selections: - = No Action, 0 = Off, 1 = On, P = Prewarn"},
    {3009, "Select Output {first} State when {rest} coincidence occurs.  Selections: - = No Action, 0 = Off, 1 = On, C = Compare"},
    {3010, "Enter/Edit I/O data parameters"},
    {3500, "Select Comm Port"},
    {3501, "Select Baud Rate"},
    {3502, "Select Parity"},
    {3503, "Select Data Length"},
    {3504, "Click to save Comm Settings"},
    {3510, "Enter Serial Command"},
    {3511, "Click to Send Serial Command"},
    {3512, "Click to clear all text from Command/Response Log"},
    {3513, "Set to force all text in Command text box to upper case"},
    {3600, "Click to unselect all sections"},
    {3601, "Click to select all sections"},
    {3602, "Click to send selected data to control"},
    {3603, "Enter Serial ID.  Range: 00 to 99"},
    {3604, "Check to select all HSC and General."},
    {3605, "Check to select all LD sections. Uncheck to allow selection of LD sections."},
    {3606, "Click to select/unselect"},
    {3607, "Click to receive selected program data from control"},
    {5000, "Click this button to close this dialog box"},
    {5002, "Select data display format.  Checked = Device display format, Unchecked = Configuration program format."},
    {5003, "Click this button to save settings and close this dialog box"},
    {5004, "Click this button to close this dialog box without saving changes"},
    {19999, "Not Defined!: Case 19999"},
};

std::string field(std::string_view name, const std::string& text)
{
    if (name == "text")
        return text;
    if (name == "first")
        return Left(text, 1);
    if (name == "last")
        return Right(text, 1);
    if (name == "rest")
        return Mid(text, 2);
    if (name == "after9")
        return Mid(text, 10);
    if (name == "after9t")
        return Trim(Mid(text, 10));
    if (name == "after13")
        return Mid(text, 14);
    if (name == "head9t")
        return Trim(Left(text, 9));
    if (name == "head13t")
        return Trim(Left(text, 13));
    return {};
}

std::string fill(std::string_view pattern, const std::string& text)
{
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::size_t open = pattern.find('{', i);
        if (open == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        const std::size_t close = pattern.find('}', open);
        out.append(pattern.substr(i, open - i));
        out += field(pattern.substr(open + 1, close - open - 1), text);
        i = close + 1;
    }
    return out;
}

} // namespace

std::string StatusHelpText(int ContextID, const std::string& Text)
{
    switch (ContextID) {
    case 0:
        return {};
    case 5:
        return "Enter application comments.  Limit " + std::to_string(c3318m200::CommentsMaxLength) + " characters.";
    case 30: {
        const std::string digit = Left(Text, 1);
        if (digit == "1" || digit == "2")
            return "Click to set Rate Time Units for 1 " + Mid(Text, 2) + " (" + (digit == "1" ? "60" : "3600") +
                   " Seconds)";
        if (digit == "3")
            return "Click to set Rate Time Units for 1 " + Mid(Text, 2) + " (86400 Seconds)";
        return {};
    }
    case 412:
    case 413:
        return Text;
    case 505:
        if (Text.size() == 2 || Text.size() == 3)
            return "Set Output " + Left(Text, 1) + " State for Input " + Mid(Text, 2) +
                   ".  Selections: - = No Action, U = Unlatch, L = Latch";
        return {};
    case 906:
        if (Text == "Copy")
            return "Click to " + Text + " selected Parameter Set Data";
        if (Text == "Paste")
            return "Click to " + Text + " data to this Parameter Set";
        return {};
    default:
        break;
    }
    const auto* end = std::end(kSentences);
    const auto* found = std::lower_bound(std::begin(kSentences), end, ContextID,
                                         [](const HelpSentence& s, int id) { return s.id < id; });
    if (found != end && found->id == ContextID)
        return fill(found->pattern, Text);
    return "Not Defined!: Case Else";
}

void ShowStatusHelp(int ContextID, const std::string& Text)
{
    if (MDIForm)
        MDIForm->ShowStatusLine(StatusHelpText(ContextID, Text));
}

} // namespace km391
