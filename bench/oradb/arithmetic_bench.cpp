// NUMBER's decimal arithmetic (ora_add, ora_mul, ora_sum) beside the binary
// arithmetic of SQLite's own operators that the engine used before, on the
// same 100,000 rows of amounts and rates.
#include "platform/oradb/engineconnection.h"

#include "platform/db/drivers/sqlitecursor.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

using namespace platform;
using namespace platform::oradb;

namespace {

constexpr int kRows = 100000;

// One connection serves both sides of the comparison: the engine queries go through it and the
// native ones use its SQLite handle, so both read the same stored rows.
struct Ledger {
    Ledger() : connection(QStringLiteral(":memory:"), QStringLiteral("KORVA"))
    {
        connection.executeScript(QStringLiteral("CREATE TABLE LANCAMENTOS (ID NUMBER(6), VALOR NUMBER(12,2), TAXA NUMBER(5,2))"));
        // Rows written straight into SQLite, as the engine stores them:
        // amounts with cents, rates with two decimals.
        sqlite3* db = connection.handle();
        // One transaction around all the inserts spares SQLite a commit for each row.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        // The engine keeps schema and table as a single SQLite name with a dot in it, so the
        // quotes must enclose the whole of KORVA.LANCAMENTOS.
        sqlite3_prepare_v2(db, "INSERT INTO \"KORVA.LANCAMENTOS\" VALUES (?, ?, ?)", -1, &insert, nullptr);
        for (int i = 0; i < kRows; ++i) {
            sqlite3_bind_int(insert, 1, i);
            // Row 12345 gets the amount 123.45 and, as 12345 % 50 is 45, the rate 1.45.
            sqlite3_bind_double(insert, 2, (i % 100000) / 100.0);
            sqlite3_bind_double(insert, 3, 1 + (i % 50) / 100.0);
            sqlite3_step(insert);
            // A stepped statement must be reset before it can take the next row's values.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    EngineConnection connection;
};

Ledger& ledger()
{
    // Filled on the first call, which runEngine and runNative make before their timed loops, then
    // shared by the later benchmarks.
    static Ledger l;
    return l;
}

void drain(db::Cursor& cursor)
{
    db::RowWriter writer(static_cast<int>(cursor.columns().size()));
    std::vector<db::Row> rows;
    rows.reserve(kRows);
    // A batch short of 1000 ends the read. The row queries take 100 full batches and an empty one;
    // a sum ends at its first batch, with one row.
    while (cursor.fetch(writer, rows, 1000) == 1000) {
    }
    benchmark::DoNotOptimize(rows.size());
}

void runEngine(benchmark::State& state, const char* sql)
{
    Ledger& l = ledger();
    for (auto _ : state) {
        // Opening the statement is part of the measured time, as preparing it is in runNative.
        auto cursor = l.connection.open(db::SqlStatement{QString::fromUtf8(sql), {}});
        drain(*cursor);
    }
}

// Baseline: the same work in SQLite's binary operators and sum(), read the same way.
void runNative(benchmark::State& state, const char* sql)
{
    Ledger& l = ledger();
    sqlite3* db = l.connection.handle();
    for (auto _ : state) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            return;
        }
        // The cursor takes over the statement, so nothing is finalized here. After a failed
        // prepare SQLite leaves the pointer null and there is nothing to release.
        db::SqliteCursor cursor(db, db::SqliteStatementPtr(raw), db::sqliteColumns(raw));
        drain(cursor);
    }
}

void BM_DecimalRowArithmetic(benchmark::State& state)
{
    // Three operations a row: 123.45 * 1.45 + 123.45 - 0.01 gives 302.4425.
    runEngine(state, "SELECT VALOR * TAXA + VALOR - 0.01 FROM LANCAMENTOS");
}
BENCHMARK(BM_DecimalRowArithmetic)->Unit(benchmark::kMillisecond);

void BM_BinaryRowArithmetic(benchmark::State& state)
{
    runNative(state, "SELECT \"VALOR\" * \"TAXA\" + \"VALOR\" - 0.01 FROM \"KORVA.LANCAMENTOS\"");
}
BENCHMARK(BM_BinaryRowArithmetic)->Unit(benchmark::kMillisecond);

void BM_DecimalSum(benchmark::State& state)
{
    // The result is a single row, so the time goes into the arithmetic and hardly into fetching.
    runEngine(state, "SELECT SUM(VALOR * TAXA), SUM(VALOR), AVG(TAXA) FROM LANCAMENTOS");
}
BENCHMARK(BM_DecimalSum)->Unit(benchmark::kMillisecond);

void BM_BinarySum(benchmark::State& state)
{
    runNative(state, "SELECT sum(\"VALOR\" * \"TAXA\"), sum(\"VALOR\"), avg(\"TAXA\") FROM \"KORVA.LANCAMENTOS\"");
}
BENCHMARK(BM_BinarySum)->Unit(benchmark::kMillisecond);

// Integers only, where both take their 64-bit short way.
void BM_DecimalIntegerSum(benchmark::State& state)
{
    // The total, 5,000,050,000, is past 32 bits but well within 64.
    runEngine(state, "SELECT SUM(ID + 1) FROM LANCAMENTOS");
}
BENCHMARK(BM_DecimalIntegerSum)->Unit(benchmark::kMillisecond);

void BM_BinaryIntegerSum(benchmark::State& state)
{
    runNative(state, "SELECT sum(\"ID\" + 1) FROM \"KORVA.LANCAMENTOS\"");
}
BENCHMARK(BM_BinaryIntegerSum)->Unit(benchmark::kMillisecond);

}  // namespace
