#pragma once

#include "datasetstate.h"
#include "driver.h"
#include "parameterparser.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace platform::db {

// The insert, modify and delete statements that write a query's changes.
// A parameter named after a field takes the field's new value, OLD_<field>
// the value as fetched. A statement that is empty or only a comment writes
// nothing.
class UpdateSql {
public:
    const QStringList& sql(UpdateKind kind) const { return sql_[index(kind)]; }
    void setSql(UpdateKind kind, const QStringList& lines)
    {
        sql_[index(kind)] = lines;
        parsed_[index(kind)].reset();
    }

    const QStringList& modifySql() const { return sql(UpdateKind::Modify); }
    const QStringList& insertSql() const { return sql(UpdateKind::Insert); }
    const QStringList& deleteSql() const { return sql(UpdateKind::Delete); }
    void setModifySql(const QStringList& lines) { setSql(UpdateKind::Modify, lines); }
    void setInsertSql(const QStringList& lines) { setSql(UpdateKind::Insert, lines); }
    void setDeleteSql(const QStringList& lines) { setSql(UpdateKind::Delete, lines); }

    // The statement for `kind` with each parameter's value from `valueOf`
    // (which throws for a name it does not know); nothing when there is
    // nothing to run.
    std::optional<SqlStatement> statement(UpdateKind kind,
                                          const std::function<QVariant(const QString& name)>& valueOf) const;

private:
    static std::size_t index(UpdateKind kind) { return static_cast<std::size_t>(kind); }

    // Parsed once per text: a save of a wide record must not parse it again.
    struct Parsed {
        ParsedSql sql;
        std::vector<int> nameOfOccurrence;  // index into sql.names
    };
    const Parsed& parsed(UpdateKind kind) const;

    QStringList sql_[3];
    mutable std::optional<Parsed> parsed_[3];
};

}  // namespace platform::db
