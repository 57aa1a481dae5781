#pragma once

#include "platform/db/datalink.h"

#include <QAbstractTableModel>

#include <vector>

namespace platform::db {
class Field;
class Query;
}

namespace platform::ui {

class GridColumn;

// The header data role that gives a column's SortOrder, as an int.
inline constexpr int kSortOrderRole = Qt::UserRole + 1;

// The rows of a grid's query as a table: as many rows as the query has
// fetched, more on demand as the view scrolls, and only the cells asked
// for are decoded. Edits go to the query's fields; a check box posts at
// once.
class GridModel : public QAbstractTableModel, public db::DataLink {
    Q_OBJECT

public:
    explicit GridModel(QObject* parent = nullptr);

    // Adds a column after the others; the view keeps its other sections as they are.
    void appendColumn(GridColumn* column);
    GridColumn* column(int index) const;
    // Shows the columns' settings again (fields, captions, kinds).
    void columnsChanged();

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    bool editable(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The field a column shows, while the query is open and has it.
    db::Field* field(int column) const;
    // The value of a column's field in a row, as the query holds it.
    QVariant value(int row, int column) const;
    // The text a cell shows.
    QString text(int row, int column) const;

    // The query's current record, -1 without one.
    int currentRow() const;
    // Makes the row the query's current record (posting an edit under way).
    void moveTo(int row);

    void dataSetChanged() override;
    void dataSetScrolled(int distance) override;
    void recordChanged() override;
    void fieldChanged(db::Field& field) override;

signals:
    // The query's current record is now this row.
    void currentRecordMoved(int row);
    // Rows or values changed, so footer summaries are stale.
    void contentsChanged();

private:
    db::Query* openQuery() const;
    void bindFields();
    void syncRowCount();
    void currentRowChanged();
    bool writeCell(int row, int column, const QVariant& value, bool post);

    std::vector<GridColumn*> columns_;
    std::vector<int> fieldIndex_;
    int rows_ = 0;
    bool readOnly_ = false;
};

} // namespace platform::ui
