// DDL that leaves a view without what it selects from: the view becomes
// invalid, as in Oracle, and the rest of the file keeps working in every
// session and process that has it open.
#include "filetest.h"

namespace platform::oradb::test {
namespace {

class DependentViews : public FileTest {
protected:
    // A fresh file with a table, a view on it and a view on that view.
    void prepare(const QString& name = QStringLiteral("views.db"))
    {
        path = dir.filePath(name);
        first = session();
        first->executeScript(QStringLiteral("CREATE TABLE KORVA.T (ID NUMBER, NOME VARCHAR2(10));\n"
                                            "CREATE TABLE KORVA.OUTRA (ID NUMBER);\n"
                                            "INSERT INTO KORVA.T VALUES (1, 'um');\n"
                                            "INSERT INTO KORVA.OUTRA VALUES (7);\n"
                                            "CREATE VIEW KORVA.V AS SELECT ID, NOME FROM KORVA.T;\n"
                                            "CREATE VIEW KORVA.W AS SELECT NOME FROM KORVA.V;\n"));
        // Open before the change: it learns of it from the file.
        before = session();
        EXPECT_EQ(scalarOf(*before, QStringLiteral("SELECT NOME FROM W")), QStringLiteral("um"));
    }

    // What every session sees: the other table and DDL still work, and each
    // view either gives its rows or Oracle's error for an invalid view.
    void expectUsable(EngineConnection& c, const QString& v, const QString& w)
    {
        EXPECT_EQ(scalarOf(c, QStringLiteral("SELECT ID FROM OUTRA")), QStringLiteral("7"));
        const auto viewResult = [&](const QString& view) {
            const QString error = errorOf(c, QStringLiteral("SELECT COUNT(*) FROM ") + view);
            return error.isEmpty() ? scalarOf(c, QStringLiteral("SELECT COUNT(*) FROM ") + view) : error;
        };
        EXPECT_EQ(viewResult(QStringLiteral("V")), v);
        EXPECT_EQ(viewResult(QStringLiteral("W")), w);
    }

    std::unique_ptr<EngineConnection> first;
    std::unique_ptr<EngineConnection> before;
};

const QString kVInvalid = QStringLiteral("ORA-04063: view \"KORVA.V\" has errors");
const QString kWInvalid = QStringLiteral("ORA-04063: view \"KORVA.W\" has errors");

TEST_F(DependentViews, DdlOnWhatAViewSelectsFromInvalidatesOnlyThatView)
{
    const struct {
        const char* ddl;
        QString v;
        QString w;
    } cases[] = {
        {"DROP TABLE KORVA.T", kVInvalid, kWInvalid},
        // The same text again: W selects from the new V.
        {"CREATE OR REPLACE VIEW KORVA.V AS SELECT ID, NOME FROM KORVA.T", QStringLiteral("1"), QStringLiteral("1")},
        {"CREATE OR REPLACE VIEW KORVA.V AS SELECT ID FROM KORVA.T", QStringLiteral("1"), kWInvalid},
        {"DROP TABLE KORVA.T;\nCREATE TABLE KORVA.T (CODIGO NUMBER)", kVInvalid, kWInvalid},
        {"DROP TABLE KORVA.T;\nCREATE TABLE KORVA.T (ID NUMBER, NOME VARCHAR2(10), EXTRA DATE)", QStringLiteral("0"),
         QStringLiteral("0")},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ddl);
        prepare(QStringLiteral("case%1.db").arg(++n));
        first->executeScript(QString::fromLatin1(c.ddl));
        expectUsable(*first, c.v, c.w);
        expectUsable(*before, c.v, c.w);
        auto after = session();
        expectUsable(*after, c.v, c.w);
        // Statements on the broken views themselves still run.
        run(*after, QStringLiteral("CREATE TABLE KORVA.NOVA (ID NUMBER)"));
        run(*after, QStringLiteral("DROP VIEW KORVA.W"));
        run(*after, QStringLiteral("DROP VIEW KORVA.V"));
        EXPECT_EQ(errorOf(*first, QStringLiteral("SELECT * FROM V")), QStringLiteral("ORA-00942: table or view does not exist"));
        EXPECT_EQ(scalarOf(*before, QStringLiteral("SELECT COUNT(*) FROM NOVA")), QStringLiteral("0"));
    }
}

TEST_F(DependentViews, AViewComesBackWhenWhatItNeedsIsCreatedAgain)
{
    prepare();
    run(*first, QStringLiteral("DROP TABLE KORVA.T"));
    expectUsable(*before, kVInvalid, kWInvalid);
    run(*before, QStringLiteral("CREATE TABLE KORVA.T (ID NUMBER, NOME VARCHAR2(10))"));
    run(*before, QStringLiteral("INSERT INTO KORVA.T VALUES (2, 'dois')"));
    expectUsable(*first, QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(scalarOf(*first, QStringLiteral("SELECT NOME FROM W")), QStringLiteral("dois"));
}

TEST_F(DependentViews, AnotherProcessDroppingTheTableLeavesThisOneWorking)
{
    prepare();
    const ShellRun dropped = oradb({path, QStringLiteral("DROP TABLE KORVA.T")});
    ASSERT_EQ(dropped.exitCode, 0) << dropped.err.toStdString();
    expectUsable(*first, kVInvalid, kWInvalid);
    run(*first, QStringLiteral("INSERT INTO OUTRA VALUES (8)"));
    const ShellRun other = oradb({path, QStringLiteral("SELECT COUNT(*) N FROM KORVA.OUTRA")});
    EXPECT_EQ(other.exitCode, 0) << other.err.toStdString();
    EXPECT_EQ(other.out, QStringLiteral("N\n2\n"));
}

}  // namespace
}  // namespace platform::oradb::test
