#include "platform/PortTable.h"

#include "base/Version.h"
#include "platform/Settings.h"

#include <sys/stat.h>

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

std::string StoredPortNumber(const std::string& stored)
{
    std::size_t i = 0;
    while (i < stored.size() && (stored[i] == ' ' || stored[i] == '\t'))
        ++i;
    const bool negative = i < stored.size() && stored[i] == '-';
    if (i < stored.size() && (stored[i] == '-' || stored[i] == '+'))
        ++i;
    std::size_t first = i;
    while (i < stored.size() && stored[i] >= '0' && stored[i] <= '9')
        ++i;
    if (i == first)
        return "1";
    while (first + 1 < i && stored[first] == '0')
        ++first;
    const std::string digits = stored.substr(first, i - first);
    return negative && digits != "0" ? "-" + digits : digits;
}

std::string DefaultPortDevice(int portNumber)
{
    if (portNumber >= 1 && portNumber <= 4)
        return "/dev/ttyS" + std::to_string(portNumber - 1);
    if (portNumber >= 5 && portNumber <= 8)
        return "/dev/ttyUSB" + std::to_string(portNumber - 5);
    return {};
}

std::string ConfiguredPortDevice(int portNumber)
{
    if (DefaultPortDevice(portNumber).empty())
        return {};
    return GetSetting(SettingsApp, PortDevicesSection, "Port" + std::to_string(portNumber), "");
}

std::string PortDevicePath(int portNumber)
{
    const std::string configured = ConfiguredPortDevice(portNumber);
    return configured.empty() ? DefaultPortDevice(portNumber) : configured;
}

bool NamesCharacterDevice(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

void RereadPortDevices()
{
    CurrentSettingsStore().reread(SettingsApp);
}

} // namespace km391
