// The translator's public entry: one working state per statement, and the statement kinds dispatched.

#include "translator.h"

#include "translatorimpl.h"

#include "oraerror.h"

namespace platform::oradb {

using namespace ast;

void detail::binaryOperands(const Expr& e, const QString& op, std::vector<const Expr*>& out)
{
    forEachExpr(e, [&](const Expr& x) {
        if (x.kind == Expr::Kind::Binary && x.op == op)
            return true;
        out.push_back(&x);
        return false;
    });
}

Translator::Impl::Nested::Nested(Impl& impl) : depth_(impl.depth_)
{
    if (depth_ >= detail::maxTranslationDepth)
        throw tooDeep();
    ++depth_;
}

Translator::Translator(const Catalog& catalog, const RoutineRegistry* routines, QString schema)
    : catalog_(catalog), routines_(routines), schema_(std::move(schema))
{
}

QString Translator::objectKey(const QStringList& names) const
{
    Impl impl(catalog_, routines_, schema_);
    return impl.objectKey(names);
}

Translation Translator::translateQuery(const ast::Query& query)
{
    Impl impl(catalog_, routines_, schema_);
    Translation t = impl.query(query, nullptr);
    t.kind = Translation::Kind::Query;
    t.paramCount = impl.result.paramCount;
    t.dateParams = impl.result.dateParams;
    return t;
}

QString Translator::translateCheck(const CatalogTable& table, const ast::Expr& condition)
{
    Impl impl(catalog_, routines_, schema_);
    return impl.check(table, condition);
}

Translation Translator::translate(const std::shared_ptr<const ast::Statement>& statement, bool numbersAtTextParams)
{
    const Statement& s = *statement;
    Impl impl(catalog_, routines_, schema_, numbersAtTextParams);
    Translation t;
    switch (s.kind) {
    case Statement::Kind::Select:
        t = impl.query(*s.query, nullptr);
        t.kind = Translation::Kind::Query;
        break;
    case Statement::Kind::Insert:
        t = impl.insert(s);
        break;
    case Statement::Kind::Update:
        t = impl.update(s);
        break;
    case Statement::Kind::Delete:
        t = impl.remove(s);
        break;
    case Statement::Kind::Block:
        t.kind = Translation::Kind::Block;
        impl.addSteps(s, t.steps);
        break;
    case Statement::Kind::SetRole:
        t.kind = Translation::Kind::SetRole;
        break;
    case Statement::Kind::Commit:
        t.kind = Translation::Kind::Commit;
        break;
    case Statement::Kind::Rollback:
        t.kind = Translation::Kind::Rollback;
        break;
    default:
        t.kind = Translation::Kind::Ddl;
        break;
    }
    t.statement = statement;
    t.paramCount = std::max(t.paramCount, impl.result.paramCount);
    if (impl.result.dateParams.size() > t.dateParams.size())
        t.dateParams = impl.result.dateParams;
    if (impl.result.textParams.size() > t.textParams.size())
        t.textParams = impl.result.textParams;
    return t;
}

}  // namespace platform::oradb
