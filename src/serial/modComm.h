#pragma once
// The link procedures as the rest of the program calls them, on the program's one serial link.
// The main window creates the link (with its port and reply timer) and installs it here.
#include "comm/CommFrame.h"
#include "document/RefusalCodes.h"
#include "comm/UnitIdentity.h"
#include "serial/CommLink.h"

#include <string>

namespace km391 {

class MainFrame;

// Gives the main window its serial port and link: the port and the link live as long as the window,
// and the link runs on the window's reply timer tmrComm. The link becomes the program's link.
void InstallCommLink(MainFrame& mainWindow);

// The program's link; nullptr until the main window installs it.
void SetProgramCommLink(CommLink* link);
CommLink* ProgramCommLink();

// Each of these works on the installed link. Without one, nothing is sent: SendAndWait returns the
// time-out marker, TestCommPort false, and IdentifyUnit empties nothing.
// SetCommPort gives the link's port its number as the program keeps it (PcPort: one that names no port
// fails to open) and settings text ("19200,E,7,1") without opening it; TestCommPort opens and closes
// the port once and shows its own box on failure; ResetComm puts the link back to idle.
void SetCommPort(const std::string& portNumber, const std::string& settings);
std::string SendAndWait(const std::string& frame);
void ResetComm();
bool TestCommPort();
void IdentifyUnit(const std::string& serialAddress);
bool LastAck();
// The unit identity (the document's "ZTR", "C", "01", "010" without a link).
UnitIdentity CurrentUnitIdentity();

} // namespace km391
