// Integers of up to 64 bits go through the dataset layer digit for digit:
// fields, parameters and the update statements that write them back.
#include "querytest.h"

namespace platform::oradb::test {
namespace {

constexpr qint64 kBeyondDouble = 9007199254740993;  // 2^53 + 1
constexpr qint64 kLong18 = 123456789012345678;

class NumbersQueryTest : public EngineQueryTest {
protected:
    void SetUp() override
    {
        EngineQueryTest::SetUp();
        script(QStringLiteral("CREATE TABLE KORVA_VEN.TITULOS (ID NUMBER, CODIGO NUMBER(19), VALOR NUMBER(12,2), NOME VARCHAR2(10));\n"
                              "INSERT INTO KORVA_VEN.TITULOS VALUES (9007199254740993, 123456789012345678, 0.1, 'a');\n"));
    }

    // The stored row, each number as its full text.
    QString stored()
    {
        return scalar(QStringLiteral("SELECT TO_CHAR(ID) || '|' || TO_CHAR(CODIGO) || '|' || NOME FROM KORVA_VEN.TITULOS"))
            .toString();
    }
};

TEST_F(NumbersQueryTest, FieldsHoldIntegersExactlyAndAnEditWritesThemBack)
{
    db::UpdateSql update;
    update.setModifySql({QStringLiteral("UPDATE KORVA_VEN.TITULOS SET ID = :ID, CODIGO = :CODIGO, VALOR = :VALOR, NOME = :NOME"),
                         QStringLiteral(" WHERE ID = :OLD_ID AND CODIGO = :OLD_CODIGO")});
    auto q = query(QStringLiteral("SELECT ID, CODIGO, VALOR, NOME FROM KORVA_VEN.TITULOS"));
    q->setCachedUpdates(true);
    q->setUpdateObject(&update);
    q->open();
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID")).value().toLongLong(), kBeyondDouble);
    EXPECT_EQ(q->fieldByName(QStringLiteral("CODIGO")).value().toLongLong(), kLong18);
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID")).asString().toStdString(), "9007199254740993");
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID")).displayText().toStdString(), "9007199254740993");

    // Editing another column writes both keys back as they were, and the
    // OLD_ values find the row.
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("b"));
    q->post();
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_EQ(stored().toStdString(), "9007199254740993|123456789012345678|b");

    // A number typed as text, and an integer set as such, keep every digit.
    q->edit();
    q->fieldByName(QStringLiteral("CODIGO")).setAsString(QStringLiteral("9223372036854775807"));
    q->fieldByName(QStringLiteral("ID")).setAsInteger(kBeyondDouble + 2);
    q->post();
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_EQ(stored().toStdString(), "9007199254740995|9223372036854775807|b");

    // Past 64 bits: a clear error, the field keeps its value.
    q->edit();
    EXPECT_THROW(q->fieldByName(QStringLiteral("CODIGO")).setAsString(QStringLiteral("92233720368547758070")), db::DatabaseError);
    EXPECT_EQ(q->fieldByName(QStringLiteral("CODIGO")).value().toLongLong(), 9223372036854775807);
    q->cancel();
}

TEST_F(NumbersQueryTest, ParametersCarryIntegersExactly)
{
    auto q = query(QStringLiteral("SELECT NOME FROM KORVA_VEN.TITULOS WHERE ID = :ID AND CODIGO = :CODIGO"));
    q->paramByName(QStringLiteral("ID")).setAsInteger(kBeyondDouble);
    q->paramByName(QStringLiteral("CODIGO")).setDataType(db::FieldType::Float);
    q->paramByName(QStringLiteral("CODIGO")).setValue(QStringLiteral("123456789012345678"));
    q->open();
    EXPECT_EQ(q->recordCount(), 1);
    // The neighbour a double would have made of it finds nothing.
    q->close();
    q->paramByName(QStringLiteral("ID")).setAsInteger(kBeyondDouble - 1);
    q->open();
    EXPECT_EQ(q->recordCount(), 0);
}

}  // namespace
}  // namespace platform::oradb::test
