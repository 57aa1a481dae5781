#pragma once

#include <vector>

namespace platform::report {

class Band;
class Report;

// A band placed on a page: its top below the top margin and its height in
// millimetres, and the record it prints (-1 for none).
struct PlacedBand {
    Band* band = nullptr;
    double top = 0;
    double height = 0;
    int record = -1;
    bool cut = false;  // taller than the room left: painted clipped to it
};

struct PagePlan {
    int number = 0;
    bool last = false;
    std::vector<PlacedBand> bands;
};

// Lays a report's pages out one at a time, remembering only where each
// page starts in the data.
class Pagination {
public:
    explicit Pagination(Report& report);

    // Whether the page exists, laying out the pages before it as needed.
    bool hasPage(int number);
    // The bands of a page that exists.
    PagePlan plan(int number);
    int knownPages() const { return static_cast<int>(starts_.size()); }
    bool complete() const { return complete_; }

private:
    struct Cursor {
        int record = 0;
        bool summaryDone = false;
    };

    PagePlan layout(int number, const Cursor& start, Cursor& next);

    Report& report_;
    std::vector<Cursor> starts_;
    bool complete_ = false;
};

} // namespace platform::report
