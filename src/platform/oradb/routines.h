#pragma once

#include "oratype.h"
#include "session.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace platform::db {
class Connection;
}

namespace platform::oradb {

// What a native routine sees of the session that calls it.
class RoutineContext {
public:
    virtual ~RoutineContext() = default;
    // The calling connection, to run SQL in the caller's session and transaction.
    virtual db::Connection& connection() = 0;
    virtual SessionSettings& session() = 0;

    // Per-connection state of one kind, created on first use and kept until
    // the connection closes (Oracle's package variables).
    template <class T>
    T& state()
    {
        auto& slot = states()[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *std::static_pointer_cast<T>(slot);
    }

protected:
    virtual std::unordered_map<std::type_index, std::shared_ptr<void>>& states() = 0;
};

using NativeFunction = std::function<QVariant(RoutineContext&, const QVariantList& args)>;
using NativeProcedure = std::function<void(RoutineContext&, const QVariantList& args)>;
// Decides SET ROLE role IDENTIFIED BY password; false refuses it.
using RoleChecker = std::function<bool(RoutineContext&, const QString& role, const QString& password)>;

struct Routine {
    QString name;  // fully qualified, upper case: "KORVA.PKG_KORVA.GET_EMPRESA"
    bool function = false;
    OraType returnType;
    NativeFunction call;
    NativeProcedure run;
};

// The native routines of one engine database: packages' functions and
// procedures written in C++, found by their qualified names. A routine raises
// errors with raiseApplicationError (ORA-20xxx) or any DatabaseError.
class RoutineRegistry {
public:
    // Names are "SCHEMA.FUNCTION" or "SCHEMA.PACKAGE.FUNCTION", any case.
    void addFunction(const QString& name, OraType returnType, NativeFunction function);
    void addProcedure(const QString& name, NativeProcedure procedure);
    void setRoleChecker(RoleChecker checker) { roleChecker_ = std::move(checker); }

    const Routine* find(const QString& qualifiedName) const;
    const RoleChecker& roleChecker() const { return roleChecker_; }

    // What statements translated against this registry depend on: every
    // routine's name, kind and return type, the same in any process that
    // registers the same routines.
    QByteArray fingerprint() const;
    // Counts the changes, so that a fingerprint taken before one is known stale.
    int revision() const { return revision_; }

private:
    QHash<QString, std::shared_ptr<Routine>> routines_;
    int revision_ = 0;
    RoleChecker roleChecker_;
};

}  // namespace platform::oradb
