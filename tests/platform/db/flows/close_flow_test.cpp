// What closing a detail form sees: pending cached updates or a modified
// current record make it ask whether to save.
#include "flowtest.h"

#include "library/databaseroutines.h"

namespace platform::db::flows {
namespace {

using CloseFlowTest = FlowTest;

TEST_F(CloseFlowTest, UnsavedChangesAsTheCloseQuestionSeesThem)
{
    const struct {
        const char* name;
        std::function<void(CloseFlowTest&)> steps;
        bool modified;  // RegistroModificado
        bool pending;   // updatesPending
    } cases[] = {
        {"opened for change, nothing typed", [](CloseFlowTest& t) { t.form.altera(); }, false, false},
        {"typed a new value",
         [](CloseFlowTest& t) {
             t.form.altera();
             t.field("DESCRICAO").setAsString(QStringLiteral("Mudou"));
         },
         true, false},
        {"typed the same value again",
         [](CloseFlowTest& t) {
             t.form.altera();
             t.field("DESCRICAO").setAsString(QStringLiteral("Um"));
             t.field("ALIQUOTA").setAsString(QStringLiteral("1,5"));
         },
         false, false},
        {"an empty column left empty",
         [](CloseFlowTest& t) {
             t.mainTable->next();  // company 2 has no SERIE
             t.form.altera();
             t.field("SERIE").setAsString(QString());
         },
         false, false},
        {"typed then cancelled",
         [](CloseFlowTest& t) {
             t.form.altera();
             t.field("DESCRICAO").setAsString(QStringLiteral("Mudou"));
             t.mainTable->cancel();
         },
         false, false},
        {"posted but not saved",
         [](CloseFlowTest& t) {
             t.form.altera();
             t.field("DESCRICAO").setAsString(QStringLiteral("Mudou"));
             t.mainTable->post();
         },
         false, true},
        {"posted, then back to change",
         [](CloseFlowTest& t) {
             t.form.altera();
             t.field("DESCRICAO").setAsString(QStringLiteral("Mudou"));
             t.mainTable->post();
             t.form.altera();
         },
         true, true},
        {"a refused save",
         [](CloseFlowTest& t) {
             t.form.altera();
             t.field("DESCRICAO").setAsString(QStringLiteral("Longo demais"));
             EXPECT_THROW(t.form.grava(), DatabaseError);
         },
         true, true},
        {"saved", 
         [](CloseFlowTest& t) {
             t.form.altera();
             t.field("DESCRICAO").setAsString(QStringLiteral("Mudou"));
             t.form.grava();
         },
         false, false},
        {"saved, then opened again",
         [](CloseFlowTest& t) {
             t.form.altera();
             t.field("DESCRICAO").setAsString(QStringLiteral("Mudou"));
             t.form.grava();
             t.form.altera();
         },
         false, false},
        {"new row, nothing typed", [](CloseFlowTest& t) { t.form.novo(); }, false, false},
        {"new row, one character typed",
         [](CloseFlowTest& t) {
             t.form.novo();
             t.field("SERIE").setAsString(QStringLiteral("x"));
         },
         true, false},
        {"new row, defaults from after-insert",
         [](CloseFlowTest& t) {
             t.mainTable->events().afterInsert = [](Query& q) {
                 q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(0);
             };
             t.form.novo();
         },
         true, false},
        {"new row, cancelled",
         [](CloseFlowTest& t) {
             t.form.novo();
             t.field("SERIE").setAsString(QStringLiteral("x"));
             t.mainTable->cancel();
         },
         false, false},
        {"a picture written",
         [](CloseFlowTest& t) {
             t.form.altera();
             t.field("LOGO").setValue(QByteArray("\x89PNG", 4));
         },
         true, false},
        {"a picture written, then cancelled",
         [](CloseFlowTest& t) {
             t.form.altera();
             t.field("LOGO").setValue(QByteArray("\x89PNG", 4));
             t.mainTable->cancel();
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.steps(*this);
        EXPECT_EQ(RegistroModificado(mainTable.get()), c.modified);
        EXPECT_EQ(mainTable->updatesPending(), c.pending);
    }
}

// The answer "No" to the close question discards every change, a posted
// new row included; the list shows the rows as fetched.
TEST_F(CloseFlowTest, AnsweringNoDiscardsEverything)
{
    form.altera();
    field("DESCRICAO").setAsString(QStringLiteral("Mudou"));
    mainTable->post();
    form.novo();
    field("CODIGO_EMPRESA").setAsInteger(4);
    field("DESCRICAO").setAsString(QStringLiteral("Quatro"));
    mainTable->post();
    form.altera();
    field("DESCRICAO").setAsString(QStringLiteral("Outro"));

    form.cancela();
    EXPECT_EQ(mainTable->state(), DataSetState::Browse);
    EXPECT_FALSE(mainTable->updatesPending());
    EXPECT_FALSE(RegistroModificado(mainTable.get()));
    EXPECT_EQ(keys(*mainTable), (QStringList{"1", "2", "3"}));
    mainTable->first();
    EXPECT_EQ(field("DESCRICAO").asString(), QStringLiteral("Um"));
    EXPECT_EQ(stored().size(), 3);
}

}  // namespace
}  // namespace platform::db::flows
