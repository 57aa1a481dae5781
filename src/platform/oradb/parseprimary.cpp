// Parsing of the operands of expressions: literals, names, calls, CASE, TRIM, CAST and EXTRACT.

#include "parserimpl.h"

namespace platform::oradb::detail {

using namespace ast;

ExprPtr Parser::primary()
{
    const Token& t = at();
    auto e = std::make_unique<Expr>();
    e->begin = t.begin;
    switch (t.kind) {
    case TokenKind::Number:
        e->kind = Expr::Kind::Number;
        e->text = next().text;
        break;
    case TokenKind::String:
        e->kind = Expr::Kind::String;
        e->text = next().text;
        break;
    case TokenKind::Param:
        e->kind = Expr::Kind::Param;
        e->param = next().param;
        break;
    case TokenKind::Symbol:
        if (t.is("(")) {
            next();
            if (at().is("SELECT")) {
                e->kind = Expr::Kind::ScalarQuery;
                e->query = query();
                expectClose();
            } else {
                e = expression();
                expectClose();
                e->begin = t.begin;
            }
            break;
        }
        raiseOra(936, QStringLiteral("missing expression"));
    case TokenKind::QuotedName:
    case TokenKind::Word:
        if (t.kind == TokenKind::Word) {
            if (t.is("NULL")) {
                next();
                e->kind = Expr::Kind::Null;
                break;
            }
            if (t.is("CASE")) {
                caseExpr(*e);
                break;
            }
            if (t.is("DATE") && at(1).kind == TokenKind::String) {
                // DATE 'YYYY-MM-DD' literal
                next();
                auto lit = std::make_unique<Expr>();
                lit->kind = Expr::Kind::String;
                lit->text = next().text;
                auto fmt = std::make_unique<Expr>();
                fmt->kind = Expr::Kind::String;
                fmt->text = QStringLiteral("YYYY-MM-DD");
                e->kind = Expr::Kind::Call;
                e->names = QStringList{QStringLiteral("TO_DATE")};
                e->args.push_back(std::move(lit));
                e->args.push_back(std::move(fmt));
                break;
            }
            if (t.is("TRIM") && at(1).is("(")) {
                trimExpr(*e);
                break;
            }
            if (t.is("CAST") && at(1).is("(")) {
                castExpr(*e);
                break;
            }
            if (t.is("EXTRACT") && at(1).is("(")) {
                extractExpr(*e);
                break;
            }
            if (reservedWords().contains(t.text))
                raiseOra(936, QStringLiteral("missing expression"));
        }
        nameOrCall(*e);
        break;
    case TokenKind::End:
        raiseOra(936, QStringLiteral("missing expression"));
    }
    e->end = tokens_[pos_ - 1].end;
    return e;
}

void Parser::nameOrCall(Expr& e)
{
    e.names << next().text;
    while (at().is(".") && (at(1).kind == TokenKind::Word || at(1).kind == TokenKind::QuotedName)) {
        next();
        e.names << next().text;
    }
    if (e.names.size() > 3)
        raiseOra(904, QStringLiteral("\"%1\": invalid identifier").arg(e.names.join(QLatin1Char('.'))));
    if (at().is("(") && at(1).is("+") && at(2).is(")")) {
        pos_ += 3;
        e.kind = Expr::Kind::Name;
        e.outerMark = true;
        return;
    }
    if (!at().is("(")) {
        e.kind = Expr::Kind::Name;
        return;
    }
    next();
    e.kind = Expr::Kind::Call;
    if (at().is(")")) {
        next();
        return;
    }
    if (at().is("*")) {
        next();
        e.star = true;
        expectClose();
        return;
    }
    if (accept("DISTINCT"))
        e.distinct = true;
    else
        accept("ALL");
    do
        e.args.push_back(expression());
    while (accept(","));
    expectClose();
}

void Parser::caseExpr(Expr& e)
{
    next();
    e.kind = Expr::Kind::Case;
    if (!at().is("WHEN")) {
        e.hasOperand = true;
        e.args.push_back(expression());
    }
    if (!at().is("WHEN"))
        raiseOra(905, QStringLiteral("missing keyword"));
    while (accept("WHEN")) {
        e.args.push_back(expression());
        expectWord("THEN", 905, "missing keyword");
        e.args.push_back(expression());
    }
    if (accept("ELSE")) {
        e.hasElse = true;
        e.args.push_back(expression());
    }
    expectWord("END", 905, "missing keyword");
}

void Parser::trimExpr(Expr& e)
{
    next();
    next();
    e.kind = Expr::Kind::Trim;
    e.text = QStringLiteral("B");
    bool explicitMode = true;
    if (accept("LEADING"))
        e.text = QStringLiteral("L");
    else if (accept("TRAILING"))
        e.text = QStringLiteral("T");
    else if (!accept("BOTH"))
        explicitMode = false;
    if (explicitMode && accept("FROM")) {
        e.args.push_back(expression());
    } else {
        ExprPtr first = expression();
        if (accept("FROM")) {
            e.args.push_back(std::move(first));
            e.args.push_back(expression());
        } else {
            if (explicitMode)
                raiseOra(907, QStringLiteral("missing right parenthesis"));
            e.args.push_back(std::move(first));
        }
    }
    expectClose();
}

void Parser::castExpr(Expr& e)
{
    next();
    next();
    e.kind = Expr::Kind::Cast;
    e.args.push_back(expression());
    expectWord("AS", 905, "missing keyword");
    ColumnDef type;
    columnType(type);
    e.text = type.typeName;
    e.size = type.size;
    e.scale = type.scale;
    expectClose();
}

void Parser::extractExpr(Expr& e)
{
    next();
    next();
    e.kind = Expr::Kind::Extract;
    static const QSet<QString> fields = {
        QStringLiteral("YEAR"), QStringLiteral("MONTH"), QStringLiteral("DAY"), QStringLiteral("HOUR"),
        QStringLiteral("MINUTE"), QStringLiteral("SECOND"), QStringLiteral("TIMEZONE_HOUR"),
        QStringLiteral("TIMEZONE_MINUTE"), QStringLiteral("TIMEZONE_REGION"), QStringLiteral("TIMEZONE_ABBR"),
    };
    if (at().kind != TokenKind::Word || !fields.contains(at().text))
        raiseOra(907, QStringLiteral("missing right parenthesis"));
    e.text = next().text;
    expectWord("FROM", 923, "FROM keyword not found where expected");
    e.args.push_back(expression());
    expectClose();
}

}  // namespace platform::oradb::detail
