// The "Impostos" tab through the real editor: the withheld-tax groups and
// their value tables, the tax tables opened for the group's type, the locks
// of the freight letter's IPI and ICMS rates, the rate edits' key filter.
#include "impostosfixture.h"

#include "transport/taxtables/tabelaimpostos.h"

#include "framework/dbgrid.h"
#include "platform/ui/numedit.h"

#include <QLabel>

namespace transport_test {
namespace {

using transport::TF_TabelaImpostos;

// Leaving a tax-type edit shows the type's name and lists its value tables,
// most recent competence first; 0 and empty list every type's.
TEST_F(Impostos, ATaxTypeShowsItsNameAndItsValueTables)
{
    const struct {
        const char* digitado;
        const char* rotulo;
        int linhas;
        const char* primeira;  // competence of the first row
    } casos[] = {
        {"2", "INSS - CONTRIBUINTE INDIVIDUAL (TRANSPORTADOR AUTONOMO)", 2, "01/2026"},
        {"0", "<Todos>", 19, "01/2026"},
        {"", "<Todos>", 19, "01/2026"},
        {"4", "ISS - IMPOSTO SOBRE SERVICOS", 0, nullptr},
        {"99", "", 0, nullptr},
        {"1", "IRRF - IMPOSTO DE RENDA RETIDO NA FONTE", 15, "01/2026"},
    };
    abreImpostos(1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        db::Query& valores = consultaDe(editor, "grdTipoImpostoIRRF");
        for (const auto& c : casos) {
            SCOPED_TRACE(c.digitado);
            digita(controle<QLineEdit>(editor, "edtTipoImpostoIRRF"), QString::fromLatin1(c.digitado));
            QTest::keyClick(controle<QLineEdit>(editor, "edtTipoImpostoIRRF"), Qt::Key_Tab);
            EXPECT_EQ(controle<QLabel>(editor, "txtTipoImpostoIRRF")->text(), QString::fromUtf8(c.rotulo));
            valores.fetchAll();
            EXPECT_EQ(valores.recordCount(), c.linhas);
            if (c.primeira) {
                valores.first();
                EXPECT_EQ(valores.fieldByName(QStringLiteral("COMPETENCIA")).asString(), QString::fromLatin1(c.primeira));
            }
        }
        EXPECT_TRUE(caixas.empty());
        lista->MainTable->cancel();
        editor.B_Sair->click();
    });
}

// The value tables come formatted by the SELECT, as the grid shows them, in
// the database session's number format.
TEST_F(Impostos, TheValueTablesAreFormattedAsText)
{
    abreImpostos(1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        const struct {
            const char* grade;
            const char* coluna;
            const char* texto;
        } casos[] = {
            {"grdTipoImpostoIRRF", "BASE_PF_DE", "0.00"},  // the first bracket of 01/2026
            {"grdTipoImpostoIRRF", "BASE_PF_ATE", "2,428.80"},
            {"grdTipoImpostoIRRF", "PERCENTUAL_BASE", "10.00"},
            {"grdTipoImpostoINSS", "VALOR_MINIMO", "1,621.00"},
            {"grdTipoImpostoINSS", "TETO", "8,475.55"},
            {"grdTipoImpostoINSS", "ALIQUOTA", "11.00"},
            {"grdTipoImpostoSEST", "ALIQUOTA", "2.50"},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.coluna);
            db::Query& valores = consultaDe(editor, c.grade);
            valores.first();
            EXPECT_EQ(valores.fieldByName(QString::fromLatin1(c.coluna)).asString(), QString::fromLatin1(c.texto));
        }
        editor.B_Sair->click();
    });
}

// Choosing a tax type in the lookup writes it and refreshes the group at once.
TEST_F(Impostos, ATaxTypeChosenInTheLookupIsWrittenAndShownAtOnce)
{
    abreImpostos(1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        auto escolha = naPesquisa([](TF_PesquisaGlobal5& pesquisa) {
            EXPECT_EQ(pesquisa.Query.fieldCount(), 2);
            ASSERT_TRUE(pesquisa.Query.locate(QStringLiteral("Código"), {3}));
            pesquisa.B_OK->click();
        });
        QTest::mouseClick(controle<QAbstractButton>(editor, "btnTipoImpostoINSS"), Qt::LeftButton);
        ASSERT_TRUE(escolha->ran());
        EXPECT_EQ(campo("TIPO_IMPOSTO_INSS").asInteger(), 3);
        EXPECT_EQ(controle<QLabel>(editor, "txtTipoImpostoINSS")->text(), QStringLiteral("SEST/SENAT"));
        db::Query& valores = consultaDe(editor, "grdTipoImpostoINSS");
        valores.fetchAll();
        EXPECT_EQ(valores.recordCount(), 2);
        lista->MainTable->cancel();
        editor.B_Sair->click();
    });
}

// The "Cadastro" button and a double-click on the grid open the tax tables
// filtered by the group's type, over the server's current year; a competence
// entered there shows in the group once they close.
TEST_F(Impostos, TheTaxTablesOpenForTheGroupsTypeAndTheGroupFollowsThem)
{
    const struct {
        const char* grupo;
        const char* grade;
        bool duploClique;
        int tipo;
        const char* nome;
    } casos[] = {
        {"btnCadastroSEST", "grdTipoImpostoSEST", false, 0, "<Todos>"},
        {"btnCadastroIRRF", "grdTipoImpostoIRRF", false, 1, "IRRF - IMPOSTO DE RENDA RETIDO NA FONTE"},
        {"btnCadastroINSS", "grdTipoImpostoINSS", true, 2, "INSS - CONTRIBUINTE INDIVIDUAL (TRANSPORTADOR AUTONOMO)"},
    };
    executa(QStringLiteral("update korva_ven.parametros set tipo_imposto_sest = 0 where codigo_empresa = 1"));
    abreImpostos(1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.grupo);
            db::Query& valores = consultaDe(editor, c.grade);
            valores.fetchAll();
            const int antes = valores.recordCount();
            int novoId = 900 + c.tipo;
            framework_test::WhenShown naLista(
                [&editor] { return editor.findChild<TF_TabelaImpostos*>(); },
                [&](QWidget& janela) {
                    auto& tabelas = dynamic_cast<TF_TabelaImpostos&>(janela);
                    EXPECT_EQ(tabelas.edtImposto->value(), c.tipo);
                    EXPECT_EQ(tabelas.txtImposto->text(), QString::fromUtf8(c.nome));
                    const QString ano = QString::number(QDate::currentDate().year());
                    EXPECT_EQ(tabelas.edtDataInicial->text(), QStringLiteral("01/") + ano);
                    EXPECT_EQ(tabelas.edtDataFinal->text(), QStringLiteral("12/") + ano);
                    tabelas.MainTable->fetchAll();
                    for (tabelas.MainTable->first(); !tabelas.MainTable->eof(); tabelas.MainTable->next())
                        if (c.tipo != 0) {
                            EXPECT_EQ(tabelas.MainTable->fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).asInteger(),
                                      c.tipo);
                        }
                    // A competence entered while the list is open.
                    executa(QStringLiteral("insert into korva_fis.tabela_impostos (id_tabela_impostos, "
                                           "codigo_tipo_imposto, aliquota, competencia_inicial) values (%1, %2, 1, "
                                           "to_date('01/03/2027', 'DD/MM/YYYY'))")
                                .arg(novoId)
                                .arg(c.tipo == 0 ? 3 : c.tipo));
                    tabelas.close();
                });
            if (c.duploClique) {
                auto* grade = controle<framework::TDBGrid>(editor, c.grade);
                emit grade->doubleClick();
            } else {
                QTest::mouseClick(controle<QAbstractButton>(editor, c.grupo), Qt::LeftButton);
            }
            ASSERT_TRUE(naLista.ran());
            valores.fetchAll();
            EXPECT_EQ(valores.recordCount(), antes + 1);
            valores.first();
            EXPECT_EQ(valores.fieldByName(QStringLiteral("COMPETENCIA")).asString(), QStringLiteral("03/2027"));
            reativa(editor);
        }
        EXPECT_TRUE(caixas.empty());
        editor.B_Sair->click();
    });
}

// The freight letter's IPI situation locks or opens its rate.
TEST_F(Impostos, TheIpiSituationLocksOrOpensTheRate)
{
    const struct {
        const char* cst;
        QVariant aliquota;  // after the check, from 7
        bool travada;
        const char* mensagem;
    } casos[] = {
        {"01", 0, true, nullptr},         // taxed at zero rate
        {"00", 7, false, nullptr},        // taxed: unchanged, open
        {"02", 0, true, nullptr},         // exempt
        {"", QVariant(), false, nullptr}, // none: cleared and open
        {"77", QVariant(), false, "Atenção! Situação Tributária IPI não localizada. Por favor verifique."},
    };
    abreImpostos(1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        editor.tbsImpostos->pgImpostos->setCurrentWidget(editor.tbsImpostos->tbEmpresa);
        auto* cst = controle<QLineEdit>(editor, "edtIPICartaFreteCST");
        auto* aliquota = controle<QLineEdit>(editor, "edtIPICartaFreteAliquota");
        for (const auto& c : casos) {
            SCOPED_TRACE(c.cst);
            caixas.clear();
            campo("CTE_ALIQUOTA_IPI_CF").setValue(7);
            digita(cst, QString::fromLatin1(c.cst));
            QTest::keyClick(cst, Qt::Key_Tab);
            EXPECT_EQ(campo("CTE_ALIQUOTA_IPI_CF").isNull(), c.aliquota.isNull());
            if (!c.aliquota.isNull()) {
                EXPECT_EQ(campo("CTE_ALIQUOTA_IPI_CF").asFloat(), c.aliquota.toDouble());
            }
            EXPECT_EQ(aliquota->isReadOnly(), c.travada);
            ASSERT_EQ(caixas.size(), c.mensagem ? 1u : 0u);
            if (c.mensagem) {
                EXPECT_EQ(caixas[0].text, QString::fromUtf8(c.mensagem));
                EXPECT_TRUE(campo("DESCRICAO_CST_IPI_ENTRADA_CF").isNull());
                EXPECT_EQ(QApplication::focusWidget(), cst);
            } else if (*c.cst) {
                EXPECT_FALSE(campo("DESCRICAO_CST_IPI_ENTRADA_CF").isNull());
            }
        }
        digita(cst, QStringLiteral("00"));
        lista->MainTable->cancel();
        editor.B_Sair->click();
    });
}

// The ICMS situation: not taxed zeroes and locks both, taxed without
// reduction zeroes and locks only the reduction, with reduction opens both;
// none clears and opens both.
TEST_F(Impostos, TheIcmsSituationLocksOrOpensRateAndReduction)
{
    const struct {
        const char* cst;
        QVariant aliquota;  // after the check, from 12 and 30
        QVariant reducao;
        bool aliquotaTravada;
        bool reducaoTravada;
    } casos[] = {
        {"040", 0, 0, true, true},
        {"000", 12, 0, false, true},
        {"020", 12, 30, false, false},
        {"", QVariant(), QVariant(), false, false},
    };
    abreImpostos(1, [&](TF_ParametroTransportadoraDetalhe& editor) {
        editor.tbsImpostos->pgImpostos->setCurrentWidget(editor.tbsImpostos->tbEmpresa);
        auto* cst = controle<QLineEdit>(editor, "edtICMSCartaFreteCST");
        for (const auto& c : casos) {
            SCOPED_TRACE(c.cst);
            campo("CTE_ALIQUOTA_ICMS_CF").setValue(12);
            campo("CTE_REDUCAO_ICMS_CF").setValue(30);
            digita(cst, QString::fromLatin1(c.cst));
            QTest::keyClick(cst, Qt::Key_Tab);
            EXPECT_EQ(campo("CTE_ALIQUOTA_ICMS_CF").value(), c.aliquota.isNull() ? QVariant() : QVariant(c.aliquota.toDouble()));
            EXPECT_EQ(campo("CTE_REDUCAO_ICMS_CF").value(), c.reducao.isNull() ? QVariant() : QVariant(c.reducao.toDouble()));
            EXPECT_EQ(controle<QLineEdit>(editor, "edtICMSCartaFreteAliquota")->isReadOnly(), c.aliquotaTravada);
            EXPECT_EQ(controle<QLineEdit>(editor, "edtICMSCartaFreteReducao")->isReadOnly(), c.reducaoTravada);
        }
        EXPECT_TRUE(caixas.empty());
        lista->MainTable->cancel();
        editor.B_Sair->click();
    });
}

// On showing, the locks follow the stored situations without changing a value.
TEST_F(Impostos, TheStoredSituationsLockTheRatesOnShowing)
{
    const struct {
        int empresa;
        bool ipiTravada;
        bool icmsTravada;
        bool reducaoTravada;
    } casos[] = {
        {1, true, false, true},    // IPI 49 not taxed; ICMS 090 taxed without reduction
        {2, false, false, true},   // IPI 00 taxed
        {3, true, false, false},   // ICMS 020 with reduction
        {4, true, false, true},    // IPI 01 zero-rated
        {5, true, true, true},     // ICMS 040 exempt
    };
    lista = &abreLista();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa);
        const std::map<QString, QVariant> antes = linha(c.empresa);
        alteraEmpresa(*lista, c.empresa, [&](TF_ParametroTransportadoraDetalhe& editor) {
            clicaAba(editor.pgcParametros, editor.tbsImpostos);
            EXPECT_EQ(controle<QLineEdit>(editor, "edtIPICartaFreteAliquota")->isReadOnly(), c.ipiTravada);
            EXPECT_EQ(controle<QLineEdit>(editor, "edtICMSCartaFreteAliquota")->isReadOnly(), c.icmsTravada);
            EXPECT_EQ(controle<QLineEdit>(editor, "edtICMSCartaFreteReducao")->isReadOnly(), c.reducaoTravada);
            EXPECT_FALSE(RegistroModificado(lista->MainTable.get()));
            editor.B_Sair->click();
        });
        EXPECT_EQ(linha(c.empresa), antes);
    }
    EXPECT_TRUE(caixas.empty());
}

// A rate edit takes digits, the comma and backspace; letters, a full stop
// and a minus are dropped.
TEST_F(Impostos, RateEditsTakeOnlyDigitsCommaAndBackspace)
{
    abreImpostos(3, [&](TF_ParametroTransportadoraDetalhe& editor) {
        editor.tbsImpostos->pgImpostos->setCurrentWidget(editor.tbsImpostos->tbEmpresa);
        for (const char* nome : {"dbEdtAliqPisPJ", "dbEdtAliqCofPJ", "dbEdtAliqInss", "dbEdtAliqPisPF", "dbEdtAliqCofPF",
                                 "edtIPICartaFreteAliquota", "edtICMSCartaFreteAliquota", "edtICMSCartaFreteReducao"}) {
            SCOPED_TRACE(nome);
            auto* edicao = controle<QLineEdit>(editor, nome);
            edicao->setReadOnly(false);
            digita(edicao, QStringLiteral("1a2.-,x5e"));
            QTest::keyClick(edicao, Qt::Key_9);
            QTest::keyClick(edicao, Qt::Key_Backspace);
            EXPECT_EQ(edicao->text(), QStringLiteral("12,5"));
        }
        lista->MainTable->cancel();
        responde(ui::mrNo);
        editor.B_Sair->click();
    });
}

}  // namespace
}  // namespace transport_test
