// The list form over a million rows, in one run on Qt's offscreen platform:
// showing it beside the same query opened in a bare grid, and applying a
// filter through its dialog and an ordering through a title beside running
// the two rewritten statements directly. The form's own work (tool bar,
// rights, criteria table, test statement) must stay small beside the query's.
#include "framework/entrygrid5.h"
#include "framework/filtroglobal2.h"
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/oradb/engineconnection.h"
#include "platform/oradb/routines.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/speedbutton.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include "widgetbenchmarks.h"
#include <sqlite3.h>

#include <memory>

using namespace platform;

namespace {

constexpr int kMillion = 1000000;

// An engine database file of a million cities under "Data_Base", made once
// per run, with the session routines that answer the rights.
class BenchDatabase {
public:
    static BenchDatabase& instance()
    {
        static BenchDatabase db;
        return db;
    }

private:
    BenchDatabase()
        : connection_(std::make_shared<oradb::EngineConnection>(dir_.filePath(QStringLiteral("forms.db")),
                                                                QStringLiteral("BENCH"), routines(), oradb::OpenMode::Create))
        , database_(QStringLiteral("Data_Base"))
    {
        connection_->executeScript(QStringLiteral(
            "create table cidade (codigo number(8) primary key, nome varchar2(40), uf varchar2(2), populacao number(12,2))"));
        // Filled underneath the engine: a million rows through its SQL would only measure the insert.
        const QByteArray fill = QStringLiteral(
                                    "with recursive c(x) as (select 1 union all select x + 1 from c where x < %1)"
                                    " insert into \"BENCH.CIDADE\" select x, 'CIDADE ' || ((x * 7919) % 1000003),"
                                    " substr('SPRJMGRSPRBASCGOPEAM', 1 + 2 * (x % 10), 2), (x % 5000) * 1.5 from c;")
                                    .arg(kMillion)
                                    .toUtf8();
        char* error = nullptr;
        if (sqlite3_exec(connection_->handle(), fill.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString text = QString::fromUtf8(error);
            sqlite3_free(error);
            qFatal("filling the bench table failed: %s", qPrintable(text));
        }
        handle_ = db::registerConnection(connection_);
        database_.attach(handle_);
    }

    static std::shared_ptr<oradb::RoutineRegistry> routines()
    {
        auto registry = std::make_shared<oradb::RoutineRegistry>();
        for (const char* name : {"KORVA.PKG_KORVA.GET_NO_INSERT", "KORVA.PKG_KORVA.GET_NO_UPDATE",
                                 "KORVA.PKG_KORVA.GET_NO_DELETE"})
            registry->addFunction(QString::fromLatin1(name), oradb::OraType::number(1),
                                  [](oradb::RoutineContext&, const QVariantList&) { return QVariant(0); });
        return registry;
    }

    QTemporaryDir dir_;
    std::shared_ptr<oradb::EngineConnection> connection_;
    db::ConnectionHandle handle_{};
    db::Database database_;
};

const QStringList kListSql{QStringLiteral("select * from ("),
                           QStringLiteral("select codigo, nome, uf, populacao from cidade"), QStringLiteral(")"),
                           QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                           QStringLiteral("ORDER BY \"CODIGO\"")};

void addColumns(ui::Grid& grid)
{
    grid.addColumn(QStringLiteral("colCodigo"), QStringLiteral("CODIGO"), QStringLiteral("Código"), 80);
    grid.addColumn(QStringLiteral("colNome"), QStringLiteral("NOME"), QStringLiteral("Nome"), 250);
    grid.addColumn(QStringLiteral("colUf"), QStringLiteral("UF"), QStringLiteral("UF"), 40);
    grid.addColumn(QStringLiteral("colPopulacao"), QStringLiteral("POPULACAO"), QStringLiteral("População"), 100);
}

// A list screen as the system's screens derive it.
class F_Cidades : public framework::TF_EntryGrid5 {
public:
    F_Cidades()
        : DBGrid1(new ui::Grid(QStringLiteral("DBGrid1"), clientArea()))
    {
        auto* layout = new QVBoxLayout(clientArea());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(DBGrid1);
        addColumns(*DBGrid1);
        DBGrid1->setDataSource(DS_MainTable.get());
        DBGrid1->setReadOnly(true);
        MainTable->setSql(kListSql);
    }
    ui::Grid* DBGrid1;
};

void BM_ListFormShow(benchmark::State& state)
{
    BenchDatabase::instance();
    int rows = 0;
    for (auto _ : state) {
        F_Cidades form;
        form.resize(800, 600);
        form.show();
        QCoreApplication::processEvents();  // painted, with its first page of rows
        rows = form.MainTable->recordCount();
        form.close();
    }
    state.counters["rows_fetched"] = rows;
}
BENCHMARK(BM_ListFormShow)->Unit(benchmark::kMillisecond);

// The baseline: the same statement opened in a bare grid of the list's size.
void BM_BareGridShow(benchmark::State& state)
{
    BenchDatabase::instance();
    int rows = 0;
    for (auto _ : state) {
        db::Query query(QStringLiteral("Data_Base"));
        query.setSql(kListSql);
        db::DataSource source(&query);
        ui::Grid grid(QStringLiteral("DBGrid1"), nullptr);
        addColumns(grid);
        grid.setDataSource(&source);
        grid.resize(800, 600);
        query.open();
        grid.show();
        QCoreApplication::processEvents();
        rows = query.recordCount();
        grid.hide();
    }
    state.counters["rows_fetched"] = rows;
}
BENCHMARK(BM_BareGridShow)->Unit(benchmark::kMillisecond);

const QStringList kFiltered = [] {
    QStringList sql = kListSql.mid(0, 4);
    sql << QStringLiteral("WHERE ") << QStringLiteral("  \"UF\" IN ('SP','RJ')")
        << QStringLiteral("AND  \"POPULACAO\" > 100") << kListSql.mid(4);
    return sql;
}();
const QStringList kFilteredOrdered = [] {
    QStringList sql = kFiltered.mid(0, kFiltered.size() - 1);
    sql << QStringLiteral("ORDER BY \"NOME\"");
    return sql;
}();

// The user's filter through the dialog (rows typed, OK), then a click on the name's title.
void BM_FilterAndOrderInTheList(benchmark::State& state)
{
    BenchDatabase::instance();
    F_Cidades form;
    form.resize(800, 600);
    form.show();
    for (auto _ : state) {
        state.PauseTiming();
        form.MainTable->setSql(kListSql);
        form.MainTable->open();
        state.ResumeTiming();
        QTimer::singleShot(0, [&form] {
            framework::TF_FiltroGlobal2& dialog = *form.F_FiltroGlobal2;
            db::Query& criteria = *dialog.Q_Criterio;
            const auto add = [&](const char* campo, const char* operador, const char* valor) {
                criteria.append();
                criteria.fieldByName(QStringLiteral("CAMPO")).setAsString(QString::fromLatin1(campo));
                criteria.fieldByName(QStringLiteral("OPERADOR")).setAsString(QString::fromLatin1(operador));
                criteria.fieldByName(QStringLiteral("VALOR1")).setAsString(QString::fromLatin1(valor));
                criteria.post();
            };
            add("UF", "DENTRO", "SP,RJ");
            add("POPULACAO", "MAIOR", "100");
            dialog.B_OK->click();
        });
        form.B_Filtro->click();
        form.CliqueTitulo(form.DBGrid1->columns()[1]);
        benchmark::DoNotOptimize(form.MainTable->recordCount());
        state.PauseTiming();
        if (form.MainTable->sql() != kFilteredOrdered)
            state.SkipWithError("the list's statement is not the one run directly");
        form.Q_Criterio_Filtro2->close();
        form.Q_Criterio_Filtro2->open();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FilterAndOrderInTheList)->Unit(benchmark::kMillisecond);

// The baseline: the two statements the list runs, opened directly.
void BM_FilterAndOrderDirect(benchmark::State& state)
{
    BenchDatabase::instance();
    for (auto _ : state) {
        for (const QStringList* sql : {&kFiltered, &kFilteredOrdered}) {
            db::Query query(QStringLiteral("Data_Base"));
            query.setSql(*sql);
            query.open();
            benchmark::DoNotOptimize(query.recordCount());
        }
    }
}
BENCHMARK(BM_FilterAndOrderDirect)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    WidgetBenchmarks benchmarks(argc, argv);
    ui::Application library;
    library.setFormatSettings(db::FormatSettings{});
    return benchmarks.run();
}
