#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

// The frame of a benchmark program that makes widgets: the offscreen
// platform unless the environment names one, the Qt application, then the
// benchmarks the command line selects.
//
//     int main(int argc, char** argv)
//     {
//         WidgetBenchmarks benchmarks(argc, argv);
//         ... objects that must live while the benchmarks run ...
//         return benchmarks.run();
//     }
class WidgetBenchmarks {
public:
    WidgetBenchmarks(int& argc, char** argv)
        : argc_(argc)
        , argv_(argv)
        , application_((offscreenUnlessSet(), argc), argv)
    {
    }

    int run()
    {
        benchmark::Initialize(&argc_, argv_);
        if (benchmark::ReportUnrecognizedArguments(argc_, argv_))
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }

private:
    static void offscreenUnlessSet()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    int& argc_;
    char** argv_;
    QApplication application_;
};
