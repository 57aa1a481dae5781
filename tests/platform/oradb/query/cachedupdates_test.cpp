// Cached updates written through the engine by Oracle update statements with
// field and OLD_ parameters, as the screens' update objects hold them.
#include "querytest.h"

namespace platform::oradb::test {
namespace {

class CachedUpdatesTest : public EngineQueryTest {
protected:
    void SetUp() override
    {
        mainTable.reset();
        EngineQueryTest::SetUp();
        script(QStringLiteral(
            "CREATE TABLE KORVA_FIN.BANCO (CODIGO_BANCO NUMBER(4) PRIMARY KEY, NOME VARCHAR2(30));\n"
            "CREATE TABLE KORVA_VEN.PARAMETROS (CODIGO_EMPRESA NUMBER(3) PRIMARY KEY, "
            "SERIE VARCHAR2(3) NOT NULL, DESCRICAO VARCHAR2(10) NOT NULL, ALIQUOTA NUMBER(5,2), "
            "DATA_ALTERACAO DATE, CODIGO_BANCO NUMBER(4) REFERENCES KORVA_FIN.BANCO (CODIGO_BANCO));\n"
            "INSERT INTO KORVA_FIN.BANCO VALUES (1, 'Banco Um');\n"
            "INSERT INTO KORVA_VEN.PARAMETROS VALUES (1, 'A', 'Primeira', 1.5, NULL, 1);\n"
            "INSERT INTO KORVA_VEN.PARAMETROS VALUES (2, 'B', 'Segunda', NULL, NULL, NULL);\n"));
        update.setModifySql({
            QStringLiteral("update KORVA_VEN.PARAMETROS set"),
            QStringLiteral("  SERIE = NVL(:SERIE, '1'),"),
            QStringLiteral("  DESCRICAO = :DESCRICAO,"),
            QStringLiteral("  ALIQUOTA = :ALIQUOTA,"),
            QStringLiteral("  DATA_ALTERACAO = :DATA_ALTERACAO,"),
            QStringLiteral("  CODIGO_BANCO = :CODIGO_BANCO"),
            QStringLiteral("where CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA"),
        });
        update.setInsertSql({
            QStringLiteral("INSERT INTO KORVA_VEN.PARAMETROS"),
            QStringLiteral("  (CODIGO_EMPRESA, SERIE, DESCRICAO, ALIQUOTA, DATA_ALTERACAO, CODIGO_BANCO)"),
            QStringLiteral("VALUES"),
            QStringLiteral("  (:CODIGO_EMPRESA, NVL(:SERIE, '1'), :DESCRICAO, :ALIQUOTA, :DATA_ALTERACAO, :CODIGO_BANCO)"),
        });
        update.setDeleteSql({QStringLiteral("delete from  korva_ven.parametros"), QStringLiteral("where"),
                             QStringLiteral("  CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA")});
        mainTable = query(QStringLiteral("select * from(\nSELECT p.* FROM KORVA_VEN.PARAMETROS p\n)\n"
                                         "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY CODIGO_EMPRESA"));
        mainTable->setCachedUpdates(true);
        mainTable->setUpdateObject(&update);
        mainTable->open();
    }

    // The saving sequence of a detail form: apply in a transaction, commit,
    // forget the cache; on error roll back and rethrow.
    void save()
    {
        database->startTransaction();
        try {
            mainTable->applyUpdates();
            database->commit();
        } catch (...) {
            database->rollback();
            throw;
        }
        mainTable->commitUpdates();
    }

    // Every row as stored, read past the query under test.
    QStringList stored()
    {
        auto q = opened(QStringLiteral(
            "SELECT CODIGO_EMPRESA||'|'||SERIE||'|'||DESCRICAO||'|'||TO_CHAR(ALIQUOTA, 'FM990D00')||'|'||"
            "TO_CHAR(DATA_ALTERACAO, 'DD/MM/YYYY HH24:MI:SS')||'|'||CODIGO_BANCO FROM KORVA_VEN.PARAMETROS ORDER BY 1"));
        QStringList rows;
        for (; !q->eof(); q->next())
            rows << q->field(0).asString();
        return rows;
    }

    db::Field& field(const char* name) { return mainTable->fieldByName(QString::fromUtf8(name)); }

    db::UpdateSql update;
    std::unique_ptr<db::Query> mainTable;
};

TEST_F(CachedUpdatesTest, ModifyInsertAndDeleteWriteTheFieldsValues)
{
    const QDateTime changed(QDate(2024, 3, 15), QTime(8, 30, 5));
    mainTable->edit();
    field("SERIE").clear();  // NVL writes the default
    field("ALIQUOTA").setAsFloat(12.345);
    field("DATA_ALTERACAO").setAsDateTime(changed);
    mainTable->post();
    EXPECT_EQ(stored().first(), QStringLiteral("1|A|Primeira|1.50||1"));  // nothing written while cached

    mainTable->append();
    field("CODIGO_EMPRESA").setAsInteger(3);
    field("SERIE").setAsString(QStringLiteral("C"));
    field("DESCRICAO").setAsString(QStringLiteral("Terceira"));
    field("ALIQUOTA").setAsString(QStringLiteral("7,5"));
    field("CODIGO_BANCO").setAsFloat(1);
    mainTable->post();

    ASSERT_TRUE(mainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {2}));
    mainTable->deleteRecord();

    save();
    EXPECT_FALSE(mainTable->updatesPending());
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1|1|Primeira|12.35|15/03/2024 08:30:05|1"),
                                     QStringLiteral("3|C|Terceira|7.50||1")}));

    // The values read back are those written, to the second.
    mainTable->close();
    mainTable->open();
    EXPECT_EQ(field("DATA_ALTERACAO").asDateTime(), changed);
    EXPECT_EQ(field("ALIQUOTA").asFloat(), 12.35);
}

TEST_F(CachedUpdatesTest, ConstraintErrorsKeepTheDatabaseAndTheEdit)
{
    const struct {
        const char* name;
        bool insert;  // a new record (key 5) rather than a change of company 1
        const char* field;
        QVariant bad;
        QVariant good;
        int code;
        const char* text;
    } cases[] = {
        {"duplicate key", true, "CODIGO_EMPRESA", 2, 5, 1, "ORA-00001: unique constraint"},
        {"missing on insert", true, "DESCRICAO", QVariant(), QStringLiteral("Nova"), 1400,
         "ORA-01400: cannot insert NULL into (\"KORVA_VEN\".\"PARAMETROS\".\"DESCRICAO\")"},
        {"cleared on modify", false, "DESCRICAO", QStringLiteral(""), QStringLiteral("Nova"), 1407,
         "ORA-01407: cannot update (\"KORVA_VEN\".\"PARAMETROS\".\"DESCRICAO\") to NULL"},
        {"too long", false, "DESCRICAO", QStringLiteral("Longa demais"), QStringLiteral("Curta"), 12899,
         "ORA-12899: value too large for column \"KORVA_VEN\".\"PARAMETROS\".\"DESCRICAO\" (actual: 12, maximum: 10)"},
        {"no parent", false, "CODIGO_BANCO", 99, QVariant(), 2291, "ORA-02291: integrity constraint"},
        {"too many digits", true, "ALIQUOTA", 1234.5, 12.5, 1438, "ORA-01438: value larger than specified precision"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const QStringList before = stored();
        if (c.insert) {
            mainTable->append();
            field("CODIGO_EMPRESA").setAsInteger(5);
            field("DESCRICAO").setAsString(QStringLiteral("Quinta"));
        } else {
            mainTable->edit();
        }
        field(c.field).setValue(c.bad);
        mainTable->post();
        try {
            save();
            ADD_FAILURE() << "saved";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.code(), c.code) << qPrintable(e.message());
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.text))) << qPrintable(e.message());
        }
        EXPECT_FALSE(database->inTransaction());
        EXPECT_EQ(stored(), before);
        // The change is still there to be corrected and saved again.
        EXPECT_TRUE(mainTable->updatesPending());
        mainTable->edit();
        EXPECT_EQ(field(c.field).asString(), c.bad.toString());
        field(c.field).setValue(c.good);
        mainTable->post();
        EXPECT_NO_THROW(save());
        EXPECT_NE(stored(), before);
    }
}

TEST_F(CachedUpdatesTest, AKeyThatMatchesNoRowFailsTheWholeApply)
{
    mainTable->edit();
    field("DESCRICAO").setAsString(QStringLiteral("Mudou"));
    mainTable->post();
    mainTable->next();
    mainTable->edit();
    field("DESCRICAO").setAsString(QStringLiteral("Some"));
    mainTable->post();
    // Another session removes the second company meanwhile.
    auto remove = query(QStringLiteral("delete korva_ven.parametros where codigo_empresa = 2"));
    EXPECT_EQ(remove->execute(), 1);
    const QStringList before = stored();

    try {
        save();
        ADD_FAILURE() << "saved";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O registro não foi gravado: a instrução alterou 0 registros em vez de um. "
                                                  "Ele pode ter sido alterado ou excluído por outro usuário."));
    }
    EXPECT_EQ(stored(), before);  // the first change went with the transaction
    EXPECT_TRUE(mainTable->updatesPending());
}

TEST_F(CachedUpdatesTest, TheCallersTransactionDecides)
{
    mainTable->edit();
    field("DESCRICAO").setAsString(QStringLiteral("Talvez"));
    mainTable->post();
    const QStringList before = stored();
    database->startTransaction();
    mainTable->applyUpdates();
    EXPECT_TRUE(database->inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")).toString(),
              QStringLiteral("Talvez"));  // visible in its own session
    database->rollback();
    EXPECT_EQ(stored(), before);
}

}  // namespace
}  // namespace platform::oradb::test
