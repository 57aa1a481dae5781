// The grid's first page over a query of a million rows, beside reading every
// row of the same query and beside the first page over 10,000 rows, in one
// run on Qt's offscreen platform: the first page must not grow with the
// query.
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/drivers/sqlitedriver.h"
#include "platform/db/query.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridmodel.h"

#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "widgetbenchmarks.h"

#include <memory>

using namespace platform;

namespace {

constexpr int kMillion = 1000000;

// A database file of a million vehicles, made once per run, under "Data_Base".
class BenchDatabase {
public:
    static BenchDatabase& instance()
    {
        static BenchDatabase db;
        return db;
    }

private:
    BenchDatabase()
        : connection_(std::make_shared<db::SqliteConnection>(dir_.filePath(QStringLiteral("grid.db"))))
        , handle_(db::registerConnection(connection_))
        , database_(QStringLiteral("Data_Base"))
    {
        connection_->execute(
            {QStringLiteral("create table veiculo(id integer primary key, placa varchar(8), descricao varchar(40),"
                            " ativo integer, valor numeric(12,2));"
                            "with recursive c(x) as (select 1 union all select x + 1 from c where x < %1)"
                            " insert into veiculo select x, printf('ABC%04d', x % 10000), 'veiculo numero ' || x,"
                            " x % 2, x * 1.25 from c;")
                 .arg(kMillion),
             {}});
        database_.attach(handle_);
    }

    QTemporaryDir dir_;
    std::shared_ptr<db::SqliteConnection> connection_;
    db::ConnectionHandle handle_;
    db::Database database_;
};

void prepare(db::Query& query, int rows)
{
    BenchDatabase::instance();
    query.setSql({QStringLiteral("select id, placa, descricao, ativo, valor from veiculo where id <= :limite")});
    query.paramByName(QStringLiteral("limite")).setValue(rows);
    query.declareField(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral(",0.00"));
}

// Open, show and paint the first page of a fresh grid, as a list screen does.
void BM_GridFirstPage(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    db::Query query(QStringLiteral("Data_Base"));
    prepare(query, rows);
    db::DataSource source(&query);
    int fetched = 0;
    for (auto _ : state) {
        ui::Grid grid(QStringLiteral("grdVeiculos"), nullptr);
        grid.addColumn(QStringLiteral("colId"), QStringLiteral("ID"), QStringLiteral("Código"), 60);
        grid.addColumn(QStringLiteral("colPlaca"), QStringLiteral("PLACA"), QStringLiteral("Placa"), 80);
        grid.addColumn(QStringLiteral("colDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200);
        grid.addColumn(QStringLiteral("colAtivo"), QStringLiteral("ATIVO"), QStringLiteral("Ativo"), 50)->setCheckBox();
        grid.addColumn(QStringLiteral("colValor"), QStringLiteral("VALOR"), QStringLiteral("Valor"), 100);
        grid.setDataSource(&source);
        grid.resize(800, 600);
        query.open();
        grid.show();
        const QPixmap page = grid.grab();
        benchmark::DoNotOptimize(page.cacheKey());
        fetched = grid.model()->rowCount();
        grid.hide();
        query.close();
    }
    state.counters["rows_fetched"] = fetched;
    state.SetLabel(std::to_string(rows) + " rows in the query");
}
BENCHMARK(BM_GridFirstPage)->Arg(10000)->Arg(kMillion)->Unit(benchmark::kMillisecond);

// Reading every row of the same query, which the grid never needs to do.
void BM_QueryFetchAll(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    db::Query query(QStringLiteral("Data_Base"));
    prepare(query, rows);
    for (auto _ : state) {
        query.open();
        query.fetchAll();
        benchmark::DoNotOptimize(query.recordCount());
        query.close();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_QueryFetchAll)->Arg(kMillion)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    WidgetBenchmarks benchmarks(argc, argv);
    return benchmarks.run();
}
