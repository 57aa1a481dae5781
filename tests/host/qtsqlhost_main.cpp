// The Qt SQL host tests' entry point: real widgets on the offscreen
// platform, one PostgreSQL server for the run, stopped after the last test.
#include "pgserver.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    pgtest::PgServer::stopShared();
    return result;
}
