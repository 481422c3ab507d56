// Exchanges with the simulated unit over a pseudo-terminal through the program's real serial port
// class and link. A pseudo-terminal has no line time, so the time measured is the program's own
// (plus the kernel's and the simulated unit's, which is reported separately and taken off); the
// time the same bytes would need on a 19200 baud line is reported beside it.
#include "comm/CommFrame.h"
#include "comm/CommReply.h"
#include "base/Version.h"
#include "platform/PortTable.h"
#include "platform/SerialPortQt.h"
#include "platform/Settings.h"
#include "serial/CommLink.h"
#include "widgets/Globals.h"
#include "sim/SimLinkedPort.h"
#include "sim/SimulatedUnit.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <chrono>

using namespace km391;

namespace {

// Bits per character at 19200,E,7,1: start, seven data bits, parity, stop.
constexpr double LineMicrosPerChar = 10.0 / 19200.0 * 1e6;

void BM_SerialExchange(benchmark::State& state)
{
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
    sim::SimulatedUnit unit;
    SaveSetting(SettingsApp, PortDevicesSection, "Port1", unit.slavePath());
    QtSerialPort serial;
    sim::SimLinkedPort port(serial, unit);
    CommLink link(port);
    port.setCommPort("1");
    link.setCommMode(CommModes::Send);
    QuietComm = true;
    if (!port.open().ok) {
        state.SkipWithError("cannot open the pseudo-terminal");
        return;
    }
    static const char* commands[] = {"QDV", "QRG07", "QMP", "QIN"};
    const std::string frame = BuildCommFrame("00", commands[state.range(0)]);
    state.SetLabel(commands[state.range(0)]);

    std::size_t chars = 0;
    const auto simBefore = unit.handlingTime();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::string reply = link.SendAndWait(frame);
        if (!IsAcknowledgement(reply)) {
            state.SkipWithError("no acknowledgement");
            break;
        }
        chars += frame.size() + reply.size();
    }
    const double elapsed = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const double simMicros = std::chrono::duration<double, std::micro>(unit.handlingTime() - simBefore).count();
    const double n = static_cast<double>(state.iterations());
    state.counters["program_us"] = (elapsed - simMicros) / n;
    state.counters["sim_us"] = simMicros / n;
    state.counters["line_us_19200"] = static_cast<double>(chars) * LineMicrosPerChar / n;
    link.ResetComm();
}

} // namespace

BENCHMARK(BM_SerialExchange)->DenseRange(0, 3)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
