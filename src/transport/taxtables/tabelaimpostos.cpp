/*
 * Builds the filter panel and grid of the tax table list and runs its query. filtroDigitado reads
 * the boxes into a Filtro or refuses them, aplicaFiltro copies that into the query's parameters,
 * and Pesquisa opens the query with it. New and change hand the open query to the detail form and
 * then search again. The last applied filter is remembered, so that FormShow can tell whether the
 * rows already read are the ones it would ask for.
 */
#include "transport/taxtables/tabelaimpostos.h"

#include "transport/taxtables/competencia.h"
#include "transport/taxtables/controlesimposto.h"
#include "transport/taxtables/tabelaimpostosdetalhe.h"
#include "transport/taxtables/tabelaimpostossql.h"
#include "transport/taxtables/traducoes.h"
#include "transport/taxtables/valoresimposto.h"

#include "framework/dbgrid.h"
#include "framework/globaldialogs.h"
#include "library/databaseroutines.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/guard.h"
#include "platform/ui/numedit.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/translator.h"
#include "platform/ui/waitcursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Only the label's text until edtImpostoExit first runs; from then on the translated text is used.
const QString kTodos = QStringLiteral("<Todos>");

QLabel* rotulo(const QString& nome, const QString& texto, QWidget* parent)
{
    auto* label = new QLabel(texto, parent);
    label->setObjectName(nome);
    return label;
}

} // namespace

TF_TabelaImpostos::TF_TabelaImpostos(QWidget* parent)
    : TF_EntryGrid5(parent)
    , Panel1(new QWidget(clientArea()))
    , lblPeriodo(rotulo(QStringLiteral("lblPeriodo"), QStringLiteral("Período"), Panel1))
    , edtDataInicial(criaEditMesAno(QStringLiteral("edtDataInicial"), Panel1))
    , edtDataFinal(criaEditMesAno(QStringLiteral("edtDataFinal"), Panel1))
    , lblImposto(rotulo(QStringLiteral("lblImposto"), QStringLiteral("Imposto"), Panel1))
    , edtImposto(new ui::TNumEdit(QStringLiteral("edtImposto"), Panel1))
    , btnImposto(new ui::SpeedButton(QStringLiteral("btnImposto"), QStringLiteral("..."), QString(), Panel1))
    , txtImposto(rotulo(QStringLiteral("txtImposto"), kTodos, Panel1))
    , DBGrid1(new framework::TDBGrid(QStringLiteral("DBGrid1"), clientArea()))
{
    setObjectName(QStringLiteral("F_TabelaImpostos"));
    setWindowTitle(QStringLiteral("Tabela de Impostos"));
    resize(640, 400);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* filtro = new QHBoxLayout(Panel1);
    filtro->addWidget(lblPeriodo);
    filtro->addWidget(edtDataInicial);
    filtro->addWidget(edtDataFinal);
    filtro->addSpacing(16);
    filtro->addWidget(lblImposto);
    filtro->addWidget(edtImposto);
    filtro->addWidget(btnImposto);
    filtro->addWidget(txtImposto, 1);
    edtImposto->setDecimals(0);
    edtImposto->setShowSeparator(true);
    edtImposto->setAlignment(Qt::AlignRight);
    edtImposto->setMaximumWidth(80);

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    // One entry per grid column, in display order; `numero` right-aligns the values, while headers
    // are centred for all. The titles hold accented letters, hence fromUtf8 for them and
    // fromLatin1 for the plain names.
    const struct {
        const char* nome;
        const char* campo;
        const char* titulo;
        int largura;
        bool numero;
    } colunas[] = {
        {"DBGrid1Competencia", "COMPETENCIA", "Competência", 70, false},
        {"DBGrid1Tabela", "CODIGO_TIPO_IMPOSTO", "Tabela", 45, true},
        {"DBGrid1TipoImposto", "DESCRICAO", "Tipo Imposto", 230, false},
        {"DBGrid1Aliquota", "ALIQUOTA", "Alíquota", 70, true},
        {"DBGrid1ParcelaDeduzir", "PARCELA_DEDUZIR", "Parcela Deduzir", 90, true},
        {"DBGrid1Teto", "TETO", "Teto", 90, true},
    };
    for (const auto& c : colunas) {
        ui::GridColumn* coluna = DBGrid1->addColumn(QString::fromLatin1(c.nome), QString::fromLatin1(c.campo),
                                                    QString::fromUtf8(c.titulo), c.largura);
        coluna->setHeaderAlignment(Qt::AlignCenter);
        if (c.numero)
            coluna->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    DBGrid1->setDataSource(DS_MainTable.get());
    DBGrid1->setReadOnly(true);
    Grid = DBGrid1;

    MainTable->setSql(tabelaImpostosSql());
    // The parameter types are fixed once here; aplicaFiltro later supplies only the values.
    MainTable->paramByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setDataType(db::FieldType::Float);
    MainTable->paramByName(QStringLiteral("DATA_INICIAL")).setDataType(db::FieldType::DateTime);
    MainTable->paramByName(QStringLiteral("DATA_FINAL")).setDataType(db::FieldType::DateTime);
    UPD_MainTable->setInsertSql(tabelaImpostosInsertSql());
    UPD_MainTable->setModifySql(tabelaImpostosModifySql());
    UPD_MainTable->setDeleteSql(tabelaImpostosDeleteSql());
    // These handlers capture this window, which is why the destructor drops them before it closes
    // the query.
    MainTable->events().afterInsert = [this](db::Query&) { MainTableAfterInsert(); };
    MainTable->events().beforePost = [this](db::Query&) { MainTableBeforePost(); };
    MainTable->events().beforeDelete = [this](db::Query&) { MainTableBeforeDelete(); };

    edtImposto->setOnExit([this](QObject* Sender) { edtImpostoExit(Sender); });
    ui::connectGuarded(btnImposto, &QAbstractButton::clicked, this, &TF_TabelaImpostos::btnImpostoClick);
    ligaTeclaF3(edtImposto, btnImposto);
    ui::connectGuarded(DBGrid1, &ui::Grid::doubleClick, this, &TF_TabelaImpostos::DBGrid1DblClick);

    translation(tabelaImpostosTraducoes());
    // Made last, when the query it reaches through DS_MainTable already has its statements and
    // handlers.
    F_TabelaImpostosDetalhe = std::make_unique<TF_TabelaImpostosDetalhe>(DS_MainTable.get(), this);
}

TF_TabelaImpostos::~TF_TabelaImpostos()
{
    // The query closes before the detail form bound to it goes.
    MainTable->events() = {};
    // With the handlers gone, closing cannot call back into a window that is being destroyed.
    MainTable->close();
    F_TabelaImpostosDetalhe.reset();
}

void TF_TabelaImpostos::FormShow()
{
    // Each showing puts the period back to the whole current year, replacing whatever the boxes
    // held; the tax type is left as it was.
    const QString ano = QString::number(dataEstacao().year());
    edtDataInicial->setText(QStringLiteral("01/") + ano);
    edtDataFinal->setText(QStringLiteral("12/") + ano);
    // The base showing opens the query with the search's filter: one reading
    // of the rows, none when a search of that filter has just run.
    const Filtro filtro = filtroDigitado();
    // The flag alone is not enough, because the period was just reset: after a search of 03/2024
    // to 04/2024, the boxes now say 01/2024 to 12/2024, the filters differ and the query is closed
    // to be read again.
    if (!(pesquisaRecente_ && MainTable->active() && filtro == filtroAplicado_)) {
        MainTable->close();
        aplicaFiltro(filtro);
    }
    const ui::WaitCursor espera;
    TF_EntryGrid5::FormShow();
}

void TF_TabelaImpostos::hideEvent(QHideEvent* event)
{
    TF_EntryGrid5::hideEvent(event);
    // Rows may change while the window is hidden, so the next showing must read them again even if
    // the filter is the same.
    pesquisaRecente_ = false;
}

void TF_TabelaImpostos::MainTableAfterOpen()
{
    TF_EntryGrid5::MainTableAfterOpen();
    // Done after each opening, when the result's fields can be looked up by name. The columns come
    // from valoresImposto, so marking a value with formatoLista there is enough to have it
    // formatted here.
    for (const ValorImposto& v : valoresImposto())
        if (v.formatoLista)
            MainTable->fieldByName(QString::fromLatin1(v.coluna)).setDisplayFormat(QStringLiteral(",0.00"));
}

// Reads the boxes without touching the query, so FormShow can compare the result before applying
// it. Type 0 with 01/2024 and 02/2024 gives 0, 01/01/2024 00:00:00 and 29/02/2024 23:59:59. The
// type is rounded to a whole number, which keeps the comparison of two filters exact.
TF_TabelaImpostos::Filtro TF_TabelaImpostos::filtroDigitado()
{
    const std::optional<QDate> inicio = leCompetencia(edtDataInicial->text());
    // recusa throws, so past this check `inicio` holds a date; the same goes for `fim` below.
    if (!inicio)
        recusa(mensagemMesAnoInvalido(texto(ids::kMesAnoInvalido), texto(ids::kPeriodoInvalido), edtDataInicial->text()),
               edtDataInicial);
    const std::optional<QDate> fim = leCompetencia(edtDataFinal->text());
    if (!fim)
        recusa(mensagemMesAnoInvalido(texto(ids::kMesAnoInvalido), texto(ids::kPeriodoInvalido), edtDataFinal->text()),
               edtDataFinal);
    // The period's last day counts whole: a row in force is compared as of
    // the server's clock, which is past midnight on that day.
    return {std::round(edtImposto->value()), QDateTime(*inicio, QTime(0, 0)),
            QDateTime(ultimoDiaDoMes(*fim), QTime(23, 59, 59))};
}

// Both callers close the query first, so the values take effect at the next opening.
// filtroAplicado_ is changed nowhere else and so matches what the parameters hold.
void TF_TabelaImpostos::aplicaFiltro(const Filtro& filtro)
{
    MainTable->paramByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setAsFloat(filtro.tipoImposto);
    MainTable->paramByName(QStringLiteral("DATA_INICIAL")).setAsDateTime(filtro.inicio);
    MainTable->paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(filtro.fim);
    filtroAplicado_ = filtro;
}

void TF_TabelaImpostos::Pesquisa()
{
    // Closed before the period is checked: if filtroDigitado refuses it, the exception leaves the
    // list empty rather than showing rows of an older filter.
    MainTable->close();
    pesquisaRecente_ = false;
    // Nothing to change, delete or print until a search has opened the list again.
    Ativa_Desativa_Botoes();
    aplicaFiltro(filtroDigitado());
    // Starts after the filter is read, so a warning about the period does not appear under the
    // wait cursor.
    const ui::WaitCursor espera;
    MainTable->open();
    // Reached only when the opening succeeded; a refused period or a failed query leaves the flag
    // false, and the next showing reads the rows itself.
    pesquisaRecente_ = true;
}

QString TF_TabelaImpostos::texto(const QString& id) const
{
    return translator()->string(id);
}

QString TF_TabelaImpostos::ultimoDiaDoMesAnterior(const QString& MesAno) const
{
    // The qualification is needed: inside the class the plain name finds this method, which would
    // call itself without end.
    return transport::ultimoDiaDoMesAnterior(MesAno);
}

void TF_TabelaImpostos::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    Pesquisa();
}

void TF_TabelaImpostos::B_NovoClick()
{
    // A bad period leaves the list closed and "Novo" enabled: the search
    // says what is wrong with the period, or opens the list for the new row.
    if (!MainTable->active())
        Pesquisa();
    F_TabelaImpostosDetalhe->NovoRegistro(*MainTable);
    // Reads the list again because saving a new competence can also close earlier rows, which the
    // open query does not show, and because the new row may lie outside the filter.
    Pesquisa();
}

void TF_TabelaImpostos::B_AlteraClick()
{
    F_TabelaImpostosDetalhe->AlteraRegistro(*MainTable);
    // A changed row may have moved to another type or month, so the filter is applied afresh.
    Pesquisa();
}

void TF_TabelaImpostos::B_ExcluiClick()
{
    F_TabelaImpostosDetalhe->ExcluiRegistro(*MainTable, true, 0);
}

void TF_TabelaImpostos::DBGrid1DblClick()
{
    // Goes through the button rather than calling B_AlteraClick, so a double-click does nothing
    // while the button is disabled.
    B_Altera->click();
}

void TF_TabelaImpostos::btnImpostoClick()
{
    edtImposto->setFocus();
    const QVariant codigo = F_PesquisaGlobal5->Open(pesquisaTipoImpostoSql(), 2, 1, 1, pgWordSearch, QString());
    // No type was chosen: the filter and the name shown stay as they are.
    if (codigo.isNull())
        return;
    edtImposto->setValue(codigo.toDouble());
    // Setting the value from code does not leave the box, so the name is refreshed here. The
    // search is left to the user.
    edtImpostoExit(edtImposto);
}

void TF_TabelaImpostos::edtImpostoExit(QObject*)
{
    // Rounded as in filtroDigitado, so the name shown belongs to the type that a search would use.
    const auto codigo = static_cast<qint64>(std::round(edtImposto->value()));
    // 0 stands for every type and has no row to look up, so the database is not asked.
    if (codigo == 0) {
        txtImposto->setText(texto(ids::kTodos));
        return;
    }
    QVariant descricao;
    RetornaValorCampo(QStringLiteral("KORVA_FIS.TIPO_IMPOSTO"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("CODIGO_TIPO_IMPOSTO"), descricao, codigo);
    // If the lookup gives no value, the null variant turns into an empty string and the label goes
    // blank instead of keeping the previous type's name.
    txtImposto->setText(descricao.toString());
}

} // namespace transport
