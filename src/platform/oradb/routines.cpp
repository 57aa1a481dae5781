#include "routines.h"

namespace platform::oradb {

void RoutineRegistry::addFunction(const QString& name, OraType returnType, NativeFunction function)
{
    auto r = std::make_shared<Routine>();
    r->name = name.toUpper();
    r->function = true;
    r->returnType = returnType;
    r->call = std::move(function);
    routines_.insert(r->name, r);
}

void RoutineRegistry::addProcedure(const QString& name, NativeProcedure procedure)
{
    auto r = std::make_shared<Routine>();
    r->name = name.toUpper();
    r->run = std::move(procedure);
    routines_.insert(r->name, r);
}

const Routine* RoutineRegistry::find(const QString& qualifiedName) const
{
    const auto it = routines_.constFind(qualifiedName);
    return it == routines_.constEnd() ? nullptr : it->get();
}

}  // namespace platform::oradb
