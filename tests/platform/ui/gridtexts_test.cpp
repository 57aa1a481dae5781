/*
 * Follows the label a grid shows in place of rows through a query that is opened empty, closed,
 * filled and opened again. The table lives in an in-memory database reached through a registered
 * connection. The label's text comes from settings shared beyond this grid, so the test puts them
 * back after changing them.
 */
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/drivers/sqlitedriver.h"
#include "platform/db/query.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridtexts.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace platform::ui {
namespace {

// The empty-grid text: shown across a grid without rows, in the kit's
// current texts, and hidden as soon as rows come.
TEST(GridTexts, TheEmptyTextShowsWhileTheGridHasNoRowsAndFollowsTheKitsTexts)
{
    auto connection = std::make_shared<db::SqliteConnection>(QStringLiteral(":memory:"));
    const db::ConnectionHandle handle = db::registerConnection(connection);
    connection->execute({QStringLiteral("create table t(n integer)"), {}});
    db::Database database(QStringLiteral("Data_Base"));
    database.attach(handle);
    db::Query query(QStringLiteral("Data_Base"));
    query.setSql({QStringLiteral("select n from t")});
    db::DataSource source;
    source.setDataSet(&query);
    Grid grid(QStringLiteral("grdNumeros"), nullptr);
    grid.addColumn(QStringLiteral("colN"), QStringLiteral("N"), QStringLiteral("Número"));
    grid.setDataSource(&source);
    grid.resize(300, 200);
    // isVisible is true only when the parents are shown as well, so the grid must be shown before
    // the label is checked.
    grid.show();
    const auto* label = grid.findChild<QLabel*>(QStringLiteral("grdNumeros_View_EmptyText"));
    ASSERT_NE(label, nullptr);
    // Kept for the comparison below and for restoring the shared texts afterwards.
    const GridTexts builtIn = gridTexts();

    query.open();
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), builtIn.emptyText);

    setGridTexts(GridTexts{QStringLiteral("<No data to display>")});
    // The query stays open and the grid is not touched, so the label has to take up the new text
    // by itself.
    EXPECT_EQ(label->text(), QStringLiteral("<No data to display>"));
    setGridTexts(builtIn);

    // The row is inserted while the query is closed; opening it again runs the select anew and
    // finds one row.
    query.close();
    connection->execute({QStringLiteral("insert into t values (1)"), {}});
    query.open();
    EXPECT_FALSE(label->isVisible());

    query.close();
    // The table still holds its row here: a closed query counts as having no rows.
    EXPECT_TRUE(label->isVisible());
    database.close();
    db::unregisterConnection(handle);
}

}  // namespace
}  // namespace platform::ui
