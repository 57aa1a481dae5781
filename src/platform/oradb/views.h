#pragma once

#include "ast.h"
#include "catalog.h"
#include "routines.h"
#include "translator.h"

struct sqlite3;

namespace platform::oradb {

// A view's catalog entry from its CREATE statement, compiled against the
// translator's catalog; the errors of its query when it does not compile.
CatalogTable buildView(Translator& translator, const ast::Statement& statement);

// A view of the file's catalog table, not compiled yet (opening a database).
void addView(Catalog& catalog, const QString& key, const QString& owner, const QString& definition);

// Compiles views again, as Oracle does after DDL on what they select from:
// one that compiles is valid with its columns as they are now, one that does
// not is invalid (it stays in the catalog, and DROP and CREATE OR REPLACE
// still work on it).
enum class ViewsToCompile { Invalid, All };
void compileViews(Catalog& catalog, const RoutineRegistry* routines, ViewsToCompile which);

// Brings SQLite's views in line with the catalog's valid views: new ones,
// replaced ones and those whose tables changed under them. An invalid view
// keeps its old SQLite text; the catalog refuses it before SQLite sees it.
void syncViews(sqlite3* db, const Catalog& catalog);

}  // namespace platform::oradb
