#pragma once

#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/drivers/sqlitedriver.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace platform::ui {

// An in-memory session under "Data_Base" made by a script, a query of it in
// cached updates with its data source, and a window for the controls under
// test; `showWindow` lays them out one under the other, opens the query and
// shows the window active.
class DbWindowTest : public ::testing::Test {
protected:
    DbWindowTest(const char* script, const char* select)
        : connection(std::make_shared<db::SqliteConnection>(QStringLiteral(":memory:")))
        , handle(db::registerConnection(connection))
        , database(QStringLiteral("Data_Base"))
    {
        connection->execute({QString::fromUtf8(script), {}});
        database.attach(handle);
        query.setSql({QString::fromUtf8(select)});
        query.setCachedUpdates(true);
    }
    ~DbWindowTest() override
    {
        query.close();
        db::unregisterConnection(handle);
    }

    void showWindow(std::initializer_list<QWidget*> controls)
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* control : controls)
            layout->addWidget(control);
        query.open();
        window.show();
        QApplication::setActiveWindow(&window);
    }

    std::shared_ptr<db::SqliteConnection> connection;
    db::ConnectionHandle handle;
    db::Database database;
    db::Query query{QStringLiteral("Data_Base")};
    db::DataSource source{&query};
    QWidget window;
};

} // namespace platform::ui
