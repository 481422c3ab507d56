// A full send and a full receive of a fully used document (164 frames) through the program's real
// serial port class, link and runs, against the simulated unit on a pseudo-terminal:
// - instant: the unit answers at once; program_ms is the whole run less the unit's own handling;
// - paced: the unit paces the line as a real one at 19200,E,7,1 (10 bits a byte); wire_ms is the time
//   the frames and replies need on that line, and over_wire the run's time as a share of it;
// - late: the unit answers every frame a little more than the program's reply interval after it (1010 or 1100 ms),
//   so the reply timer ticks as the reply comes; most_writes is the most times one frame went out (the frame and
//   its resend: 2), run_ms the whole run. About six minutes each: run them by name (--benchmark_filter=/1010).
#include "comm/TransferRuns.h"
#include "comm/TransferTestSupport.h"
#include "platform/PortTable.h"
#include "platform/SerialPortQt.h"
#include "platform/Settings.h"
#include "serial/CommLink.h"
#include "serial/CommTransferDialog.h"
#include "widgets/Globals.h"
#include "sim/SimLinkedPort.h"
#include "sim/SimulatedUnit.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using namespace km391;

namespace {

const std::string Settings = "19200,E,7,1";

// The most times one frame went out in a row.
std::size_t MostWritesOfAFrame(const std::vector<std::string>& frames)
{
    std::size_t most = 0;
    for (std::size_t i = 0, run = 0; i < frames.size(); ++i) {
        run = i > 0 && frames[i] == frames[i - 1] ? run + 1 : 1;
        most = std::max(most, run);
    }
    return most;
}

void Run(benchmark::State& state, bool receive)
{
    const bool paced = state.range(0) == 1;
    const int lateMs = state.range(0) > 1 ? static_cast<int>(state.range(0)) : 0;
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
    sim::SimulatedUnit unit;
    SaveSetting(SettingsApp, PortDevicesSection, "Port1", unit.slavePath());
    QtSerialPort serial;
    sim::SimLinkedPort port(serial, unit);
    CommLink link(port);
    link.setReplyInterval(1000);
    port.setCommPort("1");
    port.setSettings(Settings);
    link.setCommMode(receive ? CommModes::Receive : CommModes::Send);
    QuietComm = true;
    if (!port.open().ok) {
        state.SkipWithError("cannot open the pseudo-terminal");
        return;
    }
    c3318m200 doc = test::FullyEditedDocument();
    doc.RS232Baud = 0;  // the unit stays at 19200,E,7,1 after "LCM"
    doc.RS232Parity = 0;
    LinkTransferChannel channel(link);
    if (receive && !CommSendData(doc, TransferSections::All(), Settings, channel).ok) {
        state.SkipWithError("the unit did not take the document");
        return;
    }
    unit.setLinePacing(paced);
    unit.setReplyDelay(lateMs);

    double elapsedMs = 0;
    double simMs = 0;
    double wireMs = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        unit.clearLog();
        c3318m200 received = test::FactoryDocument();
        const auto simBefore = unit.handlingTime();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = receive ? CommReceiveData(received, TransferSections::All(), channel).ok
                                : CommSendData(doc, TransferSections::All(), Settings, channel).ok;
        elapsedMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        simMs += std::chrono::duration<double, std::milli>(unit.handlingTime() - simBefore).count();
        if (!ok) {
            state.SkipWithError("the run failed");
            break;
        }
        std::size_t bytes = 0;
        for (const auto& f : unit.frames())
            bytes += f.size();
        for (const auto& r : unit.replies())
            bytes += r.size();
        wireMs += std::chrono::duration<double, std::milli>(sim::SimulatedUnit::ByteTime(Settings)).count() *
                  static_cast<double>(bytes);
        frames = unit.frames().size();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["run_ms"] = elapsedMs / n;
    state.counters["sim_ms"] = simMs / n;
    state.counters["wire_ms"] = wireMs / n;
    if (paced)
        state.counters["over_wire"] = elapsedMs / wireMs;
    else if (lateMs > 0)
        state.counters["most_writes"] = static_cast<double>(MostWritesOfAFrame(unit.frames()));
    else
        state.counters["program_ms"] = (elapsedMs - simMs) / n;
    link.ResetComm();
}

void BM_FullSend(benchmark::State& state)
{
    Run(state, false);
}

void BM_FullReceive(benchmark::State& state)
{
    Run(state, true);
}

} // namespace

// Argument 0: the unit answers at once; 1: the line is paced at 19200,E,7,1.
BENCHMARK(BM_FullSend)->Arg(0)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullReceive)->Arg(0)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSend)->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullReceive)->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
// A unit that answers every frame 1010 or 1100 ms after it.
BENCHMARK(BM_FullSend)->Arg(1010)->Arg(1100)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullReceive)->Arg(1010)->Arg(1100)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
