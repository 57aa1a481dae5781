#pragma once

#include <QTableView>

namespace platform::ui {

// The table view of a grid. It draws the grid's solid lines itself, as
// one-pixel rectangles in one pass: the base class strokes each line with a
// pen, a pixel at a time down each column, which cost as much as painting a
// column of text cells. The base class's grid style is left at NoPen (it
// still leaves a pixel between cells for the lines); set another style and
// the base class draws the lines again.
class GridView : public QTableView {
    Q_OBJECT

public:
    explicit GridView(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintGridLines(QPainter& painter, QRect dirty, const QColor& color) const;
};

} // namespace platform::ui
