/*
 * Ties document models to the edited record: a document group, two models chosen from that group,
 * and a list of models per client. The group drives the model lists, which are reopened with its
 * id, and it is locked while the client list has rows. Client rows are edited in a sub-detail form
 * over cached updates, where the insert event gives a row its keys and the post event checks it
 * and resolves the client. The queries exist from construction and the controls only from
 * constroiConteudo, so opening lists and setting locks must also work without controls.
 */
#include "transport/editor/tabdocumentos.h"

#include "transport/editor/botoessublista.h"
#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/tabdocumentos_detalhe.h"
#include "transport/editor/travas.h"
#include "transport/parametrostransportadora.h"

#include "library/databasealias.h"
#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/guard.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/silentabort.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Names both the column of the main record and the key of the group list.
const QString kGrupo = QStringLiteral("ID_GRUPO_DOCUMENTO");

// The union adds a "Nenhum" row with a null key, so the user can choose no model. Oracle puts
// nulls last in an ascending sort, hence the nvl: ids 7 and 3 come out as null, 3, 7.
QStringList modelosSql()
{
    return {
        QStringLiteral("select tmp.*"),
        QStringLiteral("  from (SELECT MD.ID_MODELO_DOCUMENTO, MD.DESCRICAO"),
        QStringLiteral("          FROM KORVA.MODELO_DOCUMENTO MD, KORVA.GRUPO_DOCUMENTO_PASTA PA"),
        QStringLiteral("         WHERE MD.ID_GRUPO_DOCUMENTO_PASTA = PA.ID_GRUPO_DOCUMENTO_PASTA"),
        QStringLiteral("           AND PA.ID_GRUPO_DOCUMENTO = :ID_GRUPO"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT NULL ID_MODELO_DOCUMENTO, 'Nenhum' DESCRICAO FROM DUAL) tmp"),
        QStringLiteral(" order by nvl(tmp.ID_MODELO_DOCUMENTO,0)"),
    };
}

// Only the four dc columns are written back by updDocumentos. The client's code and name and the
// model's description come from the joined tables, for the grid and the form.
const QStringList& documentosSql()
{
    static const QStringList sql{
        QStringLiteral("select dc.id_documentos_transportadora,"),
        QStringLiteral("       dc.codigo_empresa,"),
        QStringLiteral("       dc.id_entidade,"),
        QStringLiteral("       dc.id_modelo_documento,"),
        QStringLiteral("       e.codigo_entidade,"),
        QStringLiteral("       e.nome,"),
        QStringLiteral("       m.descricao"),
        QStringLiteral("  from korva_ven.documentos_transportadora dc,"),
        QStringLiteral("       korva_ven.entidade e,"),
        QStringLiteral("       korva.modelo_documento m"),
        QStringLiteral(" where dc.codigo_empresa = :codigo_empresa"),
        QStringLiteral("   and e.id_entidade = dc.id_entidade"),
        QStringLiteral("   and m.id_modelo_documento = dc.id_modelo_documento"),
    };
    return sql;
}

// The combo works with two sources: registro receives the chosen id in the given column, and lista
// supplies the choices.
ui::TDBLookupComboBox* comboModelo(const char* nome, db::DataSource* registro, const char* coluna, db::DataSource* lista,
                                   QWidget* pai)
{
    auto* combo = new ui::TDBLookupComboBox(QString::fromLatin1(nome), pai);
    combo->setDataSource(registro);
    combo->setDataField(QString::fromLatin1(coluna));
    combo->setListSource(lista);
    combo->setKeyField(QStringLiteral("ID_MODELO_DOCUMENTO"));
    combo->setListField(QStringLiteral("DESCRICAO"));
    return combo;
}

// The query is closed before the parameter changes, so the rows of the previous group are not
// kept.
void reabreComGrupo(db::Query& modelos, const QVariant& grupo)
{
    modelos.close();
    db::Param& parametro = modelos.paramByName(QStringLiteral("ID_GRUPO"));
    if (grupo.isNull())
        parametro.clear();
    else
        parametro.setAsFloat(grupo.toDouble());
    modelos.open();
    modelos.first();
}

}  // namespace

// Members are initialised in the order of their declaration, so each query must be declared before
// the data source that takes its pointer. Nothing is opened here; reabreListas does that once the
// company is known.
AbaDocumentos::AbaDocumentos(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tabDocumentos", "Documentos")
    , Q_GrupoDocumentos(std::make_unique<db::Query>(kDatabaseAlias))
    , dsGrupoDocumentos(std::make_unique<db::DataSource>(Q_GrupoDocumentos.get()))
    , Q_Contrato(std::make_unique<db::Query>(kDatabaseAlias))
    , dsContrato(std::make_unique<db::DataSource>(Q_Contrato.get()))
    , Q_Estadia(std::make_unique<db::Query>(kDatabaseAlias))
    , dsEstadia(std::make_unique<db::DataSource>(Q_Estadia.get()))
    , updDocumentos(std::make_unique<db::UpdateSql>())
    , Q_Documentos(std::make_unique<db::Query>(kDatabaseAlias))
    , dsDocumentos(std::make_unique<db::DataSource>(Q_Documentos.get()))
{
    Q_GrupoDocumentos->setSql({QStringLiteral("select id_grupo_documento ,"), QStringLiteral("       descricao "),
                               QStringLiteral(" from korva.grupo_documento ")});
    for (db::Query* modelos : {Q_Contrato.get(), Q_Estadia.get()}) {
        modelos->setSql(modelosSql());
        // The type is set up front, because a parameter cleared for a null group has no value to
        // take one from.
        modelos->paramByName(QStringLiteral("ID_GRUPO")).setDataType(db::FieldType::Float);
    }

    Q_Documentos->setSql(documentosSql());
    Q_Documentos->paramByName(QStringLiteral("codigo_empresa")).setDataType(db::FieldType::Float);
    // A posted row waits in memory until the updates are applied. The select joins three tables,
    // so updDocumentos has to spell out the statements for the one that is stored.
    Q_Documentos->setCachedUpdates(true);
    Q_Documentos->setUpdateObject(updDocumentos.get());
    // The OLD_ parameter carries the key as it was before the edit, so the row is found even
    // though the key is also in the set list.
    updDocumentos->setModifySql({
        QStringLiteral("update korva_ven.documentos_transportadora"),
        QStringLiteral("   set ID_DOCUMENTOS_TRANSPORTADORA = :ID_DOCUMENTOS_TRANSPORTADORA,"),
        QStringLiteral("       CODIGO_EMPRESA = :CODIGO_EMPRESA,"),
        QStringLiteral("       ID_ENTIDADE = :ID_ENTIDADE,"),
        QStringLiteral("       ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO"),
        QStringLiteral(" where ID_DOCUMENTOS_TRANSPORTADORA = :OLD_ID_DOCUMENTOS_TRANSPORTADORA"),
    });
    updDocumentos->setInsertSql({
        QStringLiteral("insert into korva_ven.documentos_transportadora"),
        QStringLiteral("  (ID_DOCUMENTOS_TRANSPORTADORA, CODIGO_EMPRESA, ID_ENTIDADE, ID_MODELO_DOCUMENTO)"),
        QStringLiteral("values"),
        QStringLiteral("  (:ID_DOCUMENTOS_TRANSPORTADORA, :CODIGO_EMPRESA, :ID_ENTIDADE, :ID_MODELO_DOCUMENTO)"),
    });
    updDocumentos->setDeleteSql({
        QStringLiteral("delete from korva_ven.documentos_transportadora"),
        QStringLiteral(" where ID_DOCUMENTOS_TRANSPORTADORA = :OLD_ID_DOCUMENTOS_TRANSPORTADORA"),
    });
    // The row is written by the sub-detail form's save or by the deletion,
    // each applying it at once in its own transaction.
    Q_Documentos->events().afterInsert = [this](db::Query&) { Q_DocumentosAfterInsert(); };
    // The handlers capture this, which is sound because the tab owns the query and outlives it.
    Q_Documentos->events().beforePost = [this](db::Query&) { Q_DocumentosBeforePost(); };

    // Made last because it receives the tab itself, whose queries are set up by now.
    documentos_ = std::make_unique<TF_ParametrosTransportesDocumentos>(*this, editor);
}

AbaDocumentos::~AbaDocumentos()
{
    // The controls go before the lists they show.
    documentos_.reset();
    // Qt deletes children in the base destructor, which runs after the members are gone, so the
    // combos and the grid would outlive their data sources. Only direct children are taken: a
    // nested widget dies with its parent and would otherwise be deleted twice.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void AbaDocumentos::constroiConteudo()
{
    TF_ParametroTransportadoraDetalhe& e = editor();
    db::DataSource* registro = e.lista().DS_MainTable.get();

    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("pnlDocumentos"));
    auto* campos = new QFormLayout(topo);
    cmbGrupoDocumentos = new ui::TDBLookupComboBox(QStringLiteral("cmbGrupoDocumentos"), topo);
    cmbGrupoDocumentos->setDataSource(registro);
    cmbGrupoDocumentos->setDataField(kGrupo);
    cmbGrupoDocumentos->setListSource(dsGrupoDocumentos.get());
    cmbGrupoDocumentos->setKeyField(kGrupo);
    cmbGrupoDocumentos->setListField(QStringLiteral("DESCRICAO"));
    cmbDocumentosPrestacaoServicos =
        comboModelo("cmbDocumentosPrestacaoServicos", registro, "ID_MODELO_DOCUMENTO_CONTRATO", dsContrato.get(), topo);
    cmbDocumentosEstadia = comboModelo("cmbDocumentosEstadia", registro, "ID_MODELO_DOCUMENTO_ESTADIA", dsEstadia.get(), topo);
    campos->addRow(QStringLiteral("Grupo Documentos"), cmbGrupoDocumentos);
    campos->addRow(QStringLiteral("Contrato Prestação Serviços"), cmbDocumentosPrestacaoServicos);
    campos->addRow(QStringLiteral("Recibo Estadia"), cmbDocumentosEstadia);

    auto* quadro = new QGroupBox(QStringLiteral("Modelo de Declaração por Tomador de Serviço"), this);
    quadro->setObjectName(QStringLiteral("gbModeloDeclaracao"));
    cxGridDocumentos = new ui::Grid(QStringLiteral("cxGridDocumentos"), quadro);
    cxGridDocumentos->view()->setObjectName(QStringLiteral("cxGridDBDocumentos"));
    // Rows are changed through the buttons and the sub-detail form, not in the cells.
    cxGridDocumentos->setReadOnly(true);
    cxGridDocumentos->setNoGrouping(true);
    const struct {
        const char* coluna;
        const char* titulo;
        int largura;
    } colunas[] = {{"CODIGO_ENTIDADE", "Cliente", 70}, {"NOME", "Razão Social", 300}, {"DESCRICAO", "Modelo Declaração", 300}};
    for (const auto& c : colunas) {
        ui::GridColumn* coluna =
            cxGridDocumentos->addColumn(QStringLiteral("cxGridDBDocumentos") + QString::fromLatin1(c.coluna),
                                        QString::fromLatin1(c.coluna), QString::fromUtf8(c.titulo), c.largura);
        coluna->setHeaderAlignment(Qt::AlignCenter);
    }
    cxGridDocumentos->setDataSource(dsDocumentos.get());

    BotoesSubLista::Definicao d;
    d.lista = Q_Documentos.get();
    // Returns a reference, so the form stays owned by the tab and the same one serves every call.
    d.formulario = [this]() -> framework::TF_DetailGrid5& { return *documentos_; };
    d.inclui = {"btnInserirModeloDocumento", QStringLiteral("Incluir Documento")};
    d.altera = {"btnAlterarModeloDocumento", QStringLiteral("Alterar Documento")};
    d.exclui = {"btnExcluirModeloDocumento", QStringLiteral("Excluir Documento")};
    d.reabreAposFalha = false;
    d.alteraSoComLinha = true;
    d.excluiSoComLinha = true;
    // Adding and changing need a group, because the models belong to one. Deleting is let through
    // without asking, so no message appears for it.
    d.permite = [this](OperacaoSubLista operacao) { return operacao == OperacaoSubLista::Exclui || permiteDocumento(); };
    // A reopened list may have gained its first row or lost its last, so the group lock is worked
    // out again each time.
    d.aposReabrir = [this] { travaGrupo(); };
    // Must match the parameter name in documentosSql.
    d.parametroEmpresa = "codigo_empresa";
    // The definition is moved into the buttons, so d must not be read after this.
    botoesDocumentos = new BotoesSubLista(e, std::move(d), quadro);
    PopupMenu5 = new ui::PopupMenu(QStringLiteral("PopupMenu5"), quadro);
    botoesDocumentos->ligaGrade(cxGridDocumentos, PopupMenu5, "Adiciona5", "Modifica5", "Exclui5");

    auto* linha = new QHBoxLayout(quadro);
    linha->addWidget(cxGridDocumentos, 1);
    linha->addLayout(botoesDocumentos->criaFaixa());

    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(topo);
    layout->addWidget(quadro, 1);

    // Qt emits activated only when the user picks an entry, so a combo that merely follows the
    // record does not reopen the lists.
    ui::connectGuarded(cmbGrupoDocumentos, qOverload<int>(&QComboBox::activated), this,
                       &AbaDocumentos::cmbGrupoDocumentosCloseUp);
    // These two change no list of this tab, so their choice goes straight to the editor's own
    // handler, with the editor as receiver.
    for (ui::TDBLookupComboBox* modelo : {cmbDocumentosPrestacaoServicos, cmbDocumentosEstadia})
        ui::connectGuarded(modelo, qOverload<int>(&QComboBox::activated), &e,
                           &TF_ParametroTransportadoraDetalhe::DBLookupComboBox1CloseUp);
}

// --- lists ------------------------------------------------------------------------

void AbaDocumentos::reabreListas(double empresa)
{
    // Closing first makes the new company take effect, as an open query keeps the rows of the old
    // one.
    Q_Documentos->close();
    Q_Documentos->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresa);
    Q_Documentos->open();
    Q_GrupoDocumentos->close();
    Q_GrupoDocumentos->open();
    // Comes with the company change because the group is read from the main record, which must
    // already stand on the right row when this is called.
    reabreModelos();
}

void AbaDocumentos::reabreModelos()
{
    // Read from the record and not from the combo, so it also works before the controls exist.
    // After a choice by the user, it relies on the combo having stored the new key already.
    const QVariant grupo = editor().lista().MainTable->fieldByName(kGrupo).value();
    reabreComGrupo(*Q_Contrato, grupo);
    reabreComGrupo(*Q_Estadia, grupo);
}

void AbaDocumentos::aplicaTravas()
{
    travaGrupo();
}

void AbaDocumentos::travaGrupo()
{
    // The group may change only while the client list is open and empty, because existing rows
    // refer to models chosen under the current group. An inactive query keeps the combo locked,
    // and testing that first avoids asking a closed query whether it is empty. Without controls
    // there is nothing to lock, and a later call sets the state.
    if (cmbGrupoDocumentos)
        cmbGrupoDocumentos->setEnabled(Q_Documentos->active() && Q_Documentos->isEmpty());
}

void AbaDocumentos::cmbGrupoDocumentosCloseUp()
{
    reabreModelos();
}

// --- per-client rows ---------------------------------------------------------------

bool AbaDocumentos::permiteDocumento()
{
    // Null and 0 both count as no group.
    const db::Field& grupo = editor().lista().MainTable->fieldByName(kGrupo);
    if (!grupo.isNull() && grupo.asFloat() != 0)
        return true;
    // The message is given here, so the caller only has to stop on false.
    ui::messageBox(QStringLiteral("É Necessário Informar o Grupo de Documentos!"), ui::MessageKind::Warning, ui::Buttons::Ok);
    return false;
}

// Gives a new row its company and key at once, before the user fills in the rest. The number is
// drawn from the sequence on insert, so a cancelled row leaves a gap in the ids.
void AbaDocumentos::Q_DocumentosAfterInsert()
{
    Q_Documentos->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(editor().empresa());
    Q_Documentos->fieldByName(QStringLiteral("ID_DOCUMENTOS_TRANSPORTADORA"))
        .setAsFloat(ProximoSequencial(QStringLiteral("KORVA_VEN.SQ_DOCUMENTOS_TRANSPORTADORA")));
}

// Checks in the order client found, client active, model given, so the first problem is the one
// reported. The recusa calls have to leave by an exception: the code after each of them carries on
// as if the check had passed, and a plain return would let the row be posted.
void AbaDocumentos::Q_DocumentosBeforePost()
{
    const db::Field& cliente = Q_Documentos->fieldByName(QStringLiteral("CODIGO_ENTIDADE"));
    // A row without a client or a model could not be stored, and the list,
    // which joins both, would never show it.
    if (cliente.isNull() || cliente.asFloat() == 0)
        documentos_->recusaCliente();
    // The user enters CODIGO_ENTIDADE, while the table stores ID_ENTIDADE. The code is translated
    // here, and a null id means that no such client exists.
    QVariant idEntidade;
    RetornaValorCampo(QStringLiteral("KORVA_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_ENTIDADE"),
                      idEntidade, cliente.value());
    if (idEntidade.isNull())
        documentos_->recusaCliente();
    Q_Documentos->fieldByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidade);
    // Asks by the id just found and not by the typed code, so it has to follow the lookup. A
    // result of 0 refuses the client.
    if (EntidadeAtiva(idEntidade.toDouble()) == 0)
        documentos_->recusaClienteInativo();
    if (Q_Documentos->fieldByName(QStringLiteral("ID_MODELO_DOCUMENTO")).isNull())
        documentos_->recusaModelo();
}

}  // namespace transport
