// The oradb program: statements from the command line and from a file.
#include "filetest.h"

namespace {

using platform::oradb::test::oradb;
using platform::oradb::test::ShellRun;

TEST(OradbShell, RunsStatementsAndFilesAndReportsErrors)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("shell.db"));
    const QString script = dir.filePath(QStringLiteral("seed.sql"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CREATE TABLE KORVA.EMPRESA (CODIGO NUMBER(4), NOME VARCHAR2(20));\n"
            "INSERT INTO KORVA.EMPRESA VALUES (1, 'Um');\n"
            "INSERT INTO KORVA.EMPRESA VALUES (2, NULL)\n"
            "/\n"
            "SELECT COUNT(*) N FROM KORVA.EMPRESA;\n");
    f.close();

    ShellRun seeded = oradb({db, QStringLiteral("-f"), script});
    EXPECT_EQ(seeded.exitCode, 0) << seeded.err.toStdString();
    EXPECT_EQ(seeded.out, QStringLiteral("N\n2\n"));

    ShellRun query = oradb({QStringLiteral("-u"), QStringLiteral("korva"), db,
                       QStringLiteral("select codigo, nome from empresa order by codigo")});
    EXPECT_EQ(query.exitCode, 0) << query.err.toStdString();
    EXPECT_EQ(query.out, QStringLiteral("CODIGO|NOME\n1|Um\n2|\n"));

    ShellRun failed = oradb({db, QStringLiteral("SELECT * FROM KORVA.NADA")});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, QStringLiteral("ORA-00942: table or view does not exist\n"));
    EXPECT_TRUE(failed.out.isEmpty());

    EXPECT_EQ(oradb({}).exitCode, 2);
}

}  // namespace
