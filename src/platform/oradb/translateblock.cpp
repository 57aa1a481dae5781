// Translation of anonymous blocks into the steps the engine runs.

#include "translatorimpl.h"

#include "oraerror.h"

namespace platform::oradb {

using namespace ast;
using namespace detail;
using K = OraType::Kind;

// The steps of a block, nested blocks flattened: routine calls with their
// arguments as one SELECT, DML translated on its own, COMMIT and ROLLBACK.
void Translator::Impl::addSteps(const Statement& block, std::vector<BlockStep>& steps)
{
    const Nested nested(*this);
    for (const auto& step : block.body) {
        BlockStep b;
        switch (step->kind) {
        case Statement::Kind::Null:
            continue;
        case Statement::Kind::Block:
            addSteps(*step, steps);
            continue;
        case Statement::Kind::Commit:
            b.kind = BlockStep::Kind::Commit;
            break;
        case Statement::Kind::Rollback:
            b.kind = BlockStep::Kind::Rollback;
            break;
        case Statement::Kind::Call: {
            const Routine* r = findRoutine(step->names);
            if (!r || r->function)
                raiseOra(6550, QStringLiteral("line 1, column %1:\nPLS-00%2: %3")
                                   .arg(step->begin + 1)
                                   .arg(r ? 221 : 201)
                                   .arg(r ? QStringLiteral("'%1' is not a procedure or is undefined").arg(step->names.last())
                                          : QStringLiteral("identifier '%1' must be declared").arg(step->names.join(QLatin1Char('.')))));
            b.kind = BlockStep::Kind::Call;
            b.routine = r->name;
            if (!step->values.empty()) {
                Scope none;
                QStringList args;
                for (const auto& v : step->values) {
                    const TExpr a = expr(*v, none);
                    if (a.type.is(K::Boolean))
                        raiseOra(6550, QStringLiteral("line 1, column %1:\nPLS-00306: wrong number or types of arguments").arg(v->begin + 1));
                    args << (a.type.is(K::Rowid) ? asText(a).sql : a.sql);
                    b.argumentTypes.push_back(a.type);
                }
                b.argumentsSql = QStringLiteral("SELECT ") + args.join(QStringLiteral(", "));
            }
            break;
        }
        default: {
            Impl inner(catalog_, routines_, schema_, numbersAtTextParams_);
            Translation dml = step->kind == Statement::Kind::Insert   ? inner.insert(*step)
                              : step->kind == Statement::Kind::Update ? inner.update(*step)
                                                                      : inner.remove(*step);
            result.paramCount = std::max(result.paramCount, dml.paramCount);
            for (int i = 0; i < dml.dateParams.size(); ++i)
                if (dml.dateParams[i])
                    markDateParam(i);
            for (int i = 0; i < dml.textParams.size(); ++i)
                if (dml.textParams[i])
                    markTextParam(i);
            b.kind = BlockStep::Kind::Sql;
            b.sql = std::make_shared<Translation>(std::move(dml));
            break;
        }
        }
        steps.push_back(std::move(b));
    }
}

}  // namespace platform::oradb
