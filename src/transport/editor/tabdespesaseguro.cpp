#include "transport/editor/tabdespesaseguro.h"

#include "transport/editor/campopesquisa.h"
#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/tabdespesaseguro_campos.h"
#include "transport/editor/travas.h"
#include "transport/parametrostransportadora.h"

#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbnumedit.h"
#include "platform/ui/dbspinedit.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// A lookup field under its caption, in a form of caption and row.
CampoPesquisa* linhaPesquisa(QGridLayout* grade, const char* titulo, CampoPesquisa::Definicao definicao, QWidget* pai)
{
    auto* campo = new CampoPesquisa(std::move(definicao), pai);
    // A long description is cut, not widening the editor.
    campo->descricao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    campo->edicao->setMaximumWidth(90);
    // The row is read before anything is added, since adding the caption raises rowCount and the
    // field would land one row below it. An empty QGridLayout already counts one row, so the first
    // field goes to row 1 and row 0 stays empty.
    const int linha = grade->rowCount();
    grade->addWidget(new QLabel(QString::fromUtf8(titulo), pai), linha, 0);
    grade->addLayout(campo->criaLinha(), linha, 1);
    return campo;
}

// A rate of the record under its caption, followed by "%".
ui::TDBNumEdit* linhaAliquota(QGridLayout* grade, const char* titulo, const char* nome, db::DataSource* fonte,
                              const char* coluna, QWidget* pai)
{
    auto* aliquota = new ui::TDBNumEdit(QString::fromLatin1(nome), pai);
    aliquota->setDataSource(fonte);
    aliquota->setDataField(QString::fromLatin1(coluna));
    aliquota->setDecimals(2);
    aliquota->setMaximumWidth(80);
    auto* linha = new QHBoxLayout;
    linha->addWidget(aliquota);
    linha->addWidget(new QLabel(QStringLiteral("%"), pai));
    // The stretch takes the spare width, so the "%" stays beside the edit.
    linha->addStretch(1);
    const int posicao = grade->rowCount();
    grade->addWidget(new QLabel(QString::fromUtf8(titulo), pai), posicao, 0);
    grade->addLayout(linha, posicao, 1);
    return aliquota;
}

// Puts a titled box in one cell of the outer grid and returns the grid inside it. The inner grid
// belongs to the box, and its second column, where the fields go, takes the spare width.
QGridLayout* quadro(const char* titulo, QWidget* pai, QGridLayout* quadros, int linha, int coluna)
{
    auto* caixa = new QGroupBox(QString::fromUtf8(titulo), pai);
    auto* grade = new QGridLayout(caixa);
    grade->setColumnStretch(1, 1);
    quadros->addWidget(caixa, linha, coluna);
    return grade;
}

}  // namespace

AbaDespesaSeguro::AbaDespesaSeguro(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tabDespesaSeguro", "Despesa Seguro (Fatura)")
{
    for (auto& substituto : substitutos_)
        substituto = std::make_unique<QWidget>();
}

AbaDespesaSeguro::~AbaDespesaSeguro() = default;

void AbaDespesaSeguro::constroiConteudo()
{
    namespace campos = camposdespesaseguro;
    TF_ParametroTransportadoraDetalhe& e = editor();
    db::DataSource* registro = e.lista().DS_MainTable.get();
    // The cast is unchecked: the tab must already have a QVBoxLayout when this runs.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());

    auto* topo = new QGridLayout;
    edtCategoriaEntradaDespesaSeguro = linhaPesquisa(topo, "Categoria Entrada", campos::categoriaEntrada(e), this);
    edtTipoMovimentacaoNFDespesaSeguro = linhaPesquisa(topo, "Tipo Movimentação NF", campos::tipoMovimentacao(e), this);
    edtAlmoxarifadorDespesaSeguro = linhaPesquisa(topo, "Almoxarifado", campos::almoxarifado(e), this);
    edtMaterialDespesaSeguro = linhaPesquisa(topo, "Material", campos::material(e), this);
    edtContaContabilDespesaSeguro = linhaPesquisa(topo, "Conta Contábil", campos::contaContabil(e), this);
    edtQtdeDiasVencimentoTituloPagarDespesaSeguro =
        new ui::TDBSpinEdit(QStringLiteral("edtQtdeDiasVencimentoTituloPagarDespesaSeguro"), this);
    edtQtdeDiasVencimentoTituloPagarDespesaSeguro->setRange(0, 999);
    edtQtdeDiasVencimentoTituloPagarDespesaSeguro->setDataSource(registro);
    edtQtdeDiasVencimentoTituloPagarDespesaSeguro->setDataField(QStringLiteral("CTE_QTDE_DIAS_VECTO_TIT_PAG_DS"));
    auto* vencimento = new QHBoxLayout;
    vencimento->addWidget(edtQtdeDiasVencimentoTituloPagarDespesaSeguro);
    vencimento->addWidget(new QLabel(QStringLiteral("Dias"), this));
    vencimento->addStretch(1);
    const int linhaVencimento = topo->rowCount();
    topo->addWidget(new QLabel(QStringLiteral("Vencimento Título Pagar"), this), linhaVencimento, 0);
    topo->addLayout(vencimento, linhaVencimento, 1);
    topo->setColumnStretch(1, 1);
    layout->addLayout(topo);

    // The checks that lock the rate edits belong to the tab, which holds them.
    const auto comVerificacao = [](CampoPesquisa::Definicao d, std::function<void(CampoPesquisa&)> verificacao) {
        // The definition comes by value, takes the tab's check as its own and goes on to the
        // field. These definitions name no lookup table, as the check finds the description
        // itself.
        d.verificacao.propria = std::move(verificacao);
        return d;
    };
    auto* quadros = new QGridLayout;
    QGridLayout* pis = quadro("PIS/COFINS", this, quadros, 0, 0);
    edtCSTPisConfinsDespesaSeguro = linhaPesquisa(pis, "CST", comVerificacao(campos::cstPisCofins(e), verificaSituacao(&AbaDespesaSeguro::situacaoPisCofins)), this);
    edtAliquotaPisDespesaSeguro =
        linhaAliquota(pis, "Alíquota PIS", "edtAliquotaPisDespesaSeguro", registro, "CTE_ALIQUOTA_PIS_DS", this);
    edtAliquotaCofinsDespesaSeguro =
        linhaAliquota(pis, "Alíquota COFINS", "edtAliquotaCofinsDespesaSeguro", registro, "CTE_ALIQUOTA_COFINS_DS", this);
    QGridLayout* icms = quadro("ICMS", this, quadros, 0, 1);
    edtCSTICMSDespesaSeguro = linhaPesquisa(icms, "CST", comVerificacao(campos::cstIcms(e), verificaSituacao(&AbaDespesaSeguro::situacaoIcms)), this);
    edtAliquotaICMSDespesaSeguro =
        linhaAliquota(icms, "Alíquota", "edtAliquotaICMSDespesaSeguro", registro, "CTE_ALIQUOTA_ICMS_DS", this);
    edtAliquotaReducaoICMSDespesaSeguro = linhaAliquota(icms, "Alíquota Redução", "edtAliquotaReducaoICMSDespesaSeguro",
                                                        registro, "CTE_ALIQUOTA_REDUCAO_ICMS_DS", this);
    edtAliquotaSTICMSDespesaSeguro =
        linhaAliquota(icms, "Alíquota ST", "edtAliquotaSTICMSDespesaSeguro", registro, "CTE_ALIQUOTA_ICMS_ST_DS", this);
    edtAliquotaReducaoSTICMSDespesaSeguro = linhaAliquota(
        icms, "Alíquota Reducao ST", "edtAliquotaReducaoSTICMSDespesaSeguro", registro, "CTE_ALIQ_REDUCAO_ICMS_ST_DS", this);
    QGridLayout* ipi = quadro("IPI", this, quadros, 1, 0);
    edtCSTIPIDespesaSeguro = linhaPesquisa(ipi, "CST", comVerificacao(campos::cstIpi(e), verificaSituacao(&AbaDespesaSeguro::situacaoIpi)), this);
    edtAliquotaIPIDespesaSeguro =
        linhaAliquota(ipi, "Alíquota", "edtAliquotaIPIDespesaSeguro", registro, "CTE_ALIQUOTA_IPI_DS", this);
    QGridLayout* cfop = quadro("CFOP", this, quadros, 1, 1);
    // Both CFOP fields share one check. The flag picks the description column and decides whether
    // an empty code aborts.
    edtCFOPDentroDespesaSeguro = linhaPesquisa(cfop, "Dentro do Estado", comVerificacao(campos::cfopDentroEstado(e), [this](CampoPesquisa& c) { verificaCfop(c, false); }), this);
    edtCFOPForaDespesaSeguro = linhaPesquisa(cfop, "Fora do Estado", comVerificacao(campos::cfopForaEstado(e), [this](CampoPesquisa& c) { verificaCfop(c, true); }), this);
    layout->addLayout(quadros);
    layout->addStretch(1);

    // The locks the checks of a showing set before the edits existed.
    const std::pair<Aliquota, ui::TDBNumEdit*> aliquotas[] = {{Pis, edtAliquotaPisDespesaSeguro},
                                                              {Cofins, edtAliquotaCofinsDespesaSeguro},
                                                              {Icms, edtAliquotaICMSDespesaSeguro},
                                                              {Ipi, edtAliquotaIPIDespesaSeguro}};
    // Each pair names its own index, so the order of this table is free, unlike that of the arrays
    // in caixa.
    for (const auto& [aliquota, edicao] : aliquotas) {
        const QWidget& substituto = *substitutos_[aliquota];
        edicao->setEnabled(substituto.isEnabled());
        if (substituto.testAttribute(Qt::WA_SetPalette))
            edicao->setPalette(substituto.palette());
    }
    // While no ICMS code has been accepted the optional is empty, and the three edits stay as they
    // were made. A stored false opens them and a stored true closes them.
    if (icmsIntegral_)
        travaReducoesIcms(*icmsIntegral_);

}

// Both ways end in the same three situation methods, so locks and descriptions come out alike for
// a built and an unbuilt tab. The order is ICMS, IPI, PIS/COFINS, and the first refusal throws,
// leaving the later codes unchecked.
void AbaDespesaSeguro::verificaRegistro()
{
    if (construida()) {
        edtCSTICMSDespesaSeguro->verifica();
        edtCSTIPIDespesaSeguro->verifica();
        edtCSTPisConfinsDespesaSeguro->verifica();
        return;
    }
    // The same checks on the stored codes, without making the tab's controls
    // unless one is refused.
    db::Query& registro = *editor().lista().MainTable;
    // The checks below write descriptions, and for ICMS also zero rates, into the record, so they
    // run only while it is being edited or inserted.
    if (registro.state() != db::DataSetState::Edit && registro.state() != db::DataSetState::Insert)
        return;
    // Member pointers let one loop serve the three situations: the code column to read, the
    // description column to clear, the check to run and the field that gets the focus on refusal.
    const struct {
        const char* codigo;
        const char* descricao;
        bool (AbaDespesaSeguro::*situacao)(const QString&);
        CampoPesquisa* AbaDespesaSeguro::*campo;
    } situacoes[] = {
        {"CTE_CST_ICMS_DS", "DESCR_CST_ICMS_DS", &AbaDespesaSeguro::situacaoIcms, &AbaDespesaSeguro::edtCSTICMSDespesaSeguro},
        {"CTE_CST_IPI_DS", "DESCR_CST_IPI_DS", &AbaDespesaSeguro::situacaoIpi, &AbaDespesaSeguro::edtCSTIPIDespesaSeguro},
        {"CTE_CST_PIS_COFINS_DS", "DESCR_CST_PIS_COFINS_DS", &AbaDespesaSeguro::situacaoPisCofins,
         &AbaDespesaSeguro::edtCSTPisConfinsDespesaSeguro},
    };
    for (const auto& s : situacoes) {
        const QString codigo = registro.fieldByName(QString::fromLatin1(s.codigo)).asString();
        // An empty code is not a refusal. Its description goes, while the rate locks stay as they
        // are.
        if (codigo.isEmpty()) {
            registro.fieldByName(QString::fromLatin1(s.descricao)).clear();
            continue;
        }
        if (!(this->*s.situacao)(codigo)) {
            constroi();
            recusaSituacao(*(this->*s.campo));
        }
    }
}

// Works on the record alone, so it does the same whether or not the tab is built. The stored
// warehouse is looked up under the editor's company, and a null name counts as not found.
void AbaDespesaSeguro::empresaAlterada()
{
    db::Query& registro = *editor().lista().MainTable;
    db::Field& codigo = registro.fieldByName(QStringLiteral("CTE_CODIGO_ALMOXARIFADO_DS"));
    if (codigo.isNull())
        return;
    QVariant nome;
    // The company goes into the condition through a 64-bit integer, so 12.0 gives "CODIGO_EMPRESA
    // = 12", with no decimal point or exponent.
    RetornaValorCampo(QStringLiteral("KORVA_MAT.V_ALMOXARIFADO"), QStringLiteral("NOME"),
                      QStringLiteral("CODIGO_ALMOXARIFADO"), nome, codigo.value(),
                      QStringLiteral("CODIGO_EMPRESA = ") + QString::number(static_cast<qint64>(editor().empresa())));
    if (!nome.isNull())
        return;
    // Code and description go together, and before the message, so the record no longer holds the
    // rejected warehouse while the box is open.
    codigo.clear();
    registro.fieldByName(QStringLiteral("DESCR_ALMOXARIFADO_DS")).clear();
    ui::messageBox(QStringLiteral("Almoxarifado inativo ou não cadastrado, por favor verifique"), ui::MessageKind::Warning,
                   ui::Buttons::Ok);
}

// --- checks of the tax situations and CFOPs ------------------------------------------------

CaixaAliquota AbaDespesaSeguro::caixa(Aliquota aliquota) const
{
    static constexpr const char* kColunas[] = {"CTE_ALIQUOTA_PIS_DS", "CTE_ALIQUOTA_COFINS_DS", "CTE_ALIQUOTA_ICMS_DS",
                                               "CTE_ALIQUOTA_IPI_DS"};
    const ui::TDBNumEdit* const edicoes[] = {edtAliquotaPisDespesaSeguro, edtAliquotaCofinsDespesaSeguro,
                                             edtAliquotaICMSDespesaSeguro, edtAliquotaIPIDespesaSeguro};
    // The cast only undoes the const of the local array; the members point to non-const edits.
    QWidget* controle = const_cast<ui::TDBNumEdit*>(edicoes[aliquota]);
    return {QString::fromLatin1(kColunas[aliquota]), controle ? controle : substitutos_[aliquota].get()};
}

// The result is written even when it is null, so the description of an earlier code is not left
// beside a new one.
void AbaDespesaSeguro::preencheDescricao(const char* colunaDescricao, const QString& tabela, const QString& coluna,
                                         const QString& chave, const QString& codigo, const QString& condicao)
{
    QVariant descricao;
    RetornaValorCampo(tabela, coluna, chave, descricao, codigo, condicao);
    editor().lista().MainTable->fieldByName(QString::fromLatin1(colunaDescricao)).setValue(descricao);
}

// The page is shown first, since a control on a hidden page cannot take the focus. The throw is
// what stops the caller; a plain return would let it go on with the refused code.
void AbaDespesaSeguro::recusaSituacao(CampoPesquisa& campo)
{
    TF_ParametroTransportadoraDetalhe::mostraPagina(editor().pgcParametros, this);
    campo.voltaFoco();
    throw ui::SilentAbort();
}

// Turns a situation method into the check of a field. An empty code passes with its description
// cleared, without calling the method.
std::function<void(CampoPesquisa&)> AbaDespesaSeguro::verificaSituacao(bool (AbaDespesaSeguro::*situacao)(const QString&))
{
    return [this, situacao](CampoPesquisa& campo) {
        if (campo.codigoVazio()) {
            campo.limpaDescricao();
            return;
        }
        if (!(this->*situacao)(campo.textoCodigo()))
            recusaSituacao(campo);
    };
}

// One code governs two rates, so both boxes go to the validation. A refused code returns before
// the description is touched.
bool AbaDespesaSeguro::situacaoPisCofins(const QString& cst)
{
    if (!editor().lista().validaDadosPISCofins(cst, false, caixa(Pis), caixa(Cofins)))
        return false;
    // The condition matches the filter of the field's search list, so a code picked there finds
    // its description here.
    preencheDescricao("DESCR_CST_PIS_COFINS_DS", QStringLiteral("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"),
                      QStringLiteral("Descricao"), QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), cst,
                      QStringLiteral("OPERACAO = 'E'"));
    return true;
}

// The "000" rule comes last, so a refused code changes neither the three dependent rates nor
// icmsIntegral_.
bool AbaDespesaSeguro::situacaoIcms(const QString& cst)
{
    if (!editor().lista().validaDadosICMS(cst, false, caixa(Icms)))
        return false;
    preencheDescricao("DESCR_CST_ICMS_DS", QStringLiteral("Korva_fis.Situacao_tributaria"), QStringLiteral("descricao"),
                      QStringLiteral("codigo_situacao_tributaria"), cst);
    regraIcms000(cst);
    return true;
}

bool AbaDespesaSeguro::situacaoIpi(const QString& cst)
{
    if (!editor().lista().validaDadosIPI(cst, false, caixa(Ipi)))
        return false;
    preencheDescricao("DESCR_CST_IPI_DS", QStringLiteral("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI"),
                      QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_SITUACAO_IPI"), cst);
    return true;
}

// CFOPs lock no rates and are not part of verificaRegistro, so a refusal here only returns the
// focus and aborts, without bringing the tab forward.
void AbaDespesaSeguro::verificaCfop(CampoPesquisa& campo, bool foraEstado)
{
    if (campo.codigoVazio()) {
        campo.limpaDescricao();
        // An empty CFOP outside the state stops the action under way.
        if (foraEstado)
            throw ui::SilentAbort();
        return;
    }
    if (!editor().lista().validaCFOPEntrada(campo.textoCodigo(), {})) {
        campo.voltaFoco();
        throw ui::SilentAbort();
    }
    preencheDescricao(foraEstado ? "DESCR_CFOP_FORA_ESTADO_DS" : "DESCR_CFOP_DENTRO_ESTADO_DS",
                      QStringLiteral("KORVA_MAT.NATUREZA_OPERACAO"), QStringLiteral("NOME"),
                      QStringLiteral("CODIGO_NATUREZA_OPERACAO"), campo.textoCodigo(), QStringLiteral("OPERACAO = 'E'"));
}

void AbaDespesaSeguro::regraIcms000(const QString& cst)
{
    // Compared as text: "000" closes the rates, while "00" or "0" counts as another code and opens
    // them.
    const bool integral = cst == QLatin1String("000");
    if (integral) {
        db::Query& registro = *editor().lista().MainTable;
        // The zeros go to the record and not to the edits, so they also hold for an unbuilt tab. A
        // later change from "000" to another code opens the edits but leaves the zeros there.
        for (const char* coluna : {"CTE_ALIQUOTA_REDUCAO_ICMS_DS", "CTE_ALIQUOTA_ICMS_ST_DS", "CTE_ALIQ_REDUCAO_ICMS_ST_DS"})
            registro.fieldByName(QString::fromLatin1(coluna)).setValue(0);
    }
    // Kept for constroiConteudo, which otherwise could not tell that rates closed before the build
    // must start closed.
    icmsIntegral_ = integral;
    // The three edits are made in the same build, so testing one covers them all.
    if (edtAliquotaReducaoICMSDespesaSeguro)
        travaReducoesIcms(integral);
}

// All three edits must exist, as none is tested for null here; both callers see to that.
void AbaDespesaSeguro::travaReducoesIcms(bool travadas)
{
    for (ui::TDBNumEdit* edicao :
         {edtAliquotaReducaoICMSDespesaSeguro, edtAliquotaSTICMSDespesaSeguro, edtAliquotaReducaoSTICMSDespesaSeguro}) {
        travaControle(edicao, travadas);
        // Out of the tab order while closed.
        edicao->setFocusPolicy(travadas ? Qt::NoFocus : Qt::StrongFocus);
    }
}

}  // namespace transport
