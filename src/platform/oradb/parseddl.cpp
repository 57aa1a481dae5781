// Parsing of CREATE (dispatch, views, indexes, sequences) and DROP.

#include "parserimpl.h"

namespace platform::oradb::detail {

using namespace ast;

void Parser::create(Statement& s)
{
    next();
    if (accept("OR")) {
        expectWord("REPLACE", 922, "missing or invalid option");
        s.orReplace = true;
    }
    if (accept("GLOBAL")) {
        expectWord("TEMPORARY", 905, "missing keyword");
        s.temporary = true;
        if (!at().is("TABLE"))
            raiseOra(905, QStringLiteral("missing keyword"));
    }
    if (accept("TABLE")) {
        createTable(s);
    } else if (accept("VIEW") || (accept("FORCE") && accept("VIEW"))) {
        s.kind = Statement::Kind::CreateView;
        s.names = dottedName(903);
        if (accept("(")) {
            do
                s.columns << name();
            while (accept(","));
            expectClose();
        }
        expectWord("AS", 905, "missing keyword");
        s.query = query();
    } else if (accept("SEQUENCE")) {
        createSequence(s);
    } else if (at().is("UNIQUE") || at().is("INDEX")) {
        s.unique = accept("UNIQUE");
        expectWord("INDEX", 901, "invalid CREATE command");
        s.kind = Statement::Kind::CreateIndex;
        s.names = dottedName(903);
        expectWord("ON", 969, "missing ON keyword");
        s.indexTable = dottedName(903);
        expectOpen();
        do {
            s.columns << name();
            accept("ASC");
            if (at().is("DESC"))
                raiseOra(900, QStringLiteral("invalid SQL statement"));
        } while (accept(","));
        expectClose();
    } else {
        raiseOra(901, QStringLiteral("invalid CREATE command"));
    }
    if (s.orReplace && s.kind != Statement::Kind::CreateView)
        raiseOra(922, QStringLiteral("missing or invalid option"));
}

void Parser::createSequence(Statement& s)
{
    s.kind = Statement::Kind::CreateSequence;
    s.names = dottedName(903);
    for (;;) {
        if (accept("START")) {
            expectWord("WITH", 905, "missing keyword");
            s.startWith = signedNumber();
            s.hasStart = true;
        } else if (accept("INCREMENT")) {
            expectWord("BY", 905, "missing keyword");
            s.incrementBy = signedNumber();
            if (s.incrementBy == 0)
                raiseOra(4002, QStringLiteral("INCREMENT must be a non-zero integer"));
        } else if (accept("MINVALUE")) {
            s.minValue = signedNumber();
            s.hasMin = true;
        } else if (accept("MAXVALUE")) {
            s.maxValue = signedNumber();
            s.hasMax = true;
        } else if (accept("CACHE")) {
            number();
        } else if (accept("CYCLE")) {
            s.cycle = true;
        } else if (accept("NOMINVALUE") || accept("NOMAXVALUE") || accept("NOCACHE") || accept("NOCYCLE") ||
                   accept("ORDER") || accept("NOORDER")) {
        } else {
            break;
        }
    }
    if (s.incrementBy < 0) {
        if (!s.hasMax)
            s.maxValue = -1;
        if (!s.hasMin)
            s.minValue = -1e26;
    }
    if (!s.hasStart)
        s.startWith = s.incrementBy > 0 ? s.minValue : s.maxValue;
    if (s.minValue > s.maxValue)
        raiseOra(4004, QStringLiteral("MINVALUE must be less than MAXVALUE"));
    if (s.startWith < s.minValue)
        raiseOra(4006, QStringLiteral("START WITH cannot be less than MINVALUE"));
    if (s.startWith > s.maxValue)
        raiseOra(4008, QStringLiteral("START WITH cannot be more than MAXVALUE"));
}

void Parser::drop(Statement& s)
{
    next();
    s.kind = Statement::Kind::Drop;
    if (at().is("TABLE") || at().is("VIEW") || at().is("SEQUENCE") || at().is("INDEX"))
        s.objectKind = next().text;
    else
        raiseOra(950, QStringLiteral("invalid DROP option"));
    s.names = dottedName(903);
    if (s.objectKind == QLatin1String("TABLE") && accept("CASCADE")) {
        expectWord("CONSTRAINTS", 905, "missing keyword");
        s.cascadeConstraints = true;
    }
    if (s.objectKind == QLatin1String("TABLE"))
        accept("PURGE");
}

}  // namespace platform::oradb::detail
