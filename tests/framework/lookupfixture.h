#pragma once

#include "enginelogin.h"
#include "modalsteps.h"
#include "qstringprinter.h"

#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridmodel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <vector>

namespace framework_test {

// Cities with the letters, quotes and marks a search must cope with.
inline const char* const kCidades = R"(
create table cidade (codigo number(5), nome varchar2(60), uf varchar2(2));
insert into cidade values (1, 'SÃO PAULO', 'SP');
insert into cidade values (2, 'SANTOS', 'SP');
insert into cidade values (3, 'CAMPINAS', 'SP');
insert into cidade values (4, 'SÃO JOSÉ DOS CAMPOS', 'SP');
insert into cidade values (5, 'D''ÁVILA', 'MG');
insert into cidade values (6, 'PORTO ALEGRE', 'RS');
insert into cidade values (7, 'são lourenço', 'MG');
insert into cidade values (8, 'DESCONTO 50% OFF_A', 'SC');
insert into cidade values (9, 'A--B /* C */ :nome', 'PR');
insert into cidade values (10, 'BARRA\FUNDA', 'SP');
insert into cidade values (11, NULL, 'XX');
insert into cidade values (12, 'X /* Clausula WHERE */ Y', 'AC');
insert into cidade values (13, 'O''BRIEN''S', 'AM');
)";

inline const QString kCidadesSelect = QStringLiteral("select c.codigo \"Código\", c.nome \"Nome\", c.uf \"UF\"\n  from cidade c");

// A fresh engine database under "Data_Base" with the cities, and the
// library's application object.
class LookupFixture : public ::testing::Test {
protected:
    explicit LookupFixture(const char* engineName)
        : login(QString::fromLatin1(engineName), QStringLiteral("TESTE"))
    {
        login.script(QString::fromUtf8(kCidades));
    }

    // Adds `count` more cities straight through SQLite, fast.
    void addManyCities(int count)
    {
        const QByteArray sql =
            QStringLiteral("with recursive n(i) as (select 100 union all select i + 1 from n where i < %1)"
                           " insert into \"TESTE.CIDADE\" select i, 'CIDADE ' || i, 'SP' from n")
                .arg(99 + count)
                .toUtf8();
        ASSERT_EQ(sqlite3_exec(login.engine().handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }

    // The first column of every row of an open query, as integers; the
    // query is back on its first row afterwards.
    static std::vector<int> codes(platform::db::Query& query)
    {
        std::vector<int> result;
        if (!query.active())
            return result;
        for (query.first(); !query.eof(); query.next())
            result.push_back(static_cast<int>(query.field(0).asInteger()));
        query.first();
        return result;
    }

    // Types into a box as a user does: all of it selected, then the text.
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : text) {
            // QTest types ASCII only; an accented letter is its own key.
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                    Qt::NoModifier);
        }
    }

    // Clicks the title of the grid's column for the field.
    static void clickTitle(platform::ui::Grid* grid, const QString& field)
    {
        QHeaderView* header = grid->view()->horizontalHeader();
        const auto& columns = grid->columns();
        for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
            if (columns[static_cast<std::size_t>(i)]->fieldName() == field) {
                const int x = header->sectionViewportPosition(i) + header->sectionSize(i) / 2;
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
                return;
            }
        }
        ADD_FAILURE() << "no column for " << field.toStdString();
    }

    // Clicks a cell of the grid, which puts the focus in it.
    static void clickRow(platform::ui::Grid* grid, int row)
    {
        const QRect cell = grid->view()->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Lines of the query's text that begin with the keyword.
    static int linesStartingWith(const platform::db::Query& query, const char* keyword)
    {
        int n = 0;
        for (const QString& line : query.sql())
            n += line.startsWith(QLatin1String(keyword)) ? 1 : 0;
        return n;
    }
    static int whereLines(const platform::db::Query& query) { return linesStartingWith(query, "WHERE "); }

    platform::ui::Application app;
    test_support::EngineLogin login;
};

} // namespace framework_test
