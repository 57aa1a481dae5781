#include "gridfixture.h"
#include "platform/ui/bandedheader.h"
#include "platform/ui/languagedispatcher.h"
#include "platform/ui/translator.h"

#include <QImage>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <gtest/gtest.h>

#include <functional>

namespace platform::ui {
namespace {

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 30;
}

// The footer's texts follow the language as the titles do, and a value
// typed in a cell shows in the footer in that language.
TEST_F(GridTest, FooterTextsFollowTheLanguage)
{
    vehicleColumns();
    GridColumn* valor = grid->columnByField(QStringLiteral("VALOR"));
    GridColumn* id = grid->columnByField(QStringLiteral("ID"));
    valor->setSummary(SummaryKind::Average, QStringLiteral("Média: ,0.00"));
    id->setSummary(SummaryKind::Count, QStringLiteral("Qtde: 0"));
    new Translator(&window, TranslationTable()
                                .caption({QStringLiteral("colValor")}, {"Valor", "Valor", "Amount"})
                                .summary({QStringLiteral("colValor")}, {"Média: ,0.00", "Promedio: ,0.00", "Average: ,0.00"})
                                .summary({QStringLiteral("colId")}, {"Qtde: 0", "Cant: 0", "Count: 0"}));
    showWindow();
    const struct {
        Language language;
        const char* average;
        const char* count;
        const char* title;
    } cases[] = {
        {Language::Spanish, "Promedio: 700,00", "Cant: 5", "Valor"},
        {Language::English, "Average: 700,00", "Count: 5", "Amount"},
        {Language::Portuguese, "Média: 700,00", "Qtde: 5", "Valor"},
    };
    for (const auto& c : cases) {
        app.languageDispatcher().setActiveLanguage(c.language);
        EXPECT_EQ(grid->summaryText(valor).toStdString(), c.average);
        EXPECT_EQ(grid->summaryText(id).toStdString(), c.count);
        EXPECT_EQ(valor->caption().toStdString(), c.title);
    }

    // The user types a value for the row without one; the footer follows.
    app.languageDispatcher().setActiveLanguage(Language::Spanish);
    grid->view()->setCurrentIndex(grid->model()->index(2, indexOf("colValor")));
    grid->view()->setFocus();
    QTest::keyClick(grid->view(), Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), "1000");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(grid->view(), Qt::Key_Up);
    EXPECT_EQ(grid->summaryText(valor).toStdString(), "Promedio: 760,00");
}

// The current cell is painted apart from the rest of its selected row, with
// a frame; it follows the mouse and the arrow keys.
TEST_F(GridTest, TheCurrentCellStandsOutOfItsRow)
{
    vehicleColumns();
    showWindow();
    QTableView* view = grid->view();
    const int plate = indexOf("colPlaca");
    const int code = indexOf("colId");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(1, plate));
    ASSERT_EQ(view->currentIndex(), grid->model()->index(1, plate));
    ASSERT_TRUE(view->hasFocus());

    const QColor selection = view->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor base = view->palette().color(QPalette::Active, QPalette::Base);
    const auto emptyPartOf = [&](int row, int column) {
        // Right of the short texts of these columns, inside the frame.
        const QRect cell = view->visualRect(grid->model()->index(row, column));
        return QPoint(cell.right() - 5, cell.center().y());
    };
    const auto framePartOf = [&](int row, int column) {
        const QRect cell = view->visualRect(grid->model()->index(row, column));
        return QPoint(cell.left() + 1, cell.center().y());
    };
    const struct {
        int current;
        int other;
    } steps[] = {{plate, code}, {indexOf("colAtivo"), plate}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.current);
        const QImage shown = view->viewport()->grab().toImage();
        EXPECT_TRUE(near(shown.pixelColor(emptyPartOf(1, s.current)), base)) << "the current cell is not filled like its row";
        EXPECT_TRUE(near(shown.pixelColor(framePartOf(1, s.current)), selection)) << "it has a frame of the selection's colour";
        EXPECT_TRUE(near(shown.pixelColor(emptyPartOf(1, s.other)), selection)) << "the rest of the row is selected";
        EXPECT_TRUE(near(shown.pixelColor(emptyPartOf(0, s.current)), base)) << "other rows are not";
        QTest::keyClick(view, Qt::Key_Right);
    }
}

// Text cells are painted by the grid itself, more cheaply than by the
// style's item painting, and must look exactly as the style paints them:
// each alignment, a text cut with an ellipsis, a selected row, a disabled
// grid. Only the current cell, framed on purpose, is left out.
TEST_F(GridTest, TextCellsLookAsTheStylePaintsThem)
{
    vehicleColumns();
    grid->columnByField(QStringLiteral("VALOR"))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addColumn(QStringLiteral("colPlacaCurta"), QStringLiteral("PLACA"), QStringLiteral("P"), 34);
    GridColumn* centred = grid->addColumn(QStringLiteral("colTipoCentro"), QStringLiteral("TIPO"), QStringLiteral("T"), 70);
    centred->setLookupSource(&typesSource, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    centred->setAlignment(Qt::AlignCenter);
    grid->addColumn(QStringLiteral("colValorAlto"), QStringLiteral("VALOR"), QStringLiteral("V"), 60)
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.resize(700, 300);
    showWindow();
    QTableView* view = grid->view();
    view->setCurrentIndex(grid->model()->index(1, indexOf("colId")));
    ASSERT_EQ(text(1, "colPlacaCurta").toStdString(), "BBB2222");

    const char* textColumns[] = {"colId", "colPlaca", "colTipo", "colValor", "colPlacaCurta", "colTipoCentro",
                                 "colValorAlto"};
    const auto differingCells = [&] {
        QAbstractItemDelegate* own = view->itemDelegate();
        const QImage ours = view->viewport()->grab().toImage();
        QStyledItemDelegate style;
        view->setItemDelegate(&style);
        const QImage styles = view->viewport()->grab().toImage();
        view->setItemDelegate(own);
        QStringList differing;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            for (const char* column : textColumns) {
                const QModelIndex index = grid->model()->index(row, indexOf(column));
                const QRect cell = view->visualRect(index);
                if (index != view->currentIndex() && ours.copy(cell) != styles.copy(cell))
                    differing << QStringLiteral("%1 of row %2").arg(QLatin1String(column)).arg(row);
            }
        return differing.join(QStringLiteral(", ")).toStdString();
    };
    // Laid-out texts are kept between paints: each change of what they
    // depend on (width, font, the text itself) must show.
    GridColumn* placa = grid->columnByField(QStringLiteral("PLACA"));
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"enabled", [] {}},
        {"disabled", [&] { grid->setEnabled(false); }},
        {"enabled again", [&] { grid->setEnabled(true); }},
        {"a narrower column cuts its texts", [&] { placa->setWidth(40); }},
        {"a wider one shows them whole", [&] { placa->setWidth(120); }},
        {"a bigger font", [&] {
             QFont font = view->font();
             if (font.pointSize() > 0)
                 font.setPointSize(font.pointSize() + 3);
             else
                 font.setPixelSize(font.pixelSize() + 4);
             view->setFont(font);
         }},
        {"other values", [&] { placa->setFieldName(QStringLiteral("TIPO")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(differingCells(), "");
    }
    EXPECT_NE(text(1, "colPlaca").toStdString(), "BBB2222") << "the column shows another field now";
}

// The grid draws its lines itself, more cheaply than the view's pen: they
// must fall on the same pixels, scrolled, with a hidden column, in a
// selected row.
TEST_F(GridTest, GridLinesFallWhereTheViewDrawsThem)
{
    vehicleColumns();
    window.resize(300, 200);
    showWindow();
    QTableView* view = grid->view();
    view->setCurrentIndex(grid->model()->index(2, indexOf("colPlaca")));
    const auto differs = [&] {
        const QImage ours = view->viewport()->grab().toImage();
        view->setGridStyle(Qt::SolidLine);
        const QImage views = view->viewport()->grab().toImage();
        view->setGridStyle(Qt::NoPen);
        return ours != views;
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"as opened", [] {}},
        {"a hidden column", [&] { grid->columnByField(QStringLiteral("PLACA"))->setVisible(false); }},
        {"fitted to the width", [&] { grid->setFitToWidth(true); }},
        {"many rows", [&] {
             grid->setFitToWidth(false);
             grid->addColumn(QStringLiteral("colNumero"), QStringLiteral("NUMERO"), QStringLiteral("N"), 120);
             grid->addColumn(QStringLiteral("colDobro"), QStringLiteral("DOBRO"), QStringLiteral("D"), 120);
             grid->setDataSource(&manySource);
             many.open();
         }},
        {"scrolled down", [&] { view->verticalScrollBar()->setValue(7); }},
        {"scrolled right", [&] { view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_FALSE(differs());
    }
    EXPECT_GT(view->horizontalScrollBar()->value(), 0) << "the grid was scrolled";
}

// A title's size is measured once per text; another font measures again.
TEST_F(GridTest, TheHeaderGrowsWithItsFont)
{
    vehicleColumns();
    showWindow();
    BandedHeader* header = grid->header();
    const int before = header->sizeHint().height();
    QFont font = header->font();
    if (font.pointSize() > 0)
        font.setPointSize(font.pointSize() * 2);
    else
        font.setPixelSize(font.pixelSize() * 2);
    header->setFont(font);
    EXPECT_GT(header->sizeHint().height(), before);
}

// Column titles sit as their column's content does, unless a screen sets
// them otherwise.
TEST_F(GridTest, TitlesAreAlignedWithTheirContent)
{
    vehicleColumns();
    GridColumn* valor = grid->columnByField(QStringLiteral("VALOR"));
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    showWindow();
    BandedHeader* header = grid->header();
    const int column = indexOf("colValor");
    // The leftmost dark pixel of the title, from the section's left edge.
    const auto titleStart = [&] {
        const QImage image = header->viewport()->grab().toImage();
        const int left = header->sectionViewportPosition(column);
        const int width = header->sectionSize(column);
        for (int x = left + 3; x < left + width - 3; ++x)
            for (int y = 3; y < image.height() - 3; ++y)
                if (image.pixelColor(x, y).lightness() < 100)
                    return x - left;
        return -1;
    };
    const int width = header->sectionSize(column);
    const int rightAligned = titleStart();
    EXPECT_GT(rightAligned, width / 2) << "a right-aligned column has its title on the right";

    valor->setHeaderAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int screenChoice = titleStart();
    EXPECT_GE(screenChoice, 0);
    EXPECT_LT(screenChoice, width / 4) << "a screen's own choice stays";
    EXPECT_EQ(grid->model()->headerData(indexOf("colPlaca"), Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
              static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter));
}

} // namespace
} // namespace platform::ui
