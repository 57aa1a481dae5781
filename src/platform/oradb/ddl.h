#pragma once

#include "ast.h"
#include "catalog.h"
#include "translator.h"

struct sqlite3;

namespace platform::oradb {

class EngineDatabase;

// Runs Oracle DDL of a session of `user`, outside any transaction: creates
// the SQLite objects, records the object in the catalog and writes its
// definition into the file's catalog table, so that a database created by
// one process opens in another. All of it or nothing reaches the file and
// the catalog; a failure keeps its own error (a full disk's included).
void executeDdl(sqlite3* db, EngineDatabase& database, const QString& user, const ast::Statement& statement,
                const QString& text);

// Records a table or an index of the file's catalog table in the in-memory
// catalog without touching SQLite (opening a database).
void replayDdl(Catalog& catalog, Translator& translator, const ast::Statement& statement, int seq);

// The statements that create a table's SQLite objects: the table, its
// indexes and the triggers that check its foreign keys.
QStringList tableSql(const Catalog& catalog, Translator& translator, const CatalogTable& table);

// Runs one SQLite statement without results; throws DatabaseError.
void execSql(sqlite3* db, const QString& sql);

}  // namespace platform::oradb
