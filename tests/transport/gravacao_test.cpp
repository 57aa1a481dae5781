// Saving the record through the list's detail form: a new record with the
// defaults, an existing record written back whole, the fixed values for
// nulls, and a save that the database refuses.
#include "transportfixture.h"

#include "transport/parametrosregistro.h"

#include "database/demodatabase.h"

#include <QRegularExpression>

namespace transport_test {
namespace {

using transport::TF_ParametrosTransportadora;
namespace db = platform::db;

// A column of KORVA_VEN.PARAMETROS as the stand-in's DDL declares it.
struct ColunaTabela {
    QString nome;
    // True for VARCHAR2, false for NUMBER; the table parser below picks up no other type.
    bool texto;
    // Digits in all for a NUMBER, the declared length for a VARCHAR2.
    int precisao;
    // Decimal places, 0 where the DDL gives none, as in NUMBER(6) or any VARCHAR2.
    int escala;
};

// Reads the columns out of the DDL text, in the order they are declared. A column of another type,
// or one without a size in parentheses, is left out, so callers leave such columns untouched.
std::vector<ColunaTabela> colunasDaTabela()
{
    const QString ddl = erp::scriptText(QStringLiteral(":/erp/schema/05_korva_ven.sql"));
    const qsizetype inicio = ddl.indexOf(QStringLiteral("CREATE TABLE KORVA_VEN.PARAMETROS ("));
    // The closing ");" is searched from the table's own start, so the text ends with this table
    // and takes in no columns of a later one.
    const QString tabela = ddl.mid(inicio, ddl.indexOf(QStringLiteral("\n);"), inicio) - inicio);
    // The multiline option lets ^ match at each line of the DDL; without it, only the start of the
    // text could match.
    static const QRegularExpression coluna(QStringLiteral(R"(^\s+(\w+) (NUMBER|VARCHAR2)\((\d+)(?:,(\d+))?\))"),
                                           QRegularExpression::MultilineOption);
    std::vector<ColunaTabela> colunas;
    for (auto it = coluna.globalMatch(tabela); it.hasNext();) {
        const auto m = it.next();
        // Without a scale the fourth group is empty, and toInt() turns that into 0.
        colunas.push_back({m.captured(1), m.captured(2) == QLatin1String("VARCHAR2"), m.captured(3).toInt(),
                           m.captured(4).toInt()});
    }
    return colunas;
}

// A value of the column's type that tells the column apart from its
// neighbours: numbers grow with `i`, texts spell it.
QVariant valorProprio(const ColunaTabela& c, int i)
{
    if (c.texto) {
        // One-letter columns cycle through the alphabet: i = 1 gives B, and i = 27 gives B again.
        if (c.precisao == 1)
            return QString(QChar(u'A' + i % 26));
        // Short codes are written in base 36, padded with zeros and cut to the column's length: i
        // = 40 becomes 14 in two characters and 014 in three.
        if (c.precisao < 4)
            return QString::number(i, 36).toUpper().rightJustified(c.precisao, u'0').right(c.precisao);
        return QStringLiteral("T%1").arg(i);
    }
    // The digits left for the integer part bound the value so that it fits the column. For i = 40,
    // NUMBER(1) gets 40 % 9 + 1 = 5, NUMBER(2) gets 50 and NUMBER(5,2) gets 140.25. With three
    // integer digits the value fits while i stays below 900.
    const int inteiros = c.precisao - c.escala;
    const qint64 parteInteira = inteiros <= 0 ? 0 : inteiros == 1 ? i % 9 + 1 : inteiros == 2 ? 10 + i % 90 : 100 + i;
    if (c.escala == 0)
        return parteInteira;
    // Both fractions are exact in binary, so a value read back as a double can be compared without
    // rounding. One decimal place has room for .5 but not for .25.
    return static_cast<double>(parteInteira) + (c.escala == 1 ? 0.5 : 0.25);
}

// Company 1's row with every column of its own value, except those the
// save's checks look up, which hold values the demo data accepts.
void preencheLinhaInteira(platform::oradb::EngineConnection& host)
{
    const std::map<QString, QVariant> aceitos = {
        {QStringLiteral("IDENTIFICACAO_AMBIENTE_CTE"), 1},
        {QStringLiteral("BASE_CALCULO_COMISSAO"), QStringLiteral("FR")},
        {QStringLiteral("CATEGORIA_TRANSFERENCIA"), 6},
        {QStringLiteral("ID_CATEGORIA_VIAGEM"), 2},
        {QStringLiteral("CTE_COD_TIPO_BAIXA_CANC_PAGAR"), 3},
        {QStringLiteral("CTE_CST_ICMS_DS"), QStringLiteral("020")},
        {QStringLiteral("CTE_CST_IPI_DS"), QStringLiteral("00")},
        {QStringLiteral("CTE_CST_PIS_COFINS_DS"), QStringLiteral("98")},
        {QStringLiteral("CTE_CFOP_DENTRO_ESTADO_DS"), 1933},
        {QStringLiteral("CTE_CFOP_FORA_ESTADO_DS"), 2933},
        {QStringLiteral("CTE_SEQ_CATEGORIA_ENTRADA_DS"), 3},
        {QStringLiteral("UTILIZA_FECHAMENTO_AUT_PEDIDO"), 1},
        {QStringLiteral("EMITENTE_ID_ENTIDADE"), 5},
        {QStringLiteral("UTILIZA_PORTA_PADRAO_FTP"), 1},
        {QStringLiteral("TEMPERATURA_RESFRIADO_INI"), 0},
        {QStringLiteral("TEMPERATURA_RESFRIADO_FIM"), 7},
        {QStringLiteral("TEMPERATURA_CONGELADO_MI_INI"), -18},
        {QStringLiteral("TEMPERATURA_CONGELADO_MI_FIM"), -12},
        {QStringLiteral("TEMPERATURA_CONGELADO_ME_INI"), -25},
        {QStringLiteral("TEMPERATURA_CONGELADO_ME_FIM"), -18},
    };
    QStringList atribuicoes;
    QVector<QVariant> valores;
    int i = 0;
    for (const ColunaTabela& c : colunasDaTabela()) {
        // Counted before the skip, so i is the column's position in the parsed list, key included,
        // and leaving a column out does not shift the values of the rest.
        ++i;
        // The key stays as it is: the WHERE clause finds the row by it, and a new value would turn
        // the row into another company's.
        if (c.nome == QLatin1String("CODIGO_EMPRESA"))
            continue;
        // The placeholders are positional, so each name added here needs its value appended to
        // valores in the same pass.
        atribuicoes << c.nome + QStringLiteral(" = ?");
        const auto aceito = aceitos.find(c.nome);
        valores << (aceito != aceitos.end() ? aceito->second : valorProprio(c, i));
    }
    host.execute({QStringLiteral("UPDATE KORVA_VEN.PARAMETROS SET ") + atribuicoes.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE CODIGO_EMPRESA = 1"),
                  valores});
}

// Columns whose stored value differs, "NAME: before -> after"; a change of
// type counts.
QStringList diferencas(const std::map<QString, QVariant>& antes, const std::map<QString, QVariant>& depois)
{
    QStringList mudancas;
    // Walks the columns of the earlier row. One that is missing from the later row compares as an
    // invalid QVariant, so a deleted row shows up as changes; a column found just in the later row
    // is not reported.
    for (const auto& [coluna, valor] : antes) {
        const auto it = depois.find(coluna);
        const QVariant novo = it == depois.end() ? QVariant() : it->second;
        // The type is checked separately because QVariant compares numbers across types: an int 1
        // equals a double 1.0, which would hide a change of type.
        if (valor.typeId() != novo.typeId() || valor != novo)
            mudancas << QStringLiteral("%1: %2 -> %3").arg(coluna, valor.toString(), novo.toString());
    }
    return mudancas;
}

// Compares by text so that an int 60 matches a double 60 from the database, while a null keeps a
// mark of its own and cannot pass for an empty string.
QString comoTexto(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

TEST_F(TransportFixture, ANewRecordIsSavedWithTheDefaultsAndWhatWasTyped)
{
    TF_ParametrosTransportadora& lista = abreLista();
    // Used twice: typed into the form, then laid over the defaults as the expected row.
    const Valores digitados = {
        {QStringLiteral("CODIGO_EMPRESA"), 6},
        {QStringLiteral("DIAS_FECHAMENTO_AUT_PEDIDO"), 30},
        {QStringLiteral("TEMPERATURA_RESFRIADO_INI"), 0},
        {QStringLiteral("TEMPERATURA_RESFRIADO_FIM"), 5},
        {QStringLiteral("TEMPERATURA_CONGELADO_MI_INI"), -18},
        {QStringLiteral("TEMPERATURA_CONGELADO_MI_FIM"), -12},
        {QStringLiteral("TEMPERATURA_CONGELADO_ME_INI"), -25},
        {QStringLiteral("TEMPERATURA_CONGELADO_ME_FIM"), -18},
    };

    // The click in the last lambda opens the form and the middle lambda works in it, so the record
    // is already in insert state when the checks there run.
    noDetalhe(
        lista,
        [&](framework::TF_DetailGrid5& detalhe) {
            // Before anything is typed: company 0 and the defaults.
            EXPECT_EQ(lista.MainTable->state(), db::DataSetState::Insert);
            EXPECT_EQ(lista.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(), QVariant(0));
            EXPECT_EQ(lista.MainTable->fieldByName(QStringLiteral("EXIBIR_PEDIDO_NOTA_AVULSA")).value(),
                      QVariant(QStringLiteral("0")));
            preenche(*lista.MainTable, digitados);
            detalhe.B_Grava->click();
        },
        [&] { lista.B_Novo->click(); });

    // The streamed text is evaluated just when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(caixas.empty()) << caixas.front().text.toStdString();
    EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text.toStdString();
    const std::map<QString, QVariant> gravada = linha(6);
    // Stops here if the row was not written, since at() below would throw on an empty map.
    ASSERT_FALSE(gravada.empty());
    std::map<QString, QVariant> esperados;
    for (const transport::ColunaParametros& c : transport::colunasParametros()) {
        if (c.gravacao == transport::Gravacao::Nunca)
            continue;
        // The default comes first, then the value written in place of a null; a column with
        // neither is expected to be null.
        esperados[QString::fromLatin1(c.nome)] =
            c.padrao.definido() ? c.padrao.variant() : c.nuloGravado.definido() ? c.nuloGravado.variant() : QVariant();
    }
    // Laid over last, so what was typed wins over a default: company 6 replaces the initial 0.
    for (const auto& [campo, valor] : digitados)
        esperados[campo] = valor;
    for (const auto& [coluna, esperado] : esperados)
        EXPECT_EQ(comoTexto(gravada.at(coluna)), comoTexto(esperado)) << coluna.toStdString();

    // The defaults the screen gives a new record, as its users know them.
    const std::pair<const char*, QVariant> conhecidos[] = {
        {"EXIBIR_PEDIDO_NOTA_AVULSA", QStringLiteral("0")}, {"PESO_MINIMO_EXPEDICAO", 60},
        {"PESO_MAXIMO_EXPEDICAO", 40},                      {"PESO_LIMITE_EXPEDICAO", 100},
        {"IDENTIFICACAO_AMBIENTE_CTE", 2},                  {"DIAS_ALERTA_VECTO_SEGURO", 30},
        {"BASE_CALCULO_COMISSAO", QStringLiteral("FA")},    {"SERIE", QStringLiteral("1")},
        {"ESPECIE_NOTA_FRETE", QStringLiteral("CTRC")},     {"FILTRO_CATEGORIA_PEDIDO", 2},
        {"VALIDA_SEGURO_MOTORISTA", 1},                     {"UTILIZA_FECHAMENTO_AUT_PEDIDO", 1},
        {"ESPECIE_DEV_MATERIA_PRIMA", QStringLiteral("NF")}, {"TIPO_EXPEDICAO", QStringLiteral("L")},
        {"UTILIZA_CTE", 0},                                 {"VERSAO_LAYOUT_CTE", QVariant()},
        {"MODELO_CTE", QVariant()},                         {"GERA_COMPONENTE_GRIS", QVariant()},
    };
    // The loop above takes its expectations from colunasParametros(), so a default altered there
    // could still pass it. These literals do not follow such a change.
    for (const auto& [coluna, valor] : conhecidos)
        EXPECT_EQ(comoTexto(gravada.at(QString::fromLatin1(coluna))), comoTexto(valor)) << coluna;
    // The five companies of the demo data and the new one.
    EXPECT_EQ(lista.MainTable->recordCount(), 6);
    EXPECT_EQ(lista.MainTable->state(), db::DataSetState::Browse);
    EXPECT_FALSE(lista.MainTable->updatesPending());
}

TEST_F(TransportFixture, ANewRecordLeftWithoutSavingLeavesNoTrace)
{
    TF_ParametrosTransportadora& lista = abreLista();
    // Set before the form opens, because the question comes up during the click on B_Sair inside
    // it.
    responde(platform::ui::mrNo);  // "Dados alterados": the defaults are a change

    noDetalhe(
        lista,
        [&](framework::TF_DetailGrid5& detalhe) {
            lista.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(6);
            detalhe.B_Sair->click();
        },
        [&] { lista.B_Novo->click(); });

    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_TRUE(linha(6).empty());
    // The unsaved record has to leave the list's dataset as well as stay out of the table.
    EXPECT_EQ(lista.MainTable->recordCount(), 5);
}

TEST_F(TransportFixture, ChangingOneFieldWritesThatColumnAndKeepsEveryOtherAsItWas)
{
    // Has to come before both the snapshot and the opening of the list, so that the form loads the
    // same full row that is compared afterwards.
    preencheLinhaInteira(*host);
    const std::map<QString, QVariant> antes = linha(1);
    // Guards the comparison: with few columns read, finding no other difference would prove
    // little.
    ASSERT_GT(antes.size(), 500u);
    TF_ParametrosTransportadora& lista = abreLista();
    // The test does not locate its record but relies on the list opening on company 1, the row
    // filled above.
    ASSERT_EQ(lista.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 1);

    noDetalhe(
        lista,
        [&](framework::TF_DetailGrid5& detalhe) {
            lista.MainTable->fieldByName(QStringLiteral("CTE_OBSERVACAO")).setValue(QStringLiteral("Placa <placa>"));
            detalhe.B_Grava->click();
        },
        [&] { lista.B_Altera->click(); });

    EXPECT_TRUE(caixas.empty()) << caixas.front().text.toStdString();
    EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text.toStdString();
    // Expects exactly one entry, so any other column that is rounded, emptied or given another
    // type on the way through the form fails the test and is named in the message.
    EXPECT_EQ(diferencas(antes, linha(1)),
              QStringList{QStringLiteral("CTE_OBSERVACAO: %1 -> Placa <placa>").arg(antes.at(QStringLiteral("CTE_OBSERVACAO")).toString())});
}

TEST_F(TransportFixture, NullsOfTheColumnsWithAFixedValueAreWrittenAsThatValue)
{
    TF_ParametrosTransportadora& lista = abreLista();
    ASSERT_TRUE(lista.MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {2}));
    noDetalhe(
        lista,
        [&](framework::TF_DetailGrid5& detalhe) {
            // One null for each column whose stored replacement is checked below, covering texts
            // and a number.
            preenche(*lista.MainTable, {{QStringLiteral("SERIE"), QVariant()},
                                        {QStringLiteral("BASE_CALCULO_COMISSAO"), QVariant()},
                                        {QStringLiteral("ESPECIE_DEVOLUCAO_SAIDA"), QVariant()},
                                        {QStringLiteral("ARREDONDA_PESO_GANCHEIRA"), QVariant()}});
            detalhe.B_Grava->click();
        },
        [&] { lista.B_Altera->click(); });

    const std::map<QString, QVariant> gravada = linha(2);
    EXPECT_EQ(gravada.at(QStringLiteral("SERIE")).toString(), QStringLiteral("1"));
    EXPECT_EQ(gravada.at(QStringLiteral("BASE_CALCULO_COMISSAO")).toString(), QStringLiteral("FA"));
    EXPECT_EQ(gravada.at(QStringLiteral("ESPECIE_DEVOLUCAO_SAIDA")).toString(), QStringLiteral("NF"));
    EXPECT_EQ(gravada.at(QStringLiteral("ARREDONDA_PESO_GANCHEIRA")).toInt(), 1);
}

TEST_F(TransportFixture, ASaveTheDatabaseRefusesLeavesTheRowAndKeepsTheRecordInEditWithTheTyping)
{
    TF_ParametrosTransportadora& lista = abreLista();
    ASSERT_TRUE(lista.MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {2}));
    const std::map<QString, QVariant> antes = linha(2);
    // Answers the question raised by B_Sair at the end of the lambda; the refused save itself
    // reports through recorder.boxes.
    responde(platform::ui::mrNo);  // leaving afterwards: discard

    noDetalhe(
        lista,
        [&](framework::TF_DetailGrid5& detalhe) {
            // The table allows only the environments 1 and 2.
            preenche(*lista.MainTable, {{QStringLiteral("CTE_OBSERVACAO"), QStringLiteral("digitado")},
                                        {QStringLiteral("IDENTIFICACAO_AMBIENTE_CTE"), 3}});
            detalhe.B_Grava->click();

            // Checked inside the lambda, while the form is still open and the typed values have
            // not yet been discarded.
            EXPECT_TRUE(detalhe.isVisible());
            EXPECT_EQ(lista.MainTable->state(), db::DataSetState::Edit);
            EXPECT_EQ(lista.MainTable->fieldByName(QStringLiteral("CTE_OBSERVACAO")).asString(), QStringLiteral("digitado"));
            EXPECT_EQ(lista.MainTable->fieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_CTE")).asInteger(), 3);
            // CTE_OBSERVACAO was valid by itself, so this also shows that the refused save did not
            // write part of the record.
            EXPECT_TRUE(diferencas(antes, linha(2)).isEmpty());
            detalhe.B_Sair->click();
        },
        [&] { lista.B_Altera->click(); });

    ASSERT_EQ(recorder.boxes.size(), 1u);
    // The error dialog's text for a check constraint.
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Valor informado não atende às regras de validação do campo."));
    EXPECT_TRUE(diferencas(antes, linha(2)).isEmpty());
    // After the discard the list is back to the stored environment 2 in place of the refused 3.
    EXPECT_EQ(lista.MainTable->fieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_CTE")).asInteger(), 2);
}

}  // namespace
}  // namespace transport_test
