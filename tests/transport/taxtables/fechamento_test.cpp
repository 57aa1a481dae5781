// A new competence closes the earlier one of its tax type on the last day of
// the month before it, in the save's transaction; a row entered between or
// before competences is born closed; a moved competence leaves its month and
// joins the new one. Each case is played through the list and its detail form and
// checked against every row the database then holds.
#include "taxtablesfixture.h"

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/speedbutton.h"

#include <QTest>

#include <ostream>
#include <string>

namespace taxtables_test {
namespace {

namespace ui = platform::ui;

// Tax types with more than one competence in force.
QStringList abertasEmDobro()
{
    // This asks the database directly, not through the list, so a list that shows the wrong rows
    // cannot hide a broken sequence.
    platform::db::Query q(QStringLiteral("Data_Base"));
    // An empty competencia_final means in force. The distinct count takes the brackets of one
    // month as one competence: 103 and 104, both open from 03/2024, count 1 and pass, while open
    // rows from 01/2024 and 03/2024 count 2 and report the type.
    q.setSqlText(QStringLiteral("select codigo_tipo_imposto from korva_fis.tabela_impostos where competencia_final is null"
                                " group by codigo_tipo_imposto having count(distinct competencia_inicial) > 1"));
    q.open();
    QStringList tipos;
    // With no type at fault the loop does not run and the empty list is returned, which is what
    // the tests compare with.
    for (; !q.eof(); q.next())
        tipos << q.field(0).asString();
    return tipos;
}

// Each expected row reads id|tax type|first month|last day, with nothing after the last bar while
// the row is in force. The rows stand in the order linhas() gives them, by type and then by month,
// so a new row may land among the old ones.
struct NovaCompetencia {
    const char* caso;
    const char* competencia;
    const char* tipo;
    QStringList esperado;
};

// Has to stay beside its type for GoogleTest to find it; a failure then names the case.
void PrintTo(const NovaCompetencia& c, std::ostream* os)
{
    *os << c.caso;
}

// Adds the parameter to a fixture that is already a GoogleTest class, which is why it does not
// derive from TestWithParam.
class NewCompetence : public TaxTablesTest, public ::testing::WithParamInterface<NovaCompetencia> {};

TEST_P(NewCompetence, ClosesOnlyWhatItFollowsAndEndsWhereTheNextBegins)
{
    const NovaCompetencia& c = GetParam();
    mostraLista();
    // The rate plays no part in the closing; any valid one would do.
    entra(QString::fromLatin1(c.competencia), QString::fromLatin1(c.tipo), QStringLiteral("5"));
    EXPECT_EQ(linhas(), c.esperado);
    // The exact rows above already imply this, but here the rule itself is checked: at most one
    // competence of a type is in force.
    EXPECT_EQ(abertasEmDobro(), QStringList());
    EXPECT_EQ(erros, QStringList());
    // The list searched again and shows the new row.
    EXPECT_TRUE(lista->MainTable->locate(QStringLiteral("ID_TABELA_IMPOSTOS"), {1000}));
    EXPECT_EQ(lista->MainTable->fieldByName(QStringLiteral("COMPETENCIA")).asString(), QString::fromLatin1(c.competencia));
}

// The initial rows are 101 and 102 for 01/2024 to 29/02/2024, 103 and 104 from 03/2024, and 201 of
// type 2 from 01/2024. A new 05/2024 ends 103 and 104 on 30/04/2024 and leaves 101 and 102 alone.
// A new 02/2024 pulls 101 and 102 back to 31/01/2024 and ends itself on 29/02/2024, the day before
// 03/2024 begins. A further row of an existing month takes that month's end, open or not.
INSTANTIATE_TEST_SUITE_P(
    TaxTables, NewCompetence,
    ::testing::Values(
        NovaCompetencia{"AfterEveryCompetence", "05/2024", "1",
                        {"101|1|01/2024|29/02/2024", "102|1|01/2024|29/02/2024", "103|1|03/2024|30/04/2024",
                         "104|1|03/2024|30/04/2024", "1000|1|05/2024|", "201|2|01/2024|"}},
        NovaCompetencia{"InTheNextYear", "01/2025", "1",
                        {"101|1|01/2024|29/02/2024", "102|1|01/2024|29/02/2024", "103|1|03/2024|31/12/2024",
                         "104|1|03/2024|31/12/2024", "1000|1|01/2025|", "201|2|01/2024|"}},
        NovaCompetencia{"BetweenTwoCompetences", "02/2024", "1",
                        {"101|1|01/2024|31/01/2024", "102|1|01/2024|31/01/2024", "1000|1|02/2024|29/02/2024",
                         "103|1|03/2024|", "104|1|03/2024|", "201|2|01/2024|"}},
        NovaCompetencia{"ABracketOfTheCompetenceInForce", "03/2024", "1",
                        {"101|1|01/2024|29/02/2024", "102|1|01/2024|29/02/2024", "103|1|03/2024|", "1000|1|03/2024|",
                         "104|1|03/2024|", "201|2|01/2024|"}},
        NovaCompetencia{"ABracketOfAClosedCompetence", "01/2024", "1",
                        {"101|1|01/2024|29/02/2024", "1000|1|01/2024|29/02/2024", "102|1|01/2024|29/02/2024",
                         "103|1|03/2024|", "104|1|03/2024|", "201|2|01/2024|"}},
        NovaCompetencia{"BeforeEveryCompetence", "11/2023", "1",
                        {"1000|1|11/2023|31/12/2023", "101|1|01/2024|29/02/2024", "102|1|01/2024|29/02/2024",
                         "103|1|03/2024|", "104|1|03/2024|", "201|2|01/2024|"}},
        NovaCompetencia{"OfAnotherTaxType", "03/2024", "2",
                        {"101|1|01/2024|29/02/2024", "102|1|01/2024|29/02/2024", "103|1|03/2024|", "104|1|03/2024|",
                         "201|2|01/2024|29/02/2024", "1000|2|03/2024|"}}),
    nomeDoCaso<NovaCompetencia>);

// Moving 101 to 05/2024 makes 103 and 104 end on 30/04/2024, the one date the added check refuses.
// The save fails in the middle, and nothing of it may remain.
TEST_F(TaxTablesTest, AMoveWhoseClosingFailsLeavesEveryCompetenceAndTheTyping)
{
    // The competence passed over cannot be closed before the moved one.
    recriaTabela(QStringLiteral("COMPETENCIA_FINAL IS NULL OR COMPETENCIA_FINAL <> TO_DATE('30/04/2024', 'DD/MM/YYYY')"));
    mostraLista();
    // B_Altera works on the list's current row, so a failed locate would make the test change some
    // other row; ASSERT stops it there.
    ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("ID_TABELA_IMPOSTOS"), {101}));
    noDetalhe([this] { QTest::mouseClick(lista->B_Altera, Qt::LeftButton); },
              [&](transport::TF_TabelaImpostosDetalhe& d) {
                  digita(d.edtCompetencia, QStringLiteral("05/2024"));
                  QTest::mouseClick(d.B_Grava, Qt::LeftButton);
                  ASSERT_EQ(erros.size(), 1);
                  // The name of the added check proves that the save failed for the planned reason
                  // and not for another.
                  EXPECT_TRUE(erros.front().contains(QStringLiteral("CK_FALHA_INJETADA"))) << erros.front().toStdString();
                  EXPECT_TRUE(d.isVisible());
                  // Read before the form is left, so it is the failed save itself that has to undo
                  // its work, not the leaving.
                  EXPECT_EQ(linhas(), kIniciais);
                  EXPECT_EQ(d.edtCompetencia->text(), QStringLiteral("05/2024"));
                  responde(ui::mrNo);
                  QTest::mouseClick(d.B_Sair, Qt::LeftButton);
              });
    EXPECT_EQ(linhas(), kIniciais);
}

// The competence is shown in the form and saved with the rest although nobody typed in it; an
// unchanged month must not set off any closing or reopening.
TEST_F(TaxTablesTest, ARateChangeTouchesNothingElse)
{
    mostraLista();
    ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("ID_TABELA_IMPOSTOS"), {104}));
    noDetalhe([this] { QTest::mouseClick(lista->B_Altera, Qt::LeftButton); },
              [&](transport::TF_TabelaImpostosDetalhe& d) {
                  EXPECT_EQ(d.edtCompetencia->text(), QStringLiteral("03/2024"));
                  digita(d.DBEdit1, QStringLiteral("8,25"));
                  QTest::mouseClick(d.B_Grava, Qt::LeftButton);
              });
    EXPECT_EQ(linhas(), kIniciais);
    // linhas() does not carry the rate, so it is read on its own. The comma typed in the form must
    // arrive as 8.25, a value a double holds exactly.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select aliquota from korva_fis.tabela_impostos where id_tabela_impostos = 104"))
                         .toDouble(),
                     8.25);
    EXPECT_EQ(erros, QStringList());
}

// Deleting the last row of a competence gives the competence before it back
// the end the deleted one had: in force again when the deleted one was, or
// up to the next competence. A competence that keeps other rows, or that
// nothing was closed against, changes nothing else.
struct Exclusao {
    const char* caso;
    // May hold several statements, each ended by a semicolon.
    const char* antes;  // rows added to the initial ones, as SQL
    // Deleted one after the other in this order, so a competence of two rows goes through a state
    // with one row left.
    std::vector<int> ids;
    QStringList esperado;
};

// Lets GoogleTest print the name of the case instead of the bytes of the struct.
void PrintTo(const Exclusao& c, std::ostream* os)
{
    *os << c.caso;
}

// The same pairing of fixture and parameter as in NewCompetence.
class DeletedCompetence : public TaxTablesTest, public ::testing::WithParamInterface<Exclusao> {};

TEST_P(DeletedCompetence, GivesTheEarlierCompetenceTheEndItHad)
{
    const Exclusao& c = GetParam();
    // Has to come before the list is shown, because the search made on showing must already find
    // these rows.
    executa(QString::fromLatin1(c.antes));
    mostraLista();
    for (const int id : c.ids) {
        // Found again before each delete, since the previous one changed which row is current.
        ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("ID_TABELA_IMPOSTOS"), {id}));
        // A delete asks first and goes on only with Yes; the answer is given anew for every row.
        responde(ui::mrYes);
        QTest::mouseClick(lista->B_Exclui, Qt::LeftButton);
    }
    EXPECT_EQ(linhas(), c.esperado);
    EXPECT_EQ(abertasEmDobro(), QStringList());
    EXPECT_EQ(erros, QStringList());
}

// In the first case deleting 103 changes nothing yet, as 104 still holds 03/2024; deleting 104
// empties the month and puts 101 and 102 back in force. In the third, 105 fills February 2024 and
// 101 and 102 end on 31/01/2024; without 105 they take over its end, 29/02/2024. The first
// competence of a type has none before it, so its delete moves no date.
INSTANTIATE_TEST_SUITE_P(
    TaxTables, DeletedCompetence,
    ::testing::Values(
        Exclusao{"TheCompetenceInForce", "", {103, 104},
                 {"101|1|01/2024|", "102|1|01/2024|", "201|2|01/2024|"}},
        Exclusao{"OneBracketOfTheCompetenceInForce", "", {104},
                 {"101|1|01/2024|29/02/2024", "102|1|01/2024|29/02/2024", "103|1|03/2024|", "201|2|01/2024|"}},
        Exclusao{"ACompetenceBetweenTwo",
                 "update korva_fis.tabela_impostos set competencia_final = to_date('31/01/2024', 'DD/MM/YYYY')"
                 " where id_tabela_impostos in (101, 102);\n"
                 "insert into korva_fis.tabela_impostos (id_tabela_impostos, codigo_tipo_imposto, aliquota,"
                 " competencia_inicial, competencia_final) values (105, 1, 9, to_date('01/02/2024', 'DD/MM/YYYY'),"
                 " to_date('29/02/2024', 'DD/MM/YYYY'));\n",
                 {105},
                 {"101|1|01/2024|29/02/2024", "102|1|01/2024|29/02/2024", "103|1|03/2024|", "104|1|03/2024|",
                  "201|2|01/2024|"}},
        Exclusao{"TheFirstCompetence", "", {101, 102},
                 {"103|1|03/2024|", "104|1|03/2024|", "201|2|01/2024|"}},
        Exclusao{"TheOnlyCompetenceOfAType", "", {201},
                 {"101|1|01/2024|29/02/2024", "102|1|01/2024|29/02/2024", "103|1|03/2024|", "104|1|03/2024|"}}),
    nomeDoCaso<Exclusao>);

// A delete is two writes, the row and the reopening of the month before. When the second is
// refused the first has to be undone with it.
TEST_F(TaxTablesTest, ADeleteWhoseReopeningFailsDeletesNothing)
{
    // The earlier competence cannot be put back in force.
    recriaTabela(QStringLiteral("COMPETENCIA_FINAL IS NOT NULL OR ID_TABELA_IMPOSTOS NOT IN (101, 102)"));
    // Makes 103 the last row of 03/2024. With 104 still there, deleting 103 would reopen nothing
    // and the added check would not be met.
    executa(QStringLiteral("delete from korva_fis.tabela_impostos where id_tabela_impostos = 104;\n"));
    // One initial row is already gone, so kIniciais no longer describes the table.
    const QStringList antes = linhas();
    mostraLista();
    ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("ID_TABELA_IMPOSTOS"), {103}));
    responde(ui::mrYes);
    QTest::mouseClick(lista->B_Exclui, Qt::LeftButton);
    EXPECT_EQ(linhas(), antes);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.front().contains(QStringLiteral("CK_FALHA_INJETADA"))) << erros.front().toStdString();
    // The list too must still hold the row, not just the database.
    EXPECT_TRUE(lista->MainTable->locate(QStringLiteral("ID_TABELA_IMPOSTOS"), {103}));
}

// A row given another month, another tax type or both leaves its old place
// as a deleted row does and joins the new one as a new row of that month
// does, whatever lies between: the competences of each type still follow
// one another.
struct Mudanca {
    // The two nullable members say which boxes are typed into; a case gives at least one of them.
    const char* caso;
    std::vector<int> ids;
    const char* competencia;  // nullptr: kept
    const char* tipo;         // nullptr: kept
    QStringList esperado;
};

// Names the case in a failure, like the other PrintTo functions here.
void PrintTo(const Mudanca& c, std::ostream* os)
{
    *os << c.caso;
}

// A class of its own, since GoogleTest ties one parameter type to each parameterised fixture.
class ChangedRow : public TaxTablesTest, public ::testing::WithParamInterface<Mudanca> {};

TEST_P(ChangedRow, LeavesItsPlaceAndJoinsTheNewOneAsANewRow)
{
    const Mudanca& c = GetParam();
    mostraLista();
    // One save per row, so a month of two rows is split for a while. Moving 103 to 04/2024 ends
    // 104 on 31/03/2024; only when 104 follows is 03/2024 empty, and 101 and 102 take over its
    // end.
    for (const int id : c.ids) {
        ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("ID_TABELA_IMPOSTOS"), {id}));
        noDetalhe([this] { QTest::mouseClick(lista->B_Altera, Qt::LeftButton); },
                  [&](transport::TF_TabelaImpostosDetalhe& d) {
                      // A kept value must leave its box untouched: typing an empty text would be a
                      // change and not the same as no typing.
                      if (c.competencia)
                          digita(d.edtCompetencia, QString::fromLatin1(c.competencia));
                      if (c.tipo)
                          digita(d.DBEdit2, QString::fromLatin1(c.tipo));
                      QTest::mouseClick(d.B_Grava, Qt::LeftButton);
                      // The form closes after a good save. Without this check a refused save would
                      // be noticed only through the rows.
                      EXPECT_FALSE(d.isVisible());
                  });
    }
    EXPECT_EQ(linhas(), c.esperado);
    EXPECT_EQ(abertasEmDobro(), QStringList());
    EXPECT_EQ(erros, QStringList());
}

// Leaving and joining can touch different rows. With 103 and 104 moved to 11/2023, 101 and 102 are
// in force again, while the moved rows end on 31/12/2023, before 01/2024. With 201 moved to type 1
// it joins the closed 01/2024 and takes its end, 29/02/2024. With 103 alone moved to type 2, 104
// keeps 03/2024 in force in type 1, and 201 is closed on 29/02/2024.
INSTANTIATE_TEST_SUITE_P(
    TaxTables, ChangedRow,
    ::testing::Values(
        // The earlier rows closed at 29/02/2024 now end on 31/03/2024.
        Mudanca{"TheWholeCompetenceInForceToTheNextMonth", {103, 104}, "04/2024", nullptr,
                {"101|1|01/2024|31/03/2024", "102|1|01/2024|31/03/2024", "103|1|04/2024|", "104|1|04/2024|",
                 "201|2|01/2024|"}},
        Mudanca{"OneBracketAwayFromTheOthersOfItsMonth", {103}, "04/2024", nullptr,
                {"101|1|01/2024|29/02/2024", "102|1|01/2024|29/02/2024", "104|1|03/2024|31/03/2024",
                 "103|1|04/2024|", "201|2|01/2024|"}},
        Mudanca{"PastTheNextCompetence", {101, 102}, "05/2024", nullptr,
                {"103|1|03/2024|30/04/2024", "104|1|03/2024|30/04/2024", "101|1|05/2024|", "102|1|05/2024|",
                 "201|2|01/2024|"}},
        Mudanca{"BeforeTheCompetenceBeforeIt", {103, 104}, "11/2023", nullptr,
                {"103|1|11/2023|31/12/2023", "104|1|11/2023|31/12/2023", "101|1|01/2024|", "102|1|01/2024|",
                 "201|2|01/2024|"}},
        Mudanca{"OntoTheMonthBeforeIt", {103, 104}, "01/2024", nullptr,
                {"101|1|01/2024|", "103|1|01/2024|", "102|1|01/2024|", "104|1|01/2024|", "201|2|01/2024|"}},
        Mudanca{"OneBracketOfTheCompetenceInForceToAnotherType", {103}, nullptr, "2",
                {"101|1|01/2024|29/02/2024", "102|1|01/2024|29/02/2024", "104|1|03/2024|",
                 "201|2|01/2024|29/02/2024", "103|2|03/2024|"}},
        Mudanca{"TheWholeCompetenceInForceToAnotherType", {103, 104}, nullptr, "2",
                {"101|1|01/2024|", "102|1|01/2024|", "201|2|01/2024|29/02/2024", "103|2|03/2024|",
                 "104|2|03/2024|"}},
        Mudanca{"IntoAClosedCompetenceOfAnotherType", {201}, nullptr, "1",
                {"101|1|01/2024|29/02/2024", "201|1|01/2024|29/02/2024", "102|1|01/2024|29/02/2024",
                 "103|1|03/2024|", "104|1|03/2024|"}},
        Mudanca{"ToAnotherTypeAndMonth", {103}, "05/2024", "2",
                {"101|1|01/2024|29/02/2024", "102|1|01/2024|29/02/2024", "104|1|03/2024|",
                 "201|2|01/2024|30/04/2024", "103|2|05/2024|"}}),
    nomeDoCaso<Mudanca>);

// A check the stand-in's table does not have makes one statement of the
// save fail: the closing of the earlier competence, or the new row after it.
struct FalhaInjetada {
    const char* caso;
    // The condition of the check, in SQL. The initial rows have to meet it, or they could not be
    // in the table.
    const char* restricao;
    bool corrigivel;  // the rate is the fault: typing another one saves
};

// Prints the case name for a failed parameter.
void PrintTo(const FalhaInjetada& c, std::ostream* os)
{
    *os << c.caso;
}

class FailedSave : public TaxTablesTest, public ::testing::WithParamInterface<FalhaInjetada> {};

// The save closes the earlier competence and then writes the new row; the two cases make it fail
// at one step and at the other.
TEST_P(FailedSave, LeavesEveryCompetenceAsItWasAndTheTypingToTryAgain)
{
    const FalhaInjetada& c = GetParam();
    // The table is made anew with the check before the list reads from it.
    recriaTabela(QString::fromLatin1(c.restricao));
    mostraLista();
    noDetalhe([this] { QTest::mouseClick(lista->B_Novo, Qt::LeftButton); },
              [&](transport::TF_TabelaImpostosDetalhe& d) {
                  digita(d.edtCompetencia, QStringLiteral("05/2024"));
                  digita(d.DBEdit2, QStringLiteral("1"));
                  // 99 is the rate the second case refuses. In the first case it does no harm, as
                  // the closing fails before the row is written.
                  digita(d.DBEdit1, QStringLiteral("99"));
                  QTest::mouseClick(d.B_Grava, Qt::LeftButton);
                  ASSERT_EQ(erros.size(), 1);
                  EXPECT_TRUE(erros.front().contains(QStringLiteral("CK_FALHA_INJETADA"))) << erros.front().toStdString();
                  EXPECT_TRUE(d.isVisible());
                  EXPECT_EQ(linhas(), kIniciais);
                  EXPECT_EQ(d.edtCompetencia->text(), QStringLiteral("05/2024"));
                  EXPECT_EQ(d.DBEdit1->text(), QStringLiteral("99"));
                  // The same open form saves once the rate is typed again, which shows that the
                  // failure left it usable. It has closed by then, so the lambda returns without
                  // the steps for leaving.
                  if (c.corrigivel) {
                      digita(d.DBEdit1, QStringLiteral("9"));
                      QTest::mouseClick(d.B_Grava, Qt::LeftButton);
                      EXPECT_FALSE(d.isVisible());
                      return;
                  }
                  responde(ui::mrNo);
                  QTest::mouseClick(d.B_Sair, Qt::LeftButton);
              });
    // The second attempt has to close 103 and 104 on 30/04/2024 itself, since the closing of the
    // first attempt was undone.
    if (c.corrigivel)
        EXPECT_EQ(linhas(), (QStringList{"101|1|01/2024|29/02/2024", "102|1|01/2024|29/02/2024", "103|1|03/2024|30/04/2024",
                                         "104|1|03/2024|30/04/2024", "1000|1|05/2024|", "201|2|01/2024|"}));
    else
        EXPECT_EQ(linhas(), kIniciais);
    // Still the one from the first attempt: neither the corrected save nor the leaving adds an
    // error.
    EXPECT_EQ(erros.size(), 1);
}

// The new competence is 05/2024, so the closing writes 30/04/2024 and meets the first check. The
// second check lets the closing through and stops the row with rate 99, so a closing already made
// has to be undone.
INSTANTIATE_TEST_SUITE_P(
    TaxTables, FailedSave,
    ::testing::Values(
        FalhaInjetada{"ClosingTheEarlierCompetence",
                      "COMPETENCIA_FINAL IS NULL OR COMPETENCIA_FINAL <> TO_DATE('30/04/2024', 'DD/MM/YYYY')", false},
        FalhaInjetada{"WritingTheNewRowAfterTheClosing", "ALIQUOTA IS NULL OR ALIQUOTA <> 99", true}),
    nomeDoCaso<FalhaInjetada>);

} // namespace
} // namespace taxtables_test
