#include "demoforms.h"

#include "library/databasealias.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"

#include <QVBoxLayout>

namespace demo {

namespace db = platform::db;
namespace ui = platform::ui;

F_CidadeDetalhe::F_CidadeDetalhe(db::DataSource* source, QWidget* parent)
    : TF_DetailGrid5(parent)
    , edtCodigo(new ui::TDBEdit(QStringLiteral("edtCodigo"), clientArea()))
    , edtNome(new ui::TDBEdit(QStringLiteral("edtNome"), clientArea()))
    , edtUf(new ui::TDBEdit(QStringLiteral("edtUf"), clientArea()))
    , grdBairros(new framework::TDBGrid(QStringLiteral("grdBairros"), clientArea()))
    , cxGridVizinhos(new ui::Grid(QStringLiteral("cxGridVizinhos"), clientArea()))
{
    setObjectName(QStringLiteral("F_CidadeDetalhe"));
    setWindowTitle(QStringLiteral("Cidade"));
    auto* layout = new QVBoxLayout(clientArea());
    for (ui::TDBEdit* edit : {edtCodigo, edtNome, edtUf}) {
        edit->setDataSource(source);
        layout->addWidget(edit);
    }
    edtCodigo->setDataField(QStringLiteral("CODIGO"));
    edtNome->setDataField(QStringLiteral("NOME"));
    edtUf->setDataField(QStringLiteral("UF"));
    edtUf->setOnExit([this](QObject* Sender) { edtUfExit(Sender); });
    layout->addWidget(grdBairros);
    layout->addWidget(cxGridVizinhos);
    FirstTabField = edtCodigo;

    OnCommit = [this](bool deleting) {
        if (!logOnCommit)
            return;
        db::Query log(kDatabaseAlias);
        log.setSql({QStringLiteral("insert into cidade_log (codigo, nome, acao) values (:codigo, :nome, :acao)")});
        log.paramByName(QStringLiteral("codigo"))
            .setValue(deleting ? deletedCodigo : MainTable->fieldByName(QStringLiteral("CODIGO")).value());
        log.paramByName(QStringLiteral("nome"))
            .setValue(deleting ? deletedNome : MainTable->fieldByName(QStringLiteral("NOME")).value());
        log.paramByName(QStringLiteral("acao")).setValue(deleting ? QStringLiteral("E") : QStringLiteral("G"));
        log.execute();
    };
}

void F_CidadeDetalhe::FormShow(QObject* Sender)
{
    ++shows;
    TF_DetailGrid5::FormShow(Sender);
}

void F_CidadeDetalhe::edtUfExit(QObject*)
{
    if (edtUf->text() == QLatin1String("ZZ")) {
        ui::messageBox(QStringLiteral("UF inexistente!"), ui::MessageKind::Warning, ui::Buttons::Ok);
        edtUf->setFocus();
        throw ui::SilentAbort();
    }
}

F_Cidades::F_Cidades(QWidget* parent)
    : TF_EntryGrid5(parent)
    , DBGrid1(new ui::Grid(QStringLiteral("DBGrid1"), clientArea()))
    , F_Detalhe(new F_CidadeDetalhe(DS_MainTable.get(), this))
{
    setObjectName(QStringLiteral("F_Cidades"));
    setWindowTitle(QStringLiteral("Cidades"));
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);
    DBGrid1->addColumn(QStringLiteral("colCodigo"), QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    DBGrid1->addColumn(QStringLiteral("colNome"), QStringLiteral("NOME"), QStringLiteral("Nome"), 160);
    DBGrid1->addColumn(QStringLiteral("colUf"), QStringLiteral("UF"), QStringLiteral("UF"), 40);
    DBGrid1->addColumn(QStringLiteral("colPopulacao"), QStringLiteral("POPULACAO"), QStringLiteral("População"), 90);
    DBGrid1->addColumn(QStringLiteral("colFundacao"), QStringLiteral("FUNDACAO"), QStringLiteral("Fundação"), 90);
    DBGrid1->setDataSource(DS_MainTable.get());
    DBGrid1->setReadOnly(true);
    cxGridTV = DBGrid1;

    MainTable->setSql({QStringLiteral("select * from ("),
                       QStringLiteral("select codigo, nome, uf, populacao, fundacao from cidade where codigo < :limite"),
                       QStringLiteral(")"), QStringLiteral("/* Clausula WHERE */"),
                       QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY \"CODIGO\"")});
    MainTable->paramByName(QStringLiteral("limite")).setValue(1000);
    UPD_MainTable->setInsertSql({QStringLiteral("insert into cidade (codigo, nome, uf, populacao, fundacao)"),
                                 QStringLiteral("values (:codigo, :nome, :uf, :populacao, :fundacao)")});
    UPD_MainTable->setModifySql({QStringLiteral("update cidade set codigo = :codigo, nome = :nome, uf = :uf,"),
                                 QStringLiteral("  populacao = :populacao, fundacao = :fundacao"),
                                 QStringLiteral("where codigo = :old_codigo")});
    UPD_MainTable->setDeleteSql({QStringLiteral("delete cidade where codigo = :old_codigo")});
    MainTable->events().afterInsert = [this](db::Query& q) {
        if (defaults)
            q.fieldByName(QStringLiteral("UF")).setAsString(QStringLiteral("SP"));
    };
    MainTable->events().beforePost = [](db::Query& q) {
        if (q.fieldByName(QStringLiteral("NOME")).asString() == QLatin1String("RUIM")) {
            ui::messageBox(QStringLiteral("Nome inválido!"), ui::MessageKind::Warning, ui::Buttons::Ok);
            throw ui::SilentAbort();
        }
    };
    MainTable->events().beforeDelete = [this](db::Query& q) {
        F_Detalhe->deletedCodigo = q.fieldByName(QStringLiteral("CODIGO")).value();
        F_Detalhe->deletedNome = q.fieldByName(QStringLiteral("NOME")).value();
    };
    ui::connectGuarded(DBGrid1, &ui::Grid::doubleClick, this, &F_Cidades::B_AlteraClick);
}

void F_Cidades::B_NovoClick()
{
    F_Detalhe->NovoRegistro(*MainTable);
}

void F_Cidades::B_AlteraClick()
{
    F_Detalhe->AlteraRegistro(*MainTable);
}

void F_Cidades::B_ExcluiClick()
{
    F_Detalhe->ExcluiRegistro(*MainTable, true, 0);
}

} // namespace demo
