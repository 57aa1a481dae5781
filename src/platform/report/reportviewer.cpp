/*
 * Shows one page of an attached report in a scrollable view. A report is attached with
 * setReport(), run with generate(), and then browsed through gotoPage(), which asks the report
 * whether the page exists and schedules a repaint. paintEvent() works out where the paper lies
 * from the zoom and the scroll bars and lets the report paint the exposed part. Page number 0
 * stands for nothing shown, and the scale is computed anew from the viewport whenever it is
 * needed.
 */
#include "platform/report/reportviewer.h"

#include "platform/report/report.h"
#include "platform/report/units.h"

#include <QPainter>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <exception>

namespace platform::report {

namespace {

constexpr int kScrollStep = 20;

} // namespace

ReportViewer::ReportViewer(const QString& name, QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(name);
    // Without focus the view gets no key presses; scrolling by keyboard has to come through the
    // scroll methods.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    QPalette dark = viewport()->palette();
    dark.setColor(QPalette::Window, Qt::darkGray);
    dark.setColor(QPalette::Base, Qt::darkGray);
    viewport()->setPalette(dark);
    viewport()->setBackgroundRole(QPalette::Base);
    // The paint event covers every pixel itself, the background only around
    // the paper: filling the whole view first and the paper over it wrote
    // most of the view twice.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(kScrollStep);
    horizontalScrollBar()->setSingleStep(kScrollStep);
}

void ReportViewer::setReport(Report* report)
{
    report_ = report;
    generated_ = false;
    page_ = 0;
    image_ = QImage();
    imagePage_ = 0;
    updateScrollBars();
    viewport()->update();
}

// The state is cleared before start(), so a run that throws leaves the viewer not generated. Page
// 0 also keeps gotoPage(1) from returning early as if page 1 were already shown.
void ReportViewer::generate()
{
    generated_ = false;
    page_ = 0;
    image_ = QImage();
    imagePage_ = 0;
    if (report_ == nullptr)
        return;
    report_->start();
    generated_ = true;
    gotoPage(1);
}

void ReportViewer::gotoPage(int number)
{
    if (!generated_)
        return;
    // Numbers below 1 become 1. When hasPage() says no, every page has been laid out, so the known
    // count is the last page: asking for 9 of 4 shows 4.
    number = std::max(1, number);
    if (!report_->hasPage(number))
        number = report_->knownPageCount();
    if (number < 1) {
        setStatus(QStringLiteral("O relatório não tem páginas."));
        return;
    }
    // Staying on the same page neither repaints nor emits pageChanged.
    if (number == page_)
        return;
    page_ = number;
    pageShown();
}

void ReportViewer::lastPage()
{
    if (generated_)
        gotoPage(report_->pageCount());
}

void ReportViewer::pageShown()
{
    updateScrollBars();
    viewport()->update();
    // The total is shown only if the whole report is laid out by now; otherwise a count would be
    // too low.
    setStatus(report_->complete() ? QStringLiteral("Página %1 de %2").arg(page_).arg(report_->knownPageCount())
                                  : QStringLiteral("Página %1").arg(page_));
    emit pageChanged(page_);
}

void ReportViewer::setZoomMode(ZoomMode mode)
{
    zoomMode_ = mode;
    zoomChanged();
}

void ReportViewer::setZoomPercentage(int percent)
{
    percentage_ = std::clamp(percent, 1, 1000);
    zoomMode_ = ZoomMode::Percentage;
    zoomChanged();
}

void ReportViewer::zoomChanged()
{
    updateScrollBars();
    viewport()->update();
}

// With a viewport 900 pixels wide, A4 portrait gets (900 - 60) / 210 = 4 pixels per millimetre. At
// 654 pixels high, the whole page allows only 594 / 297 = 2, and the smaller scale wins. The lower
// bound of 1 keeps the scale positive in a tiny window. Without a report there is no paper to fit,
// so the percentage applies in each mode.
double ReportViewer::pixelsPerMm() const
{
    const double actual = kDesignDpi / kMmPerInch;
    if (report_ == nullptr)
        return actual * percentage_ / 100.0;
    const QSizeF paper = report_->paperSize();
    const double byWidth = std::max(1, viewport()->width() - 2 * kPageSpace) / paper.width();
    switch (zoomMode_) {
    case ZoomMode::PageWidth:
        return byWidth;
    case ZoomMode::WholePage:
        return std::min(byWidth, std::max(1, viewport()->height() - 2 * kPageSpace) / paper.height());
    case ZoomMode::Percentage:
        break;
    }
    return actual * percentage_ / 100.0;
}

QSize ReportViewer::pageSizeInPixels() const
{
    if (report_ == nullptr)
        return {};
    const QSizeF paper = report_->paperSize() * pixelsPerMm();
    return {static_cast<int>(std::lround(paper.width())), static_cast<int>(std::lround(paper.height()))};
}

// At 4 pixels per millimetre A4 is 1188 pixels high, 1248 with its spacing, so a view of 700
// scrolls from 0 to 548. A page that fits gets an empty range.
void ReportViewer::updateScrollBars()
{
    const QSize page = page_ > 0 ? pageSizeInPixels() : QSize();
    const QSize content = page + QSize(2 * kPageSpace, 2 * kPageSpace);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

// The picture is kept until the page or the scale changes. The reference is to the member, so a
// later call may replace what it shows.
const QImage& ReportViewer::pageImage()
{
    const double dpi = pixelsPerMm() * kMmPerInch;
    if (page_ < 1 || (imagePage_ == page_ && imageDpi_ == dpi && !image_.isNull()))
        return image_;
    image_ = QImage(pageSizeInPixels(), QImage::Format_ARGB32_Premultiplied);
    // The image stores whole dots per metre, 3780 for 96 dpi instead of 3779.5, which is why
    // painting is given the exact resolution separately.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image_.setDotsPerMeterX(dotsPerMeter);
    image_.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds undefined pixels, and the report leaves white backgrounds unpainted, so
    // the paper has to be filled here.
    image_.fill(Qt::white);
    imagePage_ = page_;
    imageDpi_ = dpi;
    QPainter painter(&image_);
    paintCurrentPage(painter);
    return image_;
}

void ReportViewer::paintCurrentPage(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    try {
        report_->paintPage(page_, painter, pixelsPerMm() * kMmPerInch);
    } catch (const std::exception& error) {
        // Painting must not throw into the event loop; the page shows what
        // was painted and the status line says why it stopped.
        setStatus(QString::fromUtf8(error.what()));
    }
}

void ReportViewer::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QBrush background = viewport()->palette().brush(QPalette::Base);
    // The viewport is marked opaque and Qt does not clear it, so even an empty view must fill the
    // exposed area.
    if (page_ < 1) {
        painter.fillRect(event->rect(), background);
        return;
    }
    // The page is painted straight onto the screen, only where it shows:
    // no picture of the whole page to fill and keep.
    const QSize size = pageSizeInPixels();
    // A view of 1200 pixels with a page of 840 leaves 300 free, so the paper starts at 30 + 150 =
    // 180. A page wider than the view starts at 30 less the scroll position.
    const int free = viewport()->width() - size.width() - 2 * kPageSpace;
    const int left = kPageSpace + std::max(0, free / 2) - horizontalScrollBar()->value();
    const int top = kPageSpace - verticalScrollBar()->value();
    const QRect paper(QPoint(left, top), size);
    for (const QRect& around : QRegion(event->rect()).subtracted(paper))
        painter.fillRect(around, background);
    const QRect shown = paper & event->rect();
    if (shown.isEmpty())
        return;
    painter.fillRect(shown, Qt::white);
    // The clip is set in viewport coordinates, before the translation. The report then reads it
    // back in page coordinates and skips bands outside it.
    painter.setClipRect(shown);
    painter.translate(left, top);
    paintCurrentPage(painter);
}

// Fitted zoom modes follow the viewport size, so the page's size in pixels changes along with the
// view.
void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// paintEvent() reads the bars itself, so a repaint is all a scroll needs.
void ReportViewer::scrollContentsBy(int, int)
{
    viewport()->update();
}

// Negative steps go up, and the bar limits the value to its range.
void ReportViewer::scrollVertically(int steps)
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + steps * bar->singleStep());
}

void ReportViewer::scrollHorizontally(int steps)
{
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(bar->value() + steps * bar->singleStep());
}

// A page that fits the view is at its top and its bottom at once.
bool ReportViewer::atTop() const
{
    return verticalScrollBar()->value() <= verticalScrollBar()->minimum();
}

bool ReportViewer::atBottom() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

void ReportViewer::scrollToTop()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void ReportViewer::scrollToBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// Unchanged text emits nothing, so an error met at each repaint is announced once while it stands.
void ReportViewer::setStatus(const QString& text)
{
    if (text == status_)
        return;
    status_ = text;
    emit statusChanged(status_);
}

} // namespace platform::report
