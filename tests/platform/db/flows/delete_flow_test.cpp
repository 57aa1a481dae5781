// Deleting the current record of a list: a refused delete rolls back and the
// row comes back in its place; a good one leaves the list without it.
#include "flowtest.h"

namespace platform::db::flows {
namespace {

using DeleteFlowTest = FlowTest;

TEST_F(DeleteFlowTest, ARefusedDeleteBringsTheRowBackInPlace)
{
    const struct {
        const char* name;
        int key;             // company 2 has a permission row
        const char* before;  // a statement of another session run before the delete
        const char* message;
    } cases[] = {
        {"child row", 2, "", "ORA-02292"},
        {"deleted meanwhile", 3, "DELETE KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 3",
         "O registro não foi gravado: a instrução alterou 0 registros"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (*c.before)
            execute(QString::fromUtf8(c.before));
        const QStringList before = stored();
        ASSERT_TRUE(mainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {c.key}));
        try {
            form.excluiRegistro();
            ADD_FAILURE() << "deleted";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.message))) << qPrintable(e.message());
        }
        EXPECT_FALSE(database->inTransaction());
        EXPECT_EQ(stored(), before);
        EXPECT_FALSE(mainTable->updatesPending());
        EXPECT_EQ(keys(*mainTable), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(field("CODIGO_EMPRESA").asInteger(), c.key);
        EXPECT_EQ(field("DESCRICAO").asString(), c.key == 2 ? QStringLiteral("Dois") : QStringLiteral("Tres"));
        EXPECT_FALSE(mainTable->eof());

        // The list goes on working: a change of the row comes back saved.
        form.altera();
        field("SERIE").setAsString(QStringLiteral("K"));
        if (c.key == 2) {
            form.grava();
            EXPECT_EQ(stored()[1], QStringLiteral("2|Dois|K|"));
        }
    }
}

TEST_F(DeleteFlowTest, DeletingEveryRowLeavesAnEmptyListThatTakesANewOne)
{
    execute(QStringLiteral("DELETE KORVA_VEN.PERMISSAO"));
    // Deleting from the middle, then the last, then the first.
    for (const int key : {2, 3, 1}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(mainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {key}));
        form.excluiRegistro();
        EXPECT_FALSE(mainTable->updatesPending());
        EXPECT_FALSE(keys(*mainTable).contains(QString::number(key)));
        EXPECT_EQ(mainTable->isEmpty(), key == 1);
        if (!mainTable->isEmpty()) {
            EXPECT_NE(keys(*mainTable).indexOf(field("CODIGO_EMPRESA").asString()), -1);
        }
    }
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(mainTable->bof());
    EXPECT_TRUE(mainTable->eof());
    EXPECT_EQ(mainTable->recNo(), 0);
    EXPECT_TRUE(field("CODIGO_EMPRESA").isNull());

    form.novo();
    field("CODIGO_EMPRESA").setAsInteger(4);
    field("DESCRICAO").setAsString(QStringLiteral("Quatro"));
    form.grava();
    EXPECT_FALSE(mainTable->isEmpty());
    EXPECT_EQ(stored(), QStringList{QStringLiteral("4|Quatro|1|")});
}

// A row saved in this showing is deleted by the key it was saved with.
TEST_F(DeleteFlowTest, ARowSavedInThisShowingIsDeletedByItsSavedKey)
{
    form.novo();
    field("CODIGO_EMPRESA").setAsInteger(5);
    field("DESCRICAO").setAsString(QStringLiteral("Cinco"));
    form.grava();
    form.altera();
    field("CODIGO_EMPRESA").setAsInteger(6);
    form.grava();
    form.excluiRegistro();
    EXPECT_EQ(stored().size(), 3);
    EXPECT_EQ(keys(*mainTable), (QStringList{"1", "2", "3"}));
}

// Cancela after a refused delete also drops what was typed and cached before.
TEST_F(DeleteFlowTest, CancelaDropsEveryCachedChangeAndTheRowsComeBackAsFetched)
{
    form.altera();
    field("DESCRICAO").setAsString(QStringLiteral("Mudou"));
    mainTable->post();
    mainTable->next();
    mainTable->deleteRecord();  // company 2, whose permission row refuses it
    form.novo();
    field("CODIGO_EMPRESA").setAsInteger(4);
    field("DESCRICAO").setAsString(QStringLiteral("Quatro"));
    mainTable->post();
    EXPECT_EQ(keys(*mainTable), (QStringList{"1", "3", "4"}));

    database->startTransaction();
    EXPECT_THROW(mainTable->applyUpdates(), DatabaseError);
    database->rollback();
    form.cancela();
    EXPECT_FALSE(mainTable->updatesPending());
    EXPECT_EQ(keys(*mainTable), (QStringList{"1", "2", "3"}));
    mainTable->first();
    EXPECT_EQ(field("DESCRICAO").asString(), QStringLiteral("Um"));
    mainTable->next();
    EXPECT_EQ(field("DESCRICAO").asString(), QStringLiteral("Dois"));
    EXPECT_EQ(stored().size(), 3);
}

}  // namespace
}  // namespace platform::db::flows
