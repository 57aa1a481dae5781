/*
 * Gives grid tests a window with a grid over an in-memory database. The constructor registers the
 * connection, attaches the database to its handle and sets the SQL of three queries, but opens
 * none of them. Records travel from a query through its data source to the grid. A test calls
 * vehicleColumns to add columns and open the data, then showWindow if it needs painting or input.
 * The remaining helpers turn a row and a column into a position or a shown text.
 */
#pragma once

#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/drivers/sqlitedriver.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/imagelist.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace platform::ui {

// An in-memory session under "Data_Base" with five vehicles, a list of
// vehicle types and a query of 10,000 generated rows.
class GridTest : public ::testing::Test {
protected:
    GridTest()
        : connection(std::make_shared<db::SqliteConnection>(QStringLiteral(":memory:")))
        , handle(db::registerConnection(connection))
        , database(QStringLiteral("Data_Base"))
    {
        // Vehicle 3 has no valor, so an average that skips nulls is (1500.5 + 250 + 1000 + 49.5) /
        // 4 = 700. With 1000 typed there it becomes 3800 / 5 = 760. Changing these rows changes
        // the totals tests expect.
        connection->execute(
            {QStringLiteral(
                 "create table veiculo(id integer, placa varchar(8), ativo integer, tipo integer, sinal integer,"
                 " valor numeric(12,2), refrigerado varchar(1));"
                 "insert into veiculo values(1, 'AAA1111', 1, 10, 0, 1500.5, 'S');"
                 "insert into veiculo values(2, 'BBB2222', 0, 20, 2, 250, 'N');"
                 "insert into veiculo values(3, 'CCC3333', 1, 30, 1, null, 'N');"
                 "insert into veiculo values(4, 'DDD4444', 0, 10, 3, 1000, 'S');"
                 "insert into veiculo values(5, 'EEE5555', 1, 20, 9, 49.5, 'N');"
                 "create table tipo(codigo integer, descricao varchar(20));"
                 "insert into tipo values(10, 'Caminhão'); insert into tipo values(20, 'Carreta');"
                 "insert into tipo values(30, 'Furgão');"),
             {}});
        database.attach(handle);
        vehicles.setSql({QStringLiteral("select id, placa, ativo, tipo, sinal, valor, refrigerado from veiculo order by id")});
        vehicles.setCachedUpdates(true);
        types.setSql({QStringLiteral("select codigo, descricao from tipo")});
        // The recursion starts at 1 and adds a row while i is below 10000, so the last row holds
        // 10000 and 20000.
        many.setSql({QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000)"
                                    " select i as numero, i * 2 as dobro from n")});
        app.setFormatSettings(db::FormatSettings{});
        window.resize(500, 300);
        auto* layout = new QVBoxLayout(&window);
        // The window is the parent of both widgets and deletes them, so the fixture keeps plain
        // pointers.
        grid = new Grid(QStringLiteral("grdVeiculos"), &window);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
    }
    ~GridTest() override
    {
        // The queries close while their connection is still registered; the members themselves are
        // destroyed only after this body.
        vehicles.close();
        types.close();
        many.close();
        db::unregisterConnection(handle);
    }

    // The vehicle grid with one column of each kind.
    void vehicleColumns()
    {
        // Field names are in capitals here and in lower case in the select, so the columns rely on
        // names matching whatever their case.
        grid->addColumn(QStringLiteral("colId"), QStringLiteral("ID"), QStringLiteral("Código"), 50);
        grid->addColumn(QStringLiteral("colPlaca"), QStringLiteral("PLACA"), QStringLiteral("Placa"), 90);
        grid->addColumn(QStringLiteral("colAtivo"), QStringLiteral("ATIVO"), QStringLiteral("Ativo"), 50)->setCheckBox();
        grid->addColumn(QStringLiteral("colTipo"), QStringLiteral("TIPO"), QStringLiteral("Tipo"), 90)
            ->setLookupSource(&typesSource, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
        // The pairs cover 1, 2 and 3, while vehicles 1 and 5 hold 0 and 9, values without a pair.
        grid->addColumn(QStringLiteral("colSinal"), QStringLiteral("SINAL"), QStringLiteral(".."), 30)
            ->setPicture(&images, {{1, 2}, {2, 1}, {3, 0}});
        grid->addColumn(QStringLiteral("colValor"), QStringLiteral("VALOR"), QStringLiteral("Valor"), 80);
        grid->setDataSource(&vehiclesSource);
        types.open();
        vehicles.open();
    }

    void showWindow()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        // A failed assertion leaves only this helper; the calling test runs on unless it checks
        // for the failure itself.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The point is in viewport coordinates, so mouse events using it must go to the view's
    // viewport, not to the view.
    QPoint cellCentre(int row, int column) const
    {
        return grid->view()->visualRect(grid->model()->index(row, column)).center();
    }

    QString text(int row, const char* column) const
    {
        const int c = indexOf(column);
        return grid->model()->index(row, c).data(Qt::DisplayRole).toString();
    }

    // Finds a column by its exact object name, not its field, and returns -1 if there is none. The
    // position doubles as the model column: after vehicleColumns, "colSinal" gives 4.
    int indexOf(const char* column) const
    {
        for (std::size_t i = 0; i < grid->columns().size(); ++i)
            if (grid->columns()[i]->objectName() == QLatin1String(column))
                return static_cast<int>(i);
        return -1;
    }

    static QIcon coloured(Qt::GlobalColor colour)
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(colour);
        return QIcon(pixmap);
    }

    // Members are built in this order and destroyed in reverse: the handle needs the connection,
    // the sources point at the queries, and the window goes with its grid before the sources and
    // images the grid points to.
    Application app;
    std::shared_ptr<db::SqliteConnection> connection;
    db::ConnectionHandle handle;
    db::Database database;
    db::Query vehicles{QStringLiteral("Data_Base")};
    db::Query types{QStringLiteral("Data_Base")};
    db::Query many{QStringLiteral("Data_Base")};
    db::DataSource vehiclesSource{&vehicles};
    db::DataSource typesSource{&types};
    db::DataSource manySource{&many};
    ImageList images{QStringLiteral("imgList"), QSize(16, 16)};
    QWidget window;
    Grid* grid = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace platform::ui
