/*
 * Turns view definitions into catalog entries and mirrors the valid ones into SQLite. buildView
 * translates a parsed statement into SQLite SQL and a column list; addView enters just the text,
 * marked invalid, for compileViews to build later. syncViews compares the catalog with SQLite's
 * own schema and recreates what differs, so compiled changes reach SQLite when it runs after
 * compileViews.
 */
#include "views.h"

#include "ddl.h"
#include "oraerror.h"
#include "parser.h"
#include "sqlitefile.h"

#include "platform/db/databaseerror.h"

#include <sqlite3.h>

namespace platform::oradb {

using namespace ast;

namespace {

// The SQLite statement that creates a view as the catalog has it.
QString createViewSql(const CatalogTable& view)
{
    QStringList names;
    for (const auto& c : view.columns)
        names << quoteName(c.name);
    // The column list is written out so that the view's columns carry the catalog's names,
    // whatever the query calls them. syncViews compares this text with the one SQLite stored, so a
    // change in its form makes existing views be recreated.
    return QStringLiteral("CREATE VIEW %1 (%2) AS %3").arg(quoteName(view.key()), names.join(QStringLiteral(", ")), view.viewSql);
}

}  // namespace

CatalogTable buildView(Translator& translator, const Statement& s)
{
    const Translation q = translator.translateQuery(*s.query);
    // Nobody can bind values when a stored view is read, so a single parameter is enough to refuse
    // it.
    if (q.paramCount > 0)
        raiseOra(1027, QStringLiteral("bind variables not allowed for data definition operations"));
    CatalogTable view;
    const QString key = translator.objectKey(s.names);
    // The schema comes from the resolved key, since the statement may name the view without one:
    // the key HR.V gives HR.
    view.schema = key.section(QLatin1Char('.'), 0, 0);
    view.name = s.names.last();
    view.view = true;
    view.joinTables = q.joinTables;
    view.viewSql = q.sql;
    // This also keeps s.columns[i] in range below: two names for three query columns stop here.
    if (!s.columns.isEmpty() && s.columns.size() != q.columns.size())
        raiseOra(1730, QStringLiteral("invalid number of column names specified"));
    for (int i = 0; i < q.columns.size(); ++i) {
        CatalogColumn c;
        c.name = s.columns.isEmpty() ? q.columns[i].name : s.columns[i];
        c.type = q.columnTypes[i];
        // Checked before the column is added, so it is compared with the earlier ones: selecting
        // a.id and b.id without a name list fails at the second.
        if (view.columnIndex(c.name) >= 0)
            raiseOra(957, QStringLiteral("duplicate column name"));
        view.columns.push_back(c);
    }
    return view;
}

void syncViews(sqlite3* db, const Catalog& catalog)
{
    QHash<QString, QString> existing;
    {
        // Read in full in a block of its own, so that this statement is gone before the loop below
        // changes the schema it reads.
        const db::SqliteStatementPtr views = prepareSql(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'view'");
        while (sqlite3_step(views.get()) == SQLITE_ROW)
            existing.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(views.get(), 0))),
                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(views.get(), 1))));
    }
    for (const CatalogTable* t : catalog.tables()) {
        if (!t->view || t->invalid)
            continue;
        const QString sql = createViewSql(*t);
        const auto it = existing.constFind(t->key());
        if (it != existing.constEnd() && *it == sql)
            continue;
        // SQLite has no CREATE OR REPLACE VIEW; IF EXISTS covers a view that is new.
        execSql(db, QStringLiteral("DROP VIEW IF EXISTS %1").arg(quoteName(t->key())));
        execSql(db, sql);
    }
}

void addView(Catalog& catalog, const QString& key, const QString& owner, const QString& definition)
{
    CatalogTable view;
    view.schema = key.section(QLatin1Char('.'), 0, 0);
    view.name = key.section(QLatin1Char('.'), 1);
    view.view = true;
    // The flag makes compileViews pick the entry up and syncViews pass over it, as it has no
    // viewSql yet.
    view.invalid = true;
    view.owner = owner;
    view.definition = definition;
    catalog.addTable(std::move(view));
}

void compileViews(Catalog& catalog, const RoutineRegistry* routines, ViewsToCompile which)
{
    QVector<CatalogTable> pending;
    for (const CatalogTable* t : catalog.tables())
        if (t->view && (which == ViewsToCompile::All || t->invalid))
            pending.push_back(*t);
    // All are taken out before any is compiled, so a view cannot be built on the outdated columns
    // of another one still waiting.
    for (const auto& v : pending)
        catalog.remove(v.key());
    // A view may select from views not compiled yet: round after round
    // until one compiles none; what is left has errors.
    for (bool progress = true; progress;) {
        progress = false;
        // If A selects from B and comes first, round one fails A and compiles B, round two
        // compiles A, and round three finds nothing pending and ends the loop.
        for (auto it = pending.begin(); it != pending.end();) {
            try {
                const auto statement = parseStatement(it->definition);
                Translator translator(catalog, routines, it->owner);
                CatalogTable view = buildView(translator, *statement);
                // buildView fills in neither the definition nor the owner; without them the view
                // could not be compiled again.
                view.definition = it->definition;
                view.owner = it->owner;
                catalog.addTable(std::move(view));
                it = pending.erase(it);
                progress = true;
            } catch (const db::DatabaseError&) {
                ++it;
            }
        }
    }
    for (CatalogTable& v : pending) {
        // What is left goes back with the columns and definition it had, so a later call can try
        // it again.
        v.invalid = true;
        catalog.addTable(std::move(v));
    }
}

}  // namespace platform::oradb
