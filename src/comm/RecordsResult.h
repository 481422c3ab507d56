#pragma once
// What the device record codecs of the outputs, the ladder functions, the rungs, the messages and the
// parameter sets give back to their callers (the send and receive runs, the ladder monitor).
//
// Encoders
// - Each returns a RecordCommand: the command text to frame and send (the load mnemonic followed by
//   the record, escaped where that record travels escaped), or a refusal when a member holds a value
//   the record cannot carry (a code outside its range, a field of the wrong width or not made of
//   digits). A refused command must not be sent; its text names the setting and what it must hold,
//   for the caller's box. Encoders only read the document.
//
// Decoders
// - Each takes the whole reply of its query as the link returned it: "A", the record, two checksum
//   digits and a carriage return. A reply that is no acknowledgement (refusal, time-out marker,
//   garbled, empty) or whose record is not exactly the record's length is damaged.
// - Stored: the record was whole; every member it carries has been written.
// - Ignored: the record was whole but names an entry the document does not have (a message slot above
//   40); nothing was written and nothing needs to be shown.
// - Failed: the reply was damaged; NOTHING was written, the document is exactly as before. The caller
//   shows one box, text RecordReceiveErrorText, title RecordReceiveErrorTitle, exclamation icon, OK,
//   and the receive run goes on by its own rule (it looks only at the link's replies). `detail` says
//   what was wrong, for tests and diagnostics; it is never the box text.
// - Decoders never throw and never read past the reply.
#include <string>
#include <utility>

namespace km391 {

inline constexpr const char* RecordReceiveErrorText = "Communications Receive Error!";
inline constexpr const char* RecordReceiveErrorTitle = "Receive Error";

struct RecordCommand {
    std::string command;  // mnemonic + record; empty when refused
    std::string refusal;  // empty when the command may be sent

    bool ok() const { return refusal.empty(); }

    static RecordCommand Make(std::string command) { return {std::move(command), {}}; }
    static RecordCommand Refuse(std::string why) { return {{}, std::move(why)}; }
};

struct RecordDecodeResult {
    enum class Status { Stored, Ignored, Failed };

    Status status = Status::Stored;
    std::string detail;

    bool failed() const { return status == Status::Failed; }
    bool stored() const { return status == Status::Stored; }

    static RecordDecodeResult Stored() { return {}; }
    static RecordDecodeResult Ignored(std::string why) { return {Status::Ignored, std::move(why)}; }
    static RecordDecodeResult Failed(std::string why) { return {Status::Failed, std::move(why)}; }
};

} // namespace km391
