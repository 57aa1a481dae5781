#pragma once

#include <QWidget>

#include <memory>

class QScrollBar;

namespace platform::db {
class DataSource;
class Query;
}

namespace platform::ui {

// A control grid: one panel of data-aware controls repeated for each record
// of a data source, a fixed number of rows at a time. The controls on the
// panel are live on the current record, which the panel follows; every other
// row shows its record's values where the controls stand. Clicking a row
// makes its record the current one (posting an edit under way).
class DBCtrlGrid : public QWidget {
    Q_OBJECT

public:
    DBCtrlGrid(const QString& name, QWidget* parent);
    ~DBCtrlGrid() override;

    db::DataSource* dataSource() const;
    void setDataSource(db::DataSource* source);

    // Rows shown at a time and the height of each.
    int rowCount() const { return rowCount_; }
    void setRowCount(int rows);
    int panelHeight() const { return panelHeight_; }
    void setPanelHeight(int height);

    // The panel the data-aware controls are placed on, at fixed positions.
    QWidget* panel() const { return panel_; }

    // The record shown in the first row, and the row of a record (-1 when
    // it is not shown).
    int topRecord() const { return top_; }
    int rowOf(int record) const;
    QRect rowRect(int row) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Link;

    db::Query* openQuery() const;
    int currentRecord() const;
    // Keeps the current record in view and the panel on its row.
    void follow();
    void placePanel();
    void scrollTo(int top);
    void paintRecord(QPainter& painter, int record, const QRect& row) const;

    std::unique_ptr<Link> link_;
    QScrollBar* scrollBar_;
    QWidget* panel_;
    int rowCount_ = 3;
    int panelHeight_ = 72;
    int top_ = 0;
};

} // namespace platform::ui
