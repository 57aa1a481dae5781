/*
 * Stacks a report's bands down each page until the room above the footer runs out, then carries on
 * with the next record on a new page. Planning the newest known page either stores where the
 * following page starts or marks the run complete. Planning an earlier page only repeats its
 * layout from the stored start, so the data must stay open and unchanged during a run.
 */
#include "platform/report/pagination.h"

#include "platform/report/report.h"

#include <algorithm>

namespace platform::report {

namespace {

Band* enabledBand(const Report& report, BandKind kind)
{
    Band* band = report.band(kind);
    return band != nullptr && band->enabled() ? band : nullptr;
}

} // namespace

Pagination::Pagination(Report& report)
    : report_(report)
{
    if (report_.printIfEmpty() || report_.pipeline().hasRecord(0))
        starts_.push_back(Cursor{});
    else
        complete_ = true;
}

bool Pagination::hasPage(int number)
{
    // Asking for page 3 with one page known plans pages 1 and 2; page 3 itself is not laid out
    // yet.
    while (number > knownPages() && !complete_)
        plan(knownPages());
    return number >= 1 && number <= knownPages();
}

// The number must lie between 1 and knownPages(), as it indexes starts_ unchecked.
PagePlan Pagination::plan(int number)
{
    Cursor next;
    PagePlan page = layout(number, starts_[static_cast<std::size_t>(number - 1)], next);
    // Only the first plan of the newest page changes state, so repaints add no starts. The report
    // is told last, when the new count or completion can already be read.
    if (number == knownPages() && !complete_) {
        if (page.last)
            complete_ = true;
        else
            starts_.push_back(next);
        report_.pageLaidOut(number);
    }
    return page;
}

PagePlan Pagination::layout(int number, const Cursor& start, Cursor& next)
{
    PagePlan page;
    page.number = number;
    DataPipeline& data = report_.pipeline();
    PaintContext measure;
    measure.pipeline = &data;
    measure.pageNumber = number;
    measure.issued = report_.issued();

    Band* footer = enabledBand(report_, BandKind::PageFooter);
    // With 277 mm printable and a 10 mm footer, details end at 267. The room is held back even on
    // a last page that omits the footer.
    const double footerTop = report_.printableHeight() - (footer != nullptr ? footer->height() : 0);
    double y = 0;
    auto place = [&](Band* band, int record, double height, bool cut = false) {
        page.bands.push_back(PlacedBand{band, y, height, record, cut});
        y += height;
    };
    auto placeWhole = [&](BandKind kind, int record) {
        if (Band* band = enabledBand(report_, kind)) {
            measure.record = record;
            place(band, record, band->neededHeight(measure));
        }
    };

    // Bands above the details show the page's first record, or the last of
    // the data on a page that has none of its own.
    const int firstRecord = data.hasRecord(start.record) ? start.record : start.record - 1;
    // With three records and a summary on its own page, start.record is 3 and firstRecord 2;
    // without data it is -1.
    if (number > 1 || report_.pageHeaderOnFirstPage())
        placeWhole(BandKind::PageHeader, firstRecord);
    if (number == 1)
        placeWhole(BandKind::Title, firstRecord);
    placeWhole(BandKind::ColumnHeader, firstRecord);

    Band* detail = enabledBand(report_, BandKind::Detail);
    int record = start.record;
    int placed = 0;
    while (data.hasRecord(record)) {
        // Without an enabled detail band the loop still runs through the records, so they take no
        // room and the page ends the data.
        if (detail != nullptr) {
            measure.record = record;
            double height = detail->neededHeight(measure);
            bool cut = false;
            if (y + height > footerTop) {
                if (placed > 0)
                    break;
                // A record taller than the page is printed cut rather than never.
                height = std::max(0.0, footerTop - y);
                cut = true;
            }
            place(detail, record, height, cut);
            ++placed;
        }
        ++record;
    }
    const int lastRecord = placed > 0 ? record - 1 : firstRecord;
    next = Cursor{record, start.summaryDone};

    page.last = !data.hasRecord(record);
    // With footerTop at 267 and y at 250, a 30 mm summary moves on. The next page has no details,
    // so the summary is placed there even if it must be cut, which ends the run.
    if (page.last && !start.summaryDone) {
        if (Band* summary = enabledBand(report_, BandKind::Summary)) {
            measure.record = lastRecord;
            const double height = summary->neededHeight(measure);
            if (y + height <= footerTop || placed == 0) {
                const double room = std::max(0.0, footerTop - y);
                place(summary, lastRecord, std::min(height, room), height > room);
                next.summaryDone = true;
            } else {
                // The summary goes to a page of its own.
                page.last = false;
            }
        }
    }

    if (footer != nullptr && (!page.last || report_.pageFooterOnLastPage())) {
        y = footerTop;
        place(footer, lastRecord, footer->height());
    }
    return page;
}

} // namespace platform::report
