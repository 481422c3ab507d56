#pragma once
// The PC's serial ports by number. Stored settings choose a port only by its number 1-8; the number
// selects an entry of this fixed table and never becomes part of a path in any other way.
#include <string>

namespace km391 {

inline constexpr int FirstPortNumber = 1;
inline constexpr int LastPortNumber = 8;

// The port number at the start of a stored text ("1".."8"); 0 when there is none or it is out of range.
int PortNumberFromText(const std::string& text);

// Built-in device of a port number: 1-4 /dev/ttyS0-3, 5-8 /dev/ttyUSB0-3; "" for any other number.
std::string DefaultPortDevice(int portNumber);

// Device of a port number: the setting KM391_Config/PortDevices/Port<n> when it holds an absolute
// path below /dev/ without "..", else the built-in device; "" for a number outside 1-8.
std::string PortDevicePath(int portNumber);

inline constexpr const char* PortDevicesSection = "PortDevices";

} // namespace km391
