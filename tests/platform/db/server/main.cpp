// The server tests' entry point: one PostgreSQL server for the whole run,
// stopped after the last test whatever the outcome.
#include "pgserver.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <ctime>

int main(int argc, char** argv)
{
    // The clients live in Brazil's time zone and the server in UTC, so that a
    // date-time moved from one zone to the other on its way shows.
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    // Qt's SQL plug-ins are found through the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    pgtest::PgServer::stopShared();
    return result;
}
