#pragma once
// Explanations of the unit's refusal codes ("N" and two digits).
#include <string>
#include <string_view>

namespace km391 {

// The code (the first three characters of nak) followed by its explanation; codes are compared
// exactly, and every code outside the table, "N00" included, gets ": Unknown Error.".
// The document's public CheckNAK method answers with this text.
std::string CheckNAK(std::string_view nak);

} // namespace km391
