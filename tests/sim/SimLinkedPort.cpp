/*
 * Forwards the program's port calls to the inner port and reports successful opens, writes, reads
 * and discards to the simulated unit, whose counts of bytes under way rest on these reports. The
 * inner port's signals go out again as this port's own. Once runOn has been called, a unit put in
 * later through listenWith gets the same clock.
 */
#include "sim/SimLinkedPort.h"

namespace km391::sim {

SimLinkedPort::SimLinkedPort(SerialPort& inner, SimulatedUnit& unit, QObject* parent)
    : SerialPort(parent), m_inner(inner), m_unit(&unit)
{
    connect(&m_inner, &SerialPort::written, this, &SerialPort::written);
    connect(&m_inner, &SerialPort::received, this, &SerialPort::received);
    connect(&m_inner, &SerialPort::lineError, this, &SerialPort::lineError);
    connect(&m_inner, &SerialPort::deviceLost, this, &SerialPort::deviceLost);
    // Taken over before listenWith, which hands settings() on to the unit.
    SerialPort::setCommPort(m_inner.commPort());
    SerialPort::setSettings(m_inner.settings());
    listenWith(unit);
}

void SimLinkedPort::listenWith(SimulatedUnit& unit)
{
    // Without this the unit heard before would go on reporting activity, and listening again to
    // the same unit would report it twice.
    disconnect(m_activity);
    m_unit = &unit;
    if (m_clock)
        m_unit->setClock(m_clock);
    m_unit->setPcSettings(settings());
    m_unit->linkReader();
    m_activity = connect(m_unit, &SimulatedUnit::lineActivity, this, &SimLinkedPort::lineActivity);
}

void SimLinkedPort::runOn(SimClock& clock)
{
    m_clock = &clock;
    m_unit->setClock(&clock);
    clock.holdWhile([this] { return lineBusy(); });
    connect(this, &SimLinkedPort::lineActivity, &clock, &SimClock::lineMoved);
    connect(this, &SerialPort::received, &clock, &SimClock::lineMoved);
}

void SimLinkedPort::setCommPort(const std::string& number)
{
    m_inner.setCommPort(number);
    SerialPort::setCommPort(number);
}

bool SimLinkedPort::setSettings(const std::string& text)
{
    // A refused text leaves the unit at the settings it was told before.
    if (!m_inner.setSettings(text))
        return false;
    SerialPort::setSettings(text);
    m_unit->setPcSettings(text);
    return true;
}

PortOpenResult SimLinkedPort::open()
{
    PortOpenResult result = m_inner.open();
    if (result.ok)
        m_unit->noteProgramOpen();
    return result;
}

void SimLinkedPort::write(std::string_view bytes)
{
    // The unit is told before the bytes go out, so its inbound count covers them by the time it
    // reads them.
    if (m_inner.isOpen()) {
        ++m_writes;
        if (!bytes.empty())
            m_unit->noteProgramWrite(bytes.size());
    }
    m_inner.write(bytes);
}

std::string SimLinkedPort::readAll()
{
    std::string data = m_inner.readAll();
    if (!data.empty())
        ++m_readsWithData;
    m_unit->noteProgramRead(data.size());
    return data;
}

void SimLinkedPort::discardInput()
{
    m_inner.discardInput();
    m_unit->noteProgramDiscard();
}

} // namespace km391::sim
