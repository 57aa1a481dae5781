// The demo database: created from the embedded scripts, refused over an
// existing file, and holding what the screens' lookups need.
#include "erptest.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace erp::test {
namespace {

TEST(DemoDatabase, IsCreatedOnceAndReplacedOnlyWhenAsked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("demo.db"));

    createDemoDatabase(path);
    {
        platform::oradb::EngineConnection c(path, QStringLiteral("KORVA"), erpRoutineRegistry());
        EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")), QStringLiteral("1"));
        c.execute({QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (99, 99)"), {}});
    }

    EXPECT_THROW(createDemoDatabase(path), platform::db::DatabaseError);
    {
        platform::oradb::EngineConnection c(path, QStringLiteral("KORVA"), erpRoutineRegistry());
        EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 99")), QStringLiteral("1"))
            << "a refused creation must leave the file as it was";
    }

    createDemoDatabase(path, ExistingFile::Replace);
    platform::oradb::EngineConnection c(path, QStringLiteral("KORVA"), erpRoutineRegistry());
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 99")), QStringLiteral("0"));
}

class DemoData : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        connection = schemaOnly().release();
        loadDemoData(*connection);
    }
    static void TearDownTestSuite()
    {
        delete connection;
        connection = nullptr;
    }
    static platform::oradb::EngineConnection* connection;
};

platform::oradb::EngineConnection* DemoData::connection = nullptr;

TEST_F(DemoData, HoldsWhatTheScreensLookUp)
{
    const struct {
        const char* what;
        const char* sql;  // counts rows that must exist
    } cases[] = {
        {"a company without transport parameters",
         "SELECT COUNT(*) FROM KORVA_FIS.EMPRESA E WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA)"},
        {"companies with transport parameters", "SELECT COUNT(*) FROM KORVA_VEN.PARAMETROS"},
        {"active and inactive entities", "SELECT COUNT(DISTINCT ATIVA) - 1 FROM KORVA_VEN.ENTIDADE"},
        {"a parent account", "SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL WHERE KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 1"},
        {"a leaf account", "SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL WHERE KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0"},
        {"refrigerated vehicles with gaugings",
         "SELECT COUNT(*) FROM KORVA_FRO.EQUIPAMENTO E WHERE E.REFRIGERADO = 1 AND EXISTS (SELECT 1 FROM KORVA_FRO.EQUIPAMENTO_CTL_TEMPERATURA T WHERE T.CODIGO_EQUIPAMENTO = E.CODIGO_EQUIPAMENTO)"},
        {"a described vehicle", "SELECT COUNT(*) FROM KORVA_FRO.EQUIPAMENTO WHERE KORVA_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO) IS NOT NULL"},
        {"tax tables by competence", "SELECT COUNT(*) FROM KORVA_FIS.TABELA_IMPOSTOS WHERE COMPETENCIA_INICIAL IS NOT NULL"},
        {"companies the default user may work with", "SELECT COUNT(*) FROM KORVA.EMPRESAS_PERMITIDAS"},
        {"a user message for a unique key", "SELECT COUNT(*) FROM KORVA.MENSAGEM_ERRO WHERE CODIGO = 'ORA-00001'"},
        {"rights on both screens", "SELECT COUNT(DISTINCT PROGRAMA) - 1 FROM KORVA.PERMISSAO_PROGRAMA"},
    };
    for (const auto& c : cases) {
        const QString n = scalar(*connection, QString::fromUtf8(c.sql));
        EXPECT_GT(n.toInt(), 0) << c.what << ": " << n.toStdString();
    }
}

TEST_F(DemoData, KeepsOneParametersRowPerCompany)
{
    const QString error = errorOf(*connection, QStringLiteral(
        "INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT MIN(CODIGO_EMPRESA) FROM KORVA_VEN.PARAMETROS"));
    EXPECT_TRUE(error.startsWith(QLatin1String("ORA-00001"))) << error.toStdString();
}

}  // namespace
}  // namespace erp::test
