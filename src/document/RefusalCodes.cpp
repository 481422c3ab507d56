/*
 * Turns a refusal reply into readable text by testing its leading code against a fixed list, with
 * one shared answer for the rest.
 */
#include "document/RefusalCodes.h"

#include "base/Strings.h"

namespace km391 {

std::string CheckNAK(std::string_view nak)
{
    // substr(0, 3) accepts a shorter nak and keeps what there is, so an empty one gives just ":
    // Unknown Error." instead of throwing.
    const std::string code(nak.substr(0, 3));
    if (code == "N01")
        return code + ": Invalid Command.";
    if (code == "N02")
        return code + ": Communication Checksum Error.";
    if (code == "N03")
        return code + ": Buffer Overrun Error.";
    if (code == "N05")
        return code + ": Data Format Error.";
    if (code == "N08")
        return code + ": Parity or Framing Error.";
    if (code == "N10")
        return code + ": Not Program Mode, Command Not Allowed.";
    if (code == "N16")
        return code + ": Data Out of Range." + CrLf + CrLf + "This error may be caused by attempting to send" + CrLf +
               "program data not supported by the current firmware" + CrLf + "version in the unit." + CrLf + CrLf +
               "Contact Application Engineering for assistance.";
    return code + ": Unknown Error.";
}

} // namespace km391
