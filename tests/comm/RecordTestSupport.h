#pragma once
// Shared by the record codec tests.
#include "comm/CommFrame.h"
#include "document/c3318m200.h"

#include <string>
#include <string_view>

#include <ostream>

namespace km391 {
// Keeps failure messages short: a document is far too large to dump byte by byte.
inline void PrintTo(const c3318m200& doc, std::ostream* os)
{
    *os << "document (CountScale " << doc.CountScale << ", RateScale " << doc.RateScale << ")";
}
} // namespace km391

namespace km391::test {

// A new document as the receive run makes it: factory defaults.
inline c3318m200 FactoryDocument()
{
    c3318m200 doc;
    doc.DefaultAll();
    return doc;
}

// The unit's acknowledgement carrying data (as it travels): "A" + data + checksum + CR.
inline std::string AckReply(std::string_view data)
{
    return "A" + std::string(data) + FrameChecksum(data) + "\r";
}

// The record part of an encoder's command (everything after the three-letter mnemonic).
inline std::string RecordOf(const std::string& command)
{
    return command.size() >= 3 ? command.substr(3) : std::string();
}

} // namespace km391::test
