// Translating and running a statement the size of the transport list's main
// query (about 550 columns, 60 and 86 outer joins), beside SQLite on its own.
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

// The list's shape: PARAMETROS with `lookups` description columns, each from
// its own table outer-joined on its key. The wide form also joins the company
// and keeps the permitted companies of a view, as the real list does: 90
// tables, past the 64 SQLite plans in one join.
struct Shape {
    int lookups;
    bool wide;
};

QString schemaScript(const Shape& shape)
{
    QString s = QStringLiteral("CREATE TABLE KORVA_VEN.PARAMETROS (CODIGO_EMPRESA NUMBER(4) PRIMARY KEY");
    for (int i = 0; i < kPlainColumns; ++i)
        s += QStringLiteral(", C%1 %2").arg(i).arg(i % 3 == 0 ? QStringLiteral("NUMBER(10,2)") : QStringLiteral("VARCHAR2(20)"));
    for (int i = 0; i < shape.lookups; ++i)
        s += QStringLiteral(", K%1 NUMBER(6)").arg(i);
    s += QStringLiteral(");\n");
    for (int i = 0; i < shape.lookups; ++i) {
        s += QStringLiteral("CREATE TABLE KORVA_FIN.L%1 (ID NUMBER(6) PRIMARY KEY, DESCRICAO VARCHAR2(40));\n").arg(i);
        for (int id = 1; id <= 5; ++id)
            s += QStringLiteral("INSERT INTO KORVA_FIN.L%1 VALUES (%2, 'descricao %2');\n").arg(i).arg(id);
    }
    if (shape.wide)
        s += QStringLiteral("CREATE TABLE KORVA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(4) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60));\n"
                            "CREATE VIEW KORVA.EMPRESAS_PERMITIDAS AS SELECT CODIGO_EMPRESA FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA > 10;\n");
    return s;
}

QString mainQuery(const Shape& shape)
{
    QString s = QStringLiteral("select * from(\nSELECT /*PRG#4511*/ p.CODIGO_EMPRESA");
    for (int i = 0; i < kPlainColumns; ++i)
        s += QStringLiteral(", p.C%1").arg(i);
    for (int i = 0; i < shape.lookups; ++i)
        s += QStringLiteral(", l%1.descricao desc_%1").arg(i);
    if (shape.wide)
        s += QStringLiteral(", e.razao_social");
    s += QStringLiteral(", nvl(p.C0, 0) ativar, decode(p.C1, null, 'FA', p.C1) base\n  from korva_ven.parametros p");
    if (shape.wide)
        s += QStringLiteral(", korva_fis.empresa e");
    for (int i = 0; i < shape.lookups; ++i)
        s += QStringLiteral(", korva_fin.l%1 l%1").arg(i);
    s += QStringLiteral("\n where p.codigo_empresa > 0");
    if (shape.wide)
        s += QStringLiteral("\n   and e.codigo_empresa = p.codigo_empresa"
                            "\n   and p.codigo_empresa in (select codigo_empresa from korva.empresas_permitidas)");
    for (int i = 0; i < shape.lookups; ++i)
        s += QStringLiteral("\n   and l%1.id(+) = p.K%1").arg(i);
    s += QStringLiteral("\n order by p.codigo_empresa\n)");
    return s;
}

// The wide query written for SQLite by hand, each lookup a scalar sub-query.
QString handWrittenQuery(const Shape& shape)
{
    QString s = QStringLiteral("SELECT * FROM (SELECT p.\"CODIGO_EMPRESA\"");
    for (int i = 0; i < kPlainColumns; ++i)
        s += QStringLiteral(", p.\"C%1\"").arg(i);
    for (int i = 0; i < shape.lookups; ++i)
        s += QStringLiteral(", (SELECT l.\"DESCRICAO\" FROM \"KORVA_FIN.L%1\" l WHERE l.\"ID\" = p.\"K%1\")").arg(i);
    s += QStringLiteral(", e.\"RAZAO_SOCIAL\", coalesce(p.\"C0\", 0), CASE WHEN p.\"C1\" IS NULL THEN 'FA' ELSE p.\"C1\" END"
                        " FROM \"KORVA_VEN.PARAMETROS\" p, \"KORVA_FIS.EMPRESA\" e"
                        " WHERE p.\"CODIGO_EMPRESA\" > 0 AND e.\"CODIGO_EMPRESA\" = p.\"CODIGO_EMPRESA\""
                        " AND p.\"CODIGO_EMPRESA\" IN (SELECT \"CODIGO_EMPRESA\" FROM \"KORVA_FIS.EMPRESA\" WHERE \"CODIGO_EMPRESA\" > 10)"
                        " ORDER BY p.\"CODIGO_EMPRESA\")");
    return s;
}

struct Fixture {
    explicit Fixture(Shape s) : shape(s), connection(QStringLiteral(":memory:"), QStringLiteral("KORVA")), sql(mainQuery(s))
    {
        connection.executeScript(schemaScript(shape));
        QString keys;
        for (int i = 0; i < shape.lookups; ++i)
            keys += QStringLiteral(", K%1 = MOD(CODIGO_EMPRESA + %1, 6)").arg(i);  // 0 matches no row
        for (int row = 1; row <= 200; ++row) {
            connection.execute(db::SqlStatement{QStringLiteral("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, C1, K0) VALUES (?, 'x', 1)"),
                                                {row}});
            if (shape.wide)
                connection.execute(db::SqlStatement{QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA VALUES (?, 'EMPRESA')"), {row}});
        }
        connection.execute(db::SqlStatement{QStringLiteral("UPDATE KORVA_VEN.PARAMETROS SET C0 = 1") + keys, {}});
    }
    Shape shape;
    EngineConnection connection;
    QString sql;
};

// The transport list's main query as the first engine version measured it
// (60 outer joins), and at its real size (86 outer joins, 90 tables).
Fixture& fixture(bool wide)
{
    static Fixture narrow(Shape{60, false});
    static Fixture real(Shape{86, true});
    return wide ? real : narrow;
}

void BM_TranslateMainQuery(benchmark::State& state)
{
    Fixture& f = fixture(state.range(0) != 0);
    for (auto _ : state) {
        std::shared_ptr<const ast::Statement> statement = parseStatement(f.sql);
        Translator translator(f.connection.database().catalog(), nullptr, QStringLiteral("KORVA"));
        benchmark::DoNotOptimize(translator.translate(statement));
    }
}
BENCHMARK(BM_TranslateMainQuery)->Arg(0)->Arg(1)->ArgName("wide")->Unit(benchmark::kMillisecond);

void BM_TranslateMainQueryCached(benchmark::State& state)
{
    Fixture& f = fixture(state.range(0) != 0);
    f.connection.translation(f.sql);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.connection.translation(f.sql));
}
BENCHMARK(BM_TranslateMainQueryCached)->Arg(0)->Arg(1)->ArgName("wide")->Unit(benchmark::kMicrosecond);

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
    Fixture& f = fixture(state.range(0) != 0);
    for (auto _ : state) {
        auto cursor = f.connection.open(db::SqlStatement{f.sql, {}});
        drain(*cursor);
    }
}
BENCHMARK(BM_RunThroughEngine)->Arg(0)->Arg(1)->ArgName("wide")->Unit(benchmark::kMillisecond);

void runDirectly(benchmark::State& state, Fixture& f, const QString& text)
{
    const auto t = f.connection.translation(f.sql);
    const QByteArray sql = text.toUtf8();
    sqlite3* db = f.connection.handle();
    for (auto _ : state) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &raw, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            return;
        }
        db::SqliteCursor cursor(db, db::SqliteStatementPtr(raw), t->columns);
        drain(cursor);
    }
}

// Baseline: the engine's SQLite statement prepared and read straight into rows.
void BM_RunSqliteDirectly(benchmark::State& state)
{
    Fixture& f = fixture(state.range(0) != 0);
    runDirectly(state, f, f.connection.translation(f.sql)->sql);
}
BENCHMARK(BM_RunSqliteDirectly)->Arg(0)->Arg(1)->ArgName("wide")->Unit(benchmark::kMillisecond);

// Baseline for the plan of the wide query: the same rows from a statement
// written for SQLite by hand with a scalar sub-query for each lookup.
void BM_RunHandWrittenSqlite(benchmark::State& state)
{
    Fixture& f = fixture(true);
    runDirectly(state, f, handWrittenQuery(f.shape));
}
BENCHMARK(BM_RunHandWrittenSqlite)->Unit(benchmark::kMillisecond);

// A grouped query whose WHERE or HAVING ANDs `terms` comparisons of the
// grouped column. Each term is translated once either way, so HAVING costs
// what WHERE does at any length (it grew with the square of the terms).
void translateLongCondition(benchmark::State& state, const char* clause)
{
    static EngineConnection connection(QStringLiteral(":memory:"), QStringLiteral("KORVA"));
    static const bool created = [] {
        connection.execute(db::SqlStatement{QStringLiteral("CREATE TABLE KORVA.T (A NUMBER(6), B NUMBER(6))"), {}});
        return true;
    }();
    benchmark::DoNotOptimize(created);
    QStringList terms;
    for (int i = 0; i < state.range(0); ++i)
        terms << QStringLiteral("A + B > %1").arg(i);
    const bool having = QLatin1String(clause) == QLatin1String("HAVING");
    const QString sql = QStringLiteral("SELECT A, COUNT(*) FROM T %1 GROUP BY A, B %2")
                            .arg(having ? QString() : QStringLiteral("WHERE ") + terms.join(QStringLiteral(" AND ")),
                                 having ? QStringLiteral("HAVING ") + terms.join(QStringLiteral(" AND ")) : QString());
    for (auto _ : state) {
        std::shared_ptr<const ast::Statement> statement = parseStatement(sql);
        Translator translator(connection.database().catalog(), nullptr, QStringLiteral("KORVA"));
        benchmark::DoNotOptimize(translator.translate(statement));
    }
}

void BM_TranslateLongHaving(benchmark::State& state)
{
    translateLongCondition(state, "HAVING");
}
BENCHMARK(BM_TranslateLongHaving)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

// Baseline: the same terms in WHERE.
void BM_TranslateLongWhere(benchmark::State& state)
{
    translateLongCondition(state, "WHERE");
}
BENCHMARK(BM_TranslateLongWhere)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
