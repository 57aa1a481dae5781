#pragma once

// The editor's tabs as a user works them: typing into controls, a sub-detail
// form played while a button shows it, and the rows of a side list or of a
// table read back.
#include "editorfixture.h"

#include "platform/db/query.h"

#include <QApplication>
#include <QLineEdit>

namespace transport_test {

class AbasFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        lista = &abreLista();
    }

    // A user's click on a tab; its controls, made as it is first shown, are
    // on the screen once the events of the showing have run.
    static void mostraAba(QTabWidget* paginas, QWidget* pagina)
    {
        clicaAba(paginas, pagina);
        QApplication::processEvents();
    }

    // Replaces the edit's text as typed, leaving the focus in it.
    static void digita(QLineEdit* edicao, const QString& texto)
    {
        edicao->setFocus();
        QTest::keyClick(edicao, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edicao, Qt::Key_Delete);
        QTest::keyClicks(edicao, texto);
    }

    // Types and leaves the edit with Tab.
    static void digitaESai(QLineEdit* edicao, const QString& texto)
    {
        digita(edicao, texto);
        QTest::keyClick(edicao, Qt::Key_Tab);
    }

    // Runs `passos` on a sub-detail form once `acao` shows it.
    static void noFormulario(QWidget* formulario, const std::function<void()>& passos, const std::function<void()>& acao)
    {
        framework_test::WhenShown quandoMostrado(formulario, [&](QWidget&) { passos(); });
        acao();
        EXPECT_TRUE(quandoMostrado.ran());
    }

    // One column of every row of the query, as text, in the query's order.
    static QStringList coluna(platform::db::Query& consulta, const char* nome)
    {
        QStringList valores;
        const int indice = consulta.fieldByName(QString::fromLatin1(nome)).index();
        consulta.fetchAll();
        for (int r = 0; r < consulta.recordCount(); ++r)
            valores << consulta.recordValue(r, indice).toString();
        return valores;
    }

    // One column of the rows a statement reads from the stored data, as text.
    QStringList armazenados(const QString& sql, const char* nome)
    {
        platform::db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(sql);
        q.open();
        return coluna(q, nome);
    }

    transport::TF_ParametrosTransportadora* lista = nullptr;
};

}  // namespace transport_test
