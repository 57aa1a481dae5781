/*
 * Edits one row of the list behind the data source it is given: a company and a category, each
 * with a code, a lookup button and a description. The lookups offer only acceptable codes, and the
 * fields' own checks apply the same conditions to a typed code. verificaGravacao repeats these
 * checks before the row is posted and is the last barrier: its first failure ends in recusa, which
 * throws. The company conditions depend on the current row, so they are composed anew each time.
 */
#include "transport/editor/tabviagemctefrotacategoria.h"

#include "transport/editor/campopesquisa.h"

#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
const QString kCategoria = QStringLiteral("ID_CATEGORIA_CTE");
const QString kRazaoSocial = QStringLiteral("RAZAO_SOCIAL_EMPRESA");
const QString kDescricaoCategoria = QStringLiteral("DESCRICAO_CATEGORIA");
// The category lookup in the constructor spells out the same two conditions in its own SQL; change
// them together, or the list would offer codes that the check refuses.
const QString kCondicaoCategoria = QStringLiteral("GERAR_CONTA_CORRENTE_ENTIDADE = 0 AND GERAR_CONTAS_RECEBER = 1 ");
const QString kEmpresaNaoLocalizada = QStringLiteral("ATENÇÃO! Empresa não localizada. Por favor verifique.");
const QString kCategoriaNaoLocalizada =
    QStringLiteral("ATENÇÃO! Categoria de Transporte não localizada. Por favor verifique.");

// A number of the row written into a statement's text.
QString numero(const db::Field& campo)
{
    // Going through an integer gives plain digits, with no exponent or decimals, for the
    // statement's text.
    return QString::number(static_cast<qint64>(campo.asFloat()));
}

bool vazioOuZero(const db::Field& campo)
{
    // A code of 0 counts as not filled in, just like null or empty text.
    return campo.isNull() || campo.asString().isEmpty() || campo.asFloat() == 0;
}

// Holds what the two fields have in common; the constructor adds each one's lookup, table,
// condition and message.
CampoPesquisa::Definicao campo(const char* edicao, const char* botao, const char* descricao, db::DataSource& fonte,
                               const QString& codigo, const QString& colunaDescricao)
{
    CampoPesquisa::Definicao d;
    d.edicao = edicao;
    d.botao = botao;
    d.descricao = descricao;
    // Only the address is kept, so the data source has to outlive the form.
    d.fonte = &fonte;
    d.colunaCodigo = codigo;
    d.colunaDescricao = colunaDescricao;
    d.pesquisa.refoca = true;
    d.verificacao.guarda = fonte.dataSet();
    d.verificacao.limpaSeVazio = true;
    d.verificacao.naoEncontrado.foco = false;
    return d;
}

}  // namespace

TF_ParametrosTransportadoraDetalheCategoriaFrota::TF_ParametrosTransportadoraDetalheCategoriaFrota(db::DataSource& fonte,
                                                                                                   QWidget* parent)
    : TF_DetailGrid5(parent)
    , fonte_(fonte)
{
    setObjectName(QStringLiteral("F_ParametrosTransportadoraDetalheCategoriaFrota"));
    setWindowTitle(QStringLiteral("Parâmetros Transporte Detalhe Categoria Frota"));
    resize(520, 130);

    CampoPesquisa::Definicao e = campo("edtEmpresa", "btnEmpresa", "txtEmpresa", fonte, kCodigoEmpresa, kRazaoSocial);
    // Composed on demand, because it contains the current row's numbers. With parameters company 1
    // and row 7, it leaves out company 1 itself and the companies that another row of company 1
    // already uses. Row 7 is exempt, so its own company is still offered while it is being edited.
    e.pesquisa.montaSql = [this] {
        const db::Query& q = linha();
        return QStringLiteral("select e.codigo_empresa \"Código\", e.razao_social \"Razão Social\"\n"
                              "  from korva_fis.empresa e\n"
                              " where not exists (select p.id_parametros_pedido_frotas\n"
                              "                     from korva_ven.parametros_pedido_frotas p\n"
                              "                    where p.codigo_empresa = e.codigo_empresa\n"
                              "                      and p.codigo_empresa_parametros = %1\n"
                              "                      and p.id_parametros_pedido_frotas <> %2)\n"
                              "   and e.codigo_empresa <> %1\n"
                              " order by e.codigo_empresa")
            .arg(numero(q.fieldByName(QStringLiteral("CODIGO_EMPRESA_PARAMETROS"))),
                 numero(q.fieldByName(QStringLiteral("ID_PARAMETROS_PEDIDO_FROTAS"))));
    };
    // The alias E belongs to the table text, because condicaoEmpresa refers to E.CODIGO_EMPRESA
    // from inside its subquery.
    e.verificacao.tabela = QStringLiteral("KORVA_FIS.EMPRESA E");
    e.verificacao.campo = QStringLiteral("E.RAZAO_SOCIAL");
    e.verificacao.chave = QStringLiteral("E.CODIGO_EMPRESA");
    // A function here, where the category has a fixed text: the condition changes with the row.
    e.verificacao.montaCondicao = [this] { return condicaoEmpresa(); };
    e.verificacao.naoEncontrado.mensagem = kEmpresaNaoLocalizada;
    empresa_ = new CampoPesquisa(std::move(e), clientArea());

    CampoPesquisa::Definicao c = campo("edtCategoriaTransporte", "btnCategoriaTransporte", "txtCategoriaTransporte",
                                       fonte, kCategoria, kDescricaoCategoria);
    c.pesquisa.sql = QStringLiteral("select C.ID_CATEGORIA_CTE \"Código\", C.DESCRICAO \"Descrição\"\n"
                                    "  from KORVA_FIS.CATEGORIA_CTE C\n"
                                    " where C.GERAR_CONTA_CORRENTE_ENTIDADE = 0\n"
                                    "   and C.GERAR_CONTAS_RECEBER = 1\n"
                                    " order by C.ID_CATEGORIA_CTE");
    c.verificacao.tabela = QStringLiteral("KORVA_FIS.CATEGORIA_CTE");
    c.verificacao.campo = QStringLiteral("DESCRICAO");
    c.verificacao.chave = QStringLiteral("ID_CATEGORIA_CTE");
    c.verificacao.condicao = kCondicaoCategoria;
    c.verificacao.naoEncontrado.mensagem = kCategoriaNaoLocalizada;
    categoria_ = new CampoPesquisa(std::move(c), clientArea());

    // The form's own pointers are shortcuts to the controls that the two lookup fields created.
    edtEmpresa = empresa_->edicao;
    btnEmpresa = empresa_->botao;
    txtEmpresa = empresa_->descricao;
    edtCategoriaTransporte = categoria_->edicao;
    btnCategoriaTransporte = categoria_->botao;
    txtCategoriaTransporte = categoria_->descricao;

    auto* layout = new QFormLayout(clientArea());
    layout->addRow(QStringLiteral("Empresa"), empresa_->criaLinha());
    layout->addRow(QStringLiteral("Categoria Transporte"), categoria_->criaLinha());
    FirstTabField = edtEmpresa;
}

TF_ParametrosTransportadoraDetalheCategoriaFrota::~TF_ParametrosTransportadoraDetalheCategoriaFrota() = default;

db::Query& TF_ParametrosTransportadoraDetalheCategoriaFrota::linha() const
{
    // Requires the data source to have a dataset; the row meant is the one that dataset currently
    // stands on.
    return *fonte_.dataSet();
}

QString TF_ParametrosTransportadoraDetalheCategoriaFrota::condicaoEmpresa() const
{
    // The same rule as the company lookup, in the form of a condition on one code. A new row
    // already has its key from the insert event; as it is not stored yet, the "<>" then exempts
    // nothing.
    const db::Query& q = linha();
    const QString parametros = numero(q.fieldByName(QStringLiteral("CODIGO_EMPRESA_PARAMETROS")));
    return QStringLiteral("NOT EXISTS (SELECT P.ID_PARAMETROS_PEDIDO_FROTAS FROM KORVA_VEN.PARAMETROS_PEDIDO_FROTAS P"
                          " WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND P.CODIGO_EMPRESA_PARAMETROS = %1"
                          " AND P.ID_PARAMETROS_PEDIDO_FROTAS <> %2) AND E.CODIGO_EMPRESA <> %1")
        .arg(parametros, numero(q.fieldByName(QStringLiteral("ID_PARAMETROS_PEDIDO_FROTAS"))));
}

void TF_ParametrosTransportadoraDetalheCategoriaFrota::recusa(const QString& mensagem, QWidget* campo, bool mostra)
{
    // Focus goes to the field before the message opens. A disabled or hidden field is passed over,
    // and the refusal still stands.
    if (campo->isEnabled() && campo->isVisible())
        campo->setFocus(Qt::OtherFocusReason);
    // Without mostra only the message is left out; the exception below is thrown in both cases, so
    // this method does not return to its caller.
    if (mostra)
        ui::messageBox(mensagem, ui::MessageKind::Warning, ui::Buttons::Ok);
    throw ui::SilentAbort();
}

void TF_ParametrosTransportadoraDetalheCategoriaFrota::verificaGravacao()
{
    db::Query& q = linha();
    // The focused edit's exit check, run by the save, has already told the
    // user that its code was not found.
    const QWidget* foco = QApplication::focusWidget();
    // The checks run company first, then category, and stop at the first failure, so the user
    // deals with one field at a time.
    if (vazioOuZero(q.fieldByName(kCodigoEmpresa)))
        recusa(QStringLiteral("ATENÇÃO! É obrigatório informar o código da empresa. Por favor verifique."), edtEmpresa);
    QVariant achado;
    // The condition goes into the search, so an existing company that is already used by another
    // row, or that is the parameters company itself, comes back as null and is reported as not
    // found.
    RetornaValorCampo(QStringLiteral("KORVA_FIS.EMPRESA E"), QStringLiteral("E.RAZAO_SOCIAL"),
                      QStringLiteral("E.CODIGO_EMPRESA"), achado, q.fieldByName(kCodigoEmpresa).value(), condicaoEmpresa());
    if (achado.isNull()) {
        // Otherwise the name of a previously valid company would stay beside the refused code.
        q.fieldByName(kRazaoSocial).clear();
        // foco was read before anything here could move the focus, so it still tells which field
        // the user was in.
        recusa(kEmpresaNaoLocalizada, edtEmpresa, foco != edtEmpresa);
    }
    if (vazioOuZero(q.fieldByName(kCategoria)))
        recusa(QStringLiteral("ATENÇÃO! É obrigatório informar a categoria de transporte. Por favor verifique."),
               edtCategoriaTransporte);
    // Emptied so that the company name found above cannot pass for a category description.
    achado.clear();
    // A category that exists but does not meet kCondicaoCategoria also gives null and is refused
    // like an unknown code.
    RetornaValorCampo(QStringLiteral("KORVA_FIS.CATEGORIA_CTE"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("ID_CATEGORIA_CTE"), achado, q.fieldByName(kCategoria).value(), kCondicaoCategoria);
    if (achado.isNull()) {
        q.fieldByName(kDescricaoCategoria).clear();
        recusa(kCategoriaNaoLocalizada, edtCategoriaTransporte, foco != edtCategoriaTransporte);
    }
}

}  // namespace transport
