#pragma once

// The editor over a company's record with its "Impostos" tab shown, and the
// tab's controls found by their component names.
#include "editorfixture.h"

#include "transport/editor/tabimpostos.h"

#include "framework/dbgrid.h"
#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/ui/dbcontrols.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace transport_test {

namespace db = platform::db;
namespace ui = platform::ui;

class Impostos : public EditorFixture {
protected:
    // Runs `passos` in the editor over `empresa`'s record, "Impostos" shown.
    void abreImpostos(int empresa, const std::function<void(TF_ParametroTransportadoraDetalhe&)>& passos)
    {
        if (!lista)
            lista = &abreLista();
        alteraEmpresa(*lista, empresa, [&](TF_ParametroTransportadoraDetalhe& editor) {
            clicaAba(editor.pgcParametros, editor.tbsImpostos);
            passos(editor);
        });
    }

    template <class Controle>
    static Controle* controle(TF_ParametroTransportadoraDetalhe& editor, const char* nome)
    {
        auto* achado = editor.findChild<Controle*>(QString::fromLatin1(nome));
        EXPECT_NE(achado, nullptr) << nome;
        return achado;
    }

    // The query behind a value-table grid.
    static db::Query& consultaDe(TF_ParametroTransportadoraDetalhe& editor, const char* grade)
    {
        return *controle<framework::TDBGrid>(editor, grade)->dataSource()->dataSet();
    }

    db::Field& campo(const char* nome) const { return lista->MainTable->fieldByName(QString::fromLatin1(nome)); }

    // Replaces the edit's text as a user types it.
    static void digita(QLineEdit* edicao, const QString& texto)
    {
        edicao->setFocus();
        QTest::keyClick(edicao, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edicao, Qt::Key_Delete);
        QTest::keyClicks(edicao, texto);
    }

    transport::TF_ParametrosTransportadora* lista = nullptr;
};

}  // namespace transport_test
