// The corners the screens reach: empty lists, rows that never got posted,
// changes that go nowhere, refusing handlers, pictures, empty texts.
#include "flowtest.h"

#include "library/databaseroutines.h"

namespace platform::db::flows {
namespace {

using EdgeCasesFlowTest = FlowTest;

TEST_F(EdgeCasesFlowTest, EmptyListInsertCancelledOrPosted)
{
    mainTable->setSqlText(QStringLiteral("SELECT CODIGO_EMPRESA, DESCRICAO, SERIE, ALIQUOTA, LOGO FROM KORVA_VEN.PARAMETROS"
                                         " WHERE 1 = 0"));
    mainTable->open();
    const struct {
        const char* name;
        void (Query::*start)();
    } cases[] = {{"insert", &Query::insert}, {"append", &Query::append}, {"edit of no record", &Query::edit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (mainTable.get()->*c.start)();
        EXPECT_EQ(mainTable->state(), DataSetState::Insert);
        field("SERIE").setAsString(QStringLiteral("x"));
        mainTable->cancel();
        EXPECT_TRUE(mainTable->isEmpty());
        EXPECT_TRUE(mainTable->bof());
        EXPECT_TRUE(mainTable->eof());
        EXPECT_EQ(mainTable->recNo(), 0);
        EXPECT_TRUE(field("SERIE").isNull());
        EXPECT_FALSE(mainTable->updatesPending());
        EXPECT_FALSE(RegistroModificado(mainTable.get()));
    }
    mainTable->edit();
    field("CODIGO_EMPRESA").setAsInteger(4);
    field("DESCRICAO").setAsString(QStringLiteral("Quatro"));
    form.grava();
    EXPECT_EQ(stored().size(), 4);
    EXPECT_FALSE(mainTable->bof() && mainTable->eof());
}

TEST_F(EdgeCasesFlowTest, TheOnlyRowDeletedThenANewOne)
{
    mainTable->setSqlText(mainTable->sqlText().replace(QStringLiteral("/* Clausula WHERE */"),
                                                       QStringLiteral("/* Clausula WHERE */\nWHERE CODIGO_EMPRESA = 3")));
    mainTable->open();
    ASSERT_EQ(mainTable->recordCount(), 1);
    mainTable->deleteRecord();
    EXPECT_TRUE(mainTable->isEmpty());
    form.novo();
    field("CODIGO_EMPRESA").setAsInteger(3);
    field("DESCRICAO").setAsString(QStringLiteral("Nova tres"));
    mainTable->post();

    // Undone, the old row is back alone; saved, the new one replaces it.
    form.cancela();
    EXPECT_EQ(keys(*mainTable), QStringList{"3"});
    EXPECT_EQ(field("DESCRICAO").asString(), QStringLiteral("Tres"));
    mainTable->deleteRecord();
    form.novo();
    field("CODIGO_EMPRESA").setAsInteger(3);
    field("DESCRICAO").setAsString(QStringLiteral("Nova tres"));
    form.grava();
    EXPECT_EQ(stored().last(), QStringLiteral("3|Nova tres|1|"));
    EXPECT_EQ(stored().size(), 3);
}

TEST_F(EdgeCasesFlowTest, PostWithoutChangesWritesTheSameRow)
{
    form.altera();
    form.grava();
    EXPECT_EQ(stored().first(), QStringLiteral("1|Um|A|1.5"));
    EXPECT_FALSE(mainTable->updatesPending());
    EXPECT_EQ(mainTable->state(), DataSetState::Browse);
}

TEST_F(EdgeCasesFlowTest, MovingAwayFromANewRow)
{
    const struct {
        const char* name;
        bool typed;
        QStringList keys;
    } cases[] = {
        {"typed: posted", true, {"1", "2", "3", "4"}},
        {"untouched: dropped", false, {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        form.novo();
        if (c.typed) {
            field("CODIGO_EMPRESA").setAsInteger(4);
            field("DESCRICAO").setAsString(QStringLiteral("Quatro"));
        }
        mainTable->first();
        EXPECT_EQ(mainTable->state(), DataSetState::Browse);
        EXPECT_EQ(field("CODIGO_EMPRESA").asInteger(), 1);
        EXPECT_EQ(keys(*mainTable), c.keys);
        EXPECT_EQ(mainTable->updatesPending(), c.typed);
        mainTable->applyUpdates();
        EXPECT_EQ(stored().size(), c.keys.size());
    }
}

TEST_F(EdgeCasesFlowTest, RefusingFieldHandlersKeepTheValueThatWasThere)
{
    const struct {
        const char* name;
        bool onChange;  // else onValidate
    } cases[] = {{"validate", false}, {"change", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const auto refuse = [](Field& f) {
            if (f.asString() == QLatin1String("XX"))
                throw DatabaseError(QStringLiteral("Série inválida"));
        };
        if (c.onChange)
            field("SERIE").setOnChange(refuse);
        else
            field("SERIE").setOnValidate(refuse);
        form.altera();
        EXPECT_THROW(field("SERIE").setAsString(QStringLiteral("XX")), DatabaseError);
        EXPECT_EQ(field("SERIE").asString(), QStringLiteral("A"));
        EXPECT_FALSE(mainTable->isModified());
        EXPECT_FALSE(RegistroModificado(mainTable.get()));
        field("SERIE").setAsString(QStringLiteral("B"));
        form.grava();
        EXPECT_EQ(stored().first(), QStringLiteral("1|Um|B|1.5"));
    }
}

TEST_F(EdgeCasesFlowTest, ApplyingNothingOpensNoTransaction)
{
    mainTable->applyUpdates();
    EXPECT_FALSE(database->inTransaction());
    form.altera();  // opened, nothing typed
    mainTable->applyUpdates();
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(mainTable->state(), DataSetState::Browse);
    EXPECT_EQ(stored().size(), 3);
}

TEST_F(EdgeCasesFlowTest, ClosingDropsPendingChanges)
{
    form.altera();
    field("DESCRICAO").setAsString(QStringLiteral("Mudou"));
    mainTable->post();
    mainTable->next();
    mainTable->deleteRecord();
    mainTable->close();
    EXPECT_FALSE(mainTable->updatesPending());
    mainTable->open();
    EXPECT_FALSE(mainTable->updatesPending());
    EXPECT_EQ(keys(*mainTable), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(field("DESCRICAO").asString(), QStringLiteral("Um"));
    mainTable->applyUpdates();
    EXPECT_EQ(stored().first(), QStringLiteral("1|Um|A|1.5"));
}

TEST_F(EdgeCasesFlowTest, PicturesAreCachedRestoredAndSaved)
{
    const QByteArray picture("\x89PNG\r\n\x1a\n\0\x01\x02", 11);
    form.altera();
    field("LOGO").setValue(picture);
    EXPECT_TRUE(field("LOGO").blobModified());
    mainTable->post();
    EXPECT_EQ(field("LOGO").value().toByteArray(), picture);
    form.cancela();
    EXPECT_TRUE(field("LOGO").isNull());
    EXPECT_FALSE(RegistroModificado(mainTable.get()));

    form.altera();
    field("LOGO").setValue(picture);
    form.grava();
    // Saved: nothing is left for the close question.
    EXPECT_FALSE(field("LOGO").blobModified());
    EXPECT_FALSE(RegistroModificado(mainTable.get()));
    mainTable->close();
    mainTable->open();
    EXPECT_EQ(field("LOGO").value().toByteArray(), picture);

    // Cleared and cancelled, it comes back as fetched.
    form.altera();
    field("LOGO").clear();
    mainTable->post();
    form.cancela();
    EXPECT_EQ(field("LOGO").value().toByteArray(), picture);
}

// The database keeps no empty texts: an empty text typed is no value at all.
TEST_F(EdgeCasesFlowTest, AnEmptyTextIsNoValue)
{
    const struct {
        const char* name;
        bool newRow;
        QStringList typed;  // values typed into SERIE of company 2 (null) or a new row
        bool modified;
    } cases[] = {
        {"change: empty typed", false, {""}, false},
        {"change: typed and erased", false, {"x", ""}, false},
        {"change: blanks", false, {"  "}, true},
        {"new row: empty typed", true, {""}, false},
        {"new row: typed and erased", true, {"x", ""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.newRow) {
            form.novo();
        } else {
            mainTable->next();
            form.altera();
        }
        for (const QString& text : c.typed)
            field("SERIE").setAsString(text);
        EXPECT_EQ(RegistroModificado(mainTable.get()), c.modified);
        EXPECT_EQ(field("SERIE").isNull(), c.typed.last().isEmpty());
        EXPECT_EQ(field("SERIE").asString(), c.typed.last());
    }
}

// The list's buttons read isEmpty in its after-open, after-post and
// after-delete handlers: what they see must be the list after the change.
TEST_F(EdgeCasesFlowTest, AfterHandlersSeeTheListAsChanged)
{
    QStringList seen;
    const auto note = [&seen](const char* event) {
        return [&seen, event](Query& q) {
            seen << QStringLiteral("%1:%2").arg(QLatin1String(event)).arg(q.isEmpty() ? QStringLiteral("empty")
                                                                                      : QStringLiteral("rows"));
        };
    };
    mainTable->setSqlText(mainTable->sqlText().replace(QStringLiteral("/* Clausula WHERE */"),
                                                       QStringLiteral("/* Clausula WHERE */\nWHERE CODIGO_EMPRESA = 3")));
    mainTable->events().afterOpen = note("open");
    mainTable->events().afterPost = note("post");
    mainTable->events().afterDelete = note("delete");
    mainTable->open();
    form.excluiRegistro();
    form.novo();
    field("CODIGO_EMPRESA").setAsInteger(4);
    field("DESCRICAO").setAsString(QStringLiteral("Quatro"));
    form.grava();
    form.excluiRegistro();
    EXPECT_EQ(seen, (QStringList{"open:rows", "delete:empty", "post:rows", "delete:empty"}));
    EXPECT_EQ(stored().size(), 2);
}

}  // namespace
}  // namespace platform::db::flows
