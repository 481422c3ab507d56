#pragma once
// The three tool bars of the ladder editor as plain state: their buttons (key, image key, icon file, tool
// tip, description) and which one is pressed. The pressed button is the editor's only record of the
// current tool. Indexes are 1-based in bar order.
//
// The widgets show this state; they never keep a pressed state of their own.
#include <array>
#include <span>

namespace km391 {

enum LadderBar : int { BarElem = 0, BarWire = 1, BarEdit = 2 };
inline constexpr int LadderBarCount = 3;

struct LadderToolButton {
    const char* key;         // data of the cells: copied into AttrSymbol / AttrWireName
    const char* imageKey;    // the picture's name (also the icon file name without ".ico")
    const char* toolTip;
    const char* description; // wire buttons 1-12: the wire code stored into a junction
};

// Wire tools by index.
enum WireTool : int {
    WireToolLU = 1, WireToolUR, WireToolLUD, WireToolLUR, WireToolLURD, WireToolLR, WireToolUD, WireToolSpace,
    WireToolLD, WireToolRD, WireToolURD, WireToolLRD, WireToolOrTL, WireToolOrTR, WireToolOrBL, WireToolOrBR,
};
inline constexpr int PlainWireTools = 12;
// Edit tools by index.
enum EditTool : int { EditToolPointer = 1, EditToolDelete, EditToolClearRow, EditToolDeleteRow, EditToolInsertRow };

// The buttons of a bar, button 1 first.
std::span<const LadderToolButton> LadderBarButtons(int bar);

class LadderTools {
public:
    int buttonCount(int bar) const { return static_cast<int>(LadderBarButtons(bar).size()); }
    const LadderToolButton& button(int bar, int index) const { return LadderBarButtons(bar)[index - 1]; }

    bool pressed(int bar, int index) const { return m_pressed[bar][index - 1]; }
    void setPressed(int bar, int index, bool pressed) { m_pressed[bar][index - 1] = pressed; }

    // Every button of the wire, element and edit bars unpressed.
    void ReleaseToolButtons();
    // A click on a button: it becomes the only pressed one (a click never unpresses it), and
    // "Auto-Fill Left" is offered with the element tools and the horizontal wire only.
    void ButtonClick(int bar, int index);
    // The first pressed button of a bar, 0 for none.
    int PressedElemButton() const { return firstPressed(BarElem); }
    int PressedWireButton() const { return firstPressed(BarWire); }
    int PressedEditButton() const { return firstPressed(BarEdit); }
    // The status-line help of a bar's pressed tool, 0 when the bar shows none.
    int HelpIdOfBar(int bar) const;

    bool fillLeftVisible() const { return m_fillLeftVisible; }
    void setFillLeftVisible(bool visible) { m_fillLeftVisible = visible; }

private:
    int firstPressed(int bar) const;

    std::array<std::array<bool, 16>, LadderBarCount> m_pressed{};
    bool m_fillLeftVisible = true;
};

} // namespace km391
