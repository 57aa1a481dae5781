// Parsing of CREATE TABLE: column types, column and table constraints.

#include "parserimpl.h"

namespace platform::oradb::detail {

using namespace ast;

void Parser::createTable(Statement& s)
{
    s.kind = Statement::Kind::CreateTable;
    s.names = dottedName(903);
    expectOpen();
    do {
        if (at().is("CONSTRAINT") || at().is("PRIMARY") || at().is("UNIQUE") || at().is("FOREIGN") ||
            at().is("CHECK")) {
            s.constraints.push_back(tableConstraint());
            continue;
        }
        ColumnDef col;
        col.name = name();
        columnType(col);
        columnConstraints(s, col);
        s.columnDefs.push_back(std::move(col));
    } while (accept(","));
    expectClose();
    if (s.temporary && accept("ON")) {
        expectWord("COMMIT", 905, "missing keyword");
        if (accept("PRESERVE"))
            s.onCommitDelete = false;
        else
            expectWord("DELETE", 905, "missing keyword");
        expectWord("ROWS", 905, "missing keyword");
    }
}

void Parser::columnType(ColumnDef& col)
{
    if (at().kind != TokenKind::Word)
        raiseOra(902, QStringLiteral("invalid datatype"));
    QString type = next().text;
    if (type == QLatin1String("VARCHAR"))
        type = QStringLiteral("VARCHAR2");
    if (type == QLatin1String("INTEGER") || type == QLatin1String("INT") || type == QLatin1String("SMALLINT")) {
        col.typeName = QStringLiteral("NUMBER");
        col.size = 38;
        col.scale = 0;
        return;
    }
    if (type == QLatin1String("DECIMAL") || type == QLatin1String("NUMERIC"))
        type = QStringLiteral("NUMBER");
    if (type == QLatin1String("LONG") && at().is("RAW")) {
        next();
        type = QStringLiteral("BLOB");
    }
    static const QSet<QString> known = {
        QStringLiteral("NUMBER"), QStringLiteral("VARCHAR2"), QStringLiteral("NVARCHAR2"), QStringLiteral("CHAR"),
        QStringLiteral("NCHAR"), QStringLiteral("DATE"), QStringLiteral("BLOB"), QStringLiteral("CLOB"),
        QStringLiteral("FLOAT"), QStringLiteral("RAW"), QStringLiteral("LONG"), QStringLiteral("TIMESTAMP"),
    };
    if (!known.contains(type))
        raiseOra(902, QStringLiteral("invalid datatype"));
    col.typeName = type;
    if (accept("(")) {
        if (type == QLatin1String("NUMBER") && at().is("*")) {
            next();
            col.size = -1;
        } else {
            col.size = number();
        }
        accept("BYTE") || accept("CHAR");
        if (accept(","))
            col.scale = static_cast<int>(signedNumber());
        expectClose();
    }
    if ((type == QLatin1String("VARCHAR2") || type == QLatin1String("NVARCHAR2") || type == QLatin1String("RAW")) &&
        col.size < 0)
        raiseOra(906, QStringLiteral("missing left parenthesis"));
    if ((type == QLatin1String("CHAR") || type == QLatin1String("NCHAR")) && col.size < 0)
        col.size = 1;
    if (type == QLatin1String("NUMBER") && col.size > 38)
        raiseOra(1727, QStringLiteral("numeric precision specifier is out of range (1 to 38)"));
    if (type == QLatin1String("VARCHAR2") && (col.size < 1 || col.size > 4000))
        raiseOra(910, QStringLiteral("specified length too long for its datatype"));
}

void Parser::columnConstraints(Statement& s, ColumnDef& col)
{
    for (;;) {
        if (accept("DEFAULT")) {
            const int begin = at().begin;
            col.defaultValue = concatExpr();
            col.defaultText = sql_.mid(begin, tokens_[pos_ - 1].end - begin);
            continue;
        }
        QString constraintName;
        if (accept("CONSTRAINT"))
            constraintName = name();
        if (accept("NOT")) {
            expectWord("NULL", 908, "missing NULL keyword");
            col.notNull = true;
            if (!constraintName.isEmpty()) {
                ConstraintDef c;
                c.kind = ConstraintDef::Kind::NotNull;
                c.name = constraintName;
                c.columns << col.name;
                s.constraints.push_back(std::move(c));
            }
        } else if (accept("NULL")) {
        } else if (accept("PRIMARY")) {
            expectWord("KEY", 905, "missing keyword");
            ConstraintDef c;
            c.kind = ConstraintDef::Kind::PrimaryKey;
            c.name = constraintName;
            c.columns << col.name;
            s.constraints.push_back(std::move(c));
        } else if (accept("UNIQUE")) {
            ConstraintDef c;
            c.kind = ConstraintDef::Kind::Unique;
            c.name = constraintName;
            c.columns << col.name;
            s.constraints.push_back(std::move(c));
        } else if (at().is("REFERENCES")) {
            ConstraintDef c;
            c.kind = ConstraintDef::Kind::ForeignKey;
            c.name = constraintName;
            c.columns << col.name;
            references(c);
            s.constraints.push_back(std::move(c));
        } else if (at().is("CHECK")) {
            ConstraintDef c;
            c.name = constraintName;
            check(c);
            s.constraints.push_back(std::move(c));
        } else {
            if (!constraintName.isEmpty())
                raiseOra(902, QStringLiteral("invalid datatype"));
            return;
        }
    }
}

void Parser::references(ConstraintDef& c)
{
    expectWord("REFERENCES", 905, "missing keyword");
    c.refTable = dottedName(903);
    if (accept("(")) {
        do
            c.refColumns << name();
        while (accept(","));
        expectClose();
    }
    if (accept("ON")) {
        expectWord("DELETE", 905, "missing keyword");
        expectWord("CASCADE", 905, "missing keyword");
        c.onDeleteCascade = true;
    }
}

void Parser::check(ConstraintDef& c)
{
    expectWord("CHECK", 905, "missing keyword");
    c.kind = ConstraintDef::Kind::Check;
    expectOpen();
    const int begin = at().begin;
    c.check = expression();
    c.checkText = sql_.mid(begin, tokens_[pos_ - 1].end - begin);
    expectClose();
}

QStringList Parser::columnList()
{
    QStringList columns;
    expectOpen();
    do
        columns << name();
    while (accept(","));
    expectClose();
    return columns;
}

ConstraintDef Parser::tableConstraint()
{
    ConstraintDef c;
    if (accept("CONSTRAINT"))
        c.name = name();
    if (accept("PRIMARY")) {
        expectWord("KEY", 905, "missing keyword");
        c.kind = ConstraintDef::Kind::PrimaryKey;
        c.columns = columnList();
    } else if (accept("UNIQUE")) {
        c.kind = ConstraintDef::Kind::Unique;
        c.columns = columnList();
    } else if (accept("FOREIGN")) {
        expectWord("KEY", 905, "missing keyword");
        c.kind = ConstraintDef::Kind::ForeignKey;
        c.columns = columnList();
        references(c);
    } else if (at().is("CHECK")) {
        check(c);
    } else {
        raiseOra(902, QStringLiteral("invalid datatype"));
    }
    return c;
}

}  // namespace platform::oradb::detail
