// What Oracle keeps per session or outside transactions: temporary tables,
// sequences, transactions.
#include "enginetest.h"

#include <QTemporaryDir>

namespace platform::oradb::test {
namespace {

class SessionTest : public ::testing::Test {
protected:
    SessionTest()
        : path(dir.filePath(QStringLiteral("sessions.db"))), a(path, QStringLiteral("KORVA"), {}, OpenMode::Create),
          b(path, QStringLiteral("KORVA"))
    {
    }

    static QString scalarOf(EngineConnection& c, const QString& sql)
    {
        auto cursor = c.open(db::SqlStatement{sql, {}});
        const auto r = fetchAll(*cursor);
        return r.empty() ? QStringLiteral("<no row>") : r[0][0];
    }
    static void run(EngineConnection& c, const QString& sql) { c.execute(db::SqlStatement{sql, {}}); }

    QTemporaryDir dir;
    QString path;
    EngineConnection a;
    EngineConnection b;
};

TEST_F(SessionTest, TemporaryTablesKeepRowsPerSession)
{
    a.executeScript(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE KORVA.TMP_TX (ID NUMBER) ON COMMIT DELETE ROWS;\n"
                                   "CREATE GLOBAL TEMPORARY TABLE KORVA.TMP_SESSAO (ID NUMBER) ON COMMIT PRESERVE ROWS;\n"));
    a.startTransaction();
    run(a, QStringLiteral("INSERT INTO TMP_TX VALUES (1)"));
    run(a, QStringLiteral("INSERT INTO TMP_SESSAO VALUES (1)"));
    EXPECT_EQ(scalarOf(a, QStringLiteral("SELECT COUNT(*) FROM TMP_TX")), QStringLiteral("1"));
    // The other session sees the definition, not the rows.
    EXPECT_EQ(scalarOf(b, QStringLiteral("SELECT COUNT(*) FROM TMP_SESSAO")), QStringLiteral("0"));
    a.commit();
    EXPECT_EQ(scalarOf(a, QStringLiteral("SELECT COUNT(*) FROM TMP_TX")), QStringLiteral("0"));
    EXPECT_EQ(scalarOf(a, QStringLiteral("SELECT COUNT(*) FROM TMP_SESSAO")), QStringLiteral("1"));
}

TEST_F(SessionTest, SequenceValuesAreNeverHandedOutTwice)
{
    run(a, QStringLiteral("CREATE SEQUENCE KORVA.SQ_CHAVE START WITH 100"));
    try {
        scalarOf(a, QStringLiteral("SELECT KORVA.SQ_CHAVE.CURRVAL FROM DUAL"));
        ADD_FAILURE() << "CURRVAL before NEXTVAL";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ORA-08002: sequence SQ_CHAVE.CURRVAL is not yet defined in this session"));
    }
    a.startTransaction();
    EXPECT_EQ(scalarOf(a, QStringLiteral("SELECT SQ_CHAVE.NEXTVAL FROM DUAL")), QStringLiteral("100"));
    a.rollback();
    EXPECT_EQ(scalarOf(a, QStringLiteral("SELECT SQ_CHAVE.NEXTVAL FROM DUAL")), QStringLiteral("101"));
    EXPECT_EQ(scalarOf(b, QStringLiteral("SELECT SQ_CHAVE.NEXTVAL FROM DUAL")), QStringLiteral("102"));
    EXPECT_EQ(scalarOf(a, QStringLiteral("SELECT SQ_CHAVE.CURRVAL FROM DUAL")), QStringLiteral("101"));
    // A session of another process reads the counter from the file.
    a.startTransaction();
    scalarOf(a, QStringLiteral("SELECT SQ_CHAVE.NEXTVAL FROM DUAL"));
    a.rollback();
    EngineConnection later(path, QStringLiteral("KORVA"), std::make_shared<RoutineRegistry>());
    EXPECT_EQ(scalarOf(later, QStringLiteral("SELECT SQ_CHAVE.NEXTVAL FROM DUAL")), QStringLiteral("104"));
}

TEST_F(SessionTest, TransactionsCommitAndRollBack)
{
    run(a, QStringLiteral("CREATE TABLE KORVA.T (ID NUMBER)"));
    a.startTransaction();
    EXPECT_TRUE(a.inTransaction());
    run(a, QStringLiteral("INSERT INTO T VALUES (1)"));
    a.rollback();
    EXPECT_FALSE(a.inTransaction());
    EXPECT_EQ(scalarOf(a, QStringLiteral("SELECT COUNT(*) FROM T")), QStringLiteral("0"));
    a.startTransaction();
    run(a, QStringLiteral("INSERT INTO T VALUES (2)"));
    a.commit();
    EXPECT_EQ(scalarOf(b, QStringLiteral("SELECT COUNT(*) FROM T")), QStringLiteral("1"));
}

}  // namespace
}  // namespace platform::oradb::test
