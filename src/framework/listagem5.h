#pragma once

#include "framework/relatoriodefault5.h"

namespace platform::ui {
class Grid;
}

// Which of the kit's grids a list screen prints, and as what: a plain data
// grid, a table view or a banded view. All three are the kit's Grid; the
// kind decides the alignment rules and whether hidden columns print.
struct PlainGrid {
    const platform::ui::Grid* grid;
};
struct GridTableView {
    const platform::ui::Grid* view;
};
struct GridBandedView {
    const platform::ui::Grid* view;
};

// The listing of a list screen's grid: the page frame with a column header
// band (the grid's titles) and a detail band (one line per row), built at
// run time from the grid's columns.
class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT

public:
    explicit TF_Listagem5(QObject* owner = nullptr);

    platform::report::Band* ColumnHeaderBand1;
    platform::report::Band* DetailBand1;

    // Columns of a plain grid and of a table view: all of them; of a banded
    // view: the visible ones. Columns that do not fit a landscape page are
    // left out.
    void CriaRelatorio(PlainGrid Grid);
    void CriaRelatorio(GridTableView cxGridTV);
    void CriaRelatorio(GridBandedView cxGridBDTV);

private:
    enum class Columns { All, VisibleOnly };
    enum class RightAligned { Numbers, NumbersTextsAndDates };

    void addColumns(const platform::ui::Grid* grid, Columns which, RightAligned rule);
    void turnToLandscape();
};
