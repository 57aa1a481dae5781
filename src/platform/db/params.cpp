#include "params.h"

#include "databaseerror.h"

namespace platform::db {

Param* Params::findParam(const QString& name)
{
    for (Param& p : items_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const Param* Params::findParam(const QString& name) const
{
    return const_cast<Params*>(this)->findParam(name);
}

Param& Params::paramByName(const QString& name)
{
    if (Param* p = findParam(name))
        return *p;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

const Param& Params::paramByName(const QString& name) const
{
    return const_cast<Params*>(this)->paramByName(name);
}

void Params::rebuild(const QStringList& names)
{
    std::vector<Param> next;
    next.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names) {
        if (const Param* old = findParam(name)) {
            Param kept = *old;
            next.push_back(kept);
        } else {
            next.emplace_back(name);
        }
    }
    items_ = std::move(next);
}

QVector<QVariant> Params::valuesFor(const QStringList& occurrences) const
{
    QVector<QVariant> values;
    values.reserve(occurrences.size());
    for (const QString& name : occurrences) {
        const Param& p = paramByName(name);
        if (!p.isBound())
            throw DatabaseError(QStringLiteral("No value for parameter '%1'").arg(p.name()));
        values.push_back(p.value());
    }
    return values;
}

}  // namespace platform::db
