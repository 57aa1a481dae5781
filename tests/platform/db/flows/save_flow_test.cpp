// Saving the record of a detail form: a failed save keeps everything typed
// and writes nothing, and the save after the correction writes exactly once.
#include "flowtest.h"

namespace platform::db::flows {
namespace {

using SaveFlowTest = FlowTest;

struct FailedSave {
    const char* name;
    bool newRow;           // a new company 9 rather than a change of company 1
    const char* field;     // the value typed wrong, then corrected
    QVariant bad;
    QVariant good;
    bool refusedBeforePost;  // the form's own check refuses the value
    const char* written;     // the row as stored after the corrected save
};

const FailedSave kFailedSaves[] = {
    {"new row refused by the check", true, "DESCRICAO", QStringLiteral("ruim"), QStringLiteral("Nove"), true, "9|Nove|1|4.25"},
    {"new row with a duplicate key", true, "CODIGO_EMPRESA", 3, 9, false, "9|Nove|1|4.25"},
    {"new row too long", true, "DESCRICAO", QStringLiteral("Longo demais"), QStringLiteral("Nove"), false, "9|Nove|1|4.25"},
    {"new row missing a value", true, "DESCRICAO", QVariant(), QStringLiteral("Nove"), false, "9|Nove|1|4.25"},
    {"new row whose hook fails", true, "DESCRICAO", QStringLiteral("gancho"), QStringLiteral("Nove"), false, "9|Nove|1|4.25"},
    {"change refused by the check", false, "DESCRICAO", QStringLiteral("ruim"), QStringLiteral("Mudou"), true, "1|Mudou|A|4.25"},
    {"change to a key in use", false, "CODIGO_EMPRESA", 2, 8, false, "8|Um|A|4.25"},
    {"change cleared a required value", false, "DESCRICAO", QStringLiteral(""), QStringLiteral("Mudou"), false, "1|Mudou|A|4.25"},
    {"change whose hook fails", false, "DESCRICAO", QStringLiteral("gancho"), QStringLiteral("Mudou"), false, "1|Mudou|A|4.25"},
};

TEST_F(SaveFlowTest, AFailedSaveKeepsTheTypingAndTheCorrectedSaveWritesOnce)
{
    for (const FailedSave& c : kFailedSaves) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        mainTable->events().beforePost = [](Query& q) {
            if (q.fieldByName(QStringLiteral("DESCRICAO")).asString() == QLatin1String("ruim"))
                throw DatabaseError(QStringLiteral("Descrição inválida"));
        };
        form.onCommit = [this](bool) {
            if (field("DESCRICAO").asString() == QLatin1String("gancho"))
                throw DatabaseError(QStringLiteral("gancho falhou"));
        };
        const QStringList before = stored();
        if (c.newRow) {
            form.novo();
            field("CODIGO_EMPRESA").setAsInteger(9);
            field("DESCRICAO").setAsString(QStringLiteral("Nove"));
        } else {
            form.altera();
        }
        field("ALIQUOTA").setAsFloat(4.25);
        field(c.field).setValue(c.bad);

        EXPECT_THROW(form.grava(), DatabaseError);
        EXPECT_FALSE(database->inTransaction());
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(mainTable->state(), c.refusedBeforePost && c.newRow ? DataSetState::Insert : DataSetState::Edit);
        EXPECT_EQ(field(c.field).asString(), c.bad.toString());
        EXPECT_EQ(field("ALIQUOTA").asFloat(), 4.25);

        field(c.field).setValue(c.good);
        ASSERT_NO_THROW(form.grava());
        EXPECT_EQ(mainTable->state(), DataSetState::Browse);
        EXPECT_FALSE(mainTable->updatesPending());
        QStringList expected = before;
        if (!c.newRow)
            expected.removeFirst();  // company 1 as it was
        expected << QString::fromUtf8(c.written);
        expected.sort();
        EXPECT_EQ(stored(), expected);
        EXPECT_EQ(keys(*mainTable).count(QString::fromUtf8(c.written).section(QLatin1Char('|'), 0, 0)), 1);

        // Nothing is left to write: saving again changes nothing.
        form.altera();
        ASSERT_NO_THROW(form.grava());
        EXPECT_EQ(stored(), expected);
    }
}

TEST_F(SaveFlowTest, ASaveCommitsTheTransactionTheCallerOpenedOrRollsItBack)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing save" : "good save");
        TearDown();
        SetUp();
        database->startTransaction();
        ASSERT_EQ(execute(QStringLiteral("UPDATE KORVA_VEN.PARAMETROS SET SERIE = 'Z' WHERE CODIGO_EMPRESA = 3")), 1);

        form.altera();
        field("DESCRICAO").setAsString(fails ? QStringLiteral("Longo demais") : QStringLiteral("Mudou"));
        if (fails)
            EXPECT_THROW(form.grava(), DatabaseError);
        else
            ASSERT_NO_THROW(form.grava());

        EXPECT_FALSE(database->inTransaction());
        database->rollback();  // nothing left to undo: the save ended the transaction
        EXPECT_EQ(stored(), fails ? (QStringList{QStringLiteral("1|Um|A|1.5"), QStringLiteral("2|Dois||"),
                                                 QStringLiteral("3|Tres|C|3")})
                                  : (QStringList{QStringLiteral("1|Mudou|A|1.5"), QStringLiteral("2|Dois||"),
                                                 QStringLiteral("3|Tres|Z|3")}));
    }
}

// "Grava" and then the next new record: defaults come from after-insert, the
// saved row stays in the list, and leaving the new one unsaved removes it.
TEST_F(SaveFlowTest, SaveAndNewThenCloseWithoutSaving)
{
    int nextKey = 7;
    mainTable->events().afterInsert = [&nextKey](Query& q) {
        q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(nextKey++);
        q.fieldByName(QStringLiteral("SERIE")).setAsString(QStringLiteral("N"));
    };
    form.novo();
    field("DESCRICAO").setAsString(QStringLiteral("Sete"));
    form.grava();
    form.novo();
    EXPECT_EQ(mainTable->state(), DataSetState::Insert);
    EXPECT_EQ(field("CODIGO_EMPRESA").asInteger(), 8);
    EXPECT_TRUE(field("DESCRICAO").isNull());
    EXPECT_EQ(keys(*mainTable), (QStringList{"1", "2", "3", "7", "8"}));

    // The window closes without saving: the unposted row is cancelled.
    mainTable->cancel();
    EXPECT_EQ(keys(*mainTable), (QStringList{"1", "2", "3", "7"}));
    EXPECT_EQ(field("CODIGO_EMPRESA").asInteger(), 7);
    EXPECT_FALSE(mainTable->updatesPending());
    EXPECT_EQ(stored().last(), QStringLiteral("7|Sete|N|"));

    // The saved row can be changed and saved again through its key.
    form.altera();
    field("DESCRICAO").setAsString(QStringLiteral("Sétima"));
    form.grava();
    EXPECT_EQ(stored().last(), QStringLiteral("7|Sétima|N|"));
    EXPECT_EQ(stored().size(), 4);
}

// A long list is read on demand: saving its current row, well or not, must
// not cut the rows not yet read.
TEST_F(SaveFlowTest, RowsNotYetReadSurviveTheSavesTransaction)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing save" : "good save");
        TearDown();
        SetUp();
        mainTable->close();
        mainTable->setRowsetSize(1);
        mainTable->open();
        ASSERT_FALSE(mainTable->allFetched());
        form.altera();
        field("DESCRICAO").setAsString(fails ? QStringLiteral("Longo demais") : QStringLiteral("Mudou"));
        if (fails)
            EXPECT_THROW(form.grava(), DatabaseError);
        else
            form.grava();
        mainTable->cancel();
        mainTable->last();
        EXPECT_EQ(keys(*mainTable), (QStringList{"1", "2", "3"}));
    }
}

}  // namespace
}  // namespace platform::db::flows
