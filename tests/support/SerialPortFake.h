#pragma once
// A serial port for tests: records what is written, delivers scripted input and line events, and
// can be told to fail its open.
#include "platform/SerialPort.h"

#include <functional>
#include <string>
#include <vector>

namespace km391 {

class FakeSerialPort final : public SerialPort {
    Q_OBJECT
public:
    explicit FakeSerialPort(QObject* parent = nullptr);

    PortOpenResult open() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    void write(std::string_view bytes) override;
    bool writing() const override { return m_holding && !m_writes.empty(); }
    std::string readAll() override;
    void discardInput() override;

    // The next opens fail with this number and description (number 0: opens succeed again).
    void failOpen(int number, std::string description);
    // Bytes arrive: appended to the input and "received" is signalled at once (only while open).
    void deliver(std::string_view bytes);
    // The same, from the event loop once control returns to it.
    void deliverLater(std::string bytes);
    // Bytes arrive and no notice follows (a port that said nothing of them).
    void deliverUnnoticed(std::string_view bytes);
    // Bytes reach the system and wait there, the port's notice still to come (inputWaiting); they can be read only once
    // it has come (noticeFromTheSystem). Dropping the input drops them too.
    void deliverToTheSystem(std::string_view bytes);
    void noticeFromTheSystem();
    bool inputWaiting() const override { return !m_system.empty(); }
    // While held, what is written stays on its way to the device (writing()); the release hands it over and
    // signals written().
    void holdWrites() { m_holding = true; }
    void releaseWrites();
    // A line event is signalled at once.
    void raiseLineError(CommEvent event);
    // Called after every write with the bytes written (the test's unit answers from here).
    void setOnWrite(std::function<void(const std::string&)> onWrite) { m_onWrite = std::move(onWrite); }
    // Called at every open, before it succeeds or fails.
    void setOnOpen(std::function<void()> onOpen) { m_onOpen = std::move(onOpen); }

    const std::vector<std::string>& writes() const { return m_writes; }
    std::string pendingInput() const { return m_input; }
    int openCount() const { return m_openCount; }
    int discardCount() const { return m_discards; }
    int readCount() const { return m_reads; }

private:
    bool m_open = false;
    bool m_holding = false;
    int m_failNumber = 0;
    std::string m_failDescription;
    std::string m_input;
    std::string m_system;  // in the system, not yet handed to the port
    std::vector<std::string> m_writes;
    std::function<void(const std::string&)> m_onWrite;
    std::function<void()> m_onOpen;
    int m_openCount = 0;
    int m_discards = 0;
    int m_reads = 0;
};

} // namespace km391
