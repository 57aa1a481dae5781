/*
 * Builds the form that edits one row of expense accounts: an account field with search button and
 * description, and a lookup for the expense type. Both controls work on the row behind `contas`,
 * while `tipos` only feeds the lookup list. The search and the exit check apply the same three
 * conditions, so an account offered by the search is also accepted when typed. The account's key
 * and description are written by the check, which asks `empresa_` for the company whenever it
 * runs.
 */
#include "transport/editor/tabfechamentoviagemcontadespesa.h"

#include "transport/editor/campopesquisa.h"

#include "library/databasealias.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/dblookupcombobox.h"

#include <QFormLayout>

#include <utility>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

// Both markers occur twice and the two-argument `arg` fills them in one pass. `empresa` goes in as
// it stands, so it may be digits or a bind name: with `codigo_empresa` and `7` the text starts
// `(codigo_empresa = 7 or codigo_empresa in (select`, and edtContaExit passes `:codigo_empresa`
// instead. The outer parentheses keep the `or` from swallowing the `and` conditions that callers
// put around it.
QString condicaoEmpresaOuMatriz(const QString& coluna, const QString& empresa)
{
    return QStringLiteral("(%1 = %2 or %1 in (select e.codigo_empresa from korva_fis.filial e"
                          " where e.codigo_empresa_filial = %2))")
        .arg(coluna, empresa);
}

TF_ParametrosTransportadoraDetalheContaDespesa::TF_ParametrosTransportadoraDetalheContaDespesa(
    db::DataSource& contas, db::DataSource& tipos, std::function<double()> empresa, QWidget* parent)
    : TF_DetailGrid5(parent)
    , empresa_(std::move(empresa))
{
    setObjectName(QStringLiteral("F_ParametrosTransportadoraDetalheContaDespesa"));
    setWindowTitle(QStringLiteral("Parametros Transportadora Detalhes Conta de Despesa"));
    resize(520, 130);

    CampoPesquisa::Definicao d;
    d.edicao = "edtConta";
    d.botao = "btnConta";
    d.descricao = "txtContaDesc";
    d.fonte = &contas;
    d.colunaCodigo = QStringLiteral("CONTA");
    d.colunaDescricao = QStringLiteral("DESCRICAO");
    d.pesquisa.botao = BotaoPesquisa::Foco;
    d.pesquisa.defaultField = 3;
    d.pesquisa.montaSql = [this] {
        // The company arrives as a double; the cast gives plain digits. Formatted as a double,
        // 1234567 would become `1.23457e+06` in the SQL.
        const QString empresaTexto = QString::number(static_cast<qint64>(empresa_()));
        return QStringLiteral("select Conta \"Conta\", Classificacao \"Classificação\", Descricao \"Descrição\"\n"
                              "  from korva_fis.conta_contabil\n"
                              " where Ativa = 1\n"
                              "   and %1\n"
                              "   and korva_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0\n"
                              " order by Classificacao")
            .arg(condicaoEmpresaOuMatriz(QStringLiteral("codigo_empresa"), empresaTexto));
    };
    d.verificacao.guarda = contas.dataSet();
    d.verificacao.propria = [this](CampoPesquisa& campo) { edtContaExit(campo); };
    conta_ = new CampoPesquisa(std::move(d), clientArea());
    edtConta = conta_->edicao;
    btnConta = conta_->botao;
    txtContaDesc = conta_->descricao;

    // The row's TIPO_DESPESA is matched with the same column of `tipos`, and the user sees
    // DESC_TIPO_DESPESA.
    cmbTipoDespesas = new ui::TDBLookupComboBox(QStringLiteral("cmbTipoDespesas"), clientArea());
    cmbTipoDespesas->setDataSource(&contas);
    cmbTipoDespesas->setDataField(QStringLiteral("TIPO_DESPESA"));
    cmbTipoDespesas->setListSource(&tipos);
    cmbTipoDespesas->setKeyField(QStringLiteral("TIPO_DESPESA"));
    cmbTipoDespesas->setListField(QStringLiteral("DESC_TIPO_DESPESA"));

    auto* layout = new QFormLayout(clientArea());
    layout->addRow(QStringLiteral("Conta Despesa"), conta_->criaLinha());
    layout->addRow(QStringLiteral("Tipo Despesa"), cmbTipoDespesas);
    FirstTabField = edtConta;
}

// This body runs before the base class destroys the child widgets, so the combo box still exists
// and can let go of `tipos`, which the form only borrows.
TF_ParametrosTransportadoraDetalheContaDespesa::~TF_ParametrosTransportadoraDetalheContaDespesa()
{
    cmbTipoDespesas->setListSource(nullptr);
}

void TF_ParametrosTransportadoraDetalheContaDespesa::FormShow(QObject* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    conta_->verifica();
}

void TF_ParametrosTransportadoraDetalheContaDespesa::edtContaExit(CampoPesquisa& campo)
{
    // Only an active analytic account of the company or its head office;
    // one not found leaves the row without an account, which its save refuses.
    db::Query consulta(kDatabaseAlias);
    // These conditions mirror those of the search in the constructor; a change to one belongs in
    // the other too.
    consulta.setSql({QStringLiteral("select codigo_conta_contabil, descricao"),
                     QStringLiteral("  from korva_fis.conta_contabil"),
                     QStringLiteral(" where conta = :conta"),
                     QStringLiteral("   and ativa = 1"),
                     QStringLiteral("   and ") + condicaoEmpresaOuMatriz(QStringLiteral("codigo_empresa"),
                                                                         QStringLiteral(":codigo_empresa")),
                     QStringLiteral("   and korva_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0")});
    const db::Field& conta = campo.coluna(QStringLiteral("CONTA"));
    // A null account is bound as null. `conta = null` is never true in SQL, so no row comes back
    // and both columns below are cleared.
    if (conta.isNull())
        consulta.paramByName(QStringLiteral("conta")).clear();
    else
        consulta.paramByName(QStringLiteral("conta")).setAsFloat(conta.asFloat());
    consulta.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(empresa_());
    consulta.open();
    // Both columns are written in either case, so the key or description of a previously chosen
    // account cannot stay beside a new number.
    const bool achou = !consulta.isEmpty();
    campo.escreve(QStringLiteral("CODIGO_CONTA_CONTABIL"),
                  achou ? consulta.fieldByName(QStringLiteral("codigo_conta_contabil")).value() : QVariant());
    campo.escreve(QStringLiteral("DESCRICAO"), achou ? consulta.fieldByName(QStringLiteral("descricao")).value() : QVariant());
}

}  // namespace transport
