#pragma once

#include "oratype.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace platform::oradb {

struct CatalogColumn {
    QString name;
    OraType type;
    bool notNull = false;
    QString defaultText;  // the DEFAULT expression as written, empty for none
};

struct CatalogConstraint {
    enum class Kind { PrimaryKey, Unique, ForeignKey, Check };
    Kind kind = Kind::Check;
    QString schema;
    QString name;
    QStringList columns;
    QString parentKey;  // foreign key: catalog key of the parent table
    QStringList parentColumns;
    bool onDeleteCascade = false;
    QString qualifiedName() const { return schema + QLatin1Char('.') + name; }
};

// A table or a view.
struct CatalogTable {
    QString schema;
    QString name;
    bool view = false;
    bool temporary = false;      // global temporary table: rows per session
    bool onCommitDelete = true;  // ... emptied at each commit
    int joinTables = 1;          // a view: the tables SQLite may flatten from it into a join
    // A view: its CREATE statement and the schema it was created in, to
    // compile it again after DDL on what it selects from, and the SQLite
    // query it stands for. Invalid when that compilation failed: using it
    // is ORA-04063, as in Oracle, until DDL makes it compile again.
    QString definition;
    QString owner;
    QString viewSql;
    bool invalid = false;
    QVector<CatalogColumn> columns;
    QVector<CatalogConstraint> constraints;

    QString key() const { return schema + QLatin1Char('.') + name; }
    int columnIndex(const QString& column) const;
};

struct CatalogSequence {
    QString schema;
    QString name;
    double increment = 1;
    double minValue = 1;
    double maxValue = 1e27;
    bool cycle = false;
    QString key() const { return schema + QLatin1Char('.') + name; }
};

struct CatalogIndex {
    QString schema;
    QString name;
    QString tableKey;
    QStringList columns;
    bool unique = false;
};

// The engine's dictionary: every object by its schema-qualified key
// ("KORVA_VEN.PARAMETROS"). Each object lives in the one SQLite file under
// that key as its SQLite name, so that one file holds all schemas and one
// SQLite transaction covers statements on tables of several schemas, as an
// Oracle transaction does.
class Catalog {
public:
    const CatalogTable* table(const QString& key) const;
    const CatalogSequence* sequence(const QString& key) const;
    const CatalogIndex* index(const QString& key) const;
    bool exists(const QString& key) const;  // any object kind: one namespace per schema, as in Oracle

    void addTable(CatalogTable table);
    void addSequence(CatalogSequence sequence);
    void addIndex(CatalogIndex index);
    void remove(const QString& key);

    QVector<const CatalogTable*> tables() const;
    QVector<CatalogIndex> indexesOf(const QString& tableKey) const;
    // Foreign keys of other tables that point at `key`, with the child's key.
    QVector<QPair<QString, CatalogConstraint>> referencing(const QString& key) const;
    // The unique or primary key of `tableKey` over exactly `columns` (any order).
    const CatalogConstraint* uniqueConstraint(const QString& tableKey, const QStringList& columns) const;

    void clear();

private:
    QHash<QString, std::shared_ptr<CatalogTable>> tables_;
    QHash<QString, CatalogSequence> sequences_;
    QHash<QString, CatalogIndex> indexes_;
};

// ORA-04063, using a view that does not compile.
[[noreturn]] void raiseViewHasErrors(const CatalogTable& view);

// Oracle's quoting of a name in SQLite text: "NAME" with quotes doubled.
QString quoteName(const QString& name);
// A text as a SQLite literal: 'it''s'.
QString quoteText(const QString& text);

}  // namespace platform::oradb
