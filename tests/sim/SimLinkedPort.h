#pragma once
// The program's serial port with the simulated unit listening in: every call goes to the real port
// class; the settings the program gives the port are told to the unit (a pseudo-terminal carries
// no parity or data bits), and the unit learns when the program has read what it sent, so it can
// split a reply over separate receive events without sleeping.
#include "platform/SerialPort.h"
#include "sim/SimulatedUnit.h"

namespace km391::sim {

class SimLinkedPort final : public SerialPort {
    Q_OBJECT
public:
    SimLinkedPort(SerialPort& inner, SimulatedUnit& unit, QObject* parent = nullptr);

    void setCommPort(const std::string& number) override;
    bool setSettings(const std::string& text) override;
    PortOpenResult open() override { return m_inner.open(); }
    void close() override { m_inner.close(); }
    bool isOpen() const override { return m_inner.isOpen(); }
    void write(std::string_view bytes) override;
    std::string readAll() override;
    void discardInput() override;

    int writes() const { return m_writes; }
    // Reads that brought at least one byte.
    int readsWithData() const { return m_readsWithData; }
    void resetCounts() { m_writes = m_readsWithData = 0; }

private:
    SerialPort& m_inner;
    SimulatedUnit& m_unit;
    int m_writes = 0;
    int m_readsWithData = 0;
};

} // namespace km391::sim
