#pragma once

#include "platform/report/band.h"
#include "platform/report/datapipeline.h"

#include <QDateTime>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace platform::db {
class Query;
}

namespace platform::report {

class Pagination;

// A banded report: a page (size, orientation, margins in millimetres),
// bands of items, and the data its detail band prints once per record.
//
// A run starts with start() and lays its pages out lazily: a page exists
// once the records before it have been placed, so the first page of a
// listing over a million rows is painted after reading only its own rows.
// Only the first record of each page is kept; painting a page lays it out
// again. A report that prints the page count lays every page out before
// painting the first.
class Report {
public:
    explicit Report(QString name = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return name_; }
    // What a viewer and a PDF name the report by.
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    const QPageSize& pageSize() const { return pageSize_; }
    void setPageSize(const QPageSize& size) { pageSize_ = size; }
    QPageLayout::Orientation orientation() const { return orientation_; }
    void setOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }
    const QMarginsF& margins() const { return margins_; }
    void setMargins(const QMarginsF& millimetres) { margins_ = millimetres; }
    // The page in millimetres, turned by the orientation.
    QSizeF paperSize() const;
    // The width of every band: the page between the left and right margins.
    double bandWidth() const;
    double printableHeight() const;

    // At most one band of each kind.
    Band* addBand(BandKind kind, const QString& name, double height);
    Band* band(BandKind kind) const;
    Item* findItem(const QString& name) const;
    const std::vector<std::unique_ptr<Band>>& bands() const { return bands_; }

    DataPipeline& pipeline() { return pipeline_; }
    const DataPipeline& pipeline() const { return pipeline_; }
    db::Query* dataSet() const { return pipeline_.dataSet(); }
    void setDataSet(db::Query* query) { pipeline_.setDataSet(query); }

    // Without data a report prints its frame (headers, footer, summary)
    // unless this is off; then it has no page at all.
    bool printIfEmpty() const { return printIfEmpty_; }
    void setPrintIfEmpty(bool on) { printIfEmpty_ = on; }
    bool pageHeaderOnFirstPage() const { return pageHeaderOnFirstPage_; }
    void setPageHeaderOnFirstPage(bool on) { pageHeaderOnFirstPage_ = on; }
    bool pageFooterOnLastPage() const { return pageFooterOnLastPage_; }
    void setPageFooterOnLastPage(bool on) { pageFooterOnLastPage_ = on; }

    // Runs at the start of every run, before the data is opened.
    void setBeforePrint(std::function<void()> handler) { beforePrint_ = std::move(handler); }
    // Told the number of each page as it is laid out for the first time.
    void setOnPageLaidOut(std::function<void(int)> handler) { onPageLaidOut_ = std::move(handler); }

    // A new run: the before-print handler, the data opened, every item
    // checked against it (ReportError for a field the data lacks), the time
    // of issue taken, and the pages of an earlier run forgotten.
    void start();
    bool started() const { return started_; }
    const QDateTime& issued() const { return issued_; }

    // Whether the page exists (1-based), laying out the pages before it as needed.
    bool hasPage(int number);
    // Pages known so far, and whether they are all.
    int knownPageCount() const;
    bool complete() const;
    // Lays out every page.
    int pageCount();
    // Paints a page that exists on the painter's device, at the device's
    // resolution or at the one given (dots per inch, not rounded as a
    // device's is).
    void paintPage(int number, QPainter& painter, double dotsPerInch = 0);

private:
    friend class Pagination;
    void pageLaidOut(int number) const;

    QString name_;
    QString title_;
    QPageSize pageSize_{QPageSize::A4};
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QMarginsF margins_{10, 10, 10, 10};
    std::vector<std::unique_ptr<Band>> bands_;
    DataPipeline pipeline_;
    bool printIfEmpty_ = true;
    bool pageHeaderOnFirstPage_ = true;
    bool pageFooterOnLastPage_ = true;
    std::function<void()> beforePrint_;
    std::function<void(int)> onPageLaidOut_;

    bool started_ = false;
    bool needsPageCount_ = false;
    QDateTime issued_;
    std::unique_ptr<Pagination> pagination_;
};

} // namespace platform::report
