// KORVA.PKG_KORVA and the session's settings: current company, the screen's
// permission flags, company rights and NLS formats, each per session.
#include "erptest.h"

#include <QTemporaryDir>

namespace erp::test {
namespace {

namespace oradb = platform::oradb;

// Two users with rights on companies and screens.
const char* const kFixture = R"(
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'UM');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'DOIS');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'TRES');
INSERT INTO KORVA.USUARIO (USUARIO, NOME) VALUES ('ANA', 'ANA');
INSERT INTO KORVA.USUARIO (USUARIO, NOME) VALUES ('BETO', 'BETO');
INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ANA', 1);
INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ANA', 3);
INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('BETO', 2);
INSERT INTO KORVA.PERMISSAO_PROGRAMA (USUARIO, PROGRAMA, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES ('ANA', 'F_TELA', 0, 1, 0);
INSERT INTO KORVA.PERMISSAO_PROGRAMA (USUARIO, PROGRAMA, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES ('BETO', 'F_TELA', 1, 0, 1);
)";

class SessionPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("erp.db"));
        oradb::EngineConnection setup(path, QStringLiteral("KORVA"), routines, oradb::OpenMode::Create);
        createSchema(setup);
        setup.executeScript(QString::fromUtf8(kFixture));
    }

    std::unique_ptr<oradb::EngineConnection> session(const QString& user)
    {
        return std::make_unique<oradb::EngineConnection>(path, user, routines);
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<oradb::RoutineRegistry> routines = erpRoutineRegistry();
};

TEST_F(SessionPackage, CurrentCompanyBelongsToEachSession)
{
    auto ana = session(QStringLiteral("ANA"));
    auto beto = session(QStringLiteral("BETO"));
    EXPECT_EQ(scalar(*ana, QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual")), QString()) << "Null until set";

    ana->execute({QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(?); END;"), {3.0}});
    beto->execute({QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(2); END;"), {}});
    EXPECT_EQ(scalar(*ana, QStringLiteral("select korva.pkg_korva.get_empresa from dual")), QStringLiteral("3"));
    EXPECT_EQ(scalar(*beto, QStringLiteral("select korva.pkg_korva.get_empresa from dual")), QStringLiteral("2"));

    // Package state is not transactional.
    ana->startTransaction();
    ana->execute({QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"), {}});
    ana->rollback();
    EXPECT_EQ(scalar(*ana, QStringLiteral("select korva.pkg_korva.get_empresa from dual")), QStringLiteral("1"));
}

TEST_F(SessionPackage, PermissionFlagsFollowTheUserAndTheScreenInUse)
{
    const struct {
        const char* user;
        const char* programa;  // nullptr: no SET_PROGRAMA call
        const char* flags;     // NO_INSERT|NO_UPDATE|NO_DELETE
    } cases[] = {
        {"ANA", nullptr, "0|0|0"},      // outside any screen nothing is forbidden
        {"ANA", "F_TELA", "0|1|0"},
        {"ANA", " f_tela ", "0|1|0"},   // the host's spelling does not matter
        {"BETO", "F_TELA", "1|0|1"},
        {"BETO", "F_OUTRA", "1|1|1"},   // no rights on a screen: may only look
        {"KORVA", "F_TELA", "1|1|1"},
    };
    for (const auto& c : cases) {
        auto s = session(QString::fromUtf8(c.user));
        if (c.programa)
            s->execute({QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_PROGRAMA(?); END;"), {QString::fromUtf8(c.programa)}});
        const QStringList flags = firstRow(*s, QStringLiteral(
            "SELECT korva.pkg_korva.get_NO_INSERT, korva.pkg_korva.get_NO_UPDATE, korva.pkg_korva.get_NO_DELETE FROM DUAL"));
        EXPECT_EQ(flags.join(QLatin1Char('|')), QString::fromUtf8(c.flags)) << c.user << " on " << (c.programa ? c.programa : "-");
    }

    // Leaving the screen (Null) lifts its restrictions again.
    auto beto = session(QStringLiteral("BETO"));
    beto->execute({QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_PROGRAMA('F_TELA'); END;"), {}});
    beto->execute({QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_PROGRAMA(NULL); END;"), {}});
    EXPECT_EQ(scalar(*beto, QStringLiteral("SELECT korva.pkg_korva.get_NO_INSERT FROM DUAL")), QStringLiteral("0"));
}

TEST_F(SessionPackage, CompanyRightsComeFromTheSessionsUser)
{
    const struct {
        const char* user;
        QVariant empresa;
        const char* permitted;
    } cases[] = {
        {"ANA", 1, "1"}, {"ANA", 2, "0"}, {"ANA", 3.0, "1"}, {"BETO", 2, "1"}, {"BETO", 1, "0"},
        {"ANA", 99, "0"}, {"ANA", QVariant(), "0"},
    };
    for (const auto& c : cases) {
        auto s = session(QString::fromUtf8(c.user));
        EXPECT_EQ(scalar(*s, QStringLiteral("SELECT KORVA.PERMISSAO_EMPRESA(?) FROM DUAL"), {c.empresa}), QString::fromUtf8(c.permitted))
            << c.user << " / " << c.empresa.toString().toStdString();
    }
    auto ana = session(QStringLiteral("ANA"));
    EXPECT_EQ(column(*ana, QStringLiteral("SELECT CODIGO_EMPRESA FROM korva.empresas_permitidas ORDER BY CODIGO_EMPRESA")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
}

TEST_F(SessionPackage, NlsParametersGiveBrazilianFormatsToThisSessionOnly)
{
    auto br = session(QStringLiteral("ANA"));
    auto other = session(QStringLiteral("BETO"));
    br->execute({QStringLiteral("BEGIN KORVA.SET_NLS_PARAMETERS; END;"), {}});
    const QString sql = QStringLiteral(
        "SELECT TO_CHAR(1234.5, 'FM999G990D00'), TO_CHAR(TO_DATE('15/03/2024', 'DD/MM/YYYY')), TO_CHAR(TO_DATE('15/03/2024', 'DD/MM/YYYY'), 'FMMonth') FROM DUAL");
    EXPECT_EQ(firstRow(*br, sql), (QStringList{QStringLiteral("1.234,50"), QStringLiteral("15/03/2024"), QStringLiteral("Março")}));
    EXPECT_EQ(firstRow(*other, sql).value(0), QStringLiteral("1,234.50"));
}

}  // namespace
}  // namespace erp::test
