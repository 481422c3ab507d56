#pragma once
// The message editor's picture aids, drawn under and over the message text box in twips, on any
// canvas (widgets/LadderCanvas.h): the character ruler and the variable brackets under the text
// (picMsgEdit), and the bracket over the cells the chosen display line holds (picMsgLength).
//
// Character cell k (1-based) of the text box runs from x = origin + CW (k - 1) to origin + CW k,
// CW being the width of one character of the text box's font; both pictures begin at the text box's
// left edge. Numbers and texts are printed in "MS Sans Serif" 8.
#include "document/MsgEditBuffer.h"
#include "widgets/LadderCanvas.h"

#include <string>

namespace km391 {

inline constexpr std::string_view MsgPictureFont = "MS Sans Serif";
inline constexpr int MsgPictureFontSize = 8;
inline constexpr double MsgCellOrigin = 35; // twips from the picture's left edge to cell 1

// What a picture is drawn on and how its cells fall.
struct MsgPictureArea {
    double width = 0;      // twips
    double height = 0;     // twips
    double cellWidth = 0;  // CW, twips
    double origin = MsgCellOrigin;
    LadderColor back = RGBColor(240, 240, 240);
};

// The 20 ticks between the 21 cells at the top of picMsgEdit, every fifth one twice as thick.
void DrawRuler(LadderCanvas& canvas, const MsgPictureArea& area);

// The name label under the selected variable (lblSelectedVar).
struct SelectedVarLabel {
    bool shown = false;
    std::string caption; // the variable's name, a line break, " (" its mode ")"
    double centre = 0;   // x (twips) under which the label is centred
};

// The whole of picMsgEdit: the ruler, a numbered bracket under every variable but the selected one,
// and either a notched bracket under the selected variable (returned label shown) or a small
// triangle at the caret.
SelectedVarLabel DrawVarMarkers(LadderCanvas& canvas, const MsgEditBuffer& box, const MsgPictureArea& area);

// What picMsgLength does with the note that the text is too long (lblMsgTooLong).
enum class TooLongNote { Hide, Show, Keep };

// The chosen display line, as the capacity picture needs it.
struct MsgLineChoice {
    bool password = false; // the password message: always 21 characters
    int lineIndex = 0;     // entry of the line list: 0-5, 6 for "P"
    int capacity = 0;      // characters of that line in the display format (0: not shown)
};

// The whole of picMsgLength: a bracket over the cells the line holds with its length, or the reason
// the message is not displayed; nothing on the print line P.
TooLongNote DrawLineCapacity(LadderCanvas& canvas, const MsgPictureArea& area, const MsgLineChoice& line,
                             int textLength);

} // namespace km391
