// The transport parameters editor through the export: its tab tree, the
// company in its header, the integration columns stored apart, "Grava",
// "Novo", closing with its question, and failures at save.
#include "editorfixture.h"

#include "transport/editor/abaparametros.h"
#include "transport/editor/tabcte.h"
#include "transport/editor/tabfechamentoviagem.h"
#include "transport/editor/tabimpostos.h"
#include "transport/editor/tabintegracao.h"
#include "transport/editor/tabpedido.h"
#include "transport/editor/tabpermissoes.h"

#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbcontrols.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>

namespace transport_test {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;
using transport::TF_ParametrosTransportadora;

// Names are read as Latin-1 and captions as UTF-8 when compared, because captions carry accents
// such as "Observações" while object names are plain ASCII.
struct Pagina {
    const char* nome;
    const char* titulo;
};

// One outer tab as expected. A null paginas means that no tab widget may exist anywhere below the
// tab, and internas is then left empty and not read.
struct Aba {
    const char* nome;
    const char* titulo;
    const char* paginas;  // the inner page control, if any
    std::vector<Pagina> internas;
};

// The position in this list is part of the expectation: entry i is compared with the page at index
// i, and the inner pages likewise. A tab added, removed or moved in the editor must be changed
// here at the same place.
const std::vector<Aba> kArvore = {
    {"tabCTe", "CTe", "pgcCTe",
     {{"tabGeralCTe", "Geral"},
      {"tabFinanceiroCTe", "Financeiro"},
      {"TabSheet4", "Observações Gerais"},
      {"tabFaturamento", "Faturamento"},
      {"tbControleFrio", "Controle de Frio"}}},
    {"tbsImpostos", "Impostos", "pgImpostos", {{"tbTerceiros", "Terceiros"}, {"tbEmpresa", "Empresa"}}},
    {"tbsUsuarios", "Permissões", "PageControl2",
     {{"tab2ViaDocumentos", "2ª Via Documentos"},
      {"tabCteSubstituto", "CTe Substituto"},
      {"TabSheet2", "Transferência CTe"},
      {"TbsCCE", "CCe"},
      {"tabFechamentoPedido", "Pedido"},
      {"tbPermissaoViagem", "Viagem"},
      {"tabAlterarKMPortaria", "Alterar KM Portaria"},
      {"tabPermissaoFechamentoViagem", "Fechamento Viagem"},
      {"TabSheet3", "Meta Combustível"},
      {"TBS_OrdemCarregamento", "Ordem Carregamento"}}},
    {"tabParametrosPedidoFrota", "Viagem CTe Frota", nullptr, {}},
    {"tabFechamentoViagem", "Fechamento Viagem", "PgcContaContabeisUsuario",
     {{"TbSControleComissao", "Contas Contábeis de Despesa dedutíveis da Comissão"},
      {"TbSPermissaoUsuario", "Usuários Permitidos"}}},
    {"tabDocumentos", "Documentos", nullptr, {}},
    {"TbsCCeGeral", "CCE", nullptr, {}},
    {"tabDespesaSeguro", "Despesa Seguro (Fatura)", nullptr, {}},
    {"tabPedido", "Pedido", nullptr, {}},
    {"TbS_Integracao", "Integração", nullptr, {}},
};

// Searches the whole tree of children, not just the direct ones, and gives null when no tab widget
// has that object name, so the result has to be checked before use.
QTabWidget* paginas(QWidget& janela, const char* nome)
{
    return janela.findChild<QTabWidget*>(QString::fromLatin1(nome));
}

// Walks the real tab widget against kArvore, then checks which tabs are built. The inner page
// controls are found while their tabs still report construida() as false, so what waits for the
// first showing is the content of the pages, not the page controls themselves.
TEST_F(EditorFixture, TheTabsComeInTheTreesOrderAndEachIsBuiltWhenFirstShown)
{
    TF_ParametrosTransportadora& lista = abreLista();
    alteraEmpresa(lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        EXPECT_EQ(editor.objectName(), QStringLiteral("F_ParametroTransportadoraDetalhe"));
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Detalhes de Transportes"));
        QTabWidget* principal = paginas(editor, "pgcParametros");
        ASSERT_NE(principal, nullptr);
        // The counts must match before the loop, since i also indexes kArvore and a surplus tab
        // would read past its end.
        ASSERT_EQ(principal->count(), static_cast<int>(kArvore.size()));
        for (int i = 0; i < principal->count(); ++i) {
            const Aba& aba = kArvore[static_cast<std::size_t>(i)];
            QWidget* folha = principal->widget(i);
            EXPECT_EQ(folha->objectName(), QString::fromLatin1(aba.nome));
            EXPECT_EQ(principal->tabText(i), QString::fromUtf8(aba.titulo));
            // Without a name, findChild returns the first tab widget at any depth, so the null
            // expected below rules out one nested further down as well.
            QTabWidget* internas = folha->findChild<QTabWidget*>();
            if (!aba.paginas) {
                EXPECT_EQ(internas, nullptr) << aba.nome;
                continue;
            }
            ASSERT_NE(internas, nullptr) << aba.nome;
            EXPECT_EQ(internas->objectName(), QString::fromLatin1(aba.paginas));
            ASSERT_EQ(internas->count(), static_cast<int>(aba.internas.size())) << aba.nome;
            for (int j = 0; j < internas->count(); ++j) {
                EXPECT_EQ(internas->widget(j)->objectName(), QString::fromLatin1(aba.internas[j].nome));
                EXPECT_EQ(internas->tabText(j), QString::fromUtf8(aba.internas[j].titulo));
            }
        }

        // Only what was shown is built.
        EXPECT_EQ(principal->currentWidget(), editor.tabCTe);
        // The comparison supplies the expected value: true for tabCTe, the tab on show, and false
        // for the others.
        for (transport::AbaParametros* aba : editor.abas())
            EXPECT_EQ(aba->construida(), aba == editor.tabCTe) << aba->objectName().toStdString();
        // Clicking one tab must build that one and leave the rest alone; "Integração" stands for
        // those not yet visited.
        clicaAba(principal, editor.tbsImpostos);
        EXPECT_TRUE(editor.tbsImpostos->construida());
        EXPECT_FALSE(editor.TbS_Integracao->construida());
        editor.B_Sair->click();
    });
}

// An existing record fixes the company; a new one starts at company 0, lets
// the user choose and reads the integration columns of company 0 (none).
TEST_F(EditorFixture, TheCompanyIsFixedForAnExistingRecordAndChosenForANewOne)
{
    TF_ParametrosTransportadora& lista = abreLista();
    // The combo's background tells the user whether the company can be changed: a locked one takes
    // the button colour, an open one the usual base colour.
    const QColor botao = QApplication::palette().color(QPalette::Button);
    const QColor janela = QApplication::palette().color(QPalette::Base);
    // travado is the expected read-only state, mostrado the expected combo text and integracao the
    // company number expected in the parameter of MainTable2. For company 3 that gives a locked
    // combo and parameter 3; for a new record an empty text and parameter 0.
    const struct {
        const char* caso;
        bool novo;
        bool travado;
        const char* mostrado;
        double integracao;
    } casos[] = {
        {"existente", false, true, "( 03) FRIOVALE LOGISTICA FRIGORIFICADA S.A.", 3},
        {"novo", true, false, "", 0},
    };
    for (const auto& c : casos) {
        if (c.novo) {
            responde(ui::mrNo);  // the defaults are a change
        } else {
            // B_Altera opens the current record of the list, so the list has to stand on company 3
            // before the click.
            ASSERT_TRUE(lista.MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {3}));
        }
        // The same checks run for both ways of opening; the last argument is the click that opens
        // the editor, B_Novo or B_Altera depending on the case.
        noEditor(
            lista,
            [&](TF_ParametroTransportadoraDetalhe& editor) {
                ui::TDBLookupComboBox* combo = editor.DBLookupComboBox1;
                EXPECT_EQ(combo->objectName(), QStringLiteral("DBLookupComboBox1"));
                EXPECT_EQ(combo->count(), 6) << c.caso;  // every permitted company, by name
                // The order is by name and not by number: CERRADO, number 06, comes before
                // FRIOVALE, number 03.
                EXPECT_EQ(combo->itemText(0), QStringLiteral("( 06) CERRADO TRANSPORTES E LOGISTICA EIRELI"));
                EXPECT_EQ(combo->readOnly(), c.travado) << c.caso;
                EXPECT_EQ(combo->palette().color(QPalette::Base), c.travado ? botao : janela) << c.caso;
                EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.mostrado)) << c.caso;
                EXPECT_EQ(lista.MainTable2->paramByName(QStringLiteral("codigo_empresa")).value().toDouble(),
                          c.integracao);
                // Company 0 has no row, so the query is empty for the new record, while company 3
                // finds its own.
                EXPECT_EQ(lista.MainTable2->isEmpty(), c.novo) << c.caso;
                // Opening the editor must not start an edit of the integration columns; that
                // happens when their tab is chosen, as later tests show.
                EXPECT_EQ(lista.MainTable2->state(), db::DataSetState::Browse);
                editor.B_Sair->click();
            },
            [&] { (c.novo ? lista.B_Novo : lista.B_Altera)->click(); });
    }
}

// Drives the combo by keyboard, first on a new record, where a choice goes into CODIGO_EMPRESA at
// once, then on the stored record of company 2, where nothing may change it.
TEST_F(EditorFixture, ChoosingACompanyWritesItIntoANewRecordOnly)
{
    TF_ParametrosTransportadora& lista = abreLista();
    // The answer is queued before the editor opens, because B_Sair is clicked inside the callback
    // and its question needs an answer ready.
    responde(ui::mrNo);
    noEditor(
        lista,
        [&](TF_ParametroTransportadoraDetalhe& editor) {
            ui::TDBLookupComboBox* combo = editor.DBLookupComboBox1;
            db::Field& empresa = lista.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA"));
            // Leaving the box without a choice keeps company 0.
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Tab);
            EXPECT_EQ(empresa.asInteger(), 0);

            combo->setFocus();
            // The field is checked while the combo still has the focus, so the choice must be
            // written on the key itself and not when the box is left.
            QTest::keyClick(combo, Qt::Key_Home);  // the first company by name: 6
            EXPECT_EQ(empresa.asInteger(), 6);
            QTest::keyClick(combo, Qt::Key_Down);  // then 3
            EXPECT_EQ(empresa.asInteger(), 3);
            EXPECT_EQ(combo->currentText(), QStringLiteral("( 03) FRIOVALE LOGISTICA FRIGORIFICADA S.A."));
            editor.B_Sair->click();
        },
        [&] { lista.B_Novo->click(); });

    alteraEmpresa(lista, 2, [&](TF_ParametroTransportadoraDetalhe& editor) {
        editor.DBLookupComboBox1->setFocus();
        QTest::keyClick(editor.DBLookupComboBox1, Qt::Key_Home);
        QTest::keyClick(editor.DBLookupComboBox1, Qt::Key_Tab);
        // The handler is called directly as well, so the company must stay at 2 even when the call
        // does not come through the read-only combo.
        editor.DBLookupComboBox1CloseUp();
        EXPECT_EQ(lista.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 2);
        editor.B_Sair->click();
    });
    // The single question belongs to the new record. The visit to company 2 changed nothing and so
    // must close without asking.
    EXPECT_EQ(caixas.size(), 1u);
}

// Choosing another tab after "Integração" stores its columns at once; the
// record's own changes are still a question when leaving, and No does not
// undo the integration.
TEST_F(EditorFixture, TheIntegrationColumnsAreStoredWhenAnotherTabIsChosen)
{
    TF_ParametrosTransportadora& lista = abreLista();
    // Read from the table before the editor opens, to compare at the end with what is stored after
    // the answer No.
    const QVariant observacao = armazenado(2, "CTE_OBSERVACAO");
    responde(ui::mrNo);
    alteraEmpresa(lista, 2, [&](TF_ParametroTransportadoraDetalhe& editor) {
        QTabWidget* principal = editor.pgcParametros;
        transport::AbaImpostos& impostos = *editor.tbsImpostos;
        clicaAba(principal, &impostos);
        // Leaves the inner control on its second page, so that the return to the first page,
        // checked after the next click, is a real change.
        impostos.pgImpostos->setCurrentWidget(impostos.tbEmpresa);
        clicaAba(principal, editor.TbS_Integracao);
        EXPECT_EQ(impostos.pgImpostos->currentWidget(), impostos.tbTerceiros);
        // Choosing the tab is enough to put the integration columns into edit; nothing has been
        // typed yet.
        ASSERT_EQ(lista.MainTable2->state(), db::DataSetState::Edit);
        lista.MainTable2->fieldByName(QStringLiteral("ENDERECO_FTP_INTEGRACAO")).setValue(QStringLiteral("ftp.alianca.com.br"));
        // Changes the record in the same visit. This change must stay unsaved when the tab changes
        // and be dropped by the No, while the address is kept.
        lista.MainTable->fieldByName(QStringLiteral("CTE_OBSERVACAO")).setValue(QStringLiteral("não gravar"));

        transport::AbaFechamentoViagem& fechamento = *editor.tabFechamentoViagem;
        // Set before the outer tab is chosen. With the check on "Impostos" above, this shows that
        // inner pages go back to the first one both when their tab is left and when it is entered.
        fechamento.PgcContaContabeisUsuario->setCurrentWidget(fechamento.TbSPermissaoUsuario);
        clicaAba(principal, &fechamento);
        EXPECT_EQ(fechamento.PgcContaContabeisUsuario->currentWidget(), fechamento.TbSControleComissao);
        EXPECT_EQ(lista.MainTable2->state(), db::DataSetState::Browse);
        // Checked while the editor is still open, so the value was stored by the change of tab and
        // not by the closing.
        EXPECT_EQ(armazenado(2, "ENDERECO_FTP_INTEGRACAO").toString(), QStringLiteral("ftp.alianca.com.br"));
        editor.B_Sair->click();
    });
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(armazenado(2, "ENDERECO_FTP_INTEGRACAO").toString(), QStringLiteral("ftp.alianca.com.br"));
    EXPECT_EQ(armazenado(2, "CTE_OBSERVACAO"), observacao);
}

// The refusal of the save does not hold the user on "Integração": the new tab is shown, the typing
// stays in the dataset in edit, and the stored row is untouched.
TEST_F(EditorFixture, AFailingSaveOfTheIntegrationColumnsKeepsThemInEditOnTheNewTab)
{
    TF_ParametrosTransportadora& lista = abreLista();
    // Takes the whole row, so that a partial save of any column would show in the comparison, not
    // just a change in the refused one.
    const std::map<QString, QVariant> antes = linha(2);
    alteraEmpresa(lista, 2, [&](TF_ParametroTransportadoraDetalhe& editor) {
        clicaAba(editor.pgcParametros, editor.TbS_Integracao);
        // The column holds two characters.
        lista.MainTable2->fieldByName(QStringLiteral("ENCRIPTACAO_FTP_INTEGRACAO")).setValue(QStringLiteral("XYZ"));
        clicaAba(editor.pgcParametros, editor.tabPedido);

        EXPECT_EQ(editor.pgcParametros->currentWidget(), editor.tabPedido);
        EXPECT_EQ(lista.MainTable2->state(), db::DataSetState::Edit);
        EXPECT_EQ(lista.MainTable2->fieldByName(QStringLiteral("ENCRIPTACAO_FTP_INTEGRACAO")).asString(),
                  QStringLiteral("XYZ"));
        // A failed save must end its transaction too; one left open would still be pending when
        // the user saves again.
        EXPECT_FALSE(lista.MainTable2->database().inTransaction());
        EXPECT_EQ(linha(2), antes);
        responde(ui::mrNo);  // leaving: the refused typing is still a change
        editor.B_Sair->click();
    });
    // Error messages are collected in recorder.boxes, while the question about unsaved changes
    // goes to caixas, so the two are counted apart.
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Valor informado excede o tamanho permitido para o campo."));
    EXPECT_EQ(linha(2), antes);
}

TEST_F(EditorFixture, WithoutTheChangeRightChoosingTabsStoresNothing)
{
    // Takes the right to change away before the list is opened. UPPER makes the match independent
    // of the case in which the program name is stored.
    executa(QStringLiteral("UPDATE KORVA.PERMISSAO_PROGRAMA SET NO_UPDATE = 1 WHERE UPPER(PROGRAMA) = 'F_PARAMETROSTRANSPORTADORA'"));
    TF_ParametrosTransportadora& lista = abreLista();
    alteraEmpresa(lista, 2, [&](TF_ParametroTransportadoraDetalhe& editor) {
        EXPECT_FALSE(editor.B_Grava->isEnabled());
        clicaAba(editor.pgcParametros, editor.TbS_Integracao);
        // With the right, choosing this tab would put the columns into edit. Here they stay in
        // browse, so leaving the tab has nothing to store.
        EXPECT_EQ(lista.MainTable2->state(), db::DataSetState::Browse);
        clicaAba(editor.pgcParametros, editor.tabCTe);
        editor.B_Sair->click();
    });
    EXPECT_TRUE(caixas.empty());
}

// "Grava" stores the record, then the integration columns, and closes.
TEST_F(EditorFixture, GravaStoresTheRecordAndThenTheIntegrationColumns)
{
    TF_ParametrosTransportadora& lista = abreLista();
    alteraEmpresa(lista, 4, [&](TF_ParametroTransportadoraDetalhe& editor) {
        clicaAba(editor.pgcParametros, editor.TbS_Integracao);
        lista.MainTable2->fieldByName(QStringLiteral("USUARIO_FTP_INTEGRACAO")).setValue(QStringLiteral("integra"));
        // Both datasets are changed, so the test fails if "Grava" stores just one of them.
        lista.MainTable->fieldByName(QStringLiteral("CTE_OBSERVACAO")).setValue(QStringLiteral("gravada"));
        editor.B_Grava->click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_TRUE(caixas.empty());
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_EQ(armazenado(4, "CTE_OBSERVACAO").toString(), QStringLiteral("gravada"));
    EXPECT_EQ(armazenado(4, "USUARIO_FTP_INTEGRACAO").toString(), QStringLiteral("integra"));
    EXPECT_EQ(lista.MainTable2->state(), db::DataSetState::Browse);
    // Checked besides the state, since a dataset back in browse can still hold updates that have
    // not been applied.
    EXPECT_FALSE(lista.MainTable2->updatesPending());
}

// Integration columns the database refuses on "Grava": the editor stays
// open with what was typed, and the next "Grava" stores the corrected text.
TEST_F(EditorFixture, GravaWithIntegrationColumnsTheDatabaseRefusesKeepsTheEditorOpenWithTheTyping)
{
    TF_ParametrosTransportadora& lista = abreLista();
    // 4 + 260 + 7 = 271 characters, which is 16 more than the column holds.
    const QString longo = QStringLiteral("ftp.") + QString(260, QLatin1Char('a')) + QStringLiteral(".com.br");
    alteraEmpresa(lista, 2, [&](TF_ParametroTransportadoraDetalhe& editor) {
        clicaAba(editor.pgcParametros, editor.TbS_Integracao);
        ui::TDBEdit* endereco = editor.TbS_Integracao->DBE_Endereco;
        endereco->setFocus();
        // Typed through the control and not set on the field, so that the test can check that the
        // control's text and the field's value both survive the refusal.
        QTest::keyClicks(endereco, longo);  // the column holds 255 characters
        lista.MainTable->fieldByName(QStringLiteral("CTE_OBSERVACAO")).setValue(QStringLiteral("gravada"));
        editor.B_Grava->click();

        ASSERT_TRUE(editor.isVisible());
        EXPECT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(lista.MainTable2->state(), db::DataSetState::Edit);
        EXPECT_EQ(endereco->text(), longo);
        EXPECT_EQ(lista.MainTable2->fieldByName(QStringLiteral("ENDERECO_FTP_INTEGRACAO")).asString(), longo);

        endereco->setFocus();
        // Selects the whole text first, so that the new address replaces the refused one instead
        // of being added to it.
        QTest::keyClick(endereco, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(endereco, QStringLiteral("ftp.alianca.com.br"));
        editor.B_Grava->click();
        // Reached when the second save fails. Cancelling the integration edit drops the refused
        // text so that the editor can be left, and the test ends with a reported failure instead
        // of an editor still open.
        if (editor.isVisible()) {
            ADD_FAILURE() << "the second save was refused";
            lista.MainTable2->cancel();
            editor.B_Sair->click();
        }
    });
    // Still one message after two saves: it came from the first, and the second raised none.
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Valor informado excede o tamanho permitido para o campo."));
    EXPECT_EQ(armazenado(2, "CTE_OBSERVACAO").toString(), QStringLiteral("gravada"));
    EXPECT_EQ(armazenado(2, "ENDERECO_FTP_INTEGRACAO").toString(), QStringLiteral("ftp.alianca.com.br"));
    EXPECT_TRUE(caixas.empty());
}

// A new record of company 6 that passes the checks before a save.
const Valores kNovoDaEmpresa6 = [] {
    Valores valores{{QStringLiteral("CODIGO_EMPRESA"), 6}};
    valores.insert(valores.end(), kNovoValido.begin(), kNovoValido.end());
    return valores;
}();

// A new record reads the integration columns of company 0, which has no
// row: what is typed there goes onto the record's row once it is stored.
TEST_F(EditorFixture, ANewRecordKeepsTheIntegrationTypedBeforeItsRowExisted)
{
    TF_ParametrosTransportadora& lista = abreLista();
    noEditor(
        lista,
        [&](TF_ParametroTransportadoraDetalhe& editor) {
            preenche(*lista.MainTable, kNovoDaEmpresa6);
            clicaAba(editor.pgcParametros, editor.TbS_Integracao);
            lista.MainTable2->fieldByName(QStringLiteral("ENDERECO_FTP_INTEGRACAO")).setValue(QStringLiteral("ftp.cerrado"));
            lista.MainTable2->fieldByName(QStringLiteral("ENCRIPTACAO_FTP_INTEGRACAO")).setValue(QStringLiteral("TE"));
            // For a stored record this click would save the integration columns at once. Here
            // company 6 has no row to receive them, so the two values must be held until "Grava"
            // has inserted the record.
            clicaAba(editor.pgcParametros, editor.tabCTe);
            editor.B_Grava->click();
        },
        [&] { lista.B_Novo->click(); });
    // The message after << is evaluated only when the check fails, that is when the list has an
    // entry, so front() is not called on an empty one.
    EXPECT_TRUE(caixas.empty()) << caixas.front().text.toStdString();
    EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text.toStdString();
    EXPECT_EQ(armazenado(6, "ENDERECO_FTP_INTEGRACAO").toString(), QStringLiteral("ftp.cerrado"));
    EXPECT_EQ(armazenado(6, "ENCRIPTACAO_FTP_INTEGRACAO").toString(), QStringLiteral("TE"));
    // A column outside the integration: the record's own values and the integration typed earlier
    // must end up in the same row.
    EXPECT_EQ(armazenado(6, "TEMPERATURA_RESFRIADO_FIM").toInt(), 5);
}

// A new record that uses a port of its own has the port typed in the row
// the integration holds before the record is stored: the save takes it.
TEST_F(EditorFixture, ANewRecordWithAPortOfItsOwnIsSavedWithThePortTyped)
{
    TF_ParametrosTransportadora& lista = abreLista();
    noEditor(
        lista,
        [&](TF_ParametroTransportadoraDetalhe& editor) {
            preenche(*lista.MainTable, kNovoDaEmpresa6);
            clicaAba(editor.pgcParametros, editor.TbS_Integracao);
            transport::AbaIntegracao& aba = *editor.TbS_Integracao;
            aba.DBCkB_PortaPadrao->click();
            // The port box opens only after the click on the check box. Without this check the
            // keys below could go to a disabled control and the test would fail later, at the
            // stored port.
            ASSERT_TRUE(aba.DBE_PortaPadrao->isEnabled());
            aba.DBE_PortaPadrao->setFocus();
            QTest::keyClicks(aba.DBE_PortaPadrao, QStringLiteral("2121"));
            editor.B_Grava->click();
            if (editor.isVisible()) {
                ADD_FAILURE() << "the save was refused";
                // The answer is queued in this branch alone. Queued earlier, it would be left
                // unused in a run where the save succeeds.
                responde(ui::mrNo);
                editor.B_Sair->click();
            }
        },
        [&] { lista.B_Novo->click(); });
    EXPECT_TRUE(caixas.empty()) << caixas.front().text.toStdString();
    EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text.toStdString();
    EXPECT_EQ(armazenado(6, "UTILIZA_PORTA_PADRAO_FTP").toInt(), 1);
    EXPECT_EQ(armazenado(6, "PORTA_PADRAO_FTP_INTEGRACAO").toInt(), 2121);
}

// "Novo" saves the record (and its integration), starts another with the
// showing run again: first tab, company 0, the combo editable.
TEST_F(EditorFixture, NovoSavesAndStartsANewRecordWithTheShowingRunAgain)
{
    TF_ParametrosTransportadora& lista = abreLista();
    responde(ui::mrNo);  // leaving the second, unsaved record
    // Starts from a stored record, so that the combo goes from locked to editable and the tab from
    // "Integração" to the first one: both must be changed by "Novo", not just be found so.
    alteraEmpresa(lista, 5, [&](TF_ParametroTransportadoraDetalhe& editor) {
        EXPECT_TRUE(editor.DBLookupComboBox1->readOnly());
        clicaAba(editor.pgcParametros, editor.TbS_Integracao);
        lista.MainTable2->fieldByName(QStringLiteral("PASTA_ENVIAR_FTP_INTEGRACAO")).setValue(QStringLiteral("/saida"));
        lista.MainTable->fieldByName(QStringLiteral("CTE_OBSERVACAO")).setValue(QStringLiteral("antes do novo"));
        editor.B_Novo->click();

        EXPECT_TRUE(editor.isVisible());
        // Both values are read from the table before the editor closes, so it was "Novo" that
        // stored them. It asks nothing, as the single question counted at the end belongs to
        // B_Sair.
        EXPECT_EQ(armazenado(5, "CTE_OBSERVACAO").toString(), QStringLiteral("antes do novo"));
        EXPECT_EQ(armazenado(5, "PASTA_ENVIAR_FTP_INTEGRACAO").toString(), QStringLiteral("/saida"));
        EXPECT_EQ(lista.MainTable->state(), db::DataSetState::Insert);
        EXPECT_EQ(lista.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 0);
        EXPECT_FALSE(editor.DBLookupComboBox1->readOnly());
        EXPECT_EQ(editor.pgcParametros->currentWidget(), editor.tabCTe);
        EXPECT_EQ(lista.MainTable2->paramByName(QStringLiteral("codigo_empresa")).value().toDouble(), 0.0);
        editor.B_Sair->click();
    });
    ASSERT_EQ(caixas.size(), 1u);
    // The new record that was started and then refused must leave no row behind.
    EXPECT_EQ(lista.MainTable->recordCount(), 5);
}

// Leaving with unsaved changes asks; each answer does what it says, and
// Cancel keeps the editor with the record and its lists as they were.
TEST_F(EditorFixture, ClosingWithChangesAsksAndEachAnswerDoesWhatItSays)
{
    // gravado is the text expected in the table after the answer; null means that the value read
    // before the visit must still be there.
    const struct {
        int resposta;
        bool aberto;
        const char* gravado;
    } casos[] = {
        {ui::mrCancel, true, nullptr},
        {ui::mrNo, false, nullptr},
        {ui::mrYes, false, "respondido sim"},
    };
    // The order matters little here, as the list is opened and the stored value read anew in each
    // pass; caixas is cleared so that the count of one holds for each pass.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        caixas.clear();
        TF_ParametrosTransportadora& lista = abreLista();
        const QVariant antes = armazenado(3, "CTE_OBSERVACAO");
        alteraEmpresa(lista, 3, [&](TF_ParametroTransportadoraDetalhe& editor) {
            clicaAba(editor.pgcParametros, editor.tbsImpostos);
            lista.MainTable->fieldByName(QStringLiteral("CTE_OBSERVACAO")).setValue(QStringLiteral("respondido sim"));
            responde(c.resposta);
            // Escape must take the same way out as the button, with the question included.
            QTest::keyClick(&editor, Qt::Key_Escape);
            EXPECT_EQ(editor.isVisible(), c.aberto);
            if (c.aberto) {
                EXPECT_EQ(lista.MainTable->state(), db::DataSetState::Edit);
                EXPECT_EQ(lista.MainTable->fieldByName(QStringLiteral("CTE_OBSERVACAO")).asString(),
                          QStringLiteral("respondido sim"));
                EXPECT_EQ(editor.pgcParametros->currentWidget(), editor.tbsImpostos);
                EXPECT_TRUE(lista.MainTable2->active());
                // Drops the change after the Cancel case has been checked, so that B_Sair closes
                // without a second question and the count of one box still holds.
                lista.MainTable->cancel();
                editor.B_Sair->click();
            }
        });
        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_EQ(caixas[0].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_EQ(armazenado(3, "CTE_OBSERVACAO"), c.gravado ? QVariant(QString::fromLatin1(c.gravado)) : antes);
        lista.close();
    }
}

// Integration columns typed and not yet stored are a change too: leaving
// asks the same question, and each answer does what it says with them.
TEST_F(EditorFixture, LeavingWithIntegrationTypedAsksAndEachAnswerDoesWhatItSays)
{
    // Yes has to stay last: the list is opened and the stored address read once for all three
    // cases, and Yes is the answer that changes the row.
    const struct {
        int resposta;
        bool aberto;
        const char* gravado;
    } casos[] = {
        {ui::mrCancel, true, nullptr},
        {ui::mrNo, false, nullptr},
        {ui::mrYes, false, "ftp.respondido.sim"},
    };
    TF_ParametrosTransportadora& lista = abreLista();
    const QVariant antes = armazenado(3, "ENDERECO_FTP_INTEGRACAO");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        caixas.clear();
        alteraEmpresa(lista, 3, [&](TF_ParametroTransportadoraDetalhe& editor) {
            clicaAba(editor.pgcParametros, editor.TbS_Integracao);
            ui::TDBEdit* endereco = editor.TbS_Integracao->DBE_Endereco;
            endereco->setFocus();
            // Replaces whatever address company 3 already has, so the expected text does not
            // depend on it.
            QTest::keyClick(endereco, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(endereco, QStringLiteral("ftp.respondido.sim"));
            responde(c.resposta);
            QTest::keyClick(&editor, Qt::Key_Escape);
            EXPECT_EQ(editor.isVisible(), c.aberto);
            if (editor.isVisible()) {
                EXPECT_EQ(lista.MainTable2->fieldByName(QStringLiteral("ENDERECO_FTP_INTEGRACAO")).asString(),
                          QStringLiteral("ftp.respondido.sim"));
                // It is MainTable2 that holds the change here, so this is the dataset to cancel
                // before leaving without a second question.
                lista.MainTable2->cancel();
                editor.B_Sair->click();
            }
        });
        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_EQ(caixas[0].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_EQ(armazenado(3, "ENDERECO_FTP_INTEGRACAO"), c.gravado ? QVariant(QString::fromLatin1(c.gravado)) : antes);
        // Whatever the answer, the integration columns may not remain in edit once the editor has
        // closed, or the next pass would start on the typing of the one before.
        EXPECT_NE(lista.MainTable2->state(), db::DataSetState::Edit);
    }
    EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text.toStdString();
}

// A save the database refuses leaves the row as it was, and the editor open
// on the record in edit with what was typed in its control.
TEST_F(EditorFixture, ASaveTheDatabaseRefusesKeepsTheEditorInEditWithTheTyping)
{
    TF_ParametrosTransportadora& lista = abreLista();
    const std::map<QString, QVariant> antes = linha(1);
    responde(ui::mrNo);
    alteraEmpresa(lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        // A control of the record on the first page.
        auto* edicao = new ui::TDBEdit(QStringLiteral("edtTeste"), editor.tabCTe->tabGeralCTe);
        editor.tabCTe->tabGeralCTe->layout()->addWidget(edicao);
        edicao->setDataSource(lista.DS_MainTable.get());
        edicao->setDataField(QStringLiteral("SERIE_CTE"));
        edicao->show();
        edicao->setFocus();
        // The key is added at the end of the text already there: a stored series "1" would become
        // "12" if 2 were typed, and the check below builds its expected text the same way, old
        // value plus "7".
        QTest::keyClicks(edicao, QStringLiteral("7"));
        // The table allows only the environments 1 and 2.
        lista.MainTable->fieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_CTE")).setValue(3);
        editor.B_Grava->click();

        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(lista.MainTable->state(), db::DataSetState::Edit);
        // The refused save must not take the user away from the box being typed in, nor reload the
        // old value into it.
        EXPECT_TRUE(edicao->hasFocus());
        EXPECT_EQ(edicao->text(), antes.at(QStringLiteral("SERIE_CTE")).toString() + QStringLiteral("7"));
        EXPECT_EQ(lista.MainTable->fieldByName(QStringLiteral("SERIE_CTE")).asString(), edicao->text());
        EXPECT_EQ(linha(1), antes);
        // The test's own control is removed while the editor and the data source it is bound to
        // still exist. The No queued at the start then answers the question asked by B_Sair.
        delete edicao;
        editor.B_Sair->click();
    });
    ASSERT_EQ(recorder.boxes.size(), 1u);
    // A broken rule of the table has its own message, different from the one for a text that is
    // too long.
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Valor informado não atende às regras de validação do campo."));
    EXPECT_EQ(linha(1), antes);
}

}  // namespace
}  // namespace transport_test
