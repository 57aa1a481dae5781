#include "routines.h"

#include <QCryptographicHash>

#include <algorithm>

namespace platform::oradb {

void RoutineRegistry::addFunction(const QString& name, OraType returnType, NativeFunction function)
{
    auto r = std::make_shared<Routine>();
    r->name = name.toUpper();
    r->function = true;
    r->returnType = returnType;
    r->call = std::move(function);
    routines_.insert(r->name, r);
    ++revision_;
}

void RoutineRegistry::addProcedure(const QString& name, NativeProcedure procedure)
{
    auto r = std::make_shared<Routine>();
    r->name = name.toUpper();
    r->run = std::move(procedure);
    routines_.insert(r->name, r);
    ++revision_;
}

QByteArray RoutineRegistry::fingerprint() const
{
    QStringList names = routines_.keys();
    std::sort(names.begin(), names.end());
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& name : names) {
        const Routine& r = *routines_.value(name);
        const OraType& t = r.returnType;
        hash.addData(QStringLiteral("%1|%2|%3|%4|%5|%6|%7\n")
                         .arg(name)
                         .arg(r.function ? 1 : 0)
                         .arg(static_cast<int>(t.kind))
                         .arg(t.size)
                         .arg(t.precision)
                         .arg(t.scale)
                         .arg(t.fixedChar ? 1 : 0)
                         .toUtf8());
    }
    return hash.result();
}

const Routine* RoutineRegistry::find(const QString& qualifiedName) const
{
    const auto it = routines_.constFind(qualifiedName);
    return it == routines_.constEnd() ? nullptr : it->get();
}

}  // namespace platform::oradb
