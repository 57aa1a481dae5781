// Bad input in the detail form and in the list's period: a clear message,
// the focus on the faulty box, and nothing saved.
#include "taxtablesfixture.h"

#include "modalsteps.h"

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/speedbutton.h"

#include <QApplication>
#include <QTest>

#include <ostream>
#include <string>

namespace taxtables_test {
namespace {

namespace ui = platform::ui;

// The accented texts are UTF-8 and are decoded as such; tipo, controle and foco go through
// fromLatin1, so those three have to stay plain ASCII.
struct EntradaInvalida {
    const char* caso;
    const char* competencia;
    const char* tipo;
    const char* controle;  // the box typed into besides the competence and the type, and its text
    const char* texto;
    const char* mensagem;  // the start of the message
    const char* foco;      // the box the focus returns to
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter, so it
// has to stay in the namespace of its type. Without it a failure would show the raw bytes of the
// struct.
void PrintTo(const EntradaInvalida& c, std::ostream* os)
{
    *os << c.caso;
}

// The fixture already brings GoogleTest's Test class, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class BadInput : public TaxTablesTest, public ::testing::WithParamInterface<EntradaInvalida> {};

TEST_P(BadInput, SaysWhatIsWrongAndSavesNothing)
{
    const EntradaInvalida& c = GetParam();
    mostraLista();
    noDetalhe([this] { QTest::mouseClick(lista->B_Novo, Qt::LeftButton); },
              [&](transport::TF_TabelaImpostosDetalhe& d) {
                  // Apart from the fault under test the three boxes get good values, such as
                  // 05/2024, type 1 and rate 5, so the message can be traced to one box.
                  digita(d.edtCompetencia, QString::fromUtf8(c.competencia));
                  digita(d.DBEdit2, QString::fromLatin1(c.tipo));
                  // controle has to be the object name of a line edit in the form, since findChild
                  // gives null for a name it does not find.
                  digita(d.findChild<QLineEdit*>(QString::fromLatin1(c.controle)), QString::fromUtf8(c.texto));
                  // The answer has to be ready before the click, because the message box comes up
                  // while the click is still being handled.
                  responde(ui::mrOk);
                  QTest::mouseClick(d.B_Grava, Qt::LeftButton);
                  EXPECT_TRUE(d.isVisible());
                  // A failed ASSERT returns from this lambda, not from the test. It guards the
                  // front() below, which needs a list that is not empty.
                  ASSERT_EQ(mensagens.size(), 1);
                  EXPECT_TRUE(mensagens.front().startsWith(QString::fromUtf8(c.mensagem))) << mensagens.front().toStdString();
                  ASSERT_NE(QApplication::focusWidget(), nullptr);
                  EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
                  // Checked while the form is open and again once it has closed: neither the
                  // refused save nor the leaving may write a row.
                  EXPECT_EQ(linhas(), kIniciais);
                  // The new row is still unsaved, so leaving asks whether to save it; No drops it.
                  responde(ui::mrNo);
                  QTest::mouseClick(d.B_Sair, Qt::LeftButton);
              });
    EXPECT_EQ(linhas(), kIniciais);
    EXPECT_EQ(erros, QStringList());
}

// The competence box puts in the slash, so 132024 is reported as 13/2024. The size cases go one
// digit past their limit: 1,23456 has five decimals where four are allowed, 100000 has six digits
// where five are, and 0,001 has three decimals where two are. "marco" holds no digit and is
// treated like an empty competence. The case names become part of the test names, so they must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    TaxTables, BadInput,
    ::testing::Values(
        EntradaInvalida{"Month13", "132024", "1", "DBEdit1", "5", "Competência inválida: \"13/2024\"", "edtCompetencia"},
        EntradaInvalida{"Month00", "002024", "1", "DBEdit1", "5", "Competência inválida: \"00/2024\"", "edtCompetencia"},
        EntradaInvalida{"TwoDigitYear", "2/24", "1", "DBEdit1", "5", "Competência inválida", "edtCompetencia"},
        EntradaInvalida{"YearBefore1900", "030024", "1", "DBEdit1", "5", "Competência inválida: \"03/0024\"",
                        "edtCompetencia"},
        EntradaInvalida{"CompetenceAsText", "marco", "1", "DBEdit1", "5", "É necessário informar a Competência! !",
                        "edtCompetencia"},
        EntradaInvalida{"NoCompetence", "", "1", "DBEdit1", "5", "É necessário informar a Competência! !",
                        "edtCompetencia"},
        EntradaInvalida{"NoTaxType", "052024", "", "DBEdit1", "5", "É necessário informar o Tipo de Imposto!", "DBEdit2"},
        EntradaInvalida{"UnknownTaxType", "052024", "99", "DBEdit1", "5", "Tipo de Imposto Inválido !", "DBEdit2"},
        EntradaInvalida{"NegativeRate", "052024", "1", "DBEdit1", "-5", "O valor de \"Alíquota\" não pode ser negativo!",
                        "DBEdit1"},
        EntradaInvalida{"RateWithFiveDecimals", "052024", "1", "DBEdit1", "1,23456",
                        "O valor de \"Alíquota\" aceita no máximo 4 casas decimais!", "DBEdit1"},
        EntradaInvalida{"BasePercentageTooLarge", "052024", "1", "edtBaseCalculo", "100000",
                        "O valor de \"% Base Cálculo\" aceita no máximo 5 dígitos antes da vírgula!", "edtBaseCalculo"},
        EntradaInvalida{"LimitWithThreeDecimals", "052024", "1", "DBEdit5", "2259,205",
                        "O valor de \"Base Pessoa Física: De\" aceita no máximo 2 casas decimais!", "DBEdit5"},
        EntradaInvalida{"NegativeLimit", "052024", "1", "DBEdit4", "-0,01",
                        "O valor de \"Base Pessoa Jurídica: Até\" não pode ser negativo!", "DBEdit4"},
        EntradaInvalida{"CeilingTooLarge", "052024", "1", "DBEdit8", "99999999999999",
                        "O valor de \"Teto\" aceita no máximo 13 dígitos antes da vírgula!", "DBEdit8"},
        EntradaInvalida{"MinimumWithThreeDecimals", "052024", "1", "edtValorMinimo", "0,001",
                        "O valor de \"Valor Mínimo\" aceita no máximo 2 casas decimais!", "edtValorMinimo"}),
    nomeDoCaso<EntradaInvalida>);

// Text where a number goes never reaches the row: the box refuses it as the
// focus leaves and keeps the focus; a save says which box, once, and saves
// nothing.
TEST_F(TaxTablesTest, TextWhereANumberGoesIsRefusedAndNothingIsSaved)
{
    // rotulo is the name the message gives the box. It can be longer than one caption, as in "Base
    // Pessoa Física: Até", which tells the two upper limits apart.
    const struct {
        const char* caixa;
        const char* rotulo;
    } casos[] = {{"DBEdit1", "Alíquota"}, {"DBEdit6", "Base Pessoa Física: Até"}, {"DBEdit2", "Tipo Imposto"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa);
        // Both lists keep growing through a test, and the checks below count exactly one entry, so
        // what the previous box left has to go first.
        erros.clear();
        mensagens.clear();
        mostraLista();
        noDetalhe([this] { QTest::mouseClick(lista->B_Novo, Qt::LeftButton); },
                  [&](transport::TF_TabelaImpostosDetalhe& d) {
                      digita(d.edtCompetencia, QStringLiteral("052024"));
                      // When DBEdit2 is itself the box under test, the text typed below replaces
                      // this 1.
                      digita(d.DBEdit2, QStringLiteral("1"));
                      auto* edit = d.findChild<QLineEdit*>(QString::fromLatin1(c.caixa));
                      digita(edit, QStringLiteral("dez reais"));
                      // Tab tries to move the focus on, and that is the moment the box has to
                      // refuse the text: one error, and the focus stays.
                      QTest::keyClick(edit, Qt::Key_Tab);
                      ASSERT_EQ(erros.size(), 1);
                      EXPECT_TRUE(erros.front().contains(QStringLiteral("dez reais"))) << erros.front().toStdString();
                      EXPECT_TRUE(edit->hasFocus());
                      responde(ui::mrOk);
                      QTest::mouseClick(d.B_Grava, Qt::LeftButton);
                      // Still the one error from the Tab: the save reports the same text as a
                      // message and must not raise the error again.
                      EXPECT_EQ(erros.size(), 1);
                      EXPECT_EQ(mensagens, QStringList{QStringLiteral("O valor de \"%1\" não é um número: \"dez reais\"!")
                                                           .arg(QString::fromUtf8(c.rotulo))});
                      EXPECT_TRUE(d.isVisible());
                      EXPECT_TRUE(edit->hasFocus());
                      EXPECT_EQ(linhas(), kIniciais);
                      responde(ui::mrNo);
                      QTest::mouseClick(d.B_Sair, Qt::LeftButton);
                  });
        EXPECT_EQ(linhas(), kIniciais);
    }
}

TEST_F(TaxTablesTest, APeriodThatIsNotTwoMonthsSaysSoAndLeavesTheListClosed)
{
    // foco shows which end is at fault: 13/2024 is the first box, 00/2024 and 2/24 the second. An
    // empty box is reported as "/", the slash of the mask without its digits.
    const struct {
        const char* de;
        const char* ate;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"132024", "122024", "Período inválido: \"13/2024\"", "edtDataInicial"},
        {"012024", "002024", "Período inválido: \"00/2024\"", "edtDataFinal"},
        {"012024", "2/24", "Período inválido", "edtDataFinal"},
        {"", "122024", "Período inválido: \"/\"", "edtDataInicial"},
    };
    mostraLista();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.de);
        mensagens.clear();
        // Without an open list here, the check below that the bad period closed it would pass for
        // nothing. The valid search at the end of the previous turn is what opens it.
        ASSERT_TRUE(lista->MainTable->active());
        digita(lista->edtDataInicial, QString::fromLatin1(c.de));
        digita(lista->edtDataFinal, QString::fromLatin1(c.ate));
        responde(ui::mrOk);
        QTest::mouseClick(lista->B_Localiza, Qt::LeftButton);
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens.front().startsWith(QString::fromUtf8(c.mensagem))) << mensagens.front().toStdString();
        EXPECT_FALSE(lista->MainTable->active());
        // A closed list has no row to change, so the button must be off with it.
        EXPECT_FALSE(lista->B_Altera->isEnabled());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
        // A valid search opens it again.
        digita(lista->edtDataInicial, QStringLiteral("012000"));
        digita(lista->edtDataFinal, QStringLiteral("122099"));
        QTest::mouseClick(lista->B_Localiza, Qt::LeftButton);
    }
    EXPECT_EQ(erros, QStringList());
}

// "Novo" stays enabled on a list that a bad period left closed: it searches
// first, so that the period's message comes again instead of an error of
// the closed list, and a new row is entered once the period is right.
TEST_F(TaxTablesTest, NewOnAListLeftClosedSearchesFirst)
{
    mostraLista();
    digita(lista->edtDataInicial, QStringLiteral("132024"));
    responde(ui::mrOk);
    QTest::mouseClick(lista->B_Localiza, Qt::LeftButton);
    ASSERT_FALSE(lista->MainTable->active());
    // Drops the message of the search above, so that the count further down sees just the one that
    // Novo brings.
    mensagens.clear();

    responde(ui::mrOk);
    {
        // If the detail form did open, this would close it and the test would fail on ran()
        // instead of waiting in the form. The block ends the watch before entra needs that form.
        framework_test::WhenShown detalhe(lista->F_TabelaImpostosDetalhe.get(), [](QWidget& janela) { janela.close(); });
        QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
        EXPECT_FALSE(detalhe.ran());
    }
    EXPECT_EQ(erros, QStringList());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.front().startsWith(QStringLiteral("Período inválido: \"13/2024\""))) << mensagens.front().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), lista->edtDataInicial);

    // The period is put right but not searched; entering the new row has to open the list by
    // itself.
    digita(lista->edtDataInicial, QStringLiteral("012000"));
    entra(QStringLiteral("05/2024"), QStringLiteral("1"), QStringLiteral("5"));
    // 1000 is the id that the first row entered in a test receives.
    EXPECT_TRUE(lista->MainTable->locate(QStringLiteral("ID_TABELA_IMPOSTOS"), {1000}));
    EXPECT_EQ(erros, QStringList());
}

} // namespace
} // namespace taxtables_test
