/*
 * Turns one definition into a working list: its SQL statements, grid, buttons and menu. The
 * constructor composes the statements and hooks the query's events, constroi makes the controls,
 * and reabre loads a company's rows. An include and a flag edited in the grid share one path: the
 * post fires antesDeGravar and then gravaImediato, which applies the cached change in a
 * transaction. An exclude makes no post, so exclui applies its change itself. When writing an
 * include or exclude throws, the list is read again and the exception goes on to the caller.
 */
#include "transport/editor/tabpermissoeslista.h"

#include "transport/editor/parametrotransportadoradetalhe.h"

#include "framework/dbgrid.h"
#include "framework/globaldialogs.h"
#include "framework/pesquisaglobal5.h"
#include "framework/savetransaction.h"
#include "library/databasealias.h"
#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/guard.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/translator.h"

#include <QAction>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");


// For component and column names only; texts shown to the user go through fromUtf8 instead, since
// they can hold accents.
QString nome(const char* texto)
{
    return QString::fromLatin1(texto);
}

ui::SpeedButton* botaoLateral(const ListaImediata::Botao& botao, QStyle::StandardPixmap figura, QWidget* pai)
{
    auto* b = new ui::SpeedButton(nome(botao.nome), {}, QString::fromUtf8(botao.dica), pai);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIcon(b->style()->standardIcon(figura));
    return b;
}

}  // namespace

ListaImediata::ListaImediata(TF_ParametroTransportadoraDetalhe& editor, Definicao definicao, QObject* pai)
    : QObject(pai)
    , editor_(editor)
    , definicao_(std::move(definicao))
    , consulta_(std::make_unique<db::Query>(kDatabaseAlias))
    , atualizacao_(std::make_unique<db::UpdateSql>())
    , fonte_(std::make_unique<db::DataSource>(consulta_.get()))
{
    // The parameter has been moved from by now, so everything below reads the member.
    const Definicao& d = definicao_;
    // The key must stay first: the modify statement drops it with mid(1).
    QStringList gravadas{d.chave, kCodigoEmpresa};
    QStringList marcas;
    for (const Coluna& c : d.colunas) {
        // A column that is not written is also missing from the SELECT composed below, so a
        // definition that shows one has to bring its own sql.
        if (c.gravada)
            gravadas << nome(c.campo);
        if (c.tipo == TipoColuna::Marca)
            marcas << nome(c.campo);
    }
    // With key ID and one written column USUARIO this gives "select ID, CODIGO_EMPRESA, USUARIO".
    // A definition's own sql needs the :CODIGO_EMPRESA parameter too, because reabre sets it by
    // that name.
    if (d.sql.isEmpty())
        consulta_->setSqlText(QStringLiteral("select %1\n  from %2\n where CODIGO_EMPRESA = :CODIGO_EMPRESA")
                                  .arg(gravadas.join(QStringLiteral(", ")), d.tabela));
    else
        consulta_->setSqlText(d.sql);

    // Each parameter is named after its column, so the values follow the column order: ":ID,
    // :CODIGO_EMPRESA, :USUARIO".
    QStringList valores;
    for (const QString& coluna : gravadas)
        valores << QLatin1Char(':') + coluna;
    atualizacao_->setInsertSql({QStringLiteral("insert into %1 (%2)").arg(d.tabela, gravadas.join(QStringLiteral(", "))),
                                QStringLiteral("values (%1)").arg(valores.join(QStringLiteral(", ")))});
    // The OLD_ parameter stands for the key as it was read, which finds the stored row whatever
    // the current value is.
    const QString localiza = QStringLiteral("where %1 = :OLD_%1").arg(d.chave);
    // Todas writes the company as well as the definition's columns, but not the key. SoMarcas in a
    // list without flags leaves nothing to set, and then no modify statement is made.
    QStringList alteradas = d.modificacao == Modificacao::SoMarcas ? marcas : gravadas.mid(1);
    if (d.modificacao != Modificacao::Nenhuma && !alteradas.isEmpty()) {
        for (QString& coluna : alteradas)
            coluna = QStringLiteral("%1 = :%1").arg(coluna);
        atualizacao_->setModifySql(
            {QStringLiteral("update %1 set %2").arg(d.tabela, alteradas.join(QStringLiteral(", "))), localiza});
    }
    atualizacao_->setDeleteSql({QStringLiteral("delete from %1").arg(d.tabela), localiza});
    // A post therefore only reaches the query's cache; gravaImediato and exclui send it on with
    // applyUpdates.
    consulta_->setCachedUpdates(true);
    consulta_->setUpdateObject(atualizacao_.get());

    db::DataSetEvents& eventos = consulta_->events();
    eventos.afterInsert = [this](db::Query& q) { novaLinha(q); };
    eventos.beforePost = [this](db::Query& q) { antesDeGravar(q); };
    eventos.afterPost = [this](db::Query&) { gravaImediato(); };
}

ListaImediata::~ListaImediata()
{
    // The grid belongs to its page and can outlive this object, so it must let go of fonte_ before
    // the members are freed. If the page went first, the QPointer is already null.
    if (framework::TDBGrid* g = gradeViva_.data())
        g->setDataSource(nullptr);
}

void ListaImediata::constroi(QWidget* pai, QVBoxLayout* layout)
{
    const Definicao& d = definicao_;
    grade = new framework::TDBGrid(nome(d.grade), pai);
    gradeViva_ = grade;
    std::vector<ui::GridBand*> bandas;
    // Bands are named by position, Banda0, Banda1 and so on after the grid's name, in the order
    // that the columns' band index refers to.
    for (std::size_t i = 0; i < d.bandas.size(); ++i)
        bandas.push_back(grade->addBand(nome(d.grade) + QStringLiteral("Banda%1").arg(i), QString::fromUtf8(d.bandas[i])));
    if (!bandas.empty())
        grade->setViewKind(ui::GridViewKind::Banded);
    bool temMarcas = false;
    for (const Coluna& c : d.colunas) {
        if (c.tipo == TipoColuna::Oculta)
            continue;
        // An index beyond the definition's bands throws here, through at(), instead of reading
        // past the vector.
        ui::GridBand* banda = c.banda >= 0 ? bandas.at(static_cast<std::size_t>(c.banda)) : nullptr;
        // Wide enough for its title: the flags' titles say what they grant.
        const QString titulo = QString::fromUtf8(c.titulo);
        // A flag whose title measures 100 pixels gets max(70, 124) = 124, while a text column with
        // the same title keeps its minimum of 160.
        const int largura = std::max(c.tipo == TipoColuna::Marca ? 70 : 160,
                                     grade->fontMetrics().horizontalAdvance(titulo) + 24);
        ui::GridColumn* coluna =
            grade->addColumn(nome(d.grade) + nome(c.campo), nome(c.campo), titulo, largura, banda);
        if (c.tipo == TipoColuna::Marca) {
            // Ticked is stored as 1 and unticked as 0, the same values that padrao gives a new
            // row.
            coluna->setCheckBox(1, 0);
            temMarcas = true;
        } else {
            coluna->setReadOnly(true);
        }
    }
    // One flag column is enough to open the grid for editing; the other columns were made
    // read-only one by one above.
    grade->setReadOnly(!temMarcas);
    grade->setDataSource(fonte_.get());

    botaoInclui = botaoLateral(d.inclui, QStyle::SP_FileDialogNewFolder, pai);
    botaoExclui = botaoLateral(d.exclui, QStyle::SP_TrashIcon, pai);
    ui::connectGuarded(botaoInclui, &QAbstractButton::clicked, this, &ListaImediata::inclui);
    ui::connectGuarded(botaoExclui, &QAbstractButton::clicked, this, &ListaImediata::exclui);
    // Without a menu both item pointers stay null, which trava allows for.
    if (d.menu) {
        menu = new ui::PopupMenu(nome(d.menu), pai);
        itemAdiciona_ = menu->addItem(nome(d.itemAdiciona), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert),
                                      botaoInclui);
        itemExclui_ = menu->addItem(nome(d.itemExclui), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                                    botaoExclui);
        menu->attachTo(grade);
    }

    auto* faixa = new QVBoxLayout;
    faixa->setContentsMargins(0, 0, 0, 0);
    faixa->addWidget(botaoInclui);
    faixa->addWidget(botaoExclui);
    faixa->addStretch(1);
    auto* linha = new QHBoxLayout;
    linha->addWidget(grade, 1);
    linha->addLayout(faixa);
    layout->addLayout(linha, 1);
}

// --- the list's rows ---------------------------------------------------------------

void ListaImediata::reabre(double empresa)
{
    // The parameter counts only when the query opens, so the list is closed first. The value stays
    // in the query, and later reopenings load the same company.
    consulta_->close();
    consulta_->paramByName(kCodigoEmpresa).setAsFloat(empresa);
    consulta_->open();
}

void ListaImediata::fecha()
{
    consulta_->close();
}

void ListaImediata::posta()
{
    // Does nothing on a closed list or when no row is being edited. Otherwise the post's events
    // write the row to the database before this returns.
    if (consulta_->active() && consulta_->isEditing())
        consulta_->post();
}

void ListaImediata::novaLinha(db::Query& q)
{
    // Runs inside append, before inclui fills in the chosen value, so a definition's preenche can
    // still override these defaults.
    for (const Coluna& c : definicao_.colunas)
        if (c.tipo == TipoColuna::Marca)
            q.fieldByName(nome(c.campo)).setValue(c.padrao);
    if (definicao_.momentoChave == MomentoChave::NaInsercao) {
        q.fieldByName(definicao_.chave).setValue(ProximoSequencial(definicao_.sequencia));
        q.fieldByName(kCodigoEmpresa).setValue(editor_.empresa());
    }
}

void ListaImediata::antesDeGravar(db::Query& q)
{
    // Only a new row gets a key: a flag changed on a stored row keeps its own.
    if (definicao_.momentoChave != MomentoChave::AntesDeGravar || q.state() != db::DataSetState::Insert)
        return;
    q.fieldByName(definicao_.chave).setValue(ProximoSequencial(definicao_.sequencia));
    q.fieldByName(kCodigoEmpresa).setValue(editor_.empresa());
}

void ListaImediata::gravaImediato()
{
    db::Query& q = *consulta_;
    // The second callable empties the cache, so that a refused change is not sent again with the
    // next row's post.
    framework::inTransaction(q, [&q] { q.applyUpdates(); }, [&q] { q.cancelUpdates(); });
}

void ListaImediata::releDepoisDeFalha()
{
    // What the user is told about is the failure, not a second one while re-reading.
    try {
        // The order matters: leave the row being edited, drop the cached changes, then read the
        // stored rows for the same company. If the reopening fails too, the list stays closed and
        // exclui ignores clicks. Swallowing that error lets the caller's throw pass on the first
        // one.
        consulta_->cancel();
        consulta_->cancelUpdates();
        consulta_->close();
        consulta_->open();
    } catch (...) {
    }
}

bool ListaImediata::usuarioAtivo(const QVariant& usuario) const
{
    QVariant entidade;
    // The user name leads to an entity, and the entity's state decides. A name that the view does
    // not have leaves entidade null and counts as inactive, without asking EntidadeAtiva.
    RetornaValorCampo(QStringLiteral("KORVA_rh.V_FUNCIONARIO_ATIVO"), QStringLiteral("ID_ENTIDADE"),
                      QStringLiteral("USERNAME"), entidade, usuario);
    return !entidade.isNull() && EntidadeAtiva(entidade.toDouble()) != 0;
}

void ListaImediata::inclui()
{
    const Definicao& d = definicao_;
    // The record is saved only if it is being edited, but it is put into edit in either case. This
    // happens before the lookup, so giving up the choice does not undo the save.
    if (d.gravaAntes) {
        if (editor_.MainTable->isEditing())
            editor_.Grava();
        editor_.Altera();
    }
    // Converting to an integer first keeps the number plain in the SQL text: 1234567 as a double
    // would come out as 1.23457e+06.
    const QString empresa = QString::number(static_cast<qint64>(editor_.empresa()));
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(d.pesquisa(empresa), 1, d.campoPesquisa, d.operadorPesquisa, pgWordSearch, {});
    if (escolhido.isNull())
        return;
    if (d.verificaAtivo && !usuarioAtivo(escolhido)) {
        ui::messageBox(QStringLiteral("Atenção! Esse Usuário encontra-se inativado no Sistema. Verificar o Cadastro "
                                      "de Entidades! "),
                       ui::MessageKind::Error, ui::Buttons::Ok);
        return;
    }
    db::Query& q = *consulta_;
    try {
        // A row still being edited in the grid is written first, in its own transaction, so a
        // refusal of the new row does not take it along.
        posta();
        q.append();
        if (d.preenche)
            d.preenche(q, escolhido);
        else
            q.fieldByName(QStringLiteral("USUARIO")).setValue(escolhido);
        // Fires antesDeGravar and gravaImediato, so the new row is in the database once this
        // returns, and a refusal surfaces here.
        q.post();
    } catch (...) {
        releDepoisDeFalha();
        throw;
    }
    if (d.releAposIncluir) {
        q.close();
        q.open();
    }
}

void ListaImediata::exclui()
{
    db::Query& q = *consulta_;
    if (!q.active() || q.isEmpty())
        return;
    if (ui::messageBox(editor_.siLang_F_DetailGrid5->string(QStringLiteral("IDS_0")), ui::MessageKind::Confirmation,
                       ui::Buttons::YesNo) != ui::mrYes)
        return;
    try {
        framework::inTransaction(
            q,
            [&q] {
                // The deletion goes to the cache and is applied within the same transaction, as no
                // afterPost follows to do it.
                q.deleteRecord();
                q.applyUpdates();
            },
            [&q] { q.cancelUpdates(); });
    } catch (...) {
        releDepoisDeFalha();
        throw;
    }
    if (definicao_.releAposExcluir) {
        q.close();
        q.open();
    }
}

void ListaImediata::trava(bool somenteLeitura)
{
    if (!grade)
        return;
    // Buttons and menu items share only QObject as a base, so they are switched through the
    // "enabled" property that both have.
    for (QObject* controle : std::initializer_list<QObject*>{botaoInclui, botaoExclui, itemAdiciona_, itemExclui_})
        if (controle)
            controle->setProperty("enabled", !somenteLeitura);
    // Worked out again from the definition, so that unlocking a list without flags leaves its grid
    // read-only.
    bool temMarcas = false;
    for (const Coluna& c : definicao_.colunas)
        temMarcas = temMarcas || c.tipo == TipoColuna::Marca;
    grade->setReadOnly(somenteLeitura || !temMarcas);
}

// --- user lookups ---------------------------------------------------------------

std::function<QString(const QString&)> pesquisaUsuarios(FormaPesquisaUsuario forma, const QString& tabela)
{
    // Captured by value, because the returned function is called long after the arguments are
    // gone.
    return [forma, tabela](const QString& empresa) {
        if (forma == FormaPesquisaUsuario::B)
            return QStringLiteral("select f.USERNAME \"Usuário\", f.NOME \"Nome\"\n"
                                  "  from KORVA_rh.V_FUNCIONARIO_ATIVO f, korva_ven.v_entidade e\n"
                                  " where f.username IS NOT NULL\n"
                                  "   and trim(f.username) <> ' '\n"
                                  "   and f.situacao = 'A'\n"
                                  "   and f.id_entidade = e.id_entidade\n"
                                  "   and f.USERNAME is not null\n"
                                  "   and not exists (select p.USUARIO from %1 p\n"
                                  "                    where p.USUARIO = f.USERNAME and p.CODIGO_EMPRESA = %2)\n"
                                  " order by f.USERNAME")
                .arg(tabela, empresa);
        // For company 5 form A adds " and CODIGO_EMPRESA = 5". Without it, a user listed by any
        // company is left out.
        const QString daEmpresa =
            forma == FormaPesquisaUsuario::A ? QStringLiteral(" and CODIGO_EMPRESA = %1").arg(empresa) : QString();
        // The "is not null" inside the subquery is essential: a single null USUARIO would make NOT
        // IN true for no row and leave the lookup empty. Form B uses NOT EXISTS, which nulls do
        // not affect.
        return QStringLiteral("select f.USERNAME \"Usuário\", f.NOME \"Nome\"\n"
                              "  from KORVA_rh.V_FUNCIONARIO_ATIVO f, korva_ven.v_entidade e\n"
                              " where username IS NOT NULL\n"
                              "   and situacao = 'A'\n"
                              "   and f.id_entidade = e.id_entidade\n"
                              "   and USERNAME not in (select USUARIO from %1 where USUARIO is not null%2)")
            .arg(tabela, daEmpresa);
    };
}

}  // namespace transport
