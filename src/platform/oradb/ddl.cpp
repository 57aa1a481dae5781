/*
 * Carries out parsed DDL statements on the SQLite file and on the catalog that describes it.
 * executeDdl changes a copy of the catalog inside a transaction of its own, records the
 * statement's text in ORADB$OBJECTS for tables, views and indexes, and hands the copy to the
 * database after COMMIT. For CREATE TABLE, buildTable checks the statement and makes the catalog
 * entry, from which tableSql writes the table and the triggers that enforce its foreign keys.
 * replayDdl makes table and index entries from a parsed statement without touching the file.
 */
#include "ddl.h"

#include "enginedatabase.h"
#include "oraerror.h"
#include "parser.h"
#include "sequences.h"
#include "views.h"

#include "platform/db/databaseerror.h"

#include <QSet>

#include <sqlite3.h>

namespace platform::oradb {

using namespace ast;

void execSql(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before sqlite3_free; when there is none,
        // the text for the result code stands in.
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw sqliteError(message);
    }
}

namespace {

// The declared type of a column in SQLite keeps the Oracle name and size:
// SQLite only reads its affinity from it, and the file stays readable.
QString sqliteType(const OraType& t)
{
    if (t.kind == OraType::Kind::Text)
        return nativeTypeName(t) + QStringLiteral("(%1)").arg(t.size);
    return nativeTypeName(t);
}

QString nameList(const QStringList& names, const QString& prefix = QString())
{
    QStringList out;
    for (const auto& n : names)
        out << prefix + quoteName(n);
    return out.join(QStringLiteral(", "));
}

// Raises the Oracle error for the first rule the statement breaks; the catalog is read but not
// changed, and the caller adds the result. Names of unnamed constraints derive from `seq`, so a
// replay must pass the number used at creation: the triggers in the file carry those names.
CatalogTable buildTable(const Catalog& catalog, Translator& translator, const Statement& s, int seq)
{
    CatalogTable table;
    const QString key = translator.objectKey(s.names);
    // The schema comes from the resolved key, since the statement may name the table without one.
    table.schema = key.section(QLatin1Char('.'), 0, 0);
    table.name = s.names.last();
    table.temporary = s.temporary;
    table.onCommitDelete = s.onCommitDelete;
    if (s.columnDefs.empty())
        raiseOra(904, QStringLiteral("\"\": invalid identifier"));
    for (const auto& def : s.columnDefs) {
        // The search covers the columns added so far, so the second of two equal names raises the
        // error.
        if (table.columnIndex(def.name) >= 0)
            raiseOra(957, QStringLiteral("duplicate column name"));
        CatalogColumn c;
        c.name = def.name;
        c.type = typeFromDeclaration(def.typeName, def.size, def.scale);
        c.notNull = def.notNull;
        c.defaultText = def.defaultText.trimmed();
        table.columns.push_back(c);
    }
    int generated = 0;
    QSet<QString> names;
    for (const auto& def : s.constraints) {
        // NOT NULL lives in the column's flag, set above; it gets no constraint entry and uses up
        // no generated number.
        if (def.kind == ConstraintDef::Kind::NotNull)
            continue;
        CatalogConstraint c;
        c.schema = table.schema;
        // With seq 12 the second unnamed constraint gets 12 * 100 + 2 = 1202, hence SYS_C001202.
        // Each seq has room for a hundred such names before those of the next begin.
        c.name = def.name.isEmpty() ? QStringLiteral("SYS_C%1").arg(seq * 100 + ++generated, 6, 10, QLatin1Char('0')) : def.name;
        if (names.contains(c.name))
            raiseOra(2264, QStringLiteral("name already used by an existing constraint"));
        names.insert(c.name);
        c.columns = def.columns;
        for (const auto& col : c.columns)
            if (table.columnIndex(col) < 0)
                raiseOra(904, QStringLiteral("\"%1\": invalid identifier").arg(col));
        switch (def.kind) {
        case ConstraintDef::Kind::PrimaryKey:
            for (const auto& k : table.constraints)
                if (k.kind == CatalogConstraint::Kind::PrimaryKey)
                    raiseOra(2260, QStringLiteral("table can have only one primary key"));
            c.kind = CatalogConstraint::Kind::PrimaryKey;
            // SQLite by itself accepts NULL in most primary keys, so the columns are marked here
            // and tableSql writes NOT NULL for them. parentTriggers reads the same flag.
            for (const auto& col : c.columns)
                table.columns[table.columnIndex(col)].notNull = true;
            break;
        case ConstraintDef::Kind::Unique:
            c.kind = CatalogConstraint::Kind::Unique;
            break;
        case ConstraintDef::Kind::Check:
            c.kind = CatalogConstraint::Kind::Check;
            // For a CHECK, `columns` holds one entry, the condition's text, which tableSql parses
            // again. Code that walks the columns of constraints has to look at the kind first.
            c.columns = QStringList{def.checkText};
            break;
        case ConstraintDef::Kind::ForeignKey: {
            c.kind = CatalogConstraint::Kind::ForeignKey;
            c.parentKey = translator.objectKey(def.refTable);
            // A table may refer to itself; it is not in the catalog yet, so the entry being built
            // serves as the parent.
            const CatalogTable* parent = c.parentKey == key ? &table : catalog.table(c.parentKey);
            if (!parent || parent->view)
                raiseNoSuchTable();
            c.parentColumns = def.refColumns;
            // REFERENCES without columns means the parent's primary key. If the parent has none,
            // the list stays empty and the count check below raises ORA-02256.
            if (c.parentColumns.isEmpty())
                for (const auto& k : parent->constraints)
                    if (k.kind == CatalogConstraint::Kind::PrimaryKey)
                        c.parentColumns = k.columns;
            if (c.parentColumns.size() != c.columns.size())
                raiseOra(2256, QStringLiteral("number of referencing columns must match referenced columns"));
            bool keyed = false;
            // The parent key may list its columns in another order: (A, B) matches a key over (B,
            // A). The pairing of child and parent columns still goes by position in the two lists.
            const QSet<QString> wanted(c.parentColumns.begin(), c.parentColumns.end());
            for (const auto& k : parent->constraints)
                if ((k.kind == CatalogConstraint::Kind::PrimaryKey || k.kind == CatalogConstraint::Kind::Unique) &&
                    QSet<QString>(k.columns.begin(), k.columns.end()) == wanted)
                    keyed = true;
            if (!keyed)
                raiseOra(2270, QStringLiteral("no matching unique or primary key for this column-list"));
            c.onDeleteCascade = def.onDeleteCascade;
            break;
        }
        case ConstraintDef::Kind::NotNull:
            break;
        }
        table.constraints.push_back(c);
    }
    // CHECK conditions must translate (unknown columns fail here, at creation).
    for (const auto& def : s.constraints)
        if (def.kind == ConstraintDef::Kind::Check)
            translator.translateCheck(table, *def.check);
    // Defaults must translate too.
    for (const auto& def : s.columnDefs)
        if (def.defaultValue && def.defaultValue->kind == Expr::Kind::Name && def.defaultValue->names.size() == 1 &&
            def.defaultValue->names[0] != QLatin1String("SYSDATE") && def.defaultValue->names[0] != QLatin1String("USER"))
            raiseOra(984, QStringLiteral("column not allowed here"));
    return table;
}

// The fragment ends where a condition can follow: the triggers append WHERE, so the error is
// raised when that condition holds. ABORT undoes the failing statement and leaves the transaction
// and its earlier changes in place. RAISE is valid inside a trigger and nowhere else.
QString raiseText(int code, const QString& text)
{
    return QStringLiteral("SELECT RAISE(ABORT, %1)").arg(quoteText(oraError(code, text).message()));
}

// Triggers on the parent of one foreign key: refuse (or cascade) deleting
// and re-keying a parent row that has children.
QStringList parentTriggers(const QString& childKey, const CatalogConstraint& fk, const CatalogTable* parent, bool temporary)
{
    // A NULL written into a NOT NULL key fails on its own (ORA-01407), as in Oracle.
    QStringList stillSet;
    for (const auto& column : fk.parentColumns)
        if (parent && parent->columnIndex(column) >= 0 && parent->columns[parent->columnIndex(column)].notNull)
            stillSet << QStringLiteral("NEW.%1 IS NOT NULL").arg(quoteName(column));
    const QString temp = temporary ? QStringLiteral("TEMP ") : QString();
    QStringList match;
    QStringList changed;
    for (int i = 0; i < fk.columns.size(); ++i) {
        // The plain = does not match NULL, so a child row with a NULL in its foreign key does not
        // hold the parent back.
        match << QStringLiteral("%1 = OLD.%2").arg(quoteName(fk.columns[i]), quoteName(fk.parentColumns[i]));
        // IS NOT compares NULL as a value: writing the same key again is no change and passes,
        // while going from NULL to 5 is one.
        changed << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(quoteName(fk.parentColumns[i]));
    }
    const QString children = QStringLiteral("FROM %1 WHERE %2").arg(quoteName(childKey), match.join(QStringLiteral(" AND ")));
    const QString childFound = raiseText(2292, QStringLiteral("integrity constraint (%1) violated - child record found").arg(fk.qualifiedName()));
    // DROP TABLE in executeDdl finds these triggers by the constraint's name with $pd and $pu, so
    // the suffixes must change in both places together.
    const QString base = fk.qualifiedName();
    QStringList sql;
    // With cascade the parent's children are deleted before the row itself, and the delete
    // triggers that foreign keys of further tables put on the child table fire in turn.
    if (fk.onDeleteCascade)
        sql << QStringLiteral("CREATE %1TRIGGER %2 BEFORE DELETE ON %3 BEGIN DELETE %4; END")
                   .arg(temp, quoteName(base + QStringLiteral("$pd")), quoteName(fk.parentKey), children);
    else
        sql << QStringLiteral("CREATE %1TRIGGER %2 BEFORE DELETE ON %3 BEGIN %4 WHERE EXISTS (SELECT 1 %5); END")
                   .arg(temp, quoteName(base + QStringLiteral("$pd")), quoteName(fk.parentKey), childFound, children);
    // Re-keying is refused even for a cascading key, which covers deletes alone. For a NOT NULL
    // key column ID the condition reads (OLD."ID" IS NOT NEW."ID") AND NEW."ID" IS NOT NULL; the
    // parentheses keep the OR of several columns together before the AND.
    sql << QStringLiteral("CREATE %1TRIGGER %2 BEFORE UPDATE OF %3 ON %4 WHEN %5 BEGIN %6 WHERE EXISTS (SELECT 1 %7); END")
               .arg(temp, quoteName(base + QStringLiteral("$pu")), nameList(fk.parentColumns), quoteName(fk.parentKey),
                    QStringLiteral("(%1)%2").arg(changed.join(QStringLiteral(" OR ")),
                                                 stillSet.isEmpty() ? QString() : QStringLiteral(" AND ") + stillSet.join(QStringLiteral(" AND "))),
                    childFound, children);
    return sql;
}

}  // namespace

// The statements must run in the order of the list: the table first, then the triggers, then a
// temporary table's indexes. Foreign keys are left out of CREATE TABLE and become triggers, whose
// errors carry Oracle's number and the constraint's name. `table` need not be in the catalog yet,
// but its parents, other than itself, must be.
QStringList tableSql(const Catalog& catalog, Translator& translator, const CatalogTable& table)
{
    QStringList sql;
    const QString temp = table.temporary ? QStringLiteral("TEMP ") : QString();
    QStringList parts;
    // A column's default is not part of the SQLite declaration; it stays in the catalog as
    // defaultText.
    for (const auto& c : table.columns)
        parts << QStringLiteral("%1 %2%3").arg(quoteName(c.name), sqliteType(c.type),
                                               c.notNull ? QStringLiteral(" NOT NULL") : QString());
    for (const auto& c : table.constraints) {
        const QString name = quoteName(c.qualifiedName());
        switch (c.kind) {
        case CatalogConstraint::Kind::PrimaryKey:
            parts << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(name, nameList(c.columns));
            break;
        case CatalogConstraint::Kind::Unique:
            parts << QStringLiteral("CONSTRAINT %1 UNIQUE (%2)").arg(name, nameList(c.columns));
            break;
        case CatalogConstraint::Kind::Check:
            // The entry keeps the condition as Oracle text, so it is parsed and translated at this
            // point.
            parts << QStringLiteral("CONSTRAINT %1 CHECK (%2)").arg(name, translator.translateCheck(table, *parseExpression(c.columns[0])));
            break;
        case CatalogConstraint::Kind::ForeignKey:
            break;
        }
    }
    sql << QStringLiteral("CREATE %1TABLE %2 (%3)").arg(temp, quoteName(table.key()), parts.join(QStringLiteral(", ")));
    for (const auto& c : table.constraints) {
        if (c.kind != CatalogConstraint::Kind::ForeignKey)
            continue;
        // One NULL among the child's columns switches the check off, as in Oracle: for a key over
        // two columns, (1, NULL) is accepted without a look at the parent.
        QStringList notNull;
        QStringList match;
        for (int i = 0; i < c.columns.size(); ++i) {
            notNull << QStringLiteral("NEW.%1 IS NOT NULL").arg(quoteName(c.columns[i]));
            match << QStringLiteral("%1 = NEW.%2").arg(quoteName(c.parentColumns[i]), quoteName(c.columns[i]));
        }
        // For a column CLI that refers to ID this reads: when NEW."CLI" IS NOT NULL, raise
        // ORA-02291 where no parent row has "ID" = NEW."CLI". Insert and update share the text.
        const QString check = QStringLiteral("WHEN %1 BEGIN %2 WHERE NOT EXISTS (SELECT 1 FROM %3 WHERE %4); END")
                                  .arg(notNull.join(QStringLiteral(" AND ")),
                                       raiseText(2291, QStringLiteral("integrity constraint (%1) violated - parent key not found")
                                                           .arg(c.qualifiedName())),
                                       quoteName(c.parentKey), match.join(QStringLiteral(" AND ")));
        sql << QStringLiteral("CREATE %1TRIGGER %2 BEFORE INSERT ON %3 %4")
                   .arg(temp, quoteName(c.qualifiedName() + QStringLiteral("$ci")), quoteName(table.key()), check);
        // UPDATE OF limits the check to statements that set a column of the key; others do not
        // search the parent.
        sql << QStringLiteral("CREATE %1TRIGGER %2 BEFORE UPDATE OF %3 ON %4 %5")
                   .arg(temp, quoteName(c.qualifiedName() + QStringLiteral("$cu")), nameList(c.columns), quoteName(table.key()), check);
        // A global temporary table's rows are private to the session: no
        // other session can hold its parent rows, so no parent triggers.
        if (!table.temporary)
            sql << parentTriggers(table.key(), c, c.parentKey == table.key() ? &table : catalog.table(c.parentKey), false);
    }
    // executeDdl merely records an index on a temporary table, so it is created here along with
    // the table. The temp prefix stands on the index alone: SQLite looks for the table in the
    // index's own database and allows no schema name there.
    for (const auto& index : catalog.indexesOf(table.key()))
        if (table.temporary)
            sql << QStringLiteral("CREATE %1INDEX temp.%2 ON %3 (%4)")
                       .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
                            quoteName(index.schema + QLatin1Char('.') + index.name), quoteName(table.key()), nameList(index.columns));
    return sql;
}

namespace {

// `owner` is the user who ran the statement, which can differ from the schema in `key`.
void recordObject(sqlite3* db, const QString& kind, const QString& key, const QString& owner, const QString& text)
{
    execSql(db, QStringLiteral("INSERT INTO \"ORADB$OBJECTS\" (kind, key, owner, ddl) VALUES (%1, %2, %3, %4)")
                    .arg(quoteText(kind), quoteText(key), quoteText(owner), quoteText(text)));
}

// The key is enough to find the row, since tables, views and indexes share one namespace.
void forgetObject(sqlite3* db, const QString& key)
{
    execSql(db, QStringLiteral("DELETE FROM \"ORADB$OBJECTS\" WHERE key = %1").arg(quoteText(key)));
}

// Sequences live in rows, not in SQLite's schema: other processes learn of
// a new or dropped one by the schema's change counter all the same.
void markSchemaChanged(sqlite3* db)
{
    // Both statements run in the caller's transaction, so no other connection gets to see the
    // table, yet the counter moves at COMMIT.
    execSql(db, QStringLiteral("CREATE TABLE \"ORADB$CHANGED\" (x)"));
    execSql(db, QStringLiteral("DROP TABLE \"ORADB$CHANGED\""));
}

// Must be called before recordObject adds the statement's own row. The caller's write lock keeps
// another process from taking the same number in between. An empty table gives 1, and so does a
// query that cannot be prepared.
int nextSeq(sqlite3* db)
{
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, "SELECT coalesce(max(seq), 0) + 1 FROM \"ORADB$OBJECTS\"", -1, &raw, nullptr);
    int seq = 1;
    if (raw && sqlite3_step(raw) == SQLITE_ROW)
        seq = sqlite3_column_int(raw, 0);
    sqlite3_finalize(raw);
    return seq;
}

void ensureNew(const Catalog& catalog, const QString& key)
{
    if (catalog.exists(key))
        raiseOra(955, QStringLiteral("name is already used by an existing object"));
}

// DDL runs in a transaction of its own: all of it reaches the file or none.
class DdlTransaction {
public:
    // IMMEDIATE takes the write lock at once instead of at the first write. SQLite refuses BEGIN
    // inside an open transaction, so the connection must have none when DDL starts.
    explicit DdlTransaction(sqlite3* db) : db_(db) { execSql(db_, QStringLiteral("BEGIN IMMEDIATE")); }
    ~DdlTransaction()
    {
        // A failed COMMIT may leave the transaction open or already undone.
        if (!committed_ && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    DdlTransaction(const DdlTransaction&) = delete;
    DdlTransaction& operator=(const DdlTransaction&) = delete;

    void commit()
    {
        execSql(db_, QStringLiteral("COMMIT"));
        // Reached when COMMIT succeeded; otherwise execSql has thrown and the destructor undoes
        // what is still open.
        committed_ = true;
    }

private:
    sqlite3* db_;
    bool committed_ = false;
};

}  // namespace

// Changes the catalog alone and does not check whether the name is free, so it suits statements
// that were accepted before. Kinds other than tables and indexes are passed over. `seq` matters
// for tables, whose generated constraint names depend on it.
void replayDdl(Catalog& catalog, Translator& translator, const Statement& s, int seq)
{
    switch (s.kind) {
    case Statement::Kind::CreateTable:
        catalog.addTable(buildTable(catalog, translator, s, seq));
        break;
    case Statement::Kind::CreateIndex: {
        CatalogIndex index;
        const QString key = translator.objectKey(s.names);
        index.schema = key.section(QLatin1Char('.'), 0, 0);
        index.name = s.names.last();
        index.tableKey = translator.objectKey(s.indexTable);
        index.columns = s.columns;
        index.unique = s.unique;
        catalog.addIndex(index);
        break;
    }
    default:
        break;
    }
}

// An exception before the commit leaves both sides as they were: the transaction rolls back in its
// destructor and the changed copy of the catalog is dropped. That is why the branches may raise an
// error after part of their SQL has run.
void executeDdl(sqlite3* db, EngineDatabase& database, const QString& user, const Statement& s, const QString& text)
{
    // The change is made on a copy, adopted once the file has it.
    Catalog catalog = database.catalog();
    Translator translator(catalog, database.routines(), user);
    const QString key = translator.objectKey(s.names);
    DdlTransaction transaction(db);
    // A new object can make a broken view valid, so by default the invalid ones are compiled
    // again. Replacing a view or dropping a table or view can also break valid ones, so those
    // branches ask for all.
    ViewsToCompile views = ViewsToCompile::Invalid;
    bool sequenceChanged = false;
    switch (s.kind) {
    case Statement::Kind::CreateTable: {
        ensureNew(catalog, key);
        // Read once and passed on, so the constraint names in the SQL and in the catalog entry
        // agree.
        const int seq = nextSeq(db);
        CatalogTable table = buildTable(catalog, translator, s, seq);
        // The file holds nothing of a temporary table but the text recorded below.
        if (!table.temporary)
            for (const auto& statement : tableSql(catalog, translator, table))
                execSql(db, statement);
        recordObject(db, QStringLiteral("TABLE"), key, user, text);
        catalog.addTable(std::move(table));
        break;
    }
    case Statement::Kind::CreateView: {
        const CatalogTable* old = catalog.table(key);
        // An existing entry is accepted when it is a view and OR REPLACE was given. Without one,
        // the name must also be free of sequences and indexes, which table() does not find.
        if (old ? !(s.orReplace && old->view) : catalog.exists(key))
            raiseOra(955, QStringLiteral("name is already used by an existing object"));
        // No CREATE VIEW runs in this branch; the entry goes into the catalog that compileViews
        // and syncViews receive below.
        CatalogTable view = buildView(translator, s);
        view.definition = text;
        view.owner = user;
        if (old) {
            // The same place among the objects: views on it replay after it.
            execSql(db, QStringLiteral("UPDATE \"ORADB$OBJECTS\" SET ddl = %1, owner = %2 WHERE key = %3")
                            .arg(quoteText(text), quoteText(user), quoteText(key)));
            views = ViewsToCompile::All;
        } else {
            recordObject(db, QStringLiteral("VIEW"), key, user, text);
        }
        catalog.addTable(std::move(view));
        break;
    }
    case Statement::Kind::CreateSequence: {
        ensureNew(catalog, key);
        CatalogSequence seq;
        seq.schema = key.section(QLatin1Char('.'), 0, 0);
        seq.name = s.names.last();
        seq.increment = s.incrementBy;
        seq.minValue = s.minValue;
        seq.maxValue = s.maxValue;
        seq.cycle = s.cycle;
        // START WITH goes into next_value and exists in this row alone, as CatalogSequence has no
        // field for it. Seventeen significant digits bring a double back unchanged, whereas the
        // default six would turn 1234567 into 1.23457e+06.
        execSql(db, QStringLiteral("INSERT INTO \"ORADB$SEQUENCES\" (key, next_value, increment, min_value, max_value, cycle) "
                                   "VALUES (%1, %2, %3, %4, %5, %6)")
                        .arg(quoteText(key))
                        .arg(s.startWith, 0, 'g', 17)
                        .arg(s.incrementBy, 0, 'g', 17)
                        .arg(s.minValue, 0, 'g', 17)
                        .arg(s.maxValue, 0, 'g', 17)
                        .arg(s.cycle ? 1 : 0));
        catalog.addSequence(seq);
        sequenceChanged = true;
        break;
    }
    case Statement::Kind::CreateIndex: {
        ensureNew(catalog, key);
        const QString tableKey = translator.objectKey(s.indexTable);
        const CatalogTable* table = catalog.table(tableKey);
        if (!table)
            raiseNoSuchTable();
        if (table->view)
            raiseOra(1702, QStringLiteral("a view is not appropriate here"));
        for (const auto& c : s.columns)
            if (table->columnIndex(c) < 0)
                raiseOra(904, QStringLiteral("\"%1\": invalid identifier").arg(c));
        // For a temporary table the recorded text is enough here: tableSql adds the index when it
        // writes the table.
        if (!table->temporary)
            execSql(db, QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                            .arg(s.unique ? QStringLiteral("UNIQUE ") : QString(), quoteName(key), quoteName(tableKey),
                                 nameList(s.columns)));
        recordObject(db, QStringLiteral("INDEX"), key, user, text);
        // The same code makes the entry now and on a replay, so the two cannot differ. Indexes do
        // not use the number, hence 0.
        replayDdl(catalog, translator, s, 0);
        break;
    }
    case Statement::Kind::Drop: {
        const QString& kind = s.objectKind;
        if (kind == QLatin1String("SEQUENCE")) {
            if (!catalog.sequence(key))
                raiseNoSuchSequence();
            // A sequence has its row here and none in ORADB$OBJECTS, so there is nothing for
            // forgetObject to delete.
            execSql(db, QStringLiteral("DELETE FROM \"ORADB$SEQUENCES\" WHERE key = %1").arg(quoteText(key)));
            sequenceChanged = true;
        } else if (kind == QLatin1String("INDEX")) {
            const CatalogIndex* index = catalog.index(key);
            if (!index)
                raiseOra(1418, QStringLiteral("specified index does not exist"));
            const CatalogTable* table = catalog.table(index->tableKey);
            // An index on a temporary table was not created in the file, so there is none to drop;
            // its recorded text still goes.
            if (!table || !table->temporary)
                execSql(db, QStringLiteral("DROP INDEX %1").arg(quoteName(key)));
            forgetObject(db, key);
        } else {
            const CatalogTable* table = catalog.table(key);
            // DROP VIEW on a table and DROP TABLE on a view fail the same way as a name that does
            // not exist.
            if (!table || table->view != (kind == QLatin1String("VIEW")))
                raiseNoSuchTable();
            if (!table->view) {
                // A table that refers to itself passes, because referencing() leaves out its own
                // keys.
                if (!catalog.referencing(key).isEmpty())
                    raiseOra(2449, QStringLiteral("unique/primary keys in table referenced by foreign keys"));
                // The triggers this table's foreign keys put on their parents.
                for (const auto& c : table->constraints)
                    if (c.kind == CatalogConstraint::Kind::ForeignKey && !table->temporary && c.parentKey != key) {
                        // DROP TABLE takes along the triggers on the table itself, but these sit
                        // on the parent. Left behind, they would name a missing table and make
                        // deletes on the parent fail.
                        execSql(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteName(c.qualifiedName() + QStringLiteral("$pd"))));
                        execSql(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteName(c.qualifiedName() + QStringLiteral("$pu"))));
                    }
                if (!table->temporary)
                    execSql(db, QStringLiteral("DROP TABLE %1").arg(quoteName(key)));
                // SQLite drops the indexes with the table, but their recorded texts are ordinary
                // rows and have to be deleted one by one.
                for (const auto& index : catalog.indexesOf(key))
                    forgetObject(db, index.schema + QLatin1Char('.') + index.name);
            } else {
                execSql(db, QStringLiteral("DROP VIEW %1").arg(quoteName(key)));
            }
            forgetObject(db, key);
            views = ViewsToCompile::All;
        }
        // This comes last because `table` and `index` point into the catalog and must not be used
        // afterwards. It also removes the entries of a dropped table's indexes.
        catalog.remove(key);
        break;
    }
    default:
        raiseOra(900, QStringLiteral("invalid SQL statement"));
    }
    // The views are brought up to date before the commit, so their changes reach the file together
    // with the statement or not at all.
    compileViews(catalog, database.routines(), views);
    syncViews(db, catalog);
    if (sequenceChanged)
        markSchemaChanged(db);
    // Read inside the transaction and after the last schema change, so the number belongs to this
    // catalog; after COMMIT another process could already have moved it on.
    const int version = EngineDatabase::schemaVersion(db);
    // Only a file's catalog is shared with later processes.
    QByteArray fingerprint = database.inMemory() ? QByteArray() : EngineDatabase::catalogFingerprint(db);
    transaction.commit();
    database.adopt(std::move(catalog), version, std::move(fingerprint));
    // Done for a created sequence as well as a dropped one, since a key can return with other
    // values after DROP and CREATE.
    if (sequenceChanged)
        database.forgetSequence(key);
}

}  // namespace platform::oradb
