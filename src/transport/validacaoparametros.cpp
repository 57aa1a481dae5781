/*
 * Decides whether a transport parameters record may be saved, and fills in or clears a few of its
 * columns on the way. The save walks a fixed table of steps; a step reads the record, sometimes
 * with a lookup in the database, and answers true or false, a false usually coming from recusa,
 * which shows the message and keeps its text. The first false ends the walk with a silent abort
 * and a stored Recusa. Column changes made by earlier steps are not undone by a later refusal, so
 * a refused record may already be altered.
 */
#include "transport/validacaoparametros.h"

#include "transport/parametrossql.h"

#include "library/databasealias.h"
#include "library/databaseroutines.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"

#include <QApplication>
#include <QPalette>

#include <utility>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

const QString kLinha = QStringLiteral("\n");
const QString kImformeCodigosDiferentes = QStringLiteral("Imforme códigos diferentes");


// The first row of one of the checks' lookups, with its one parameter.
class Consulta {
public:
    // Opens the query at once, so a constructed Consulta is ready to read. The value looked up
    // goes in as a parameter, not as text joined into the SQL.
    Consulta(const QStringList& sql, const QString& parametro, const QVariant& valor)
        : query_(kDatabaseAlias)
    {
        query_.setSql(sql);
        query_.paramByName(parametro).setValue(valor);
        query_.open();
    }
    bool encontrou() const { return !query_.isEmpty(); }
    // The field is reached through query_, so use it only while this Consulta lives. Callers test
    // encontrou first, since an empty result has no row to read.
    const db::Field& campo(const char* nome) const { return query_.fieldByName(QString::fromLatin1(nome)); }
    // A numeric column; a null counts as 0.
    double numero(const char* nome) const { return campo(nome).isNull() ? 0 : campo(nome).asFloat(); }

private:
    db::Query query_;
};

}  // namespace

// One check of the save, in its order, with the component name of the
// editor's control that edits what it checks ("" when no control does).
struct ValidacaoParametros::Passo {
    // Rows may share a number: the three tax checks of the insurance expense are all step 8, and
    // foco tells them apart.
    int numero;
    const char* foco;
    bool (ValidacaoParametros::*verifica)();
};

// The order decides which message appears when several values are wrong, because verifica stops at
// the first failure. A check without a row here does not run on a save.
const ValidacaoParametros::Passo ValidacaoParametros::kPassos[] = {
    {1, "", &ValidacaoParametros::categoriaViagem},
    {2, "", &ValidacaoParametros::categoriaTransferencia},
    {3, "edtOcorrenciaSeguro", &ValidacaoParametros::instrucoesAbatimento},
    {4, "edtOcorrencia_irrf", &ValidacaoParametros::retencoesImposto},
    {5, "edtIPICartaFreteAliquota", &ValidacaoParametros::ipiEntrada},
    {6, "edtICMSCartaFreteAliquota", &ValidacaoParametros::icmsEntradaAliquota},
    {6, "edtICMSCartaFreteReducao", &ValidacaoParametros::icmsEntradaReducao},
    {7, "edtTipoBaixaCancelamentoCartaFrete", &ValidacaoParametros::tipoBaixa},
    {8, "edtCSTICMSDespesaSeguro", &ValidacaoParametros::icmsDespesaSeguro},
    {8, "edtCSTIPIDespesaSeguro", &ValidacaoParametros::ipiDespesaSeguro},
    {8, "edtCSTPisConfinsDespesaSeguro", &ValidacaoParametros::pisCofinsDespesaSeguro},
    {9, "edtCFOPDentroDespesaSeguro", &ValidacaoParametros::cfopDentroEstado},
    {9, "edtCFOPForaDespesaSeguro", &ValidacaoParametros::cfopForaEstado},
    {10, "edtCategoriaEntradaDespesaSeguro", &ValidacaoParametros::categoriaEntrada},
    {11, "edtQtdeDiasFechamentoAutomaticoPedido", &ValidacaoParametros::fechamentoAutomatico},
    {12, "edtEmitente", &ValidacaoParametros::emitente},
    {13, "DBE_PortaPadrao", &ValidacaoParametros::portaFtp},
    {14, "edtTempResfIni", &ValidacaoParametros::faixasTemperatura},
};

// Both queries are kept by reference and must outlive this object. The locator is held by value
// and may be empty; the checks then work on the columns alone.
ValidacaoParametros::ValidacaoParametros(db::Query& registro, db::Query& integracao, LocalizaControle controle)
    : registro_(registro)
    , integracao_(integracao)
    , controle_(std::move(controle))
{
}

void ValidacaoParametros::verifica()
{
    // Forgets the previous refusal, so ultimaRecusa is empty after a run that passes and after one
    // that a step ends with some other exception.
    recusa_.reset();
    for (const Passo& passo : kPassos) {
        // A check can fail without a message, as validaDadosPISCofins does for a type it does not
        // list. Clearing here keeps an older text out of that Recusa.
        mensagem_.clear();
        if (!(this->*passo.verifica)()) {
            // Must come before the throw: the abort is constructed without any details, so the
            // step, text and control are found only through ultimaRecusa.
            recusa_ = Recusa{passo.numero, mensagem_, QString::fromLatin1(passo.foco)};
            throw ui::SilentAbort();
        }
    }
}

// --- helpers ---------------------------------------------------------------------

db::Field& ValidacaoParametros::campo(const QString& nome) const
{
    // registro_ is a reference, so even this const method hands out a writable field;
    // categoriaViagem and liberaCaixa write to the record through it.
    return registro_.fieldByName(nome);
}

double ValidacaoParametros::numero(const char* nome) const
{
    const db::Field& f = campo(QString::fromLatin1(nome));
    return f.isNull() ? 0 : f.asFloat();
}

bool ValidacaoParametros::vazio(const char* nome) const
{
    // Tests the text and not the number, so a code such as "00" counts as filled in, where a
    // comparison with 0 would take it for missing.
    return campo(QString::fromLatin1(nome)).asString().isEmpty();
}

CaixaAliquota ValidacaoParametros::caixa(const char* coluna, const char* controle) const
{
    // With no locator the box still names its column, so the rate is checked as usual and only the
    // work on the widget is dropped.
    return {QString::fromLatin1(coluna), controle_ ? controle_(QString::fromLatin1(controle)) : nullptr};
}

// Opens or locks a rate box and, with zera, sets its rate to 0. The callers here pass zera only
// when locking, so opening a box does not discard a rate already typed.
void ValidacaoParametros::liberaCaixa(const CaixaAliquota& caixa, bool liberada, bool zera)
{
    // Done before the widget is looked at, so the column gets its 0 even when the editor shows no
    // control for it.
    if (zera)
        campo(caixa.campo).setValue(0);
    // The QPointer turns null if the widget has been destroyed since the box was built, so this
    // test covers that case as well as a control that was not found.
    QWidget* edit = caixa.controle.data();
    if (!edit)
        return;
    // Open for typing in the window colour, closed in the menu colour.
    QPalette cores = edit->palette();
    cores.setColor(QPalette::Base, QApplication::palette().color(liberada ? QPalette::Base : QPalette::Window));
    edit->setPalette(cores);
    edit->setEnabled(liberada);
}

bool ValidacaoParametros::recusa(ui::MessageKind tipo, const QString& mensagem)
{
    // Kept for verifica, which copies it into the Recusa once the check has returned.
    mensagem_ = mensagem;
    ui::messageBox(mensagem, tipo, ui::Buttons::Ok);
    return false;
}

// --- the four checks shared with the insurance expense tab ---------------------

bool ValidacaoParametros::validaCFOPEntrada(const QVariant& CFOP, const QString& msg)
{
    // The text in msg is spliced in without a separator, so it brings its own leading space: "
    // (Dentro do Estado)" gives "informar um CFOP (Dentro do Estado) válido". An empty msg also
    // reads correctly.
    const Consulta cfop(cfopEntradaSql(), QStringLiteral("codigo_natureza_operacao"), CFOP);
    if (!cfop.encontrou())
        return recusa(ui::MessageKind::Error,
                      QStringLiteral("É necessário informar um CFOP") + msg + QStringLiteral(" válido! Por favor verifique!"));
    if (cfop.campo("operacao").asString() != QLatin1String("E"))
        return recusa(ui::MessageKind::Error, QStringLiteral("O CFOP") + msg +
                                                  QStringLiteral(" informado não é de Entrada! Por favor, verifique! "));
    return true;
}

// Looks up the situation, then sets the rate box to match its type. A refusal returns before
// liberaCaixa, so it leaves both the box and the rate as they were.
bool ValidacaoParametros::validaDadosICMS(const QString& CST, bool exibiMsg, const CaixaAliquota& DBEdtAliquota)
{
    const Consulta situacao(situacaoIcmsSql(), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), CST);
    if (!situacao.encontrou())
        return recusa(ui::MessageKind::Error,
                      QStringLiteral("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"));
    const double tipo = situacao.numero("CODIGO_TIPO_TRIBUTACAO");
    const db::Field& aliquota = campo(DBEdtAliquota.campo);
    if (tipo == 1 && exibiMsg && (aliquota.isNull() || aliquota.asFloat() <= 0))
        return recusa(ui::MessageKind::Error, QStringLiteral("A alíquota de ICMS deve ser maior que zero. Por favor verifique!"));
    // With exibiMsg true the box is opened whatever the type, and the rate stays. With it false,
    // type 1 opens the box, while type 2, for example, locks it and writes 0 to the column.
    const bool liberada = tipo == 1 || exibiMsg;
    liberaCaixa(DBEdtAliquota, liberada, !liberada);
    return true;
}

// Works as validaDadosICMS does, with two more conditions: the situation must be an entry one
// ("E"), and its zero-rate flag can lift the need for a rate.
bool ValidacaoParametros::validaDadosIPI(const QString& CST, bool exibiMsg, const CaixaAliquota& DBEdtAliquota)
{
    const Consulta situacao(situacaoIpiSql(), QStringLiteral("CODIGO_SITUACAO_IPI"), CST);
    if (!situacao.encontrou())
        return recusa(ui::MessageKind::Error,
                      QStringLiteral("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!"));
    if (situacao.campo("OPERACAO").asString() != QLatin1String("E"))
        return recusa(ui::MessageKind::Error, QStringLiteral("Código Situação Tributária de IPI informado não é de operações "
                                                             "de entrada. Por Favor verifique!"));
    const double tipo = situacao.numero("CODIGO_TIPO_TRIBUTACAO");
    const double aliquotaZero = situacao.numero("TRIBUTADO_ALIQUOTA_ZERO");
    const db::Field& aliquota = campo(DBEdtAliquota.campo);
    // A null flag reads as 0, so a type 1 situation without the flag needs a rate above 0 on a
    // save. With the flag at 1, a rate of 0 or null passes.
    if (tipo == 1 && aliquotaZero == 0 && exibiMsg && (aliquota.isNull() || aliquota.asFloat() <= 0))
        return recusa(ui::MessageKind::Error, QStringLiteral("A alíquota de IPI deve ser maior que zero. Por favor verifique!"));
    // With exibiMsg false, type 1 with flag 0 opens the box, while type 1 with flag 1 locks it and
    // sets the rate to 0. With exibiMsg true it is opened in both cases.
    const bool liberada = (tipo == 1 && aliquotaZero != 1) || exibiMsg;
    liberaCaixa(DBEdtAliquota, liberada, !liberada);
    return true;
}

// Treats the PIS and COFINS boxes as a pair: they open or lock together, and on a save one missing
// rate is enough to refuse both. Unlike the ICMS and IPI checks, it lets the situation alone
// decide the locking, so a save can also set these rates to 0.
bool ValidacaoParametros::validaDadosPISCofins(const QString& CST, bool exibiMsg, const CaixaAliquota& DBEdtAliquotaPIS,
                                               const CaixaAliquota& DBEdtAliquotaCofins)
{
    const Consulta situacao(situacaoPisCofinsSql(), QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), CST);
    if (!situacao.encontrou())
        return recusa(ui::MessageKind::Error,
                      QStringLiteral("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!"));
    if (situacao.campo("OPERACAO").asString() != QLatin1String("E"))
        return recusa(ui::MessageKind::Error, QStringLiteral("Código Situação Tributária de PIS/Cofins informado não é de "
                                                             "operações de entrada. Por Favor verifique!"));
    const double tipo = situacao.numero("CODIGO_TIPO_TRIBUTACAO");
    const double aliquotaZero = situacao.numero("TRIBUTADO_ALIQUOTA_ZERO");
    const auto semAliquota = [this](const CaixaAliquota& caixa) {
        const db::Field& aliquota = campo(caixa.campo);
        return aliquota.isNull() || aliquota.asFloat() <= 0;
    };
    if (tipo == 1 && aliquotaZero == 0 && exibiMsg && (semAliquota(DBEdtAliquotaPIS) || semAliquota(DBEdtAliquotaCofins)))
        return recusa(ui::MessageKind::Error,
                      QStringLiteral("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!"));
    // Tested before the types that open the boxes, so a type 1 or 3 situation with the zero-rate
    // flag is locked too.
    if (tipo == 2 || aliquotaZero == 1) {
        liberaCaixa(DBEdtAliquotaPIS, false, true);
        liberaCaixa(DBEdtAliquotaCofins, false, true);
        return true;
    }
    // The type is cut to a whole number before it is compared, and the rates are left as typed.
    if (const int inteiro = static_cast<int>(tipo); inteiro == 1 || inteiro == 3) {
        liberaCaixa(DBEdtAliquotaPIS, true, false);
        liberaCaixa(DBEdtAliquotaCofins, true, false);
        return true;
    }
    // Types other than 1, 2 and 3 end here unless the zero-rate flag is 1. That includes a null
    // type, which reads as 0. No message is shown, so in a save the Recusa carries an empty text.
    return false;
}

// --- the steps of the save ---------------------------------------------------------

bool ValidacaoParametros::categoriaViagem()
{
    // Starts null and is stored even when no code was typed, so emptying the code also empties the
    // key, and the record does not keep the key of an earlier category.
    QVariant id;
    const QVariant codigo = campo(QStringLiteral("CODIGO_CATEGORIA_VIAGEM")).value();
    if (!codigo.isNull() && !codigo.toString().isEmpty())
        RetornaValorCampo(QStringLiteral("KORVA_FRO.CATEGORIA_VIAGEM"), QStringLiteral("ID_CATEGORIA_VIAGEM"),
                          QStringLiteral("CODIGO"), id, codigo);
    campo(QStringLiteral("ID_CATEGORIA_VIAGEM")).setValue(id);
    return true;
}

bool ValidacaoParametros::categoriaTransferencia()
{
    const db::Field& categoria = campo(QStringLiteral("CATEGORIA_TRANSFERENCIA"));
    // The category is optional: a null passes without a lookup, while any other value, 0 included,
    // must be found.
    if (categoria.isNull())
        return true;
    if (Consulta(categoriaTransferenciaSql(), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), categoria.value()).encontrou())
        return true;
    return recusa(ui::MessageKind::Error, QStringLiteral("Categoria de Saída de Transferência inválida! "));
}

bool ValidacaoParametros::instrucoesAbatimento()
{
    const double seguro = numero("ID_OCORRENCIA_SEGURO");
    // The test above 0 lets two unfilled columns pass, since nulls read as 0 and would otherwise
    // count as equal. Codes 12 and 12 are refused; 0 and 0 are not.
    if (seguro == numero("ID_OCORRENCIA_PEDAGIO") && seguro > 0)
        return recusa(ui::MessageKind::Warning,
                      QStringLiteral("Existe instrução de abatimento com mesmo código.") + kLinha + kImformeCodigosDiferentes);
    return true;
}

bool ValidacaoParametros::retencoesImposto()
{
    // Compares the IRRF, INSS and SEST/SENAT codes with one another, each pair in both orders. As
    // in instrucoesAbatimento, equal codes matter only above 0, so columns left empty do not
    // clash.
    static constexpr std::pair<const char*, const char*> kPares[] = {
        {"ID_OCORRENCIA_IRRF", "ID_OCORRENCIA_INSS"},      {"ID_OCORRENCIA_SEST_SENAT", "ID_OCORRENCIA_INSS"},
        {"ID_OCORRENCIA_INSS", "ID_OCORRENCIA_IRRF"},      {"ID_OCORRENCIA_SEST_SENAT", "ID_OCORRENCIA_IRRF"},
        {"ID_OCORRENCIA_INSS", "ID_OCORRENCIA_SEST_SENAT"}, {"ID_OCORRENCIA_IRRF", "ID_OCORRENCIA_SEST_SENAT"},
    };
    for (const auto& [um, outro] : kPares)
        if (numero(um) == numero(outro) && numero(um) > 0)
            return recusa(ui::MessageKind::Warning,
                          QStringLiteral("Existe retenção de imposto com mesmo código.") + kLinha + kImformeCodigosDiferentes);
    return true;
}

bool ValidacaoParametros::ipiEntrada()
{
    // Reads the tax type from the record's own columns, with no lookup. A null rate counts as 0
    // and is refused for type 1, unless the zero-rate flag is 1.
    if (numero("CODIGO_TIPO_TRIBUTACAO_IPI") == 1 && numero("TRIBUTADO_ALIQUOTA_ZERO_IPI") != 1 &&
        numero("CTE_ALIQUOTA_IPI_CF") <= 0)
        return recusa(ui::MessageKind::Warning,
                      QStringLiteral("Atenção! A Situação Tribuária IPI informada é tributada, a alíquota informada deverá "
                                     "ser maior que 0 (Zero). Por favor verifique."));
    return true;
}

bool ValidacaoParametros::icmsEntradaAliquota()
{
    // Type 1 needs a rate above 0, and here no zero-rate flag is consulted. It runs before the
    // reduction check, so when both values are missing the message about the rate is the one
    // shown.
    if (numero("CODIGO_TIPO_TRIBUTACAO_ICMS") == 1 && numero("CTE_ALIQUOTA_ICMS_CF") <= 0)
        return recusa(ui::MessageKind::Warning,
                      QStringLiteral("Atenção! A Situação Tribuária ICMS informada é tributada, a alíquota informada deverá "
                                     "ser maior que 0 (Zero). Por favor verifique."));
    return true;
}

bool ValidacaoParametros::icmsEntradaReducao()
{
    // A reduction is demanded only when the situation is type 1 and also has a reduction type; a
    // null reduction type reads as 0 and asks for nothing.
    if (numero("CODIGO_TIPO_TRIBUTACAO_ICMS") == 1 && numero("CODIGO_TIPO_REDUCAO_ICMS") != 0 &&
        numero("CTE_REDUCAO_ICMS_CF") <= 0)
        return recusa(ui::MessageKind::Warning,
                      QStringLiteral("Atenção! A Situação Tribuária ICMS informada é tributada com Redução, a redução "
                                     "informada deverá ser maior que 0 (Zero). Por favor verifique."));
    return true;
}

bool ValidacaoParametros::tipoBaixa()
{
    // An empty code is no write-off type at all: the setting is optional. A
    // code is refused when no write-off type of kind 'N' has it, which is
    // what the message says (the description of a type that exists is never
    // an empty text: the database keeps no empty texts).
    const db::Field& codigo = campo(QStringLiteral("CTE_COD_TIPO_BAIXA_CANC_PAGAR"));
    // Only a null skips the lookup; a code of 0 is still searched for.
    if (codigo.isNull())
        return true;
    QVariant descricao;
    RetornaValorCampo(QStringLiteral("KORVA_FIN.TIPO_BAIXA"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("CODIGO_TIPO_BAIXA"), descricao, codigo.asFloat(), QStringLiteral("TIPO = 'N'"));
    if (descricao.isNull() || descricao.toString().isEmpty())
        return recusa(ui::MessageKind::Error, QStringLiteral("Atenção! Tipo de Baixa não cadastrado. Por favor verifique."));
    return true;
}

bool ValidacaoParametros::icmsDespesaSeguro()
{
    if (vazio("CTE_CST_ICMS_DS"))
        return true;
    // Passing true marks this as a save, so a type 1 situation without a rate is refused. The rate
    // comes from the column; the control name serves only to open or lock the box.
    return validaDadosICMS(campo(QStringLiteral("CTE_CST_ICMS_DS")).asString(), true,
                           caixa("CTE_ALIQUOTA_ICMS_DS", "edtAliquotaICMSDespesaSeguro"));
}

bool ValidacaoParametros::ipiDespesaSeguro()
{
    if (vazio("CTE_CST_IPI_DS"))
        return true;
    // The situation code and its rate are separate columns: the code selects the rule, and the box
    // names the column that the rule is applied to.
    return validaDadosIPI(campo(QStringLiteral("CTE_CST_IPI_DS")).asString(), true,
                          caixa("CTE_ALIQUOTA_IPI_DS", "edtAliquotaIPIDespesaSeguro"));
}

bool ValidacaoParametros::pisCofinsDespesaSeguro()
{
    if (vazio("CTE_CST_PIS_COFINS_DS"))
        return true;
    // This step can change the record: for a type 2 or zero-rate situation it writes 0 to both
    // rate columns.
    return validaDadosPISCofins(campo(QStringLiteral("CTE_CST_PIS_COFINS_DS")).asString(), true,
                                caixa("CTE_ALIQUOTA_PIS_DS", "edtAliquotaPisDespesaSeguro"),
                                caixa("CTE_ALIQUOTA_COFINS_DS", "edtAliquotaCofinsDespesaSeguro"));
}

bool ValidacaoParametros::cfopDentroEstado()
{
    if (vazio("CTE_CFOP_DENTRO_ESTADO_DS"))
        return true;
    // An empty CFOP has already passed above, so the two CFOPs are optional and checked
    // independently of each other.
    return validaCFOPEntrada(campo(QStringLiteral("CTE_CFOP_DENTRO_ESTADO_DS")).asString(),
                             QStringLiteral(" (Dentro do Estado)"));
}

bool ValidacaoParametros::cfopForaEstado()
{
    if (vazio("CTE_CFOP_FORA_ESTADO_DS"))
        return true;
    // The suffix is what lets the user tell this refusal from that of the in-state CFOP, as both
    // share the same texts.
    return validaCFOPEntrada(campo(QStringLiteral("CTE_CFOP_FORA_ESTADO_DS")).asString(), QStringLiteral(" (Fora do Estado)"));
}

bool ValidacaoParametros::categoriaEntrada()
{
    const db::Field& categoria = campo(QStringLiteral("CTE_SEQ_CATEGORIA_ENTRADA_DS"));
    if (categoria.isNull())
        return true;
    const Consulta entrada(categoriaEntradaSql(), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), categoria.value());
    if (!entrada.encontrou())
        return recusa(ui::MessageKind::Error, QStringLiteral("ATENÇÃO! A Categoria Nota Entrada Despesas Seguro (Fatura) não "
                                                             "foi localizado. Por favor verique."));
    // Finding the category is not enough: it must also have a document model. This is read only
    // after encontrou, and it has its own message because the remedy lies in the category's
    // registration and not in this record.
    if (entrada.campo("ID_MODELO_DOCUMENTO_EFD").isNull())
        return recusa(ui::MessageKind::Error,
                      QStringLiteral("É necessário cadastrar o Modelo Documento no Cadastro de Categoria Nota Entrada na aba "
                                     "EFD. Categoria Nota Entrada Despesas Seguro (Fatura)! Por favor, verifique!"));
    return true;
}

bool ValidacaoParametros::fechamentoAutomatico()
{
    // The number of days matters only while the flag is 1. A null counts as 0 and is refused, as
    // is a negative number; 1 passes.
    if (numero("UTILIZA_FECHAMENTO_AUT_PEDIDO") == 1 && numero("DIAS_FECHAMENTO_AUT_PEDIDO") <= 0)
        return recusa(ui::MessageKind::Error,
                      QStringLiteral("ATENÇÃO! O parâmetro \"Utiliza fechamento automático de pedidos\" está marcado, é "
                                     "obrigatório informar a quantidade de dias que irá fechar o pedido após a data de "
                                     "emissão.Por favor verifique."));
    return true;
}

bool ValidacaoParametros::emitente()
{
    // A null issuer reads as 0 and is taken as not filled in, so no entity is looked up.
    if (numero("CODIGO_EMITENTE") == 0)
        return true;
    QVariant idEntidade;
    RetornaValorCampo(QStringLiteral("KORVA_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_ENTIDADE"),
                      idEntidade, campo(QStringLiteral("CODIGO_EMITENTE")).value());
    // An issuer that matches no entity has no active entity either.
    if (EntidadeAtiva(idEntidade.toDouble()) == 0)
        return recusa(ui::MessageKind::Error, QStringLiteral("Atenção! Esse Emitente encontra-se inativado no Sistema. "
                                                             "Verificar o Cadastro de Entidades! "));
    return true;
}

bool ValidacaoParametros::portaFtp()
{
    // Only the row of this record's company counts: the second query may
    // still hold another company's row, which a save here must not touch.
    // A new record has no stored row yet; what was typed for it waits in a
    // row the second query inserted, which the editor carries onto the
    // record's row once it is stored.
    const bool digitadaNoNovo = integracao_.active() && integracao_.state() == db::DataSetState::Insert;
    // The null test comes before the comparison because numero turns a null company of the record
    // into 0, and a row without a company must not be matched with it.
    const bool daEmpresa = digitadaNoNovo ||
                           (integracao_.active() && !integracao_.isEmpty() &&
                            !integracao_.fieldByName(QStringLiteral("CODIGO_EMPRESA")).isNull() &&
                            integracao_.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat() == numero("CODIGO_EMPRESA"));
    // Null when the second query holds no row for this company. The code below then has nothing to
    // clear, and a record that asks for its own port is refused.
    db::Field* porta = daEmpresa ? &integracao_.fieldByName(QStringLiteral("PORTA_PADRAO_FTP_INTEGRACAO")) : nullptr;
    const double usaPortaPropria = numero("UTILIZA_PORTA_PADRAO_FTP");
    // A null flag also lands here. The port is touched only when it holds a value, so a row
    // without one is not put into edit mode for nothing.
    if (usaPortaPropria == 0) {
        if (porta && !porta->isNull()) {
            // Cleared in the second query's cache; the editor stores it with
            // the integration columns after the record.
            if (!integracao_.isEditing())
                integracao_.edit();
            porta->clear();
        }
        return true;
    }
    // A port of 0 is treated like a missing one. Flag values other than 0 and 1 pass without a
    // look at the port.
    if (usaPortaPropria == 1 && (!porta || porta->isNull() || porta->asFloat() == 0))
        return recusa(ui::MessageKind::Error, QStringLiteral("Atenção! Foi Marcado que Não Utiliza a Porta Padrão, mas não "
                                                             "foi informado a Porta de Comunicação. Por favor verifique "));
    return true;
}

bool ValidacaoParametros::faixasTemperatura()
{
    const double resfriadoIni = numero("TEMPERATURA_RESFRIADO_INI");
    const double resfriadoFim = numero("TEMPERATURA_RESFRIADO_FIM");
    const double miIni = numero("TEMPERATURA_CONGELADO_MI_INI");
    const double miFim = numero("TEMPERATURA_CONGELADO_MI_FIM");
    const double meIni = numero("TEMPERATURA_CONGELADO_ME_INI");
    const double meFim = numero("TEMPERATURA_CONGELADO_ME_FIM");
    // The first two tests ask whether the chilled range starts inside a frozen one, the last two
    // whether a frozen range lies wholly within the chilled one. Limits count as inside: chilled 0
    // to 8 with frozen -18 to 0 is refused, because 0 belongs to both, while chilled 2 to 8 passes
    // against it.
    const bool sobreposta = (meIni <= resfriadoIni && resfriadoIni <= meFim) ||
                            (miIni <= resfriadoIni && resfriadoIni <= miFim) ||
                            (meIni >= resfriadoIni && meFim <= resfriadoFim) ||
                            (miIni >= resfriadoIni && miFim <= resfriadoFim);
    if (sobreposta)
        return recusa(ui::MessageKind::Error, QStringLiteral("Atenção! A temperatura resfriado não pode estar nas faixas do "
                                                             "congelado. Por favor verifique na Aba Controle Frio "));
    return true;
}

}  // namespace transport
