/*
 * Builds a table that lives only in memory, out of a query on dual that returns no rows, and
 * copies the rows of one such table into another. setUp must run before the first open, because it
 * gives the query its text, fields and update object. copyRows pairs columns by position, so it
 * suits two queries set up alike.
 */
#include "framework/criteriatable.h"

#include "library/databasealias.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"

namespace framework::criteria {

namespace {

struct Column {
    const char* name;
    int size;
};
constexpr Column kColumns[] = {{"conector", 2}, {"campo", 30}, {"operador", 15}, {"valor1", 40}, {"valor2", 40}};

} // namespace

void setUp(platform::db::Query& table, platform::db::UpdateSql& updateObject)
{
    // Each column a blank filled up to its length, so the row shape has the sizes.
    QStringList columns;
    // The entry for "conector" with size 2 yields a literal of two blanks under that alias, and
    // the field is declared as CONECTOR, the form Oracle gives an unquoted alias.
    for (const Column& c : kColumns) {
        columns << QStringLiteral("'%1' %2").arg(QString(c.size, QLatin1Char(' ')), QLatin1String(c.name));
        table.declareField(QString::fromLatin1(c.name).toUpper(), platform::db::FieldType::String);
    }
    const QStringList sql{QStringLiteral("select ") + columns.join(QStringLiteral(", ")), QStringLiteral("  from dual"),
                          QStringLiteral(" where 1 = 0")};
    table.setDatabaseName(kDatabaseAlias);
    table.setSql(sql);
    updateObject.setModifySql({QStringLiteral("/* inserido para permitir alterar */")});
    updateObject.setInsertSql({QStringLiteral("/* inserido para permitir inserir */")});
    updateObject.setDeleteSql({QStringLiteral("/* inserido para permitir excluir */")});
    table.setCachedUpdates(true);
    table.setUpdateObject(&updateObject);
}

void copyRows(platform::db::Query& source, platform::db::Query& target)
{
    // The emptying comes before the check of the source, so an inactive source leaves the target
    // open and without rows.
    target.close();
    target.open();
    if (!source.active())
        return;
    for (source.first(); !source.eof(); source.next()) {
        target.append();
        for (int i = 0; i < source.fieldCount() && i < target.fieldCount(); ++i)
            target.field(i).setValue(source.field(i).value());
        target.post();
    }
}

} // namespace framework::criteria
