/*
 * Describes the tab's search fields as data: each field function returns a Definicao naming its
 * controls, its columns, the search SQL and the check that a typed code must pass. The private
 * builders conta, componente and instrucao start from base and fill what a family of fields
 * shares; the public functions add what differs, so their settings must come after the builder
 * call. The issuer alone brings its own check routine. Conditions that depend on the company are
 * lambdas, evaluated when asked for; the rest is fixed at creation. Definitions hold pointers or
 * references into the editor and its list and must not outlive them.
 */
#include "transport/editor/tabcte_campos.h"

#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/parametrostransportadora.h"

#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/valueconversion.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"

namespace transport::camposcte {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Tables and join for a carrier that issues CT-e. The aliases E and TR are part of the contract,
// since the columns passed along with these texts use them; the search in emitente() repeats the
// same join and must change with it.
const QString kEmitenteTabelas = QStringLiteral("KORVA_VEN.V_ENTIDADE E, KORVA_VEN.TRANSPORTADORA TR");
const QString kEmitenteCondicao = QStringLiteral("E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1");

// Keeps only accounts that have no child accounts. The alias CC must be the account table in
// whatever query receives it.
const QString kSemFilhas = QStringLiteral("KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0");
// Built from kSemFilhas, so it must stay below it: constants of one source file are initialised in
// the order they are written. An account passes if it has no children, is listed among the client
// accounts and is active.
const QString kContaCliente =
    kSemFilhas + QStringLiteral("\n   AND EXISTS (SELECT C.CODIGO_CONTA_CONTABIL FROM KORVA_FIS.CONTA_CONTABIL_CLIENTE C "
                                "WHERE C.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)\n   AND CC.ATIVA = 1");

// Fills what all definitions have in common; the search and the check keep their defaults until
// the caller sets them.
Definicao base(db::DataSource* fonte, const char* edicao, const char* botao, const char* descricao, const char* codigo,
               const char* colunaDescricao)
{
    Definicao d;
    d.edicao = edicao;
    d.botao = botao;
    d.descricao = descricao;
    d.fonte = fonte;
    d.colunaCodigo = QString::fromLatin1(codigo);
    d.colunaDescricao = QString::fromLatin1(colunaDescricao);
    return d;
}

QString selectContas(const QString& condicao)
{
    // The condition is pasted in as plain text and must refer to the account table as CC. Callers
    // pass fixed text, plus at most a company number written as digits. The account number is
    // selected rather than the internal key, matching the CONTA that conta() checks by.
    return QStringLiteral("SELECT CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\", CC.DESCRICAO \"Descrição\"\n"
                          "  FROM KORVA_FIS.CONTA_CONTABIL CC\n WHERE ") +
           condicao + QStringLiteral("\n ORDER BY DESCRICAO");
}

// An account typed by its number, checked while the record is edited; its
// key goes into `companheira`.
Definicao conta(TF_ParametroTransportadoraDetalhe& editor, const char* edicao, const char* botao, const char* descricao,
                const char* codigo, const char* colunaDescricao, const char* companheira, const QString& mensagem)
{
    Definicao d = base(editor.lista().DS_MainTable.get(), edicao, botao, descricao, codigo, colunaDescricao);
    d.pesquisa.aplica = AplicacaoPesquisa::Texto;
    auto& v = d.verificacao;
    v.guarda = editor.lista().MainTable.get();
    v.limpaSeVazio = true;
    v.tabela = QStringLiteral("KORVA_FIS.CONTA_CONTABIL CC");
    v.campo = QStringLiteral("DESCRICAO");
    // The user types the account number, while the record also needs the account's internal key.
    // The lookup therefore goes by CONTA, converted to a number, and brings back
    // CODIGO_CONTA_CONTABIL for the companion column.
    v.chave = QStringLiteral("CONTA");
    v.chaveComo = ChaveBusca::NumeroDoTexto;
    v.campoCompanheiro = QStringLiteral("CODIGO_CONTA_CONTABIL");
    v.colunaCompanheira = QString::fromLatin1(companheira);
    v.naoEncontrado.mensagem = mensagem;
    v.naoEncontrado.aborta = true;
    return d;
}

// The issuer's check: the name among the carriers that issue CT-e, then the
// stored entity, unless that entity is inactive.
void verificaEmitente(CampoPesquisa& campo)
{
    const QVariant codigo = campo.coluna(QStringLiteral("CODIGO_EMITENTE")).value();
    // An empty code is accepted: the name is cleared and no lookup runs.
    if (campo.codigoVazio()) {
        campo.limpaDescricao();
        return;
    }
    QVariant nome;
    RetornaValorCampo(kEmitenteTabelas, QStringLiteral("E.NOME"), QStringLiteral("E.CODIGO_ENTIDADE"), nome, codigo,
                      kEmitenteCondicao);
    // A code that exists but belongs to no carrier issuing CT-e also ends here, because the lookup
    // carries the join condition. What happens next follows the naoEncontrado settings made in
    // emitente().
    if (nome.isNull()) {
        campo.naoEncontrado();
        return;
    }
    campo.escreve(QStringLiteral("RAZAO_EMITENTE"), nome);
    // Code 0 skips the activity check but still goes on to the id lookup below.
    if (db::variantToFloat(codigo) != 0) {
        QVariant idEntidade;
        // EntidadeAtiva wants the internal id, not the typed code, so the id is read first; here
        // the plain entity table is enough.
        RetornaValorCampo(QStringLiteral("KORVA_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                          QStringLiteral("CODIGO_ENTIDADE"), idEntidade, codigo);
        if (EntidadeAtiva(db::variantToFloat(idEntidade)) == 0) {
            // The name shows; the stored issuer stays the one before.
            campo.voltaFoco();
            ui::messageBox(QStringLiteral("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o "
                                          "Cadastro de Entidades! "),
                           ui::MessageKind::Error, ui::Buttons::Ok);
            // Throwing instead of returning also stops the operation that asked for the check, and
            // it happens before the issuer's id is written below. The user has already seen the
            // message.
            throw ui::SilentAbort();
        }
    }
    QVariant id;
    RetornaValorCampo(kEmitenteTabelas, QStringLiteral("E.ID_ENTIDADE"), QStringLiteral("E.CODIGO_ENTIDADE"), id, codigo,
                      kEmitenteCondicao);
    // The id is written only when found, so a null result never overwrites the stored one.
    if (!id.isNull())
        campo.escreve(QStringLiteral("EMITENTE_ID_ENTIDADE"), db::variantToFloat(id));
}

// Builds a freight component field. Unlike the other families it is bound to MainTable2, the
// integration record, and its search and check cover the same unfiltered table, so whatever the
// list offers the check accepts.
Definicao componente(TF_ParametroTransportadoraDetalhe& editor, const char* edicao, const char* botao,
                     const char* descricao, const char* codigo, const char* colunaDescricao, const char* nome)
{
    db::Query* integracao = editor.lista().MainTable2.get();
    Definicao d = base(editor.lista().DS_MainTable2.get(), edicao, botao, descricao, codigo, colunaDescricao);
    d.pesquisa.sql = QStringLiteral("SELECT /*PRG# 9111*/ C.ID_CTE_COMPONENTE_TRANSPORTE \"Código\", C.DESCRICAO "
                                    "\"Descrição\"\n  FROM KORVA_FIS.CTE_COMPONENTE_TRANSPORTE C\n ORDER BY C.DESCRICAO ASC");
    auto& v = d.verificacao;
    // The check writes into MainTable2, which must be in edit or insert for that. A query already
    // in either state is left as it is, so a row being inserted stays an insert.
    v.antes = [integracao](CampoPesquisa&) {
        if (integracao->state() != db::DataSetState::Edit && integracao->state() != db::DataSetState::Insert)
            integracao->edit();
    };
    v.codigo = OrigemCodigo::Coluna;
    v.limpaSeVazio = true;
    v.tabela = QStringLiteral("KORVA_FIS.CTE_COMPONENTE_TRANSPORTE C");
    v.campo = QStringLiteral("C.DESCRICAO");
    v.chave = QStringLiteral("C.ID_CTE_COMPONENTE_TRANSPORTE");
    // The name completes the message: with "GRIS" it reads "Componente GRIS não localizado".
    v.naoEncontrado.mensagem = QStringLiteral("ATENÇÃO! Componente %1 não localizado, por favor verifique!").arg(QString::fromLatin1(nome));
    // The refused code is cleared before the message appears, then the operation is aborted.
    v.naoEncontrado.limpaAntes = true;
    v.naoEncontrado.aborta = true;
    return d;
}

// An instruction checked by the column's value, the button plain and the
// chosen code written into the column.
Definicao instrucao(TF_ParametroTransportadoraDetalhe& editor, const char* edicao, const char* botao,
                    const char* descricao, const char* codigo, const char* colunaDescricao, const QString& sql,
                    const QString& tabela, const QString& chave, const QString& condicao, const QString& mensagem)
{
    Definicao d = base(editor.lista().DS_MainTable.get(), edicao, botao, descricao, codigo, colunaDescricao);
    // A default for the family; tipoBaixaCancelamento replaces it after this function returns.
    d.pesquisa.botao = BotaoPesquisa::Simples;
    d.pesquisa.sql = sql;
    auto& v = d.verificacao;
    v.tabela = tabela;
    v.campo = QStringLiteral("DESCRICAO");
    v.chave = chave;
    // The check has its own condition, separate from the filter inside the search SQL, so a change
    // to which instructions are valid usually touches both. An empty condition leaves the key
    // alone to decide.
    v.condicao = condicao;
    v.naoEncontrado.mensagem = mensagem;
    // A code the check refused is never saved: the save stops with it.
    v.naoEncontrado.aborta = true;
    return d;
}

const QString kInstrucaoCobranca = QStringLiteral("KORVA_FIN.INSTRUCAO_COBRANCA");
const QString kCodigoInstrucao = QStringLiteral("CODIGO_INSTRUCAO_COBRANCA");
const QString kOcorrenciaPagar = QStringLiteral("KORVA_FIN.OCORRENCIA_PAGAR");
const QString kIdOcorrencia = QStringLiteral("ID_OCORRENCIA_PAGAR");
const QString kInstrucaoInvalida = QStringLiteral("Instrução inválida ou não cadastrada.");

// Shared by the insurance and toll fields: occurrences that update the title and have modification
// field 'A', highest id first.
QString selectOcorrenciasSeguroPedagio()
{
    return QStringLiteral("select id_ocorrencia_pagar \"Código\", descricao \"Descrição\"\n"
                          "  from korva_fin.ocorrencia_pagar\n where atualiza_titulo = 1\n"
                          "   and campo_modificacao = 'A'\n order by id_ocorrencia_pagar desc");
}

}  // namespace

// Limits accounts to those a company may use: its own, and those of a company that has it
// registered as a branch. For company 7 the first part becomes CC.CODIGO_EMPRESA = 7, and the
// second finds the companies whose FILIAL rows name 7 as the branch. For company 0, a new record
// with none chosen, DECODE compares each column with itself, so the company no longer restricts
// the accounts.
QString condicaoEmpresaConta(double empresa)
{
    // The company is a number of the record, written as digits.
    const QString e = QString::number(static_cast<qint64>(empresa));
    // A single arg call fills all four %1 markers. The outer parentheses hold the OR together,
    // because callers append further AND terms.
    return QStringLiteral("( (CC.CODIGO_EMPRESA = DECODE(%1, 0, CODIGO_EMPRESA, %1) ) OR ( CC.CODIGO_EMPRESA IN ( "
                          "SELECT CODIGO_EMPRESA FROM KORVA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = DECODE(%1, 0, "
                          "CODIGO_EMPRESA_FILIAL, %1) ) ) )")
        .arg(e);
}

Definicao emitente(TF_ParametroTransportadoraDetalhe& editor)
{
    Definicao d = base(editor.lista().DS_MainTable.get(), "edtEmitente", "btnEmitente", "txtEmitente",
                       "CODIGO_EMITENTE", "RAZAO_EMITENTE");
    // Applies the same join and filter as kEmitenteCondicao, so an issuer picked from the list is
    // also found by verificaEmitente.
    d.pesquisa.sql = QStringLiteral("SELECT /*PRG# 4512*/ E.CODIGO_ENTIDADE \"Código\", E.NOME \"Razão Social\", "
                                    "E.CPF_CNPJ \"CNPJ\", E.FANTASIA \"Nome Fantasia\"\n"
                                    "  FROM KORVA_VEN.V_ENTIDADE E, KORVA_VEN.TRANSPORTADORA TR\n"
                                    " WHERE E.ID_ENTIDADE = TR.ID_ENTIDADE\n"
                                    "   AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1\n ORDER BY E.NOME ASC");
    d.pesquisa.refoca = true;
    auto& v = d.verificacao;
    v.codigo = OrigemCodigo::Coluna;
    v.colunaCompanheira = QStringLiteral("EMITENTE_ID_ENTIDADE");
    v.naoEncontrado.mensagem = QStringLiteral("ATENÇÃO! Emitente não localizado, por favor verifique!");
    v.naoEncontrado.limpaAntes = true;
    v.naoEncontrado.aborta = true;
    // With its own routine the field needs no table, field or key here; the naoEncontrado settings
    // above still serve it, through campo.naoEncontrado().
    v.propria = verificaEmitente;
    return d;
}

Definicao componenteGris(TF_ParametroTransportadoraDetalhe& editor)
{
    return componente(editor, "edtComponenteGRIS", "btnComponenteFrete", "txtComponenteGRIS", "ID_CTE_COMPONENTE_GRIS",
                      "DESCRICAO_COMPONENTE_GRIS", "GRIS");
}

Definicao componenteIcms(TF_ParametroTransportadoraDetalhe& editor)
{
    return componente(editor, "edtComponenteICMS", "btnComponenteICMS", "txtComponenteICMS", "ID_CTE_COMPONENTE_ICMS",
                      "DESCRICAO_COMPONENTE_ICMS", "ICMS");
}

Definicao componentePedagio(TF_ParametroTransportadoraDetalhe& editor)
{
    return componente(editor, "edtComponentePedagio", "btnComponentePedagio", "txtComponentePedagio",
                      "ID_CTE_COMPONENTE_PEDAGIO", "DESCRICAO_COMPONENTE_PEDAGIO", "Pedagio");
}

Definicao contaContabilCliente(TF_ParametroTransportadoraDetalhe& editor)
{
    Definicao d = conta(editor, "edtContaContabilCliente", "btnContaContabilCliente", "txtContaContabilCliente",
                        "CONTA_CONTABIL_CLIENTE", "DESC_CONTA_CONTABIL_CLIENTE", "CODIGO_CONTA_CONTABIL_CLIENTE",
                        QStringLiteral("Conta Contábil inválido ou não cadastrada, por favor verifique se a Conta Contábil "
                                       "está cadastrada nos Parâmetros Módulo Contábil, aba Contas de Entidades, grupo "
                                       "Clientes."));
    // List and check share one condition, so a typed number is held to the same rules as a picked
    // one. It does not depend on the company and can be fixed here.
    d.pesquisa.sql = selectContas(kContaCliente);
    d.verificacao.condicao = kContaCliente;
    return d;
}

Definicao instrucaoFatura(TF_ParametroTransportadoraDetalhe& editor)
{
    // The list is narrower than the check: it also asks for complement type 'D' and for
    // instructions that update the title, while a typed code only needs CAMPO_MODIFICACAO = 'D'.
    return instrucao(editor, "edtInstCobranca", "btnInstCobranca", "lblDescInstCobranca", "CODIGO_INSTRUCAO_COBRANCA",
                     "DESC_INSTRUCAO_COBRANCA",
                     QStringLiteral("select codigo_instrucao_cobranca \"Código\", descricao \"Descrição\"\n"
                                    "  from korva_fin.instrucao_cobranca\n where tipo_complemento = 'D'\n"
                                    "   and campo_modificacao = 'D'\n   and atualiza_titulo = 1\n"
                                    " order by codigo_instrucao_cobranca desc"),
                     kInstrucaoCobranca, kCodigoInstrucao, QStringLiteral("CAMPO_MODIFICACAO = 'D'"),
                     QStringLiteral("Instrução de Cobrança inválida ou não cadastrada."));
}

Definicao instrucaoSeguro(TF_ParametroTransportadoraDetalhe& editor)
{
    // No condition is passed, so a typed id only has to exist in OCORRENCIA_PAGAR; the filters of
    // the list apply to the search alone.
    return instrucao(editor, "edtOcorrenciaSeguro", "btnOcorrenciaSeguro", "lblOcorrenciaSeguro", "ID_OCORRENCIA_SEGURO",
                     "DESC_OCORRENCIA_SEGURO", selectOcorrenciasSeguroPedagio(), kOcorrenciaPagar, kIdOcorrencia, {},
                     kInstrucaoInvalida);
}

Definicao instrucaoPedagio(TF_ParametroTransportadoraDetalhe& editor)
{
    return instrucao(editor, "edtOcorrenciaPedagio", "btnOcorrenciaPedagio", "lblOcorrenciaPedagio",
                     "ID_OCORRENCIA_PEDAGIO", "DESC_OCORRENCIA_PEDAGIO", selectOcorrenciasSeguroPedagio(),
                     kOcorrenciaPagar, kIdOcorrencia, {}, kInstrucaoInvalida);
}

Definicao instrucaoDescontoSubcontratado(TF_ParametroTransportadoraDetalhe& editor)
{
    Definicao d = instrucao(editor, "edtInstrucaoDescSub", "btnInstrucaoDescSub", "lblInstrucaoDescSub",
                            "CTE_ID_OCORRENCIA_DESCONTO_SUB", "DESC_INSTRUCAO_SUBCONTRATADO",
                            QStringLiteral("select id_ocorrencia_pagar \"Código\", descricao \"Descrição\"\n"
                                           "  from korva_fin.ocorrencia_pagar\n where operacao = 'D'\n order by descricao"),
                            kOcorrenciaPagar, kIdOcorrencia, QStringLiteral("OPERACAO = 'D'"), kInstrucaoInvalida);
    // The instrucao builder leaves this at its default. Set here, emptying the code also empties
    // what was shown for it.
    d.verificacao.limpaSeVazio = true;
    return d;
}

Definicao instrucaoAbatimento(TF_ParametroTransportadoraDetalhe& editor)
{
    // Reads the same table as instrucaoFatura but requires 'A' where that one requires 'D', so a
    // code valid in one field is refused in the other.
    return instrucao(editor, "edtInstrucaoAbatimento", "btnInstrucaoAbatimento", "lblIntrucaoAbatimento",
                     "CTE_INSTRUCAO_QUEBRAABATIMENTO", "DESC_INSTRUCAO_ABATIMENTO",
                     QStringLiteral("select codigo_instrucao_cobranca \"Código\", descricao \"Descrição\"\n"
                                    "  from korva_fin.instrucao_cobranca\n where campo_modificacao = 'A'\n"
                                    " order by codigo_instrucao_cobranca desc"),
                     kInstrucaoCobranca, kCodigoInstrucao, QStringLiteral("CAMPO_MODIFICACAO = 'A'"),
                     QStringLiteral("Instrução de Abatimento inválida ou não cadastrada."));
}

Definicao tipoBaixaCancelamento(TF_ParametroTransportadoraDetalhe& editor)
{
    Definicao d = instrucao(editor, "edtTipoBaixaCancelamentoCartaFrete", "btnTipoBaixaCancelamentoCartaFrete",
                            "txtTipoBaixaCancelamentoCartaFrete", "CTE_COD_TIPO_BAIXA_CANC_PAGAR",
                            "DESCRICAO_BAIXA_CANCELAMENTO",
                            QStringLiteral("select codigo_tipo_baixa \"Código\", descricao \"Descrição\"\n"
                                           "  from korva_fin.tipo_baixa\n where tipo = 'N'\n order by descricao asc"),
                            QStringLiteral("KORVA_FIN.TIPO_BAIXA"), QStringLiteral("CODIGO_TIPO_BAIXA"),
                            QStringLiteral("TIPO = 'N'"),
                            QStringLiteral("Tipo de Baixa inválida ou não cadastrada."));
    // Overrides the plain button chosen by instrucao, so it has to stay after that call.
    d.pesquisa.botao = BotaoPesquisa::Guardado;
    d.verificacao.limpaSeVazio = true;
    return d;
}

Definicao contaDevolucao(TF_ParametroTransportadoraDetalhe& editor)
{
    // The column names mislead: conta_devolucao_motorista holds the number the user types, and
    // CONTA_DEVOLUCAO_FAT_MOTORISTA receives the internal key. AbaCTe::empresaAlterada relies on
    // this when it looks the latter up by CODIGO_CONTA_CONTABIL.
    Definicao d = conta(editor, "edtContaDevolucao", "btnContaContabil", "txtContaContabilDevolucao",
                        "conta_devolucao_motorista", "DESCR_CONTA_CONTABIL_DEV", "CONTA_DEVOLUCAO_FAT_MOTORISTA",
                        QStringLiteral("Conta Contábil inválido ou não cadastrada, por favor verifique"));
    // Built on demand because the company of a new record can still change in the header; text
    // fixed at creation would keep the old company.
    d.pesquisa.montaSql = [&editor] {
        // Accounts listed in CLAUSULA_IN under key 1 are left out. NUMERO must not be null in
        // those rows, since NOT IN against a null matches nothing and the list would come up
        // empty.
        return selectContas(kSemFilhas +
                            QStringLiteral("\n   AND CC.CONTA NOT IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)"
                                           "\n   AND ") +
                            condicaoEmpresaConta(editor.empresa()) + QStringLiteral("\n   AND CC.ATIVA = 1"));
    };
    d.verificacao.montaCondicao = [&editor] {
        // These are the terms AbaCTe::empresaAlterada uses to re-check the stored key after a
        // company change. Keep the two alike, or an account accepted here could be cleared there.
        return condicaoEmpresaConta(editor.empresa()) + QStringLiteral(" AND CC.ATIVA = 1");
    };
    return d;
}

}  // namespace transport::camposcte
