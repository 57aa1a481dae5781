// Parsing of INSERT, UPDATE and DELETE.

#include "parserimpl.h"

namespace platform::oradb::detail {

using namespace ast;

void Parser::insert(Statement& s)
{
    next();
    expectWord("INTO", 925, "missing INTO keyword");
    s.kind = Statement::Kind::Insert;
    s.names = dottedName(903);
    if (atName() && !at().is("VALUES"))
        s.alias = next().text;
    if (accept("(")) {
        do
            s.columns << name();
        while (accept(","));
        expectClose();
    }
    if (accept("VALUES")) {
        expectOpen();
        do
            s.values.push_back(expression());
        while (accept(","));
        expectClose();
    } else if (at().is("SELECT") || at().is("(")) {
        s.query = query();
    } else {
        raiseOra(926, QStringLiteral("missing VALUES keyword"));
    }
}

void Parser::update(Statement& s)
{
    next();
    s.kind = Statement::Kind::Update;
    s.names = dottedName(903);
    if (atName())
        s.alias = next().text;
    expectWord("SET", 971, "missing SET keyword");
    do {
        if (at().is("("))
            raiseOra(900, QStringLiteral("invalid SQL statement"));
        QStringList target = dottedName();
        if (target.size() > 1 && !s.alias.isEmpty() && target.size() == 2 && target[0] == s.alias)
            target.removeFirst();
        if (target.size() != 1)
            raiseOra(904, QStringLiteral("\"%1\": invalid identifier").arg(target.join(QLatin1Char('.'))));
        s.columns << target[0];
        expectWord("=", 927, "missing equal sign");
        s.values.push_back(expression());
    } while (accept(","));
    if (accept("WHERE"))
        s.where = expression();
}

void Parser::remove(Statement& s)
{
    next();
    accept("FROM");
    s.kind = Statement::Kind::Delete;
    s.names = dottedName(903);
    if (atName())
        s.alias = next().text;
    if (accept("WHERE"))
        s.where = expression();
}

}  // namespace platform::oradb::detail
