#pragma once

// The library started inside the test process as a host loads it, beside a
// host session on a fresh in-memory stand-in of the ERP's database.
#include "qtprinters.h"

#include "library/lifecycle.h"

#include "database/demodatabase.h"

#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/oradb/engineconnection.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modal.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace library_test {

struct Box {
    platform::ui::MessageKind kind;
    QString text;
};

// Records every message box, and the error dialog, instead of showing it,
// answering OK.
class BoxRecorder {
public:
    BoxRecorder()
        : hook_([this](platform::ui::MessageKind kind, const QString& text, platform::ui::ButtonSet) {
            boxes.push_back({kind, text});
            return static_cast<int>(platform::ui::mrOk);
        })
        , dialogHook_([this](QDialog& dialog) {
            boxes.push_back({platform::ui::MessageKind::Error, platform::ui::dialogText(dialog)});
            return static_cast<int>(platform::ui::mrOk);
        })
    {
    }
    std::vector<Box> boxes;

private:
    platform::ui::ScopedMessageBoxHook hook_;
    platform::ui::ScopedModalHook dialogHook_;
};

inline const char* const kSessionTable = R"(
CREATE GLOBAL TEMPORARY TABLE KORVA.KORVA_SESSION (
    NAME VARCHAR2(100) NOT NULL,
    C_VALUE VARCHAR2(4000),
    N_VALUE NUMBER
) ON COMMIT PRESERVE ROWS
)";

class LibraryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(hostFolder.isValid());
        host = openHost(true);
        handle = platform::db::registerConnection(host);
    }

    void TearDown() override
    {
        library.reset();
        platform::db::unregisterConnection(handle);
    }

    // A session of user JSILVA with the ERP's routines, as the host opens it.
    static std::shared_ptr<platform::oradb::EngineConnection> openHost(bool withSessionTable)
    {
        auto connection = std::make_shared<platform::oradb::EngineConnection>(
            QStringLiteral(":memory:"), QStringLiteral("JSILVA"), erp::erpRoutineRegistry());
        if (withSessionTable)
            connection->executeScript(QString::fromUtf8(kSessionTable));
        return connection;
    }

    // One library at a time: a restart releases the previous one first.
    void start(Clocks clocks = Clocks::system(), LoginSettings login = {})
    {
        library.reset();
        library = std::make_unique<library::Lifecycle>(
            library::LibraryOptions{hostFolder.path(), std::move(login), std::move(clocks)});
    }

    // The "*BDE*" rows a host writes before DBSync, numbered in order.
    void writeSession(const std::vector<std::pair<QString, QString>>& parameters)
    {
        int position = 0;
        for (const auto& [name, value] : parameters)
            host->execute({QStringLiteral("INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (?, ?, ?)"),
                           {QStringLiteral("*BDE*") + name, value, ++position}});
    }

    // The first column of the first row, through the host's own session.
    QVariant hostScalar(const QString& sql)
    {
        platform::db::Database database(QStringLiteral("Host_Test"));
        database.attach(handle);
        platform::db::Query query(QStringLiteral("Host_Test"));
        query.setSqlText(sql);
        query.open();
        return query.isEmpty() ? QVariant() : query.field(0).value();
    }

    QTemporaryDir hostFolder;
    BoxRecorder recorder;
    std::shared_ptr<platform::oradb::EngineConnection> host;
    platform::db::ConnectionHandle handle = 0;
    std::unique_ptr<library::Lifecycle> library;
};

}  // namespace library_test
