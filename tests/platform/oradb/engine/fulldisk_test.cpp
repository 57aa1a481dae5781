// A full disk: DDL happens wholly or not at all, and the user reads the
// disk's own error.
#include "faultyvfs.h"
#include "filetest.h"

namespace platform::oradb::test {
namespace {

class FullDisk : public FileTest {
protected:
    void SetUp() override
    {
        c = session();
        c->executeScript(QStringLiteral("CREATE TABLE KORVA.T (ID NUMBER);\n"
                                        "INSERT INTO KORVA.T VALUES (1);\n"
                                        "CREATE SEQUENCE KORVA.SQ;\n"
                                        "CREATE INDEX KORVA.IX_T ON KORVA.T (ID);\n"
                                        "CREATE VIEW KORVA.V AS SELECT ID FROM KORVA.T;\n"));
    }

    // The state DDL must leave behind when it fails: the one before it.
    void expectUnchanged(EngineConnection& s)
    {
        EXPECT_EQ(scalarOf(s, QStringLiteral("SELECT COUNT(*) FROM V")), QStringLiteral("1"));
        EXPECT_EQ(errorOf(s, QStringLiteral("SELECT * FROM U")), QStringLiteral("ORA-00942: table or view does not exist"));
        EXPECT_EQ(errorOf(s, QStringLiteral("SELECT SQ2.NEXTVAL FROM DUAL")), QStringLiteral("ORA-02289: sequence does not exist"));
        // A value the file cannot count is never handed out.
        const QString draw = errorOf(s, QStringLiteral("SELECT SQ.NEXTVAL FROM DUAL"));
        if (files.diskFull())
            EXPECT_TRUE(draw.contains(QLatin1String("database or disk is full"))) << draw.toStdString();
        else
            EXPECT_EQ(draw, QString());
    }

    FaultyFiles files;  // before the sessions, which open through it
    std::unique_ptr<EngineConnection> c;
};

TEST_F(FullDisk, DdlFailsWhollyWithTheDisksError)
{
    const char* const statements[] = {
        "CREATE SEQUENCE KORVA.SQ2",
        "CREATE TABLE KORVA.U (ID NUMBER)",
        "CREATE VIEW KORVA.U AS SELECT ID FROM KORVA.T",
        "CREATE OR REPLACE VIEW KORVA.V AS SELECT ID FROM KORVA.T WHERE 1 = 0",
        "CREATE INDEX KORVA.IX_U ON KORVA.T (ID)",
        "DROP TABLE KORVA.T",
        "DROP VIEW KORVA.V",
        "DROP INDEX KORVA.IX_T",
        "DROP SEQUENCE KORVA.SQ",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        files.setDiskFull(true);
        const QString error = errorOf(*c, QString::fromLatin1(sql));
        EXPECT_TRUE(error.contains(QLatin1String("database or disk is full"))) << error.toStdString();
        expectUnchanged(*c);
        files.setDiskFull(false);
        expectUnchanged(*c);
        expectUnchanged(*session());
    }
    // With room again, the same DDL runs.
    EXPECT_EQ(errorOf(*c, QStringLiteral("CREATE SEQUENCE KORVA.SQ2")), QString());
    EXPECT_EQ(errorOf(*c, QStringLiteral("DROP TABLE KORVA.T")), QString());
}

TEST_F(FullDisk, AFailedWriteLeavesTheSessionUsable)
{
    files.setDiskFull(true);
    EXPECT_TRUE(errorOf(*c, QStringLiteral("INSERT INTO T VALUES (2)")).contains(QLatin1String("database or disk is full")));
    EXPECT_FALSE(c->inTransaction());
    files.setDiskFull(false);
    run(*c, QStringLiteral("INSERT INTO T VALUES (3)"));
    EXPECT_EQ(scalarOf(*session(), QStringLiteral("SELECT SUM(ID) FROM T")), QStringLiteral("4"));
}

}  // namespace
}  // namespace platform::oradb::test
