// Translating and running a statement the size of the transport list's main
// query (about 550 columns, 60 outer joins), beside SQLite on its own.
#include "platform/oradb/engineconnection.h"
#include "platform/oradb/parser.h"
#include "platform/oradb/translator.h"

#include "platform/db/drivers/sqlitecursor.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

using namespace platform;
using namespace platform::oradb;

namespace {

constexpr int kPlainColumns = 490;
constexpr int kLookups = 60;

QString schemaScript()
{
    QString s = QStringLiteral("CREATE TABLE KORVA_VEN.PARAMETROS (CODIGO_EMPRESA NUMBER(4) PRIMARY KEY");
    for (int i = 0; i < kPlainColumns; ++i)
        s += QStringLiteral(", C%1 %2").arg(i).arg(i % 3 == 0 ? QStringLiteral("NUMBER(10,2)") : QStringLiteral("VARCHAR2(20)"));
    for (int i = 0; i < kLookups; ++i)
        s += QStringLiteral(", K%1 NUMBER(6)").arg(i);
    s += QStringLiteral(");\n");
    for (int i = 0; i < kLookups; ++i)
        s += QStringLiteral("CREATE TABLE KORVA_FIN.L%1 (ID NUMBER(6) PRIMARY KEY, DESCRICAO VARCHAR2(40));\n").arg(i);
    return s;
}

QString mainQuery()
{
    QString s = QStringLiteral("select * from(\nSELECT /*PRG#4511*/ p.CODIGO_EMPRESA");
    for (int i = 0; i < kPlainColumns; ++i)
        s += QStringLiteral(", p.C%1").arg(i);
    for (int i = 0; i < kLookups; ++i)
        s += QStringLiteral(", l%1.descricao desc_%1").arg(i);
    s += QStringLiteral(", nvl(p.C0, 0) ativar, decode(p.C1, null, 'FA', p.C1) base\n  from korva_ven.parametros p");
    for (int i = 0; i < kLookups; ++i)
        s += QStringLiteral(", korva_fin.l%1 l%1").arg(i);
    s += QStringLiteral("\n where p.codigo_empresa > 0");
    for (int i = 0; i < kLookups; ++i)
        s += QStringLiteral("\n   and l%1.id(+) = p.K%1").arg(i);
    s += QStringLiteral("\n order by p.codigo_empresa\n)");
    return s;
}

struct Fixture {
    Fixture() : connection(QStringLiteral(":memory:"), QStringLiteral("KORVA")), sql(mainQuery())
    {
        connection.executeScript(schemaScript());
        for (int row = 1; row <= 200; ++row)
            connection.execute(db::SqlStatement{QStringLiteral("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, C1, K0) VALUES (?, 'x', 1)"),
                                                {row}});
    }
    EngineConnection connection;
    QString sql;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_TranslateMainQuery(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        std::shared_ptr<const ast::Statement> statement = parseStatement(f.sql);
        Translator translator(f.connection.database().catalog(), nullptr, QStringLiteral("KORVA"));
        benchmark::DoNotOptimize(translator.translate(statement));
    }
}
BENCHMARK(BM_TranslateMainQuery)->Unit(benchmark::kMillisecond);

void BM_TranslateMainQueryCached(benchmark::State& state)
{
    Fixture& f = fixture();
    f.connection.translation(f.sql);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.connection.translation(f.sql));
}
BENCHMARK(BM_TranslateMainQueryCached)->Unit(benchmark::kMicrosecond);

void drain(db::Cursor& cursor)
{
    db::RowWriter writer(static_cast<int>(cursor.columns().size()));
    std::vector<db::Row> rows;
    while (cursor.fetch(writer, rows, 100) == 100) {
    }
    benchmark::DoNotOptimize(rows.size());
}

void BM_RunThroughEngine(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        auto cursor = f.connection.open(db::SqlStatement{f.sql, {}});
        drain(*cursor);
    }
}
BENCHMARK(BM_RunThroughEngine)->Unit(benchmark::kMillisecond);

// Baseline: the same SQLite statement prepared and read straight into rows.
void BM_RunSqliteDirectly(benchmark::State& state)
{
    Fixture& f = fixture();
    const auto t = f.connection.translation(f.sql);
    const QByteArray sql = t->sql.toUtf8();
    sqlite3* db = f.connection.handle();
    for (auto _ : state) {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &raw, nullptr);
        db::SqliteCursor cursor(db, db::SqliteStatementPtr(raw), t->columns);
        drain(cursor);
    }
}
BENCHMARK(BM_RunSqliteDirectly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
