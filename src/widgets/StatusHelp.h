#pragma once
// The one-line help of the main window's status line: each input control passes its help id when it
// gets the focus and 0 when it loses it.
#include <functional>
#include <string>

namespace km391 {

// The sentence of a help id; Text is built in for the ids whose sentence names it.
std::string StatusHelpText(int ContextID, const std::string& Text = {});

// Shows the sentence of the id in the status line (0 clears it).
void ShowStatusHelp(int ContextID, const std::string& Text = {});

// Where ShowStatusHelp writes: the main window installs its status line; empty: nowhere.
void SetStatusLineSink(std::function<void(const std::string&)> sink);

} // namespace km391
