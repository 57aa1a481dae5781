// Bad input in every code field of the fleet-order and trip-closing forms:
// letters, signs, fractions, numbers too long, quotes and SQL. Each gets a
// clear message and nothing is written.
#include "listasfixture.h"

#include "transport/editor/campopesquisa.h"
#include "transport/editor/tabfechamentoviagem.h"
#include "transport/editor/tabfechamentoviagemcontadespesa.h"
#include "transport/editor/tabviagemctefrota.h"
#include "transport/editor/tabviagemctefrotacategoria.h"

#include "platform/ui/messagebox.h"

#include <QLineEdit>

namespace transport_test {
namespace {

namespace ui = platform::ui;

// Adds nothing to the list fixture but a suite name. Its one test crosses a table of fields with a
// table of bad entries: for each pair it opens the field's form from the editor, fills it, tries
// to save, leaves, and then looks at the messages shown and the row counts.
class EntradasInvalidas : public ListasFixture {};

// One code field and all that is needed to reach and judge it. The tab and the form are functions
// of the editor because they can be looked up only once an editor is open.
struct Campo {
    // The object name by which the edit is found inside the form, also used in the failure trace.
    const char* nome;
    // The tab, its include button and the form it opens.
    std::function<QWidget*(TF_ParametroTransportadoraDetalhe&)> aba;
    const char* inclui;
    std::function<framework::TF_DetailGrid5&(TF_ParametroTransportadoraDetalhe&)> formulario;
    // Valid values for the other fields of the form: edit name and text.
    std::vector<std::pair<const char*, const char*>> outros;
    // The table the form would write to. Its row count must be the same before and after each
    // entry.
    const char* tabela;
    // Compared whole, not as a fragment. Left empty for edtConta, whose messages must be the
    // required-field text or name what was typed.
    const char* naoEncontrado;
};

// The database's refusal of a row whose required field is empty. It is compared with ==, so it
// must match to the letter.
const QString kCampoObrigatorio =
    QStringLiteral("Campo obrigatório não informado. Preencha todos os campos obrigatórios e tente novamente.");

TEST_F(EntradasInvalidas, EveryCodeFieldRefusesBadInputWithAMessageAndWritesNothing)
{
    const Campo campos[] = {
        {"edtEmpresa", [](TF_ParametroTransportadoraDetalhe& e) -> QWidget* { return e.tabParametrosPedidoFrota; },
         "btnInserirParametroCteFrotaPropria",
         [](TF_ParametroTransportadoraDetalhe& e) -> framework::TF_DetailGrid5& {
             return *e.tabParametrosPedidoFrota->F_ParametrosTransportadoraDetalheCategoriaFrota;
         },
         {{"edtCategoriaTransporte", "1"}}, "korva_ven.parametros_pedido_frotas",
         "ATENÇÃO! Empresa não localizada. Por favor verifique."},
        {"edtCategoriaTransporte", [](TF_ParametroTransportadoraDetalhe& e) -> QWidget* { return e.tabParametrosPedidoFrota; },
         "btnInserirParametroCteFrotaPropria",
         [](TF_ParametroTransportadoraDetalhe& e) -> framework::TF_DetailGrid5& {
             return *e.tabParametrosPedidoFrota->F_ParametrosTransportadoraDetalheCategoriaFrota;
         },
         {{"edtEmpresa", "5"}}, "korva_ven.parametros_pedido_frotas",
         "ATENÇÃO! Categoria de Transporte não localizada. Por favor verifique."},
        {"edtConta", [](TF_ParametroTransportadoraDetalhe& e) -> QWidget* { return e.tabFechamentoViagem; },
         "B_IncluirContaContabilDespesa",
         [](TF_ParametroTransportadoraDetalhe& e) -> framework::TF_DetailGrid5& {
             return *e.tabFechamentoViagem->F_ParametrosTransportadoraDetalheContaDespesa;
         },
         {}, "korva_ven.parametro_conta_despesa", ""},
    };
    // The twenty nines go beyond a 64-bit integer. "1,5" and "2.5" try both decimal marks, and "1
    // or 1=1" begins with a valid code, so a reading that stopped at the first odd character would
    // wrongly take it as 1.
    const char* const entradas[] = {
        "abc", "-1", "1,5", "2.5", "99999999999999999999", "1 or 1=1", "1'; delete from korva_fis.empresa --", "' or ''='",
    };
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        for (const Campo& campo : campos) {
            clicaAba(editor.pgcParametros, campo.aba(editor));
            const QString conta = QStringLiteral("select count(*) from ") + QString::fromLatin1(campo.tabela);
            const QStringList antes = coluna(conta);
            // One entry carries a delete on the company table, so that table is counted as well as
            // the form's own.
            const QStringList empresas = coluna(QStringLiteral("select count(*) from korva_fis.empresa"));
            for (const char* entrada : entradas) {
                SCOPED_TRACE(std::string(campo.nome) + " <- " + entrada);
                // Messages arrive in two separate records. Both are emptied, so that what is found
                // afterwards belongs to this entry alone.
                caixas.clear();
                recorder.boxes.clear();
                framework::TF_DetailGrid5& f = campo.formulario(editor);
                // The watcher is set before the include button is clicked, because that click does
                // not return until the form has closed.
                framework_test::WhenShown noFormulario(&f, [&](QWidget&) {
                    auto digita = [&f](const char* nome, const char* texto) {
                        auto* edicao = f.findChild<QLineEdit*>(QString::fromLatin1(nome));
                        ASSERT_NE(edicao, nullptr) << nome;
                        edicao->setFocus();
                        QTest::keyClicks(edicao, QString::fromLatin1(texto));
                        // Leaving with Tab is what makes the field look up or convert its text.
                        QTest::keyClick(edicao, Qt::Key_Tab);
                    };
                    // The other fields get valid values first, so that the field under test is the
                    // only thing wrong with the row.
                    for (const auto& [nome, texto] : campo.outros)
                        digita(nome, texto);
                    digita(campo.nome, entrada);
                    f.B_Grava->click();
                    // A refused text stops leaving as it stops saving: the
                    // user clears the field, then leaves without saving.
                    if (f.isVisible()) {
                        auto* edicao = f.findChild<QLineEdit*>(QString::fromLatin1(campo.nome));
                        ASSERT_NE(edicao, nullptr);
                        edicao->clear();
                        // Replaces whatever is queued with several "No" answers, enough for the
                        // questions on the way out. Those left over are dropped after the form
                        // closes.
                        respostas.assign(3, ui::mrNo);
                        f.B_Sair->click();
                    }
                    // A form that will not close is reported and hidden by force. Otherwise the
                    // click that opened it would never return and the remaining entries would not
                    // run.
                    if (f.isVisible()) {
                        ADD_FAILURE() << "the form stays open";
                        f.hide();
                    }
                });
                botao(editor, campo.inclui)->click();
                ASSERT_TRUE(noFormulario.ran());
                reativa(editor);
                respostas.clear();
                QStringList mensagens;
                // Confirmations are left out because they are the questions asked on leaving, not
                // complaints about the entry.
                for (const auto& caixa : caixas)
                    if (caixa.kind != ui::MessageKind::Confirmation)
                        mensagens << caixa.text;
                for (const auto& caixa : recorder.boxes)
                    mensagens << caixa.text;
                // The field's own message, the database's, or the typed
                // text named as what is wrong.
                EXPECT_FALSE(mensagens.isEmpty());
                // Every message must be one a user can act on, so a raw database error that names
                // neither the field's problem nor the typed text fails here.
                for (const QString& m : mensagens)
                    EXPECT_TRUE(m == QString::fromUtf8(campo.naoEncontrado) || m == kCampoObrigatorio ||
                                m.contains(QString::fromLatin1(entrada)))
                        << m.toStdString();
                EXPECT_EQ(coluna(conta), antes);
                EXPECT_EQ(coluna(QStringLiteral("select count(*) from korva_fis.empresa")), empresas);
            }
        }
        editor.B_Sair->click();
    });
}

}  // namespace
}  // namespace transport_test
