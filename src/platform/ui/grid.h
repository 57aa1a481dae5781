#pragma once

#include <QWidget>

#include <vector>

class QTableView;

namespace platform::db {
class DataSource;
}

namespace platform::ui {

class BandedHeader;
class GridBand;
class GridColumn;
class GridDelegate;
class GridFooter;
class GridModel;

enum class GridViewKind { Table, Banded };

// A data-aware grid over a data source, in a table view or a banded view
// (a row of bands above the column titles). Rows come from the query as
// the view needs them; the current row and the query's current record
// follow each other; a footer shows the columns' summaries. Enter moves to
// the next column through the form's Enter navigation, which finds the
// inner view.
class Grid : public QWidget {
    Q_OBJECT

public:
    Grid(const QString& name, QWidget* parent);
    ~Grid() override;

    db::DataSource* dataSource() const;
    void setDataSource(db::DataSource* source);

    GridViewKind viewKind() const { return viewKind_; }
    void setViewKind(GridViewKind kind);

    // Bands and columns are owned by the grid and carry their names.
    GridBand* addBand(const QString& name, const QString& caption = {});
    GridColumn* addColumn(const QString& name, const QString& fieldName, const QString& caption, int width = 64,
                          GridBand* band = nullptr);
    const std::vector<GridColumn*>& columns() const { return columns_; }
    const std::vector<GridBand*>& bands() const { return bands_; }
    GridColumn* columnByField(const QString& fieldName) const;

    // No editing, inserting or deleting in the grid.
    bool readOnly() const;
    void setReadOnly(bool on);
    // The shown columns share the grid's width in proportion to their widths.
    bool fitToWidth() const { return fitToWidth_; }
    void setFitToWidth(bool on);
    // Rows are never grouped; forms set the option all the same.
    bool noGrouping() const { return noGrouping_; }
    void setNoGrouping(bool on) { noGrouping_ = on; }

    GridColumn* focusedColumn() const;
    void setFocusedColumn(GridColumn* column);

    // The footer text under a column; empty without a summary.
    QString summaryText(const GridColumn* column);
    // The width a column is shown with.
    int shownWidth(const GridColumn* column) const;

    QTableView* view() const { return view_; }
    GridModel* model() const { return model_; }
    BandedHeader* header() const { return header_; }
    GridFooter* footer() const { return footer_; }

signals:
    // A column title was clicked.
    void titleClick(platform::ui::GridColumn* column);
    // A row was double-clicked.
    void doubleClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int indexOf(const GridColumn* column) const;
    void columnChanged();
    void applyColumns();
    void applyWidths();
    void fillPage();
    void selectCurrentRecord(int row);
    void viewRowChanged(int row);
    void summariesStale();
    void computeSummaries();

    GridModel* model_;
    QTableView* view_;
    BandedHeader* header_;
    GridDelegate* delegate_;
    GridFooter* footer_;
    std::vector<GridColumn*> columns_;
    std::vector<GridBand*> bands_;
    GridViewKind viewKind_ = GridViewKind::Table;
    bool fitToWidth_ = false;
    bool noGrouping_ = true;
    bool following_ = false;
    bool summariesStale_ = true;
    std::vector<QString> summaries_;
};

} // namespace platform::ui
