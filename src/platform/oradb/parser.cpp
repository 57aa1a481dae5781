// The parser's entry points, its token helpers and the dispatch of top-level statements.

#include "parser.h"

#include "parserimpl.h"

namespace platform::oradb {

namespace detail {

using namespace ast;

// Words that end an expression or a FROM item, so they are never taken as an alias.
const QSet<QString>& reservedWords()
{
    static const QSet<QString> words = {
        QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("ORDER"),
        QStringLiteral("HAVING"), QStringLiteral("UNION"), QStringLiteral("MINUS"), QStringLiteral("INTERSECT"),
        QStringLiteral("ON"), QStringLiteral("JOIN"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
        QStringLiteral("INNER"), QStringLiteral("FULL"), QStringLiteral("CROSS"), QStringLiteral("AND"),
        QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("CONNECT"), QStringLiteral("START"),
        QStringLiteral("SELECT"), QStringLiteral("INTO"), QStringLiteral("VALUES"), QStringLiteral("SET"),
        QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("END"),
        QStringLiteral("AS"), QStringLiteral("IS"), QStringLiteral("IN"), QStringLiteral("LIKE"),
        QStringLiteral("BETWEEN"), QStringLiteral("ESCAPE"), QStringLiteral("NULLS"), QStringLiteral("ASC"),
        QStringLiteral("DESC"), QStringLiteral("BY"), QStringLiteral("FOR"), QStringLiteral("WITH"),
        QStringLiteral("DISTINCT"), QStringLiteral("NULL"), QStringLiteral("OUTER"), QStringLiteral("USING"),
        QStringLiteral("EXISTS"), QStringLiteral("CASE"), QStringLiteral("PRIOR"), QStringLiteral("ALL"),
    };
    return words;
}

StatementPtr Parser::statement()
{
    StatementPtr s = topStatement();
    if (at().is(";") && s->kind == Statement::Kind::Block)
        next();
    if (at().is(";"))
        raiseOra(911, QStringLiteral("invalid character"));
    if (at().kind != TokenKind::End)
        raiseOra(933, QStringLiteral("SQL command not properly ended"));
    return s;
}

ExprPtr Parser::wholeExpression()
{
    ExprPtr e = expression();
    if (at().kind != TokenKind::End)
        raiseOra(933, QStringLiteral("SQL command not properly ended"));
    return e;
}

QString Parser::name(int code)
{
    if (at().kind == TokenKind::QuotedName || at().kind == TokenKind::Word)
        return next().text;
    if (code == 904)
        raiseOra(904, QStringLiteral("\"%1\": invalid identifier").arg(at().text));
    raiseOra(code, code == 903 ? QStringLiteral("invalid table name") : QStringLiteral("missing expression"));
}

QStringList Parser::dottedName(int code)
{
    QStringList parts{name(code)};
    while (at().is(".") && (at(1).kind == TokenKind::Word || at(1).kind == TokenKind::QuotedName)) {
        next();
        parts << next().text;
    }
    return parts;
}

int Parser::number()
{
    if (at().kind != TokenKind::Number)
        raiseOra(2017, QStringLiteral("integer value required"));
    return next().text.toInt();
}

double Parser::signedNumber()
{
    bool negative = false;
    if (accept("-"))
        negative = true;
    if (at().kind != TokenKind::Number)
        raiseOra(2017, QStringLiteral("integer value required"));
    const double v = next().text.toDouble();
    return negative ? -v : v;
}

StatementPtr Parser::topStatement()
{
    const Token& t = at();
    auto s = std::make_unique<Statement>();
    s->begin = t.begin;
    if (t.is("SELECT") || t.is("(") || t.is("WITH")) {
        s->kind = Statement::Kind::Select;
        s->query = query();
    } else if (t.is("INSERT")) {
        insert(*s);
    } else if (t.is("UPDATE")) {
        update(*s);
    } else if (t.is("DELETE")) {
        remove(*s);
    } else if (t.is("CREATE")) {
        create(*s);
    } else if (t.is("DROP")) {
        drop(*s);
    } else if (t.is("BEGIN")) {
        block(*s);
    } else if (t.is("SET") && at(1).is("ROLE")) {
        setRole(*s);
    } else if (t.is("COMMIT")) {
        next();
        accept("WORK");
        s->kind = Statement::Kind::Commit;
    } else if (t.is("ROLLBACK")) {
        next();
        accept("WORK");
        s->kind = Statement::Kind::Rollback;
    } else {
        raiseOra(900, QStringLiteral("invalid SQL statement"));
    }
    s->end = at().begin;
    return s;
}

void Parser::setRole(Statement& s)
{
    next();
    next();
    s.kind = Statement::Kind::SetRole;
    s.role = name();
    if (accept("IDENTIFIED")) {
        expectWord("BY", 924, "missing BY keyword");
        if (at().kind != TokenKind::Word && at().kind != TokenKind::QuotedName)
            raiseOra(988, QStringLiteral("missing or invalid password(s)"));
        // The password keeps its case: Oracle 11g passwords are case sensitive.
        const Token& t = next();
        s.password = t.kind == TokenKind::QuotedName ? t.text : sql_.mid(t.begin, t.end - t.begin);
    }
}

}  // namespace detail

ast::StatementPtr parseStatement(const QString& sql)
{
    detail::Parser parser(sql);
    return parser.statement();
}

ast::ExprPtr parseExpression(const QString& sql)
{
    detail::Parser parser(sql);
    return parser.wholeExpression();
}

}  // namespace platform::oradb
