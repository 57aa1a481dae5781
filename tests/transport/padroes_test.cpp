// The editor's two field patterns on the fields the CT-e tab will carry:
// a lookup field of a payables instruction (plain button, the code written
// into the column, a not-found code stops with the silent abort) and of the
// client account (guarded button, the code typed into the edit, a companion
// key column, state-guarded); and the sub-list buttons of the withdrawal
// fees with a plain detail form.
#include "editorfixture.h"

#include "transport/editor/botoessublista.h"
#include "transport/editor/campopesquisa.h"
#include "transport/editor/tabcte.h"

#include "framework/dbgrid.h"
#include "platform/db/datasource.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/speedbutton.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QTableView>

namespace transport_test {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;
using transport::CampoPesquisa;
using transport::TF_ParametrosTransportadora;

// The plain pattern. The definition keeps a bare pointer to the list's data source, so the list
// must outlive the field built from it.
CampoPesquisa::Definicao instrucaoDescontoSubcontratado(TF_ParametrosTransportadora& lista)
{
    CampoPesquisa::Definicao d;
    d.edicao = "edtInstrucaoDescSub";
    d.botao = "btnInstrucaoDescSub";
    d.descricao = "lblInstrucaoDescSub";
    d.fonte = lista.DS_MainTable.get();
    d.colunaCodigo = QStringLiteral("CTE_ID_OCORRENCIA_DESCONTO_SUB");
    d.colunaDescricao = QStringLiteral("DESC_INSTRUCAO_SUBCONTRATADO");
    // The client account below leaves this at its default, the guarded button, which is why the
    // two fields answer F3 differently when their buttons are disabled.
    d.pesquisa.botao = transport::BotaoPesquisa::Simples;
    // The quoted aliases become the field names of the lookup's query: the tests read "Descrição"
    // and locate by "Conta", so renaming an alias breaks them.
    d.pesquisa.sql = QStringLiteral("select id_ocorrencia_pagar \"Código\", descricao \"Descrição\"\n"
                                    "  from korva_fin.ocorrencia_pagar\n where operacao = 'D'\n order by descricao");
    // An emptied edit clears the description instead of being looked up as a code, and so raises
    // no message.
    d.verificacao.limpaSeVazio = true;
    d.verificacao.tabela = QStringLiteral("KORVA_FIN.OCORRENCIA_PAGAR");
    d.verificacao.campo = QStringLiteral("DESCRICAO");
    d.verificacao.chave = QStringLiteral("ID_OCORRENCIA_PAGAR");
    // The same restriction as in the lookup's SELECT. Keep the two alike, or a typed code could be
    // accepted that the dialog never offers: instruction 7 is refused because of this condition.
    d.verificacao.condicao = QStringLiteral("OPERACAO = 'D'");
    d.verificacao.naoEncontrado.mensagem = QStringLiteral("Instrução inválida ou não cadastrada.");
    // The abort is what holds the focus in the edit and stops Grava after the message.
    d.verificacao.naoEncontrado.aborta = true;
    return d;
}

// Shared by the lookup's WHERE and by the check of a typed account, so both accept the same
// accounts: those without child accounts, linked as client accounts and active. It names its table
// CC, so each statement that uses it must give that alias.
const char* const kContaCliente =
    "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"
    " AND EXISTS (SELECT C.CODIGO_CONTA_CONTABIL FROM KORVA_FIS.CONTA_CONTABIL_CLIENTE C"
    " WHERE C.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) AND CC.ATIVA = 1";

// The guarded pattern, where the number the user sees and the key that is stored differ: CONTA is
// typed and shown, while CODIGO_CONTA_CONTABIL goes into a second column.
CampoPesquisa::Definicao contaContabilCliente(TF_ParametrosTransportadora& lista)
{
    CampoPesquisa::Definicao d;
    d.edicao = "edtContaContabilCliente";
    d.botao = "btnContaContabilCliente";
    d.descricao = "txtContaContabilCliente";
    d.fonte = lista.DS_MainTable.get();
    d.colunaCodigo = QStringLiteral("CONTA_CONTABIL_CLIENTE");
    d.colunaDescricao = QStringLiteral("DESC_CONTA_CONTABIL_CLIENTE");
    d.pesquisa.sql = QStringLiteral("SELECT CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\", CC.DESCRICAO "
                                    "\"Descrição\"\n  FROM KORVA_FIS.CONTA_CONTABIL CC\n WHERE ") +
                     QString::fromLatin1(kContaCliente) + QStringLiteral("\n ORDER BY DESCRICAO");
    // The chosen account is put into the edit as if typed. CONTA_CONTABIL_CLIENTE is checked only
    // after Tab has left the edit, while description and key are there at once.
    d.pesquisa.aplica = transport::AplicacaoPesquisa::Texto;
    d.verificacao.guarda = lista.MainTable.get();
    d.verificacao.limpaSeVazio = true;
    // The alias belongs to the table name here, because the condition below refers to CC.
    d.verificacao.tabela = QStringLiteral("KORVA_FIS.CONTA_CONTABIL CC");
    d.verificacao.campo = QStringLiteral("DESCRICAO");
    d.verificacao.chave = QStringLiteral("CONTA");
    d.verificacao.condicao = QString::fromLatin1(kContaCliente);
    // The text is turned into a number before the search, so "11O203" with a letter O fails with a
    // conversion error and never reaches the not-found message.
    d.verificacao.chaveComo = transport::ChaveBusca::NumeroDoTexto;
    // Read from the same row as the description: account 110203 has key 9, so 9 goes into the
    // companion column. A refused account leaves that column null.
    d.verificacao.campoCompanheiro = QStringLiteral("CODIGO_CONTA_CONTABIL");
    d.verificacao.colunaCompanheira = QStringLiteral("CODIGO_CONTA_CONTABIL_CLIENTE");
    d.verificacao.naoEncontrado.mensagem = QStringLiteral("Conta Contábil inválido ou não cadastrada, por favor "
                                                          "verifique se a Conta Contábil está cadastrada nos Parâmetros "
                                                          "Módulo Contábil, aba Contas de Entidades, grupo Clientes.");
    d.verificacao.naoEncontrado.aborta = true;
    return d;
}

// Puts both fields on the general page of the real CT-e tab, so the tests run them with the
// editor's own focus handling, save and record.
class Padroes : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        lista = &abreLista();
        // The editor is fetched before any record is opened, so the extra fields are already in
        // place when alteraEmpresa shows it.
        TF_ParametroTransportadoraDetalhe& editor = editorDe(*lista);
        QWidget* pagina = editor.tabCTe->tabGeralCTe;
        instrucao = new CampoPesquisa(instrucaoDescontoSubcontratado(*lista), pagina);
        conta = new CampoPesquisa(contaContabilCliente(*lista), pagina);
        // The cast is unchecked and holds only while the page is laid out by a QVBoxLayout.
        auto* layout = static_cast<QVBoxLayout*>(pagina->layout());
        layout->addLayout(instrucao->criaLinha());
        layout->addLayout(conta->criaLinha());
        layout->addStretch(1);
    }

    // Reads the record being edited, pending values included; linha and armazenado are used for
    // what is stored.
    db::Field& campo(const char* nome) const { return lista->MainTable->fieldByName(QString::fromLatin1(nome)); }

    // Ends with the focus still in the edit, so the check on leaving has not run yet; a test sends
    // Tab or clicks Grava to start it. With an empty texto the edit is simply left empty.
    static void digita(QLineEdit* edicao, const QString& texto)
    {
        edicao->setFocus();
        QTest::keyClick(edicao, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edicao, Qt::Key_Delete);
        QTest::keyClicks(edicao, texto);
    }

    // Searches the lookup dialog for a text found in exactly one row,
    // which returns it at once.
    static void escolhe(TF_PesquisaGlobal5& pesquisa, const QString& texto)
    {
        pesquisa.Word_Search->setText(texto);
        QTest::keyClick(pesquisa.Word_Search, Qt::Key_Return);
    }

    TF_ParametrosTransportadora* lista = nullptr;
    CampoPesquisa* instrucao = nullptr;
    CampoPesquisa* conta = nullptr;
};

TEST_F(Padroes, TheControlsCarryTheirNamesAndTheDescriptionIsBoldNavy)
{
    TF_ParametroTransportadoraDetalhe& editor = editorDe(*lista);
    for (const char* nome : {"edtInstrucaoDescSub", "btnInstrucaoDescSub", "lblInstrucaoDescSub",
                             "edtContaContabilCliente", "btnContaContabilCliente", "txtContaContabilCliente"})
        EXPECT_NE(editor.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
    EXPECT_TRUE(instrucao->descricao->font().bold());
    EXPECT_EQ(instrucao->descricao->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // A button that never takes the focus leaves it in the code edit when clicked, so the click
    // itself does not count as leaving the edit.
    EXPECT_EQ(instrucao->botao->focusPolicy(), Qt::NoFocus);
}

// Leaving the code edit: a code found fills the description and lets the
// user go on; one not found says so, clears the description and keeps the
// focus; an empty one clears the description.
TEST_F(Padroes, LeavingTheCodeEditChecksTheCode)
{
    // The rows run in one open editor and build on each other: "6" fills the description, and only
    // then does "7" show that a refusal clears it.
    const struct {
        const char* digitado;
        const char* descricao;  // null: cleared
        const char* mensagem;   // null: none
        bool foco;              // the focus stays in the code edit
    } casos[] = {
        {"6", "DESCONTO SUBCONTRATADO", nullptr, false},
        {"7", nullptr, "Instrução inválida ou não cadastrada.", true},  // an instruction that is no discount
        {"99", nullptr, "Instrução inválida ou não cadastrada.", true},
        {"", nullptr, nullptr, false},
    };
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        responde(ui::mrNo);  // leaving afterwards
        for (const auto& c : casos) {
            SCOPED_TRACE(c.digitado);
            // Emptied for each row, so index 0 is the message of this row and not of an earlier
            // one.
            caixas.clear();
            digita(instrucao->edicao, QString::fromLatin1(c.digitado));
            QTest::keyClick(instrucao->edicao, Qt::Key_Tab);

            // A refused code is still written to the column: after "99" the column holds 99 and
            // only the description is gone. The refusal keeps the user in the edit; it does not
            // undo the input.
            EXPECT_EQ(campo("CTE_ID_OCORRENCIA_DESCONTO_SUB").asString(), QString::fromLatin1(c.digitado));
            // The cleared column must be null, not an empty text, while the label on the screen
            // shows an empty text.
            EXPECT_EQ(campo("DESC_INSTRUCAO_SUBCONTRATADO").value(),
                      c.descricao ? QVariant(QString::fromLatin1(c.descricao)) : QVariant());
            EXPECT_EQ(instrucao->descricao->text(), QString::fromLatin1(c.descricao ? c.descricao : ""));
            ASSERT_EQ(caixas.size(), c.mensagem ? 1u : 0u);
            if (c.mensagem) {
                EXPECT_EQ(caixas[0].text, QString::fromUtf8(c.mensagem));
                EXPECT_EQ(caixas[0].kind, ui::MessageKind::Warning);
            }
            // Compares two truth values, so a focus that stays without reason fails just like one
            // that moves on after a refusal.
            EXPECT_EQ(QApplication::focusWidget() == instrucao->edicao, c.foco);
        }
        editor.B_Sair->click();
    });
}

// F3 and the button open the lookup on the instance's SELECT; the chosen
// code goes into the column and is checked at once; cancelling leaves the
// field as it was.
TEST_F(Padroes, F3AndTheButtonSearchAndCancellingChangesNothing)
{
    alteraEmpresa(*lista, 4, [&](TF_ParametroTransportadoraDetalhe& editor) {
        // Both columns start as null, so anything a cancelled lookup wrote would show.
        campo("CTE_ID_OCORRENCIA_DESCONTO_SUB").clear();
        campo("DESC_INSTRUCAO_SUBCONTRATADO").clear();
        // The two ways to open the dialog are kept as functions, so each goes through the same
        // cancel and choose steps.
        const std::function<void()> abre[] = {
            [&] { QTest::keyClick(instrucao->edicao, Qt::Key_F3); },
            [&] { QTest::mouseClick(instrucao->botao, Qt::LeftButton); },
        };
        for (const auto& abrePesquisa : abre) {
            instrucao->edicao->setFocus();
            {
                // The returned object has to live until the dialog has run. The block ends it
                // before the next one is set up, so the two never compete for the same dialog.
                auto cancela = naPesquisa([](TF_PesquisaGlobal5& pesquisa) {
                    EXPECT_EQ(pesquisa.DBGrid1->view()->model()->rowCount(), 6);  // the discounts, by name
                    // The query stands on its first row, so this also checks the sort by
                    // description.
                    EXPECT_EQ(pesquisa.Query.fieldByName(QStringLiteral("Descrição")).asString(),
                              QStringLiteral("DESCONTO PEDAGIO"));
                    pesquisa.B_Cancela->click();
                });
                abrePesquisa();
                EXPECT_TRUE(cancela->ran());
            }
            EXPECT_TRUE(campo("CTE_ID_OCORRENCIA_DESCONTO_SUB").isNull());
            EXPECT_TRUE(campo("DESC_INSTRUCAO_SUBCONTRATADO").isNull());

            auto escolha = naPesquisa([](TF_PesquisaGlobal5& pesquisa) { escolhe(pesquisa, QStringLiteral("SUBCONTRATADO")); });
            abrePesquisa();
            EXPECT_TRUE(escolha->ran());
            // The description is already filled although nothing has left the edit, which shows
            // that a chosen code is checked at once.
            EXPECT_EQ(campo("CTE_ID_OCORRENCIA_DESCONTO_SUB").asInteger(), 6);
            EXPECT_EQ(instrucao->edicao->text(), QStringLiteral("6"));
            EXPECT_EQ(instrucao->descricao->text(), QStringLiteral("DESCONTO SUBCONTRATADO"));
            // Back to null, so the second way of opening starts like the first.
            campo("CTE_ID_OCORRENCIA_DESCONTO_SUB").clear();
            campo("DESC_INSTRUCAO_SUBCONTRATADO").clear();
        }
        EXPECT_TRUE(caixas.empty());
        // Drops the pending edits, so B_Sair leaves without a question.
        lista->MainTable->cancel();
        editor.B_Sair->click();
    });
}

// A guarded button does nothing while disabled, F3 included; a plain one
// still answers F3.
TEST_F(Padroes, ADisabledGuardedButtonIgnoresF3AndAPlainOneAnswersIt)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        conta->botao->setEnabled(false);
        instrucao->botao->setEnabled(false);
        {
            // Should a dialog open against expectation, this closes it and the test fails on ran()
            // instead of hanging in the dialog.
            auto nenhuma = naPesquisa([](TF_PesquisaGlobal5& pesquisa) { pesquisa.B_Cancela->click(); });
            conta->edicao->setFocus();
            QTest::keyClick(conta->edicao, Qt::Key_F3);  // a dialog would have run inside
            EXPECT_FALSE(nenhuma->ran());
        }
        auto aberta = naPesquisa([](TF_PesquisaGlobal5& pesquisa) { pesquisa.B_Cancela->click(); });
        instrucao->edicao->setFocus();
        QTest::keyClick(instrucao->edicao, Qt::Key_F3);
        EXPECT_TRUE(aberta->ran());
        editor.B_Sair->click();
    });
}

// The client account: the chosen account is typed into the edit, checked at
// once, and its key goes into the companion column; a text that is no
// number fails with the conversion error and changes nothing.
TEST_F(Padroes, AnAccountChosenIsTypedCheckedAndItsKeyStored)
{
    alteraEmpresa(*lista, 4, [&](TF_ParametroTransportadoraDetalhe& editor) {
        auto escolha = naPesquisa([](TF_PesquisaGlobal5& pesquisa) {
            // Only analytic, active client accounts (110202 is inactive).
            EXPECT_EQ(pesquisa.DBGrid1->view()->model()->rowCount(), 5);
            // If the account is missing, the ASSERT leaves the lambda before B_OK is clicked, so
            // no other row can be chosen by mistake.
            ASSERT_TRUE(pesquisa.Query.locate(QStringLiteral("Conta"), {110203}));
            pesquisa.B_OK->click();
        });
        QTest::mouseClick(conta->botao, Qt::LeftButton);
        ASSERT_TRUE(escolha->ran());
        // Back in the editor, the focus is where the button put it.
        reativa(editor);
        // hasFocus() is true only in the active window, so it could not hold until the editor is
        // active again after the dialog.
        EXPECT_TRUE(conta->edicao->hasFocus());
        EXPECT_EQ(conta->edicao->text(), QStringLiteral("110203"));
        EXPECT_EQ(campo("DESC_CONTA_CONTABIL_CLIENTE").asString(), QStringLiteral("ADIANTAMENTOS A MOTORISTAS"));
        // 9 is the key of the account, not its visible number 110203.
        EXPECT_EQ(campo("CODIGO_CONTA_CONTABIL_CLIENTE").asInteger(), 9);
        QTest::keyClick(conta->edicao, Qt::Key_Tab);
        EXPECT_EQ(campo("CONTA_CONTABIL_CLIENTE").asInteger(), 110203);

        digita(conta->edicao, QStringLiteral("11O203"));
        QTest::keyClick(conta->edicao, Qt::Key_Tab);
        // The conversion error goes to recorder.boxes, not to caixas, which is why the refusal
        // further down is still the first entry there.
        EXPECT_EQ(recorder.boxes.size(), 1u);
        // The conversion fails before any lookup, so description and key of the last valid account
        // remain.
        EXPECT_EQ(campo("DESC_CONTA_CONTABIL_CLIENTE").asString(), QStringLiteral("ADIANTAMENTOS A MOTORISTAS"));
        EXPECT_EQ(campo("CODIGO_CONTA_CONTABIL_CLIENTE").asInteger(), 9);

        // An inactive client account is refused.
        digita(conta->edicao, QStringLiteral("110202"));
        QTest::keyClick(conta->edicao, Qt::Key_Tab);
        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_TRUE(caixas[0].text.startsWith(QStringLiteral("Conta Contábil inválido ou não cadastrada")));
        // The not-found path clears the key too. Otherwise the record would keep key 9 beside the
        // refused number 110202.
        EXPECT_TRUE(campo("CODIGO_CONTA_CONTABIL_CLIENTE").isNull());
        EXPECT_TRUE(conta->edicao->hasFocus());
        lista->MainTable->cancel();
        editor.B_Sair->click();
    });
    EXPECT_TRUE(recorder.boxes[0].text.contains(QStringLiteral("11O203"))) << recorder.boxes[0].text.toStdString();
}

// "Grava" runs the focused field's check first: a code not found stops the
// save with the field's message, nothing is stored and the editor stays on
// the field; once corrected, the save goes through.
TEST_F(Padroes, GravaStopsAtTheFocusedFieldsFailedCheck)
{
    const std::map<QString, QVariant> antes = linha(1);
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        // A valid change in another column, there to show that the stopped save stores nothing at
        // all, not just that it leaves out the faulty code.
        campo("CTE_OBSERVACAO").setValue(QStringLiteral("com instrução errada"));
        digita(instrucao->edicao, QStringLiteral("9"));
        // No Tab was sent and click() does not move the focus, so the check can only have been
        // started by Grava.
        editor.B_Grava->click();

        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_EQ(caixas[0].text, QStringLiteral("Instrução inválida ou não cadastrada."));
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), instrucao->edicao);
        // Still in edit state, so the user's other changes survive and the code can be corrected.
        EXPECT_EQ(lista->MainTable->state(), db::DataSetState::Edit);
        EXPECT_EQ(linha(1), antes);

        digita(instrucao->edicao, QStringLiteral("6"));
        editor.B_Grava->click();
        EXPECT_FALSE(editor.isVisible());
    });
    // Still the one message from the first attempt; the corrected save raised none.
    EXPECT_EQ(caixas.size(), 1u);
    EXPECT_EQ(armazenado(1, "CTE_OBSERVACAO").toString(), QStringLiteral("com instrução errada"));
    EXPECT_EQ(armazenado(1, "CTE_ID_OCORRENCIA_DESCONTO_SUB").toInt(), 6);
}

// The pattern alone: a list of the company's withdrawal fees with sub-list
// buttons of its own (named apart from the tab's real fee frame) and a plain
// detail form that stores a row.
class SubLista : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        lista = &abreLista();
        TF_ParametroTransportadoraDetalhe& editor = editorDe(*lista);
        tarifas.setSqlText(QStringLiteral("select T.* from KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA T\n"
                                          " where T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n order by T.ID_TARIFA_SAQUE_TRANSFERENCIA"));
        // Fixed to company 1 and not tied to the editor's record, so the tests must open company 1
        // as well.
        tarifas.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(1);
        // Changes stay in the query until they are applied, and are then written by the statements
        // of the update object below.
        tarifas.setCachedUpdates(true);
        tarifas.setUpdateObject(&atualizacao);
        // Only these three columns are written, so a test has to fill all three before Grava.
        atualizacao.setInsertSql({QStringLiteral("insert into KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA"
                                                 " (ID_TARIFA_SAQUE_TRANSFERENCIA, CODIGO_EMPRESA, CODIGO_BANCO)"
                                                 " values (:ID_TARIFA_SAQUE_TRANSFERENCIA, :CODIGO_EMPRESA, :CODIGO_BANCO)")});
        // The OLD_ prefix asks for the value from before the edit, so the row is found by its
        // original key. CODIGO_BANCO is the one column an edit can change.
        atualizacao.setModifySql({QStringLiteral("update KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA set CODIGO_BANCO = :CODIGO_BANCO"
                                                 " where ID_TARIFA_SAQUE_TRANSFERENCIA = :OLD_ID_TARIFA_SAQUE_TRANSFERENCIA")});
        atualizacao.setDeleteSql({QStringLiteral("delete from KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA"
                                                 " where ID_TARIFA_SAQUE_TRANSFERENCIA = :OLD_ID_TARIFA_SAQUE_TRANSFERENCIA")});
        // Opened last, once the parameter and the update object are set.
        tarifas.open();
        formulario = std::make_unique<framework::TF_DetailGrid5>(&editor);
        formulario->setObjectName(QStringLiteral("F_ListaDeTeste"));

        QWidget* pagina = editor.tabCTe->tabFinanceiroCTe;
        grade = new framework::TDBGrid(QStringLiteral("gradeListaDeTeste"), pagina);
        grade->addColumn(QStringLiteral("colBanco"), QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"));
        grade->setDataSource(&fonte);
        transport::BotoesSubLista::Definicao d;
        d.lista = &tarifas;
        // The written return type matters: without it the lambda would return the form by value,
        // which would need a copy of it.
        d.formulario = [this]() -> framework::TF_DetailGrid5& { return *formulario; };
        d.inclui = {"b_IncluiListaDeTeste", QStringLiteral("Incluir Tarifa")};
        d.altera = {"b_AlteraListaDeTeste", QStringLiteral("Alterar Tarifa")};
        d.exclui = {"b_ExcluiListaDeTeste", QStringLiteral("Excluir Tarifa")};
        // Counts how often the list is read again, so the tests can tell a real re-read from rows
        // that merely look right.
        d.aposReabrir = [this] { ++releituras; };
        // The definition is moved away here and must not be used afterwards.
        botoes = new transport::BotoesSubLista(editor, std::move(d), pagina);
        menu = new ui::PopupMenu(QStringLiteral("PopupMenuListaDeTeste"), pagina);
        // Ties the grid to the same three actions as the buttons: in the test a double click
        // alters the row and Ctrl+Delete deletes it.
        botoes->ligaGrade(grade, menu, "Adiciona2", "Modifica2", "Exclui2");
        auto* linha = new QHBoxLayout;
        linha->addWidget(grade, 1);
        linha->addLayout(botoes->criaFaixa());
        static_cast<QVBoxLayout*>(pagina->layout())->addLayout(linha);
    }

    void TearDown() override
    {
        // Members are destroyed only after TearDown, so the form is released by hand while the
        // editor it was built on is still there.
        formulario.reset();
        EditorFixture::TearDown();
    }

    // Runs `passos` on the detail form once a button shows it.
    void noFormulario(const std::function<void()>& passos, const std::function<void()>& acao)
    {
        framework_test::WhenShown quandoMostrado(formulario.get(), [&](QWidget&) { passos(); });
        acao();
        EXPECT_TRUE(quandoMostrado.ran());
    }

    // Lists the bank codes in the query's order, which is by fee number and not by bank. That is
    // why 756 can stand where 341 stood.
    QStringList bancos()
    {
        QStringList codigos;
        for (int r = 0; r < tarifas.recordCount(); ++r)
            codigos << tarifas.recordValue(r, tarifas.fieldByName(QStringLiteral("CODIGO_BANCO")).index()).toString();
        return codigos;
    }

    TF_ParametrosTransportadora* lista = nullptr;
    db::Query tarifas{QStringLiteral("Data_Base")};
    db::UpdateSql atualizacao;
    // Takes the address of tarifas, so it must stay declared after it: members are built in this
    // order and destroyed in reverse.
    db::DataSource fonte{&tarifas};
    std::unique_ptr<framework::TF_DetailGrid5> formulario;
    framework::TDBGrid* grade = nullptr;
    ui::PopupMenu* menu = nullptr;
    transport::BotoesSubLista* botoes = nullptr;
    int releituras = 0;
};

TEST_F(SubLista, IncludingSavesTheRecordFirstThenStoresTheRowAndRereadsTheList)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        // The grid must be on the current page to be visible and to take the focus for the key
        // press later on.
        editor.tabCTe->pgcCTe->setCurrentWidget(editor.tabCTe->tabFinanceiroCTe);
        EXPECT_EQ(botoes->botaoInclui->toolTip(), QStringLiteral("Incluir Tarifa"));
        EXPECT_EQ(bancos(), (QStringList{"1", "237"}));
        // A change not yet saved; finding it stored once the form is open shows that the button
        // saved the record first.
        lista->MainTable->fieldByName(QStringLiteral("CTE_OBSERVACAO")).setValue(QStringLiteral("antes da tarifa"));
        noFormulario(
            [&] {
                EXPECT_EQ(armazenado(1, "CTE_OBSERVACAO").toString(), QStringLiteral("antes da tarifa"));
                EXPECT_EQ(tarifas.state(), db::DataSetState::Insert);
                // Exactly the parameters of the insert statement. Number 50 puts the new row last
                // in the list, where the later calls to last() expect it.
                preenche(tarifas, {{QStringLiteral("ID_TARIFA_SAQUE_TRANSFERENCIA"), 50},
                                   {QStringLiteral("CODIGO_EMPRESA"), 1},
                                   {QStringLiteral("CODIGO_BANCO"), 341}});
                formulario->B_Grava->click();
            },
            [&] { botoes->botaoInclui->click(); });
        // The save puts the record back into edit state, so the user can go on changing it after
        // the sub-form has closed.
        EXPECT_EQ(lista->MainTable->state(), db::DataSetState::Edit);
        EXPECT_EQ(bancos(), (QStringList{"1", "237", "341"}));
        EXPECT_EQ(releituras, 1);

        // A double click alters the row; Ctrl+Delete in the grid deletes
        // after the question, and No keeps the row, re-read all the same.
        tarifas.last();
        noFormulario(
            [&] {
                EXPECT_EQ(tarifas.state(), db::DataSetState::Edit);
                tarifas.fieldByName(QStringLiteral("CODIGO_BANCO")).setValue(756);
                formulario->B_Grava->click();
            },
            [&] { emit grade->doubleClick(); });
        EXPECT_EQ(bancos(), (QStringList{"1", "237", "756"}));
        responde(ui::mrNo);
        tarifas.last();
        // The sub-form was the active window, and the key press needs the grid focused in an
        // active editor.
        reativa(editor);
        grade->view()->setFocus();
        QTest::keyClick(grade->view(), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(bancos(), (QStringList{"1", "237", "756"}));
        responde(ui::mrYes);
        tarifas.last();
        botoes->botaoExclui->click();
        EXPECT_EQ(bancos(), (QStringList{"1", "237"}));
        // One re-read each for the insert, the change, the refused delete and the confirmed one.
        EXPECT_EQ(releituras, 4);
        editor.B_Sair->click();
    });
    // Both boxes belong to the two deletes. Leaving the editor asked nothing, as the change to the
    // record had been saved.
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[0].text, QStringLiteral("Deseja excluir registro?"));
}

// A record its save checks refuse opens nothing: the user corrects it first.
TEST_F(SubLista, ARecordTheChecksRefuseOpensNothing)
{
    // Set for the question on leaving, since the refused change is still pending when B_Sair is
    // clicked.
    responde(ui::mrNo);
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        // The empty QVariant makes the number of days null while the option is switched on, the
        // combination the save check refuses.
        preenche(*lista->MainTable, {{QStringLiteral("UTILIZA_FECHAMENTO_AUT_PEDIDO"), 1},
                                     {QStringLiteral("DIAS_FECHAMENTO_AUT_PEDIDO"), QVariant()}});
        // Closes the form if it opens after all, so a failure ends in the check below rather than
        // in a waiting window.
        framework_test::WhenShown nunca(formulario.get(), [&](QWidget&) { formulario->close(); });
        botoes->botaoInclui->click();  // a form would have run inside
        EXPECT_FALSE(nunca.ran());
        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_TRUE(caixas[0].text.startsWith(QStringLiteral("ATENÇÃO! O parâmetro \"Utiliza fechamento")));
        EXPECT_EQ(lista->MainTable->state(), db::DataSetState::Edit);
        // The refusal comes before the list is touched, so it is not read again either.
        EXPECT_EQ(releituras, 0);
        editor.B_Sair->click();
    });
}

}  // namespace
}  // namespace transport_test
