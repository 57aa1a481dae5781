#pragma once

// The transport parameters editor as the list opens it through the export,
// with the steps of a user on its modal window.
#include "transportfixture.h"

#include "transport/editor/parametrotransportadoradetalhe.h"

#include "framework/globaldialogs.h"
#include "platform/db/query.h"
#include "platform/ui/dblookupcombobox.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

namespace transport_test {

using transport::TF_ParametroTransportadoraDetalhe;

class EditorFixture : public TransportFixture {
protected:
    static TF_ParametroTransportadoraDetalhe& editorDe(transport::TF_ParametrosTransportadora& lista)
    {
        return dynamic_cast<TF_ParametroTransportadoraDetalhe&>(lista.detalhe());
    }

    // Runs `passos` on the editor once `acao` (a button of the list) shows it.
    static void noEditor(transport::TF_ParametrosTransportadora& lista,
                         const std::function<void(TF_ParametroTransportadoraDetalhe&)>& passos,
                         const std::function<void()>& acao)
    {
        noDetalhe(
            lista, [&](framework::TF_DetailGrid5&) { passos(editorDe(lista)); }, acao);
    }

    // The editor over company `empresa`'s record, from the list's "Altera".
    void alteraEmpresa(transport::TF_ParametrosTransportadora& lista, int empresa,
                       const std::function<void(TF_ParametroTransportadoraDetalhe&)>& passos)
    {
        ASSERT_TRUE(lista.MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {empresa}));
        noEditor(lista, passos, [&] { lista.B_Altera->click(); });
    }

    // A company chosen in the header's box with the keyboard: the first one
    // by name (6), then `abaixo` more down the list (3 is the next).
    static void escolheEmpresa(TF_ParametroTransportadoraDetalhe& editor, int abaixo = 0)
    {
        editor.DBLookupComboBox1->setFocus();
        QTest::keyClick(editor.DBLookupComboBox1, Qt::Key_Home);
        for (int i = 0; i < abaixo; ++i)
            QTest::keyClick(editor.DBLookupComboBox1, Qt::Key_Down);
    }

    // A user's click on a tab of the page control.
    static void clicaAba(QTabWidget* paginas, QWidget* pagina)
    {
        QTabBar* barra = paginas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(paginas->indexOf(pagina)).center());
        EXPECT_EQ(paginas->currentWidget(), pagina);
    }

    // Answers the lookup dialog, once it shows, with `passos`.
    static std::unique_ptr<framework_test::WhenShown> naPesquisa(const std::function<void(TF_PesquisaGlobal5&)>& passos)
    {
        return std::make_unique<framework_test::WhenShown>(F_PesquisaGlobal5,
                                                           [passos](QWidget&) { passos(*F_PesquisaGlobal5); });
    }

    // Back in a window after a modal dialog closed: the offscreen platform
    // does not activate it by itself.
    static void reativa(QWidget& janela)
    {
        QApplication::setActiveWindow(&janela);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    }

    // A column of the stored row of a company.
    QVariant armazenado(int empresa, const char* coluna) { return linha(empresa)[QString::fromLatin1(coluna)]; }
};

}  // namespace transport_test
