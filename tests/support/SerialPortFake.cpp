/*
 * Simulates a port whose input passes through two stages: bytes in m_system have arrived but
 * cannot be read yet, bytes in m_input wait for readAll(). noticeFromTheSystem() moves the first
 * into the second and emits received(), while deliver() fills m_input directly. Writes and
 * deliveries are dropped while the port is closed, so a test opens it first.
 */
#include "support/SerialPortFake.h"

#include "platform/PortTable.h"

#include <QTimer>

namespace km391 {

FakeSerialPort::FakeSerialPort(QObject* parent) : SerialPort(parent) {}

PortOpenResult FakeSerialPort::open()
{
    // Runs before the checks, so a failOpen() made in the hook already decides this open.
    if (m_onOpen)
        m_onOpen();
    if (m_open)
        return {false, CommErrPortOpen, "Port already open"};
    if (PortNumberFromText(commPort()) == 0)
        return {false, CommErrInvalidPort, "Invalid port number"};
    if (m_failNumber != 0)
        return {false, m_failNumber, m_failDescription};
    m_open = true;
    ++m_openCount;
    return {};
}

void FakeSerialPort::close()
{
    m_open = false;
    m_input.clear();
}

void FakeSerialPort::write(std::string_view bytes)
{
    if (!m_open)
        return;
    m_writes.emplace_back(bytes);
    if (m_onWrite)
        m_onWrite(m_writes.back());
}

std::string FakeSerialPort::readAll()
{
    ++m_reads;
    std::string out;
    out.swap(m_input);
    return out;
}

void FakeSerialPort::discardInput()
{
    ++m_discards;
    m_input.clear();
    m_system.clear();
}

void FakeSerialPort::deliverToTheSystem(std::string_view bytes)
{
    if (m_open)
        m_system += bytes;
}

void FakeSerialPort::noticeFromTheSystem()
{
    if (!m_open || m_system.empty())
        return;
    m_input += m_system;
    // Emptied before the signal, so a slot that asks inputWaiting() gets false.
    m_system.clear();
    emit received();
}

void FakeSerialPort::failOpen(int number, std::string description)
{
    m_failNumber = number;
    m_failDescription = std::move(description);
}

void FakeSerialPort::deliver(std::string_view bytes)
{
    if (!m_open)
        return;
    m_input += bytes;
    emit received();
}

void FakeSerialPort::deliverUnnoticed(std::string_view bytes)
{
    if (m_open)
        m_input += bytes;
}

void FakeSerialPort::deliverLater(std::string bytes)
{
    // The port is the timer's context: destroying it first cancels the delivery.
    QTimer::singleShot(0, this, [this, bytes = std::move(bytes)] { deliver(bytes); });
}

void FakeSerialPort::releaseWrites()
{
    m_holding = false;
    emit written();
}

void FakeSerialPort::raiseLineError(CommEvent event)
{
    emit lineError(event);
}

} // namespace km391
