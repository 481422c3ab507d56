#pragma once
// The main of a benchmark program that draws: a Qt application on the offscreen platform around the
// benchmark runner.
#include <QByteArray>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace km391::test {

inline int RunQtBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace km391::test
