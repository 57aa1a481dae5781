// Parsing of queries: SELECT cores, set operators, ORDER BY, FROM items and joins.

#include "parserimpl.h"

namespace platform::oradb::detail {

using namespace ast;

std::shared_ptr<Query> Parser::query()
{
    if (at().is("WITH"))
        raiseOra(900, QStringLiteral("invalid SQL statement"));
    const Nested nested(depth_);
    auto q = std::make_shared<Query>();
    q->cores.push_back(selectCore());
    for (;;) {
        QString op;
        if (accept("UNION"))
            op = accept("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
        else if (accept("MINUS"))
            op = QStringLiteral("MINUS");
        else if (accept("INTERSECT"))
            op = QStringLiteral("INTERSECT");
        else
            break;
        q->setOps.push_back(op);
        q->cores.push_back(selectCore());
    }
    if (accept("ORDER")) {
        expectWord("BY", 924, "missing BY keyword");
        do {
            OrderItem item;
            item.expr = expression();
            if (accept("DESC"))
                item.desc = true;
            else
                accept("ASC");
            if (accept("NULLS")) {
                if (accept("FIRST"))
                    item.nulls = 1;
                else if (accept("LAST"))
                    item.nulls = 2;
                else
                    raiseOra(933, QStringLiteral("SQL command not properly ended"));
            }
            q->orderBy.push_back(std::move(item));
        } while (accept(","));
    }
    if (at().is("FOR") || at().is("CONNECT") || at().is("START"))
        raiseOra(900, QStringLiteral("invalid SQL statement"));
    return q;
}

SelectCore Parser::selectCore()
{
    const Nested nested(depth_);
    if (accept("(")) {
        // A parenthesised query as a member of a compound: only a plain one.
        SelectCore core = selectCore();
        expectClose();
        return core;
    }
    expectWord("SELECT", 928, "missing SELECT keyword");
    SelectCore core;
    if (accept("DISTINCT") || accept("UNIQUE"))
        core.distinct = true;
    else
        accept("ALL");
    do
        core.items.push_back(selectItem());
    while (accept(","));
    if (!accept("FROM"))
        raiseOra(923, QStringLiteral("FROM keyword not found where expected"));
    do
        core.from.push_back(tableRef());
    while (accept(","));
    if (accept("WHERE"))
        core.where = expression();
    if (accept("GROUP")) {
        expectWord("BY", 924, "missing BY keyword");
        do
            core.groupBy.push_back(expression());
        while (accept(","));
    }
    if (accept("HAVING"))
        core.having = expression();
    return core;
}

SelectItem Parser::selectItem()
{
    SelectItem item;
    if (at().is("*")) {
        next();
        return item;
    }
    // t.* and s.t.*
    int ahead = 0;
    while ((at(ahead).kind == TokenKind::Word || at(ahead).kind == TokenKind::QuotedName) && at(ahead + 1).is("."))
        ahead += 2;
    if (ahead > 0 && at(ahead).is("*")) {
        for (int i = 0; i < ahead; i += 2) {
            item.starOwner << next().text;
            next();
        }
        next();
        return item;
    }
    const int begin = at().begin;
    item.expr = expression();
    item.display = displayText(begin, tokens_[pos_ - 1].end);
    if (accept("AS")) {
        item.alias = name();
    } else if (atName()) {
        item.alias = next().text;
    }
    return item;
}

// Oracle names an unaliased expression column by its text: upper case
// outside quotes, blanks dropped.
QString Parser::displayText(int begin, int end) const
{
    QString out;
    out.reserve(end - begin);
    bool inString = false;
    bool inName = false;
    for (int i = begin; i < end; ++i) {
        const QChar c = sql_[i];
        if (c == QLatin1Char('\'') && !inName)
            inString = !inString;
        else if (c == QLatin1Char('"') && !inString) {
            inName = !inName;
            continue;
        }
        if (inString || inName)
            out += c;
        else if (c.unicode() >= u'a' && c.unicode() <= u'z')
            out += QChar(char16_t(c.unicode() - (u'a' - u'A')));
        else if (!c.isSpace())
            out += c.unicode() < 0x80 ? c : c.toUpper();
    }
    return out;
}

TableRef Parser::tableRef()
{
    TableRef ref = tablePrimary();
    for (;;) {
        bool left = false;
        if (accept("LEFT")) {
            accept("OUTER");
            left = true;
        } else if (at().is("RIGHT") || at().is("FULL") || at().is("CROSS") || at().is("NATURAL")) {
            raiseOra(900, QStringLiteral("invalid SQL statement"));
        } else {
            accept("INNER");
        }
        if (!accept("JOIN")) {
            if (left)
                raiseOra(905, QStringLiteral("missing keyword"));
            break;
        }
        TableRef::Join join;
        join.left = left;
        join.table = tablePrimary();
        expectWord("ON", 905, "missing keyword");
        join.on = expression();
        ref.joins.push_back(std::move(join));
    }
    return ref;
}

TableRef Parser::tablePrimary()
{
    TableRef ref;
    if (accept("(")) {
        ref.query = query();
        expectClose();
    } else {
        if (!atName())
            raiseOra(903, QStringLiteral("invalid table name"));
        ref.names = dottedName(903);
    }
    if (at().is("AS"))
        raiseOra(933, QStringLiteral("SQL command not properly ended"));  // Oracle has no AS before a table alias
    if (atName())
        ref.alias = next().text;
    return ref;
}

}  // namespace platform::oradb::detail
