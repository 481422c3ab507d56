#pragma once
// Replies as the unit sends them, for tests that play the unit's part.
#include "comm/CommFrame.h"

#include <string>
#include <string_view>

namespace km391::test {

// The unit's acknowledgement carrying data (as it travels): "A" + data + checksum + CR.
inline std::string AckReply(std::string_view data)
{
    return "A" + std::string(data) + FrameChecksum(data) + "\r";
}

} // namespace km391::test
