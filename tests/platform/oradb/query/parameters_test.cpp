// Named parameters of the dataset layer reaching the engine: repeated names,
// literal colons, and values of every type going in and coming back.
#include "querytest.h"

namespace platform::oradb::test {
namespace {

class ParametersTest : public EngineQueryTest {
protected:
    void SetUp() override
    {
        EngineQueryTest::SetUp();
        script(QStringLiteral(
            "CREATE TABLE KORVA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(3) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(40), "
            "CNPJ VARCHAR2(14), ALIQUOTA NUMBER(15,2), FUNDACAO DATE, LOGOTIPO BLOB, OBS CLOB);\n"
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (1, 'Alfa', '0100');\n"
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (3, 'Gama', '30');\n"
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (10, 'Kapa', '9');\n"));
    }

    // Writes one column of company 1 through a parameter and reads it back.
    db::Field& roundTrip(const QString& column, const std::function<void(db::Param&)>& set)
    {
        auto update = query(QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET %1 = :VALOR WHERE CODIGO_EMPRESA = 1").arg(column));
        set(update->paramByName(QStringLiteral("VALOR")));
        EXPECT_EQ(update->execute(), 1);
        read_ = opened(QStringLiteral("SELECT %1 FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").arg(column));
        return read_->field(0);
    }

    std::unique_ptr<db::Query> read_;
};

TEST_F(ParametersTest, RepeatedNamesTakeOneValue)
{
    auto q = query(QStringLiteral("select codigo_empresa from korva_fis.empresa\n"
                                  "where codigo_empresa = decode(:empresa, 0, codigo_empresa, :EMPRESA)\n"
                                  "order by codigo_empresa"));
    ASSERT_EQ(q->params().count(), 1);
    const struct {
        double empresa;
        QStringList codes;
    } cases[] = {{0, {"1", "3", "10"}}, {3, {"3"}}, {7, {}}};
    for (const auto& c : cases) {
        q->close();
        q->paramByName(QStringLiteral("Empresa")).setAsFloat(c.empresa);
        q->open();
        QStringList codes;
        for (; !q->eof(); q->next())
            codes << q->field(0).asString();
        EXPECT_EQ(codes, c.codes) << c.empresa;
    }
}

TEST_F(ParametersTest, ColonsInQuotesCommentsAndDoubledAreNoParameters)
{
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"SELECT TO_CHAR(TO_DATE('01/02/2024 10:20', 'DD/MM/YYYY HH24:MI'), 'HH24:MI') X FROM DUAL", "10:20"},
        {"SELECT 'a::b' X FROM DUAL", "a::b"},
        {"SELECT 'x' X FROM DUAL -- :nada", "x"},
        // A switched-off optional section keeps its parameters doubled inside the comment.
        {"SELECT RAZAO_SOCIAL X FROM KORVA_FIS.EMPRESA WHERE 1 = 1\n"
         "/*F_CNPJ(R) AND CNPJ = ::CNPJ F_CNPJ(R)*/\n"
         "AND CODIGO_EMPRESA = 3",
         "Gama"},
        {"SELECT 'Total::' || 2 X FROM DUAL", "Total::2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        auto q = query(QString::fromUtf8(c.sql));
        EXPECT_EQ(q->params().count(), 0);
        q->open();
        EXPECT_EQ(q->field(0).asString(), QString::fromUtf8(c.expected));
    }
}

TEST_F(ParametersTest, TextKeyFindsANumberColumn)
{
    // The lookup of a field's value binds its key as text, whatever the column.
    auto q = query(QStringLiteral("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1"));
    const struct {
        const char* key;
        const char* expected;  // empty: no row
    } cases[] = {{"3", "Gama"}, {"03", "Gama"}, {"3.0", "Gama"}, {" 10", "Kapa"}, {"", ""}, {"4", ""}};
    for (const auto& c : cases) {
        q->close();
        q->paramByName(QStringLiteral("1")).setAsString(QString::fromUtf8(c.key));
        q->open();
        EXPECT_EQ(q->isEmpty() ? QString() : q->field(0).asString(), QString::fromUtf8(c.expected)) << c.key;
    }
    // A text that is no number is Oracle's invalid number, not an empty result.
    q->close();
    q->paramByName(QStringLiteral("1")).setAsString(QStringLiteral("x3"));
    const db::DatabaseError e = errorOf(*q);
    EXPECT_EQ(e.code(), 1722) << qPrintable(e.message());
    EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-01722"))) << qPrintable(e.message());
}

TEST_F(ParametersTest, NumberKeyAgainstATextColumnComparesAsNumbers)
{
    // Oracle converts the text column to a number when the value bound is a
    // number ('0100' equals 100), and compares texts when it is a text.
    auto q = query(QStringLiteral("SELECT CODIGO_EMPRESA FROM KORVA_FIS.EMPRESA WHERE CNPJ = :CNPJ"));
    const struct {
        QVariant key;
        qint64 expected;  // 0: no row
    } cases[] = {{100.0, 1}, {30, 3}, {QVariant::fromValue<qint64>(9), 10}, {3.0, 0},
                 {QStringLiteral("100"), 0}, {QStringLiteral("0100"), 1}};
    for (const auto& c : cases) {
        q->close();
        q->paramByName(QStringLiteral("CNPJ")).setValue(c.key);
        q->open();
        EXPECT_EQ(q->isEmpty() ? 0 : q->field(0).asInteger(), c.expected) << qPrintable(c.key.toString());
    }
    // A column text that is no number fails the numeric comparison, as in Oracle.
    script(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CNPJ) VALUES (20, 'A1')"));
    q->close();
    q->paramByName(QStringLiteral("CNPJ")).setValue(100.0);
    EXPECT_EQ(errorOf(*q).code(), 1722);
    q->paramByName(QStringLiteral("CNPJ")).setValue(QStringLiteral("A1"));
    q->open();
    EXPECT_EQ(q->field(0).asInteger(), 20);
}

TEST_F(ParametersTest, DateTimesRoundTripToTheSecond)
{
    const QDateTime values[] = {
        QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)),
        QDateTime(QDate(1899, 12, 30), QTime(0, 0, 1)),
        QDateTime(QDate(1970, 1, 1), QTime(12, 0, 0)),
        QDateTime(QDate(2099, 12, 31), QTime(0, 0, 0)),
        QDateTime(QDate(1850, 6, 15), QTime(6, 30, 15)),
    };
    for (const QDateTime& value : values) {
        db::Field& f = roundTrip(QStringLiteral("FUNDACAO"), [&](db::Param& p) { p.setAsDateTime(value); });
        EXPECT_EQ(f.dataType(), db::FieldType::DateTime);
        EXPECT_EQ(f.asDateTime(), value) << qPrintable(f.asString());
        // Compared in SQL too, not only after reading back.
        auto same = query(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA WHERE FUNDACAO = :D AND FUNDACAO - 1/86400 < :D AND FUNDACAO BETWEEN :D AND :D"));
        same->paramByName(QStringLiteral("D")).setAsDateTime(value);
        same->open();
        EXPECT_EQ(same->field(0).asInteger(), 1) << qPrintable(value.toString());
    }
}

TEST_F(ParametersTest, NumbersAreRoundedToTheColumnsScale)
{
    const struct {
        double value;
        double stored;
    } cases[] = {{1234.5, 1234.5}, {2.675, 2.68}, {0.1 + 0.2, 0.3}, {-1.005, -1.01}, {1e12, 1e12}, {0.004, 0}};
    for (const auto& c : cases) {
        db::Field& f = roundTrip(QStringLiteral("ALIQUOTA"), [&](db::Param& p) { p.setAsFloat(c.value); });
        EXPECT_EQ(f.asFloat(), c.stored) << c.value;
    }
    // A whole double into a NUMBER(3) column comes back as an integer field.
    auto insert = query(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (:C)"));
    insert->paramByName(QStringLiteral("C")).setAsFloat(7.0);
    insert->execute();
    auto code = opened(QStringLiteral("SELECT CODIGO_EMPRESA FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA > 5 AND CODIGO_EMPRESA < 8"));
    EXPECT_EQ(code->field(0).dataType(), db::FieldType::Integer);
    EXPECT_EQ(code->field(0).value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(code->field(0).asInteger(), 7);
}

TEST_F(ParametersTest, EmptyTextIsNull)
{
    db::Field& f = roundTrip(QStringLiteral("RAZAO_SOCIAL"), [](db::Param& p) { p.setAsString(QString()); });
    EXPECT_TRUE(f.isNull());
    auto nulls = query(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA WHERE RAZAO_SOCIAL IS NULL OR RAZAO_SOCIAL = :VAZIO"));
    nulls->paramByName(QStringLiteral("VAZIO")).setAsString(QString());
    nulls->open();
    EXPECT_EQ(nulls->field(0).asInteger(), 1);  // the IS NULL, never the "= ''"
}

TEST_F(ParametersTest, BlobsAndLongTextsRoundTrip)
{
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.append(static_cast<char>(i % 256));  // zero bytes and high bytes included
    db::Field& logo = roundTrip(QStringLiteral("LOGOTIPO"), [&](db::Param& p) { p.setValue(bytes); });
    EXPECT_EQ(logo.dataType(), db::FieldType::Blob);
    EXPECT_EQ(logo.value().toByteArray(), bytes);

    const QString text = QStringLiteral("Observação: ") + QString(10000, QLatin1Char('x'));
    db::Field& obs = roundTrip(QStringLiteral("OBS"), [&](db::Param& p) { p.setAsString(text); });
    EXPECT_EQ(obs.dataType(), db::FieldType::Memo);
    EXPECT_EQ(obs.asString(), text);
}

TEST_F(ParametersTest, UnboundOrUnknownParametersFail)
{
    auto q = query(QStringLiteral("SELECT 1 FROM DUAL WHERE :A = 1"));
    EXPECT_THROW(q->open(), db::DatabaseError);
    EXPECT_THROW(q->paramByName(QStringLiteral("B")), db::DatabaseError);
}

}  // namespace
}  // namespace platform::oradb::test
