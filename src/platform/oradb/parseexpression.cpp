// Parsing of expressions by precedence: logic, predicates and arithmetic.

#include "parserimpl.h"

namespace platform::oradb::detail {

using namespace ast;

ExprPtr Parser::makeBinary(const QString& op, ExprPtr a, ExprPtr b)
{
    auto e = std::make_unique<Expr>();
    e->kind = Expr::Kind::Binary;
    e->op = op;
    e->begin = a->begin;
    e->end = b->end;
    e->args.push_back(std::move(a));
    e->args.push_back(std::move(b));
    return e;
}

ExprPtr Parser::orExpr()
{
    ExprPtr e = andExpr();
    while (accept("OR"))
        e = makeBinary(QStringLiteral("OR"), std::move(e), andExpr());
    return e;
}

ExprPtr Parser::andExpr()
{
    ExprPtr e = notExpr();
    while (accept("AND"))
        e = makeBinary(QStringLiteral("AND"), std::move(e), notExpr());
    return e;
}

ExprPtr Parser::notExpr()
{
    const Nested nested(depth_);
    if (at().is("NOT")) {
        const int begin = next().begin;
        auto e = std::make_unique<Expr>();
        e->kind = Expr::Kind::Unary;
        e->op = QStringLiteral("NOT");
        e->args.push_back(notExpr());
        e->begin = begin;
        e->end = e->args[0]->end;
        return e;
    }
    return predicate();
}

ExprPtr Parser::predicate()
{
    if (at().is("EXISTS")) {
        const int begin = next().begin;
        expectOpen();
        auto e = std::make_unique<Expr>();
        e->kind = Expr::Kind::Exists;
        e->query = query();
        expectClose();
        e->begin = begin;
        e->end = tokens_[pos_ - 1].end;
        return e;
    }
    ExprPtr left = concatExpr();
    for (;;) {
        static const char* const comparisons[] = {"=", "<>", "!=", "^=", "<", "<=", ">", ">="};
        bool matched = false;
        for (const char* op : comparisons) {
            if (at().is(op)) {
                next();
                QString o = QString::fromLatin1(op);
                if (o == QLatin1String("!=") || o == QLatin1String("^="))
                    o = QStringLiteral("<>");
                if (at().is("ANY") || at().is("SOME") || at().is("ALL"))
                    raiseOra(900, QStringLiteral("invalid SQL statement"));
                left = makeBinary(o, std::move(left), concatExpr());
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        const int save = pos_;
        const bool negated = accept("NOT");
        if (accept("IS")) {
            if (negated)
                raiseOra(908, QStringLiteral("missing NULL keyword"));
            auto e = std::make_unique<Expr>();
            e->kind = Expr::Kind::IsNull;
            e->negated = accept("NOT");
            expectWord("NULL", 908, "missing NULL keyword");
            e->begin = left->begin;
            e->end = tokens_[pos_ - 1].end;
            e->args.push_back(std::move(left));
            left = std::move(e);
            continue;
        }
        if (accept("LIKE")) {
            auto e = std::make_unique<Expr>();
            e->kind = Expr::Kind::Like;
            e->negated = negated;
            e->begin = left->begin;
            e->args.push_back(std::move(left));
            e->args.push_back(concatExpr());
            if (accept("ESCAPE"))
                e->args.push_back(concatExpr());
            e->end = e->args.back()->end;
            left = std::move(e);
            continue;
        }
        if (accept("BETWEEN")) {
            auto e = std::make_unique<Expr>();
            e->kind = Expr::Kind::Between;
            e->negated = negated;
            e->begin = left->begin;
            e->args.push_back(std::move(left));
            e->args.push_back(concatExpr());
            expectWord("AND", 905, "missing keyword");
            e->args.push_back(concatExpr());
            e->end = e->args.back()->end;
            left = std::move(e);
            continue;
        }
        if (accept("IN")) {
            expectOpen();
            auto e = std::make_unique<Expr>();
            e->negated = negated;
            e->begin = left->begin;
            e->args.push_back(std::move(left));
            if (at().is("SELECT")) {
                e->kind = Expr::Kind::InQuery;
                e->query = query();
            } else {
                e->kind = Expr::Kind::InList;
                do
                    e->args.push_back(expression());
                while (accept(","));
                if (e->args.size() > 1001)
                    raiseOra(1795, QStringLiteral("maximum number of expressions in a list is 1000"));
            }
            expectClose();
            e->end = tokens_[pos_ - 1].end;
            left = std::move(e);
            continue;
        }
        pos_ = save;
        break;
    }
    return left;
}

// Oracle gives ||, binary + and binary - one precedence, left to right.
ExprPtr Parser::concatExpr()
{
    ExprPtr e = multiplicative();
    for (;;) {
        if (at().is("+") || at().is("-") || at().is("||")) {
            const QString op = next().text;
            e = makeBinary(op, std::move(e), multiplicative());
        } else {
            return e;
        }
    }
}

ExprPtr Parser::multiplicative()
{
    ExprPtr e = unary();
    for (;;) {
        if (at().is("*") || at().is("/")) {
            const QString op = next().text;
            e = makeBinary(op, std::move(e), unary());
        } else {
            return e;
        }
    }
}

ExprPtr Parser::unary()
{
    const Nested nested(depth_);
    if (at().is("-") || at().is("+")) {
        const Token& t = next();
        auto e = std::make_unique<Expr>();
        e->kind = Expr::Kind::Unary;
        e->op = t.text;
        e->begin = t.begin;
        e->args.push_back(unary());
        e->end = e->args[0]->end;
        return e;
    }
    return primary();
}

}  // namespace platform::oradb::detail
