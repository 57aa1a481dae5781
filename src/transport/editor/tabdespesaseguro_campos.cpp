/*
 * Describes each lookup field of the insurance expense tab: its widgets, its record columns, its
 * search SQL and how a typed code is checked. Every definition starts from base; plain codes then
 * pass through porNumero, the entry category brings its own check, and the tax situations and
 * CFOPs are left without one for the tab to add. The warehouse builds its SQL when asked, because
 * it depends on the company chosen at that moment. The definitions point into the editor and its
 * list form, which must outlive the fields made from them.
 */
#include "transport/editor/tabdespesaseguro_campos.h"

#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/parametrostransportadora.h"

#include "library/databasealias.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/valueconversion.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"

namespace transport::camposdespesaseguro {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// The search and guard every field of the tab shares.
Definicao base(TF_ParametroTransportadoraDetalhe& editor, const char* edicao, const char* botao, const char* descricao,
               const char* codigo, const char* colunaDescricao, const QString& sql)
{
    // The three widget names, the two record columns and the SQL are what differ between fields.
    // The rest is set here, so a change to it reaches the whole tab.
    Definicao d;
    d.edicao = edicao;
    d.botao = botao;
    d.descricao = descricao;
    d.fonte = editor.lista().DS_MainTable.get();
    d.colunaCodigo = QString::fromLatin1(codigo);
    d.colunaDescricao = QString::fromLatin1(colunaDescricao);
    d.pesquisa.sql = sql;
    d.pesquisa.aplica = AplicacaoPesquisa::Texto;
    // The guard is the main query itself, so its state decides whether a check runs. It is a plain
    // pointer, and the list form keeps ownership.
    d.verificacao.guarda = editor.lista().MainTable.get();
    d.verificacao.limpaSeVazio = true;
    return d;
}

// A code looked up as a number: not found is told, the focus stays, the check aborts.
Definicao porNumero(Definicao d, const char* tabela, const char* campo, const char* chave, const char* mensagem)
{
    // Adds the lookup to a definition made by base: the table, the column that gives the
    // description and the column the code is compared with.
    auto& v = d.verificacao;
    v.tabela = QString::fromLatin1(tabela);
    v.campo = QString::fromLatin1(campo);
    v.chave = QString::fromLatin1(chave);
    // As a number, "007" and "7" find the same row.
    v.chaveComo = ChaveBusca::NumeroDoTexto;
    // The messages carry accents and need UTF-8, while the table and column names above are plain
    // ASCII.
    v.naoEncontrado.mensagem = QString::fromUtf8(mensagem);
    v.naoEncontrado.limpa = false;
    v.naoEncontrado.aborta = true;
    return d;
}

// The company chosen in the editor's header, as digits for the SQL text.
QString empresaDoCabecalho(TF_ParametroTransportadoraDetalhe& editor)
{
    // The key in the header combo wins; the editor's own company is used only when nothing is
    // chosen there.
    const QVariant chave = editor.DBLookupComboBox1->keyValue();
    const double empresa = chave.isNull() ? editor.empresa() : db::variantToFloat(chave);
    // The integer step keeps the SQL text plain: 1000000.0 gives "1000000", where QString::number
    // on the double would give "1e+06".
    return QString::number(static_cast<qint64>(empresa));
}

// DEVOLUCAO = 0 repeats the filter of the search list, so a category hidden there is also not
// found when its code is typed.
const QStringList& categoriaSql()
{
    static const QStringList sql{
        QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_ENTRADA, "),
        QStringLiteral("       DESCRICAO, "),
        QStringLiteral("       OBRIGATORIO_TITULO_PAGAR"),
        QStringLiteral("  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA "),
        QStringLiteral(" WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA"),
        QStringLiteral("   AND DEVOLUCAO = 0"),
    };
    return sql;
}

// This field needs a check of its own because two columns decide it: the description to show and
// the flag OBRIGATORIO_TITULO_PAGAR, which can refuse a category that does exist.
void verificaCategoria(CampoPesquisa& campo)
{
    if (campo.codigoVazio()) {
        campo.limpaDescricao();
        return;
    }
    db::Query categoria(kDatabaseAlias);
    categoria.setSql(categoriaSql());
    categoria.paramByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).setAsString(campo.textoCodigo());
    categoria.open();
    if (categoria.isEmpty()) {
        // The refusal follows the naoEncontrado settings made in categoriaEntrada. The return
        // keeps the code below from reading an empty result, however that call ends.
        campo.naoEncontrado();
        return;
    }
    // Only the value 1 passes. The tab describes an invoice with a payable title, so a category
    // that does not require one is turned away.
    if (categoria.fieldByName(QStringLiteral("OBRIGATORIO_TITULO_PAGAR")).asFloat() != 1) {
        // The focus goes back before the message, so the user is in the code again once the box
        // closes.
        campo.voltaFoco();
        ui::messageBox(QStringLiteral("Operação não permitida! A Categoria Entrada informar não está marcado como "
                                      "\"Obrigatório Título Pagar\". Por favor verifique."),
                       ui::MessageKind::Error, ui::Buttons::Ok);
        throw ui::SilentAbort();
    }
    // The column name comes from the field's definition, so it is spelled only in
    // categoriaEntrada.
    campo.escreve(campo.definicao().colunaDescricao, categoria.fieldByName(QStringLiteral("DESCRICAO")).value());
}

}  // namespace

// No lookup table is given, since verificaCategoria runs its own query. The message and flags
// below are still needed, as that check calls naoEncontrado on the field.
Definicao categoriaEntrada(TF_ParametroTransportadoraDetalhe& editor)
{
    Definicao d = base(editor, "edtCategoriaEntradaDespesaSeguro", "btnCategoriaEntradaDespesaSeguro",
                       "txtCategoriaNotaDespesaSeguro", "CTE_SEQ_CATEGORIA_ENTRADA_DS", "DESCR_CATEGORIA_NE_DS",
                       QStringLiteral("SELECT CNE.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", CNE.DESCRICAO \"Descrição\"\n"
                                      "  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA CNE\n WHERE CNE.DEVOLUCAO = 0\n"
                                      " ORDER BY CNE.DESCRICAO"));
    auto& n = d.verificacao.naoEncontrado;
    n.mensagem = QStringLiteral("Categoria de Nota de Entrada inválida ou não cadastrada, por favor verifique");
    n.limpa = false;
    n.aborta = true;
    d.verificacao.propria = verificaCategoria;
    return d;
}

// Search and check read the same table without a filter, so every code that can be picked can also
// be typed. The material and the ledger account work the same way.
Definicao tipoMovimentacao(TF_ParametroTransportadoraDetalhe& editor)
{
    return porNumero(base(editor, "edtTipoMovimentacaoNFDespesaSeguro", "btnTipoMovimentacaoNFDespesaSeguro",
                          "txtTipoMovimentacaoNFDespesaSeguro", "CTE_COD_TIPO_MOVIMENTACAO_DS", "DESCR_TIPO_MOVTO_DS",
                          QStringLiteral("SELECT TM.CODIGO_TIPO_MOVIMENTACAO \"Código\", TM.DESCRICAO \"Descrição\"\n"
                                         "  FROM KORVA_MAT.TIPO_MOVIMENTACAO TM\n ORDER BY TM.DESCRICAO")),
                     "KORVA_MAT.TIPO_MOVIMENTACAO", "DESCRICAO", "CODIGO_TIPO_MOVIMENTACAO",
                     "Tipo Movimentação NF inválido ou não cadastrada, por favor verifique");
}

Definicao almoxarifado(TF_ParametroTransportadoraDetalhe& editor)
{
    // The fixed SQL is left empty here, because the text depends on the company and is supplied by
    // montaSql below.
    Definicao d = porNumero(base(editor, "edtAlmoxarifadorDespesaSeguro", "btnAlmoxarifadoDespesaSeguro",
                                 "txtAlmoxarifadoDespesaSeguro", "CTE_CODIGO_ALMOXARIFADO_DS", "DESCR_ALMOXARIFADO_DS", {}),
                            "KORVA_MAT.V_ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO",
                            "Almoxarifado inativo ou não cadastrado, por favor verifique");
    // The text is put together at each call, so a company changed after the definition was made
    // still counts. The lambda holds the editor by reference.
    d.pesquisa.montaSql = [&editor] {
        return QStringLiteral("SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\"\n"
                              "  FROM KORVA_MAT.V_ALMOXARIFADO A\n WHERE CODIGO_EMPRESA = ") +
               empresaDoCabecalho(editor) + QStringLiteral("\n ORDER BY A.NOME");
    };
    // The typed code gets the same company filter as the search. Without it, a warehouse of
    // another company would be accepted when typed, though the list never offers it.
    d.verificacao.montaCondicao = [&editor] { return QStringLiteral("CODIGO_EMPRESA = ") + empresaDoCabecalho(editor); };
    // Set for this field alone: a warehouse that is not found does not stay in the code, just as
    // empresaAlterada clears one that does not fit a new company.
    d.verificacao.naoEncontrado.esvaziaCodigo = true;
    return d;
}

Definicao material(TF_ParametroTransportadoraDetalhe& editor)
{
    return porNumero(base(editor, "edtMaterialDespesaSeguro", "btnMaterialDespesaSeguro", "txtMaterialDespesaSeguro",
                          "CTE_CODIGO_MATERIAL_DS", "DESCR_MATERIAL_DS",
                          QStringLiteral("SELECT M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\"\n"
                                         "  FROM KORVA_MAT.MATERIAL M\n ORDER BY M.NOME")),
                     "KORVA_MAT.MATERIAL", "NOME", "CODIGO_MATERIAL",
                     "Material inválido ou não cadastrada, por favor verifique");
}

Definicao contaContabil(TF_ParametroTransportadoraDetalhe& editor)
{
    return porNumero(base(editor, "edtContaContabilDespesaSeguro", "btnContaContabilDespesaSeguro",
                          "txtContaContabilDespesaSeguro", "CTE_CODIGO_CONTA_CONTABIL_DS", "DESCR_CONTA_CONTABIL_DS",
                          QStringLiteral("SELECT CC.CODIGO_CONTA_CONTABIL \"Código\", CC.DESCRICAO \"Descrição\"\n"
                                         "  FROM KORVA_FIS.CONTA_CONTABIL CC\n ORDER BY CC.DESCRICAO")),
                     "KORVA_FIS.CONTA_CONTABIL", "DESCRICAO", "CODIGO_CONTA_CONTABIL",
                     "Conta Contábil inválido ou não cadastrada, por favor verifique");
}

// Only the search side is set up here. The check has to lock the PIS and COFINS edits, which
// belong to the tab, so the tab puts it in before making the field.
Definicao cstPisCofins(TF_ParametroTransportadoraDetalhe& editor)
{
    return base(editor, "edtCSTPisConfinsDespesaSeguro", "btnPISCofinsDespesaSeguro", "txtPisCofinsDespesaSeguro",
                "CTE_CST_PIS_COFINS_DS", "DESCR_CST_PIS_COFINS_DS",
                QStringLiteral("select /*PRG #4489*/ cst.codigo_situacao_pis_cofins \"Código\", cst.descricao "
                               "\"Descrição\"\n  from korva_fis.situacao_tributaria_pis_cofins cst\n"
                               " where cst.operacao = 'E'\n order by cst.descricao"));
}

// The list has no OPERACAO filter, and the description lookup in situacaoIcms has none either, so
// the two accept the same codes.
Definicao cstIcms(TF_ParametroTransportadoraDetalhe& editor)
{
    return base(editor, "edtCSTICMSDespesaSeguro", "btnICMSDespesaSeguro", "txtCstIcms", "CTE_CST_ICMS_DS",
                "DESCR_CST_ICMS_DS",
                QStringLiteral("SELECT Codigo_situacao_tributaria, Descricao \"Descrição\"\n"
                               "  FROM KORVA_FIS.Situacao_Tributaria\n ORDER BY Descricao"));
}

Definicao cstIpi(TF_ParametroTransportadoraDetalhe& editor)
{
    return base(editor, "edtCSTIPIDespesaSeguro", "btnIPIDespesaSeguro", "txtIpi", "CTE_CST_IPI_DS", "DESCR_CST_IPI_DS",
                QStringLiteral("SELECT Codigo_situacao_ipi \"Código\", Descricao \"Descrição\"\n"
                               "  FROM KORVA_FIS.Situacao_Tributaria_ipi\n WHERE OPERACAO = 'E'\n ORDER BY Descricao"));
}

namespace {

// One list serves both CFOP fields, which differ in their widgets and record columns. It is filled
// during static initialisation, so the two functions below must not be called from the static
// initialiser of another source file.
const QString kCfopSql = QStringLiteral("SELECT CFOP.CODIGO_NATUREZA_OPERACAO \"Código\", CFOP.NOME \"Descrição\"\n"
                                        "  FROM KORVA_MAT.NATUREZA_OPERACAO CFOP\n WHERE OPERACAO = 'E'\n"
                                        " ORDER BY CFOP.NOME");

}  // namespace

Definicao cfopDentroEstado(TF_ParametroTransportadoraDetalhe& editor)
{
    return base(editor, "edtCFOPDentroDespesaSeguro", "btnCFOPDentroDespesaSeguro", "txtCFOPDentroEstadoDespesaSeguro",
                "CTE_CFOP_DENTRO_ESTADO_DS", "DESCR_CFOP_DENTRO_ESTADO_DS", kCfopSql);
}

Definicao cfopForaEstado(TF_ParametroTransportadoraDetalhe& editor)
{
    return base(editor, "edtCFOPForaDespesaSeguro", "btnCFOPForaDespesaSeguro", "txtCFOPForaEstadoDespesaSeguro",
                "CTE_CFOP_FORA_ESTADO_DS", "DESCR_CFOP_FORA_ESTADO_DS", kCfopSql);
}

}  // namespace transport::camposdespesaseguro
