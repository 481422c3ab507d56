#pragma once
// The program's serial port with the simulated unit listening in: every call goes to the real port
// class; the settings the program gives the port are told to the unit (a pseudo-terminal carries
// no parity or data bits), and the unit learns what the program has written and when it has read what
// the unit sent, so it can split a reply over separate receive events without sleeping and can tell
// when the line is at rest.
#include "platform/SerialPort.h"
#include "sim/SimClock.h"
#include "sim/SimulatedUnit.h"

namespace km391::sim {

class SimLinkedPort final : public SerialPort {
    Q_OBJECT
public:
    SimLinkedPort(SerialPort& inner, SimulatedUnit& unit, QObject* parent = nullptr);

    void setCommPort(const std::string& number) override;
    bool setSettings(const std::string& text) override;
    PortOpenResult open() override;
    void close() override { m_inner.close(); }
    bool isOpen() const override { return m_inner.isOpen(); }
    void write(std::string_view bytes) override;
    bool writing() const override { return m_inner.writing(); }
    std::string readAll() override;
    bool inputWaiting() const override { return m_inner.inputWaiting(); }
    void discardInput() override;

    // The unit at the far end from now on: for a test that puts another unit's terminal at the port's
    // device path.
    void listenWith(SimulatedUnit& unit);
    // The line runs on the clock: the unit at the far end (this one and any after it) paces its replies by it,
    // and time stands still while characters are on their way.
    void runOn(SimClock& clock);
    // Something is on its way: characters, or the port's notice that its device has gone.
    bool lineBusy() const { return writing() || m_unit->lineBusy(isOpen()) || (isOpen() && m_unit->unplugged()); }
    SimulatedUnit& unit() const { return *m_unit; }

    int writes() const { return m_writes; }
    // Reads that brought at least one byte.
    int readsWithData() const { return m_readsWithData; }
    void resetCounts() { m_writes = m_readsWithData = 0; }

signals:
    // The unit at the far end says the line may have come to rest (SimulatedUnit::lineActivity).
    void lineActivity();

private:
    SerialPort& m_inner;
    SimulatedUnit* m_unit;
    SimClock* m_clock = nullptr;
    QMetaObject::Connection m_activity;
    int m_writes = 0;
    int m_readsWithData = 0;
};

// The port hears another unit while this lives; the one it heard before afterwards.
class ListeningWith {
public:
    ListeningWith(SimLinkedPort& port, SimulatedUnit& unit) : m_port(port), m_before(port.unit())
    {
        m_port.listenWith(unit);
    }
    ~ListeningWith() { m_port.listenWith(m_before); }
    ListeningWith(const ListeningWith&) = delete;
    ListeningWith& operator=(const ListeningWith&) = delete;

private:
    SimLinkedPort& m_port;
    SimulatedUnit& m_before;
};

} // namespace km391::sim
