#pragma once
// The one-line help of the main window's status line: each input control passes its help id when it
// gets the focus and 0 when it loses it.
#include <string>

namespace km391 {

// The sentence of a help id; Text is built in for the ids whose sentence names it.
std::string StatusHelpText(int ContextID, const std::string& Text = {});

// Shows the sentence of the id in the main window's status line (MainFrame::ShowStatusLine); 0 clears
// it. Without a main window it goes nowhere.
void ShowStatusHelp(int ContextID, const std::string& Text = {});

} // namespace km391
