/*
 * Keeps the state that sessions on one database file share: the catalog, the translations made
 * against it and the sequence counters. refresh compares the file's schema version with the last
 * one read and has load rebuild the catalog from its rows, while adopt takes over a catalog
 * already built; both end in catalogReplaced, which drops the translations held in memory. Kept
 * translations are looked up by a context digest, so a change of catalog or routines leads to
 * other entries. cacheMutex_ covers the cache, the fingerprints and the store; sequenceMutex_
 * covers preparing the file and drawing sequence values.
 */
#include "enginedatabase.h"

#include "buildidentity.h"
#include "ddl.h"
#include "oraerror.h"
#include "parser.h"
#include "translator.h"
#include "views.h"

#include "platform/db/databaseerror.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <sqlite3.h>

#include <map>

namespace platform::oradb {

namespace {

// Copies the text, because SQLite's pointer is good only until the next step. A NULL column gives
// a null string.
QString columnText(sqlite3_stmt* s, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
}

// The catalog's rows as the catalog is read from them: every object's
// definition in order, every sequence's settings (not its next value).
constexpr const char* kObjectsSql = "SELECT seq, kind, key, owner, ddl FROM \"ORADB$OBJECTS\" ORDER BY seq";
// Leaving out next_value keeps the fingerprint steady while values are drawn. load reads the
// columns of both queries by position, so a change of order here must be made there too.
constexpr const char* kSequencesSql =
    "SELECT key, increment, min_value, max_value, cycle FROM \"ORADB$SEQUENCES\" ORDER BY key";

// A digest of the rows a catalog is read from, column by column as SQLite
// gives them in text.
class RowDigest {
public:
    // The length goes in before the text, so that "ab", "c" and "a", "bc" give different digests.
    // The text is asked for before its size, since that call may convert the value and the size
    // must be that of the converted form.
    void add(sqlite3_stmt* row)
    {
        for (int i = 0; i < sqlite3_column_count(row); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, i));
            const int size = sqlite3_column_bytes(row, i);
            hash_.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
            hash_.addData(QByteArrayView(text, size));
        }
    }
    // Marks the end of a table even when it has no rows. The length is given because the marker
    // starts with zero bytes and would otherwise be taken as empty.
    void endTable() { hash_.addData(QByteArrayView("\0\0\0\0\1", 5)); }
    QByteArray result() const { return hash_.result(); }

private:
    QCryptographicHash hash_{QCryptographicHash::Md5};
};

}  // namespace

// Must feed the same rows and end marks in the same order as load does, or a catalog taken by
// adopt and the same one read by load would get different fingerprints.
QByteArray EngineDatabase::catalogFingerprint(sqlite3* db)
{
    RowDigest digest;
    for (const char* sql : {kObjectsSql, kSequencesSql}) {
        db::SqliteStatementPtr rows = prepareSql(db, sql);
        while (sqlite3_step(rows.get()) == SQLITE_ROW)
            digest.add(rows.get());
        digest.endTable();
    }
    return digest.result();
}

// SQLite changes this number whenever the schema changes, which makes it a cheap test for DDL by
// other connections.
int EngineDatabase::schemaVersion(sqlite3* db)
{
    db::SqliteStatementPtr s = prepareSql(db, "PRAGMA main.schema_version");
    return sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : 0;
}

EngineDatabase::EngineDatabase(QString path, std::shared_ptr<RoutineRegistry> routines)
    : path_(std::move(path)), routines_(std::move(routines))
{
}

std::shared_ptr<EngineDatabase> EngineDatabase::forPath(const QString& path, const std::shared_ptr<RoutineRegistry>& routines)
{
    if (isMemoryPath(path))
        return std::make_shared<EngineDatabase>(path, routines);
    static std::mutex mutex;
    static std::map<std::pair<QString, const RoutineRegistry*>, std::weak_ptr<EngineDatabase>> open;
    // Held over both the lookup and the insert, so two threads opening one file cannot each create
    // a state for it.
    const std::lock_guard lock(mutex);
    // The absolute path lets relative and full spellings meet, though symbolic links are not
    // resolved. A live entry owns its registry, so the registry's address in the key cannot be
    // reused while the entry counts.
    const auto key = std::make_pair(QFileInfo(path).absoluteFilePath(), routines.get());
    // The map holds weak pointers: when the last connection lets go, the state is destroyed, and
    // the next open replaces the dead entry.
    if (auto existing = open[key].lock())
        return existing;
    auto created = std::make_shared<EngineDatabase>(path, routines);
    open[key] = created;
    return created;
}

void EngineDatabase::prepare(sqlite3* db)
{
    const std::lock_guard lock(sequenceMutex_);
    if (prepared_)
        return;
    prepareFile(db, path_);
    // Set only once prepareFile has returned, so after a failure the next connection tries again.
    prepared_ = true;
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
    // Read before the load: if other DDL commits in between, the older number is remembered and
    // the next refresh reads again. The member starts at -1, so the first call normally loads.
    const int version = schemaVersion(db);
    if (version == schemaVersion_)
        return false;
    load(db);
    schemaVersion_ = version;
    return true;
}

void EngineDatabase::adopt(Catalog catalog, int schemaVersion, QByteArray fingerprint)
{
    catalog_ = std::move(catalog);
    schemaVersion_ = schemaVersion;
    {
        // The block ends the lock before catalogReplaced, which takes the same mutex; it is not
        // recursive, so holding it on would deadlock.
        const std::lock_guard lock(cacheMutex_);
        catalogFingerprint_ = std::move(fingerprint);
    }
    catalogReplaced();
}

void EngineDatabase::load(sqlite3* db)
{
    // Object by object: one that no longer replays (whatever DDL did to it)
    // is left out, never the reason the file cannot be used.
    Catalog catalog;
    RowDigest digest;
    db::SqliteStatementPtr objects = prepareSql(db, kObjectsSql);
    while (sqlite3_step(objects.get()) == SQLITE_ROW) {
        // Added before the replay, so that an object left out of the catalog still counts in the
        // fingerprint.
        digest.add(objects.get());
        const QString owner = columnText(objects.get(), 3);
        const QString ddl = columnText(objects.get(), 4);
        // Views are only noted here and compiled after the loop, when the tables and other views
        // they may name are known.
        if (columnText(objects.get(), 1) == QLatin1String("VIEW")) {
            addView(catalog, columnText(objects.get(), 2), owner, ddl);
            continue;
        }
        try {
            Translator translator(catalog, routines_.get(), owner);
            replayDdl(catalog, translator, *parseStatement(ddl), sqlite3_column_int(objects.get(), 0));
        } catch (const db::DatabaseError&) {
        }
    }
    digest.endTable();
    compileViews(catalog, routines_.get(), ViewsToCompile::All);
    db::SqliteStatementPtr sequences = prepareSql(db, kSequencesSql);
    while (sqlite3_step(sequences.get()) == SQLITE_ROW) {
        digest.add(sequences.get());
        CatalogSequence s;
        const QString key = columnText(sequences.get(), 0);
        // Splits at the first dot: HR.ORD_SEQ gives the schema HR and the name ORD_SEQ, and
        // further dots stay in the name.
        s.schema = key.section(QLatin1Char('.'), 0, 0);
        s.name = key.section(QLatin1Char('.'), 1);
        s.increment = sqlite3_column_double(sequences.get(), 1);
        s.minValue = sqlite3_column_double(sequences.get(), 2);
        s.maxValue = sqlite3_column_double(sequences.get(), 3);
        s.cycle = sqlite3_column_int(sequences.get(), 4) != 0;
        catalog.addSequence(s);
    }
    digest.endTable();
    // The catalog is built aside and moved in at the end, so an error raised earlier leaves the
    // old one in place.
    catalog_ = std::move(catalog);
    {
        const std::lock_guard lock(cacheMutex_);
        catalogFingerprint_ = digest.result();
    }
    catalogReplaced();
}

void EngineDatabase::catalogReplaced()
{
    temporaryTables_.clear();
    for (const CatalogTable* t : catalog_.tables())
        if (t->temporary)
            temporaryTables_ << quoteName(t->key());
    // Lets a connection see that the catalog was replaced by comparing this with the number it
    // last saw.
    ++generation_;
    const std::lock_guard lock(cacheMutex_);
    cache_.clear();
}

// The caller gets its own share of the translation, which stays valid if the cache is cleared
// meanwhile.
std::shared_ptr<const Translation> EngineDatabase::cached(const QString& key) const
{
    const std::lock_guard lock(cacheMutex_);
    const auto it = cache_.constFind(key);
    return it == cache_.constEnd() ? nullptr : *it;
}

void EngineDatabase::cache(const QString& key, std::shared_ptr<const Translation> translation)
{
    const std::lock_guard lock(cacheMutex_);
    // The whole cache is dropped rather than its oldest entries: it can grow to 5001, and the next
    // insert then starts again from one.
    if (cache_.size() > 5000)
        cache_.clear();
    cache_.insert(key, std::move(translation));
}

// The caller holds cacheMutex_. The schema is part of the digest because the same text can mean
// other objects in another schema.
QByteArray EngineDatabase::translationContext(const QString& schema)
{
    const QByteArray& build = engineBuildIdentity();
    if (build.isEmpty() || catalogFingerprint_.isEmpty())
        return {};
    // The routines' fingerprint is computed anew only when their revision has moved.
    if (routines_ && routinesRevision_ != routines_->revision()) {
        routinesFingerprint_ = routines_->fingerprint();
        routinesRevision_ = routines_->revision();
    }
    QCryptographicHash context(QCryptographicHash::Sha1);
    context.addData(build);
    context.addData(catalogFingerprint_);
    context.addData(routinesFingerprint_);
    context.addData(schema.toUtf8());
    return context.result();
}

std::shared_ptr<const Translation> EngineDatabase::stored(const QString& schema, const QString& sql)
{
    if (inMemory())
        return nullptr;
    const std::lock_guard lock(cacheMutex_);
    return translationStore().find(translationContext(schema), sql);
}

void EngineDatabase::store(const QString& schema, const QString& sql, const Translation& translation)
{
    if (inMemory() || !TranslationStore::keepable(translation))
        return;
    const std::lock_guard lock(cacheMutex_);
    translationStore().keep(translationContext(schema), sql, translation);
}

TranslationStore& EngineDatabase::translationStore()
{
    if (!store_)
        store_ = std::make_unique<TranslationStore>(TranslationStore::pathFor(path_));
    return *store_;
}

// The caller holds sequenceMutex_. A separate connection is needed so that a draw can commit apart
// from the session's own transaction.
sqlite3* EngineDatabase::sequenceConnection()
{
    if (!sequenceConnection_) {
        sequenceConnection_ = openSqlite(path_, OpenMode::Existing);
        // A draw's commit goes to the log without waiting for the disk: it
        // survives the process, and the commit of any row that uses the
        // value syncs the log, the draw with it, before that row is kept.
        execSql(sequenceConnection_.get(), QStringLiteral("PRAGMA synchronous = NORMAL"));
    }
    return sequenceConnection_.get();
}

double EngineDatabase::drawCommitted(const QString& key, int lockTimeout)
{
    const std::lock_guard lock(sequenceMutex_);
    // Qualified, as the method's own name would otherwise hide the free function.
    return oradb::drawCommitted(sequenceConnection(), key, lockTimeout);
}

void EngineDatabase::keepDrawn(const SequenceState& drawn, int lockTimeout)
{
    const std::lock_guard lock(sequenceMutex_);
    keepCommitted(sequenceConnection(), drawn, lockTimeout);
}

double EngineDatabase::drawInMemory(sqlite3* db, const QString& key)
{
    const std::lock_guard lock(sequenceMutex_);
    auto it = memorySequences_.find(key);
    // Only the first draw reads the stored row; later ones count on in the map's entry, which a
    // rollback in SQLite does not touch.
    if (it == memorySequences_.end()) {
        std::optional<SequenceState> stored = readSequence(db, key);
        if (!stored)
            raiseNoSuchSequence();
        it = memorySequences_.insert(key, *stored);
    }
    return it->take();
}

void EngineDatabase::forgetSequence(const QString& key)
{
    const std::lock_guard lock(sequenceMutex_);
    // Without this, a sequence dropped and created again would go on from the old count instead of
    // its new row. An unknown key is no error.
    memorySequences_.remove(key);
}

}  // namespace platform::oradb
