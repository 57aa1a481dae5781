#pragma once

#include "platform/db/database.h"
#include "platform/oradb/engineconnection.h"
#include "platform/oradb/enginedriver.h"
#include "platform/oradb/routines.h"

#include <QString>

#include <memory>

namespace test_support {

// A Database under an alias that logs in through the embedded engine, as
// the library's own self-login does, to a fresh in-memory engine database.
// The engine is registered under a driver name of the test's own, which
// goes away with the login.
class EngineLogin {
public:
    EngineLogin(const QString& driverName, const QString& user,
                std::shared_ptr<platform::oradb::RoutineRegistry> routines = {},
                const QString& alias = QStringLiteral("Data_Base"))
        : driverName_(driverName)
    {
        platform::oradb::registerEngineDriver(std::move(routines), driverName_);
        database_ = std::make_unique<platform::db::Database>(alias);
        database_->setDriverName(driverName_);
        database_->setParams({QStringLiteral("DATABASE NAME=:memory:"), QStringLiteral("USER NAME=") + user});
        database_->open();
    }
    ~EngineLogin()
    {
        database_.reset();
        platform::db::unregisterDriver(driverName_);
    }
    EngineLogin(const EngineLogin&) = delete;
    EngineLogin& operator=(const EngineLogin&) = delete;

    platform::db::Database& database() { return *database_; }
    platform::oradb::EngineConnection& engine()
    {
        return dynamic_cast<platform::oradb::EngineConnection&>(database_->connection());
    }
    // Runs an Oracle script (statements separated by ";" or "/" lines).
    void script(const QString& text) { engine().executeScript(text); }

private:
    QString driverName_;
    std::unique_ptr<platform::db::Database> database_;
};

}  // namespace test_support
