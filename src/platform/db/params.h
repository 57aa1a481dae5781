#pragma once

#include "param.h"
#include "parameterparser.h"

#include <QStringList>

#include <vector>

namespace platform::db {

// The parameter list of a statement, one entry per distinct name, found
// without regard to case. References stay valid until the list is rebuilt.
class Params {
public:
    int count() const { return static_cast<int>(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    Param& operator[](int index) { return items_.at(static_cast<std::size_t>(index)); }
    const Param& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }

    Param* findParam(const QString& name);
    const Param* findParam(const QString& name) const;
    // Throws DatabaseError "Parameter 'NAME' not found".
    Param& paramByName(const QString& name);
    const Param& paramByName(const QString& name) const;

    // Rebuilds the list for `names`; a name that was already there keeps its
    // type and value.
    void rebuild(const QStringList& names);

    // One value per occurrence, for the driver. Throws for an unbound name.
    QVector<QVariant> valuesFor(const QStringList& occurrences) const;

private:
    std::vector<Param> items_;
};

}  // namespace platform::db
