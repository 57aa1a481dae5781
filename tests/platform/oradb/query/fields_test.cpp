// What a query through the engine driver reports: field names as Oracle
// reports them, field types from Oracle's types (also for computed columns)
// and values through the field conversions.
#include "querytest.h"

namespace platform::oradb::test {
namespace {

using db::FieldType;

class FieldsTest : public EngineQueryTest {
protected:
    void SetUp() override
    {
        EngineQueryTest::SetUp();
        script(QStringLiteral(
            "CREATE TABLE KORVA_VEN.ITEM (CODIGO NUMBER(6) PRIMARY KEY, VALOR NUMBER(15,2), TAXA NUMBER, "
            "NOME VARCHAR2(30), SIGLA CHAR(3), DATA DATE, FOTO BLOB, OBS CLOB);\n"
            "INSERT INTO KORVA_VEN.ITEM VALUES (5, 1234.5, 0.125, 'Caneta', 'CN', "
            "TO_DATE('31/01/2024 13:45:10', 'DD/MM/YYYY HH24:MI:SS'), NULL, 'texto longo');\n"));
    }
};

TEST_F(FieldsTest, ColumnsAndExpressionsHaveOraclesTypesAndValues)
{
    const struct {
        const char* select;  // one column of KORVA_VEN.ITEM's only row
        const char* name;    // the field's name
        FieldType type;
        const char* text;    // asString
    } cases[] = {
        {"CODIGO", "CODIGO", FieldType::Integer, "5"},
        {"VALOR", "VALOR", FieldType::Float, "1234.5"},
        {"TAXA", "TAXA", FieldType::Float, "0.125"},
        {"NOME", "NOME", FieldType::String, "Caneta"},
        {"SIGLA", "SIGLA", FieldType::String, "CN "},
        {"DATA", "DATA", FieldType::DateTime, "31/01/2024 13:45:10"},
        {"OBS", "OBS", FieldType::Memo, "texto longo"},
        {"FOTO", "FOTO", FieldType::Blob, ""},
        {"i.codigo", "CODIGO", FieldType::Integer, "5"},
        {"nome descricao", "DESCRICAO", FieldType::String, "Caneta"},
        {"NOME \"Nome Item\"", "Nome Item", FieldType::String, "Caneta"},
        {"NVL(VALOR, 0) SALDO", "SALDO", FieldType::Float, "1234.5"},
        {"VALOR * 2 DOBRO", "DOBRO", FieldType::Float, "2469"},
        {"CODIGO / 2 METADE", "METADE", FieldType::Float, "2.5"},
        {"TO_CHAR(CODIGO, '09') C", "C", FieldType::String, " 05"},
        {"TO_CHAR(VALOR, 'FM999G999G990D90') V", "V", FieldType::String, "1,234.50"},
        {"TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') D", "D", FieldType::String, "31/01/2024 13:45"},
        {"DECODE(CODIGO, 5, 'cinco', 'outro') D", "D", FieldType::String, "cinco"},
        {"DECODE(CODIGO, 5, VALOR, 0) D", "D", FieldType::Float, "1234.5"},
        {"NOME||'-'||SIGLA X", "X", FieldType::String, "Caneta-CN "},
        {"'('||TO_CHAR(CODIGO, '09')||') '||NOME X", "X", FieldType::String, "( 05) Caneta"},
        {"DATA + 1 AMANHA", "AMANHA", FieldType::DateTime, "01/02/2024 13:45:10"},
        {"TRUNC(DATA) DIA", "DIA", FieldType::DateTime, "31/01/2024"},
        {"DATA - TO_DATE('30/01/2024', 'DD/MM/YYYY') DIAS", "DIAS", FieldType::Float, "1.57303240740741"},
        {"SUBSTR(NOME, 1, 3) S", "S", FieldType::String, "Can"},
        {"UPPER(NOME) U", "U", FieldType::String, "CANETA"},
        {"LENGTH(NOME) L", "L", FieldType::Float, "6"},
        {"COUNT(*) N", "N", FieldType::Float, "1"},
        {"CASE WHEN VALOR > 1000 THEN 'alto' END FAIXA", "FAIXA", FieldType::String, "alto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.select);
        auto q = opened(QStringLiteral("SELECT %1 FROM KORVA_VEN.ITEM i")
                            .arg(QString::fromUtf8(c.select)));
        ASSERT_EQ(q->fieldCount(), 1);
        EXPECT_EQ(q->field(0).fieldName(), QString::fromUtf8(c.name));
        EXPECT_EQ(q->field(0).dataType(), c.type) << qPrintable(fieldTypeName(q->field(0).dataType()));
        EXPECT_EQ(q->field(0).asString(), QString::fromUtf8(c.text));
    }
}

TEST_F(FieldsTest, ValuesConvertThroughTheFieldsTypes)
{
    script(QStringLiteral("INSERT INTO KORVA_VEN.ITEM (CODIGO) VALUES (6)"));
    auto q = opened(QStringLiteral("select * from korva_ven.item order by codigo"));
    ASSERT_EQ(q->fieldCount(), 8);
    EXPECT_EQ(q->fieldByName(QStringLiteral("codigo")).value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(q->fieldByName(QStringLiteral("CODIGO")).asInteger(), 5);
    EXPECT_EQ(q->fieldByName(QStringLiteral("VALOR")).value().typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("VALOR")).asFloat(), 1234.5);
    EXPECT_EQ(q->fieldByName(QStringLiteral("VALOR")).asInteger(), 1235);
    EXPECT_EQ(q->fieldByName(QStringLiteral("DATA")).asDateTime(), QDateTime(QDate(2024, 1, 31), QTime(13, 45, 10)));
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).value().typeId(), QMetaType::QString);
    EXPECT_EQ(q->fieldByName(QStringLiteral("OBS")).asString(), QStringLiteral("texto longo"));

    // The second row: every column but the key is NULL.
    q->next();
    ASSERT_FALSE(q->eof());
    for (const char* name : {"VALOR", "TAXA", "NOME", "SIGLA", "DATA", "FOTO", "OBS"}) {
        const db::Field& f = q->fieldByName(QString::fromUtf8(name));
        EXPECT_TRUE(f.isNull()) << name;
        EXPECT_EQ(f.asString(), QString()) << name;
        EXPECT_EQ(f.asFloat(), 0.0) << name;
        EXPECT_FALSE(f.asDateTime().isValid()) << name;
    }
}

TEST_F(FieldsTest, SizesAndPrecisionsComeFromTheDeclaration)
{
    auto q = opened(QStringLiteral("SELECT CODIGO, VALOR, NOME, SIGLA FROM KORVA_VEN.ITEM"));
    EXPECT_EQ(q->field(0).columnInfo().precision, 6);
    EXPECT_EQ(q->field(1).columnInfo().precision, 15);
    EXPECT_EQ(q->field(1).columnInfo().scale, 2);
    EXPECT_EQ(q->field(2).size(), 30);
    EXPECT_EQ(q->field(3).size(), 3);
    EXPECT_EQ(q->field(2).columnInfo().nativeType, QStringLiteral("VARCHAR2"));
}

}  // namespace
}  // namespace platform::oradb::test
