#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace platform::oradb::ast {

struct Query;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

// One expression node. `names` holds the parts of a dotted name, each
// normalised: unquoted parts upper case, quoted parts as written.
struct Expr {
    enum class Kind {
        Number,      // text: the literal
        String,      // text: the value ('' is kept here; the translator makes it NULL)
        Null,
        Param,       // param: occurrence number
        Name,        // names: a column, pseudo column, sequence value or routine without arguments
        Call,        // names(args); star: COUNT(*); distinct: COUNT(DISTINCT x)
        Unary,       // op "-", "+", "NOT"; args[0]
        Binary,      // op: arithmetic, "||", comparison, "AND", "OR"; args[0], args[1]
        IsNull,      // args[0]; negated: IS NOT NULL
        Like,        // args: value, pattern [, escape]; negated
        Between,     // args: value, low, high; negated
        InList,      // args: value, items...; negated
        InQuery,     // args[0] IN (query); negated
        Exists,      // EXISTS (query)
        ScalarQuery, // (query)
        Case,        // args: [operand,] when, then, when, then, ... [, else]; hasOperand, hasElse
        Trim,        // TRIM([LEADING|TRAILING|BOTH] [ch] FROM s): text mode 'L','T','B'; args: ch?, s
        Cast,        // CAST(args[0] AS type): text the type's name; size, scale as declared
        Extract,     // EXTRACT(field FROM args[0]): text the field
    };
    Kind kind = Kind::Null;
    QString text;
    QString op;
    QStringList names;
    std::vector<ExprPtr> args;
    std::shared_ptr<Query> query;
    int param = -1;
    bool negated = false;
    bool distinct = false;
    bool star = false;
    bool outerMark = false;  // Name followed by (+)
    bool hasOperand = false;
    bool hasElse = false;
    int size = -1;   // Cast: VARCHAR2(n) / NUMBER(p)
    int scale = -1;  // Cast: NUMBER(p,s)
    int begin = 0;  // source span, for the names Oracle gives unaliased columns
    int end = 0;

    Expr() = default;
    Expr(Expr&&) = default;
    Expr& operator=(Expr&&) = default;
    ~Expr();
};

// Operands are freed one at a time rather than each by its parent's
// destructor: a chain of a hundred thousand terms (a AND b AND ...) is a
// tree that deep, and freeing it recursively would overflow the stack.
inline Expr::~Expr()
{
    std::vector<ExprPtr> pending = std::move(args);
    while (!pending.empty()) {
        ExprPtr e = std::move(pending.back());
        pending.pop_back();
        for (ExprPtr& a : e->args)
            pending.push_back(std::move(a));
        e->args.clear();
    }
}

struct SelectItem {
    ExprPtr expr;            // empty for * and t.*
    QStringList starOwner;   // t.* : the qualifier; * alone: empty with expr empty
    QString alias;
    QString display;         // the name Oracle reports when there is no alias
};

struct TableRef {
    QStringList names;              // a table or view; empty for a sub-query
    std::shared_ptr<Query> query;   // a sub-query in FROM
    QString alias;
    // ANSI joins written after this table: "JOIN", "LEFT JOIN", ... with ON.
    struct Join;
    std::vector<Join> joins;
};

struct TableRef::Join {
    bool left = false;
    TableRef table;
    ExprPtr on;
};

struct OrderItem {
    ExprPtr expr;
    bool desc = false;
    int nulls = 0;  // 0: Oracle's default, 1: NULLS FIRST, 2: NULLS LAST
};

struct SelectCore {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<TableRef> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

struct Query {
    std::vector<SelectCore> cores;
    std::vector<QString> setOps;  // between cores: "UNION ALL", "UNION", "MINUS", "INTERSECT"
    std::vector<OrderItem> orderBy;
};

struct ColumnDef {
    QString name;
    QString typeName;  // NUMBER, VARCHAR2, CHAR, DATE, BLOB, CLOB, ...
    int size = -1;     // VARCHAR2(n) / NUMBER(p)
    int scale = -1;    // NUMBER(p,s)
    bool notNull = false;
    ExprPtr defaultValue;
    QString defaultText;  // the DEFAULT expression as written
};

struct ConstraintDef {
    enum class Kind { PrimaryKey, Unique, ForeignKey, Check, NotNull };
    Kind kind = Kind::Check;
    QString name;  // empty: the engine names it
    QStringList columns;
    QStringList refTable;  // foreign key: the parent, as written
    QStringList refColumns;
    bool onDeleteCascade = false;
    ExprPtr check;
    QString checkText;
};

struct Statement;
using StatementPtr = std::unique_ptr<Statement>;

struct Statement {
    enum class Kind {
        Select, Insert, Update, Delete,
        CreateTable, CreateView, CreateSequence, CreateIndex, Drop,
        Block, Call, Null, SetRole, Commit, Rollback,
    };
    Kind kind = Kind::Null;
    QStringList names;  // the object: table, view, sequence, index, routine
    QString alias;
    std::shared_ptr<Query> query;  // SELECT, INSERT ... SELECT, CREATE VIEW
    // INSERT: columns and one row of values; UPDATE: columns and values to set.
    QStringList columns;
    std::vector<ExprPtr> values;
    ExprPtr where;
    // CREATE TABLE
    std::vector<ColumnDef> columnDefs;
    std::vector<ConstraintDef> constraints;
    bool temporary = false;
    bool onCommitDelete = true;  // global temporary tables: ON COMMIT DELETE ROWS is Oracle's default
    bool orReplace = false;
    bool unique = false;  // CREATE UNIQUE INDEX
    QStringList indexTable;
    // CREATE SEQUENCE
    double startWith = 1;
    double incrementBy = 1;
    double minValue = 1;
    double maxValue = 1e27;
    bool cycle = false;
    bool hasStart = false;
    bool hasMin = false;
    bool hasMax = false;
    // DROP: "TABLE", "VIEW", "SEQUENCE", "INDEX"
    QString objectKind;
    bool cascadeConstraints = false;
    // Block: the statements; Call: names(args) in values
    std::vector<StatementPtr> body;
    bool hasArgs = false;
    // SET ROLE role IDENTIFIED BY password
    QString role;
    QString password;
    int begin = 0;  // source span
    int end = 0;
};

}  // namespace platform::oradb::ast
