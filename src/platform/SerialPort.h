#pragma once
// The serial port as the link sees it: a port number "1"-"8", a settings
// text such as "19200,E,7,1", open, close, write, read everything waiting, and notifications on the
// user-interface thread when characters arrive, the line reports an error or the device goes away.
// Bytes stay bytes.
#include <QObject>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace km391 {

// Event kinds of the port, numbered as the link knows them.
enum class CommEvent : int {
    Send = 1,
    Receive = 2,
    Break = 1001,
    CtsTimeout = 1002,
    Framing = 1004,
    Overflow = 1008,
    Parity = 1009,
};

// Numbers of a failed open.
inline constexpr int CommErrInvalidPort = 8002;
inline constexpr int CommErrPortOpen = 8005;   // already open, or in use by another program
inline constexpr int CommErrOpenFailed = 8010; // any other failure

struct SerialSettings {
    int baud = 19200;
    char parity = 'E';  // 'E', 'O', 'N', 'M' or 'S'
    int dataBits = 7;   // 5-8
    int stopBits = 1;   // 1 or 2; 3 stands for one and a half
};

// Reads a settings text "baud,parity,data bits,stop bits"; nothing when it is not one.
std::optional<SerialSettings> ParseSerialSettings(std::string_view text);

// How long one character takes on the wire at these settings: a start bit, the data bits, the parity bit and the
// stop bits (one and a half counted as two).
std::chrono::nanoseconds CharacterTime(const SerialSettings& settings);

struct PortOpenResult {
    bool ok = true;
    int number = 0;           // CommErrInvalidPort, CommErrPortOpen or CommErrOpenFailed
    std::string description;  // what the system said
};

class SerialPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialPort() override = default;

    // The port number text as the program keeps it ("1"-"8" name the ports of the port table); checked
    // when the port is opened, which refuses any other number ("9", "0") as an invalid port.
    virtual void setCommPort(const std::string& number) { m_commPort = number; }
    std::string commPort() const { return m_commPort; }

    // Takes a settings text; a text that is no valid settings text is refused (false) and the
    // previous settings stay. An open port switches at once.
    virtual bool setSettings(const std::string& text);
    std::string settings() const { return m_settingsText; }
    SerialSettings parsedSettings() const { return m_settings; }

    virtual PortOpenResult open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Writes the bytes in order (nothing when the port is closed), handing them to the device at once as far as
    // it takes them.
    virtual void write(std::string_view bytes) = 0;
    // True while bytes written have not all been handed to the device yet; written() follows once they have.
    virtual bool writing() const { return false; }
    // Everything waiting at the port.
    virtual std::string readAll() = 0;
    // Characters have come that the port has not handed on yet: the system holds them, and the port's notice
    // (received) is on its way.
    virtual bool inputWaiting() const { return false; }
    // Drops everything waiting at the port, in the program's buffers and in the system's.
    virtual void discardInput() = 0;

signals:
    // Every byte written has been handed to the device (sent after a write that could not hand over all at once).
    void written();
    // Characters are waiting (always delivered on the thread that owns the port).
    void received();
    // The line reported a break, framing error, parity error, overflow or clear-to-send time-out.
    void lineError(km391::CommEvent event);
    // The open port's device has gone (a USB adapter pulled out); description names the device.
    void deviceLost(const std::string& description);

protected:
    virtual void applySettings() {}

private:
    std::string m_commPort = "1";
    std::string m_settingsText = "19200,E,7,1";
    SerialSettings m_settings;
};

} // namespace km391
