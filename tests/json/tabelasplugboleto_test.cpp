#include "json/lifecycle.h"
#include "json/tabelasplugboleto.h"
#include "json/ujson.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using json::TabelaPlugBoleto;
using enum json::TJSONTipoCampo;

struct Row {
    const char* key;
    const char* column;
    const char* jsonField;
    json::TJSONTipoCampo kind;
};

// The title table as the service's layout prints it: two columns of pairs,
// read left column top to bottom, then right column, then the trailing fields
// without a source column. An empty column means "(none)"; the key is the
// column.
struct Pair {
    const char* column;
    const char* jsonField;
    json::TJSONTipoCampo kind = tpString;
};
const Pair kTitleLeft[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento"},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco"},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
    {"EMAIL_FINANCEIRO", "SacadoEmail"},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"},
    {"BAIRRO", "SacadoEnderecoBairro"},
    {"CEP", "SacadoEnderecoCep"},
    {"CIDADE", "SacadoEnderecoCidade"},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"},
    {"ENDERECO", "SacadoEnderecoLogradouro"},
    {"SacadoEnderecoPais", "SacadoEnderecoPais"},
    {"UF", "SacadoEnderecoUf"},
    {"NOME_CLIENTE", "SacadoNome"},
    {"SacadoTelefone", "SacadoTelefone"},
    {"SacadoCelular", "SacadoCelular"},
    {"DATA_EMISSAO", "TituloDataEmissao"},
    {"DATA_VENCIMENTO", "TituloDataVencimento"},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero"},
    {"NUMERO_TITULO", "TituloNumeroDocumento"},
    {"VALOR", "TituloValor", tpMoney},
};
const Pair kTitleRight[] = {
    {"ACEITE_COBRANCA", "TituloAceite"},
    {"TituloDocEspecie", "TituloDocEspecie"},
    {"", "TituloCodDesconto"},
    {"DATA_DESCONTO", "TituloDataDesconto"},
    {"DESCONTO", "TituloValorDescontoTaxa"},
    {"", "TituloCodDesconto2"},
    {"", "TituloDataDesconto2"},
    {"", "TituloValorDescontoTaxa2"},
    {"", "TituloCodigoJuros"},
    {"", "TituloDataJuros"},
    {"", "TituloValorJuros"},
    {"TituloCodigoMulta", "TituloCodigoMulta"},
    {"TituloDataMulta", "TituloDataMulta"},
    {"MULTA", "TituloValorMultaTaxa"},
    {"TituloCodProtesto", "TituloCodProtesto"},
    {"DIAS_PROTESTO", "TituloPrazoProtesto"},
    {"", "TituloCodBaixaDevolucao"},
    {"", "TituloPrazoBaixa"},
    {"", "TituloSacadorAvalista"},
    {"", "TituloSacadorAvalistaEndereco"},
    {"", "TituloSacadorAvalistaCidade"},
    {"", "TituloSacadorAvalistaCEP"},
    {"", "TituloSacadorAvalistaUF"},
};
const char* const kTitleWithoutColumn[] = {
    "TituloInscricaoSacadorAvalista", "TituloEmissaoBoleto", "TituloCategoria",   "TituloPostagemBoleto",
    "TituloCodEmissaoBloqueto",       "TituloOutrosAcrescimos", "TituloInformacoesAdicionais", "TituloInstrucoes",
    "TituloParcela",                  "TituloVariacaoCarteira", "TituloCodigoReferencia",      "TituloTipoCobranca",
};

std::vector<Row> expectedTitle()
{
    std::vector<Row> rows;
    for (const Pair& p : kTitleLeft)
        rows.push_back({p.column, p.column, p.jsonField, p.kind});
    for (const Pair& p : kTitleRight)
        rows.push_back({p.column, p.column, p.jsonField, p.kind});
    for (const char* field : kTitleWithoutColumn)
        rows.push_back({"", "", field, tpString});
    return rows;
}

// Tables 3 to 5: the JSON field is the key, both column names are empty.
const std::vector<Row> kIssuer = {
    {"CedenteRazaoSocial", "", "", tpString},
    {"CedenteNomeFantasia", "", "", tpString},
    {"CedenteCPFCNPJ", "", "", tpString},
    {"CedenteEnderecoLogradouro", "", "", tpString},
    {"CedenteEnderecoNumero", "", "", tpString},
    {"CedenteEnderecoComplemento", "", "", tpString},
    {"CedenteEnderecoBairro", "", "", tpString},
    {"CedenteEnderecoCEP", "", "", tpString},
    {"CedenteEnderecoCidadeIBGE", "", "", tpString},
    {"CedenteTelefone", "", "", tpString},
    {"CedenteEmail", "", "", tpString},
};
const std::vector<Row> kAccount = {
    {"ContaCodigoBanco", "", "", tpString},
    {"ContaAgencia", "", "", tpString},
    {"ContaAgenciaDV", "", "", tpString},
    {"ContaNumero", "", "", tpString},
    {"ContaNumeroDV", "", "", tpString},
    {"ContaTipo", "", "", tpString},
    {"ContaCodigoBeneficiario", "", "", tpString},
    {"ContaCodigoEmpresa", "", "", tpString},
    {"ContaValidacaoAtiva", "", "", tpBoolean},
    {"ContaImpressaoAtualizada", "", "", tpBoolean},
};
const std::vector<Row> kAgreement = {
    {"ConvenioNumero", "", "", tpString},
    {"ConvenioDescricao", "", "", tpString},
    {"ConvenioCarteira", "", "", tpString},
    {"ConvenioEspecie", "", "", tpString},
    {"ConvenioPadraoCNAB", "", "", tpString},
    {"ConvenioReiniciarDiariamente", "", "", tpBoolean},
    {"ConvenioNumeroRemessa", "", "", tpString},
    {"ConvenioUtilizaVan", "", "", tpBoolean},
    {"Conta", "", "", tpInteger},
    {"ConvenioDensidaDeRemessa", "", "", tpInteger},
    {"ConvenioApiId", "", "", tpString},
    {"ConvenioApiKey", "", "", tpString},
    {"ConvenioApiSecret", "", "", tpString},
    {"ConvenioEstacao", "", "", tpString},
    {"ConvenioNossoNumeroBanco", "", "", tpBoolean},
};

class JsonTables : public ::testing::Test {
protected:
    void SetUp() override { json::load(); }
    void TearDown() override { json::unload(); }
};

void expectTable(TabelaPlugBoleto which, const std::vector<Row>& expected)
{
    const json::ListaDeDadosParaJSON& table = json::tabela(which);
    ASSERT_EQ(table.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < table.count(); ++i) {
        const Row& row = expected[static_cast<std::size_t>(i)];
        const json::TDeDadosParaJSON& entry = table.entrada(i);
        SCOPED_TRACE(testing::Message() << "entry " << i << " (" << row.jsonField << row.key << ")");
        EXPECT_EQ(table.chave(i), QString::fromLatin1(row.key));
        EXPECT_EQ(entry.NomeColunaDataSet(), QString::fromLatin1(row.column));
        EXPECT_EQ(entry.NomeColunaAPI(), QString::fromLatin1(row.jsonField));
        EXPECT_EQ(entry.TipoDoCampoJSON(), row.kind);
    }
}

TEST_F(JsonTables, TitleTableHasEveryEntryInThePublishedOrder)
{
    const std::vector<Row> expected = expectedTitle();
    ASSERT_EQ(expected.size(), 58u);
    expectTable(TabelaPlugBoleto::Titulo, expected);
}

TEST_F(JsonTables, PrintTypeIssuerAccountAndAgreementTables)
{
    expectTable(TabelaPlugBoleto::TipoImpressao, {{"TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger}});
    expectTable(TabelaPlugBoleto::Cedente, kIssuer);
    expectTable(TabelaPlugBoleto::Conta, kAccount);
    expectTable(TabelaPlugBoleto::Convenio, kAgreement);
}

TEST_F(JsonTables, LookupByKeyFindsTheFirstItemWithoutCase)
{
    const json::ListaDeDadosParaJSON& title = json::tabela(TabelaPlugBoleto::Titulo);
    EXPECT_EQ(title.indexOf(QStringLiteral("VALOR")), 22);
    // A data set reports unquoted column names in upper case.
    EXPECT_EQ(title.indexOf(QStringLiteral("SACADOENDERECOPAIS")), 13);
    // Every field without a source column shares the empty key.
    EXPECT_EQ(title.indexOf(QString()), 25);
    EXPECT_EQ(title.entrada(25).NomeColunaAPI(), QStringLiteral("TituloCodDesconto"));
    EXPECT_EQ(title.indexOf(QStringLiteral("NO_SUCH_COLUMN")), -1);
}

TEST_F(JsonTables, EntryPropertiesHavePlainSetters)
{
    json::TDeDadosParaJSON entry(QStringLiteral("COL"), QStringLiteral("Campo"), tpDate);
    entry.setNomeColunaDataSet(QStringLiteral("OUTRA"));
    entry.setNomeColunaAPI(QStringLiteral("OutroCampo"));
    entry.setTipoDoCampoJSON(tpDateTime);
    EXPECT_EQ(entry.NomeColunaDataSet(), QStringLiteral("OUTRA"));
    EXPECT_EQ(entry.NomeColunaAPI(), QStringLiteral("OutroCampo"));
    EXPECT_EQ(entry.TipoDoCampoJSON(), tpDateTime);
}

TEST(JsonLifecycle, LoadIsIdempotentAndUnloadLeavesNothing)
{
    ASSERT_FALSE(json::tablesBuilt());
    EXPECT_THROW(json::tabela(TabelaPlugBoleto::Titulo), std::logic_error);
    EXPECT_THROW(json::Null::shared(), std::logic_error);

    json::load();
    const json::ListaDeDadosParaJSON* first = &json::tabela(TabelaPlugBoleto::Convenio);
    const json::_Boolean* sharedTrue = &json::_Boolean::_TRUE();
    json::load();
    // A second load keeps the very same tables and instances.
    EXPECT_EQ(&json::tabela(TabelaPlugBoleto::Convenio), first);
    EXPECT_EQ(&json::_Boolean::_TRUE(), sharedTrue);
    EXPECT_EQ(json::tabela(TabelaPlugBoleto::Convenio).count(), 15);

    json::unload();
    EXPECT_FALSE(json::tablesBuilt());
    EXPECT_FALSE(json::sharedValuesCreated());
    EXPECT_THROW(json::tabela(TabelaPlugBoleto::Convenio), std::logic_error);
    EXPECT_THROW(json::_Boolean::valueOf(true), std::logic_error);
    json::unload();

    // Loaded again after an unload, everything is back.
    json::load();
    EXPECT_EQ(json::tabela(TabelaPlugBoleto::Titulo).count(), 58);
    EXPECT_EQ(json::Null::shared().toString(), QStringLiteral("null"));
    json::unload();
}

}  // namespace
