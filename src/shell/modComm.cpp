/*
 * Lets code that holds no CommLink reach the program's one link through free functions. They share
 * a single pointer, not owned here, so the link must outlive its registration or be replaced by
 * null.
 */
#include "shell/modComm.h"

namespace km391 {
namespace {
CommLink*& programLink()
{
    static CommLink* link = nullptr;
    return link;
}
} // namespace

void SetProgramCommLink(CommLink* link)
{
    programLink() = link;
}

CommLink* ProgramCommLink()
{
    return programLink();
}

std::string SendAndWait(const std::string& frame)
{
    // Without a link the caller gets the timeout marker, as for a frame nobody answered.
    return programLink() ? programLink()->SendAndWait(frame) : std::string(TimeoutMarker);
}

void OutputFrame(const std::string& frame)
{
    if (programLink())
        programLink()->OutputFrame(frame);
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
