#include "platform/PortTable.h"

#include "base/Version.h"
#include "platform/Settings.h"

namespace km391 {

int PortNumberFromText(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    int value = 0;
    bool any = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        any = true;
        value = value * 10 + (text[i] - '0');
        if (value > LastPortNumber)
            return 0;
        ++i;
    }
    if (!any || value < FirstPortNumber)
        return 0;
    return value;
}

std::string DefaultPortDevice(int portNumber)
{
    if (portNumber >= 1 && portNumber <= 4)
        return "/dev/ttyS" + std::to_string(portNumber - 1);
    if (portNumber >= 5 && portNumber <= 8)
        return "/dev/ttyUSB" + std::to_string(portNumber - 5);
    return {};
}

std::string PortDevicePath(int portNumber)
{
    const std::string builtIn = DefaultPortDevice(portNumber);
    if (builtIn.empty())
        return {};
    const std::string custom = GetSetting(SettingsApp, PortDevicesSection, "Port" + std::to_string(portNumber), "");
    const bool usable = custom.rfind("/dev/", 0) == 0 && custom.size() > 5 && custom.find("/../") == std::string::npos &&
                        custom.find("/./") == std::string::npos &&
                        custom.compare(custom.size() - 3, 3, "/..") != 0 &&
                        custom.find_first_of(std::string("\0\n\r", 3)) == std::string::npos;
    return usable ? custom : builtIn;
}

} // namespace km391
