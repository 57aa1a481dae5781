// The result's metadata: column names as Oracle reports them and field types,
// also for computed columns.
#include "enginetest.h"

namespace platform::oradb::test {
namespace {

TEST_F(EngineTest, ResultColumnsCarryOraclesNamesAndTypes)
{
    script(QStringLiteral("CREATE TABLE KORVA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(4), VALOR NUMBER(10,2), "
                          "RAZAO_SOCIAL VARCHAR2(60), FUNDACAO DATE, LOGOTIPO BLOB, OBS CLOB, SIGLA CHAR(2))"));
    auto cursor = connection->open(db::SqlStatement{
        QStringLiteral("select codigo_empresa, e.valor, razao_social nome, fundacao, logotipo, obs, sigla, "
                       "codigo_empresa * 2, '('||to_char(codigo_empresa,'09')||') '||razao_social \"Razão Social\", "
                       "sysdate \"Data\", rowid, count(*) over_all, nvl(valor, 0) v, "
                       "decode(codigo_empresa, 1, 'um') d, fundacao + 1 amanha, user \"USER\" "
                       "from korva_fis.empresa e group by codigo_empresa, valor, razao_social, fundacao, logotipo, obs, sigla, rowid"),
        {}});
    const struct {
        const char* name;
        db::FieldType type;
        const char* nativeType;
        int size;
    } expected[] = {
        {"CODIGO_EMPRESA", db::FieldType::Integer, "NUMBER", 0},
        {"VALOR", db::FieldType::Float, "NUMBER", 0},
        {"NOME", db::FieldType::String, "VARCHAR2", 60},
        {"FUNDACAO", db::FieldType::DateTime, "DATE", 0},
        {"LOGOTIPO", db::FieldType::Blob, "BLOB", 0},
        {"OBS", db::FieldType::Memo, "CLOB", 0},
        {"SIGLA", db::FieldType::String, "CHAR", 2},
        {"CODIGO_EMPRESA*2", db::FieldType::Float, "NUMBER", 0},
        {"Razão Social", db::FieldType::String, "VARCHAR2", 0},
        {"Data", db::FieldType::DateTime, "DATE", 0},
        {"ROWID", db::FieldType::String, "ROWID", 18},
        {"OVER_ALL", db::FieldType::Float, "NUMBER", 0},
        {"V", db::FieldType::Float, "NUMBER", 0},
        {"D", db::FieldType::String, "VARCHAR2", 2},
        {"AMANHA", db::FieldType::DateTime, "DATE", 0},
        {"USER", db::FieldType::String, "VARCHAR2", 30},
    };
    const auto& columns = cursor->columns();
    ASSERT_EQ(columns.size(), static_cast<qsizetype>(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& c = columns[static_cast<qsizetype>(i)];
        EXPECT_EQ(c.name, QString::fromUtf8(expected[i].name)) << i;
        EXPECT_EQ(c.type, expected[i].type) << expected[i].name;
        EXPECT_EQ(c.nativeType, QLatin1String(expected[i].nativeType)) << expected[i].name;
        EXPECT_EQ(c.size, expected[i].size) << expected[i].name;
    }
}

TEST_F(EngineTest, StarExpandsFromTheCatalogInWrittenOrder)
{
    script(QStringLiteral("CREATE TABLE A (X NUMBER(2), Y VARCHAR2(3));\n"
                          "CREATE TABLE B (Z DATE);\n"
                          "INSERT INTO A VALUES (1, 'um');\n"
                          "INSERT INTO B VALUES (TO_DATE('2024-05-06', 'YYYY-MM-DD'));\n"));
    const struct {
        const char* sql;
        const char* names;
    } cases[] = {
        {"SELECT * FROM B, A", "Z,X,Y"},
        {"SELECT A.*, B.Z FROM A, B", "X,Y,Z"},
        {"select * from (select y \"Descrição\", x from a) where x = 1", "Descrição,X"},
        {"SELECT NULL ID, 'Nenhum' DESCRICAO FROM DUAL UNION ALL SELECT X, Y FROM A", "ID,DESCRICAO"},
    };
    for (const auto& c : cases) {
        auto cursor = connection->open(db::SqlStatement{QString::fromUtf8(c.sql), {}});
        QStringList names;
        for (const auto& col : cursor->columns())
            names << col.name;
        EXPECT_EQ(names.join(QLatin1Char(',')), QString::fromUtf8(c.names)) << c.sql;
    }
    // The date column comes back as a date-time cell.
    auto cursor = connection->open(db::SqlStatement{QStringLiteral("SELECT * FROM B"), {}});
    db::RowWriter writer(1);
    std::vector<db::Row> out;
    cursor->fetch(writer, out, 10);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].value(0).toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
}

}  // namespace
}  // namespace platform::oradb::test
