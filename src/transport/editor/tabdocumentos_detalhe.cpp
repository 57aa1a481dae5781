/*
 * Edits one row of the tab's Q_Documentos, which pairs a client with its declaration model. The
 * client and the model each get a search field whose SQL is composed by lambdas when it is needed,
 * with the company read from the row and the document group from the main record. The client's
 * code is checked by edtClienteExit, which either writes the client's name into the row or ends in
 * a refusal. The refusals throw SilentAbort, so the action that led to the check stops there.
 */
#include "transport/editor/tabdocumentos_detalhe.h"

#include "transport/editor/campopesquisa.h"
#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/tabdocumentos.h"
#include "transport/parametrostransportadora.h"

#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/valueconversion.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"
#include "platform/ui/speedbutton.h"

#include <QFormLayout>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

const QString kCliente = QStringLiteral("CODIGO_ENTIDADE");
const QString kNome = QStringLiteral("NOME");

// A code of the program's own records written into a statement's text: a
// number formatted here, or NULL, which matches nothing.
QString numeroSql(const db::Field& campo)
{
    if (campo.isNull())
        return QStringLiteral("NULL");
    // The cast to an integer matters: QString::number on a double keeps six significant digits, so
    // 1234567 would be written as 1.23457e+06 and no longer be the same code.
    return QString::number(static_cast<qint64>(campo.asFloat()));
}

// No table, key or field is set for the check, because the constructor installs edtClienteExit as
// the client's own check.
CampoPesquisa::Definicao definicaoCliente(db::DataSource* fonte)
{
    CampoPesquisa::Definicao d;
    d.edicao = "edtCliente";
    d.botao = "btnCliente";
    d.descricao = "txtCliente";
    d.fonte = fonte;
    d.colunaCodigo = kCliente;
    d.colunaDescricao = kNome;
    d.pesquisa.botao = BotaoPesquisa::Foco;
    d.pesquisa.refoca = true;
    d.verificacao.naoEncontrado.mensagem = QStringLiteral("ATENÇÃO! Cliente não localizada. Por favor verifique!");
    d.verificacao.naoEncontrado.aborta = true;
    return d;
}

CampoPesquisa::Definicao definicaoDocumento(db::DataSource* fonte)
{
    CampoPesquisa::Definicao d;
    d.edicao = "edtDocumento";
    d.botao = "btnDocumento";
    d.descricao = "txtDocumento";
    d.fonte = fonte;
    d.colunaCodigo = QStringLiteral("ID_MODELO_DOCUMENTO");
    d.colunaDescricao = QStringLiteral("DESCRICAO");
    d.pesquisa.botao = BotaoPesquisa::Foco;
    d.pesquisa.refoca = true;
    d.verificacao.limpaSeVazio = true;
    // These two tables are joined only by the condition the constructor supplies in montaCondicao.
    // Without it each model would be paired with every folder row.
    d.verificacao.tabela = QStringLiteral("KORVA.MODELO_DOCUMENTO MD, KORVA.GRUPO_DOCUMENTO_PASTA PA ");
    d.verificacao.campo = QStringLiteral("MD.DESCRICAO");
    d.verificacao.chave = QStringLiteral("MD.ID_MODELO_DOCUMENTO");
    d.verificacao.naoEncontrado.mensagem = QStringLiteral("ATENÇÃO! Documento não localizada. Por favor verifique!");
    d.verificacao.naoEncontrado.aborta = true;
    return d;
}

}  // namespace

// The tab must already have created dsDocumentos, since the controls are bound to it here. Both
// search fields start as null and are created in the body, once their definitions have received
// the lambdas that capture this form.
TF_ParametrosTransportesDocumentos::TF_ParametrosTransportesDocumentos(AbaDocumentos& aba,
                                                                       TF_ParametroTransportadoraDetalhe& editor)
    : TF_DetailGrid5(&editor)
    , txtCodigo(criaTextoDescricao("txtCodigo", clientArea()))
    , cliente(nullptr)
    , documento(nullptr)
    , aba_(aba)
    , editor_(editor)
{
    setObjectName(QStringLiteral("F_ParametrosTransportesDocumentos"));
    setWindowTitle(QStringLiteral("Detalhes de Transportes Documentos"));
    resize(538, 240);
    db::DataSource* fonte = aba.dsDocumentos.get();

    txtCodigo->setDataSource(fonte);
    txtCodigo->setDataField(QStringLiteral("ID_DOCUMENTOS_TRANSPORTADORA"));

    CampoPesquisa::Definicao c = definicaoCliente(fonte);
    // Offers only clients that have no row yet for this company. The "not exists" must stay in
    // step with the one in edtClienteExit, or the list would offer codes that the check then
    // refuses.
    c.pesquisa.montaSql = [this] {
        return QStringLiteral("select e.codigo_entidade \"Código\", e.nome \"Razão Social\"\n"
                              "  from korva_fin.cliente c, korva_ven.v_entidade e\n"
                              " where e.id_entidade = c.id_entidade\n"
                              "   and not exists (select 1 from korva_ven.documentos_transportadora d\n"
                              "                    where d.codigo_empresa = %1\n"
                              "                      and d.id_entidade = e.id_entidade)\n"
                              " order by e.codigo_entidade")
            .arg(empresaSql());
    };
    c.verificacao.propria = [this](CampoPesquisa&) { edtClienteExit(); };
    cliente = new CampoPesquisa(std::move(c), clientArea());

    CampoPesquisa::Definicao d = definicaoDocumento(fonte);
    d.pesquisa.montaSql = [this] {
        return QStringLiteral("SELECT MD.ID_MODELO_DOCUMENTO \"Código\", MD.DESCRICAO \"Descrição\"\n"
                              "  FROM KORVA.MODELO_DOCUMENTO MD, KORVA.GRUPO_DOCUMENTO_PASTA PA\n"
                              " WHERE MD.ID_GRUPO_DOCUMENTO_PASTA = PA.ID_GRUPO_DOCUMENTO_PASTA\n"
                              "   AND PA.ID_GRUPO_DOCUMENTO = %1")
            .arg(grupoSql());
    };
    // Repeats the join and the group filter of the search list, so a typed code is held to the
    // same models the list offers. The group is read each time the lambda runs, so a later change
    // of group is followed.
    d.verificacao.montaCondicao = [this] {
        return QStringLiteral("MD.ID_GRUPO_DOCUMENTO_PASTA = PA.ID_GRUPO_DOCUMENTO_PASTA"
                              "                               AND PA.ID_GRUPO_DOCUMENTO        = ") +
               grupoSql();
    };
    documento = new CampoPesquisa(std::move(d), clientArea());

    auto* campos = new QFormLayout(clientArea());
    campos->addRow(QStringLiteral("Código"), txtCodigo);
    campos->addRow(QStringLiteral("Cliente"), cliente->criaLinha());
    campos->addRow(QStringLiteral("Modelo Declaração"), documento->criaLinha());
    FirstTabField = cliente->edicao;
}

TF_ParametrosTransportesDocumentos::~TF_ParametrosTransportesDocumentos() = default;

QString TF_ParametrosTransportesDocumentos::empresaSql() const
{
    // The company comes from the row being edited. If it is null, the inner select of "not exists"
    // finds nothing and so excludes no client.
    return numeroSql(aba_.Q_Documentos->fieldByName(QStringLiteral("CODIGO_EMPRESA")));
}

QString TF_ParametrosTransportesDocumentos::grupoSql() const
{
    return numeroSql(editor_.lista().MainTable->fieldByName(QStringLiteral("ID_GRUPO_DOCUMENTO")));
}

void TF_ParametrosTransportesDocumentos::edtClienteExit()
{
    db::Query& linha = *aba_.Q_Documentos;
    const db::Field& codigo = linha.fieldByName(kCliente);
    // An altered row keeps its own client unchecked: it already has its row.
    const bool alterado = linha.state() == db::DataSetState::Edit &&
                          (codigo.isNull() != codigo.oldValue().isNull() ||
                           (!codigo.isNull() && codigo.asFloat() != db::variantToFloat(codigo.oldValue())));
    // Only a new row or a changed client goes on to the checks. With 120 stored, leaving 120
    // returns here, while 135 is checked; clearing the field also counts as a change, through the
    // null comparison, and reaches the empty case below.
    if (linha.state() != db::DataSetState::Insert && !alterado)
        return;
    // An empty code is not refused here; the old name is cleared so that it does not stay beside a
    // missing client.
    if (cliente->textoCodigo().isEmpty()) {
        cliente->escreve(kNome, {});
        return;
    }
    const double numero = db::variantToFloat(cliente->textoCodigo());
    QVariant nome;
    // One lookup covers several refusals. The name comes back null when the code is unknown, when
    // the entity is not a client, or when the client already has a row for this company.
    RetornaValorCampo(QStringLiteral("KORVA_VEN.V_ENTIDADE E , KORVA_FIN.CLIENTE C "), QStringLiteral("E.NOME"),
                      QStringLiteral("E.CODIGO_ENTIDADE"), nome, numero,
                      QStringLiteral(" c.id_entidade  = e.id_entidade                                and not exists ( "
                                     "select 1                                                           from "
                                     "korva_ven.documentos_transportadora d                      where d.codigo_empresa  = ") +
                          empresaSql() +
                          QStringLiteral("                     and d.id_entidade  = e.id_entidade  )       "));
    if (nome.isNull())
        recusaCliente();
    cliente->escreve(kNome, nome);
    // The first lookup went by entity code and this one goes by client code. It fetches the id
    // that EntidadeAtiva needs.
    QVariant idEntidade;
    RetornaValorCampo(QStringLiteral("korva_fin.cliente"), QStringLiteral("id_entidade"), QStringLiteral("codigo_cliente"),
                      idEntidade, numero);
    // A client whose client code differs from its entity code is not this
    // client: refused as not found rather than with a conversion error.
    if (idEntidade.isNull())
        recusaCliente();
    if (EntidadeAtiva(db::variantToFloat(idEntidade)) == 0)
        recusaClienteInativo();
}

void TF_ParametrosTransportesDocumentos::recusaCliente()
{
    // The throw below must stay even if naoEncontrado() aborts by itself: the method is declared
    // noreturn, and returning from it would be undefined behaviour.
    cliente->naoEncontrado();
    throw ui::SilentAbort();
}

void TF_ParametrosTransportesDocumentos::recusaClienteInativo()
{
    // The focus is sent back before the message opens, because nothing after the throw would run.
    cliente->voltaFoco();
    ui::messageBox(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                   ui::MessageKind::Error, ui::Buttons::Ok);
    throw ui::SilentAbort();
}

void TF_ParametrosTransportesDocumentos::recusaModelo()
{
    // Public, like the client refusals, so that checks made outside this form can reject the model
    // with the same message and focus.
    documento->naoEncontrado();
    throw ui::SilentAbort();
}

}  // namespace transport
