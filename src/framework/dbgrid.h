#pragma once

#include "platform/ui/grid.h"

namespace framework {

// The plain data-aware grid of the screens, as opposed to the grid suite's
// views (which are the kit's Grid itself): the detail form's read-only mode
// makes grids of exactly this class read-only and leaves the others alone.
class TDBGrid : public platform::ui::Grid {
    Q_OBJECT

public:
    using platform::ui::Grid::Grid;
};

} // namespace framework
