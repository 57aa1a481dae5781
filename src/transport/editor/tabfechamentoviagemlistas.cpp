// The two lists of the automatic commission deduction, as data: the
// accounts deductible from the commission and the users allowed.
#include "transport/editor/tabfechamentoviagemlistas.h"

#include "transport/editor/tabfechamentoviagemcontadespesa.h"

#include "library/databaseroutines.h"
#include "platform/db/query.h"

namespace transport {

namespace db = platform::db;

// The company reaches the two callbacks by different ways: `pesquisa` receives it as text, while
// `preenche` calls its own copy of `empresaDoRegistro`, which therefore stays usable after this
// function returns. What that function refers to must live as long as the definition.
ListaImediata::Definicao definicaoContasDedutiveis(std::function<double()> empresaDoRegistro)
{
    ListaImediata::Definicao d;
    d.grade = "cxGridContaDedutivaComissao";
    d.tabela = QStringLiteral("korva_ven.contas_deducao_automatica_com");
    d.chave = QStringLiteral("id_contas_deducao_automatica");
    d.sequencia = QStringLiteral("korva_ven.sq_contas_deducao_automatica");
    // The table holds only the account's key; number, description and classification come from the
    // join. A row whose account has no match in conta_contabil is therefore not listed.
    d.sql = QStringLiteral("select cd.id_contas_deducao_automatica, cd.codigo_empresa, cd.codigo_conta_contabil,\n"
                           "       c.conta, c.descricao, c.classificacao\n"
                           "  from korva_ven.contas_deducao_automatica_com cd, korva_fis.conta_contabil c\n"
                           " where c.codigo_conta_contabil = cd.codigo_conta_contabil\n"
                           "   and cd.codigo_empresa = :codigo_empresa\n"
                           " order by c.classificacao");
    using Tipo = ListaImediata::TipoColuna;
    // The key column is hidden but has to be in the row, because `preenche` writes it; it is what
    // links the row to its account.
    d.colunas = {{"CODIGO_CONTA_CONTABIL", "", Tipo::Oculta},
                 {"CONTA", "Conta", Tipo::Texto, 0, -1, false},
                 {"DESCRICAO", "Descrição", Tipo::Texto, 0, -1, false}};
    d.modificacao = ListaImediata::Modificacao::Todas;
    d.inclui = {"SpeedButton2", "Inclui Conta Contábil de Despesa dedutíveis da Comissão"};
    d.exclui = {"SpeedButton3", "Exclui Conta Contábil de Despesa dedutíveis da Comissão"};
    d.menu = "PopupMenuContaDedutivaComissao";
    d.itemAdiciona = "AdicionaContaDedutivaComissao";
    d.itemExclui = "ExcluiContaDedutivaComissao";
    d.gravaAntes = true;
    // `not exists` leaves out accounts already listed for this company, so the search does not
    // offer one twice. The listing is checked per company: an account listed for company 7 is
    // still offered to company 8 if the other conditions hold. `%2` takes the whole company
    // condition, with its column qualified by `c`.
    d.pesquisa = [](const QString& empresa) {
        return QStringLiteral("select conta \"Conta\", c.classificacao \"Classificação\", c.descricao \"Descrição\"\n"
                              "  from korva_fis.conta_contabil c\n"
                              " where not exists (select d.codigo_conta_contabil\n"
                              "                     from korva_ven.contas_deducao_automatica_com d\n"
                              "                    where d.codigo_conta_contabil = c.codigo_conta_contabil\n"
                              "                      and d.codigo_empresa = %1)\n"
                              "   and %2\n"
                              "   and korva_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0\n"
                              "   and ativa = 1\n"
                              " order by classificacao")
            .arg(empresa, condicaoEmpresaOuMatriz(QStringLiteral("c.codigo_empresa"), empresa));
    };
    // Turns the chosen account number into the three columns of the row. Both lookups use the same
    // table, number and company condition, so description and key are sought under the same terms.
    d.preenche = [empresaDoRegistro](db::Query& q, const QVariant& conta) {
        // As in the account form, the cast keeps large company codes out of exponent notation.
        const QString condicao =
            condicaoEmpresaOuMatriz(QStringLiteral("CODIGO_EMPRESA"), QString::number(static_cast<qint64>(empresaDoRegistro())));
        const QString tabela = QStringLiteral("KORVA_FIS.CONTA_CONTABIL");
        QVariant descricao;
        QVariant chave;
        RetornaValorCampo(tabela, QStringLiteral("DESCRICAO"), QStringLiteral("CONTA"), descricao, conta, condicao);
        RetornaValorCampo(tabela, QStringLiteral("CODIGO_CONTA_CONTABIL"), QStringLiteral("CONTA"), chave, conta, condicao);
        q.fieldByName(QStringLiteral("CONTA")).setValue(conta);
        q.fieldByName(QStringLiteral("DESCRICAO")).setValue(descricao);
        q.fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).setValue(chave);
    };
    return d;
}

// Sets neither `sql` nor `preenche`, unlike the account list: the one column shown, USUARIO, is
// stored in the table itself, so there is nothing to join or look up.
ListaImediata::Definicao definicaoUsuariosPermitidos()
{
    ListaImediata::Definicao d;
    d.grade = "cxGridPermissaoUsuario";
    d.tabela = QStringLiteral("korva_ven.usuario_deducao_automatica");
    d.chave = QStringLiteral("id_usuario_deducao_automatica");
    d.sequencia = QStringLiteral("korva_ven.sq_usuario_deducao_automatica");
    d.colunas = {{"USUARIO", "Usuário"}};
    d.modificacao = ListaImediata::Modificacao::Todas;
    d.inclui = {"B_IncluirUsuario", "Inclui Usuários Permitidos"};
    d.exclui = {"B_ExcluirUsuario", "Exclui Usuários Permitidos"};
    d.menu = "PopupMenuPermissaoUsuario";
    d.itemAdiciona = "AdicionaPermissaoUsuario";
    d.itemExclui = "ExcluiPermissaoUsuario";
    d.gravaAntes = true;
    // No column of `e` is selected; the join only drops employees without a matching entity. The
    // null test on the username is needed because `p.usuario = null` is never true, so `not
    // exists` alone would let employees without a username through. As with the accounts, users
    // already listed for the company are left out, and a user listed for another company is still
    // offered.
    d.pesquisa = [](const QString& empresa) {
        return QStringLiteral("select f.username \"Usuário\", f.nome \"Nome\"\n"
                              "  from korva_rh.v_funcionario_ativo f, korva_ven.v_entidade e\n"
                              " where not exists (select p.usuario from korva_ven.usuario_deducao_automatica p\n"
                              "                    where p.usuario = f.username and p.codigo_empresa = %1)\n"
                              "   and e.id_entidade = f.id_entidade\n"
                              "   and f.situacao = 'A'\n"
                              "   and f.username is not null")
            .arg(empresa);
    };
    return d;
}

}  // namespace transport
