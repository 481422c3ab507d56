#include "platform/SerialPortQt.h"

#include "platform/Ansi.h"
#include "platform/PortTable.h"

#include <QFileInfo>
#include <QSocketNotifier>

#ifdef __linux__
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace km391 {

QtSerialPort::QtSerialPort(QObject* parent) : SerialPort(parent), m_port(this)
{
    connect(&m_port, &QSerialPort::readyRead, this, &QtSerialPort::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
    connect(&m_port, &QSerialPort::bytesWritten, this, [this] {
        if (!writing())
            emit written();
    });
}

QtSerialPort::~QtSerialPort()
{
    close();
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
    watchForHangUp();
    return {};
}

void QtSerialPort::close()
{
    stopWatchingForHangUp();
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
    // QSerialPort hands what it buffers to the device only once the event loop runs again: now, so that what
    // counts from the write (the reply timer) counts from when the bytes went.
    m_port.flush();
}

bool QtSerialPort::writing() const
{
    return m_port.isOpen() && m_port.bytesToWrite() > 0;
}

std::string QtSerialPort::readAll()
{
    if (!m_port.isOpen())
        return {};
    const QByteArray data = m_port.readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

// The device holds characters that QSerialPort has not read yet: its notice runs at a later turn of the event loop.
bool QtSerialPort::inputWaiting() const
{
#ifdef __linux__
    if (!m_port.isOpen())
        return false;
    pollfd look{static_cast<int>(m_port.handle()), POLLIN, 0};
    return ::poll(&look, 1, 0) > 0 && (look.revents & POLLIN) != 0 &&
           (look.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
#else
    return false;
#endif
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

// QSerialPort says nothing of characters that come while its notice runs (a box shown from it runs an event loop):
// they would wait unread until more come. What is left unread after the notice gets one more, from the event loop.
void QtSerialPort::onReadyRead()
{
    reportLineErrors();
    emit received();
    if (m_port.isOpen() && m_port.bytesAvailable() > 0)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_port.isOpen() && m_port.bytesAvailable() > 0)
                    emit received();
            },
            Qt::QueuedConnection);
}

// A device that goes away while open (a USB adapter pulled out, the far end of a pseudo-terminal closed)
// is hung up: a read finds the end of its input and a write fails. Qt 6.4's QSerialPort reports the
// ended read as a read error; Qt 6.8's takes a read of nothing for "no data yet" and says nothing, so
// a loss while the port only stands open would go unseen there. Both report a failed write, as a
// resource, read or write error by whatever the system's last error number happens to be, so its text
// says nothing and is not shown. A hung-up device stays readable, and QSerialPort reports the error
// again at every turn of the event loop without stopping its read notifier: the port is closed at
// the first sign, whoever is listening, and one notice goes out, from the event loop, after
// QSerialPort has finished with the failed call.
void QtSerialPort::onError(QSerialPort::SerialPortError error)
{
    const bool lost = error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
                      error == QSerialPort::WriteError;
    if (lost)
        onDeviceGone();
}

void QtSerialPort::onDeviceGone()
{
    if (!m_port.isOpen() || m_lost)
        return;
    m_lost = true;
    stopWatchingForHangUp();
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

// The hang-up itself is read from the device, whatever QSerialPort makes of it: a notifier on a
// duplicate of the port's descriptor (a second notifier on the same descriptor would displace
// QSerialPort's own in Qt's plain event dispatcher) wakes when the device is readable, which a
// hung-up device always is. Data arriving wakes it too; only a hang-up or an error of the device
// counts. Nothing runs while the device is quiet.
void QtSerialPort::watchForHangUp()
{
#ifdef __linux__
    m_watchFd = ::fcntl(static_cast<int>(m_port.handle()), F_DUPFD_CLOEXEC, 0);
    if (m_watchFd < 0)
        return;
    m_hangUpWatch = std::make_unique<QSocketNotifier>(m_watchFd, QSocketNotifier::Read);
    connect(m_hangUpWatch.get(), &QSocketNotifier::activated, this, [this] {
        pollfd look{m_watchFd, POLLIN, 0};
        if (::poll(&look, 1, 0) > 0 && (look.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
            onDeviceGone();
    });
#endif
}

void QtSerialPort::stopWatchingForHangUp()
{
#ifdef __linux__
    m_hangUpWatch.reset();
    if (m_watchFd >= 0)
        ::close(m_watchFd);
    m_watchFd = -1;
#endif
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
