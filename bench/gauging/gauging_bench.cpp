// The gauging list over the generator's 100,000 gaugings, in one run on Qt's
// offscreen platform: the screen opened through the library's export until
// its first page is painted (window, rights, companies, parameters, the list
// in each of its two modes), beside its main statement, as the screen sends
// it, run directly on the engine and read as far as the screen reads it.
//
// The database is generated once per run into a temporary folder (about
// fifteen seconds); KORVA_GAUGING_BENCH_DB names a file to keep and reuse.
#include "gauging/afericaotemperaturaveicular.h"
#include "library/lifecycle.h"
#include "library/screens.h"

#include "database/generator.h"

#include "platform/db/driver.h"
#include "platform/db/parameterparser.h"
#include "platform/db/query.h"
#include "platform/oradb/engineconnection.h"
#include "platform/ui/dbcontrols.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "widgetbenchmarks.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

namespace db = platform::db;
namespace oradb = platform::oradb;
using Screen = gauging::TF_AfericaoTemperaturaVeicular;

// The demo database with 100,000 generated gaugings, and the library
// started and attached to it as a host does, its session on company 1.
class BenchLibrary {
public:
    static BenchLibrary& instance()
    {
        static BenchLibrary library;
        return library;
    }
    oradb::EngineConnection& engine() { return *connection_; }
    library::Lifecycle& lifecycle() { return *lifecycle_; }

private:
    BenchLibrary()
    {
        QString path = qEnvironmentVariable("KORVA_GAUGING_BENCH_DB");
        if (path.isEmpty())
            path = dir_.filePath(QStringLiteral("gauging.db"));
        erp::GeneratorOptions options;
        options.entities = 0;
        options.accounts = 0;
        options.gaugings = 100000;
        connection_ = erp::openGeneratedDatabase(path, options);
        connection_->executeScript(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"));
        handle_ = db::registerConnection(connection_);
        lifecycle_ = std::make_unique<library::Lifecycle>(
            library::LibraryOptions{dir_.path(), LoginSettings{}, Clocks::system()});
        lifecycle_->DBSync(handle_);
    }

    QTemporaryDir dir_;
    std::shared_ptr<oradb::EngineConnection> connection_;
    db::ConnectionHandle handle_ = 0;
    std::unique_ptr<library::Lifecycle> lifecycle_;
};

const char* modeLabel(int mode)
{
    return mode == 0 ? "all gaugings" : "last per plate";
}

// Opens the screen as Ex_F_AfericaoTemperaturaVeicular does without
// blocking (it lists the last gauging per plate) and paints it.
Screen* openScreen()
{
    BenchLibrary::instance().lifecycle().openScreen(LibraryScreen::AfericaoTemperaturaVeicular, false);
    auto* screen = qobject_cast<Screen*>(F_AfericaoTemperaturaVeicular.data());
    if (!screen)
        qFatal("the export opened no gauging screen");
    // Exposed and painted, with its first page of rows: a repaint before the
    // window is exposed paints nothing.
    QCoreApplication::processEvents();
    return screen;
}

// The user's choice of a listing mode: the list read again and what it
// changed painted, as the event loop paints it after the click (a repaint of
// the whole exposed window would also paint the tool bar and filter panel
// the click leaves as they were).
void reload(Screen& screen, int mode)
{
    screen.rdgAfericoes->setItemIndex(mode);
    screen.rdgAfericoesClick();
    QCoreApplication::processEvents();
}

// What the screen sent: its list's statement and parameter values, and the
// rows it read to paint its first page.
struct Sent {
    db::SqlStatement statement;
    int rows = 0;
};

Sent sentBy(int mode)
{
    Screen* screen = openScreen();
    reload(*screen, mode);
    db::Query& list = *screen->MainTable;
    const db::ParsedSql parsed = db::parseSql(list.sqlText());
    Sent sent;
    sent.statement.text = parsed.text;
    for (const QString& name : parsed.occurrences)
        sent.statement.values << list.paramByName(name).value();
    sent.rows = list.recordCount();
    delete screen;
    return sent;
}

// The baseline: the same statement with the same values on the engine,
// reading the rows the screen read (in its row sets of 20).
void BM_StatementOnEngine(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const Sent sent = sentBy(mode);
    oradb::EngineConnection& engine = BenchLibrary::instance().engine();
    for (auto _ : state) {
        std::unique_ptr<db::Cursor> cursor = engine.open(sent.statement);
        db::RowWriter writer(static_cast<int>(cursor->columns().size()));
        std::vector<db::Row> fetched;
        cursor->fetch(writer, fetched, std::max(sent.rows, 20));
        benchmark::DoNotOptimize(fetched.size());
    }
    state.counters["rows"] = sent.rows;
    state.SetLabel(modeLabel(mode));
}
BENCHMARK(BM_StatementOnEngine)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The same through the dataset layer's Query, reading as many rows.
void BM_StatementInQuery(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const Sent sent = sentBy(mode);
    Screen* screen = openScreen();
    reload(*screen, mode);
    const QStringList lines = screen->MainTable->sql();
    const QVariant empresa = screen->MainTable->paramByName(QStringLiteral("codigo_empresa")).value();
    delete screen;
    for (auto _ : state) {
        db::Query query(QStringLiteral("Data_Base"));
        query.setSql(lines);
        query.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa);
        query.paramByName(QStringLiteral("ultima_placa")).setValue(mode);
        query.open();
        while (query.recordCount() < sent.rows && query.fetchNextRowset()) {
        }
        benchmark::DoNotOptimize(query.recordCount());
    }
    state.SetLabel(modeLabel(mode));
}
BENCHMARK(BM_StatementInQuery)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The screen: created by the export, shown, its rights, companies and
// parameters read, the last gauging per plate listed and painted, then freed.
void BM_ScreenShow(benchmark::State& state)
{
    BenchLibrary::instance();
    int rows = 0;
    for (auto _ : state) {
        Screen* screen = openScreen();
        rows = screen->MainTable->recordCount();
        delete screen;
    }
    state.counters["rows"] = rows;
    state.SetLabel(modeLabel(1));
}
BENCHMARK(BM_ScreenShow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// A listing mode chosen on the open screen: the reload (the field left,
// the parameters, the sections switched, the list opened) and the paint.
void BM_ScreenReload(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    Screen* screen = openScreen();
    for (auto _ : state)
        reload(*screen, mode);
    state.counters["rows"] = screen->MainTable->recordCount();
    state.SetLabel(modeLabel(mode));
    delete screen;
}
BENCHMARK(BM_ScreenReload)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv)
{
    WidgetBenchmarks benchmarks(argc, argv);
    return benchmarks.run();
}
