#include "updatesql.h"

namespace platform::db {

const UpdateSql::Parsed& UpdateSql::parsed(UpdateKind kind) const
{
    std::optional<Parsed>& slot = parsed_[index(kind)];
    if (!slot) {
        Parsed p{parseSql(sql(kind).join(QLatin1Char('\n'))), {}};
        p.nameOfOccurrence.reserve(static_cast<std::size_t>(p.sql.occurrences.size()));
        for (const QString& name : p.sql.occurrences) {
            int n = 0;
            while (p.sql.names[n].compare(name, Qt::CaseInsensitive) != 0)
                ++n;
            p.nameOfOccurrence.push_back(n);
        }
        slot = std::move(p);
    }
    return *slot;
}

std::optional<SqlStatement> UpdateSql::statement(UpdateKind kind,
                                                 const std::function<QVariant(const QString&)>& valueOf) const
{
    const Parsed& p = parsed(kind);
    if (p.sql.isEmpty)
        return std::nullopt;
    // A name used twice is one parameter: look it up once.
    std::vector<QVariant> values;
    values.reserve(static_cast<std::size_t>(p.sql.names.size()));
    for (const QString& name : p.sql.names)
        values.push_back(valueOf(name));
    SqlStatement result{p.sql.text, {}};
    result.values.reserve(static_cast<qsizetype>(p.nameOfOccurrence.size()));
    for (int n : p.nameOfOccurrence)
        result.values.push_back(values[static_cast<std::size_t>(n)]);
    return result;
}

}  // namespace platform::db
