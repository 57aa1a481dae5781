// A record changed through the "CTe" and "Despesa Seguro (Fatura)" tabs and
// saved, then read back; and hostile codes typed into every lookup field of
// the two tabs, which must neither be saved nor change the database.
#include "abasctefixture.h"

#include "platform/db/formatsettings.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnumedit.h"
#include "platform/ui/dbspinedit.h"

#include <QLabel>

namespace transport_test {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;

using AbasCTeGravacao = AbasCTeFixture;

// Works in three stages: fields are typed and saved in the editor, the stored row is compared
// column by column, and the editor is opened again on the same record. The second stage finds a
// value written to the wrong column, the third a control that reads back something other than what
// was stored.
TEST_F(AbasCTeGravacao, ARecordChangedOnBothTabsIsStoredAndReadBack)
{
    // Leaves each edit with Tab because a code is checked, and reaches its column, as the edit is
    // left. Typing alone would not exercise that path.
    const auto digitaESai = [this](const char* nome, const char* texto) {
        QLineEdit* e = edicao(nome);
        mostra(e);
        digita(e, QString::fromUtf8(texto));
        QTest::keyClick(e, Qt::Key_Tab);
    };
    alteraEmpresa(*lista, 5, [&](TF_ParametroTransportadoraDetalhe& editor) {
        // "Geral"
        clica(controle<QCheckBox>("cbxValidaDocFiscal"));
        digitaESai("DBEdit84", "3");
        // The code typed is not always the value stored: 1002 ends up as EMITENTE_ID_ENTIDADE 2,
        // and account 310105 further down as 217.
        digitaESai("edtEmitente", "1002");
        digitaESai("edtComponenteICMS", "2");
        // "Financeiro"
        digitaESai("edtOcorrenciaSeguro", "7");
        // "Observações Gerais"
        auto* memo = controle<ui::TDBMemo>("mmObservacaoCTe");
        mostra(memo);
        memo->selectAll();
        QTest::keyClicks(memo, QStringLiteral("Motorista <nome_motorista>"));
        // "Faturamento"
        digitaESai("edtContaDevolucao", "310105");
        // "Controle de Frio"
        auto* frio = controle<QCheckBox>("chkUtilizaControleTemp");
        mostra(frio);
        // A click toggles the box, so the 1 expected below for UTILIZA_CONTROLE_TEMPERATURA holds
        // only if company 5 starts with it unticked.
        clica(frio);
        auto* dias = controle<ui::TDBSpinEdit>("cxDBSpinEdit1");
        dias->setFocus();
        // Selects the present number so that 45 replaces it instead of being added to its digits.
        dias->selectAll();
        QTest::keyClicks(dias, QStringLiteral("45"));
        digitaESai("edtTempResfFim", "4");
        // "Despesa Seguro (Fatura)"
        digitaESai("edtCSTICMSDespesaSeguro", "000");
        // Each situation goes in before its rates, because leaving a situation can set them to 0
        // and disable their edits. 50 keeps the PIS and COFINS rates open for the 2 and 8 that
        // follow, and 00 does the same for the IPI rate.
        digitaESai("edtCSTPisConfinsDespesaSeguro", "50");
        digitaESai("edtAliquotaPisDespesaSeguro", "2");
        digitaESai("edtAliquotaCofinsDespesaSeguro", "8");
        digitaESai("edtCSTIPIDespesaSeguro", "00");
        digitaESai("edtAliquotaIPIDespesaSeguro", "5");
        digitaESai("edtCFOPDentroDespesaSeguro", "1933");
        digitaESai("edtMaterialDespesaSeguro", "4");
        // mensagens()[0] is evaluated only when the check fails, that is when there is at least
        // one message, so an empty list is never indexed.
        EXPECT_TRUE(mensagens().empty()) << mensagens()[0].toStdString();
        editor.B_Grava->click();
        EXPECT_FALSE(editor.isVisible());
    });
    // Stops the test here if a message came up, since comparing the columns would then only repeat
    // the failure.
    ASSERT_TRUE(mensagens().empty()) << mensagens()[0].toStdString();

    // CTE_ALIQUOTA_REDUCAO_ICMS_DS was never typed: its 0 comes from situation 000, which closes
    // that rate. The situations are strings so that their leading zeros count.
    const std::pair<const char*, QVariant> gravados[] = {
        {"VALIDA_DADOS_DOC_FISCAL", 1},        {"SERIE_CTE", QStringLiteral("3")},
        {"EMITENTE_ID_ENTIDADE", 2},           {"ID_CTE_COMPONENTE_ICMS", 2},
        {"ID_OCORRENCIA_SEGURO", 7},           {"CTE_OBSERVACAO", QStringLiteral("Motorista <nome_motorista>")},
        {"CONTA_DEVOLUCAO_FAT_MOTORISTA", 217}, {"UTILIZA_CONTROLE_TEMPERATURA", 1},
        {"QUANTIDADE_DIAS_INSPECAO", 45},      {"TEMPERATURA_RESFRIADO_FIM", 4},
        {"CTE_CST_ICMS_DS", QStringLiteral("000")}, {"CTE_ALIQUOTA_REDUCAO_ICMS_DS", 0},
        {"CTE_CST_PIS_COFINS_DS", QStringLiteral("50")}, {"CTE_ALIQUOTA_PIS_DS", 2},
        {"CTE_ALIQUOTA_COFINS_DS", 8},         {"CTE_CST_IPI_DS", QStringLiteral("00")},
        {"CTE_ALIQUOTA_IPI_DS", 5},            {"CTE_CFOP_DENTRO_ESTADO_DS", 1933},
        {"CTE_CODIGO_MATERIAL_DS", 4},
    };
    // Both sides are compared as text, so an integer 2 matches a stored 2 of another numeric type,
    // while a null gives an empty text and does not pass for 0.
    for (const auto& [coluna, valor] : gravados)
        EXPECT_EQ(armazenado(5, coluna).toString(), valor.toString()) << coluna;

    // Shown again, the controls read what was stored.
    alteraEmpresa(*lista, 5, [&](TF_ParametroTransportadoraDetalhe&) {
        EXPECT_EQ(controle<QLabel>("txtEmitente")->text(), QStringLiteral("FRIOVALE LOGISTICA FRIGORIFICADA S.A."));
        EXPECT_EQ(controle<QLabel>("txtComponenteICMS")->text(), QStringLiteral("FRETE VALOR (AD VALOREM)"));
        EXPECT_EQ(controle<QLabel>("lblOcorrenciaSeguro")->text(), QStringLiteral("ACRESCIMO DE ESTADIA"));
        EXPECT_EQ(edicao("edtContaDevolucao")->text(), QStringLiteral("310105"));
        EXPECT_EQ(controle<QLabel>("txtContaContabilDevolucao")->text(), QStringLiteral("SEGUROS DE CARGA"));
        EXPECT_TRUE(controle<QCheckBox>("chkUtilizaControleTemp")->isChecked());
        EXPECT_EQ(controle<ui::TDBSpinEdit>("cxDBSpinEdit1")->value(), 45);
        EXPECT_EQ(controle<ui::TDBMemo>("mmObservacaoCTe")->toPlainText(), QStringLiteral("Motorista <nome_motorista>"));
        EXPECT_EQ(controle<QLabel>("txtMaterialDespesaSeguro")->text(), QStringLiteral("ARLA 32"));
        // Nothing was typed into this rate; it is read-only because showing the record applies the
        // lock of the stored situation 000 again.
        EXPECT_TRUE(controle<QLineEdit>("edtAliquotaSTICMSDespesaSeguro")->isReadOnly());
        EXPECT_TRUE(mensagens().empty());
        descarta();
    });
}

// A temperature is kept to the tenth of a degree: what the edit shows after
// the typing is what is stored, never a value the database rounds apart.
TEST_F(AbasCTeGravacao, ATemperatureIsStoredAsTheEditShowsIt)
{
    // The separator comes from the display settings, so the text typed is in the form the edit
    // expects whatever the locale.
    const QChar virgula = db::displaySettings().decimalSeparator;
    // Both values lie halfway between two tenths, where rounding rules differ: 1.25 may become 1.2
    // or 1.3, and -18.75 may become -18.7 or -18.8. The test does not fix which, only that edit
    // and database agree.
    const struct {
        const char* edicao;
        const char* coluna;
        QString digitado;
    } casos[] = {
        {"edtTempResfIni", "TEMPERATURA_RESFRIADO_INI", QStringLiteral("1") + virgula + QStringLiteral("25")},
        {"edtTempCongMIFim", "TEMPERATURA_CONGELADO_MI_FIM", QStringLiteral("-18") + virgula + QStringLiteral("75")},
    };
    std::map<std::string, double> mostrados;
    alteraEmpresa(*lista, 5, [&](TF_ParametroTransportadoraDetalhe& editor) {
        auto* frio = controle<QCheckBox>("chkUtilizaControleTemp");
        mostra(frio);
        // Clicks only when the box is unticked, since a click on a ticked one would switch the
        // control off.
        if (!frio->isChecked())
            clica(frio);
        for (const auto& c : casos) {
            auto* e = controle<ui::TDBNumEdit>(c.edicao);
            digita(e, c.digitado);
            QTest::keyClick(e, Qt::Key_Tab);
            // Read after the Tab and before the save, and kept outside the lambda so that it can
            // be compared once the editor has closed.
            mostrados[c.coluna] = e->value();
        }
        editor.B_Grava->click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_TRUE(mensagens().empty());
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(armazenado(5, c.coluna).toDouble(), mostrados[c.coluna]) << c.coluna;
}

// Every lookup field of the two tabs, given codes meant to break it: the
// field's message or a clear error, the editor still open on the record, and
// not one row of the database changed.
TEST_F(AbasCTeGravacao, HostileCodesAreRefusedAndChangeNothing)
{
    const char* const campos[] = {
        "edtEmitente",
        "edtComponenteGRIS",
        "edtComponenteICMS",
        "edtComponentePedagio",
        "edtContaContabilCliente",
        "edtInstCobranca",
        "edtOcorrenciaSeguro",
        "edtOcorrenciaPedagio",
        "edtInstrucaoDescSub",
        "edtInstrucaoAbatimento",
        "edtTipoBaixaCancelamentoCartaFrete",
        "edtContaDevolucao",
        "edtCategoriaEntradaDespesaSeguro",
        "edtTipoMovimentacaoNFDespesaSeguro",
        "edtAlmoxarifadorDespesaSeguro",
        "edtMaterialDespesaSeguro",
        "edtContaContabilDespesaSeguro",
        "edtCSTPisConfinsDespesaSeguro",
        "edtCSTICMSDespesaSeguro",
        "edtCSTIPIDespesaSeguro",
        "edtCFOPDentroDespesaSeguro",
        "edtCFOPForaDespesaSeguro",
    };
    // Three codes carry SQL syntax, one is no number, one is a number of 1000 digits that
    // overflows every built-in integer type, and -1 is a well-formed number that must still be
    // refused.
    const QString codigos[] = {
        QStringLiteral("1' OR '1'='1"),
        QStringLiteral("1) OR (1=1"),
        QStringLiteral("'; DELETE FROM KORVA_VEN.PARAMETROS; --"),
        QStringLiteral("abc"),
        QString(1000, QLatin1Char('9')),
        QStringLiteral("-1"),
    };
    const std::map<QString, QVariant> registro = linha(1);
    // Counts the whole table, because the snapshot of company 1 would not show rows lost or added
    // for other companies. Each call runs a new query, so the count is current.
    const auto contagem = [this] {
        db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(QStringLiteral("select count(*) N from korva_ven.parametros"));
        q.open();
        return q.field(0).asInteger();
    };
    const qint64 registros = contagem();
    for (const char* nome : campos) {
        // Opens the editor anew for each of the 22 fields, so a refused code left in one field
        // cannot cause the message expected from the next.
        alteraEmpresa(*lista, 1, [&](TF_ParametroTransportadoraDetalhe& editor) {
            QLineEdit* e = edicao(nome);
            mostra(e);
            for (const QString& codigo : codigos) {
                SCOPED_TRACE(std::string(nome) + " <- " + codigo.left(40).toStdString());
                // Messages accumulate, so without this the one from the previous code would
                // satisfy the check below.
                esqueceMensagens();
                digita(e, codigo);
                // There is no Tab before the click: the code is still in the edit being typed in,
                // and the save itself has to refuse it.
                editor.B_Grava->click();
                EXPECT_FALSE(mensagens().empty());
                EXPECT_TRUE(editor.isVisible());
                EXPECT_EQ(diferencas(registro, linha(1)), "");
            }
            descarta();
        });
    }
    // Checked again after the last editor is discarded, which also covers anything written while
    // closing.
    EXPECT_EQ(contagem(), registros);
    EXPECT_EQ(diferencas(registro, linha(1)), "");
}

}  // namespace
}  // namespace transport_test
