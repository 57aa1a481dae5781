// The generator of large data sets: deterministic from its seed, consistent
// with the schema's keys, and all or nothing.
#include "erptest.h"

#include "database/generator.h"

namespace erp::test {
namespace {

const GeneratorOptions kSmall{.seed = 7, .entities = 300, .gaugings = 120, .accounts = 45, .vehicles = 6};

// Every generated row of every table the generator fills, as text.
QStringList dump(platform::oradb::EngineConnection& c)
{
    QStringList out;
    for (const char* sql : {
             "SELECT ID_ENTIDADE || '|' || NOME || '|' || FANTASIA || '|' || CPF_CNPJ || '|' || ATIVA || '|' || CIDADE FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE >= 10000000 ORDER BY 1",
             "SELECT CODIGO_CONTA_CONTABIL || '|' || CODIGO_EMPRESA || '|' || CLASSIFICACAO || '|' || DESCRICAO || '|' || CODIGO_CONTA_CONTABIL_PAI FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL >= 10000000 ORDER BY 1",
             "SELECT CODIGO_EQUIPAMENTO || '|' || CODIGO_EMPRESA || '|' || NUMERO_PLACA || '|' || DESCRICAO FROM KORVA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO >= 10000000 ORDER BY 1",
             "SELECT ID_EQUIPAMENTO_CTL_TEMPERATURA || '|' || CODIGO_EQUIPAMENTO || '|' || TO_CHAR(DATA_CONFERENCIA, 'YYYY-MM-DD HH24:MI:SS') || '|' || CODIGO_MOTORISTA || '|' || NOME_MOTORISTA || '|' || TEMPERATURA_VEICULO FROM KORVA_FRO.EQUIPAMENTO_CTL_TEMPERATURA WHERE ID_EQUIPAMENTO_CTL_TEMPERATURA >= 10000000 ORDER BY 1",
         })
        out << column(c, QString::fromUtf8(sql));
    return out;
}

std::unique_ptr<platform::oradb::EngineConnection> demo()
{
    auto c = schemaOnly();
    loadDemoData(*c);
    return c;
}

TEST(Generator, SameSeedSameRowsOtherSeedOtherRows)
{
    auto first = demo();
    const GeneratorResult r = generateData(*first, kSmall);
    EXPECT_EQ(r.entities, kSmall.entities);
    EXPECT_EQ(r.gaugings, kSmall.gaugings);
    const QStringList rows = dump(*first);
    EXPECT_EQ(rows.size(), kSmall.entities + kSmall.accounts + kSmall.vehicles + kSmall.gaugings);

    auto second = demo();
    generateData(*second, kSmall);
    EXPECT_EQ(dump(*second), rows);

    auto third = demo();
    GeneratorOptions other = kSmall;
    other.seed = 8;
    generateData(*third, other);
    const QStringList otherRows = dump(*third);
    EXPECT_EQ(otherRows.size(), rows.size());
    EXPECT_NE(otherRows, rows);
}

TEST(Generator, BuildsAChartOfParentAndChildAccounts)
{
    auto c = demo();
    generateData(*c, kSmall);
    // One group per ten accounts; each child's parent is a group.
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL >= 10000000 "
                                        "AND korva_fis.pkg_conta_contabil.possui_filhos(CODIGO_CONTA_CONTABIL) = 1")),
              QStringLiteral("5"));
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL C, KORVA_FIS.CONTA_CONTABIL P "
                                        "WHERE C.CODIGO_CONTA_CONTABIL_PAI = P.CODIGO_CONTA_CONTABIL AND P.CODIGO_EMPRESA <> C.CODIGO_EMPRESA")),
              QStringLiteral("0"));
}

TEST(Generator, WritesNothingWhenItFails)
{
    auto c = demo();
    generateData(*c, {.seed = 1, .entities = 0, .gaugings = 0, .accounts = 20, .vehicles = 0});
    // Entities are written first, then the accounts collide with the first run's keys.
    EXPECT_THROW(generateData(*c, {.seed = 2, .entities = 10, .gaugings = 0, .accounts = 20, .vehicles = 0}),
                 platform::db::DatabaseError);
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE >= 10000000")), QStringLiteral("0"));
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL >= 10000000")),
              QStringLiteral("20"));
}

}  // namespace
}  // namespace erp::test
