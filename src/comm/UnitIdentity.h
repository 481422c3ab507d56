#pragma once
// The unit's identity as the identification command "QDV" reports it, and the gate that refuses a
// foreign unit or one whose firmware is newer than this program.
#include <optional>
#include <string>
#include <string_view>

namespace km391 {

struct UnitIdentity {
    std::string series;    // "ZTR" for a supported unit
    std::string type;      // "C"
    std::string model;     // "01"
    std::string firmware;  // three digits: major (two digits) and minor, "010" is 1.0

    bool operator==(const UnitIdentity&) const = default;
};

// The identity that New and Open assume without asking the unit: "ZTR", "C", "01", "010".
UnitIdentity DocumentUnitIdentity();

// The identity an identification reply gives:
// - no acknowledgement (time-out marker, refusal, garbled or unchecked reply): every field "";
// - series "ZTR" (letters of any case) at reply positions 2-4: series as received, type at 6,
//   model at 7-8, firmware at 10-12; fields are read from the acknowledged data only, never from
//   the checksum or the CR, so a short reply gives short or empty fields;
// - "ZNTA" at positions 2-5 (an older unit): "ZTR", "C", "01", "010";
// - any other acknowledgement: its own series (positions 2-4) and the other fields from the same
//   positions, so the gate refuses it as a foreign series.
UnitIdentity ParseUnitIdReply(std::string_view reply);

// The firmware's major number: its first two characters read as a decimal number; nothing when
// they are not two decimal digits.
std::optional<int> FirmwareMajor(std::string_view firmware);
// The same read from a whole identification reply (positions 10-11); nothing for a reply that is
// no acknowledgement or too short.
std::optional<int> FirmwareMajorFromReply(std::string_view reply);

// Results of the unit gate; an empty text means the unit passes.
inline constexpr const char* GateNoResponse = "NoResponse";
inline constexpr const char* GateUnknownSeries = "UnknownSeries";
inline constexpr const char* GateUnknownTypeModel = "UnknownTypeModel";
inline constexpr const char* GateFirmwareNewer = "FirmwareNewer";

// Applies the gate rules in order: no series, a series other than "ZTR", a type other than "C",
// firmware newer than the program (or unreadable, refused as an unknown type/model), a model
// other than "01"; otherwise the unit passes ("").
std::string UnitGate(const UnitIdentity& unit);

enum class TransferDirection { Send, Receive };

struct CommBoxText {
    std::string text;
    std::string title;
};

// The box the send or receive dialog shows for a gate result (empty text and title for a pass).
CommBoxText UnitGateBox(std::string_view result, const UnitIdentity& unit, TransferDirection direction);

} // namespace km391
