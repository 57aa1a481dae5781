#include "enginedatabase.h"

#include "ddl.h"
#include "oraerror.h"
#include "parser.h"
#include "translator.h"

#include "platform/db/databaseerror.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <map>

namespace platform::oradb {

namespace {

struct StatementCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StatementCloser>;

Stmt prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK)
        throw db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), rc);
    return Stmt(raw);
}

int schemaVersion(sqlite3* db)
{
    Stmt s = prepare(db, "PRAGMA main.schema_version");
    return sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : 0;
}

QString columnText(sqlite3_stmt* s, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
}

}  // namespace

EngineDatabase::EngineDatabase(QString path, std::shared_ptr<RoutineRegistry> routines)
    : path_(std::move(path)), routines_(std::move(routines))
{
}

std::shared_ptr<EngineDatabase> EngineDatabase::forPath(const QString& path, const std::shared_ptr<RoutineRegistry>& routines)
{
    if (path == QLatin1String(":memory:") || path.isEmpty())
        return std::make_shared<EngineDatabase>(path, routines);
    static std::mutex mutex;
    static std::map<std::pair<QString, const RoutineRegistry*>, std::weak_ptr<EngineDatabase>> open;
    const std::lock_guard lock(mutex);
    const auto key = std::make_pair(QFileInfo(path).absoluteFilePath(), routines.get());
    if (auto existing = open[key].lock())
        return existing;
    auto created = std::make_shared<EngineDatabase>(path, routines);
    open[key] = created;
    return created;
}

void EngineDatabase::createCatalogTables(sqlite3* db)
{
    execSql(db, QStringLiteral("CREATE TABLE IF NOT EXISTS \"ORADB$OBJECTS\" (seq INTEGER PRIMARY KEY, kind TEXT NOT NULL, "
                               "key TEXT NOT NULL, owner TEXT NOT NULL, ddl TEXT NOT NULL)"));
    execSql(db, QStringLiteral("CREATE TABLE IF NOT EXISTS \"ORADB$SEQUENCES\" (key TEXT PRIMARY KEY, next_value NUMBER NOT NULL, "
                               "increment NUMBER NOT NULL, min_value NUMBER NOT NULL, max_value NUMBER NOT NULL, "
                               "cycle INTEGER NOT NULL)"));
}

bool EngineDatabase::refresh(sqlite3* db)
{
    const int version = schemaVersion(db);
    if (version == schemaVersion_)
        return false;
    load(db);
    schemaVersion_ = version;
    return true;
}

void EngineDatabase::catalogChanged(sqlite3* db)
{
    schemaVersion_ = schemaVersion(db);
    ++generation_;
    const std::lock_guard lock(cacheMutex_);
    cache_.clear();
}

void EngineDatabase::load(sqlite3* db)
{
    catalog_.clear();
    Stmt objects = prepare(db, "SELECT seq, owner, ddl FROM \"ORADB$OBJECTS\" ORDER BY seq");
    while (sqlite3_step(objects.get()) == SQLITE_ROW) {
        const int seq = sqlite3_column_int(objects.get(), 0);
        Translator translator(catalog_, routines_.get(), columnText(objects.get(), 1));
        const auto statement = parseStatement(columnText(objects.get(), 2));
        replayDdl(catalog_, translator, *statement, seq);
    }
    Stmt sequences = prepare(db, "SELECT key, next_value, increment, min_value, max_value, cycle FROM \"ORADB$SEQUENCES\"");
    while (sqlite3_step(sequences.get()) == SQLITE_ROW) {
        CatalogSequence s;
        const QString key = columnText(sequences.get(), 0);
        s.schema = key.section(QLatin1Char('.'), 0, 0);
        s.name = key.section(QLatin1Char('.'), 1);
        s.increment = sqlite3_column_double(sequences.get(), 2);
        s.minValue = sqlite3_column_double(sequences.get(), 3);
        s.maxValue = sqlite3_column_double(sequences.get(), 4);
        s.cycle = sqlite3_column_int(sequences.get(), 5) != 0;
        catalog_.addSequence(s);
        // Another process may have moved the sequence on; never go back.
        const double stored = sqlite3_column_double(sequences.get(), 1);
        const bool known = counters_.contains(key);
        Counter& c = counters_[key];
        c.next = !known ? stored : s.increment > 0 ? std::max(stored, c.next) : std::min(stored, c.next);
    }
    ++generation_;
    const std::lock_guard lock(cacheMutex_);
    cache_.clear();
}

std::shared_ptr<const Translation> EngineDatabase::cached(const QString& key) const
{
    const std::lock_guard lock(cacheMutex_);
    const auto it = cache_.constFind(key);
    return it == cache_.constEnd() ? nullptr : *it;
}

void EngineDatabase::cache(const QString& key, std::shared_ptr<const Translation> translation)
{
    const std::lock_guard lock(cacheMutex_);
    if (cache_.size() > 5000)
        cache_.clear();
    cache_.insert(key, std::move(translation));
}

double EngineDatabase::nextValue(const QString& key)
{
    const CatalogSequence* s = catalog_.sequence(key);
    if (!s)
        raiseOra(2289, QStringLiteral("sequence does not exist"));
    Counter& c = counters_[key];
    double value = c.next;
    if (value > s->maxValue || value < s->minValue) {
        if (!s->cycle)
            raiseOra(8004, QStringLiteral("sequence %1.NEXTVAL %2 and cannot be instantiated")
                               .arg(s->name, s->increment > 0 ? QStringLiteral("exceeds MAXVALUE") : QStringLiteral("goes below MINVALUE")));
        value = s->increment > 0 ? s->minValue : s->maxValue;
    }
    c.next = value + s->increment;
    c.dirty = true;
    return value;
}

void EngineDatabase::flushSequences(sqlite3* db, bool all)
{
    for (auto it = counters_.begin(); it != counters_.end(); ++it) {
        if (!it->dirty && !all)
            continue;
        if (!catalog_.sequence(it.key()))
            continue;
        const QString sql = QStringLiteral("UPDATE \"ORADB$SEQUENCES\" SET next_value = %1 WHERE key = %2")
                                .arg(it->next, 0, 'g', 17)
                                .arg(quoteText(it.key()));
        // Another connection holding the write lock only delays the write:
        // the counter in memory stays dirty and is written next time.
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
            it->dirty = false;
    }
}

void EngineDatabase::dropSequence(const QString& key)
{
    counters_.remove(key);
}

void EngineDatabase::createSequence(const QString& key, double start)
{
    counters_[key] = Counter{start, false};
}

}  // namespace platform::oradb
