#pragma once
// The serial dialogs open modally over the main window, centred across it and topTwips below its
// top (send 1000, receive, manual command and setup 1330, communication check 2500).
class QDialog;
class QWidget;

namespace km391 {

// Sizes the dialog, places it over the main window (where there is one) and shows it modally.
int ExecOverMainWindow(QDialog& dialog, int topTwips);

// Places the dialog over a window: centred across it, topTwips below its top and rightTwips to the
// right of the centre.
void PlaceDialogOver(const QWidget& window, QWidget& dialog, int topTwips, int rightTwips = 0);

// The frame every serial dialog has: its name and caption, a fixed border, a title bar without
// control box, modal.
void SetSerialDialogFrame(QDialog& dialog, const char* objectName, const char* caption);

} // namespace km391
