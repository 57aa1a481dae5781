// The eleven user permission lists of the "Permissões" tab, as data: their
// tables, keys and sequences, flags with their defaults and captions,
// buttons, lookups and particulars.
#include "transport/editor/tabpermissoesdefinicoes.h"

namespace transport {

namespace {

using Lista = ListaImediata;
using Coluna = ListaImediata::Coluna;
using Tipo = ListaImediata::TipoColuna;
using Momento = ListaImediata::MomentoChave;
using Modificacao = ListaImediata::Modificacao;

// Makes a flag column. padrao is the flag's default value, 0 unless a list asks for another, and
// banda is an index into the list's bandas; lists without bands leave it at -1.
Coluna marca(const char* campo, const char* titulo, int padrao = 0, int banda = -1)
{
    return Coluna{campo, titulo, Tipo::Marca, padrao, banda};
}

// A list without flags whose include checks that the user is active.
Lista::Definicao simples(const char* grade, const char* tabela, const char* chave, const char* sequencia,
                         Lista::Botao inclui, Lista::Botao exclui, const char* menu)
{
    // Members not assigned here keep the defaults of the definition type. Callers change the
    // result afterwards, so anything a list does differently must be set after this call.
    Lista::Definicao d;
    d.grade = grade;
    d.tabela = QString::fromLatin1(tabela);
    d.chave = QString::fromLatin1(chave);
    d.sequencia = QString::fromLatin1(sequencia);
    d.colunas = {Coluna{"USUARIO", "Usuário"}};
    d.inclui = inclui;
    d.exclui = exclui;
    d.menu = menu;
    // The menu items start with the names of the buttons; the lists below replace them through
    // comMenu.
    d.itemAdiciona = inclui.nome;
    d.itemExclui = exclui.nome;
    // The search is built from the table name as it stands now, so tabela must be set first.
    // Changing tabela later does not change the search, which then has to be built again.
    d.pesquisa = pesquisaUsuarios(FormaPesquisaUsuario::A, d.tabela);
    d.verificaAtivo = true;
    return d;
}

// The names of the items of a list's context menu.
Lista::Definicao comMenu(Lista::Definicao d, const char* adiciona, const char* exclui)
{
    // Works on its own copy and returns it, so it can wrap a call to simples() and override the
    // two item names set there.
    d.itemAdiciona = adiciona;
    d.itemExclui = exclui;
    return d;
}

}  // namespace

// Nine lists start from simples() and then state their differences; the two tab-permission lists
// are filled by hand, the second from a copy of the first. Assigning colunas replaces the whole
// set, so each such list has to repeat the USUARIO column at the front.
DefinicoesPermissoes definicoesPermissoes()
{
    DefinicoesPermissoes p;

    p.segundaVia = comMenu(simples("grdUsuario", "korva_fis.parametros_usuario_2via", "ID_PARAMETROS_USUARIO_2VIA",
                                   "korva_fis.SQ_PARAMETROS_USUARIO_2VIA", {"B_AdicionaUsuario", "Inclui Usuário"},
                                   {"B_ExcluiUsuario", "Exclui Usuário"}, "PopupMenuUsuario2Via"),
                           "Adiciona2Via", "Exclui2Via");
    // A user granted second copies in any company is not offered again.
    p.segundaVia.pesquisa = pesquisaUsuarios(FormaPesquisaUsuario::ASemEmpresa, p.segundaVia.tabela);

    // Takes everything from simples(): USUARIO as the single column, the check that the user is
    // active and a search over its own table. The transfer list after it does the same.
    p.cteSubstituto = comMenu(simples("cxGridCTeSubstituto", "KORVA_VEN.PARAMETROS_USUARIO_SUBSTITUTO",
                                      "ID_PARAMETROS_USUARIO_SUBST", "KORVA_VEN.SQ_PARAMETROS_USUARIO_SUBST",
                                      {"btnIncluiUsuarioCTeSubstituto", "Inclui Usuário CT-e Substituto"},
                                      {"btnExcluiUsuarioCTeSubstituto", "Exclui Usuário CT-e Substituto"},
                                      "PopupMenuCTeSubstituto"),
                              "AdicionaCTeSubstituto", "ExcluiCTeSubstituto");

    p.transferencia = comMenu(simples("cxGridUsuarioTransferenciaCTe", "KORVA_VEN.PARAMETROS_USUARIO_TRANSF",
                                      "ID_PARAMETROS_USUARIO_TRANSF", "KORVA_VEN.SQ_PARAMETROS_USUARIO_TRANSF",
                                      {"btnIncluirUsuarioTransferenciaCTe", "Inclui Usuário Transferência CTe"},
                                      {"btnExcluirUsuarioTransferenciaCTe", "Exclui Usuário Transfferência CTe"},
                                      "PopupMenuTransferenciaCTe"),
                              "AdicionaTransferenciaCTe", "ExcluiTransferenciaCTe");

    p.cce = comMenu(simples("cxGridCCE_CTE", "KORVA_VEN.PARAMETROS_USUARIO_CCE_CTE", "ID_PARAMETROS_USUARIO_CCE_CTE",
                            "KORVA_VEN.SQ_PARAMETROS_USUARIO_CCE_CTE", {"BtnIncluirUsuarioCCE_CTE", "Inclui Usuário CCE"},
                            {"BtnExcluirUsurio_CCE_CTE", "Exclui Usuário CCE"}, "PopupMenuCCE_CTE"),
                    "AdicionaCCE_CTE", "ExcluiCCE_CTE");
    // Set for this list alone; its counterpart for including, releAposIncluir, is set for the
    // loading order list alone.
    p.cce.releAposExcluir = true;

    p.fechamentoPedido = comMenu(simples("cxGridFechamentoPedido", "KORVA_VEN.PARAMETROS_USUARIO_FECHAM_PED",
                                         "ID_PARAM_USUARIO_FECHAM_PED", "KORVA_VEN.SQ_PARAMETROS_USUAR_FECHAM_PED",
                                         {"btnIncluirUsuarioFechamentoPedido", "Inclui Usuário Fechamento Pedido"},
                                         {"btnExcluirUsuarioFechamentoPedido", "Exclui Usuário Fechamento Pedido"},
                                         "PopupMenuFechamentoPedido"),
                                 "AdicionaFechamentoPedido", "ExcluiFechamentoPedido");
    // PERMITE_FECHAR_PEDIDO is the one flag of these lists with a default of 1. The right to alter
    // an order whose CT-e is issued defaults to 0 and has to be ticked.
    p.fechamentoPedido.colunas = {Coluna{"USUARIO", "Usuario"}, marca("PERMITE_FECHAR_PEDIDO", "Permite Fechar", 1),
                                  marca("PERMITE_ALTERAR_PEDIDO", "Permite alterar Pedido com CT-e Emitido")};
    // Each list with flag columns chooses its kind of modification; the lists that show just the
    // user keep the type's default.
    p.fechamentoPedido.modificacao = Modificacao::SoMarcas;

    // Filled without simples(), so verificaAtivo, momentoChave and the menu names keep the
    // defaults of the definition type. The reference points into p, so each assignment lands in
    // the result.
    Lista::Definicao& abaPedido = p.abaPedido;
    abaPedido.grade = "cxGridPermissaoAbaPedido";
    abaPedido.tabela = QStringLiteral("korva_ven.permissao_abas_pedido_cte");
    abaPedido.chave = QStringLiteral("ID_PERMISSAO_ABAS_PEDIDO_CTE");
    abaPedido.sequencia = QStringLiteral("KORVA_VEN.SQ_PERMISSAO_ABAS_PEDIDO_CTE");
    // The position in this list is the number that the columns give as their band: 0 and 2 have no
    // caption, 1 is "Detalhes Transporte". Inserting a band in the middle means renumbering the
    // columns below.
    abaPedido.bandas = {"", "Detalhes Transporte", ""};
    // The last two numbers of a flag are its default and its band: "Carga" with 0, 1 is off by
    // default and stands under "Detalhes Transporte", while "Arquivos" with 0, 2 falls in the band
    // after it. The user column needs its type and default spelled out just to reach the band.
    abaPedido.colunas = {Coluna{"USUARIO", "Usuário", Tipo::Texto, 0, 0},
                         marca("CABECALHO", "Cabeçalho", 0, 0),
                         marca("REMETENTE", "Remetente", 0, 0),
                         marca("DESTINATARIO", "Destinatário", 0, 0),
                         marca("EXPEDIDOR", "Expedidor", 0, 0),
                         marca("RECEBEDOR", "Recebedor", 0, 0),
                         marca("TOMADOR", "Tomador", 0, 0),
                         marca("CARGA", "Carga", 0, 1),
                         marca("IMPOSTOS", "Impostos", 0, 1),
                         marca("COBRANCA", "Cobrança", 0, 1),
                         marca("ESTADIA", "Estadia", 0, 1),
                         marca("SUBCONTRATACAO", "Sub-Contratação", 0, 1),
                         marca("ARQUIVOS", "Arquivos", 0, 2),
                         marca("OBSERVACAO", "Observação", 0, 2)};
    abaPedido.modificacao = Modificacao::Todas;
    abaPedido.inclui = {"bIncluirPermissaoAbaPedido", "Inclui Usuário"};
    abaPedido.exclui = {"bExcluirPermissaoAbaPedido", "Exclui Usuário"};
    abaPedido.pesquisa = pesquisaUsuarios(FormaPesquisaUsuario::B, abaPedido.tabela);
    // Set for this list and, through the copy below, for the trip list; the other nine keep the
    // default.
    abaPedido.gravaAntes = true;

    Lista::Definicao& abaViagem = p.abaViagem;
    // The copy is taken once the order list is complete and brings modificacao and gravaAntes with
    // it. Whatever else is specific to the order screen must be overwritten below, or the trip
    // list would work on the order list's table, key or sequence.
    abaViagem = abaPedido;
    abaViagem.grade = "cxGridPermissaoAbaViagem";
    abaViagem.tabela = QStringLiteral("korva_ven.permissao_abas_viagem_cte");
    abaViagem.chave = QStringLiteral("ID_PERMISSAO_ABAS_VIAGEM_CTE");
    abaViagem.sequencia = QStringLiteral("KORVA_VEN.SQ_PERMISSAO_ABAS_VIAGEM_CTE");
    abaViagem.bandas = {"", "Cabeçalho e Transporte", ""};
    // Replaces all the copied columns. Band 0 holds the user alone, band 1 holds "Dados
    // Principais" under its caption, and the remaining flags go to band 2.
    abaViagem.colunas = {Coluna{"USUARIO", "Usuário", Tipo::Texto, 0, 0},
                         marca("DADOS_PRINCIPAIS", "Dados Principais", 0, 1),
                         marca("PEDIDO", "Pedido", 0, 2),
                         marca("ORDEM_ABASTECIMENTO", "Ordem Abastecimento", 0, 2),
                         marca("CTE_MANUAL", "CT-e Manual", 0, 2),
                         marca("ESTADIA", "Estadia", 0, 2),
                         marca("PERCURSO", "Percurso", 0, 2),
                         marca("CONTAINER", "Container", 0, 2)};
    // Assigning a whole button drops the copied caption too: with a name alone, the caption
    // returns to the default of the button type and "Inclui Usuário" is not carried over.
    abaViagem.inclui = {"bIncluirPermissaoAbaViagem"};
    abaViagem.exclui = {"bExcluirPermissaoAbaViagem"};
    // The copied search was built for the order list's table. It is built again here, after tabela
    // has changed, so that it refers to the trip permissions.
    abaViagem.pesquisa = pesquisaUsuarios(FormaPesquisaUsuario::B, abaViagem.tabela);

    // Another list that keeps all of simples(), with no flags and no changes after the call.
    p.alterarKMPortaria =
        comMenu(simples("cxGridAlterarKMPortaria", "KORVA_VEN.PARAMETROS_USUARIO_ALT_PORT", "ID_PARAM_USUARIO_ALT_PORT",
                        "KORVA_VEN.SQ_PARAMETROS_USUARIO_ALT_PORT",
                        {"btnIncluirUsuarioAlterarKMPortaria", "Inclui Usuário Alterar KM Portaria"},
                        {"btnExcluirUsuarioAlterarKMPortaria", "Exclui Usuário  Alterar KM Portaria"},
                        "PopupMenuAlterarKMPortaria"),
                "AdicionaAlterarKMPortaria", "ExcluiAlterarKMPortaria");

    p.fechamentoViagem = comMenu(simples("cxGridFechamentoViagem", "KORVA_VEN.PARAMETROS_USUARIO_FECHAM_VIA",
                                         "ID_PARAM_USUARIO_FECHAM_VIA", "KORVA_VEN.SQ_PARAMETROS_USUAR_FECHAM_VIA",
                                         {"B_IncluirUsuarioFechamentoViagem", "Inclui Usuário Fechamento Viagem"},
                                         {"B_ExcluirUsuarioFechamentoViagem", "Exclui Usuário Fechamento Viagem"},
                                         "PopupMenuFechamentoViagem"),
                                 "AdicionaFechamentoViagem", "ExcluiFechamentoViagem");
    // This list, the fuel goal list and the loading order list ask for the key at insertion; the
    // other eight keep the type's default.
    p.fechamentoViagem.momentoChave = Momento::NaInsercao;
    // All four flags default to 0, so each right is granted by ticking it. No band is given
    // because the list declares none.
    p.fechamentoViagem.colunas = {Coluna{"USUARIO", "Usuario"},
                                  marca("PERMITE_FECHAR_VIAGEM", "Permite Fechar Viagem"),
                                  marca("PERMITE_REABRIR_VIAGEM", "Permite Reabrir Viagem"),
                                  marca("PERMITE_ALT_VIAGEM_REABERTA", "Permite Alt. Viagem Reaberta"),
                                  marca("PERMITE_AUTORIZAR_SEGURO", "Permite Autorizar Seguro")};
    // The same choice as in the two tab-permission lists, whereas the order closing and loading
    // order lists use SoMarcas.
    p.fechamentoViagem.modificacao = Modificacao::Todas;

    p.metaCombustivel = comMenu(
        simples("cxGridMetaCombustivel", "KORVA_VEN.PARAMETROS_USU_ALT_META_COMB", "ID_PARAM_USU_ALT_META_COMB",
                "KORVA_VEN.SQ_PARAM_USU_ALT_META_COMB",
                {"btnUsuarioMeta", "Inclui Usuário para Alterar a Meta de Combustível"},
                {"btnExcluiUsuarioMeta", "Exclui Usuário  Alterar Meta Combustíveis"}, "PopupMenuMetaCombustivel"),
        "AdicionaMetaCombustivel", "ExcluiMetaCombustivel");
    // The only departure from simples(); the list still shows just the user and checks that the
    // user is active.
    p.metaCombustivel.momentoChave = Momento::NaInsercao;

    Lista::Definicao& oc = p.ordemCarregamento;
    // The assignment replaces the whole definition, so it has to come before the changes below.
    // Both buttons are given by name alone, without a caption. This is also the one list with its
    // own select.
    oc = comMenu(simples("cxGridOrdemCarregamento", "KORVA_VEN.PARAMETROS_PERMISSAO_OC", "ID_PERMISSAO_OC",
                         "KORVA_VEN.SQ_PARAMETROS_PERMISSAO_OC", {"B_AddPermissaoOC"}, {"B_RemovePermissaoOC"},
                         "PopupMenuOrdemCarregamento"),
                 "AdicionaOrdemCarregamento", "ExcluiOrdemCarregamento");
    // Listed only for a company whose parameters record is stored.
    oc.sql = QStringLiteral("select PP.ID_PERMISSAO_OC, PP.CODIGO_EMPRESA, PP.USUARIO,\n"
                            "       PP.PERMITE_CANCELAR_FECHAR_OC, PP.PERMITE_ALTERAR_OC_ANDAMENTO\n"
                            "  from KORVA_VEN.PARAMETROS_PERMISSAO_OC PP, KORVA_VEN.PARAMETROS P\n"
                            " where PP.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                            "   and PP.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    oc.momentoChave = Momento::NaInsercao;
    // Each column named here must also be returned by the select above; a new flag has to be added
    // in both places.
    oc.colunas = {Coluna{"USUARIO", "Usuario"}, marca("PERMITE_CANCELAR_FECHAR_OC", "Permite Cancelar/Fechar OC"),
                  marca("PERMITE_ALTERAR_OC_ANDAMENTO", "Permite Alterar OC em Andamento")};
    oc.modificacao = Modificacao::SoMarcas;
    // Undoes the check that simples() turned on, so including a user in this list does not ask
    // whether the user is active.
    oc.verificaAtivo = false;
    oc.releAposIncluir = true;
    return p;
}

}  // namespace transport
