#pragma once

// The editor's side lists as a user works them: pages chosen by a click,
// buttons found by name, the lookup dialog answered with a row, and the
// stored rows read back through the library's own session.
#include "editorfixture.h"

#include "transport/editor/tabpermissoeslista.h"

#include "framework/pesquisaglobal5.h"
#include "platform/db/query.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTableView>

namespace transport_test {

class ListasFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        lista = &abreLista();
    }

    // The first column of every row of a statement, as texts.
    static QStringList coluna(const QString& sql)
    {
        platform::db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(sql);
        q.open();
        QStringList valores;
        for (; !q.eof(); q.next())
            valores << q.field(0).asString();
        return valores;
    }

    // Types a code as a user does and leaves the edit with Tab.
    static void digita(QLineEdit* edicao, const QString& texto)
    {
        edicao->setFocus();
        QTest::keyClick(edicao, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edicao, Qt::Key_Delete);
        QTest::keyClicks(edicao, texto);
        QTest::keyClick(edicao, Qt::Key_Tab);
    }

    // Runs `passos` on a sub-detail form once `acao` shows it.
    template <class Formulario>
    static void noFormulario(Formulario& formulario, const std::function<void(Formulario&)>& passos,
                             const std::function<void()>& acao)
    {
        framework_test::WhenShown quandoMostrado(&formulario, [&](QWidget&) { passos(formulario); });
        acao();
        EXPECT_TRUE(quandoMostrado.ran());
    }

    static QAbstractButton* botao(QWidget& janela, const char* nome)
    {
        auto* b = janela.findChild<QAbstractButton*>(QString::fromLatin1(nome));
        EXPECT_NE(b, nullptr) << nome;
        return b;
    }

    // Chooses the row whose column `campo` holds `valor`, after writing
    // down the first column of every row offered.
    static std::unique_ptr<framework_test::WhenShown> escolhe(const QString& campo, const QVariant& valor,
                                                              QStringList* oferecidos = nullptr)
    {
        return naPesquisa([=](TF_PesquisaGlobal5& pesquisa) {
            if (oferecidos) {
                pesquisa.Query.fetchAll();
                for (int r = 0; r < pesquisa.Query.recordCount(); ++r)
                    *oferecidos << pesquisa.Query.recordValue(r, 0).toString();
            }
            if (pesquisa.Query.locate(campo, {valor}))
                pesquisa.B_OK->click();
            else
                pesquisa.B_Cancela->click();
        });
    }

    // The values of a column over the rows a grid shows.
    static QStringList mostrados(platform::ui::Grid* grade, const char* campo)
    {
        QAbstractItemModel* modelo = grade->view()->model();
        const int c = indiceColuna(grade, campo);
        QStringList valores;
        for (int r = 0; r < modelo->rowCount(); ++r)
            valores << modelo->data(modelo->index(r, c), Qt::DisplayRole).toString();
        return valores;
    }

    static int indiceColuna(platform::ui::Grid* grade, const char* campo)
    {
        const auto& colunas = grade->columns();
        for (std::size_t i = 0; i < colunas.size(); ++i)
            if (colunas[i]->fieldName().compare(QString::fromLatin1(campo), Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        ADD_FAILURE() << "no column " << campo;
        return -1;
    }

    // A user's tick (or untick) of a check-box cell of the row showing `usuario`.
    static bool marca(platform::ui::Grid* grade, const QString& usuario, const char* campo, bool marcado)
    {
        QAbstractItemModel* modelo = grade->view()->model();
        const int u = indiceColuna(grade, "USUARIO");
        for (int r = 0; r < modelo->rowCount(); ++r)
            if (modelo->data(modelo->index(r, u), Qt::DisplayRole).toString() == usuario)
                return modelo->setData(modelo->index(r, indiceColuna(grade, campo)), marcado ? Qt::Checked : Qt::Unchecked,
                                       Qt::CheckStateRole);
        ADD_FAILURE() << "no row of " << usuario.toStdString();
        return false;
    }

    transport::TF_ParametrosTransportadora* lista = nullptr;
};

}  // namespace transport_test
