// Each benchmark times our dataset layer and its baselines on the same
// statement and rows within one run, and reports the ratios as counters, so
// the figures hold on a noisy, shared machine.
#include "platform/db/database.h"
#include "platform/db/drivers/sqlitedriver.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>

using namespace platform::db;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Bytes the heap holds in use, mapped blocks included.
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

const char* const kSelect = "select i1, i2, i3, i4, f1, f2, f3, s1, s2, s3 from t";

// Temporary database files holding a 10-column table of n rows, made once per run.
class BenchFiles {
public:
    static BenchFiles& instance()
    {
        static BenchFiles files;
        return files;
    }
    QString table(int rows)
    {
        const QString path = dir_.filePath(QStringLiteral("t%1.db").arg(rows));
        if (!QFile::exists(path)) {
            SqliteConnection c(path);
            c.execute({QStringLiteral(
                           "create table t(i1 integer, i2 integer, i3 integer, i4 integer, f1 real, f2 real, f3 real,"
                           " s1 varchar(20), s2 varchar(40), s3 varchar(10));"
                           "with recursive c(x) as (select 1 union all select x + 1 from c where x < %1)"
                           " insert into t select x, x * 2, x % 7, -x, x * 0.5, x / 3.0, 1e6 - x, 'nome ' || x,"
                           " 'descricao do item numero ' || x, printf('%05d', x % 1000) from c;")
                           .arg(rows),
                       {}});
        }
        return path;
    }
    QString wideTable(int columns)
    {
        const QString path = dir_.filePath(QStringLiteral("wide%1.db").arg(columns));
        if (!QFile::exists(path)) {
            QString ddl = QStringLiteral("create table w(c0 integer primary key");
            QString values = QStringLiteral("insert into w values(1");
            for (int c = 1; c < columns; ++c) {
                ddl += QStringLiteral(", c%1 real").arg(c);
                values += QStringLiteral(", %1").arg(c);
            }
            SqliteConnection conn(path);
            conn.execute({ddl + QStringLiteral(");") + values + QStringLiteral(");"), {}});
        }
        return path;
    }

private:
    QTemporaryDir dir_;
};

// A database alias on its own file, logged in through the "SQLITE" driver.
std::unique_ptr<Database> benchDatabase(const QString& alias, const QString& path)
{
    auto db = std::make_unique<Database>(alias);
    db->setParams({QStringLiteral("DATABASE NAME=") + path});
    return db;
}

double rawFetch(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const auto start = Clock::now();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kSelect, -1, &stmt, nullptr);
    std::int64_t sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < 4; ++c)
            sum += sqlite3_column_int64(stmt, c);
        for (int c = 4; c < 7; ++c)
            sum += static_cast<std::int64_t>(sqlite3_column_double(stmt, c));
        for (int c = 7; c < 10; ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            sum += sqlite3_column_bytes(stmt, c);
        }
    }
    sqlite3_finalize(stmt);
    const double seconds = secondsSince(start);
    benchmark::DoNotOptimize(sum);
    sqlite3_close(db);
    return seconds;
}

void BM_Fetch100k(benchmark::State& state)
{
    const QString path = BenchFiles::instance().table(100000);
    auto db = benchDatabase(QStringLiteral("Bench_Fetch"), path);
    db->open();
    {
        QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        qdb.setDatabaseName(path);
        qdb.open();
    }
    double ours = 0, raw = 0, model = 0, oursMemory = 0, modelMemory = 0;
    for (auto _ : state) {
        {
            const double before = heapInUse();
            const auto start = Clock::now();
            Query q(QStringLiteral("Bench_Fetch"));
            q.setSqlText(QString::fromLatin1(kSelect));
            q.open();
            q.fetchAll();
            ours += secondsSince(start);
            oursMemory = heapInUse() - before;
            if (q.recordCount() != 100000)
                state.SkipWithError("wrong row count");
        }
        raw += rawFetch(path);
        {
            const double before = heapInUse();
            const auto start = Clock::now();
            QSqlQueryModel m;
            m.setQuery(QSqlQuery(QString::fromLatin1(kSelect), QSqlDatabase::database(QStringLiteral("bench"))));
            while (m.canFetchMore())
                m.fetchMore();
            model += secondsSince(start);
            modelMemory = heapInUse() - before;
            if (m.rowCount() != 100000)
                state.SkipWithError("wrong model row count");
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["raw_ms"] = raw / n * 1e3;
    state.counters["qt_model_ms"] = model / n * 1e3;
    state.counters["ours_vs_raw"] = ours / raw;          // target <= 1.5
    state.counters["ours_vs_qt_model"] = ours / model;   // target < 1
    state.counters["ours_MB"] = oursMemory / 1e6;
    state.counters["qt_model_MB"] = modelMemory / 1e6;
    state.counters["memory_vs_qt_model"] = oursMemory / modelMemory;  // target <= 0.5
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
}
BENCHMARK(BM_Fetch100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening and reading the first rows must cost the same whatever the table's size.
void BM_First20Of1M(benchmark::State& state)
{
    auto big = benchDatabase(QStringLiteral("Bench_Big"), BenchFiles::instance().table(1000000));
    auto small = benchDatabase(QStringLiteral("Bench_Small"), BenchFiles::instance().table(100000));
    big->open();
    small->open();
    auto first20 = [](const QString& alias, double* memory) {
        const double before = heapInUse();
        const auto start = Clock::now();
        Query q(alias);
        q.setSqlText(QString::fromLatin1(kSelect));
        q.open();
        for (int i = 0; i < 20 && !q.eof(); ++i) {
            for (int c = 0; c < q.fieldCount(); ++c)
                benchmark::DoNotOptimize(q.field(c).value());
            q.next();
        }
        const double seconds = secondsSince(start);
        *memory = heapInUse() - before;
        return seconds;
    };
    double firstBig = 0, firstSmall = 0, full = 0, memoryBig = 0, memorySmall = 0;
    for (auto _ : state) {
        firstBig += first20(QStringLiteral("Bench_Big"), &memoryBig);
        firstSmall += first20(QStringLiteral("Bench_Small"), &memorySmall);
        const auto start = Clock::now();
        Query q(QStringLiteral("Bench_Big"));
        q.setSqlText(QString::fromLatin1(kSelect));
        q.open();
        q.fetchAll();
        full += secondsSince(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first20_us"] = firstBig / n * 1e6;
    state.counters["full_fetch_ms"] = full / n * 1e3;
    state.counters["first20_vs_full_pct"] = firstBig / full * 100.0;  // target <= 1
    state.counters["first20_1M_KB"] = memoryBig / 1e3;
    state.counters["first20_100k_KB"] = memorySmall / 1e3;
    state.counters["first20_small_us"] = firstSmall / n * 1e6;
}
BENCHMARK(BM_First20Of1M)->Unit(benchmark::kMillisecond)->Iterations(3);

// One cached modify of a 500-column row, against binding the same values to
// an UPDATE prepared once and stepping it on the same session. Both run in a
// transaction committed outside the timing, as a form's save commits once
// for all its work; the commit's disk writes are the same for both.
void BM_ApplyModify500(benchmark::State& state)
{
    constexpr int kColumns = 500;
    const QString path = BenchFiles::instance().wideTable(kColumns);
    auto db = benchDatabase(QStringLiteral("Bench_Wide"), path);
    auto* session = dynamic_cast<SqliteConnection*>(&db->connection());

    QStringList modify{QStringLiteral("update w set")};
    for (int c = 1; c < kColumns; ++c)
        modify << QStringLiteral("  c%1 = :c%1%2").arg(c).arg(c + 1 < kColumns ? QStringLiteral(",") : QString());
    modify << QStringLiteral("where c0 = :OLD_C0");
    UpdateSql update;
    update.setModifySql(modify);
    Query q(QStringLiteral("Bench_Wide"));
    q.setSqlText(QStringLiteral("select * from w"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&update);
    q.open();
    Field& changed = q.fieldByName(QStringLiteral("C1"));

    sqlite3* raw = session->handle();
    QString rawSql = QStringLiteral("update w set ");
    for (int c = 1; c < kColumns; ++c)
        rawSql += QStringLiteral("c%1 = ?%2").arg(c).arg(c + 1 < kColumns ? QStringLiteral(", ") : QString());
    rawSql += QStringLiteral(" where c0 = ?");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, rawSql.toUtf8().constData(), -1, &stmt, nullptr);

    double ours = 0, baseline = 0;
    double value = 0;
    for (auto _ : state) {
        value += 1;
        db->startTransaction();
        auto start = Clock::now();
        q.edit();
        changed.setAsFloat(value);
        q.post();
        q.applyUpdates();
        q.commitUpdates();
        ours += secondsSince(start);

        start = Clock::now();
        for (int c = 1; c < kColumns; ++c)
            sqlite3_bind_double(stmt, c, c == 1 ? value : c);
        sqlite3_bind_int64(stmt, kColumns, 1);
        if (sqlite3_step(stmt) != SQLITE_DONE || sqlite3_changes(raw) != 1)
            state.SkipWithError("raw update failed");
        sqlite3_reset(stmt);
        baseline += secondsSince(start);
        db->commit();
    }
    sqlite3_finalize(stmt);
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = ours / n * 1e6;
    state.counters["raw_prepared_us"] = baseline / n * 1e6;
    state.counters["ours_vs_raw"] = ours / baseline;
}
BENCHMARK(BM_ApplyModify500)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // Qt's SQL plug-ins are found through it
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
