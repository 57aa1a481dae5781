// The ERP's routines that read the stand-in's tables: error messages,
// accounting inconsistencies, the chart of accounts, vehicle descriptions,
// and the role KORVA_USER.
#include "erptest.h"

#include <QTemporaryDir>

#include <cstdlib>

namespace erp::test {
namespace {

const char* const kFixture = R"(
INSERT INTO KORVA.MENSAGEM_ERRO (CODIGO, MENSAGEM, EXIBE_TEXTO_ORIGINAL) VALUES ('ORA-00001', 'Registro já cadastrado.', 0);
INSERT INTO KORVA.MENSAGEM_ERRO (CODIGO, MENSAGEM, EXIBE_TEXTO_ORIGINAL) VALUES ('ORA-20', 'Regra do sistema:', 1);
INSERT INTO KORVA.MENSAGEM_ERRO (CODIGO, MENSAGEM, EXIBE_TEXTO_ORIGINAL) VALUES ('ORA-20999', 'Bloqueio fiscal.', 0);
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'UM');
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CLASSIFICACAO, DESCRICAO) VALUES (10, 1, 3, '3', 'DESPESAS');
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CLASSIFICACAO, DESCRICAO, CODIGO_CONTA_CONTABIL_PAI) VALUES (11, 1, 301, '3.01', 'PEDAGIO', 10);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CLASSIFICACAO, DESCRICAO, CODIGO_CONTA_CONTABIL_PAI) VALUES (12, 1, 30101, '3.01.01', 'PEDAGIO PR', 11);
INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_EMPRESA, NUMERO_PLACA, DESCRICAO, MARCA, MODELO) VALUES (1, 1, 'ABC1D23', 'CAVALO MECANICO', 'SCANIA', 'R 450');
INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_EMPRESA, NUMERO_PLACA, DESCRICAO, MARCA, MODELO) VALUES (2, 1, NULL, 'CARRETA', NULL, NULL);
INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_EMPRESA, NUMERO_PLACA, DESCRICAO, MARCA, MODELO) VALUES (3, 1, 'XYZ-9876', 'TRUCK', 'VOLVO', NULL);
)";

class ErpRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        c = schemaOnly();
        c->executeScript(QString::fromUtf8(kFixture));
    }
    std::unique_ptr<platform::oradb::EngineConnection> c;
};

TEST_F(ErpRoutines, MensagemErroTurnsTechnicalTextsIntoUserMessages)
{
    const struct {
        QVariant text;
        QVariant expected;
    } cases[] = {
        {QStringLiteral("ORA-00001: unique constraint (KORVA_VEN.PK_PARAMETROS) violated"), QStringLiteral("Registro já cadastrado.")},
        // The code may sit inside a longer text, after the driver's own words.
        {QStringLiteral("General SQL error.\nORA-00001: unique constraint (X.Y) violated"), QStringLiteral("Registro já cadastrado.")},
        // A prefix covers the application errors and shows the raised text below.
        {QStringLiteral("ORA-20001: Competência já fechada\nORA-06512: at line 1"), QStringLiteral("Regra do sistema:\nCompetência já fechada")},
        // The longest matching code wins over the prefix.
        {QStringLiteral("ORA-20999: qualquer"), QStringLiteral("Bloqueio fiscal.")},
        // Unknown codes and texts without a code are shown as they are.
        {QStringLiteral("ORA-00942: table or view does not exist"), QStringLiteral("ORA-00942: table or view does not exist")},
        {QStringLiteral("Sequence X não existe!"), QStringLiteral("Sequence X não existe!")},
        {QStringLiteral("ORA-2000: incompleto"), QStringLiteral("ORA-2000: incompleto")},
        {QVariant(), QVariant()},
    };
    for (const auto& tc : cases) {
        const QStringList row = firstRow(*c, QStringLiteral("select korva.pkg_erro.mensagem_erro(?) mensagem from dual"), {tc.text});
        EXPECT_EQ(row.value(0), tc.expected.toString()) << tc.text.toString().toStdString();
    }
}

TEST_F(ErpRoutines, InconsistenciesAreRecordedWrittenAndForgottenPerSession)
{
    c->execute({QStringLiteral("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia(1, TO_DATE('10/02/2024', 'DD/MM/YYYY'), 501, 'NF', '12345', 'Conta sem classificação'); END;"), {}});
    c->execute({QStringLiteral("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia(1, NULL, 502, 'CTE', NULL, 'Centro de custo inválido'); END;"), {}});
    const QString failure = errorOf(*c, QStringLiteral("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.falha_contabilizacao; END;"));
    EXPECT_TRUE(failure.startsWith(QLatin1String("ORA-20900"))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QLatin1String("CTB_ONLINE"))) << failure.toStdString();

    // Another session recorded nothing.
    platform::oradb::EngineConnection other(QStringLiteral(":memory:"), QStringLiteral("KORVA"), erpRoutineRegistry());
    createSchema(other);
    other.execute({QStringLiteral("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"), {}});
    EXPECT_EQ(scalar(other, QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO")), QStringLiteral("0"));

    c->execute({QStringLiteral("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"), {}});
    EXPECT_EQ(column(*c, QStringLiteral("SELECT TO_CHAR(DATA, 'DD/MM/YYYY') || '|' || CHAVE || '|' || ESPECIE || '|' || DOCUMENTO || '|' || "
                                        "substr(descricao_erro, 1, 250) FROM korva_fis.inconsistencia_contabilizacao ORDER BY CHAVE")),
              (QStringList{QStringLiteral("10/02/2024|501|NF|12345|Conta sem classificação"),
                           QStringLiteral("|502|CTE||Centro de custo inválido")}));

    c->execute({QStringLiteral("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"), {}});
    c->execute({QStringLiteral("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"), {}});
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO")), QStringLiteral("0"));
}

TEST_F(ErpRoutines, PossuiFilhosAndDescricaoEquipamento)
{
    const struct {
        const char* sql;
        QVariant arg;
        const char* expected;
    } cases[] = {
        {"select korva_fis.pkg_conta_contabil.possui_filhos(?) from dual", 10, "1"},
        {"select korva_fis.pkg_conta_contabil.possui_filhos(?) from dual", 11, "1"},
        {"select korva_fis.pkg_conta_contabil.possui_filhos(?) from dual", 12, "0"},
        {"select korva_fis.pkg_conta_contabil.possui_filhos(?) from dual", 999, "0"},
        {"select korva_fis.pkg_conta_contabil.possui_filhos(?) from dual", QVariant(), "0"},
        {"SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(?) FROM DUAL", 1, "CAVALO MECANICO - SCANIA R 450 - ABC1D23"},
        {"SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(?) FROM DUAL", 2, "CARRETA"},
        {"SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(?) FROM DUAL", 3, "TRUCK - VOLVO - XYZ-9876"},
        {"SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(?) FROM DUAL", 999, ""},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(scalar(*c, QString::fromUtf8(tc.sql), {tc.arg}), QString::fromUtf8(tc.expected))
            << tc.sql << " / " << tc.arg.toString().toStdString();
}

// Sets an environment variable for one scope, putting back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST_F(ErpRoutines, RolePasswordComesFromConfiguration)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString configFile = dir.filePath(QStringLiteral("erp.conf"));
    {
        QFile f(configFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[role]\npassword=DOARQUIVO7\n");
    }
    const QString refused = QStringLiteral("ORA-01979: missing or invalid password for role 'KORVA_USER'");
    const struct {
        QByteArray environment;  // KORVA_ROLE_PASSWORD; null: unset
        QByteArray configFile;   // KORVA_ERP_CONFIG; null: unset
        const char* statement;
        QString expected;
    } cases[] = {
        {"SEGREDO29", {}, "SET ROLE KORVA_USER IDENTIFIED BY SEGREDO29", QString()},
        {"SEGREDO29", {}, "SET ROLE KORVA_USER IDENTIFIED BY SEGREDO28", refused},
        {"SEGREDO29", {}, "set role korva_user identified by \"segredo29\"", refused},
        {{}, configFile.toUtf8(), "SET ROLE KORVA_USER IDENTIFIED BY DOARQUIVO7", QString()},
        {"SEGREDO29", configFile.toUtf8(), "SET ROLE KORVA_USER IDENTIFIED BY DOARQUIVO7", refused},  // the environment wins
        {{}, dir.filePath(QStringLiteral("nenhum.conf")).toUtf8(), "SET ROLE KORVA_USER IDENTIFIED BY QUALQUER", refused},
    };
    for (const auto& tc : cases) {
        ScopedEnv env("KORVA_ROLE_PASSWORD", tc.environment);
        ScopedEnv config("KORVA_ERP_CONFIG", tc.configFile);
        EXPECT_EQ(errorOf(*c, QString::fromUtf8(tc.statement)), tc.expected) << tc.statement;
    }
    EXPECT_TRUE(errorOf(*c, QStringLiteral("SET ROLE DBA IDENTIFIED BY X")).startsWith(QLatin1String("ORA-01919")));
}

}  // namespace
}  // namespace erp::test
