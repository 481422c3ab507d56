#pragma once
// The main of a benchmark program that draws (RunQtBenchmarks) or shows windows (RunWidgetBenchmarks): a
// Qt application on the offscreen platform around the benchmark runner.
#include "platform/ApplicationLook.h"
#include "widgets/ApplicationFilters.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace km391::test {

inline int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

inline int RunQtBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}

// Windows are laid out with the program's look, as when it runs.
inline int RunWidgetBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallApplicationLook();
    InstallApplicationFilters();
    return RunBenchmarks(argc, argv);
}

} // namespace km391::test
