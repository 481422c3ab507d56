#pragma once
// The serial port over QSerialPort. Port numbers reach a device only through the port table
// (platform/PortTable.h): 1-4 are /dev/ttyS0-3 and 5-8 /dev/ttyUSB0-3, each replaceable by a device
// path setting.
#include "platform/SerialPort.h"

#include <QSerialPort>

QT_BEGIN_NAMESPACE
class QSocketNotifier;
QT_END_NAMESPACE

#include <memory>
#include <optional>
#include <string>

namespace km391 {

class QtSerialPort final : public SerialPort {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);
    ~QtSerialPort() override;

    PortOpenResult open() override;
    void close() override;
    bool isOpen() const override;
    void write(std::string_view bytes) override;
    bool writing() const override;
    std::string readAll() override;
    bool inputWaiting() const override;
    void discardInput() override;

protected:
    void applySettings() override;

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void onDeviceGone();
    void watchForHangUp();
    void stopWatchingForHangUp();
    void takeLineCountersBaseline();
    void reportLineErrors();

    // A child of this object, so that findChild reaches it: the tests silence its reports to try the hang-up
    // watch alone.
    QSerialPort m_port;
    QString m_device;  // the path the port was opened at
    // Counts the opens, so that a loss seen in one opening never closes the next.
    quint64 m_opening = 0;
    bool m_lost = false;  // the device of this opening has gone: its close is on the way
    // Wakes when the open device hangs up (see watchForHangUp).
    std::unique_ptr<QSocketNotifier> m_hangUpWatch;
    int m_watchFd = -1;
    // Error counters of the line at the last look (Linux serial drivers; absent on other devices).
    struct LineCounters {
        int frame = 0, parity = 0, brk = 0, overrun = 0;
    };
    std::optional<LineCounters> m_counters;
};

} // namespace km391
