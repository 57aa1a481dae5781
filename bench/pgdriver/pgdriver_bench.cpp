// Fetching 100,000 rows through Query over QTSQL and Qt's QPSQL driver,
// beside QSqlQuery reading the same rows from the same server in the same
// run, alternately, so that the ratio holds on a shared machine.
#include "pgserver.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

using namespace platform::db;

namespace {

// Wall-clock time includes the server's work, the same for both readers;
// the client's processor time is what the readers themselves cost.
struct Times {
    // Both in seconds, added up over the iterations; the report turns them into milliseconds for
    // one iteration.
    double wall = 0;
    double cpu = 0;
    Times& operator+=(const Times& other)
    {
        wall += other.wall;
        cpu += other.cpu;
        return *this;
    }
};

// Counts the calling thread alone: neither the server's processes nor another thread of this
// program show up in it.
double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Starts when constructed, through the member initializers. elapsed() stops nothing and can be
// called again.
class Stopwatch {
public:
    Times elapsed() const
    {
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count(), cpuSeconds() - cpu_};
    }

private:
    std::chrono::steady_clock::time_point wall_ = std::chrono::steady_clock::now();
    double cpu_ = cpuSeconds();
};

constexpr int kRows = 100000;
// Ten columns, a number repeated in the value loop of fetchWithQSqlQuery; change both together.
const char* const kSelect = "select i1, i2, i3, n1, f1, f2, s1, s2, s3, d1 from t";

// The server, its database of 100,000 rows of ten columns (integers, an
// exact decimal, doubles, texts, a date-time) and both ways of reading it.
class Bench {
public:
    // The first call starts the server and fills the table, so it has to come before any timed
    // loop. Both fetch functions rely on the connections made here.
    static Bench& instance()
    {
        static Bench bench;
        return bench;
    }

    const QString& baseline() const { return baseline_; }

private:
    Bench()
    {
        pgtest::PgServer& server = pgtest::PgServer::shared();
        const QString name = server.createDatabase();
        server.execute(QStringLiteral("create table t (i1 integer, i2 bigint, i3 integer, n1 numeric(12,2),"
                                      " f1 double precision, f2 double precision, s1 varchar(20), s2 varchar(40),"
                                      " s3 varchar(10), d1 timestamp)"),
                       name);
        // Row 12345 reads 4 in i3, 123.45 in n1, '00345' in s3 and 2024-01-09 13:45 in d1.
        server.execute(QStringLiteral("insert into t select x, x * 2, x % 7, x / 100.0, x * 0.5, x / 3.0, 'nome ' || x,"
                                      " 'descricao do item numero ' || x, lpad((x % 1000)::text, 5, '0'),"
                                      " timestamp '2024-01-01' + x * interval '1 minute'"
                                      " from generate_series(1, %1) x")
                           .arg(kRows),
                       name);
        // Done ahead of the timing so that the first reader does not bear the housekeeping
        // PostgreSQL leaves to the first scan of new rows.
        server.execute(QStringLiteral("vacuum analyze t"), name);
        // Query finds this database by its name, so the text must match the one in fetchWithQuery,
        // and the object must outlive the queries.
        ours_ = std::make_unique<Database>(QStringLiteral("Bench_PgDriver"));
        ours_->setDriverName(QStringLiteral("QTSQL"));
        ours_->setParams(server.qtsqlParams(QStringLiteral("QPSQL"), name));
        ours_->open();
        // Qt keeps the connection registered under this name after the local handle is gone;
        // fetchWithQSqlQuery looks it up again by baseline().
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), baseline_);
        db.setHostName(server.socketDirectory());
        db.setPort(server.port());
        db.setDatabaseName(name);
        db.setUserName(pgtest::PgServer::user());
        db.open();
    }

    std::unique_ptr<Database> ours_;
    QString baseline_ = QStringLiteral("bench-qsqlquery");
};

Times fetchWithQuery()
{
    const Stopwatch watch;
    Query q(QStringLiteral("Bench_PgDriver"));
    q.setSqlText(QString::fromLatin1(kSelect));
    q.open();
    q.fetchAll();
    // Read before the check and before q is destroyed, so neither counts. The QSqlQuery reader
    // stops its watch at the same point.
    const Times seconds = watch.elapsed();
    if (q.recordCount() != kRows)
        throw std::runtime_error("Query read the wrong number of rows");
    return seconds;
}

// What a Qt program does to read the rows: every value of every row.
Times fetchWithQSqlQuery(bool forwardOnly)
{
    const Stopwatch watch;
    QSqlQuery q(QSqlDatabase::database(Bench::instance().baseline()));
    // Qt needs this set before exec. With false, the result must also allow moving backwards.
    q.setForwardOnly(forwardOnly);
    q.exec(QString::fromLatin1(kSelect));
    int rows = 0;
    // If exec fails, next() is false at once, and the row count below turns that into an
    // exception.
    while (q.next()) {
        for (int c = 0; c < 10; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    const Times seconds = watch.elapsed();
    if (rows != kRows)
        throw std::runtime_error("QSqlQuery read the wrong number of rows");
    return seconds;
}

// Each iteration runs the three readers one after another, so the time the library prints is their
// sum; the counters hold the separate figures.
void BM_Fetch100kThroughQPSQL(benchmark::State& state)
{
    Bench::instance();
    Times ours, forwardOnly, buffered;
    for (auto _ : state) {
        ours += fetchWithQuery();
        forwardOnly += fetchWithQSqlQuery(true);
        buffered += fetchWithQSqlQuery(false);
    }
    // For example, 1.4 s of wall time over 7 iterations is reported as 200 ms.
    const double n = static_cast<double>(state.iterations());
    state.counters["query_ms"] = ours.wall / n * 1e3;
    state.counters["qsqlquery_forward_ms"] = forwardOnly.wall / n * 1e3;
    state.counters["qsqlquery_buffered_ms"] = buffered.wall / n * 1e3;
    // A ratio of totals, in which the number of iterations cancels out; below 1, Query is the
    // faster.
    state.counters["query_vs_forward"] = ours.wall / forwardOnly.wall;  // target <= 1.2
    state.counters["query_vs_buffered"] = ours.wall / buffered.wall;
    state.counters["query_cpu_ms"] = ours.cpu / n * 1e3;
    state.counters["qsqlquery_forward_cpu_ms"] = forwardOnly.cpu / n * 1e3;
    state.counters["cpu_query_vs_forward"] = ours.cpu / forwardOnly.cpu;
}
BENCHMARK(BM_Fetch100kThroughQPSQL)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object before it loads SQL driver plug-ins, so it precedes the
    // benchmarks that open the connections.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    int result = 0;
    // A wrong row count thrown inside a benchmark ends the run here with exit code 1, and the
    // shared server is still stopped below.
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pgdriver_bench: %s\n", error.what());
        result = 1;
    }
    benchmark::Shutdown();
    pgtest::PgServer::stopShared();
    return result;
}
