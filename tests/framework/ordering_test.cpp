// Column ordering from a grid's titles: one ordering at a time, filters and
// orderings that survive each other, the direction kept in the title.
#include "formstest.h"

#include "framework/filtroglobal2.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/bandedheader.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridmodel.h"

#include <QTableView>
#include <QTest>

namespace demo {
namespace {

// The marker lines as they stand in the form's statement. The tests count them with filter(),
// since a lost or repeated marker would show there first.
const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");

class OrderingTest : public FormsTest {
public:
    void SetUp() override
    {
        // The base set-up comes first, because showList() needs what it prepares.
        FormsTest::SetUp();
        showList();
    }
    void clickTitle(const char* columnName)
    {
        platform::ui::Grid& grid = *list->DBGrid1;
        int section = 0;
        // The column must exist in the grid under this object name, since finding it is what ends
        // the loop.
        while (grid.columns()[static_cast<std::size_t>(section)]->objectName() != QLatin1String(columnName))
            ++section;
        QHeaderView* header = grid.header();
        // The middle of the title, in viewport coordinates so that scrolling is accounted for.
        // Near an edge the header would take the press as a column resize.
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    QStringList names() { return listed("NOME"); }
};

TEST_F(OrderingTest, OrderingTwiceLeavesOneOrderingPart)
{
    platform::ui::connectGuarded(list->DBGrid1, &platform::ui::Grid::titleClick, list.get(),
                                 &framework::TF_EntryGrid5::CliqueTitulo);
    clickTitle("colNome");
    EXPECT_EQ(names(), (QStringList{"ARARAQUARA", "BAGE", "CAMPINAS", "LOGFALHA", "O'BRIEN", "SANTOS", "a--b/*c%d"}));
    clickTitle("colUf");
    const QStringList sql = list->MainTable->sql();
    EXPECT_EQ(sql.filter(O).size(), 1);
    // The double quote in the search text tells the real ordering line from the marker, which also
    // contains the words ORDER BY.
    EXPECT_EQ(sql.filter(QStringLiteral("ORDER BY \"")).size(), 1);
    EXPECT_EQ(sql.filter(W).size(), 1);
    EXPECT_EQ(sql.last(), QStringLiteral("ORDER BY \"UF\""));
    // The query was opened again by the second click and stands on its first row, which has the
    // lowest UF.
    EXPECT_EQ(list->MainTable->fieldByName(QStringLiteral("UF")).asString(), QStringLiteral("MG"));
    EXPECT_TRUE(list->B_Altera->isEnabled());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(OrderingTest, AFilterSurvivesAnOrderingAndAnOrderingAFilter)
{
    platform::ui::connectGuarded(list->DBGrid1, &platform::ui::Grid::titleClick, list.get(),
                                 &framework::TF_EntryGrid5::CliqueTitulo);
    filterBy({{"E", "UF", "IGUAL", "SP", ""}});
    clickTitle("colNome");
    EXPECT_EQ(names(), (QStringList{"ARARAQUARA", "CAMPINAS", "SANTOS"}));

    // A new filter takes the place of the old one. If the conditions added up, MAIOR and MENOR on
    // the same value could not both hold, and the second list would be empty instead of showing
    // three names.
    filterBy({{"E", "POPULACAO", "MAIOR", "200.000", ""}});
    EXPECT_EQ(names(), (QStringList{"ARARAQUARA", "CAMPINAS", "SANTOS"}));
    filterBy({{"E", "POPULACAO", "MENOR", "200.000", ""}});
    EXPECT_EQ(names(), (QStringList{"BAGE", "LOGFALHA", "a--b/*c%d"}));
    const QStringList sql = list->MainTable->sql();
    // The ordering came from a title click before the last two filters, so it has to be carried
    // over each time the condition is rewritten.
    EXPECT_EQ(sql.last(), QStringLiteral("ORDER BY \"NOME\""));
    EXPECT_EQ(sql.filter(W).size(), 1);
    // The statement has a parameter of its own, and rewriting the SQL text must not lose the value
    // bound to it.
    EXPECT_EQ(list->MainTable->paramByName(QStringLiteral("limite")).value().toInt(), 1000);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(OrderingTest, TheGridViewsTitleReversesTheFocusedColumnsOrderAndShowsIt)
{
    platform::ui::Grid& grid = *list->DBGrid1;
    // This handler takes the grid as well as the column, hence the lambda. It orders by the grid's
    // focused column, not by the one passed from the click.
    platform::ui::connectGuarded(&grid, &platform::ui::Grid::titleClick, list.get(),
                                 [this, &grid](platform::ui::GridColumn* column) {
                                     list->CliqueTituloCxGrid(&grid, column);
                                 });
    platform::ui::GridColumn* nome = grid.columns()[1];
    // Reads the direction through the model's header data, apart from the column's own
    // sortOrder(), so that both are seen to agree.
    const auto indicator = [&](int section) {
        return static_cast<platform::ui::SortOrder>(
            grid.model()->headerData(section, Qt::Horizontal, platform::ui::kSortOrderRole).toInt());
    };
    // Pictures of the header are compared later to show that the direction is really painted. This
    // one must be taken before the first click.
    const QImage unsorted = grid.header()->grab().toImage();
    grid.setFocusedColumn(nome);

    clickTitle("colUf");  // the focused column is the one ordered
    EXPECT_EQ(list->MainTable->sql().last(), QStringLiteral("ORDER BY \"NOME\" ASC"));
    EXPECT_EQ(names().first(), QStringLiteral("ARARAQUARA"));
    EXPECT_EQ(nome->sortOrder(), platform::ui::SortOrder::Ascending);
    EXPECT_EQ(indicator(1), platform::ui::SortOrder::Ascending);
    EXPECT_EQ(indicator(2), platform::ui::SortOrder::None);
    const QImage ascending = grid.header()->grab().toImage();
    EXPECT_NE(ascending, unsorted);

    clickTitle("colNome");
    EXPECT_EQ(list->MainTable->sql().last(), QStringLiteral("ORDER BY \"NOME\" DESC"));
    EXPECT_EQ(names().first(), QStringLiteral("a--b/*c%d"));
    EXPECT_EQ(nome->sortOrder(), platform::ui::SortOrder::Descending);
    // Ordering reopens the query, and the focused column has to outlast that, or the next click
    // would order by something else.
    EXPECT_EQ(grid.focusedColumn(), nome);
    const QImage descending = grid.header()->grab().toImage();
    EXPECT_NE(descending, ascending);
    EXPECT_NE(descending, unsorted);

    clickTitle("colNome");
    EXPECT_EQ(list->MainTable->sql().last(), QStringLiteral("ORDER BY \"NOME\" ASC"));
    EXPECT_EQ(list->MainTable->sql().filter(O).size(), 1);
}

TEST_F(OrderingTest, TheDetailFormAddsAWhereMarkerWheneverThereWasNoOrdering)
{
    platform::db::Query bairros(QStringLiteral("Data_Base"));
    // The statement has a WHERE marker and a condition but no ordering marker, which is the state
    // that brings the second WHERE marker in.
    bairros.setSql({QStringLiteral("select * from (select id, codigo_cidade from bairro)"), W,
                    QStringLiteral("WHERE \"ID\" > 0")});
    platform::db::DataSource source(&bairros);
    F_CidadeDetalhe& detail = *list->F_Detalhe;
    detail.grdBairros->addColumn(QStringLiteral("colId"), QStringLiteral("ID"), QStringLiteral("Id"));
    detail.grdBairros->setDataSource(&source);
    bairros.open();
    detail.CliqueTitulo(detail.grdBairros->columns().front());
    // The select at index 0 is skipped. The handler appended a WHERE marker, an ORDER BY marker
    // and the ordering after the existing condition, and that condition is unchanged.
    EXPECT_EQ(bairros.sql().mid(1), (QStringList{W, QStringLiteral("WHERE \"ID\" > 0"), W, O,
                                                 QStringLiteral("ORDER BY \"ID\"")}));
    EXPECT_TRUE(bairros.active());
    // Now an ordering is present, so the second call replaces it and the counts stay at two WHERE
    // markers and one ORDER BY marker.
    detail.CliqueTitulo(detail.grdBairros->columns().front());
    EXPECT_EQ(bairros.sql().filter(W).size(), 2);
    EXPECT_EQ(bairros.sql().filter(O).size(), 1);
    // The query and its data source are locals of this test, while the grid belongs to the form
    // and outlives them, so it must let go of them first.
    detail.grdBairros->setDataSource(nullptr);
}

} // namespace
} // namespace demo
