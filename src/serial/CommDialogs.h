#pragma once
// Connects the main window's serial commands (Send, Receive, Manual Comm, Comm Setup) to their dialogs
// on the program's link.
#include <functional>
#include <string>

namespace km391 {

class MainFrame;

void InstallCommDialogs(MainFrame& mainWindow);

// What the Send and Receive dialogs ask of the document window, which is built above them. The file
// commands set these; an empty entry means there is no document window.
struct TransferDocumentHooks {
    // The caption of the document window ("" without one).
    std::function<std::string()> Caption;
    // Send's Close button marks the document window (its Tag becomes "2").
    std::function<void()> SendClosed;
    // Makes the hidden window of the received CurrentDocument; a failure throws as the window's
    // making does. False: no window was made.
    std::function<bool()> CreateReceivedWindow;
    // Gives the received document's window its caption and shows it.
    std::function<void(const std::string& caption)> ShowReceivedWindow;
};
TransferDocumentHooks& TransferDocument();

} // namespace km391
