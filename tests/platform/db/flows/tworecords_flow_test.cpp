// Two queries over the same row, each with its own cached updates, saved in
// one transaction; and child lists that write each change at once.
#include "flowtest.h"

namespace platform::db::flows {
namespace {

class TwoQueriesFlowTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        upd2.setModifySql({QStringLiteral("UPDATE KORVA_VEN.PARAMETROS SET FTP_PASTA = :FTP_PASTA"),
                           QStringLiteral("WHERE CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA")});
        upd2.setInsertSql({QStringLiteral("/* inserido para permitir inserir */")});
        upd2.setDeleteSql({QStringLiteral("/* inserido para permitir inserir */")});
        mainTable2 = std::make_unique<Query>(QStringLiteral("Data_Base"));
        mainTable2->setSql({QStringLiteral("SELECT CODIGO_EMPRESA, FTP_PASTA FROM KORVA_VEN.PARAMETROS"),
                            QStringLiteral("WHERE CODIGO_EMPRESA = :codigo_empresa")});
        mainTable2->setCachedUpdates(true);
        mainTable2->setUpdateObject(&upd2);
        mainTable2->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(1);
        mainTable2->open();
    }
    void TearDown() override
    {
        mainTable2.reset();
        FlowTest::TearDown();
    }

    // The editor's "Grava": the record, then the integration columns, in
    // the transaction the record's save leaves open for them.
    void saveBoth()
    {
        database->startTransaction();
        try {
            mainTable->post();
            mainTable->applyUpdates();
            if (mainTable2->state() != DataSetState::Edit)
                mainTable2->edit();
            mainTable2->post();
            mainTable2->applyUpdates();
            database->commit();
        } catch (...) {
            database->rollback();
            mainTable->edit();
            mainTable2->edit();
            throw;
        }
        mainTable->commitUpdates();
        mainTable2->commitUpdates();
    }

    QString ftpPasta() { return opened(QStringLiteral("SELECT NVL(FTP_PASTA, '-') FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"))->field(0).asString(); }

    UpdateSql upd2;
    std::unique_ptr<Query> mainTable2;
};

TEST_F(TwoQueriesFlowTest, BothAreSavedOrNeither)
{
    const struct {
        const char* name;
        const char* descricao;
        const char* pasta;
    } cases[] = {
        {"the record fails", "Longo demais", "nova"},
        {"the integration columns fail", "Mudou", "longa demais"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        form.altera();
        field("DESCRICAO").setAsString(QString::fromUtf8(c.descricao));
        mainTable2->edit();
        mainTable2->fieldByName(QStringLiteral("FTP_PASTA")).setAsString(QString::fromUtf8(c.pasta));
        const QStringList before = stored();

        EXPECT_THROW(saveBoth(), DatabaseError);
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(ftpPasta(), QStringLiteral("in"));
        EXPECT_EQ(mainTable->state(), DataSetState::Edit);
        EXPECT_EQ(mainTable2->state(), DataSetState::Edit);

        // Corrected, both are written, each once.
        field("DESCRICAO").setAsString(QStringLiteral("Mudou"));
        mainTable2->fieldByName(QStringLiteral("FTP_PASTA")).setAsString(QStringLiteral("nova"));
        ASSERT_NO_THROW(saveBoth());
        EXPECT_EQ(stored().first(), QStringLiteral("1|Mudou|A|1.5"));
        EXPECT_EQ(ftpPasta(), QStringLiteral("nova"));
        EXPECT_FALSE(mainTable->updatesPending());
        EXPECT_FALSE(mainTable2->updatesPending());
    }
}

// Saving the integration columns on a tab change with nothing typed writes
// them unchanged, and the record's own save still writes its columns.
TEST_F(TwoQueriesFlowTest, IntegrationSavedAloneThenTheRecord)
{
    form.altera();
    field("SERIE").setAsString(QStringLiteral("S"));
    mainTable2->edit();
    database->startTransaction();
    mainTable2->post();
    mainTable2->applyUpdates();
    database->commit();
    mainTable2->commitUpdates();
    EXPECT_EQ(ftpPasta(), QStringLiteral("in"));
    EXPECT_EQ(mainTable->state(), DataSetState::Edit);

    form.grava();
    EXPECT_EQ(stored().first(), QStringLiteral("1|Um|S|1.5"));
    EXPECT_EQ(ftpPasta(), QStringLiteral("in"));
}

class ChildListFlowTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        updPermissao.setInsertSql({QStringLiteral("INSERT INTO KORVA_VEN.PERMISSAO (ID_PERMISSAO, CODIGO_EMPRESA, USUARIO)"),
                                   QStringLiteral("VALUES (:ID_PERMISSAO, :CODIGO_EMPRESA, :USUARIO)")});
        updPermissao.setModifySql({QStringLiteral("UPDATE KORVA_VEN.PERMISSAO SET USUARIO = :USUARIO"),
                                   QStringLiteral("WHERE ID_PERMISSAO = :OLD_ID_PERMISSAO")});
        updPermissao.setDeleteSql({QStringLiteral("DELETE KORVA_VEN.PERMISSAO WHERE ID_PERMISSAO = :OLD_ID_PERMISSAO")});
        permissao = std::make_unique<Query>(QStringLiteral("Data_Base"));
        permissao->setSql({QStringLiteral("SELECT ID_PERMISSAO, CODIGO_EMPRESA, USUARIO FROM KORVA_VEN.PERMISSAO"),
                           QStringLiteral("WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY ID_PERMISSAO")});
        permissao->setUpdateObject(&updPermissao);
        permissao->events().afterInsert = [](Query& q) {
            auto seq = std::make_unique<Query>(QStringLiteral("Data_Base"));
            seq->setSqlText(QStringLiteral("SELECT KORVA_VEN.SQ_PERMISSAO.NEXTVAL SEQUENCIAL FROM DUAL"));
            seq->open();
            q.fieldByName(QStringLiteral("ID_PERMISSAO")).setValue(seq->field(0).value());
            q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(q.paramByName(QStringLiteral("CODIGO_EMPRESA")).value());
        };
        permissao->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(1);
        permissao->open();
    }
    void TearDown() override
    {
        permissao.reset();
        FlowTest::TearDown();
    }

    void include(const char* usuario)
    {
        permissao->append();
        permissao->fieldByName(QStringLiteral("USUARIO")).setAsString(QString::fromUtf8(usuario));
        permissao->post();
    }

    UpdateSql updPermissao;
    std::unique_ptr<Query> permissao;
};

TEST_F(ChildListFlowTest, EachChangeIsWrittenAtOnce)
{
    include("BIA");
    include("CAIO");
    EXPECT_EQ(stored(QStringLiteral("PERMISSAO")),
              (QStringList{"1|2|ANA", "100|1|BIA", "101|1|CAIO"}));
    EXPECT_FALSE(permissao->updatesPending());

    permissao->first();
    permissao->edit();
    permissao->fieldByName(QStringLiteral("USUARIO")).setAsString(QStringLiteral("BEA"));
    permissao->next();  // leaving the row posts it
    EXPECT_EQ(stored(QStringLiteral("PERMISSAO"))[1], QStringLiteral("100|1|BEA"));

    permissao->deleteRecord();
    EXPECT_EQ(stored(QStringLiteral("PERMISSAO")), (QStringList{"1|2|ANA", "100|1|BEA"}));
    EXPECT_EQ(keys(*permissao, "ID_PERMISSAO"), QStringList{"100"});

    // Written at once means outside the record's save: the record's failed
    // save does not take the list's rows with it.
    form.altera();
    field("DESCRICAO").setAsString(QStringLiteral("Longo demais"));
    EXPECT_THROW(form.grava(), DatabaseError);
    EXPECT_EQ(stored(QStringLiteral("PERMISSAO")), (QStringList{"1|2|ANA", "100|1|BEA"}));
}

TEST_F(ChildListFlowTest, ARefusedWriteLeavesTheRowBeingEdited)
{
    // A user name too long for the column, then the row deleted by another session.
    include("BIA");
    permissao->append();
    permissao->fieldByName(QStringLiteral("USUARIO")).setAsString(QStringLiteral("NOME LONGO DEMAIS"));
    EXPECT_THROW(permissao->post(), DatabaseError);
    EXPECT_EQ(permissao->state(), DataSetState::Insert);
    EXPECT_EQ(permissao->fieldByName(QStringLiteral("USUARIO")).asString(), QStringLiteral("NOME LONGO DEMAIS"));
    permissao->fieldByName(QStringLiteral("USUARIO")).setAsString(QStringLiteral("CAIO"));
    permissao->post();
    EXPECT_EQ(stored(QStringLiteral("PERMISSAO")).size(), 3);

    execute(QStringLiteral("DELETE KORVA_VEN.PERMISSAO WHERE ID_PERMISSAO = 101"));
    permissao->last();
    permissao->edit();
    permissao->fieldByName(QStringLiteral("USUARIO")).setAsString(QStringLiteral("DEBORA"));
    EXPECT_THROW(permissao->post(), DatabaseError);
    EXPECT_EQ(permissao->state(), DataSetState::Edit);
    permissao->cancel();
    EXPECT_EQ(permissao->fieldByName(QStringLiteral("USUARIO")).asString(), QStringLiteral("CAIO"));
    EXPECT_THROW(permissao->deleteRecord(), DatabaseError);
    EXPECT_EQ(keys(*permissao, "ID_PERMISSAO"), (QStringList{"100", "101"}));
}

// Including into a child list of a new record saves the record first and
// goes on editing it; its next save changes the row it stored.
TEST_F(ChildListFlowTest, TheNewRecordIsSavedBeforeItsFirstChild)
{
    form.novo();
    field("CODIGO_EMPRESA").setAsInteger(5);
    field("DESCRICAO").setAsString(QStringLiteral("Cinco"));
    form.grava();
    form.altera();
    permissao->close();
    permissao->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(field("CODIGO_EMPRESA").value());
    permissao->open();
    EXPECT_TRUE(permissao->isEmpty());
    include("BIA");

    field("DESCRICAO").setAsString(QStringLiteral("Cinco b"));
    form.grava();
    EXPECT_EQ(stored().last(), QStringLiteral("5|Cinco b|1|"));
    EXPECT_EQ(stored().size(), 4);
    EXPECT_EQ(stored(QStringLiteral("PERMISSAO")).last(), QStringLiteral("100|5|BIA"));
}

}  // namespace
}  // namespace platform::db::flows
