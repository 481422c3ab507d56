#pragma once
// The simulated unit's records: how each travels (load and query mnemonic, length, index,
// escaping, allowed characters) and the factory memory image. A record is kept unescaped, index
// included, under its key: the query mnemonic followed by the index ("QCM", "QRG07", "QPS9").
//
// The formats are a table so the record encoders and decoders of the document can be checked
// against the unit: add a validator to a format to have the unit refuse what it would refuse.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace km391::sim {

enum class RecordChars {
    Digits,  // "0"-"9"
    Hex,     // "0"-"9", "A"-"F"
    Any,     // any byte (escaped on the wire where the format says so)
};

struct SimRecordFormat {
    std::string load;       // load mnemonic, "" for a record the unit only reports
    std::string query;      // query mnemonic
    std::size_t length;     // record length, unescaped, index included
    int indexWidth = 0;     // decimal digits of the index at the front of the record (and after the query)
    int indexMax = 0;       // highest index the unit holds
    bool escaped = false;   // "." and ">" travel escaped in both directions
    RecordChars chars = RecordChars::Any;  // characters after the index
    // Extra check of a loaded record: "" when the unit takes it, else the refusal code ("16", "05").
    std::function<std::string(std::string_view record)> validate;
};

using MemoryImage = std::map<std::string, std::string>;

// Every record format of the unit, in the order of a send run.
const std::vector<SimRecordFormat>& SimRecordFormats();
const SimRecordFormat* FindFormatByLoad(std::string_view mnemonic);
const SimRecordFormat* FindFormatByQuery(std::string_view mnemonic);

// The unit's factory memory: every record of every format, each index included. Records follow the
// document's factory defaults where they are known; the live status "QLV" holds an idle unit (every
// bit clear, Sunday 00:00, analog inputs, counters and timers at zero).
MemoryImage FactoryMemoryImage();

// The identification data the simulated unit reports by default: series "ZTR", type "C",
// model "01", firmware "020".
std::string DefaultIdentificationData();
std::string IdentificationData(std::string_view series, std::string_view type, std::string_view model,
                               std::string_view firmware);

// Pairs of hexadecimal digits to bytes.
std::string HexToBytes(std::string_view hex);

} // namespace km391::sim
