// Bad input in the code and rate edits of "Impostos": "Grava" stops with a
// message that says what is wrong, the focus on the faulty edit, the editor
// open and nothing stored.
#include "impostosfixture.h"

#include <QApplication>

#include <ostream>

namespace transport_test {
namespace {

// One row is one test run: texto goes into the edit named edicao, Grava is clicked, and the box
// that appears must begin with mensagem.
struct EntradaRuim {
    const char* caso;
    const char* edicao;
    QString texto;
    bool colado;           // pasted, past the key filter, instead of typed
    const char* mensagem;  // the start of the one message
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of EntradaRuim. Without it a failing row would be printed as raw bytes.
void PrintTo(const EntradaRuim& c, std::ostream* os)
{
    *os << c.caso;
}

class BadTaxInput : public Impostos, public ::testing::WithParamInterface<EntradaRuim> {};

TEST_P(BadTaxInput, GravaSaysWhatIsWrongAndStoresNothing)
{
    const EntradaRuim& c = GetParam();
    const std::map<QString, QVariant> antes = linha(1);
    // A failed ASSERT inside the lambda leaves only the lambda, so the comparison after the call
    // still runs.
    abreImpostos(1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        auto* edicao = controle<QLineEdit>(editor, c.edicao);
        ASSERT_NE(edicao, nullptr);
        // An edit on a page that is not current is hidden and cannot hold the focus, which the
        // check after Grava depends on.
        if (editor.tbsImpostos->tbEmpresa->isAncestorOf(edicao))
            editor.tbsImpostos->pgImpostos->setCurrentWidget(editor.tbsImpostos->tbEmpresa);
        // insert() sends no key events, so a filter on keys never sees the text. It replaces the
        // selection, hence selectAll() first; otherwise "-5" would be added to the rate already
        // there.
        if (c.colado) {
            edicao->setFocus();
            edicao->selectAll();
            edicao->insert(c.texto);
        } else {
            digita(edicao, c.texto);
        }
        QTest::mouseClick(editor.B_Grava, Qt::LeftButton);

        EXPECT_TRUE(editor.isVisible());
        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_TRUE(caixas[0].text.startsWith(QString::fromUtf8(c.mensagem))) << caixas[0].text.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), edicao);
        EXPECT_EQ(editor.pgcParametros->currentWidget(), editor.tbsImpostos);
        EXPECT_EQ(linha(1), antes);
        // Conversion errors that escape as exceptions land in recorder.boxes, not in caixas. Empty
        // here means the faulty text was caught by a check with its own message.
        EXPECT_TRUE(recorder.boxes.empty());

        // Cancelling drops the faulty value, so B_Sair has no pending change to ask about.
        lista->MainTable->cancel();
        editor.B_Sair->click();
    });
    // Compared a second time because leaving the editor could also have written the row.
    EXPECT_EQ(linha(1), antes);
}

// A thousand digits fit no integer type, so the expected message is the one that letters get, not
// the one for an unknown tax type such as 77.
const QString kMilDigitos(1000, QLatin1Char('9'));
const QString kMilLetras(1000, QLatin1Char('x'));

// The last argument turns caso into part of the test's name, so each caso must be unique and made
// of letters, digits or underscores only. Among the tax types, text that cannot be read as a
// number is answered with the edit's caption, while "-3" and "77" are numbers and fail as invalid
// types.
INSTANTIATE_TEST_SUITE_P(
    Impostos, BadTaxInput,
    ::testing::Values(
        EntradaRuim{"TextAsTaxType", "edtTipoImpostoIRRF", QStringLiteral("abc"), false,
                    "O valor de \"Tipo Imposto IRRF\" não é um número"},
        EntradaRuim{"NegativeTaxType", "edtTipoImpostoINSS", QStringLiteral("-3"), false, "Tipo de Imposto Inválido !"},
        EntradaRuim{"UnknownTaxType", "edtTipoImpostoSEST", QStringLiteral("77"), false, "Tipo de Imposto Inválido !"},
        EntradaRuim{"ThousandDigitTaxType", "edtTipoImpostoSEST", kMilDigitos, true,
                    "O valor de \"Tipo Imposto SEST/SENAT\" não é um número"},
        EntradaRuim{"QuoteInInstruction", "edtOcorrencia_irrf", QStringLiteral("3'; --"), false,
                    "O valor de \"Instrução IRRF\" não é um número"},
        EntradaRuim{"UnknownInstruction", "edtOcorrencia_Inss", QStringLiteral("999"), false,
                    "Instrução inválida ou não cadastrada."},
        EntradaRuim{"NegativeInstruction", "edtOcorrencia_Sest_Senat", QStringLiteral("-4"), false,
                    "Instrução inválida ou não cadastrada."},
        EntradaRuim{"QuoteInPisCofinsCst", "edtCreditoPISCOFINSPJCST", QStringLiteral("5'0"), false,
                    "Atenção! Situação Tributária PIS/COFINS não localizada."},
        EntradaRuim{"ThousandLettersPisCofinsCst", "edtCreditoPISCOFINSPFCST", kMilLetras, true,
                    "Atenção! Situação Tributária PIS/COFINS não localizada."},
        EntradaRuim{"InjectionInIpiCst", "edtIPICartaFreteCST", QStringLiteral("' or '1'='1"), false,
                    "Atenção! Situação Tributária IPI não localizada."},
        EntradaRuim{"NegativeIcmsCst", "edtICMSCartaFreteCST", QStringLiteral("-1"), false,
                    "Atenção! Situação Tributária ICMS não localizada."},
        EntradaRuim{"PastedTextAsRate", "dbEdtAliqPisPJ", QStringLiteral("1,2,3"), true,
                    "O valor de \"Alíquota PIS (Crédito PIS/COFINS Pessoa Jurídica)\" não é um número"},
        EntradaRuim{"PastedNegativeRate", "dbEdtAliqInss", QStringLiteral("-5"), true,
                    "O valor de \"Alíquota (INSS)\" não pode ser negativo"},
        // The rates keep four decimals and five digits before them: more
        // would be rounded without a word, or refused without the rate's name.
        EntradaRuim{"RateWithMoreDecimalsThanKept", "dbEdtAliqCofPF", QStringLiteral("12,34567"), false,
                    "O valor de \"Alíquota COFINS (Crédito PIS/COFINS Pessoa Física/Simples Nacional)\" aceita no "
                    "máximo 4 casas decimais"},
        EntradaRuim{"RateWithMoreDigitsThanKept", "dbEdtAliqInss", QStringLiteral("123456"), false,
                    "O valor de \"Alíquota (INSS)\" aceita no máximo 5 dígitos antes da vírgula"}),
    [](const ::testing::TestParamInfo<EntradaRuim>& caso) { return std::string(caso.param.caso); });

}  // namespace
}  // namespace transport_test
