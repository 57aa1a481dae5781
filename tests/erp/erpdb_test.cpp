// erpdb run as a process: creating the demo database, refusing to overwrite
// it, listing tables and running SQL with the ERP's routines.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome erpdb(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral(ERPDB_BINARY), arguments);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(Erpdb, CreatesTheDemoDatabaseAndRunsSqlWithTheErpsRoutines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("demo.db"));

    Outcome r = erpdb({QStringLiteral("demo"), file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file));

    r = erpdb({QStringLiteral("demo"), file});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("already exists"))) << r.err.toStdString();

    r = erpdb({QStringLiteral("tables"), file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QLatin1String("SCHEMA|TABLE|ROWS\n")));
    EXPECT_TRUE(r.out.contains(QLatin1String("\nKORVA_VEN|PARAMETROS|5\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("\nKORVA|KORVA_SESSION|0\n"))) << r.out.toStdString();

    const struct {
        QStringList sql;
        int exitCode;
        const char* out;  // the whole standard output
        const char* err;  // the start of standard error
    } cases[] = {
        {{QStringLiteral("select korva.pkg_korva.get_empresa from dual")}, 0, "GET_EMPRESA\n\n", ""},
        {{QStringLiteral("begin korva.pkg_korva.set_empresa(3); end;"),
          QStringLiteral("select korva.pkg_korva.get_empresa E, KORVA.PERMISSAO_EMPRESA(3) P from dual")},
         0, "E|P\n3|1\n", ""},
        {{QStringLiteral("select count(*) n from korva_ven.parametros where codigo_empresa = 6")}, 0, "N\n0\n", ""},
        {{QStringLiteral("select korva.pkg_erro.mensagem_erro('ORA-01400: cannot insert NULL') m from dual")},
         0, "M\nCampo obrigatório não informado. Preencha todos os campos obrigatórios e tente novamente.\n", ""},
        {{QStringLiteral("select * from korva.nao_existe")}, 1, "", "ORA-00942"},
    };
    for (const auto& c : cases) {
        r = erpdb(QStringList{QStringLiteral("sql"), file} + c.sql);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.sql.join(QLatin1String("; ")).toStdString() << "\n" << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.sql.join(QLatin1String("; ")).toStdString();
        if (*c.err)
            EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.err))) << r.err.toStdString();
        else
            EXPECT_EQ(r.err.toStdString(), "");
    }
}

TEST(Erpdb, ReportsUsageErrors)
{
    for (const QStringList& args : {QStringList{}, QStringList{QStringLiteral("demo")}, QStringList{QStringLiteral("nada"), QStringLiteral("x.db")},
                                    QStringList{QStringLiteral("generate"), QStringLiteral("x.db"), QStringLiteral("--seed")}}) {
        const Outcome r = erpdb(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("usage"))) << r.err.toStdString();
    }
}

}  // namespace
