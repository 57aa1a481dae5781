#pragma once

#include <QAbstractScrollArea>
#include <QImage>

class QPainter;

namespace platform::report {

class Report;

enum class ZoomMode {
    PageWidth,   // the page as wide as the window
    WholePage,   // the whole page in the window
    Percentage,  // a scale of the paper's real size on a 96-dpi screen
};

// Shows one page of a report at a time on a dark background, white paper
// with space around it, scrolled in steps of its bars. Pages are painted
// when shown, so showing page 1 of a long report lays out page 1 alone.
// The report belongs to the caller and must outlive its attachment.
class ReportViewer : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kPageSpace = 30;

    ReportViewer(const QString& name, QWidget* parent = nullptr);

    Report* report() const { return report_; }
    // Attaches a report; nothing shows until it is generated.
    void setReport(Report* report);
    // Starts a new run of the report and shows its first page; throws
    // ReportError when the report cannot run.
    void generate();
    bool generated() const { return generated_; }

    // 0 while nothing is shown.
    int currentPage() const { return page_; }
    // Goes to the page, or to the nearest that exists.
    void gotoPage(int number);
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(page_ - 1); }
    void nextPage() { gotoPage(page_ + 1); }
    // Lays out every page to find the last.
    void lastPage();

    ZoomMode zoomMode() const { return zoomMode_; }
    void setZoomMode(ZoomMode mode);
    int zoomPercentage() const { return percentage_; }
    // Sets a percentage and switches to that mode.
    void setZoomPercentage(int percent);
    // Screen pixels for a millimetre of paper at the current zoom.
    double pixelsPerMm() const;

    // The page within its bars, in steps of them.
    void scrollVertically(int steps);
    void scrollHorizontally(int steps);
    bool atTop() const;
    bool atBottom() const;
    void scrollToTop();
    void scrollToBottom();

    const QString& statusText() const { return status_; }
    // A picture of the current page at the current zoom.
    const QImage& pageImage();

signals:
    void pageChanged(int page);
    void statusChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize pageSizeInPixels() const;
    void zoomChanged();
    void updateScrollBars();
    void pageShown();
    void paintCurrentPage(QPainter& painter);
    void setStatus(const QString& text);

    Report* report_ = nullptr;
    bool generated_ = false;
    int page_ = 0;
    ZoomMode zoomMode_ = ZoomMode::PageWidth;
    int percentage_ = 100;
    QImage image_;
    int imagePage_ = 0;
    double imageDpi_ = 0;
    QString status_;
};

} // namespace platform::report
