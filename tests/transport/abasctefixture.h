#pragma once

// The "CTe" and "Despesa Seguro (Fatura)" tabs inside the real editor,
// driven as a user does: controls found by their component names, codes
// typed and the field left with Tab.
#include "editorfixture.h"

#include "transport/editor/tabcte.h"
#include "transport/editor/tabdespesaseguro.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

namespace transport_test {

// One lookup field left after typing a code: what the record holds, what
// the user was told and where the focus is afterwards.
struct CasoPesquisa {
    const char* edicao;
    const char* digitado;
    const char* coluna;           // a column of the record afterwards...
    const char* valor;            // ...and its text ("" for none)
    const char* mensagem;         // null: no message
    bool fica;                    // the focus stays in the edit
    const char* outraColuna = nullptr;
    const char* outroValor = nullptr;
};

class AbasCTeFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        lista = &abreLista();
    }

    TF_ParametroTransportadoraDetalhe& editor() const { return editorDe(*lista); }

    // A control of one of the two tabs, by its component name; the tabs and
    // pages are shown, as a user would, until the one that holds it is built.
    template <class T = QWidget>
    T* controle(const char* nome)
    {
        const QString n = QString::fromLatin1(nome);
        const auto procura = [&] {
            T* achado = editor().tabCTe->findChild<T*>(n);
            return achado ? achado : editor().tabDespesaSeguro->findChild<T*>(n);
        };
        T* achado = procura();
        if (!achado && !editor().tabDespesaSeguro->construida()) {
            mostra(editor().tabDespesaSeguro);
            achado = procura();
        }
        QTabWidget* paginas = editor().tabCTe->pgcCTe;
        for (int i = 0; !achado && i < paginas->count(); ++i) {
            mostra(paginas->widget(i));
            achado = procura();
        }
        EXPECT_NE(achado, nullptr) << nome;
        return achado;
    }
    QLineEdit* edicao(const char* nome) { return controle<QLineEdit>(nome); }

    // A column of the record, or of the second query when only it has one.
    platform::db::Field& campo(const char* nome) const
    {
        const QString n = QString::fromLatin1(nome);
        if (platform::db::Field* f = lista->MainTable->findField(n))
            return *f;
        return lista->MainTable2->fieldByName(n);
    }

    // Brings the pages that hold `controle` to the front, as a user clicks them.
    void mostra(QWidget* controle)
    {
        // Outer pages first.
        QList<QWidget*> paginas;
        for (QWidget* w = controle; w && w != &editor(); w = w->parentWidget())
            if (paginasDe(w))
                paginas.prepend(w);
        for (QWidget* pagina : paginas)
            if (paginasDe(pagina)->currentWidget() != pagina)
                clicaAba(paginasDe(pagina), pagina);
    }
    // The page control of which `w` is a page, or null.
    static QTabWidget* paginasDe(QWidget* w)
    {
        QWidget* pilha = w->parentWidget();
        return pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
    }

    static void digita(QLineEdit* edicao, const QString& texto)
    {
        edicao->setFocus();
        QTest::keyClick(edicao, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edicao, Qt::Key_Delete);
        QTest::keyClicks(edicao, texto);
    }

    // A click on a check box's square (its row may be much wider than its caption).
    static void clica(QCheckBox* caixa)
    {
        QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(6, caixa->height() / 2));
    }

    // The user leaves the editor without keeping anything typed.
    void descarta()
    {
        for (platform::db::Query* q : {lista->MainTable.get(), lista->MainTable2.get()})
            if (q->state() == platform::db::DataSetState::Edit || q->state() == platform::db::DataSetState::Insert)
                q->cancel();
        editor().B_Sair->click();
    }

    // Every message the user saw: boxes and the error dialog.
    std::vector<QString> mensagens() const
    {
        std::vector<QString> todas;
        for (const auto& c : caixas)
            todas.push_back(c.text);
        for (const auto& c : recorder.boxes)
            todas.push_back(c.text);
        return todas;
    }
    void esqueceMensagens()
    {
        caixas.clear();
        recorder.boxes.clear();
    }

    // Each case on its own showing of the editor over the company's record:
    // the code typed, the field left with Tab.
    void confereCasos(int empresa, const std::vector<CasoPesquisa>& casos)
    {
        const auto texto = [](const char* t) { return QString::fromUtf8(t ? t : ""); };
        for (const CasoPesquisa& c : casos) {
            SCOPED_TRACE(std::string(c.edicao) + " <- '" + c.digitado + "'");
            esqueceMensagens();
            alteraEmpresa(*lista, empresa, [&](TF_ParametroTransportadoraDetalhe&) {
                QLineEdit* e = edicao(c.edicao);
                mostra(e);
                digita(e, texto(c.digitado));
                QTest::keyClick(e, Qt::Key_Tab);
                EXPECT_EQ(campo(c.coluna).asString(), texto(c.valor)) << c.coluna;
                if (c.outraColuna) {
                    EXPECT_EQ(campo(c.outraColuna).asString(), texto(c.outroValor)) << c.outraColuna;
                }
                const std::vector<QString> vistas = mensagens();
                if (c.mensagem) {
                    EXPECT_EQ(vistas.size(), 1u);
                    if (!vistas.empty()) {
                        EXPECT_EQ(vistas[0], texto(c.mensagem));
                    }
                } else {
                    EXPECT_TRUE(vistas.empty()) << (vistas.empty() ? "" : vistas[0].toStdString());
                }
                EXPECT_EQ(QApplication::focusWidget() == e, c.fica);
                descarta();
            });
        }
    }

    // The columns whose values differ between two readings of a row.
    static std::string diferencas(const std::map<QString, QVariant>& antes, const std::map<QString, QVariant>& depois)
    {
        std::string lista;
        for (const auto& [coluna, valor] : depois) {
            const auto antigo = antes.find(coluna);
            if (antigo == antes.end() || antigo->second != valor)
                lista += coluna.toStdString() + "=" + valor.toString().left(40).toStdString() + " ";
        }
        if (antes.size() != depois.size())
            lista += "(columns " + std::to_string(antes.size()) + " -> " + std::to_string(depois.size()) + ")";
        return lista;
    }

    transport::TF_ParametrosTransportadora* lista = nullptr;
};

}  // namespace transport_test
