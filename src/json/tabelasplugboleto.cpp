#include "json/tabelasplugboleto.h"

#include <array>
#include <memory>
#include <stdexcept>

namespace json {

namespace {

using enum TJSONTipoCampo;

// Tables 1 and 2 map a data-set column (the key; empty when the field has no
// source column) to a JSON field.
struct Mapeamento {
    const char* coluna;
    const char* campoJson;
    TJSONTipoCampo tipo;
};

// Tables 3 to 5 name JSON fields only: the field is the key and both column
// names stay empty.
struct CampoJson {
    const char* campo;
    TJSONTipoCampo tipo;
};

constexpr Mapeamento kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
};

constexpr Mapeamento kTipoImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};

constexpr CampoJson kCedente[] = {
    {"CedenteRazaoSocial", tpString},
    {"CedenteNomeFantasia", tpString},
    {"CedenteCPFCNPJ", tpString},
    {"CedenteEnderecoLogradouro", tpString},
    {"CedenteEnderecoNumero", tpString},
    {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString},
    {"CedenteEnderecoCEP", tpString},
    {"CedenteEnderecoCidadeIBGE", tpString},
    {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
};

constexpr CampoJson kConta[] = {
    {"ContaCodigoBanco", tpString},
    {"ContaAgencia", tpString},
    {"ContaAgenciaDV", tpString},
    {"ContaNumero", tpString},
    {"ContaNumeroDV", tpString},
    {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString},
    {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean},
    {"ContaImpressaoAtualizada", tpBoolean},
};

constexpr CampoJson kConvenio[] = {
    {"ConvenioNumero", tpString},
    {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString},
    {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString},
    {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

template <std::size_t N>
ListaDeDadosParaJSON construir(const Mapeamento (&linhas)[N])
{
    ListaDeDadosParaJSON lista;
    for (const Mapeamento& linha : linhas) {
        const QString coluna = QString::fromLatin1(linha.coluna);
        lista.add(coluna, std::make_unique<TDeDadosParaJSON>(coluna, QString::fromLatin1(linha.campoJson), linha.tipo));
    }
    return lista;
}

template <std::size_t N>
ListaDeDadosParaJSON construir(const CampoJson (&linhas)[N])
{
    ListaDeDadosParaJSON lista;
    for (const CampoJson& linha : linhas)
        lista.add(QString::fromLatin1(linha.campo), std::make_unique<TDeDadosParaJSON>(QString(), QString(), linha.tipo));
    return lista;
}

using Tabelas = std::array<ListaDeDadosParaJSON, kTabelasPlugBoleto>;

// Built at load, freed at unload; everything runs on the host's one thread.
std::unique_ptr<Tabelas>& tabelas()
{
    static std::unique_ptr<Tabelas> instancia;
    return instancia;
}

}  // namespace

void buildTables()
{
    if (tabelas())
        return;
    // Built aside first: a failure part-way leaves nothing half-built behind.
    auto novas = std::make_unique<Tabelas>(Tabelas{
        construir(kTitulo),
        construir(kTipoImpressao),
        construir(kCedente),
        construir(kConta),
        construir(kConvenio),
    });
    tabelas() = std::move(novas);
}

void releaseTables() noexcept
{
    if (!tabelas())
        return;
    for (ListaDeDadosParaJSON& lista : *tabelas())
        lista.clear();
    tabelas().reset();
}

bool tablesBuilt() noexcept
{
    return tabelas() != nullptr;
}

const ListaDeDadosParaJSON& tabela(TabelaPlugBoleto qual)
{
    if (!tabelas())
        throw std::logic_error("the payment-slip JSON tables are not built");
    return (*tabelas())[static_cast<std::size_t>(qual)];
}

}  // namespace json
