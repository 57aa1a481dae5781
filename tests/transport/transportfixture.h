#pragma once

// The transport parameters screen opened through the library's export, as
// the host opens it: the library started in the test process, attached by
// DBSync to a host session of user KORVA (every right, companies 1 to 6)
// working for company 1, on a fresh in-memory stand-in of the ERP with its
// demo data (parameters of companies 1 to 5).
#include "libraryfixture.h"
#include "modalsteps.h"

#include "transport/parametrostransportadora.h"

#include "framework/detailgrid5.h"
#include "library/screens.h"
#include "platform/db/query.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/speedbutton.h"

#include <QTest>

#include <deque>
#include <functional>
#include <map>

namespace transport_test {

using Valores = std::vector<std::pair<QString, QVariant>>;

// Values of a new record that pass the checks before a save, its company aside.
inline const Valores kNovoValido{{QStringLiteral("DIAS_FECHAMENTO_AUT_PEDIDO"), 30},
                                 {QStringLiteral("TEMPERATURA_RESFRIADO_INI"), 0},
                                 {QStringLiteral("TEMPERATURA_RESFRIADO_FIM"), 5},
                                 {QStringLiteral("TEMPERATURA_CONGELADO_MI_INI"), -18},
                                 {QStringLiteral("TEMPERATURA_CONGELADO_MI_FIM"), -12},
                                 {QStringLiteral("TEMPERATURA_CONGELADO_ME_INI"), -25},
                                 {QStringLiteral("TEMPERATURA_CONGELADO_ME_FIM"), -18}};

class TransportFixture : public library_test::LibraryFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(hostFolder.isValid());
        host = std::make_shared<platform::oradb::EngineConnection>(QStringLiteral(":memory:"), QStringLiteral("KORVA"),
                                                                   erp::erpRoutineRegistry());
        erp::createSchema(*host);
        erp::loadDemoData(*host);
        host->execute({QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"), {}});
        host->execute({QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_PROGRAMA('F_PARAMETROSTRANSPORTADORA'); END;"), {}});
        handle = platform::db::registerConnection(host);
        start();
        library->DBSync(handle);
    }

    // The list as the export opens it, without blocking.
    transport::TF_ParametrosTransportadora& abreLista()
    {
        library->openScreen(LibraryScreen::ParametrosTransportadora, false);
        auto* lista = qobject_cast<transport::TF_ParametrosTransportadora*>(F_ParametrosTransportadora.data());
        EXPECT_NE(lista, nullptr);
        EXPECT_TRUE(lista && lista->isVisible());
        return *lista;
    }

    // Runs `passos` on the detail form once the list shows it modally, then
    // `acao` (which shows it).
    static void noDetalhe(transport::TF_ParametrosTransportadora& lista, const std::function<void(framework::TF_DetailGrid5&)>& passos,
                          const std::function<void()>& acao)
    {
        framework_test::WhenShown quandoMostrado([&lista] { return lista.F_ParametroTransportadoraDetalhe.get(); },
                                                 [&passos](QWidget& janela) {
                                                     passos(dynamic_cast<framework::TF_DetailGrid5&>(janela));
                                                 });
        acao();
        EXPECT_TRUE(quandoMostrado.ran());
    }

    static void preenche(platform::db::Query& registro, const Valores& valores)
    {
        for (const auto& [campo, valor] : valores)
            registro.fieldByName(campo).setValue(valor);
    }

    // A statement in the host's session.
    void executa(const QString& sql) { host->execute({sql, {}}); }

    // The stored row of a company, column by column (empty without one).
    std::map<QString, QVariant> linha(int empresa)
    {
        platform::db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(QStringLiteral("select * from korva_ven.parametros where codigo_empresa = %1").arg(empresa));
        q.open();
        std::map<QString, QVariant> colunas;
        if (!q.isEmpty())
            for (int i = 0; i < q.fieldCount(); ++i)
                colunas[q.field(i).fieldName()] = q.field(i).value();
        return colunas;
    }

    // The answer for the next question; message boxes with only OK get OK.
    void responde(int resposta) { respostas.push_back(resposta); }

    std::vector<library_test::Box> caixas;
    std::deque<int> respostas;
    platform::ui::ScopedMessageBoxHook gancho{[this](platform::ui::MessageKind tipo, const QString& texto,
                                                     platform::ui::ButtonSet botoes) {
        caixas.push_back({tipo, texto});
        if (botoes == platform::ui::Buttons::Ok)
            return static_cast<int>(platform::ui::mrOk);
        if (respostas.empty()) {
            ADD_FAILURE() << "unexpected question: " << texto.toStdString();
            return static_cast<int>(platform::ui::mrCancel);
        }
        const int resposta = respostas.front();
        respostas.pop_front();
        return resposta;
    }};
};

}  // namespace transport_test
