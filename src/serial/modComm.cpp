/*
 * Keeps one pointer to the program's link and forwards calls to it, with a fixed answer or no
 * action while the pointer is null. InstallCommLink sets the pointer, and destroying that link
 * clears it.
 */
#include "serial/modComm.h"

#include "platform/SerialPortQt.h"
#include "widgets/MainFrame.h"

namespace km391 {
namespace {
// Returned by reference, so that callers can assign the pointer as well as read it.
CommLink*& programLink()
{
    static CommLink* link = nullptr;
    return link;
}
} // namespace

void InstallCommLink(MainFrame& mainWindow)
{
    auto* port = new QtSerialPort(&mainWindow);
    auto* link = new CommLink(*port, mainWindow.tmrComm, port);
    SetProgramCommLink(link);
    // Clears the pointer only if it still names this link, so a link installed later is not lost
    // when the older one is destroyed.
    QObject::connect(link, &QObject::destroyed, [link] {
        if (programLink() == link)
            programLink() = nullptr;
    });
}

void SetProgramCommLink(CommLink* link)
{
    programLink() = link;
}

CommLink* ProgramCommLink()
{
    return programLink();
}

void SetCommPort(const std::string& portNumber, const std::string& settings)
{
    if (!programLink())
        return;
    programLink()->port().setCommPort(portNumber);
    programLink()->port().setSettings(settings);
}

std::string SendAndWait(const std::string& frame)
{
    return programLink() ? programLink()->SendAndWait(frame) : std::string(TimeoutMarker);
}

void ResetComm()
{
    if (programLink())
        programLink()->ResetComm();
}

bool TestCommPort()
{
    return programLink() && programLink()->TestCommPort();
}

void IdentifyUnit(const std::string& serialAddress)
{
    if (programLink())
        programLink()->IdentifyUnit(serialAddress);
}

bool LastAck()
{
    return programLink() && programLink()->state().LastAck;
}

UnitIdentity CurrentUnitIdentity()
{
    return programLink() ? programLink()->unit() : DocumentUnitIdentity();
}

} // namespace km391
