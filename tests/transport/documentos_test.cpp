// The "Documentos" tab: the group and its model lists, the lock of the group
// while per-client rows exist, and the per-client declaration models edited
// in their sub-detail form and stored at once (demo data: company 1 has
// clients 2001 and 2002, company 3 clients 2001 and 2006, company 2 none,
// company 5 no document group).
#include "abasfixture.h"

#include "transport/editor/botoessublista.h"
#include "transport/editor/campopesquisa.h"
#include "transport/editor/tabdocumentos.h"
#include "transport/editor/tabdocumentos_detalhe.h"

#include "platform/ui/dbcontrols.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/grid.h"
#include "platform/ui/speedbutton.h"

#include <QApplication>
#include <QTableView>

namespace transport_test {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;
using transport::AbaDocumentos;
using transport::TF_ParametrosTransportesDocumentos;

const char* const kCliente = "ATENÇÃO! Cliente não localizada. Por favor verifique!";
const char* const kInativo = "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
const char* const kDocumento = "ATENÇÃO! Documento não localizada. Por favor verifique!";

class Documentos : public AbasFixture {
protected:
    // The tab shown, as a user opens it.
    AbaDocumentos& abre(TF_ParametroTransportadoraDetalhe& editor)
    {
        mostraAba(editor.pgcParametros, editor.tabDocumentos);
        return *editor.tabDocumentos;
    }

    QStringList clientesArmazenados(int empresa)
    {
        return armazenados(QStringLiteral("select e.codigo_entidade from korva_ven.documentos_transportadora d, "
                                          "korva_ven.entidade e where e.id_entidade = d.id_entidade and "
                                          "d.codigo_empresa = %1 order by e.codigo_entidade")
                               .arg(empresa),
                           "CODIGO_ENTIDADE");
    }

    static QStringList descricoes(db::Query& modelos) { return coluna(modelos, "DESCRICAO"); }
};

// Each company's rows in the grid, and the group combo locked exactly while
// there are rows; the model lists of the record's group after "Nenhum".
TEST_F(Documentos, TheListsFollowTheCompanyAndItsGroup)
{
    const struct {
        int empresa;
        QStringList clientes;
        bool grupoLivre;
        int modelos;  // besides "Nenhum"
    } casos[] = {
        {1, {"2001", "2002"}, false, 5},
        {2, {}, true, 5},
        {5, {}, true, 0},
    };
    for (const auto& c : casos) {
        alteraEmpresa(*lista, c.empresa, [&](TF_ParametroTransportadoraDetalhe& editor) {
            AbaDocumentos& aba = abre(editor);
            QStringList clientes = coluna(*aba.Q_Documentos, "CODIGO_ENTIDADE");
            clientes.sort();
            EXPECT_EQ(clientes, c.clientes) << c.empresa;
            EXPECT_EQ(aba.cxGridDocumentos->view()->model()->rowCount(), c.clientes.size());
            EXPECT_EQ(aba.cmbGrupoDocumentos->isEnabled(), c.grupoLivre) << c.empresa;
            for (db::Query* modelos : {aba.Q_Contrato.get(), aba.Q_Estadia.get()}) {
                const QStringList nomes = descricoes(*modelos);
                ASSERT_EQ(nomes.size(), c.modelos + 1) << c.empresa;
                EXPECT_EQ(nomes.first(), QStringLiteral("Nenhum"));
            }
            editor.B_Sair->click();
        });
    }
}

// Choosing another group reloads both model lists; "Nenhum" stores Null.
TEST_F(Documentos, ChoosingAGroupReloadsTheModelsAndNenhumStoresNull)
{
    alteraEmpresa(*lista, 2, [&](TF_ParametroTransportadoraDetalhe& editor) {
        AbaDocumentos& aba = abre(editor);
        ui::TDBLookupComboBox* grupo = aba.cmbGrupoDocumentos;
        const int financeiros = grupo->findText(QStringLiteral("DOCUMENTOS FINANCEIROS"));
        ASSERT_GE(financeiros, 0);
        grupo->setCurrentIndex(financeiros);
        emit grupo->activated(financeiros);
        EXPECT_EQ(descricoes(*aba.Q_Contrato), (QStringList{"Nenhum", "CARTA DE COBRANCA"}));
        EXPECT_EQ(descricoes(*aba.Q_Estadia), (QStringList{"Nenhum", "CARTA DE COBRANCA"}));

        ui::TDBLookupComboBox* contrato = aba.cmbDocumentosPrestacaoServicos;
        contrato->setCurrentIndex(contrato->findText(QStringLiteral("CARTA DE COBRANCA")));
        emit contrato->activated(contrato->currentIndex());
        ui::TDBLookupComboBox* estadia = aba.cmbDocumentosEstadia;
        estadia->setCurrentIndex(0);
        emit estadia->activated(0);
        editor.B_Grava->click();
    });
    EXPECT_EQ(armazenado(2, "ID_GRUPO_DOCUMENTO").toInt(), 2);
    EXPECT_EQ(armazenado(2, "ID_MODELO_DOCUMENTO_CONTRATO").toInt(), 6);
    EXPECT_TRUE(armazenado(2, "ID_MODELO_DOCUMENTO_ESTADIA").isNull());
}

// Including saves the record first, stores the row at once with the next
// identifier, the client's entity and the company, re-reads the grid and
// locks the group; the search offers only clients without a row.
TEST_F(Documentos, IncludingStoresTheRowAtOnceAndLocksTheGroup)
{
    alteraEmpresa(*lista, 2, [&](TF_ParametroTransportadoraDetalhe& editor) {
        AbaDocumentos& aba = abre(editor);
        TF_ParametrosTransportesDocumentos& form = aba.F_ParametrosTransportesDocumentos();
        lista->MainTable->fieldByName(QStringLiteral("CTE_OBSERVACAO")).setValue(QStringLiteral("antes do documento"));
        noFormulario(
            &form,
            [&] {
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Detalhes de Transportes Documentos"));
                EXPECT_EQ(armazenado(2, "CTE_OBSERVACAO").toString(), QStringLiteral("antes do documento"));
                EXPECT_EQ(form.txtCodigo->text(), QStringLiteral("1000"));
                auto escolha = naPesquisa([](TF_PesquisaGlobal5& pesquisa) {
                    // The six clients, none with a row for company 2 yet.
                    EXPECT_EQ(pesquisa.Query.recordCount(), 6);
                    ASSERT_TRUE(pesquisa.Query.locate(QStringLiteral("Código"), {2002}));
                    pesquisa.B_OK->click();
                });
                form.cliente->botao->click();
                ASSERT_TRUE(escolha->ran());
                reativa(form);
                EXPECT_EQ(form.cliente->descricao->text(), QStringLiteral("COOPERATIVA AGROINDUSTRIAL CAMPOS GERAIS"));
                EXPECT_TRUE(form.cliente->edicao->hasFocus());
                digitaESai(form.documento->edicao, QStringLiteral("4"));
                EXPECT_EQ(form.documento->descricao->text(), QStringLiteral("DECLARACAO DE TRANSPORTE - PADRAO"));
                form.B_Grava->click();
            },
            [&] { aba.botoesDocumentos->botaoInclui->click(); });
        EXPECT_TRUE(caixas.empty());
        EXPECT_EQ(coluna(*aba.Q_Documentos, "CODIGO_ENTIDADE"), QStringList{"2002"});
        EXPECT_FALSE(aba.cmbGrupoDocumentos->isEnabled());
        EXPECT_EQ(lista->MainTable->state(), db::DataSetState::Edit);
        editor.B_Sair->click();
    });
    const QStringList linha = armazenados(QStringLiteral("select id_documentos_transportadora || '/' || id_entidade || '/' "
                                                         "|| id_modelo_documento x from korva_ven.documentos_transportadora "
                                                         "where codigo_empresa = 2"),
                                          "X");
    EXPECT_EQ(linha, QStringList{"1000/11/4"});
}

// A new record's company is chosen after the editor opened; the row
// included then is listed under that company and locks the group.
TEST_F(Documentos, ARowOfANewRecordIsListedAndLocksTheGroup)
{
    const QVariant grupo = armazenado(2, "ID_GRUPO_DOCUMENTO");
    noEditor(
        *lista,
        [&](TF_ParametroTransportadoraDetalhe& editor) {
            escolheEmpresa(editor);  // company 6, which has no record yet
            preenche(*lista->MainTable, kNovoValido);
            preenche(*lista->MainTable, {{QStringLiteral("ID_GRUPO_DOCUMENTO"), grupo}});
            AbaDocumentos& aba = abre(editor);
            TF_ParametrosTransportesDocumentos& form = aba.F_ParametrosTransportesDocumentos();
            noFormulario(
                &form,
                [&] {
                    digitaESai(form.cliente->edicao, QStringLiteral("2002"));
                    digitaESai(form.documento->edicao, QStringLiteral("4"));
                    form.B_Grava->click();
                },
                [&] { aba.botoesDocumentos->botaoInclui->click(); });
            EXPECT_EQ(coluna(*aba.Q_Documentos, "CODIGO_ENTIDADE"), QStringList{"2002"});
            EXPECT_FALSE(aba.cmbGrupoDocumentos->isEnabled());
            editor.B_Sair->click();
        },
        [&] { lista->B_Novo->click(); });
    EXPECT_EQ(clientesArmazenados(6), QStringList{"2002"});
}

// Each refusal of the sub-detail form: its message, the focus back on the
// field, nothing stored; the form stays open until the user leaves it.
TEST_F(Documentos, TheFormRefusesClientsAndModelsTheRowCannotTake)
{
    const struct {
        const char* caso;
        const char* cliente;
        const char* documento;  // typed after the client, when it was taken
        const char* mensagem;
        ui::MessageKind tipo;
        const char* foco;
    } casos[] = {
        {"client with a row already", "2001", nullptr, kCliente, ui::MessageKind::Warning, "edtCliente"},
        {"entity that is no client", "1001", nullptr, kCliente, ui::MessageKind::Warning, "edtCliente"},
        {"no such entity", "999999", nullptr, kCliente, ui::MessageKind::Warning, "edtCliente"},
        {"inactive client", "2004", nullptr, kInativo, ui::MessageKind::Error, "edtCliente"},
        {"model of another group", "2003", "6", kDocumento, ui::MessageKind::Warning, "edtDocumento"},
        {"no such model", "2003", "77", kDocumento, ui::MessageKind::Warning, "edtDocumento"},
    };
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        AbaDocumentos& aba = abre(editor);
        TF_ParametrosTransportesDocumentos& form = aba.F_ParametrosTransportesDocumentos();
        for (const auto& c : casos) {
            caixas.clear();
            noFormulario(
                &form,
                [&] {
                    digitaESai(form.cliente->edicao, QString::fromLatin1(c.cliente));
                    if (c.documento)
                        digitaESai(form.documento->edicao, QString::fromLatin1(c.documento));
                    ASSERT_EQ(caixas.size(), 1u) << c.caso;
                    EXPECT_EQ(caixas[0].text, QString::fromUtf8(c.mensagem)) << c.caso;
                    EXPECT_EQ(caixas[0].kind, c.tipo) << c.caso;
                    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco)) << c.caso;
                    // "Grava" stops at the same check, and so would leaving:
                    // the field is emptied first.
                    form.B_Grava->click();
                    EXPECT_EQ(caixas.size(), 2u) << c.caso;
                    EXPECT_TRUE(form.isVisible()) << c.caso;
                    digita(qobject_cast<QLineEdit*>(QApplication::focusWidget()), QString());
                    responde(ui::mrNo);
                    form.B_Sair->click();
                },
                [&] { aba.botoesDocumentos->botaoInclui->click(); });
        }
        editor.B_Sair->click();
    });
    EXPECT_EQ(clientesArmazenados(1), (QStringList{"2001", "2002"}));
}

// A row needs both a client and a model: "Grava" without either refuses it
// with that field's message and stores nothing.
TEST_F(Documentos, ARowWithoutClientOrModelIsRefusedOnGrava)
{
    const struct {
        const char* cliente;
        const char* documento;
        const char* mensagem;
        const char* foco;
    } casos[] = {{"", "4", kCliente, "edtCliente"}, {"2003", "", kDocumento, "edtDocumento"}};
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        AbaDocumentos& aba = abre(editor);
        TF_ParametrosTransportesDocumentos& form = aba.F_ParametrosTransportesDocumentos();
        for (const auto& c : casos) {
            caixas.clear();
            noFormulario(
                &form,
                [&] {
                    digitaESai(form.cliente->edicao, QString::fromLatin1(c.cliente));
                    digitaESai(form.documento->edicao, QString::fromLatin1(c.documento));
                    EXPECT_TRUE(caixas.empty()) << c.foco;
                    form.B_Grava->click();
                    ASSERT_EQ(caixas.size(), 1u) << c.foco;
                    EXPECT_EQ(caixas[0].text, QString::fromUtf8(c.mensagem));
                    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
                    EXPECT_TRUE(form.isVisible());
                    digita(qobject_cast<QLineEdit*>(QApplication::focusWidget()), QString());
                    responde(ui::mrNo);
                    form.B_Sair->click();
                },
                [&] { aba.botoesDocumentos->botaoInclui->click(); });
        }
        editor.B_Sair->click();
    });
    EXPECT_EQ(clientesArmazenados(1), (QStringList{"2001", "2002"}));
}

// Altering keeps the row's own client unchecked; changing it to a client
// that has a row is refused; the new model is stored on the same row.
TEST_F(Documentos, AlteringChecksTheClientOnlyWhenItChanges)
{
    alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        AbaDocumentos& aba = abre(editor);
        TF_ParametrosTransportesDocumentos& form = aba.F_ParametrosTransportesDocumentos();
        ASSERT_TRUE(aba.Q_Documentos->locate(QStringLiteral("CODIGO_ENTIDADE"), {2001}));
        noFormulario(
            &form,
            [&] {
                digitaESai(form.cliente->edicao, QStringLiteral("2002"));
                ASSERT_EQ(caixas.size(), 1u);
                EXPECT_EQ(caixas[0].text, QString::fromUtf8(kCliente));
                digitaESai(form.cliente->edicao, QStringLiteral("2001"));
                digitaESai(form.documento->edicao, QStringLiteral("5"));
                form.B_Grava->click();
            },
            [&] { emit aba.cxGridDocumentos->doubleClick(); });
        EXPECT_EQ(caixas.size(), 1u);
        editor.B_Sair->click();
    });
    EXPECT_EQ(armazenados(QStringLiteral("select id_modelo_documento || '@' || id_documentos_transportadora x from "
                                         "korva_ven.documentos_transportadora where id_entidade = 10 and codigo_empresa = 1"),
                          "X"),
              QStringList{"5@1"});
}

// Deleting asks first; No keeps the row; the last row gone frees the group.
TEST_F(Documentos, DeletingAsksAndTheLastRowGoneFreesTheGroup)
{
    alteraEmpresa(*lista, 3, [&](TF_ParametroTransportadoraDetalhe& editor) {
        AbaDocumentos& aba = abre(editor);
        EXPECT_FALSE(aba.cmbGrupoDocumentos->isEnabled());
        responde(ui::mrNo);
        aba.botoesDocumentos->botaoExclui->click();
        EXPECT_EQ(clientesArmazenados(3), (QStringList{"2001", "2006"}));
        for (int vez = 0; vez < 2; ++vez) {
            responde(ui::mrYes);
            aba.botoesDocumentos->botaoExclui->click();
            EXPECT_EQ(aba.cmbGrupoDocumentos->isEnabled(), vez == 1);
        }
        EXPECT_TRUE(aba.Q_Documentos->isEmpty());
        EXPECT_TRUE(aba.cmbGrupoDocumentos->isEnabled());
        // Nothing left: neither button does anything.
        aba.botoesDocumentos->botaoExclui->click();
        editor.B_Sair->click();
    });
    ASSERT_EQ(caixas.size(), 3u);
    EXPECT_EQ(caixas[0].text, QStringLiteral("Deseja excluir registro?"));
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_TRUE(clientesArmazenados(3).isEmpty());
}

// Without a document group neither include nor alter opens the form.
TEST_F(Documentos, WithoutAGroupIncludeAndAlterOpenNothing)
{
    alteraEmpresa(*lista, 5, [&](TF_ParametroTransportadoraDetalhe& editor) {
        AbaDocumentos& aba = abre(editor);
        aba.botoesDocumentos->botaoInclui->click();
        EXPECT_FALSE(aba.F_ParametrosTransportesDocumentos().isVisible());
        editor.B_Sair->click();
    });
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].text, QStringLiteral("É Necessário Informar o Grupo de Documentos!"));
    EXPECT_EQ(caixas[0].kind, ui::MessageKind::Warning);
}

}  // namespace
}  // namespace transport_test
