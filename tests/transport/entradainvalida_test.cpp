// Bad input in every typed field of the Documentos, Pedido, Integração and
// fee screens: a number field refuses text with a clear message and keeps
// the user on it, and nothing of it is ever stored; text fields store what
// was typed, quotes and SQL included, as a plain value.
#include "abasfixture.h"

#include "transport/editor/botoessublista.h"
#include "transport/editor/tabcte.h"
#include "transport/editor/tabcte_tarifas.h"
#include "transport/editor/tabcte_tarifasdetalhe.h"
#include "transport/editor/tabdocumentos.h"
#include "transport/editor/tabdocumentos_detalhe.h"
#include "transport/editor/tabintegracao.h"
#include "transport/editor/tabpedido.h"

#include "platform/ui/dbcontrols.h"
#include "platform/ui/speedbutton.h"

#include <QApplication>

namespace transport_test {
namespace {

namespace ui = platform::ui;

// Says which window holds a field: the editor itself, the form opened from the documents tab, or
// the fee form opened from the CTe tab.
enum class Onde { Registro, Documento, Tarifa };

// Opens the window a field lives in and compares the stored data before and after. A test gives
// noCampo the place and the steps, noCampo brings up the right tab or form, and retrato turns the
// stored rows into text that two EXPECT_EQ sides can compare.
class EntradaInvalida : public AbasFixture {
protected:
    // Everything the screens could have written: the record of company 1,
    // its fees and its per-client models.
    QStringList retrato()
    {
        QStringList tudo;
        for (const auto& [coluna, valor] : linha(1))
            tudo << coluna + QLatin1Char('=') + valor.toString();
        // Both queries read the whole table with no company filter, so a stray row written for
        // another company would show as well. The ordering keeps two snapshots comparable whatever
        // order the database returns rows in.
        tudo << armazenados(QStringLiteral("select codigo_banco || '/' || quantidade_saque || '/' || valor_saque x from "
                                           "korva_fis.tarifa_saque_transferencia order by 1"),
                            "X");
        tudo << armazenados(QStringLiteral("select id_entidade || '/' || id_modelo_documento x from "
                                           "korva_ven.documentos_transportadora order by 1"),
                            "X");
        return tudo;
    }

    // Opens where the field lives and runs `passos` on it.
    void noCampo(TF_ParametroTransportadoraDetalhe& editor, Onde onde, QWidget* aba,
                 const std::function<void(QWidget& janela)>& passos)
    {
        if (aba != editor.tabCTe)
            mostraAba(editor.pgcParametros, aba);
        // A record field is on the already open editor, so its steps run directly. The other two
        // go through noFormulario, which runs the steps once the include button has shown the
        // form, so those steps have to close the form again.
        switch (onde) {
        case Onde::Registro:
            passos(editor);
            return;
        case Onde::Documento: {
            transport::AbaDocumentos& documentos = *editor.tabDocumentos;
            noFormulario(
                &documentos.F_ParametrosTransportesDocumentos(),
                [&] { passos(documentos.F_ParametrosTransportesDocumentos()); },
                [&] { documentos.botoesDocumentos->botaoInclui->click(); });
            return;
        }
        case Onde::Tarifa: {
            transport::QuadroTarifasSaque& tarifas = *editor.tabCTe->Tarifas;
            // The fee list is on an inner page of the CTe tab, which is selected before its
            // include button is used.
            editor.tabCTe->pgcCTe->setCurrentWidget(editor.tabCTe->tabFinanceiroCTe);
            noFormulario(
                &tarifas.F_ParametrosTransportadoraDetalheTarifas(), [&] { passos(tarifas.F_ParametrosTransportadoraDetalheTarifas()); },
                [&] { tarifas.botoesTarifas->botaoInclui->click(); });
            return;
        }
        }
    }
};

TEST_F(EntradaInvalida, ANumberFieldRefusesTextAndNothingIsStored)
{
    // Each message is only a fragment and quotes the text as the field holds it. The fee fields
    // turn letters into capitals, so "abc" is expected back as 'ABC', while "1a" in the order tab
    // stays as typed.
    const struct {
        Onde onde;
        const char* aba;
        const char* campo;
        const char* digitado;
        const char* mensagem;
    } casos[] = {
        {Onde::Registro, "tabPedido", "edtQtdeDiasFechamentoAutomaticoPedido", "1a", "'1a' não é um"},
        {Onde::Registro, "TbS_Integracao", "DBE_PortaPadrao", "2x", "'2x' não é um"},
        {Onde::Documento, "tabDocumentos", "edtCliente", "2001'--", "'2001'--' não é um"},
        {Onde::Documento, "tabDocumentos", "edtDocumento", "x", "'x' não é um"},
        {Onde::Tarifa, "tabCTe", "EDTBanco", "abc", "'ABC' não é um"},
        {Onde::Tarifa, "tabCTe", "DBEdit1", "1;2", "'1;2' não é um"},
        {Onde::Tarifa, "tabCTe", "DBEdit2", "R$ 5", "'R$ 5' não é um"},
        {Onde::Tarifa, "tabCTe", "DBEdit3", "dez", "'DEZ' não é um"},
        {Onde::Tarifa, "tabCTe", "DBEdit4", "1e", "'1E' não é um"},
    };
    // Taken once, before the first case, and compared after the last, so a write by any of the
    // nine cases would show.
    const QStringList antes = retrato();
    for (const auto& c : casos) {
        // Emptied for each case, since the check below expects exactly one message per field.
        recorder.boxes.clear();
        alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
            QWidget* aba = editor.findChild<QWidget*>(QString::fromLatin1(c.aba));
            ASSERT_NE(aba, nullptr) << c.aba;
            noCampo(editor, c.onde, aba, [&](QWidget& janela) {
                auto* edicao = janela.findChild<QLineEdit*>(QString::fromLatin1(c.campo));
                ASSERT_NE(edicao, nullptr) << c.campo;
                // Any locked field outside the order tab is taken to be the port. A new case with
                // another locked field needs its own box named here.
                if (edicao->isReadOnly() || !edicao->isEnabled()) {
                    // The days and the own port take input only when their box says so.
                    auto* caixa = janela.findChild<QAbstractButton*>(
                        aba == editor.tabPedido ? QStringLiteral("ckbUtilizaFechamentoAutomaticoPedido")
                                                : QStringLiteral("DBCkB_PortaPadrao"));
                    caixa->click();
                }
                // The conversion happens on leaving the field, so the text has to be typed and the
                // focus moved away before a message can be expected.
                digitaESai(edicao, QString::fromLatin1(c.digitado));
                ASSERT_EQ(recorder.boxes.size(), 1u) << c.campo;
                EXPECT_TRUE(recorder.boxes[0].text.contains(QString::fromUtf8(c.mensagem)))
                    << c.campo << ": " << recorder.boxes[0].text.toStdString();
                // The refusal has to put the user back on the same field, even though the focus
                // was on its way to another one.
                EXPECT_EQ(QApplication::focusWidget(), edicao) << c.campo;
                // Leaving without saving.
                digita(edicao, QString());
                // The field was emptied first because refused text would block leaving too. This
                // answer serves the form's own exit, and the one queued after the steps serves the
                // editor's.
                responde(ui::mrNo);
                // For record fields the window is the editor itself, which is closed further down,
                // so only a separate form is closed here.
                if (&janela != &editor)
                    qobject_cast<framework::TF_DetailGrid5*>(&janela)->B_Sair->click();
            });
            responde(ui::mrNo);
            editor.B_Sair->click();
        });
        // Record cases queue two answers but close one window. Dropping the rest keeps an old "No"
        // from answering a question in the next case.
        respostas.clear();
    }
    EXPECT_EQ(retrato(), antes);
}

// Text fields take any text, quotes and SQL included, and store it as typed.
TEST_F(EntradaInvalida, TextFieldsStoreWhatWasTypedAsAPlainValue)
{
    // The quote would end a string literal, the delete would run as a second statement and the
    // dashes would hide the rest, if the value were ever pasted into SQL text instead of being
    // passed as a value.
    const QString texto = QStringLiteral("x'); delete from korva_ven.parametros; --");
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        mostraAba(editor.pgcParametros, editor.TbS_Integracao);
        transport::AbaIntegracao& aba = *editor.TbS_Integracao;
        // The cast gives the four controls one common type, which the braced list needs. Each
        // field is left after typing, so its text reaches the record before B_Grava.
        for (QLineEdit* edicao : {static_cast<QLineEdit*>(aba.DBE_Usuario), static_cast<QLineEdit*>(aba.DBE_Senha),
                                  static_cast<QLineEdit*>(aba.DBE_ReceberPasta), static_cast<QLineEdit*>(aba.DBE_EnviarPasta)})
            digitaESai(edicao, texto);
        editor.B_Grava->click();
    });
    for (const char* coluna : {"USUARIO_FTP_INTEGRACAO", "SENHA_FTP_INTEGRACAO", "PASTA_RECEBER_FTP_INTEGRACAO",
                               "PASTA_ENVIAR_FTP_INTEGRACAO"})
        EXPECT_EQ(armazenado(1, coluna).toString(), texto) << coluna;
    // Company 2 was never edited, so its row still being there shows that the delete inside the
    // text did not run.
    EXPECT_EQ(linha(2).empty(), false);
}

}  // namespace
}  // namespace transport_test
