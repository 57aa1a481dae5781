#include "testdatabase.h"

#include "platform/db/databaseerror.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform::db {
namespace {

using testing::TestDatabase;

TEST(Database, AliasIsFoundWithoutCase)
{
    Database db(QStringLiteral("Data_Base"));
    for (const char* alias : {"Data_Base", "data_base", "DATA_BASE", "Data_base"})
        EXPECT_EQ(Database::find(QString::fromUtf8(alias)), &db) << alias;
    EXPECT_EQ(Database::find(QStringLiteral("Other")), nullptr);
    EXPECT_THROW(Database(QStringLiteral("DATA_BASE")), DatabaseError);

    Query q(QStringLiteral("Nowhere"));
    q.setSql({QStringLiteral("select 1")});
    try {
        q.open();
        FAIL() << "opened without a database";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Nowhere")));
    }
}

TEST(Database, AttachedRunsInTheOwnersSessionWithoutAfterConnect)
{
    TestDatabase fixture(QStringLiteral("create table t(a integer); insert into t values(5);"));
    int afterConnect = 0;
    fixture.database().setAfterConnect([&](Database&) { ++afterConnect; });
    fixture.database().attach(fixture.handle());
    fixture.database().attach(fixture.handle());

    Query q(QStringLiteral("data_base"));
    q.setSql({QStringLiteral("select a from t")});
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("A")).asInteger(), 5);
    EXPECT_EQ(afterConnect, 0);
    EXPECT_TRUE(fixture.database().isAttached());

    // Detaching leaves the owner's session open and usable.
    q.close();
    fixture.database().detach();
    EXPECT_FALSE(fixture.database().connected());
    EXPECT_EQ(fixture.scalar(QStringLiteral("select count(*) from t")).toInt(), 1);
}

TEST(Database, ClosingItsDataSetsClosesEveryQueryOpenOnIt)
{
    TestDatabase fixture(QStringLiteral("create table t(a integer); insert into t values(5); insert into t values(6);"));
    fixture.database().attach(fixture.handle());
    Query partlyRead(QStringLiteral("Data_Base"));
    partlyRead.setRowsetSize(1);
    partlyRead.setSql({QStringLiteral("select a from t")});
    partlyRead.open();
    Query wholeRead(QStringLiteral("DATA_BASE"));
    wholeRead.setSql({QStringLiteral("select a from t")});
    wholeRead.open();
    wholeRead.fetchAll();
    {
        Query gone(QStringLiteral("Data_Base"));
        gone.setSql({QStringLiteral("select a from t")});
        gone.open();
    }
    Query closedAgain(QStringLiteral("Data_Base"));
    closedAgain.setSql({QStringLiteral("select a from t")});
    closedAgain.open();
    closedAgain.close();
    EXPECT_EQ(fixture.database().openDataSetCount(), 2);

    fixture.database().closeDataSets();
    EXPECT_FALSE(partlyRead.active());
    EXPECT_FALSE(wholeRead.active());
    EXPECT_EQ(fixture.database().openDataSetCount(), 0);
    partlyRead.open();  // and they open again as before
    EXPECT_EQ(partlyRead.fieldByName(QStringLiteral("A")).asInteger(), 5);
}

TEST(Database, FirstQueryLogsInAndRunsAfterConnect)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("self.db"));
    Database db(QStringLiteral("Self_Login"));
    db.setDriverName(QStringLiteral("sqlite"));
    db.setParams({QStringLiteral("DATABASE NAME=") + path, QStringLiteral("CREATE DATABASE=TRUE"),
                  QStringLiteral("DEFAULT COMPANY=3")});
    int afterConnect = 0;
    db.setAfterConnect([&](Database& d) {
        ++afterConnect;
        Query setup(d.databaseName());
        setup.setSql({QStringLiteral("create table if not exists s(company real)"),
                      QStringLiteral(";insert into s values(:empresa)")});
        setup.paramByName(QStringLiteral("empresa")).setAsFloat(d.paramValue(QStringLiteral("default company")).toDouble());
        setup.execute();
    });
    EXPECT_FALSE(db.connected());

    Query q(QStringLiteral("self_login"));
    q.setSql({QStringLiteral("select company from s")});
    q.open();
    EXPECT_TRUE(db.connected());
    EXPECT_FALSE(db.isAttached());
    EXPECT_EQ(afterConnect, 1);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("company")).asFloat(), 3.0);

    q.close();
    q.open();  // already connected: no second login
    EXPECT_EQ(afterConnect, 1);
}

TEST(Database, FailingAfterConnectReachesTheQueryAndLeavesItDisconnected)
{
    Database db(QStringLiteral("Broken"));
    db.setParams({QStringLiteral("DATABASE NAME=:memory:")});
    db.setAfterConnect([](Database& d) {
        Query role(d.databaseName());
        role.setSql({QStringLiteral("set role korva_user")});
        role.execute();
    });
    Query q(QStringLiteral("Broken"));
    q.setSql({QStringLiteral("select 1 x")});
    EXPECT_THROW(q.open(), DatabaseError);
    EXPECT_FALSE(q.active());
    EXPECT_FALSE(db.connected());
}

TEST(Database, AMissingFileIsAnErrorUnlessCreatingIsAskedFor)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typo.db"));
    Database db(QStringLiteral("Typo"));
    db.setParams({QStringLiteral("DATABASE NAME=") + path});
    try {
        db.open();
        ADD_FAILURE() << "a missing file opened";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("cannot open")) && e.message().contains(path)) << e.what();
    }
    EXPECT_FALSE(db.connected());
    EXPECT_FALSE(QFile::exists(path));
    db.setParams({QStringLiteral("DATABASE NAME=") + path, QStringLiteral("create database=true")});
    db.open();
    EXPECT_TRUE(QFile::exists(path));
}

TEST(Database, UnknownDriverAndHandleAreErrors)
{
    Database db(QStringLiteral("NoDriver"));
    db.setDriverName(QStringLiteral("NOPE"));
    EXPECT_THROW(db.open(), DatabaseError);
    EXPECT_THROW(db.attach(ConnectionHandle(0xdead)), DatabaseError);
    EXPECT_FALSE(db.connected());
}

TEST(Database, ParamsAreReplacedAsAWhole)
{
    Database db(QStringLiteral("P"));
    db.setParams({QStringLiteral("SERVER NAME=x"), QStringLiteral("LANGUAGE=2")});
    db.setParams({QStringLiteral("language=3")});
    EXPECT_EQ(db.paramValue(QStringLiteral("LANGUAGE")), QStringLiteral("3"));
    EXPECT_EQ(db.paramValue(QStringLiteral("SERVER NAME")), QString());
}

TEST(Database, Transactions)
{
    TestDatabase fixture(QStringLiteral("create table t(a integer);"));
    Database& db = fixture.database();
    Query ins(QStringLiteral("Data_Base"));
    ins.setSql({QStringLiteral("insert into t values(:a)")});

    db.startTransaction();
    EXPECT_TRUE(db.inTransaction());
    ins.paramByName(QStringLiteral("a")).setAsInteger(1);
    EXPECT_EQ(ins.execute(), 1);
    db.rollback();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(fixture.scalar(QStringLiteral("select count(*) from t")).toInt(), 0);

    db.startTransaction();
    ins.execute();
    db.commit();
    EXPECT_EQ(fixture.scalar(QStringLiteral("select count(*) from t")).toInt(), 1);
}

TEST(Database, DriverErrorsKeepTheDriversText)
{
    TestDatabase fixture;
    Query q(QStringLiteral("Data_Base"));
    q.setSql({QStringLiteral("select * from missing_table")});
    try {
        q.open();
        FAIL() << "opened";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no such table: missing_table"))) << e.message().toStdString();
    }
    EXPECT_FALSE(q.active());
}

}  // namespace
}  // namespace platform::db
