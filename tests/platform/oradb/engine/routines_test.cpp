// Anonymous blocks, native routines with per-connection state, SET ROLE.
#include "enginetest.h"

#include "platform/oradb/oraerror.h"

namespace platform::oradb::test {
namespace {

struct PackageState {
    QVariant empresa;
};

class RoutinesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        routines->addProcedure(QStringLiteral("KORVA.PKG_KORVA.SET_EMPRESA"), [](RoutineContext& c, const QVariantList& args) {
            c.state<PackageState>().empresa = args.value(0);
        });
        routines->addFunction(QStringLiteral("KORVA.PKG_KORVA.GET_EMPRESA"), OraType::number(),
                              [](RoutineContext& c, const QVariantList&) { return c.state<PackageState>().empresa; });
        routines->addFunction(QStringLiteral("KORVA.PERMISSAO_EMPRESA"), OraType::number(),
                              [](RoutineContext&, const QVariantList& args) { return QVariant(args.value(0).toInt() == 1 ? 1 : 0); });
        routines->addProcedure(QStringLiteral("KORVA.SET_NLS_PARAMETERS"), [](RoutineContext& c, const QVariantList&) {
            c.session().decimalChar = QLatin1Char(',');
            c.session().groupChar = QLatin1Char('.');
        });
        routines->addProcedure(QStringLiteral("KORVA.FALHA"), [](RoutineContext&, const QVariantList& args) {
            raiseApplicationError(-20001, QStringLiteral("Falhou: %1").arg(args.value(0).toString()));
        });
        // A routine that works in the caller's session through SQL.
        routines->addProcedure(QStringLiteral("KORVA.REGISTRA"), [](RoutineContext& c, const QVariantList& args) {
            c.connection().execute(db::SqlStatement{QStringLiteral("INSERT INTO KORVA.LOG (TEXTO) VALUES (?)"), {args.value(0)}});
        });
        routines->setRoleChecker([](RoutineContext&, const QString& role, const QString& password) {
            return role == QLatin1String("KORVA_USER") && password == QLatin1String("Segredo1");
        });
        script(QStringLiteral("CREATE TABLE KORVA.LOG (TEXTO VARCHAR2(30))"));
    }
};

TEST_F(RoutinesTest, BlocksCallProceduresWithSessionState)
{
    exec(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(?); END;"), {7.0});
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual", "7"},
        {"SELECT korva.pkg_korva.get_empresa() FROM DUAL", "7"},
        {"SELECT NVL(korva.pkg_korva.get_NO_INSERT_X, 0) FROM DUAL", "ORA-00904"},
        {"SELECT COUNT(*) FROM DUAL WHERE KORVA.PERMISSAO_EMPRESA(1) = 1", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE KORVA.PERMISSAO_EMPRESA(2) = 1", "0"},
    };
    for (const auto& c : cases) {
        const QString expected = QString::fromUtf8(c.expected);
        if (expected.startsWith(QLatin1String("ORA-")))
            EXPECT_TRUE(errorOf(QString::fromUtf8(c.sql)).startsWith(expected)) << c.sql;
        else
            EXPECT_EQ(scalar(QString::fromUtf8(c.sql)), expected) << c.sql;
    }
    // Another session has its own package state.
    EngineConnection other(QStringLiteral(":memory:"), QStringLiteral("KORVA"), routines);
    auto cursor = other.open(db::SqlStatement{QStringLiteral("SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL"), {}});
    EXPECT_EQ(fetchAll(*cursor)[0][0], QStringLiteral("<null>"));
}

TEST_F(RoutinesTest, ProceduresChangeTheSessionsSettings)
{
    exec(QStringLiteral("BEGIN KORVA.SET_NLS_PARAMETERS; END;"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TO_CHAR(1234.5, 'FM999G990D00') FROM DUAL")), QStringLiteral("1.234,50"));
}

TEST_F(RoutinesTest, AFailingBlockLeavesNothingBehind)
{
    EXPECT_EQ(errorOf(QStringLiteral("BEGIN KORVA.REGISTRA('antes'); INSERT INTO KORVA.LOG VALUES ('dml'); KORVA.FALHA('x'); END;")),
              QStringLiteral("ORA-20001: Falhou: x"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA.LOG")), QStringLiteral("0"));
    exec(QStringLiteral("BEGIN KORVA.REGISTRA('um'); NULL; KORVA.REGISTRA(?); END;"), {QStringLiteral("dois")});
    EXPECT_EQ(lines(QStringLiteral("SELECT TEXTO FROM KORVA.LOG ORDER BY TEXTO")), (QStringList{QStringLiteral("dois"), QStringLiteral("um")}));
    try {
        exec(QStringLiteral("BEGIN KORVA.FALHA(1); END;"));
        FAIL() << "no error";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.code(), 20001);
    }
}

TEST_F(RoutinesTest, UnknownOrMisusedRoutinesAreRefused)
{
    const struct {
        const char* sql;
        const char* start;
    } cases[] = {
        {"BEGIN KORVA.NAO_EXISTE; END;", "ORA-06550: line 1, column 7:\nPLS-00201: identifier 'KORVA.NAO_EXISTE' must be declared"},
        {"BEGIN KORVA.PKG_KORVA.GET_EMPRESA; END;", "ORA-06550"},
        {"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1) END;", "ORA-06550"},
        {"SELECT KORVA.FALHA FROM DUAL", "ORA-06553"},
        {"BEGIN KORVA.FALHA('y'); END", "ORA-06550"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(errorOf(QString::fromUtf8(c.sql)).startsWith(QString::fromUtf8(c.start))) << c.sql << " gave " << errorOf(QString::fromUtf8(c.sql)).toStdString();
}

TEST_F(RoutinesTest, SetRoleAsksTheRoleChecker)
{
    EXPECT_EQ(errorOf(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY Segredo1")), QString());
    EXPECT_EQ(errorOf(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY segredo1")),
              QStringLiteral("ORA-01979: missing or invalid password for role 'KORVA_USER'"));
}

}  // namespace
}  // namespace platform::oradb::test
