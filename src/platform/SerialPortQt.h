#pragma once
// The serial port over QSerialPort. Port numbers reach a device only through the port table:
// 1-4 are /dev/ttyS0-3 and 5-8 /dev/ttyUSB0-3, each replaceable by a configured path.
#include "platform/SerialPort.h"

#include <QSerialPort>

#include <functional>
#include <optional>
#include <string>

namespace km391 {

// The port table. The lookup, when set, may give a configured path for a port number (1-8); it is
// the only way another path is used. An empty or relative configured path is ignored.
using PortPathLookup = std::function<std::optional<std::string>(int portNumber)>;
void SetSerialPortPathLookup(PortPathLookup lookup);
std::string DefaultSerialPortPath(int portNumber);
// The device path of a port number text "1"-"8"; nothing for any other text.
std::optional<std::string> SerialPortPath(std::string_view portNumber);

class QtSerialPort final : public SerialPort {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);
    ~QtSerialPort() override;

    PortOpenResult open() override;
    void close() override;
    bool isOpen() const override;
    void write(std::string_view bytes) override;
    std::string readAll() override;
    void discardInput() override;

protected:
    void applySettings() override;

private:
    void onReadyRead();
    void takeLineCountersBaseline();
    void reportLineErrors();

    QSerialPort m_port;
    // Error counters of the line at the last look (Linux serial drivers; absent on other devices).
    struct LineCounters {
        int frame = 0, parity = 0, brk = 0, overrun = 0;
    };
    std::optional<LineCounters> m_counters;
};

} // namespace km391
