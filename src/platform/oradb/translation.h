#pragma once

#include "ast.h"
#include "oratype.h"

#include "platform/db/fieldtype.h"

#include <QString>
#include <QVector>

#include <memory>
#include <vector>

namespace platform::oradb {

struct Translation;

// One step of an anonymous block.
struct BlockStep {
    enum class Kind { Call, Sql, Commit, Rollback };
    Kind kind = Kind::Call;
    QString routine;       // Call: the routine's qualified name
    QString argumentsSql;  // Call: "SELECT arg1, arg2" evaluating the arguments; empty without arguments
    QVector<OraType> argumentTypes;
    std::shared_ptr<const Translation> sql;  // Sql: a DML statement
};

// A statement as the engine runs it, cached by its text.
struct Translation {
    enum class Kind { Query, Dml, Ddl, Block, SetRole, Commit, Rollback };
    Kind kind = Kind::Query;
    QString sql;                       // SQLite text, parameters as ?N (N = occurrence + 1)
    QVector<db::ColumnInfo> columns;   // Query: the result's metadata
    QVector<OraType> columnTypes;
    int paramCount = 0;                // occurrences of "?" in the Oracle text
    QVector<bool> dateParams;          // per parameter: a text value must be read as a date
    // Per parameter: compared with a text column. Oracle compares such a
    // column with a number as a number, so a number bound there runs
    // `numberBound`, which converts the column when the value is a number;
    // a text bound there runs this form, which keeps the column's index.
    QVector<bool> textParams;
    std::shared_ptr<const Translation> numberBound;
    std::shared_ptr<const ast::Statement> statement;  // Ddl, SetRole
    std::vector<BlockStep> steps;      // Block
    // Query: the most tables SQLite may hold in one join once it flattens
    // this query into the FROM of another (1 for a single table).
    int joinTables = 1;
};

}  // namespace platform::oradb
