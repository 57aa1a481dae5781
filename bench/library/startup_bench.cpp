// The plug-in's start-up in a fresh process, as a host meets it: loading
// the library, DBSync and LibExit with unloading, and the same with a screen
// opened without blocking between them, each run beside the same steps with
// an empty plug-in (what Qt and the shared engine cost any plug-in; its
// screen is a bare window), alternating in one run so that the ratio holds
// on a busy machine.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

struct Steps {
    double process = 0;  // the whole host process, from start to exit
    double load = 0;
    double dbSync = 0;
    double screen = 0;
    double libExit = 0;

    double all() const { return load + dbSync + screen + libExit; }

    Steps& operator+=(const Steps& other)
    {
        process += other.process;
        load += other.load;
        dbSync += other.dbSync;
        screen += other.screen;
        libExit += other.libExit;
        return *this;
    }
};

// The host's arguments after the plug-in: none, or the database and the
// screen's export.
bool runHost(const char* plugin, const QStringList& arguments, Steps& total)
{
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KORVA_UNATTENDED"), QStringLiteral("1"));
    host.setProcessEnvironment(environment);
    const auto start = std::chrono::steady_clock::now();
    host.start(QStringLiteral(START_HOST), QStringList{QString::fromUtf8(plugin)} + arguments);
    if (!host.waitForFinished(60000) || host.exitStatus() != QProcess::NormalExit || host.exitCode() != 0)
        return false;
    // An unattended plug-in writes the messages it would show to the error
    // output: a screen that could not open says so there.
    if (host.readAllStandardError().contains("[korva]"))
        return false;
    Steps run;
    run.process = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const QStringList words = QString::fromUtf8(host.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    if (words.size() != (arguments.isEmpty() ? 6 : 8))
        return false;
    run.load = words[1].toDouble();
    run.dbSync = words[3].toDouble();
    if (!arguments.isEmpty())
        run.screen = words[5].toDouble();
    run.libExit = words.last().toDouble();
    total += run;
    return true;
}

void report(benchmark::State& state, const Steps& ours, const Steps& empty)
{
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_process_ms"] = ours.process / n;
    state.counters["empty_process_ms"] = empty.process / n;
    state.counters["ours_load_ms"] = ours.load / n;
    state.counters["empty_load_ms"] = empty.load / n;
    state.counters["ours_dbsync_ms"] = ours.dbSync / n;
    state.counters["ours_screen_ms"] = ours.screen / n;
    state.counters["empty_screen_ms"] = empty.screen / n;
    state.counters["ours_libexit_ms"] = ours.libExit / n;
    state.counters["steps_vs_empty"] = ours.all() / empty.all();  // target <= 1.5
    state.counters["process_vs_empty"] = ours.process / empty.process;
}

void BM_StartUp(benchmark::State& state)
{
    Steps ours;
    Steps empty;
    for (auto _ : state) {
        if (!runHost(PLUGIN, {}, ours) || !runHost(EMPTY_PLUGIN, {}, empty)) {
            state.SkipWithError("a host run failed");
            return;
        }
    }
    report(state, ours, empty);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// The demo database, made once for the run.
const QString& demoDatabase()
{
    static const auto folder = std::make_unique<QTemporaryDir>();
    static const QString file = [] {
        const QString path = QDir(folder->path()).filePath(QStringLiteral("startup.db"));
        QProcess erpdb;
        erpdb.start(QStringLiteral(ERPDB), {QStringLiteral("demo"), path});
        return erpdb.waitForFinished(120000) && erpdb.exitCode() == 0 ? path : QString();
    }();
    return file;
}

// Arg 0: the gauging list; 1: the transport parameters list.
void BM_StartUpWithScreen(benchmark::State& state)
{
    const QString& database = demoDatabase();
    if (database.isEmpty()) {
        state.SkipWithError("the demo database could not be made");
        return;
    }
    const QStringList arguments{database, state.range(0) == 0 ? QStringLiteral("Ex_F_AfericaoTemperaturaVeicular")
                                                              : QStringLiteral("Ex_F_ParametrosTransportadora")};
    Steps ours;
    Steps empty;
    for (auto _ : state) {
        if (!runHost(PLUGIN, arguments, ours) || !runHost(EMPTY_PLUGIN, arguments, empty)) {
            state.SkipWithError("a host run failed");
            return;
        }
    }
    report(state, ours, empty);
}
BENCHMARK(BM_StartUpWithScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
