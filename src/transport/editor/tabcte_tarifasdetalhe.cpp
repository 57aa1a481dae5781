/*
 * Edits one fee row: the bank, through a lookup field, and the quantity and value of withdrawals
 * and transfers. Its controls are bound to the data source of the frame that lists the fees, so
 * what is typed goes into that frame's current row and no copy is kept here. The frame creates one
 * form and uses it for new and existing rows, and FormShow adapts it to the query's state each
 * time. The bank can be chosen only for a new row.
 */
#include "transport/editor/tabcte_tarifasdetalhe.h"

#include "transport/editor/campopesquisa.h"
#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/tabcte_tarifas.h"

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/speedbutton.h"

#include <QFormLayout>
#include <QValidator>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Typed letters become capitals as they are typed.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // Changes the text in place and accepts whatever it gets, so it alters case but rejects
    // nothing: "ab1" becomes "AB1". The length normally stays the same, so the cursor position is
    // left alone.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Holds the part of the definition that does not depend on the form; the constructor adds the
// dialog's SELECT, which needs the company.
CampoPesquisa::Definicao definicaoBanco(db::DataSource* fonte, db::Query* tarifas)
{
    CampoPesquisa::Definicao d;
    d.edicao = "EDTBanco";
    d.botao = "btnPesqBanco";
    d.descricao = "lblDescInstCobranca";
    d.fonte = fonte;
    d.colunaCodigo = QStringLiteral("CODIGO_BANCO");
    d.colunaDescricao = QStringLiteral("NOME");
    d.pesquisa.botao = BotaoPesquisa::Foco;
    // Both numbers count the columns of the SELECT built in the constructor, starting at one: 2 is
    // Codigo_Banco, after Nome. Reordering that SELECT means changing them too.
    d.pesquisa.resultField = 2;
    d.pesquisa.defaultField = 2;
    d.verificacao.guarda = tarifas;
    d.verificacao.codigo = OrigemCodigo::Coluna;
    d.verificacao.tabela = QStringLiteral("KORVA_FIN.BANCO");
    d.verificacao.campo = QStringLiteral("NOME");
    d.verificacao.chave = QStringLiteral("CODIGO_BANCO");
    // A bank that does not exist is kept as typed, with no name and no message.
    d.verificacao.naoEncontrado.foco = false;
    return d;
}

}  // namespace

TF_ParametrosTransportadoraDetalheTarifas::TF_ParametrosTransportadoraDetalheTarifas(QuadroTarifasSaque& quadro,
                                                                                     TF_ParametroTransportadoraDetalhe& editor)
    : TF_DetailGrid5(&editor)
    , banco(nullptr)
    , quadro_(quadro)
    , editor_(editor)
{
    setObjectName(QStringLiteral("F_ParametrosTransportadoraDetalheTarifas"));
    setWindowTitle(QStringLiteral("Tarifas Saque e Transferência"));
    resize(554, 210);
    db::DataSource* fonte = quadro.DS_TarifaSaque.get();

    CampoPesquisa::Definicao d = definicaoBanco(fonte, quadro.Q_TarifaSaque.get());
    // Being a function, it reads the company when it is called, not when the form is built, so the
    // form can stay in use after the record changes.
    d.pesquisa.montaSql = [this] {
        // The company is a number of the record, quoted as the text it is compared with.
        const QString empresa = QString::number(static_cast<qint64>(editor_.empresa()));
        // Offers only banks that have no fee yet for this company, which keeps the list to one row
        // per bank. The company goes through an integer so that 12.0 is written as '12' and equals
        // the column cast to text.
        return QStringLiteral("select Nome \"Nome\", Codigo_Banco \"Código\"\n"
                              "  from KORVA_FIN.Banco\n"
                              " where codigo_banco not in (select T.CODIGO_BANCO\n"
                              "                              from KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA T\n"
                              "                             where cast(T.CODIGO_EMPRESA as varchar(10)) = '%1')")
            .arg(empresa);
    };
    banco = new CampoPesquisa(std::move(d), clientArea());

    auto* campos = new QFormLayout(clientArea());
    campos->addRow(QStringLiteral("Banco"), banco->criaLinha());
    // Each entry points to the member that will hold its edit, so the loop below creates, binds
    // and stores the four alike. The order of the table is the order of the rows.
    const struct {
        ui::TDBEdit** edicao;
        const char* nome;
        const char* titulo;
        const char* coluna;
    } valores[] = {
        {&DBEdit1, "DBEdit1", "Quantidade Saque", "QUANTIDADE_SAQUE"},
        {&DBEdit2, "DBEdit2", "Valor Saque", "VALOR_SAQUE"},
        {&DBEdit3, "DBEdit3", "Quantidade Transferência", "QUANTIDADE_TRANSFERENCIA"},
        {&DBEdit4, "DBEdit4", "Valor Transferência", "VALOR_TRANSFERENCIA"},
    };
    for (const auto& v : valores) {
        *v.edicao = new ui::TDBEdit(QString::fromLatin1(v.nome), clientArea());
        (*v.edicao)->setDataSource(fonte);
        (*v.edicao)->setDataField(QString::fromLatin1(v.coluna));
        campos->addRow(QString::fromUtf8(v.titulo), *v.edicao);
    }
    // The casts give the list a single element type, which the loop needs. Each edit gets a
    // validator of its own and, as its parent, deletes it.
    for (QLineEdit* edicao : {static_cast<QLineEdit*>(banco->edicao), static_cast<QLineEdit*>(DBEdit1),
                              static_cast<QLineEdit*>(DBEdit2), static_cast<QLineEdit*>(DBEdit3),
                              static_cast<QLineEdit*>(DBEdit4)})
        edicao->setValidator(new Maiusculas(edicao));
    FirstTabField = banco->edicao;
}

TF_ParametrosTransportadoraDetalheTarifas::~TF_ParametrosTransportadoraDetalheTarifas() = default;

// The base class runs first, so the focus set here is the one that stays. For an existing row the
// bank is locked and the focus goes to the first quantity, since a disabled edit cannot take it.
// Both controls are set on every showing, because the previous use of the form may have left them
// locked.
void TF_ParametrosTransportadoraDetalheTarifas::FormShow(QObject* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    const bool alterando = quadro_.Q_TarifaSaque->state() == db::DataSetState::Edit;
    banco->botao->setEnabled(!alterando);
    banco->edicao->setEnabled(!alterando);
    if (alterando)
        DBEdit1->setFocus(Qt::OtherFocusReason);
}

}  // namespace transport
