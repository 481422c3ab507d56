#pragma once
// The PC's serial ports by number. Stored settings choose a port only by its number 1-8; the number
// selects an entry of this fixed table and never becomes part of a path in any other way.
#include <string>

namespace km391 {

inline constexpr int FirstPortNumber = 1;
inline constexpr int LastPortNumber = 8;

// The port of the table that a kept port number names (as StoredPortNumber keeps it: "1".."8"); 0 for
// any other number ("9", "0", "-2") and for a text that starts with no number.
int PortNumberFromText(const std::string& text);

// The port number a stored text gives, as the program keeps and shows it: the whole number at the
// start of the text, of any size, without the blanks before it, a "+", leading zeros or anything after
// it (" 09x" is "9", "-2" stays "-2"); "1" when the text starts with no number. A number that names no
// port of the table is kept all the same: opening it fails, and no other port stands in for it.
std::string StoredPortNumber(const std::string& stored);

// Built-in device of a port number: 1-4 /dev/ttyS0-3, 5-8 /dev/ttyUSB0-3; "" for any other number.
std::string DefaultPortDevice(int portNumber);

// The device path the setting KM391_Config/PortDevices/Port<n> gives, exactly as written; "" when
// the setting is absent or empty, or the number is outside 1-8.
std::string ConfiguredPortDevice(int portNumber);

// Device of a port number: the configured one when there is one (used as it is, never replaced by
// another port: the port refuses it if it names no character device), else the built-in device;
// "" for a number outside 1-8.
std::string PortDevicePath(int portNumber);

// True when path names a character device (a link to one included) and holds no NUL byte.
bool NamesCharacterDevice(const std::string& path);

// Reads the PortDevices section afresh from the settings file, so that edits made while the
// program runs take effect.
void RereadPortDevices();

inline constexpr const char* PortDevicesSection = "PortDevices";

} // namespace km391
