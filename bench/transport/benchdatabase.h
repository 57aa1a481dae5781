#pragma once

// The ERP stand-in with its demo data in memory under "Data_Base", in a
// session of user KORVA for company 1, for the transport benchmarks.
#include "database/demodatabase.h"

#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/oradb/engineconnection.h"

#include <sqlite3.h>

#include <memory>

namespace transport_bench {

namespace db = platform::db;
namespace oradb = platform::oradb;

// The stand-in under "Data_Base", in a session of user KORVA for company 1.
class BenchDatabase {
public:
    BenchDatabase()
        : connection_(std::make_shared<oradb::EngineConnection>(QStringLiteral(":memory:"), QStringLiteral("KORVA"),
                                                                erp::erpRoutineRegistry()))
        , database_(QStringLiteral("Data_Base"))
    {
        erp::createSchema(*connection_);
        erp::loadDemoData(*connection_);
        connection_->execute({QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"), {}});
        connection_->execute({QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_PROGRAMA('F_PARAMETROSTRANSPORTADORA'); END;"), {}});
        handle_ = db::registerConnection(connection_);
        database_.attach(handle_);
    }
    ~BenchDatabase()
    {
        database_.detach();
        db::unregisterConnection(handle_);
    }
    sqlite3* raw() const { return connection_->handle(); }
    oradb::EngineConnection& engine() const { return *connection_; }

private:
    std::shared_ptr<oradb::EngineConnection> connection_;
    db::ConnectionHandle handle_{};
    db::Database database_;
};

}  // namespace transport_bench
