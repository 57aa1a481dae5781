#pragma once

namespace platform::ui {
class Grid;
}

namespace framework {

// Gives a grid one column per field of its open query, in the query's order,
// titled with the field's name and as wide as its values usually are: the
// grid of a dialog whose statement the caller composes. Columns of an
// earlier statement are reused, and those left over are hidden.
void showQueryFields(platform::ui::Grid& grid);

} // namespace framework
