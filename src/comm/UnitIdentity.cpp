/*
 * Cuts the unit's identification reply into four text fields, decides from them whether a transfer
 * may go on, and words the box for a refusal. ParseUnitIdReply fills a UnitIdentity, UnitGate
 * turns it into a result text, and UnitGateBox needs that result together with the same identity.
 * Nothing is kept between calls, and a failed exchange travels as empty fields rather than as an
 * error.
 */
#include "comm/UnitIdentity.h"

#include "base/Strings.h"
#include "base/Version.h"
#include "comm/CommReply.h"

namespace km391 {
namespace {

std::string ProgramVersionText()
{
    return std::string("v") + VersionText;
}
} // namespace

UnitIdentity DocumentUnitIdentity()
{
    return UnitIdentity{"ZTR", "C", "01", "010"};
}

UnitIdentity ParseUnitIdReply(std::string_view reply)
{
    if (!IsAcknowledgement(reply))
        return UnitIdentity{};
    // Data position p is reply position p + 1.
    const std::string_view data = AcknowledgementData(reply);
    if (EqualsNoCase(Left(data, 4), "ZNTA"))
        return DocumentUnitIdentity();
    // Positions count from 1, and 4 and 8 are skipped: data "ZTR-C01-010" gives "ZTR", "C", "01"
    // and "010".
    return UnitIdentity{Mid(data, 1, 3), Mid(data, 5, 1), Mid(data, 6, 2), Mid(data, 9, 3)};
}

std::optional<int> FirmwareMajor(std::string_view firmware)
{
    // The size test comes first so that both indexes are valid; a third character is not looked
    // at.
    if (firmware.size() < 2 || !IsDigit(firmware[0]) || !IsDigit(firmware[1]))
        return std::nullopt;
    // "010" gives 0 * 10 + 1 = 1, and "120" gives 12.
    return (firmware[0] - '0') * 10 + (firmware[1] - '0');
}

std::optional<int> FirmwareMajorFromReply(std::string_view reply)
{
    return FirmwareMajor(Mid(AcknowledgementData(reply), 9, 2));
}

std::string UnitGate(const UnitIdentity& unit)
{
    // Must precede the series comparison, which an empty series would also fail, giving the wrong
    // box.
    if (unit.series.empty())
        return GateNoResponse;
    if (unit.series != "ZTR")
        return GateUnknownSeries;
    if (unit.type != "C")
        return GateUnknownTypeModel;
    const auto major = FirmwareMajor(unit.firmware);
    if (!major)
        return GateUnknownTypeModel;
    // Only majors are compared, so a newer minor passes. Standing before the model test, it
    // reports a newer unit with another model as newer firmware.
    if (VersionMajor - *major < 0)
        return GateFirmwareNewer;
    if (unit.model != "01")
        return GateUnknownTypeModel;
    return {};
}

CommBoxText UnitGateBox(std::string_view result, const UnitIdentity& unit, TransferDirection direction)
{
    if (result == GateNoResponse) {
        // The direction changes the wording for this result only.
        if (direction == TransferDirection::Send)
            return {"Data transfer to the control was not successful." + CrLf + CrLf + "Verify connections." + CrLf +
                        "Verify comm settings on the computer and the control." + CrLf + CrLf + "Retry the send.",
                    "Communication Send Failure"};
        return {"Data transfer from the control was not successful." + CrLf + CrLf + "Verify connections." + CrLf +
                    "Verify comm settings on the computer and the control." + CrLf + CrLf + "Retry the receive.",
                "Communication Receive Failure"};
    }
    if (result == GateUnknownSeries)
        return {"The unit that is connected to the PC is not supported" + CrLf + "by this configuration program." +
                    CrLf + CrLf + "Control Series = " + unit.series,
                "Unknown Control Series"};
    if (result == GateUnknownTypeModel)
        return {"The unit that is connected to the PC is a Type/Model" + CrLf +
                    "that is not supported by the current program version" + " (" + ProgramVersionText() + ")." +
                    CrLf + "Type = " + unit.type + ", Model = " + unit.model + "." + CrLf + CrLf +
                    "Contact your local representative for assistance.",
                "Unknown Type/Model"};
    if (result == GateFirmwareNewer)
        return {"The unit that is connected to the PC has newer firmware" + CrLf +
                    "that is not supported by the current program " + "version (" + ProgramVersionText() + ")." +
                    CrLf + CrLf + "Contact your local representative for assistance.",
                "Update Required"};
    // Reached for a pass, and for any text that is no gate result.
    return {};
}

} // namespace km391
