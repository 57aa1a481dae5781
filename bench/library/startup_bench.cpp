// The plug-in's start-up in a fresh process, as a host meets it: loading
// the library, DBSync and LibExit with unloading, each run beside the same
// steps with an empty plug-in (what Qt and the shared engine cost any
// plug-in), alternating in one run so that the ratio holds on a busy machine.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

struct Steps {
    double process = 0;  // the whole host process, from start to exit
    double load = 0;
    double dbSync = 0;
    double libExit = 0;

    Steps& operator+=(const Steps& other)
    {
        process += other.process;
        load += other.load;
        dbSync += other.dbSync;
        libExit += other.libExit;
        return *this;
    }
};

bool runHost(const char* plugin, Steps& total)
{
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KORVA_UNATTENDED"), QStringLiteral("1"));
    host.setProcessEnvironment(environment);
    const auto start = std::chrono::steady_clock::now();
    host.start(QStringLiteral(START_HOST), {QString::fromUtf8(plugin)});
    if (!host.waitForFinished(60000) || host.exitStatus() != QProcess::NormalExit || host.exitCode() != 0)
        return false;
    Steps run;
    run.process = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const QStringList words = QString::fromUtf8(host.readAllStandardOutput()).split(QLatin1Char(' '));
    if (words.size() != 6)
        return false;
    run.load = words[1].toDouble();
    run.dbSync = words[3].toDouble();
    run.libExit = words[5].toDouble();
    total += run;
    return true;
}

void BM_StartUp(benchmark::State& state)
{
    Steps ours;
    Steps empty;
    for (auto _ : state) {
        if (!runHost(PLUGIN, ours) || !runHost(EMPTY_PLUGIN, empty)) {
            state.SkipWithError("a host run failed");
            return;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_process_ms"] = ours.process / n;
    state.counters["empty_process_ms"] = empty.process / n;
    state.counters["ours_load_ms"] = ours.load / n;
    state.counters["empty_load_ms"] = empty.load / n;
    state.counters["ours_dbsync_ms"] = ours.dbSync / n;
    state.counters["ours_libexit_ms"] = ours.libExit / n;
    const double oursSteps = ours.load + ours.dbSync + ours.libExit;
    const double emptySteps = empty.load + empty.dbSync + empty.libExit;
    state.counters["steps_vs_empty"] = oursSteps / emptySteps;      // target <= 1.5
    state.counters["process_vs_empty"] = ours.process / empty.process;
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
