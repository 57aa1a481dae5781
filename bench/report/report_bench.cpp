// The listing of a grid, beside what it must beat, in one run on Qt's
// offscreen platform:
//  - its first page in the preview over 100,000 rows, beside fetching those
//    rows: pages are laid out when shown, so the first must cost a small
//    fraction of the fetch;
//  - 10,000 rows written to PDF, beside the same rows as an HTML table
//    printed through QTextDocument to QPdfWriter, the way a Qt program would
//    do it by hand: no slower, and with memory that does not grow with the
//    rows beyond the query's own.
#include "framework/listagem5.h"
#include "framework/preview.h"

#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/drivers/sqlitedriver.h"
#include "platform/db/query.h"
#include "platform/report/output.h"
#include "platform/report/reportviewer.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/numedit.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include "widgetbenchmarks.h"

#include <malloc.h>

#include <algorithm>
#include <memory>

using namespace platform;

namespace {

constexpr int kPreviewRows = 100000;

// Bytes the heap holds in use, mapped blocks included.
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

double megabytes(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

// A database of 100,000 entities under "Data_Base", made once per run.
class BenchDatabase {
public:
    static BenchDatabase& instance()
    {
        static BenchDatabase db;
        return db;
    }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    BenchDatabase()
        : connection_(std::make_shared<db::SqliteConnection>(dir_.filePath(QStringLiteral("listagem.db"))))
        , handle_(db::registerConnection(connection_))
        , database_(QStringLiteral("Data_Base"))
    {
        connection_->execute(
            {QStringLiteral("create table entidade(codigo integer primary key, nome varchar(60), cidade varchar(40),"
                            " uf varchar(2), valor numeric(12,2));"
                            "with recursive c(x) as (select 1 union all select x + 1 from c where x < %1)"
                            " insert into entidade select x, 'ENTIDADE DE DEMONSTRACAO NUMERO ' || x,"
                            " 'CIDADE ' || (x % 500), 'PR', x * 1.25 from c;")
                 .arg(kPreviewRows),
             {}});
        database_.attach(handle_);
    }

    QTemporaryDir dir_;
    std::shared_ptr<db::SqliteConnection> connection_;
    db::ConnectionHandle handle_;
    db::Database database_;
};

void prepare(db::Query& query, int rows)
{
    BenchDatabase::instance();
    query.setSql({QStringLiteral("select codigo, nome, cidade, uf, valor from entidade where codigo <= :limite"
                                 " order by codigo")});
    query.paramByName(QStringLiteral("limite")).setValue(rows);
    query.declareField(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral(",0.00"));
}

struct Column {
    const char* field;
    const char* caption;
    int width;
};
constexpr Column kColumns[] = {
    {"CODIGO", "Código", 60}, {"NOME", "Nome", 260}, {"CIDADE", "Cidade", 150}, {"UF", "UF", 30}, {"VALOR", "Valor", 100},
};

// A list screen's grid over the entities, and the listing its print
// button makes of it: the query opened and the columns built from the grid.
class ListScreen {
public:
    explicit ListScreen(int rows)
    {
        prepare(query, rows);
        for (const Column& column : kColumns)
            grid.addColumn(QStringLiteral("col") + QLatin1String(column.field), QLatin1String(column.field),
                           QString::fromUtf8(column.caption), column.width);
        grid.setDataSource(&source);
    }

    std::unique_ptr<TF_Listagem5> print()
    {
        query.open();
        auto listing = std::make_unique<TF_Listagem5>();
        listing->setLogoSource([] { return QImage(); });
        listing->CriaRelatorio(PlainGrid{&grid});
        return listing;
    }

    db::Query query{QStringLiteral("Data_Base")};
    db::DataSource source{&query};
    ui::Grid grid{QStringLiteral("DBGrid1"), nullptr};
};

// (a) From the print button to the first page painted in the preview: the
// query opened, the listing built from the grid, the window shown and its
// first page painted, as a user sees it.
void BM_ListingFirstPageInPreview(benchmark::State& state)
{
    ListScreen screen(kPreviewRows);
    int fetched = 0;
    for (auto _ : state) {
        auto listing = screen.print();
        auto preview = std::make_unique<TF_Preview>();
        preview->Show(listing->QuickRep);
        QApplication::setActiveWindow(preview.get());
        preview->NumEdit1->setFocus();
        // The whole window painted, as its first showing paints it.
        const QPixmap shown = preview->grab();
        benchmark::DoNotOptimize(shown.cacheKey());
        state.PauseTiming();
        if (preview->ppViewer1->currentPage() != 1)
            state.SkipWithError("the first page was not shown");
        fetched = screen.query.recordCount();
        preview.reset();
        listing.reset();
        screen.query.close();
        state.ResumeTiming();
    }
    state.counters["rows_fetched"] = fetched;
}
BENCHMARK(BM_ListingFirstPageInPreview)->Unit(benchmark::kMillisecond);

// The engine's part of it: a run started and page 1 laid out and painted at
// screen resolution, without the window.
void BM_ListingFirstPagePainted(benchmark::State& state)
{
    ListScreen screen(kPreviewRows);
    for (auto _ : state) {
        auto listing = screen.print();
        listing->QuickRep.start();
        QImage page(794, 1123, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        QPainter painter(&page);
        listing->QuickRep.paintPage(1, painter, 96);
        painter.end();
        benchmark::DoNotOptimize(page.constBits());
        state.PauseTiming();
        listing.reset();
        screen.query.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListingFirstPagePainted)->Unit(benchmark::kMillisecond);

// Baseline of (a): every row of the same query fetched.
void BM_QueryFetchAll(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    db::Query query(QStringLiteral("Data_Base"));
    prepare(query, rows);
    double held = 0;
    for (auto _ : state) {
        const double before = heapInUse();
        query.open();
        query.fetchAll();
        benchmark::DoNotOptimize(query.recordCount());
        state.PauseTiming();
        held = heapInUse() - before;
        query.close();
        state.ResumeTiming();
    }
    state.counters["held_MB"] = megabytes(held);
}
BENCHMARK(BM_QueryFetchAll)->Arg(1000)->Arg(10000)->Arg(kPreviewRows)->Unit(benchmark::kMillisecond);

// (b) The listing written to PDF; the peak heap above the start, sampled as
// each page is laid out, holds the query's fetched rows and the engine's own.
void BM_ListingToPdf(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ListScreen screen(rows);
    const QString file = BenchDatabase::instance().file(QStringLiteral("listagem.pdf"));
    double peak = 0;
    int pages = 0;
    for (auto _ : state) {
        const double before = heapInUse();
        double highest = before;
        const auto listing = screen.print();
        listing->QuickRep.setOnPageLaidOut([&highest](int) { highest = std::max(highest, heapInUse()); });
        report::writePdf(listing->QuickRep, file);
        highest = std::max(highest, heapInUse());
        peak = highest - before;
        pages = listing->QuickRep.pageCount();
        screen.query.close();
    }
    state.counters["pages"] = pages;
    state.counters["peak_heap_MB"] = megabytes(peak);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ListingToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Baseline of (b): the rows read through the same query into an HTML table
// with the same titles and header, printed by QTextDocument to QPdfWriter.
void BM_HtmlTableToPdf(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    db::Query query(QStringLiteral("Data_Base"));
    prepare(query, rows);
    const QString file = BenchDatabase::instance().file(QStringLiteral("html.pdf"));
    double peak = 0;
    for (auto _ : state) {
        const double before = heapInUse();
        query.open();
        QString html = QStringLiteral("<h2 align=right>Listagem Entidades</h2><table width=100% cellspacing=0>"
                                      "<thead><tr bgcolor=silver>");
        for (const Column& column : kColumns)
            html += QStringLiteral("<th>%1</th>").arg(QString::fromUtf8(column.caption));
        html += QStringLiteral("</tr></thead>");
        for (query.first(); !query.eof(); query.next()) {
            html += QStringLiteral("<tr>");
            for (const Column& column : kColumns)
                html += QStringLiteral("<td>%1</td>").arg(escaped(query.fieldByName(QLatin1String(column.field)).displayText()));
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
        document.setHtml(html);
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        document.print(&writer);
        peak = heapInUse() - before;
        query.close();
    }
    state.counters["peak_heap_MB"] = megabytes(peak);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_HtmlTableToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);



} // namespace

int main(int argc, char** argv)
{
    WidgetBenchmarks benchmarks(argc, argv);
    return benchmarks.run();
}
