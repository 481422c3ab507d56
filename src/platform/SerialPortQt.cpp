#include "platform/SerialPortQt.h"

#include "platform/Ansi.h"
#include "platform/PortTable.h"

#include <QFileInfo>

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace km391 {

QtSerialPort::QtSerialPort(QObject* parent) : SerialPort(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &QtSerialPort::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
}

QtSerialPort::~QtSerialPort()
{
    m_port.close();
}

PortOpenResult QtSerialPort::open()
{
    if (m_port.isOpen())
        return {false, CommErrPortOpen, "Port already open"};
    const int number = PortNumberFromText(commPort());
    const std::string path = PortDevicePath(number);
    if (path.empty())
        return {false, CommErrInvalidPort, "Invalid port number"};
    QString name = QString::fromStdString(path);
    if (!ConfiguredPortDevice(number).empty()) {
        // A device the user configured is opened as it is or not at all.
        if (!NamesCharacterDevice(path)) {
            if (path.find('\0') == std::string::npos && !QFileInfo::exists(name))
                return {false, CommErrInvalidPort, ToAnsi(name) + " does not exist"};
            return {false, CommErrOpenFailed, ToAnsi(name) + " is not a serial device"};
        }
        // QSerialPort would read a name without a leading "/" as one below /dev/.
        name = QFileInfo(name).absoluteFilePath();
    }
    m_port.setPortName(name);
    applySettings();
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        const auto error = m_port.error();
        // The system's words ("Inappropriate ioctl for device" for a character device that is no
        // serial port) say nothing of which device they are about.
        const std::string description = ToAnsi(name) + ": " + ToAnsi(m_port.errorString());
        m_port.clearError();
        if (error == QSerialPort::DeviceNotFoundError)
            return {false, CommErrInvalidPort, description};
        if (error == QSerialPort::PermissionError) {
            // Qt says the same for "locked by another program" and "no access rights".
            const QFileInfo info(QString::fromStdString(path));
            if (info.isReadable() && info.isWritable())
                return {false, CommErrPortOpen, description};
        }
        return {false, CommErrOpenFailed, description};
    }
    applySettings();
    takeLineCountersBaseline();
    m_device = name;
    ++m_opening;
    m_lost = false;
    return {};
}

void QtSerialPort::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_counters.reset();
}

bool QtSerialPort::isOpen() const
{
    return m_port.isOpen();
}

void QtSerialPort::write(std::string_view bytes)
{
    if (!m_port.isOpen() || bytes.empty())
        return;
    m_port.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string QtSerialPort::readAll()
{
    if (!m_port.isOpen())
        return {};
    const QByteArray data = m_port.readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

void QtSerialPort::discardInput()
{
    if (!m_port.isOpen())
        return;
    m_port.clear(QSerialPort::Input);
    m_port.readAll();
}

void QtSerialPort::applySettings()
{
    const SerialSettings s = parsedSettings();
    m_port.setBaudRate(s.baud);
    switch (s.parity) {
    case 'E': m_port.setParity(QSerialPort::EvenParity); break;
    case 'O': m_port.setParity(QSerialPort::OddParity); break;
    case 'M': m_port.setParity(QSerialPort::MarkParity); break;
    case 'S': m_port.setParity(QSerialPort::SpaceParity); break;
    default: m_port.setParity(QSerialPort::NoParity); break;
    }
    m_port.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits));
    m_port.setStopBits(s.stopBits == 2   ? QSerialPort::TwoStop
                       : s.stopBits == 3 ? QSerialPort::OneAndHalfStop
                                         : QSerialPort::OneStop);
}

void QtSerialPort::onReadyRead()
{
    reportLineErrors();
    emit received();
}

// A device that goes away while open (a USB adapter pulled out, the far end of a pseudo-terminal closed)
// is hung up: a read finds the end of its input and a write fails. QSerialPort reports that as a resource,
// read or write error by whatever the system's last error number happens to be, so its text says nothing
// and is not shown. A hung-up device stays readable, and QSerialPort reports the error again at every
// turn of the event loop without stopping its read notifier: the port is closed at the first error,
// whoever is listening, and one notice goes out. Both happen from the event loop, after QSerialPort has
// finished with the failed call.
void QtSerialPort::onError(QSerialPort::SerialPortError error)
{
    const bool lost = error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
                      error == QSerialPort::WriteError;
    if (!lost || !m_port.isOpen() || m_lost)
        return;
    m_lost = true;
    const std::string description = ToAnsi(m_device) + ": the device has gone away";
    QMetaObject::invokeMethod(
        this,
        [this, description, opening = m_opening] {
            if (opening != m_opening || !m_port.isOpen())
                return;  // closed by its owner meanwhile, or opened anew
            close();
            emit deviceLost(description);
        },
        Qt::QueuedConnection);
}

void QtSerialPort::takeLineCountersBaseline()
{
    m_counters.reset();
#ifdef __linux__
    serial_icounter_struct counts{};
    if (::ioctl(static_cast<int>(m_port.handle()), TIOCGICOUNT, &counts) == 0)
        m_counters = LineCounters{counts.frame, counts.parity, counts.brk, counts.overrun + counts.buf_overrun};
#endif
}

// Qt 6 reports no line errors of its own; the Linux serial drivers count them, and the counters are
// looked at whenever characters arrive (a break or a bad character always comes with data).
void QtSerialPort::reportLineErrors()
{
#ifdef __linux__
    if (!m_counters || !m_port.isOpen())
        return;
    serial_icounter_struct counts{};
    if (::ioctl(static_cast<int>(m_port.handle()), TIOCGICOUNT, &counts) != 0)
        return;
    const LineCounters now{counts.frame, counts.parity, counts.brk, counts.overrun + counts.buf_overrun};
    const LineCounters before = *m_counters;
    m_counters = now;
    if (now.brk != before.brk)
        emit lineError(CommEvent::Break);
    if (now.frame != before.frame)
        emit lineError(CommEvent::Framing);
    if (now.parity != before.parity)
        emit lineError(CommEvent::Parity);
    if (now.overrun != before.overrun)
        emit lineError(CommEvent::Overflow);
#endif
}

} // namespace km391
