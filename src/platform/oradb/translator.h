#pragma once

#include "catalog.h"
#include "routines.h"
#include "translation.h"

namespace platform::oradb {

// Turns parsed Oracle statements into SQLite statements with Oracle's
// meaning, resolving names against the catalog and the native routines.
class Translator {
public:
    Translator(const Catalog& catalog, const RoutineRegistry* routines, QString schema);

    // SELECT, INSERT, UPDATE, DELETE and blocks; DDL and the rest are passed on as they are.
    // With `numbersAtTextParams`, a parameter compared with a text column
    // compares as a number whenever a number is bound to it (the form kept in
    // Translation::numberBound).
    Translation translate(const std::shared_ptr<const ast::Statement>& statement, bool numbersAtTextParams = false);

    // The SELECT of a view and its columns (for CREATE VIEW and catalog loading).
    Translation translateQuery(const ast::Query& query);

    // A CHECK condition over one table's columns, unqualified.
    QString translateCheck(const CatalogTable& table, const ast::Expr& condition);

    // The catalog key of a name as written: SCHEMA.NAME, or the session's
    // schema for an unqualified name.
    QString objectKey(const QStringList& names) const;

    const QString& schema() const { return schema_; }

private:
    class Impl;
    const Catalog& catalog_;
    const RoutineRegistry* routines_;
    QString schema_;
};

}  // namespace platform::oradb
