#pragma once

#include "catalog.h"
#include "routines.h"
#include "translation.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

struct sqlite3;

namespace platform::oradb {

// What the connections of one database file share within a process: the
// catalog, the cache of translated statements and the sequences' counters.
class EngineDatabase {
public:
    EngineDatabase(QString path, std::shared_ptr<RoutineRegistry> routines);

    // The shared state of a file for these routines; ":memory:" is never shared.
    static std::shared_ptr<EngineDatabase> forPath(const QString& path, const std::shared_ptr<RoutineRegistry>& routines);

    const QString& path() const { return path_; }
    const RoutineRegistry* routines() const { return routines_.get(); }
    Catalog& catalog() { return catalog_; }

    // Reads the catalog from the file when the file's schema changed since
    // the last read (another process ran DDL). Returns true when it did.
    bool refresh(sqlite3* db);
    // After DDL of our own: the file's schema cookie, so refresh() knows it.
    void catalogChanged(sqlite3* db);
    int generation() const { return generation_; }

    std::shared_ptr<const Translation> cached(const QString& key) const;
    void cache(const QString& key, std::shared_ptr<const Translation> translation);

    // Sequences. Values are handed out from memory and written to the file
    // after the statement; a rollback does not take a value back, because
    // the counter in memory is authoritative and is written again after
    // every rollback (see EngineConnection::rollback).
    double nextValue(const QString& key);
    void flushSequences(sqlite3* db, bool all);
    void dropSequence(const QString& key);
    void createSequence(const QString& key, double start);

    // The catalog's own tables in the file.
    static void createCatalogTables(sqlite3* db);

private:
    void load(sqlite3* db);

    struct Counter {
        double next = 1;
        bool dirty = false;
    };

    QString path_;
    std::shared_ptr<RoutineRegistry> routines_;
    Catalog catalog_;
    int schemaVersion_ = -1;
    int generation_ = 0;
    mutable std::mutex cacheMutex_;
    QHash<QString, std::shared_ptr<const Translation>> cache_;
    QHash<QString, Counter> counters_;
};

}  // namespace platform::oradb
