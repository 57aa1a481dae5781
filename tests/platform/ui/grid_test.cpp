/*
 * Checks the data grid and the look-up combo box against open queries, in both directions: a move
 * or change in the query must show in the view, and a click or key in the view must reach the
 * query. The fixture's queries, data sources, grid and window are shared by the steps of a test,
 * so the current record and pending updates carry over from one step to the next. Columns and
 * bands are set up first, and the window is shown before anything is clicked or measured, because
 * cell and header positions depend on the layout. Rows in the model count from 0 and record
 * numbers from 1, hence the many offsets of one.
 */
#include "gridfixture.h"
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/drivers/sqlitedriver.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/bandedheader.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/habilitacontroles.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/singleform5.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace platform::ui {
namespace {

TEST_F(GridTest, RowsAreFetchedOnlyAsTheViewNeedsThem)
{
    // The set size is chosen before open(), so the first read already brings 20 rows and one
    // fetchMore() makes it 40.
    many.setRowsetSize(20);
    grid->addColumn(QStringLiteral("colNumero"), QStringLiteral("NUMERO"), QStringLiteral("Número"));
    grid->setDataSource(&manySource);
    many.open();
    GridModel* model = grid->model();
    EXPECT_EQ(model->rowCount(), 20);
    EXPECT_TRUE(model->canFetchMore({}));
    model->fetchMore({});
    EXPECT_EQ(model->rowCount(), 40);
    EXPECT_EQ(many.recordCount(), 40);
    EXPECT_EQ(many.recNo(), 1) << "fetching does not move the query";

    // Shown, the view fills its page and stops there.
    showWindow();
    QApplication::processEvents();
    // How many rows fill the view depends on fonts and style, so the count is taken from the model
    // and only bounded: well under the 10000 rows the query has.
    const int page = model->rowCount();
    EXPECT_LT(page, 100);
    // NUMERO counts up from 1, so the row at index page - 1 shows the number page. This also shows
    // that the rows were appended in order.
    EXPECT_EQ(model->index(page - 1, 0).data().toString(), QString::number(page));

    // Scrolling to the end of what is there asks for the next row set.
    QScrollBar* bar = grid->view()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_GT(model->rowCount(), page);
    // The upper bound matters as much as the growth: reaching the end of the scroll bar must not
    // load the complete result.
    EXPECT_LT(model->rowCount(), 10000);

    // Rows the query reads on its own reach the grid too.
    many.last();
    // Going to the last record forces the query to read everything, and the model has to learn of
    // those rows without having asked for them.
    EXPECT_EQ(model->rowCount(), 10000);
    EXPECT_FALSE(model->canFetchMore({}));
    EXPECT_EQ(grid->view()->currentIndex().row(), 9999);
}

TEST_F(GridTest, TheCurrentRowFollowsTheQueryAndBack)
{
    vehicleColumns();
    showWindow();
    EXPECT_EQ(grid->view()->currentIndex().row(), 0);

    // From record 1, two steps lead to record 3, which is row 2 in the view.
    vehicles.moveBy(2);
    EXPECT_EQ(grid->view()->currentIndex().row(), 2);
    vehicles.locate(QStringLiteral("PLACA"), {QStringLiteral("EEE5555")});
    EXPECT_EQ(grid->view()->currentIndex().row(), 4);

    // The opposite direction: clicking row 1 has to make record 2 current, and the Down key then
    // takes the query to the third record.
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, cellCentre(1, indexOf("colPlaca")));
    EXPECT_EQ(vehicles.recNo(), 2);
    EXPECT_EQ(vehicles.fieldByName(QStringLiteral("PLACA")).asString(), QStringLiteral("BBB2222"));
    QTest::keyClick(grid->view(), Qt::Key_Down);
    EXPECT_EQ(vehicles.fieldByName(QStringLiteral("PLACA")).asString(), QStringLiteral("CCC3333"));

    // Reopened, the grid starts again at the first record.
    vehicles.close();
    // A closed query must leave no rows behind, as the view would otherwise ask for data that is
    // gone.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    vehicles.open();
    EXPECT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(grid->view()->currentIndex().row(), 0);
}

TEST_F(GridTest, ACheckBoxClickPostsTheValueAtOnce)
{
    const struct {
        const char* field;
        QVariant checked, unchecked;
        int row;
        QString before, after;
    } cases[] = {
        {"ATIVO", 1, 0, 0, QStringLiteral("1"), QStringLiteral("0")},
        {"ATIVO", 1, 0, 1, QStringLiteral("0"), QStringLiteral("1")},
        {"REFRIGERADO", QStringLiteral("S"), QStringLiteral("N"), 1, QStringLiteral("N"), QStringLiteral("S")},
    };
    showWindow();
    for (const auto& c : cases) {
        // Closing first lets the column and its check values change while no rows are shown, and
        // reopening starts each case at the first record.
        vehicles.close();
        GridColumn* column = grid->columnByField(QString::fromLatin1(c.field));
        // ATIVO appears in two cases, so its column is found the second time; a column is added
        // only when none shows the field yet.
        if (!column) {
            column = grid->addColumn(QStringLiteral("col") + QString::fromLatin1(c.field), QString::fromLatin1(c.field),
                                     QString::fromLatin1(c.field), 60);
            grid->setDataSource(&vehiclesSource);
        }
        column->setCheckBox(c.checked, c.unchecked);
        vehicles.open();
        // The model's column number is the position in columns(), so it is worked out by searching
        // for the pointer.
        const QModelIndex cell = grid->model()->index(c.row, static_cast<int>(std::find(grid->columns().begin(),
                                                                                         grid->columns().end(), column) -
                                                                               grid->columns().begin()));
        // The stored value decides the mark: with checked value 1, a field holding \"1\" is ticked
        // and \"0\" is not. For REFRIGERADO the same goes for \"S\" and \"N\".
        EXPECT_EQ(cell.data(Qt::CheckStateRole).toInt(), c.before == c.checked.toString() ? Qt::Checked : Qt::Unchecked);
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, grid->view()->visualRect(cell).center());
        // Browse state says the click did not leave the record in edit mode; the pending update
        // below says the change is held by the query and can still be undone.
        EXPECT_EQ(vehicles.state(), db::DataSetState::Browse) << c.field << " row " << c.row;
        EXPECT_TRUE(vehicles.updatesPending());
        // The click must first make its own row current, or the value would be written to another
        // record.
        EXPECT_EQ(vehicles.recNo(), c.row + 1);
        EXPECT_EQ(vehicles.fieldByName(QString::fromLatin1(c.field)).asString(), c.after);
        EXPECT_EQ(cell.data(Qt::CheckStateRole).toInt(), c.after == c.checked.toString() ? Qt::Checked : Qt::Unchecked);
        // Takes the toggle back, so the next case again finds the values listed in its row.
        vehicles.cancelUpdates();
    }
}

TEST_F(GridTest, LookupColumnsShowTheTextOfTheKey)
{
    vehicleColumns();
    GridColumn* fixed = grid->addColumn(QStringLiteral("colSinalTexto"), QStringLiteral("SINAL"), QStringLiteral("Sinal"));
    // The last key is written as 2.0 on purpose: the field holds 2, and the text for row 1 must
    // still be found, so keys have to match by value and not by type.
    fixed->setLookupItems({{0, QStringLiteral("Vencido")}, {1, QStringLiteral("Em dia")}, {2.0, QStringLiteral("A vencer")}});
    const struct {
        int row;
        const char* column;
        const char* expected;
    } cases[] = {
        {0, "colTipo", "Caminhão"}, {1, "colTipo", "Carreta"},   {2, "colTipo", "Furgão"},
        {0, "colSinalTexto", "Vencido"}, {1, "colSinalTexto", "A vencer"}, {4, "colSinalTexto", ""}, // 9 is no key
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(c.row, c.column).toStdString(), c.expected) << c.column << " row " << c.row;

    // A changed list source is read again.
    connection->execute({QStringLiteral("update tipo set descricao = 'Truck' where codigo = 10"), {}});
    // The list is reopened after the update because the new text is in the database, not in the
    // rows already read. The grid must then drop any texts it remembered.
    types.close();
    types.open();
    EXPECT_EQ(text(0, "colTipo").toStdString(), "Truck");

    // Editing writes the key, and the text follows.
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(0, indexOf("colTipo")), 30, Qt::EditRole));
    EXPECT_EQ(vehicles.fieldByName(QStringLiteral("TIPO")).asInteger(), 30);
    EXPECT_EQ(text(0, "colTipo").toStdString(), "Furgão");

    // A closed list, or one without the named fields, shows no text and
    // the view paints on.
    types.close();
    EXPECT_EQ(text(1, "colTipo").toStdString(), "");
    types.open();
    EXPECT_EQ(text(1, "colTipo").toStdString(), "Carreta");
    GridColumn* wrong = grid->addColumn(QStringLiteral("colTipoErrado"), QStringLiteral("TIPO"), QStringLiteral("Tipo"));
    // No field has the name CODIGO_X, which stands for a mistyped set-up: the column stays without
    // text and must not break the display of the others.
    wrong->setLookupSource(&typesSource, QStringLiteral("CODIGO_X"), QStringLiteral("DESCRICAO"));
    EXPECT_EQ(text(1, "colTipoErrado").toStdString(), "");
    showWindow();
    // repaint() paints at once and not on a later event, so trouble while drawing the column
    // without a valid list appears inside this test.
    grid->view()->viewport()->repaint();
}

TEST_F(GridTest, PictureColumnsGiveTheImageListsIcon)
{
    const QIcon red = coloured(Qt::red), yellow = coloured(Qt::yellow), green = coloured(Qt::green);
    images.add(red);
    images.add(yellow);
    images.add(green);
    vehicleColumns();
    GridColumn* direct = grid->addColumn(QStringLiteral("colSinalDireto"), QStringLiteral("SINAL"), QStringLiteral(".."));
    // With no further arguments the field's value is the index into the image list: 0 gives red
    // and 2 gives green, while 9 lies beyond the three images and gives no icon.
    direct->setPicture(&images);
    // The two columns read the same field differently. In colSinal, value 1 gives green, 2 yellow
    // and 3 red, with no icon for 0 and 9; colSinalDireto takes the value as the position, so 0 is
    // red there.
    const struct {
        int row; // SINAL: 0, 2, 1, 3, 9
        const char* column;
        const QIcon* expected;
    } cases[] = {
        {0, "colSinal", nullptr}, {1, "colSinal", &yellow}, {2, "colSinal", &green},  {3, "colSinal", &red},
        {4, "colSinal", nullptr}, {0, "colSinalDireto", &red}, {1, "colSinalDireto", &green}, {4, "colSinalDireto", nullptr},
    };
    for (const auto& c : cases) {
        const QModelIndex cell = grid->model()->index(c.row, indexOf(c.column));
        const QIcon icon = cell.data(Qt::DecorationRole).value<QIcon>();
        // Copies of a QIcon share their cache key, so equal keys mean the cell returned the list's
        // own icon and not a similar one.
        if (c.expected)
            EXPECT_EQ(icon.cacheKey(), c.expected->cacheKey()) << c.column << " row " << c.row;
        else
            EXPECT_TRUE(icon.isNull()) << c.column << " row " << c.row;
        // The number behind the picture must not be drawn next to it.
        EXPECT_TRUE(cell.data(Qt::DisplayRole).toString().isEmpty());
    }
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, indexOf("colSinal"))) & Qt::ItemIsEditable);
}

// Deleting, inserting and cancelling keep the rows, the current row and the
// footer in step with the query.
TEST_F(GridTest, RowOperationsKeepTheGridInStep)
{
    vehicleColumns();
    GridColumn* valor = grid->columnByField(QStringLiteral("VALOR"));
    valor->setSummary(SummaryKind::Sum, QStringLiteral(",0.00"));
    showWindow();
    // Reads the plate through the view's current row, so comparing it with the query's field
    // checks the row number and the row's contents together.
    auto currentPlate = [this] { return text(grid->view()->currentIndex().row(), "colPlaca").toStdString(); };

    vehicles.moveBy(1);
    // Removes the second vehicle, whose VALOR is 250: the footer falls from 2.800,00 to 2.550,00.
    vehicles.deleteRecord();
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->view()->currentIndex().row(), vehicles.recNo() - 1);
    EXPECT_EQ(currentPlate(), vehicles.fieldByName(QStringLiteral("PLACA")).asString().toStdString());
    EXPECT_EQ(grid->summaryText(valor).toStdString(), "2.550,00");

    // The new record must appear as a row before it is posted, and cancel() must take that row
    // away again and return to a real record.
    vehicles.insert();
    EXPECT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(grid->view()->currentIndex().row(), vehicles.recNo() - 1);
    EXPECT_EQ(currentPlate(), "") << "the new row shows at its place";
    vehicles.cancel();
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(currentPlate(), vehicles.fieldByName(QStringLiteral("PLACA")).asString().toStdString());

    // Reopened with fewer rows while the last row was current.
    vehicles.moveBy(10);
    vehicles.close();
    vehicles.setSql({QStringLiteral("select id, placa, ativo, tipo, sinal, valor, refrigerado from veiculo where id < 3")});
    vehicles.open();
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->view()->currentIndex().row(), 0);
    // The two vehicles left have 1500.50 and 250, which makes 1.750,50; a total kept from the
    // earlier result would differ.
    EXPECT_EQ(grid->summaryText(valor).toStdString(), "1.750,50");
    grid->view()->viewport()->repaint();
}

// A value typed in a cell and the row left by the keyboard is posted, not lost.
TEST_F(GridTest, ATypedCellIsKeptWhenTheRowIsLeft)
{
    vehicleColumns();
    showWindow();
    const QModelIndex plate = grid->model()->index(0, indexOf("colPlaca"));
    grid->view()->setCurrentIndex(plate);
    grid->view()->setFocus();
    QTest::keyClick(grid->view(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    // Makes sure F2 really opened an editor. Otherwise the text would be typed into the view
    // itself and the later failures would point to the wrong cause.
    ASSERT_NE(editor, grid->view());
    QTest::keyClicks(editor, "ZZZ9999");
    // The first Down is sent to the editor and the second to the view. Together they lead from
    // record 1 to record 3, so the typed text has to be posted on the way.
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(grid->view(), Qt::Key_Down);
    EXPECT_EQ(text(0, "colPlaca").toStdString(), "ZZZ9999");
    EXPECT_EQ(vehicles.recNo(), 3);
    // Going back reads the plate from the query's own record, which shows that the text was stored
    // there and not just kept by the grid.
    vehicles.first();
    EXPECT_EQ(vehicles.fieldByName(QStringLiteral("PLACA")).asString().toStdString(), "ZZZ9999");
}

TEST_F(GridTest, FooterSummariesUseTheFormatAndEveryRow)
{
    many.setRowsetSize(20);
    Grid manyGrid(QStringLiteral("grdMuitos"), nullptr);
    GridColumn* count = manyGrid.addColumn(QStringLiteral("colNumero"), QStringLiteral("NUMERO"), QStringLiteral("Número"));
    // In these formats the leading text is copied, the comma asks for thousands separators and the
    // zeros after the point set the decimals. The result uses Brazilian signs, so 10000 becomes
    // \"Total:10.000\".
    count->setSummary(SummaryKind::Count, QStringLiteral("Total:,0"));
    manyGrid.setDataSource(&manySource);
    many.open();
    // Only 20 rows are read at a time, yet the count must be that of the complete result and not
    // of the rows fetched so far.
    EXPECT_EQ(manyGrid.summaryText(count).toStdString(), "Total:10.000");

    vehicleColumns();
    GridColumn* valor = grid->columnByField(QStringLiteral("VALOR"));
    // The four values present are 1500.50, 250, 1000 and 49.50. They add up to 2800, and the
    // average is 2800 / 4 = 700; counting the null as a fifth row would give 560.
    const struct {
        SummaryKind kind;
        const char* format;
        const char* expected;
    } cases[] = {
        {SummaryKind::Sum, ",0.00", "2.800,00"},       {SummaryKind::Count, "Total:,0", "Total:4"}, // the null is not counted
        {SummaryKind::Min, "0.00", "49,50"},          {SummaryKind::Max, "R$###,###,##0.00", "R$1.500,50"},
        {SummaryKind::Average, ",0.00", "700,00"},
    };
    for (const auto& c : cases) {
        valor->setSummary(c.kind, QString::fromLatin1(c.format));
        EXPECT_EQ(grid->summaryText(valor).toStdString(), c.expected) << c.format;
    }
    // A column that was given no summary has an empty footer cell.
    EXPECT_TRUE(grid->summaryText(grid->columnByField(QStringLiteral("ID"))).isEmpty());

    // A posted change counts at once.
    valor->setSummary(SummaryKind::Sum, QStringLiteral(",0.00"));
    vehicles.edit();
    // The first record goes from 1500.50 to 500.50, so the sum drops by 1000 to 1.800,00.
    vehicles.fieldByName(QStringLiteral("VALOR")).setAsFloat(500.5);
    vehicles.post();
    EXPECT_EQ(grid->summaryText(valor).toStdString(), "1.800,00");
    showWindow();
    EXPECT_TRUE(grid->footer()->isVisible());
}

TEST_F(GridTest, TitleClickAndDoubleClickSignals)
{
    vehicleColumns();
    grid->setReadOnly(true);
    grid->setViewKind(GridViewKind::Banded);
    GridBand* band = grid->addBand(QStringLiteral("bndVeiculo"), QStringLiteral("Veículo"));
    // Bands are laid over existing columns: columns()[1] is the plate column, and the others stay
    // without a band.
    grid->columns()[1]->setBand(band);
    showWindow();
    QSignalSpy titles(grid, &Grid::titleClick);
    QSignalSpy doubles(grid, &Grid::doubleClick);
    BandedHeader* header = grid->header();

    // Titles are clicked through the header's own rectangles, because in the banded view the
    // titles share the header with the bands above them.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->titleRect(indexOf("colPlaca")).center());
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(0).value<GridColumn*>(), grid->columns()[1]);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->bandRect(band).center());
    EXPECT_EQ(titles.count(), 1) << "a band is no title";

    // A widget's double click arrives as press, release, double click, release.
    const QPoint cell = cellCentre(3, indexOf("colPlaca"));
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, cell);
    // A single click selects the row but must not count as a double click, since screens may open
    // a record on that signal.
    EXPECT_EQ(doubles.count(), 0);
    QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseRelease(grid->view()->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(vehicles.recNo(), 4) << "the double-clicked row is current when the handler runs";
}

// A form with Enter navigation, as the list and detail screens have.
class GridForm : public TF_Single_Form5 {
public:
    GridForm()
        : grdItens(new Grid(QStringLiteral("grdItens"), clientArea()))
    {
        auto* layout = new QVBoxLayout(clientArea());
        layout->addWidget(grdItens);
    }
    Grid* grdItens;
};

TEST_F(GridTest, EnterMovesToTheNextShownColumnAndWraps)
{
    auto* form = app.createForm<GridForm>();
    Grid* g = form->grdItens;
    // Column positions follow this list: ID 0, PLACA 1, ATIVO 2, VALOR 3. ATIVO is hidden below,
    // so Enter has to step over 2.
    for (const char* name : {"ID", "PLACA", "ATIVO", "VALOR"})
        g->addColumn(QStringLiteral("col") + QString::fromLatin1(name), QString::fromLatin1(name), QString::fromLatin1(name));
    g->columns()[2]->setVisible(false);
    g->setDataSource(&vehiclesSource);
    vehicles.open();
    // Starting on the second record makes a change of row visible in both directions.
    vehicles.moveBy(1);
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    g->setFocus();
    // Starting from column 0, the steps are 0 to 1, 1 to 3 past the hidden column, 3 back to 0,
    // and 0 to 1 again to show that the cycle goes on.
    const int expected[] = {1, 3, 0, 1};
    for (int column : expected) {
        QTest::keyClick(g->view(), Qt::Key_Return);
        EXPECT_EQ(g->view()->currentIndex().column(), column);
        EXPECT_EQ(g->view()->currentIndex().row(), 1);
        EXPECT_TRUE(g->view()->hasFocus());
    }
    EXPECT_EQ(vehicles.recNo(), 2);

    // Enter in a cell's editor writes the text and moves on.
    g->setFocusedColumn(g->columns()[1]);
    // The first letter opens the editor and becomes its first character, so the rest of the text
    // is sent to the editor and together they give \"XYZ9999\".
    QTest::keyClick(g->view(), 'X');
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    QTest::keyClicks(editor, "YZ9999");
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets a commit or close of the editor that was queued by the key run before the results are
    // read.
    QApplication::processEvents();
    EXPECT_EQ(g->view()->currentIndex().column(), 3);
    // Moving to another column writes the field but does not post the record; it stays in edit
    // mode while the row stays the same.
    EXPECT_EQ(vehicles.state(), db::DataSetState::Edit);
    EXPECT_EQ(vehicles.fieldByName(QStringLiteral("PLACA")).asString(), QStringLiteral("XYZ9999"));
}

TEST_F(GridTest, EditsReachTheFieldOnlyWhenTheGridIsNotReadOnly)
{
    vehicleColumns();
    showWindow();
    for (const bool readOnly : {true, false}) {
        // Drops what an earlier pass changed, so each pass starts from plate AAA1111 with ATIVO 1.
        vehicles.cancelUpdates();
        grid->setReadOnly(readOnly);
        GridModel* model = grid->model();
        const QModelIndex placa = model->index(0, indexOf("colPlaca"));
        const QModelIndex ativo = model->index(0, indexOf("colAtivo"));
        // setData() reports a refusal through its result, so a caller can tell that a read-only
        // grid ignored the value.
        EXPECT_EQ(model->setData(placa, QStringLiteral("NEW0001"), Qt::EditRole), !readOnly);
        // A check box needs no editor, so a click on it is a separate way to write and has to
        // respect the read-only setting too. In the editable pass it turns ATIVO from 1 to 0.
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, grid->view()->visualRect(ativo).center());
        const QString expectedPlaca = readOnly ? QStringLiteral("AAA1111") : QStringLiteral("NEW0001");
        EXPECT_EQ(vehicles.fieldByName(QStringLiteral("PLACA")).asString(), expectedPlaca) << readOnly;
        EXPECT_EQ(vehicles.fieldByName(QStringLiteral("ATIVO")).asInteger(), readOnly ? 1 : 0) << readOnly;
        EXPECT_EQ(vehicles.updatesPending(), !readOnly);

        // Typing on a cell opens an editor only in an editable grid.
        grid->setFocusedColumn(grid->columns()[1]);
        grid->view()->setFocus();
        QTest::keyClick(grid->view(), Qt::Key_Q);
        EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr, !readOnly) << readOnly;
        // Closes the editor of the editable pass without keeping the typed letter. In the
        // read-only pass the focus is still on the view, which simply receives the key.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
}

TEST_F(GridTest, BandsSpanTheirColumnsAboveTheTitles)
{
    vehicleColumns();
    grid->setViewKind(GridViewKind::Banded);
    GridBand* plain = grid->addBand(QStringLiteral("bndSemTitulo"));
    GridBand* vehicle = grid->addBand(QStringLiteral("bndVeiculo"), QStringLiteral("Veículo"));
    GridBand* state = grid->addBand(QStringLiteral("bndSituacao"), QStringLiteral("Situação"));
    const std::vector<GridColumn*>& cols = grid->columns();
    // One entry for each column, in column order. The loop below indexes this array by column, so
    // adding a column to the set-up requires another entry here.
    GridBand* bandOf[] = {plain, vehicle, vehicle, vehicle, state, state};
    for (std::size_t i = 0; i < cols.size(); ++i)
        cols[i]->setBand(bandOf[i]);
    showWindow();
    BandedHeader* header = grid->header();

    const struct {
        GridBand* band;
        // First and last column of each band, inclusive, matching the assignment above: the
        // vehicle band covers columns 1 to 3.
        int first, last;
    } cases[] = {{plain, 0, 0}, {vehicle, 1, 3}, {state, 4, 5}};
    for (const auto& c : cases) {
        const QRect band = header->bandRect(c.band);
        const QRect first = header->titleRect(c.first);
        const QRect last = header->titleRect(c.last);
        EXPECT_EQ(band.left(), first.left()) << c.band->objectName().toStdString();
        EXPECT_EQ(band.right(), last.right()) << c.band->objectName().toStdString();
        EXPECT_LE(band.bottom(), first.top()) << "bands sit above the titles";
        EXPECT_GT(band.height(), 0);
    }

    // A hidden column leaves its band; a band with no shown column has no cell.
    cols[3]->setVisible(false);
    // With column 3 hidden, the vehicle band has to end where column 2 ends.
    EXPECT_EQ(header->bandRect(vehicle).right(), header->titleRect(2).right());
    // Column 0 is the sole member of its band, so hiding it leaves the band nothing to span.
    cols[0]->setVisible(false);
    EXPECT_TRUE(header->bandRect(plain).isEmpty());

    // The table view has one header row.
    const int bandedHeight = header->height();
    grid->setViewKind(GridViewKind::Table);
    // The header takes its new height in the layout pass that follows the change of view.
    QApplication::processEvents();
    EXPECT_TRUE(header->bandRect(vehicle).isEmpty());
    EXPECT_LT(header->height(), bandedHeight);
}

TEST_F(GridTest, FitToWidthSharesTheWidthInProportion)
{
    vehicleColumns();
    // One column is hidden before fitting, so the test also shows that hidden columns take no
    // share of the width.
    grid->columns()[4]->setVisible(false);
    grid->setFitToWidth(true);
    showWindow();
    const auto shown = [&] {
        int total = 0;
        for (GridColumn* c : grid->columns())
            total += grid->shownWidth(c);
        return total;
    };
    for (const int width : {500, 800}) {
        // A narrow and a wide window are tried in turn, so the columns have to be fitted again on
        // resizing and not just when first shown.
        window.resize(width, 300);
        QApplication::processEvents();
        // The sum must match exactly, although single widths are rounded: the leftover pixels have
        // to be given to some column, or a gap or a scroll bar would appear.
        EXPECT_EQ(shown(), grid->view()->viewport()->width()) << width;
        // Código 50 and Placa 90 keep their proportion, within rounding.
        EXPECT_NEAR(grid->shownWidth(grid->columns()[1]) * 50.0 / 90.0, grid->shownWidth(grid->columns()[0]), 2.0);
        EXPECT_EQ(grid->shownWidth(grid->columns()[4]), 0);
    }
}

// The vehicle's type as a drop-down of the types.
TDBLookupComboBox* typeCombo(QWidget& window, db::DataSource& vehicles, db::DataSource& types)
{
    auto* cbTipo = new TDBLookupComboBox(QStringLiteral("cbTipo"), &window);
    window.layout()->addWidget(cbTipo);
    // Two sources work together here: the vehicle's field TIPO holds the key, and the list of
    // types supplies CODIGO to match it and DESCRICAO to show.
    cbTipo->setDataSource(&vehicles);
    cbTipo->setDataField(QStringLiteral("TIPO"));
    cbTipo->setListSource(&types);
    cbTipo->setKeyField(QStringLiteral("CODIGO"));
    cbTipo->setListField(QStringLiteral("DESCRICAO"));
    return cbTipo;
}

TEST_F(GridTest, LookupComboBoxShowsAndWritesTheKey)
{
    TDBLookupComboBox* cbTipo = typeCombo(window, vehiclesSource, typesSource);
    types.open();
    vehicles.open();
    showWindow();
    EXPECT_EQ(cbTipo->count(), 3);

    const struct {
        int record;
        const char* shown;
    } records[] = {{1, "Caminhão"}, {2, "Carreta"}, {3, "Furgão"}};
    for (const auto& r : records) {
        // Returning to the first record each time makes the step absolute: record 3 is first()
        // plus two moves.
        vehicles.first();
        vehicles.moveBy(r.record - 1);
        EXPECT_EQ(cbTipo->currentText().toStdString(), r.shown);
    }

    // On the first vehicle (Caminhão), the next entry is Carreta, key 20.
    vehicles.first();
    cbTipo->setFocus();
    QTest::keyClick(cbTipo, Qt::Key_Down);
    // Choosing an entry puts the record into edit mode and writes the key right away, but does not
    // post it. That is why cancel() can bring back the old key and its text.
    EXPECT_EQ(vehicles.state(), db::DataSetState::Edit);
    EXPECT_EQ(vehicles.fieldByName(QStringLiteral("TIPO")).asInteger(), 20);
    EXPECT_EQ(cbTipo->keyValue().toInt(), 20);
    vehicles.cancel();
    EXPECT_EQ(cbTipo->currentText().toStdString(), "Caminhão");
}

TEST_F(GridTest, AReadOnlyLookupComboBoxShowsItsRowAndRefusesEveryChange)
{
    TDBLookupComboBox* cbTipo = typeCombo(window, vehiclesSource, typesSource);
    types.open();
    vehicles.open();
    showWindow();
    cbTipo->setReadOnly(true);
    cbTipo->setFocus();

    // Tries several ways to change the value or open the list: keys, a mouse click and a direct
    // call of showPopup(), which does not pass through any input event.
    QTest::keyClick(cbTipo, Qt::Key_Down);
    QTest::keyClick(cbTipo, Qt::Key_End);
    QTest::keyClick(cbTipo, Qt::Key_F4, Qt::AltModifier);
    QTest::mouseClick(cbTipo, Qt::LeftButton);
    cbTipo->showPopup();

    // Read-only is not the same as disabled: the control still takes focus and shows the row's
    // text.
    EXPECT_TRUE(cbTipo->hasFocus());
    EXPECT_EQ(cbTipo->currentText().toStdString(), "Caminhão");
    EXPECT_EQ(vehicles.state(), db::DataSetState::Browse);
    EXPECT_FALSE(cbTipo->view()->isVisible());

    // The same key works again once the setting is off, which shows that it was the setting that
    // held it back before.
    cbTipo->setReadOnly(false);
    QTest::keyClick(cbTipo, Qt::Key_Down);
    EXPECT_EQ(cbTipo->keyValue().toInt(), 20);
    vehicles.cancel();
}

TEST_F(GridTest, HabilitaControlesGreysOutGridsAndLookupCombos)
{
    // The panel puts some controls one level deeper than the fixture's grid, so the function has
    // to go down through containers.
    auto* panel = new QWidget(&window);
    auto* cbTipo = new TDBLookupComboBox(QStringLiteral("cbTipo"), panel);
    auto* grdInterno = new Grid(QStringLiteral("grdInterno"), panel);
    auto* edtNome = new QLineEdit(panel);
    window.layout()->addWidget(panel);
    showWindow();
    // Disabling comes first and enabling second, so the second pass shows that everything done by
    // the first is undone.
    for (const bool enable : {false, true}) {
        HabilitaControles(&window, enable);
        for (QWidget* w : {static_cast<QWidget*>(grid), static_cast<QWidget*>(grdInterno), static_cast<QWidget*>(cbTipo)})
            EXPECT_EQ(w->isEnabled(), enable) << w->objectName().toStdString();
        // The grid is one control: its inner view follows it.
        EXPECT_EQ(grid->view()->isEnabled(), enable);
        // Disabling a container would also disable its children in Qt. As the panel stays enabled,
        // the grid and combo box in it must have been disabled themselves, while the edit is only
        // made read-only.
        EXPECT_TRUE(panel->isEnabled()) << "containers stay enabled";
        EXPECT_EQ(edtNome->isReadOnly(), !enable);
    }
}

} // namespace
} // namespace platform::ui
