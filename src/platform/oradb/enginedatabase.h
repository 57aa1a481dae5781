#pragma once

#include "catalog.h"
#include "routines.h"
#include "sequences.h"
#include "sqlitefile.h"
#include "translation.h"
#include "translationstore.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

struct sqlite3;

namespace platform::oradb {

// What the connections of one database file share within a process: the
// catalog, the cache of translated statements (and the file that keeps
// them for later processes) and a connection that draws sequence values in
// transactions of their own.
class EngineDatabase {
public:
    EngineDatabase(QString path, std::shared_ptr<RoutineRegistry> routines);

    // The shared state of a file for these routines; ":memory:" is never shared.
    static std::shared_ptr<EngineDatabase> forPath(const QString& path, const std::shared_ptr<RoutineRegistry>& routines);

    const QString& path() const { return path_; }
    bool inMemory() const { return isMemoryPath(path_); }
    const RoutineRegistry* routines() const { return routines_.get(); }
    const Catalog& catalog() const { return catalog_; }

    // The first connection of the process checks the file and sets its
    // journal mode (see prepareFile); the others find it done.
    void prepare(sqlite3* db);

    // Reads the catalog from the file when the file's schema changed since
    // the last read (another process ran DDL). Returns true when it did.
    bool refresh(sqlite3* db);
    // After DDL of our own: the catalog the file now holds, at this version
    // of its schema and with its fingerprint (both read before the DDL's
    // commit, so that no other process's DDL slips in between).
    void adopt(Catalog catalog, int schemaVersion, QByteArray fingerprint);
    // A digest of the catalog's rows in the file: the same in every process
    // that reads the same catalog.
    static QByteArray catalogFingerprint(sqlite3* db);
    static int schemaVersion(sqlite3* db);
    int generation() const { return generation_; }
    // The SQLite names of the global temporary tables, whose rows only the
    // session's own connection holds.
    const QStringList& temporaryTables() const { return temporaryTables_; }

    std::shared_ptr<const Translation> cached(const QString& key) const;
    void cache(const QString& key, std::shared_ptr<const Translation> translation);
    // Translations kept in the file beside the database by any process, for
    // a statement translated in `schema` against the current catalog and
    // routines; none for a database in memory.
    std::shared_ptr<const Translation> stored(const QString& schema, const QString& sql);
    void store(const QString& schema, const QString& sql, const Translation& translation);

    // The next value of a sequence drawn in a transaction of its own,
    // committed before it is returned (see drawCommitted).
    double drawCommitted(const QString& key, int lockTimeout);
    // Writes values drawn in a transaction that was lost (see keepCommitted).
    void keepDrawn(const SequenceState& drawn, int lockTimeout);
    // The next value of a sequence of a database in memory, which has this
    // one session: counted here, where no rollback takes it back.
    double drawInMemory(sqlite3* db, const QString& key);
    // After CREATE or DROP SEQUENCE.
    void forgetSequence(const QString& key);

    // The catalog's own tables in the file.
    static void createCatalogTables(sqlite3* db);

private:
    sqlite3* sequenceConnection();
    void load(sqlite3* db);
    void catalogReplaced();
    QByteArray translationContext(const QString& schema);
    // Opened on first use; the caller holds cacheMutex_.
    TranslationStore& translationStore();

    QString path_;
    std::shared_ptr<RoutineRegistry> routines_;
    Catalog catalog_;
    QStringList temporaryTables_;
    int schemaVersion_ = -1;
    int generation_ = 0;
    bool prepared_ = false;
    mutable std::mutex cacheMutex_;
    QHash<QString, std::shared_ptr<const Translation>> cache_;
    // Guarded by cacheMutex_ as well.
    QByteArray catalogFingerprint_;
    QByteArray routinesFingerprint_;
    int routinesRevision_ = -1;
    std::unique_ptr<TranslationStore> store_;
    std::mutex sequenceMutex_;
    SqliteHandle sequenceConnection_;
    QHash<QString, SequenceState> memorySequences_;
};

}  // namespace platform::oradb
