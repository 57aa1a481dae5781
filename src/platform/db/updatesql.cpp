#include "updatesql.h"

#include "parameterparser.h"

#include <QHash>

namespace platform::db {

std::optional<SqlStatement> UpdateSql::statement(UpdateKind kind,
                                                 const std::function<QVariant(const QString&)>& valueOf) const
{
    const ParsedSql parsed = parseSql(sql(kind).join(QLatin1Char('\n')));
    if (parsed.isEmpty)
        return std::nullopt;
    SqlStatement result{parsed.text, {}};
    result.values.reserve(parsed.occurrences.size());
    // A name used twice is one parameter: look it up once.
    QHash<QString, QVariant> resolved;
    for (const QString& name : parsed.occurrences) {
        const QString key = name.toUpper();
        auto it = resolved.find(key);
        if (it == resolved.end())
            it = resolved.insert(key, valueOf(name));
        result.values.push_back(*it);
    }
    return result;
}

}  // namespace platform::db
