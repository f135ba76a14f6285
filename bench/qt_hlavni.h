#pragma once
// The entry point of a benchmark that needs Qt windows: one QApplication for the whole run,
// on the offscreen platform unless another one was asked for.
#include <benchmark/benchmark.h>

#include <QApplication>

#define VX_BENCHMARK_QT_MAIN()                                                                       \
    int main(int argc, char** argv) {                                                                \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
        QApplication app(argc, argv);                                                                \
        benchmark::Initialize(&argc, argv);                                                          \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;                            \
        benchmark::RunSpecifiedBenchmarks();                                                         \
        benchmark::Shutdown();                                                                       \
        return 0;                                                                                    \
    }
