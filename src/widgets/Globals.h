#pragma once
// Program-wide values, one instance each for the whole run. The start-up of frmMDI sets them; the
// windows and dialogs read and change them as their commands require.
#include "base/MlString.h"
#include "platform/ProgramColor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km391 {

class c3318m200;   // the configuration document
class MainFrame;   // the main window

// The program's short title: default title of message boxes and application name of the
// file-type registration flag.
inline constexpr const char* AppTitle = "KM391";

// The configuration document of the open (or last) document. Closing its window leaves it set until
// the next document replaces it. Its window, CurrentDocWindow, is the editor's (editor/frm3318m200.h).
inline std::shared_ptr<c3318m200> CurrentDocument;
// The main window, for the dialogs that are placed relative to it and for the status line.
inline MainFrame* MDIForm = nullptr;

// Full path of the document's file; "" when it was never saved and after its window closed.
inline std::string CurrentFilePath;
// Handle of the configuration file being read or written.
inline std::int16_t ConfigFileNum = 0;
// The model and version text that begins every *.ztr file ("3318M-200_v2.30" at start-up; the
// opener keeps a file's model part). Named apart from the constant VersionLine of base/Version.h.
inline std::string CurrentVersionLine;
// Number of the last "Untitled" caption.
inline std::int16_t UntitledCount = 0;
// "Untitled" and the number: the caption of a document never saved.
inline std::string UntitledCaption(int number)
{
    return GetText(1330, "Untitled") + std::to_string(number);
}

// The highlight colour until the settings or the setup options choose another: red, the first swatch
// of the setup options.
inline constexpr std::int32_t DefaultHighlightColor = RGBColor(240, 0, 0);
inline std::int32_t HighlightColor = DefaultHighlightColor;
inline std::uint8_t HighlightStyle = 0;  // 0 colour only, 1 colour and lines
// Unavailable grid cells' background and text, and the ladder's ink: the same for the whole run.
inline constexpr std::int32_t GrayCellBackColor = RGBColor(210, 210, 210);
inline constexpr std::int32_t GrayCellForeColor = RGBColor(140, 140, 140);
inline constexpr std::int32_t LadderInkColor = RGBColor(0, 0, 0);

// Backup copies: on or off, open document is a backup copy (-1), copies kept, minutes between copies.
inline std::int16_t BackupEnabled = 1;
inline std::int16_t BackupFileLoaded = 0;
inline std::int16_t BackupFiles = 5;
inline std::int16_t BackupInterval = 5;

// -1 while the ladder monitor runs, else 0.
inline std::int16_t LDMonitorRunning = 0;
// True suppresses the serial link's boxes for checksum errors, parity errors and unknown replies.
inline bool QuietComm = false;

// The PC's serial settings: port "1".."8", baud, parity "N"/"O"/"E", data bits "7"/"8", stop bits "1".
inline std::string PcPort = "1";
inline std::string PcBaud = "19200";
inline std::string PcParity = "E";
inline std::string PcDataLen = "7";
inline std::string PcStopBits = "1";

// "19200,E,7,1": the PC settings joined as the serial port's settings text.
inline std::string PcSettingsText()
{
    return PcBaud + "," + PcParity + "," + PcDataLen + "," + PcStopBits;
}

} // namespace km391
