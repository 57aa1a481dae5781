#pragma once

#include "sqlitefile.h"
#include "translation.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace platform::oradb {

// Translated queries kept in a file beside the database for the processes
// that come after: a process that opens a screen for the first time would
// otherwise parse and translate its wide selects again. An entry is found
// by the exact source text within a context (the caller's digest of
// everything the translation read: the engine's build, the catalog, the
// routines, the schema), so a change of any of them leaves old entries
// unread. The file keeps the last `capacity` entries written. It is only a
// cache: a file that cannot be opened, is damaged or is locked by another
// process just finds nothing and keeps nothing.
class TranslationStore {
public:
    static constexpr int kDefaultCapacity = 1000;

    explicit TranslationStore(QString path, int capacity = kDefaultCapacity);
    ~TranslationStore();
    TranslationStore(const TranslationStore&) = delete;
    TranslationStore& operator=(const TranslationStore&) = delete;

    // The store of the database file at `databasePath`.
    static QString pathFor(const QString& databasePath);
    // Only queries are kept: other statements carry what a file cannot hold.
    static bool keepable(const Translation& translation);

    std::shared_ptr<const Translation> find(const QByteArray& context, const QString& sql);
    void keep(const QByteArray& context, const QString& sql, const Translation& translation);

private:
    bool ready();
    void giveUp();

    QString path_;
    int capacity_;
    bool failed_ = false;
    SqliteHandle db_;
    db::SqliteStatementPtr select_;
    db::SqliteStatementPtr insert_;
    db::SqliteStatementPtr trim_;
};

}  // namespace platform::oradb
