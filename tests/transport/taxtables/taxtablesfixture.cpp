/*
 * Drives the tax table list and its detail form with simulated keys and clicks, on a database
 * seeded with two tax types and five rows. A test calls mostraLista first, because noDetalhe and
 * entra work on the form held in `lista`. Answers queued with responde are taken in order by the
 * message box hook, while the texts gather in `mensagens` and `erros`. The SQL helpers go past the
 * forms, so a test can prepare rows and read back what a save stored.
 */
#include "taxtablesfixture.h"

#include "modalsteps.h"

#include "database/demodatabase.h"

#include "framework/globaldialogs.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/speedbutton.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

namespace taxtables_test {

namespace db = platform::db;
namespace ui = platform::ui;

void TaxTablesTest::SetUp()
{
    login = std::make_unique<test_support::EngineLogin>(QStringLiteral("TAXTABLES_ENGINE"), QStringLiteral("KORVA"),
                                                        erp::erpRoutineRegistry());
    erp::createSchema(login->engine());
    // Types 1 and 2 go in before the initial rows, which refer to them by code.
    login->script(QStringLiteral(
        "insert into korva_fis.tipo_imposto (codigo_tipo_imposto, descricao) values (1, 'IRRF');\n"
        "insert into korva_fis.tipo_imposto (codigo_tipo_imposto, descricao) values (2, 'INSS');\n"));
    login->script(QString::fromUtf8(kLinhasIniciais));
    // Kept so that TearDown can put it back; the tests run on default-constructed settings.
    estacao = app.formatSettings();
    app.setFormatSettings(db::FormatSettings{});
    app.setExceptionHandler([this](std::exception_ptr error) { erros << ui::exceptionText(error); });
    framework::createGlobalDialogs(app);
    // The text is recorded before the queue is looked at, so an unexpected box shows up in
    // `mensagens` too. It fails the test but still answers mrCancel, which lets the code that
    // asked carry on.
    gancho_ = std::make_unique<ui::ScopedMessageBoxHook>([this](ui::MessageKind, const QString& texto, ui::ButtonSet) {
        mensagens << texto;
        if (respostas.empty()) {
            ADD_FAILURE() << "unexpected message box: " << texto.toStdString();
            return static_cast<int>(ui::mrCancel);
        }
        const int resposta = respostas.front();
        respostas.pop_front();
        return resposta;
    });
}

void TaxTablesTest::TearDown()
{
    // The list goes first, while the dialogs, the hook and the login it was used with still exist.
    lista.reset();
    framework::freeGlobalDialogs();
    gancho_.reset();
    login.reset();
    app.setFormatSettings(estacao);
    // An answer left over means that a box the test counted on never came.
    EXPECT_TRUE(respostas.empty()) << respostas.size() << " message box answers left unused";
}

void TaxTablesTest::recriaTabela(const QString& condicao)
{
    // The lazy match ends at the first line that starts with a closing parenthesis, so parentheses
    // within the column lines do not cut it short.
    static const QRegularExpression tabela(
        QStringLiteral("CREATE TABLE KORVA_FIS\\.TABELA_IMPOSTOS \\(.*?\\n\\)"),
        QRegularExpression::DotMatchesEverythingOption);
    QString ddl = tabela.match(erp::scriptText(QStringLiteral(":/erp/schema/02_korva_fis.sql"))).captured(0);
    ASSERT_FALSE(ddl.isEmpty());
    // The captured text ends in a line break and ")", two characters, so the check lands after the
    // last entry and before the closing parenthesis.
    ddl.insert(ddl.size() - 2, QStringLiteral(",\n    CONSTRAINT CK_FALHA_INJETADA CHECK (%1)").arg(condicao));
    // Only the CREATE TABLE statement is replayed. The initial rows are inserted under the new
    // check, so `condicao` has to hold for them.
    login->script(QStringLiteral("DROP TABLE KORVA_FIS.TABELA_IMPOSTOS;\n") + ddl + QStringLiteral(";\n"));
    login->script(QString::fromUtf8(kLinhasIniciais));
}

void TaxTablesTest::executa(const QString& sql)
{
    login->script(sql);
}

QStringList TaxTablesTest::linhas()
{
    db::Query q(QStringLiteral("Data_Base"));
    // The id as last sort key keeps rows with equal limits in a fixed order; rows 101 and 102 are
    // told apart by their lower limits, 0 and 2000.01.
    q.setSqlText(QStringLiteral(
        "select id_tabela_impostos || '|' || codigo_tipo_imposto || '|' || to_char(competencia_inicial, 'MM/YYYY')"
        " || '|' || to_char(competencia_final, 'DD/MM/YYYY')"
        " from korva_fis.tabela_impostos"
        " order by codigo_tipo_imposto, competencia_inicial, base_pf_de, id_tabela_impostos"));
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next())
        rows << q.field(0).asString();
    return rows;
}

QVariant TaxTablesTest::valor(const QString& sql)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.setSqlText(sql);
    q.open();
    // No row gives an invalid QVariant.
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

transport::TF_TabelaImpostos& TaxTablesTest::mostraLista(const QString& de, const QString& ate)
{
    lista = std::make_unique<transport::TF_TabelaImpostos>();
    // Set before the list is shown; `hoje` is read at each call, so a test may change it later.
    lista->dataEstacao = [this] { return hoje; };
    lista->show();
    // Qt gives a widget the keyboard focus only in an active window, and digita relies on that
    // focus.
    QApplication::setActiveWindow(lista.get());
    digita(lista->edtDataInicial, de);
    digita(lista->edtDataFinal, ate);
    QTest::mouseClick(lista->B_Localiza, Qt::LeftButton);
    return *lista;
}

void TaxTablesTest::digita(QLineEdit* edit, const QString& texto)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // With an input mask, blanks and separators stay after the deletion, so typing has to start
    // from the first position.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, texto);
}

void TaxTablesTest::noDetalhe(const std::function<void()>& abre,
                              const std::function<void(transport::TF_TabelaImpostosDetalhe&)>& passos)
{
    transport::TF_TabelaImpostosDetalhe* detalhe = lista->F_TabelaImpostosDetalhe.get();
    // Set up before `abre`, because ran() is checked as soon as `abre` returns: the steps must
    // have run by then.
    framework_test::WhenShown mostrado(detalhe, [&](QWidget&) { passos(*detalhe); });
    abre();
    EXPECT_TRUE(mostrado.ran());
}

void TaxTablesTest::entra(const QString& competencia, const QString& tipo, const QString& aliquota,
                          const std::function<void(transport::TF_TabelaImpostosDetalhe&)>& mais, const QString& espera)
{
    noDetalhe([this] { QTest::mouseClick(lista->B_Novo, Qt::LeftButton); },
              [&](transport::TF_TabelaImpostosDetalhe& d) {
                  digita(d.edtCompetencia, competencia);
                  digita(d.DBEdit2, tipo);
                  digita(d.DBEdit1, aliquota);
                  if (mais)
                      mais(d);
                  if (espera.isEmpty()) {
                      QTest::mouseClick(d.B_Grava, Qt::LeftButton);
                      EXPECT_FALSE(d.isVisible()) << "not saved: " << mensagens.join(QLatin1Char('\n')).toStdString()
                                                  << erros.join(QLatin1Char('\n')).toStdString();
                      return;
                  }
                  // Queued before the click, as the box opens and takes its answer during it.
                  responde(ui::mrOk);
                  QTest::mouseClick(d.B_Grava, Qt::LeftButton);
                  EXPECT_TRUE(d.isVisible());
                  // With no message at all, value(-1) gives an empty string, so the comparison
                  // fails without an index out of range.
                  EXPECT_EQ(mensagens.value(mensagens.size() - 1), espera);
                  // Closing asks whether to save; No drops the row.
                  responde(ui::mrNo);
                  QTest::mouseClick(d.B_Sair, Qt::LeftButton);
              });
}

} // namespace taxtables_test
