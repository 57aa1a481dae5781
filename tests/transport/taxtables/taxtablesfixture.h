#pragma once

// The tax tables as a user opens them, on a fresh in-memory stand-in of the
// ERP's schema with a few tax types and competences of its own. Message
// boxes are answered from a queue and recorded; exceptions that reach the
// application object (the error dialog's place) are recorded.
#include "enginelogin.h"
#include "qtprinters.h"

#include "transport/taxtables/tabelaimpostos.h"
#include "transport/taxtables/tabelaimpostosdetalhe.h"

#include "platform/ui/application.h"
#include "platform/ui/messagebox.h"

#include <QLineEdit>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace taxtables_test {

class TaxTablesTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Recreates the tax table with one more check (it starts empty) and
    // fills it with the rows given as SQL.
    void recriaTabela(const QString& condicao);
    void executa(const QString& sql);

    // Every row of the table, "ID|TYPE|MM/YYYY|DD/MM/YYYY" (the closing date
    // empty while in force), by type, competence and lower limit.
    QStringList linhas();
    // The first column of the first row.
    QVariant valor(const QString& sql);

    // Creates and shows the list, with the workstation's clock at `hoje`,
    // and searches the period given.
    transport::TF_TabelaImpostos& mostraLista(const QString& de = QStringLiteral("01/2000"),
                                             const QString& ate = QStringLiteral("12/2099"));
    // Enters a row through the detail form as a user does: new, the
    // competence, the tax type, the rate, then `mais` (further typing), then
    // save. With `espera` empty the save must close the window; otherwise the
    // save must fail with that message, and the window is then closed
    // without saving.
    void entra(const QString& competencia, const QString& tipo, const QString& aliquota,
               const std::function<void(transport::TF_TabelaImpostosDetalhe&)>& mais = {},
               const QString& espera = {});
    // Runs `passos` on the detail form once it is shown by `abre`.
    void noDetalhe(const std::function<void()>& abre,
                   const std::function<void(transport::TF_TabelaImpostosDetalhe&)>& passos);

    // Types as a user does: the box focused, its text replaced.
    static void digita(QLineEdit* edit, const QString& texto);

    void responde(int resposta) { respostas.push_back(resposta); }

    QDate hoje{2024, 5, 10};
    platform::ui::Application app;
    platform::db::FormatSettings estacao;
    std::unique_ptr<test_support::EngineLogin> login;
    std::unique_ptr<transport::TF_TabelaImpostos> lista;
    QStringList mensagens;
    QStringList erros;
    std::deque<int> respostas;

private:
    std::unique_ptr<platform::ui::ScopedMessageBoxHook> gancho_;
};

// Tax types 1 (IRRF) and 2 (INSS). Type 1: two brackets of 01/2024 closed on
// 29/02/2024 and two of 03/2024 in force; type 2: one row of 01/2024 in force.
inline const char* const kLinhasIniciais = R"(
insert into korva_fis.tabela_impostos (id_tabela_impostos, codigo_tipo_imposto, aliquota, base_pf_de, base_pf_ate, competencia_inicial, competencia_final)
  values (101, 1, 0, 0, 2000, to_date('01/01/2024', 'DD/MM/YYYY'), to_date('29/02/2024', 'DD/MM/YYYY'));
insert into korva_fis.tabela_impostos (id_tabela_impostos, codigo_tipo_imposto, aliquota, base_pf_de, base_pf_ate, competencia_inicial, competencia_final)
  values (102, 1, 7.5, 2000.01, 9999999.99, to_date('01/01/2024', 'DD/MM/YYYY'), to_date('29/02/2024', 'DD/MM/YYYY'));
insert into korva_fis.tabela_impostos (id_tabela_impostos, codigo_tipo_imposto, aliquota, base_pf_de, base_pf_ate, competencia_inicial, competencia_final)
  values (103, 1, 0, 0, 2100, to_date('01/03/2024', 'DD/MM/YYYY'), null);
insert into korva_fis.tabela_impostos (id_tabela_impostos, codigo_tipo_imposto, aliquota, base_pf_de, base_pf_ate, competencia_inicial, competencia_final)
  values (104, 1, 7.5, 2100.01, 9999999.99, to_date('01/03/2024', 'DD/MM/YYYY'), null);
insert into korva_fis.tabela_impostos (id_tabela_impostos, codigo_tipo_imposto, aliquota, base_pf_de, base_pf_ate, competencia_inicial, competencia_final)
  values (201, 2, 11, 0, 0, to_date('01/01/2024', 'DD/MM/YYYY'), null);
)";

inline const QStringList kIniciais{
    QStringLiteral("101|1|01/2024|29/02/2024"), QStringLiteral("102|1|01/2024|29/02/2024"),
    QStringLiteral("103|1|03/2024|"),           QStringLiteral("104|1|03/2024|"),
    QStringLiteral("201|2|01/2024|"),
};

// The name of a case of a table of cases: its `caso`.
template <class Caso>
std::string nomeDoCaso(const ::testing::TestParamInfo<Caso>& caso)
{
    return caso.param.caso;
}

} // namespace taxtables_test
