#pragma once
// A live status record ("QLV") for tests: every bit clear, Sunday 00:00, values at zero, until set.
// Positions are reply positions (1 is the leading "A"), as the unit's record table counts them.
#include "support/UnitReply.h"

#include <string>

namespace km391::test {

class StatusRecord {
public:
    static constexpr int DataLength = 139;

    StatusRecord() : m_data(DataLength, '0') { at(48) = '1'; }

    // Sets the bit of mask (1, 2, 4, 8) in the hexadecimal digit at reply position pos.
    StatusRecord& bit(int pos, int mask)
    {
        char& c = at(pos);
        const int value = (c >= 'A' ? c - 'A' + 10 : c - '0') | mask;
        c = "0123456789ABCDEF"[value & 15];
        return *this;
    }
    StatusRecord& digit(int pos, char c)
    {
        at(pos) = c;
        return *this;
    }
    StatusRecord& field(int pos, const std::string& text)
    {
        m_data.replace(static_cast<std::size_t>(pos - 2), text.size(), text);
        return *this;
    }
    StatusRecord& day(char d) { return digit(48, d); }
    StatusRecord& time(const std::string& hhmm) { return field(49, hhmm); }
    StatusRecord& analog(int k, const std::string& percent) { return field(50 + 3 * k, percent); }
    StatusRecord& counter(int c, const std::string& value) { return field(4 * c + 61, value); }
    StatusRecord& timer(int t, const std::string& value) { return field(4 * t + 93, value); }

    // The record's data, as the simulated unit keeps it.
    const std::string& data() const { return m_data; }
    // The whole reply as the link returns it: "A", data, checksum, CR.
    std::string reply() const { return AckReply(m_data); }

private:
    char& at(int pos) { return m_data[static_cast<std::size_t>(pos - 2)]; }
    std::string m_data;
};

} // namespace km391::test
