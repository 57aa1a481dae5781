// The lookup dialog over the generator's million entities: opening it and
// showing its first rows, and a "Contendo" search, each beside the same
// statement run directly on the engine reading the same rows, in one run on
// Qt's offscreen platform.
//
// The database is generated once per run into a temporary folder (about a
// minute); KORVA_LOOKUP_BENCH_DB names a file to keep and reuse instead.
#include "framework/clausemarkers.h"
#include "framework/lookupsql.h"
#include "framework/pesquisaglobal5.h"

#include "database/generator.h"

#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/oradb/engineconnection.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/speedbutton.h"

#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "widgetbenchmarks.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

namespace db = platform::db;
namespace oradb = platform::oradb;
using framework::lookup::SearchCase;
using framework::lookup::SearchOperator;

// The transport screens' issuer lookup, over every entity.
const QString kByCode = QStringLiteral("select e.codigo_entidade \"Código\", e.nome \"Razão Social\", e.cpf_cnpj \"CNPJ\"\n"
                                       "  from korva_ven.v_entidade e\n order by e.codigo_entidade");
const QString kByName = QStringLiteral("select e.codigo_entidade \"Código\", e.nome \"Razão Social\", e.cpf_cnpj \"CNPJ\"\n"
                                       "  from korva_ven.v_entidade e\n order by e.nome");
const QString kUnordered = QStringLiteral("select e.codigo_entidade \"Código\", e.nome \"Razão Social\", e.cpf_cnpj \"CNPJ\"\n"
                                          "  from korva_ven.v_entidade e");

// The demo database with a million generated entities, under "Data_Base".
class BenchDatabase {
public:
    static BenchDatabase& instance()
    {
        static BenchDatabase database;
        return database;
    }
    oradb::EngineConnection& engine() { return *connection_; }

private:
    BenchDatabase()
    {
        QString path = qEnvironmentVariable("KORVA_LOOKUP_BENCH_DB");
        if (path.isEmpty())
            path = dir_.filePath(QStringLiteral("lookup.db"));
        erp::GeneratorOptions options;
        options.entities = 1000000;
        options.gaugings = 0;
        options.accounts = 0;
        connection_ = erp::openGeneratedDatabase(path, options);
        handle_ = db::registerConnection(connection_);
        database_.attach(handle_);
    }

    QTemporaryDir dir_;
    std::shared_ptr<oradb::EngineConnection> connection_;
    db::ConnectionHandle handle_ = 0;
    db::Database database_{QStringLiteral("Data_Base")};
};

// The dialog once for the run, as the library keeps it; made by main.
TF_PesquisaGlobal5* theDialog = nullptr;

TF_PesquisaGlobal5& dialog()
{
    return *theDialog;
}

// Runs `whileShown` once the dialog is on the screen, then cancels it.
void openDialog(const QString& sql, const std::function<void()>& whileShown)
{
    TF_PesquisaGlobal5& lookup = dialog();
    QTimer::singleShot(0, &lookup, [&] {
        whileShown();
        lookup.B_Cancela->click();
    });
    lookup.Open(sql, 1, 2, 3, pgWordSearch, {});
}

// The statement exactly as the dialog sends it, run on the engine, reading
// the rows the dialog's first page reads: a row set of 20, or fewer when the
// result ends sooner (which for an empty result means reading every row).
void runOnEngine(const QStringList& lines, int rows)
{
    oradb::EngineConnection& engine = BenchDatabase::instance().engine();
    std::unique_ptr<db::Cursor> cursor = engine.open(db::SqlStatement{lines.join(QLatin1Char('\n')), {}});
    db::RowWriter writer(static_cast<int>(cursor->columns().size()));
    std::vector<db::Row> fetched;
    cursor->fetch(writer, fetched, std::max(rows, 20));
    benchmark::DoNotOptimize(fetched.size());
}

// The same through the dataset layer's Query, as the dialog opens it.
void openQuery(const QStringList& lines)
{
    db::Query query(QStringLiteral("Data_Base"));
    query.setSql(lines);
    query.open();
    benchmark::DoNotOptimize(query.recordCount());
}

// Rows the dialog read to show its first page, found by opening it once.
int firstPageRows(const QString& sql)
{
    int rows = 0;
    openDialog(sql, [&] {
        dialog().repaint();
        rows = dialog().Query.recordCount();
    });
    return rows;
}

const QString& statementFor(int which)
{
    static const QString statements[] = {kByCode, kByName, kUnordered};
    return statements[which];
}
const char* labelFor(int which)
{
    static const char* labels[] = {"ordered by code (index)", "ordered by name (sort)", "no order"};
    return labels[which];
}

void BM_EngineOpen(benchmark::State& state)
{
    BenchDatabase::instance();
    const QString& sql = statementFor(static_cast<int>(state.range(0)));
    const int rows = firstPageRows(sql);
    for (auto _ : state)
        runOnEngine(framework::lookup::lookupStatement(sql), rows);
    state.counters["rows"] = rows;
    state.SetLabel(labelFor(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EngineOpen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

void BM_QueryOpen(benchmark::State& state)
{
    BenchDatabase::instance();
    const QStringList lines = framework::lookup::lookupStatement(statementFor(static_cast<int>(state.range(0))));
    for (auto _ : state)
        openQuery(lines);
    state.SetLabel(labelFor(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_QueryOpen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

// Open: the statement, the query, the search lists, the window shown and
// painted, then Cancela.
void BM_DialogOpen(benchmark::State& state)
{
    BenchDatabase::instance();
    const QString& sql = statementFor(static_cast<int>(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        openDialog(sql, [&] {
            dialog().repaint();
            rows = dialog().Query.recordCount();
        });
    }
    state.counters["rows"] = rows;
    state.SetLabel(labelFor(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DialogOpen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

// "Contendo" searches: one that finds nothing (every row is read) and one
// that finds many (the first page comes at once).
const char* const kSearchTexts[] = {"NAO EXISTE", "SILVA"};

QStringList searchStatement(const char* text)
{
    return framework::clauses::replaceFilter(
        framework::lookup::lookupStatement(kByCode),
        {framework::lookup::searchLine(QStringLiteral("Razão Social"), SearchOperator::Contendo, SearchCase::Maiusculas,
                                       QString::fromLatin1(text))});
}

void BM_EngineSearch(benchmark::State& state)
{
    BenchDatabase::instance();
    const char* text = kSearchTexts[state.range(0)];
    int rows = 0;
    openDialog(kByCode, [&] {
        dialog().Word_Search->setText(QString::fromLatin1(text));
        dialog().B_Localiza->click();
        dialog().repaint();
        rows = dialog().Query.recordCount();
    });
    const QStringList lines = searchStatement(text);
    for (auto _ : state)
        runOnEngine(lines, rows);
    state.counters["rows"] = rows;
    state.SetLabel(text);
}
BENCHMARK(BM_EngineSearch)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

// The search as the user runs it in the open dialog: the condition line,
// the query opened again, the first row or rows counted, the grid painted.
void BM_DialogSearch(benchmark::State& state)
{
    BenchDatabase::instance();
    const char* text = kSearchTexts[state.range(0)];
    int rows = 0;
    openDialog(kByCode, [&] {
        dialog().Word_Search->setText(QString::fromLatin1(text));
        for (auto _ : state) {
            dialog().B_Localiza->click();
            dialog().repaint();
        }
        rows = dialog().Query.recordCount();
    });
    state.counters["rows"] = rows;
    state.SetLabel(text);
}
BENCHMARK(BM_DialogSearch)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv)
{
    WidgetBenchmarks benchmarks(argc, argv);
    platform::ui::Application library;
    theDialog = library.createForm<TF_PesquisaGlobal5>();
    return benchmarks.run();
}
